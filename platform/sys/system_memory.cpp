/*
 * Gets the memory total and load from the Windows API directly, and elsewhere by parsing the text
 * of /proc/meminfo, where the percentage is worked out here.
 */
#include "platform/sys/system_memory.h"

#include <QFile>
#include <QList>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tarvok {

std::optional<TMemoryStatus> MemoryStatusFromMeminfo(const QByteArray& text)
{
    std::optional<uint64_t> total, available;
    for (const QByteArray& line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        if (key != "MemTotal" && key != "MemAvailable")
            continue;
        QByteArray value = line.mid(colon + 1).trimmed();
        if (value.endsWith(" kB"))
            value.chop(3);
        bool ok = false;
        const qulonglong kb = value.trimmed().toULongLong(&ok);
        // An unparsable number leaves its optional unset, as if the line were absent.
        if (!ok)
            continue;
        (key == "MemTotal" ? total : available) = kb;
    }
    if (!total || *total == 0)
        return std::nullopt;
    TMemoryStatus s;
    s.TotalKB = *total;
    // A missing MemAvailable counts as 0 and so gives 100 percent; the cap at the total keeps the
    // unsigned subtraction below from wrapping.
    const uint64_t free = std::min(available.value_or(0), *total);
    // Adding half the total rounds to the nearest percent: total 3 and free 1 give (200 + 1) / 3 =
    // 67.
    s.LoadPercent = int(((*total - free) * 100 + *total / 2) / *total);
    return s;
}

std::optional<TMemoryStatus> SystemMemoryStatus()
{
#ifdef Q_OS_WIN
    MEMORYSTATUSEX m{};
    m.dwLength = sizeof(m);
    if (!GlobalMemoryStatusEx(&m))
        return std::nullopt;
    return TMemoryStatus{uint64_t(m.ullTotalPhys / 1024), int(m.dwMemoryLoad)};
#else
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file is a few kilobytes; a bound keeps a strange one from being read whole.
    return MemoryStatusFromMeminfo(f.read(64 * 1024));
#endif
}

} // namespace tarvok
