// A save killed with SIGKILL part way through (power cut, the system killing the editor):
// the old drawing must keep its bytes and still load, wherever the save was stopped.
#include "engine/control/mycad.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

using namespace tarvok;

namespace {

constexpr int kOldShapes = 3;
constexpr int kNewShapes = 20000;
// Per 64 KiB written by the child, and twenty times that before its rename: a stage lasts
// long enough for this test to find it while a loaded machine keeps it waiting its turn.
constexpr int kDelayMs = 20;

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int ShapesIn(const QString& path)
{
    TMyCAD cad;
    return cad.LoadFromFile(path) ? cad.GetShapesCount() : -1;
}

// The files of `dir` other than the drawing: what a save leaves behind.
QFileInfoList Others(const QDir& dir)
{
    QFileInfoList others;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden))
        if (fi.fileName() != QLatin1String("plan.tvd"))
            others << fi;
    return others;
}

// The size of the file the child has open for writing in `dir`, -1 while it has none. Qt
// writes into an unnamed file where the system allows it, so it is found through the
// child's open descriptors rather than in the folder.
qint64 FileBeingWritten(qint64 pid, const QString& dir)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
        const QString path = fds + QLatin1Char('/') + fd;
        if (QFileInfo(path).symLinkTarget().startsWith(dir + QLatin1Char('/'))) {
            struct stat st {};
            if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
                return st.st_size;
        }
    }
    return -1;
}

struct TChild {
    QProcess Process;
    qint64 Bytes = 0;   // what the whole drawing takes

    // room: bytes the disk takes before it is full; negative, no limit.
    bool Start(const QString& target, int delayMs = kDelayMs, qint64 room = -1)
    {
        QStringList args{target, QString::number(kNewShapes), QString::number(delayMs)};
        if (room >= 0)
            args << QString::number(room);
        Process.start(QStringLiteral(TARVOK_SAVE_CHILD), args);
        if (!Process.waitForStarted(10000) || !Process.waitForReadyRead(60000))
            return false;
        const QByteArray line = Process.readLine().trimmed();
        if (!line.startsWith("saving "))
            return false;
        Bytes = line.mid(7).toLongLong();
        return Bytes > 0;
    }
};

class InterruptedSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Target = Dir.filePath(QStringLiteral("plan.tvd"));
        TMyCAD old;
        for (int i = 0; i < kOldShapes; ++i)
            old.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("stary%1").arg(i),
                               {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0, QString());
        ASSERT_TRUE(old.SaveToFile(Target)) << old.FileError().toStdString();
        OldBytes = ReadAll(Target);
        ASSERT_FALSE(OldBytes.isEmpty());
    }

    QTemporaryDir Dir;
    QString Target;
    QByteArray OldBytes;
};

TEST_F(InterruptedSave, AKilledSaveLeavesTheOldDrawingWhole)
{
    // Where the save is stopped: as soon as it has its file open, half way through the
    // bytes, and with every byte written and the file named but not yet renamed over the old
    // one.
    const struct {
        const char* Stage;
        int Percent;
    } stages[] = {{"writing begun", 0}, {"half written", 50}, {"written, not yet renamed", 100}};
    for (const auto& s : stages) {
        SCOPED_TRACE(s.Stage);
        TChild child;
        ASSERT_TRUE(child.Start(Target)) << child.Process.readAllStandardError().toStdString();
        const qint64 pid = child.Process.processId();
        const auto reached = [&] {
            if (s.Percent == 100)
                return !Others(QDir(Dir.path())).isEmpty();
            return FileBeingWritten(pid, Dir.path()) >= child.Bytes * s.Percent / 100;
        };
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && child.Process.state() == QProcess::Running && !reached())
            QThread::usleep(200);
        ASSERT_EQ(child.Process.state(), QProcess::Running) << "the save ended before it could be stopped";
        ::kill(pid_t(pid), SIGKILL);
        ASSERT_TRUE(child.Process.waitForFinished(10000));
        EXPECT_EQ(child.Process.exitStatus(), QProcess::CrashExit);

        EXPECT_EQ(ReadAll(Target), OldBytes);
        EXPECT_EQ(ShapesIn(Target), kOldShapes);
        // At most the killed save's own temporary is left beside it.
        const QFileInfoList left = Others(QDir(Dir.path()));
        EXPECT_LE(left.size(), 1);
        for (const QFileInfo& fi : left) {
            EXPECT_TRUE(fi.fileName().startsWith(QLatin1String("plan.tvd."))) << fi.fileName().toStdString();
            QFile::remove(fi.filePath());
        }
    }

    // The same child left alone replaces the drawing and leaves nothing else behind.
    TChild child;
    ASSERT_TRUE(child.Start(Target));
    ASSERT_TRUE(child.Process.waitForFinished(120000));
    EXPECT_EQ(child.Process.exitCode(), 0) << child.Process.readAllStandardError().toStdString();
    EXPECT_EQ(QFileInfo(Target).size(), child.Bytes);
    EXPECT_EQ(ShapesIn(Target), kNewShapes);
    EXPECT_TRUE(Others(QDir(Dir.path())).isEmpty());
}

TEST_F(InterruptedSave, ADiskThatFillsPartWayFailsTheSaveAndKeepsTheOldDrawing)
{
    // Full before the first chunk, after a few, and with one byte left to write. The size
    // of the new drawing, from a child stopped before it saves anything.
    TChild probe;
    ASSERT_TRUE(probe.Start(Dir.filePath(QStringLiteral("elsewhere/plan.tvd"))));
    probe.Process.kill();
    ASSERT_TRUE(probe.Process.waitForFinished(10000));
    for (const qint64 room : {qint64(0), probe.Bytes / 3 + 5, probe.Bytes - 1}) {
        SCOPED_TRACE(room);
        TChild child;
        ASSERT_TRUE(child.Start(Target, 0, room));
        ASSERT_TRUE(child.Process.waitForFinished(120000));
        EXPECT_EQ(child.Process.exitCode(), 1);
        const QStringList said = QString::fromUtf8(child.Process.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        // The refused write ends the save: at most the system's own retry of a write that
        // filled the disk is refused as well, nothing after it is offered.
        ASSERT_TRUE(said.value(0).startsWith(QLatin1String("refused "))) << said.join(QLatin1Char('|')).toStdString();
        const int refused = said.value(0).mid(8).toInt();
        EXPECT_GE(refused, 1);
        EXPECT_LE(refused, 2);
        EXPECT_EQ(said.value(1), QStringLiteral("brak miejsca na dysku"));
        EXPECT_EQ(ReadAll(Target), OldBytes);
        EXPECT_TRUE(Others(QDir(Dir.path())).isEmpty());
    }
}

} // namespace
