// Child of the interrupted-save test: builds a drawing of many shapes and saves it over the
// file named on the command line, on a disk this program makes slow, so that the test can
// kill it at any point of the save; or on a disk that fills after a number of bytes.
// Usage: tarvok_save_child <file> <shapes> <delay ms> [<bytes until the disk is full>]
// Prints "saving <bytes>" before the save starts; exits 0 when the save succeeded, else 1
// after printing "refused <writes the full disk refused>" and the save's reason.
#include "engine/control/mycad.h"

#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
useconds_t g_delayUs = 0;
// Bytes the disk still takes; negative: no limit. Writes beyond it fail as a full disk does.
long long g_room = -1;
int g_refused = 0;

bool IsRegularFile(int fd)
{
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

template <typename Fn>
Fn Real(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
} // namespace

// The slow disk: a write to a regular file waits, then takes at most 64 KiB (a short
// write, as a real disk may give); renaming waits too, so that the test also finds the
// moment when every byte is written and the old file is not yet replaced.
extern "C" ssize_t write(int fd, const void* buf, size_t n)
{
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    if (g_delayUs > 0 && IsRegularFile(fd)) {
        usleep(g_delayUs);
        n = std::min<size_t>(n, 64 * 1024);
    }
    if (g_room >= 0 && IsRegularFile(fd)) {
        if (g_room == 0) {
            ++g_refused;
            errno = ENOSPC;
            return -1;
        }
        n = std::min<size_t>(n, size_t(g_room));
        g_room -= (long long)(n);
    }
    return real(fd, buf, n);
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    if (g_delayUs > 0)
        usleep(g_delayUs * 20);
    return real(from, to);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    static const auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (g_delayUs > 0)
        usleep(g_delayUs * 20);
    return real(fromDir, from, toDir, to, flags);
}

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return 2;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString target = QString::fromLocal8Bit(argv[1]);
    const int shapes = std::atoi(argv[2]);
    tarvok::TMyCAD cad;
    for (int i = 0; i < shapes; ++i) {
        const float x = float(10 + (i % 100) * 30), y = float(10 + (i / 100) * 30);
        cad.AddShapeByCode(tarvok::TDrawTool::SpRectangle, QStringLiteral("p%1").arg(i),
                           {{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}}, 0, QString());
    }
    QByteArray bytes;
    if (!cad.SaveToStream(bytes))
        return 3;
    std::printf("saving %lld\n", static_cast<long long>(bytes.size()));
    std::fflush(stdout);
    g_delayUs = useconds_t(std::atoi(argv[3])) * 1000;
    if (argc == 5)
        g_room = std::atoll(argv[4]);
    if (cad.SaveToFile(target))
        return 0;
    g_room = -1;
    std::printf("refused %d\n%s\n", g_refused, cad.FileFailure().Reason.toUtf8().constData());
    return 1;
}
