// The process's resident memory and its high-water mark, as the system reports them, for
// benchmarks that give a command's peak beside its time.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <malloc.h>

namespace tarvok {

// A field of /proc/self/status ("VmRSS", "VmHWM"), in KiB; zero where the system does not
// report it.
inline double ProcStatusKiB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// The process's peak from here on: freed memory goes back to the system and the
// high-water mark starts again at what is resident now.
inline void RestartMemoryPeak()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace tarvok
