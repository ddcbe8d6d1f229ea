// A tiny tmpfs mounted in a test's folder (root only, as in CI), to save onto a really full
// or read-only filesystem. Unmounted when it goes.
#pragma once

#include <QDir>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace tarvok::testing {

class TSmallDisk {
public:
    TSmallDisk() = default;
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;
    ~TSmallDisk()
    {
        if (FMounted)
            umount2(FPath.toLocal8Bit().constData(), MNT_DETACH);
    }

    // Empty when mounted, else why not (to skip the test with).
    std::string Mount(const QString& path, const char* size = "64k")
    {
        if (geteuid() != 0)
            return "mounting a small filesystem needs root";
        FPath = path;
        if (!QDir().mkpath(path))
            return "no folder for the filesystem";
        const std::string options = std::string("size=") + size + ",mode=0755";
        if (mount("tmpfs", path.toLocal8Bit().constData(), "tmpfs", 0, options.c_str()) != 0)
            return std::string("no tmpfs could be mounted here (") + std::strerror(errno) + ")";
        FMounted = true;
        return {};
    }

    QString Path() const { return FPath; }
    QString File(const QString& name) const { return FPath + QLatin1Char('/') + name; }

    // Fills the filesystem, then gives back `leave` bytes; false when it did not fill.
    bool FillLeaving(off_t leave)
    {
        const int fd = ::open(File(QStringLiteral("filler")).toLocal8Bit().constData(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0)
            return false;
        const std::vector<char> page(4096, 'x');
        off_t size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, page.data(), page.size());
            if (n <= 0)
                break;
            size += n;
        }
        const bool full = errno == ENOSPC;
        const bool cut = ::ftruncate(fd, size > leave ? size - leave : 0) == 0;
        ::close(fd);
        return full && cut;
    }

    bool RemountReadOnly()
    {
        return FMounted && mount("tmpfs", FPath.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QString FPath;
    bool FMounted = false;
};

} // namespace tarvok::testing
