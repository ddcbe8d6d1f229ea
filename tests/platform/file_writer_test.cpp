// The atomic file writer on a file large enough that the disk is set to work on it while it
// is written and that the old one it replaces is held open across the rename.
#include "platform/sys/file_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvok;

TEST(FileWriter, ALargeFileWrittenInPiecesReplacesTheOldOneWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.tvd"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write(QByteArray(9 << 20, 'o')), 9 << 20);
    }
    QByteArray expected;
    TFileWriter writer(path);
    ASSERT_TRUE(writer.Open()) << writer.Error().toStdString();
    // Pieces smaller than the writer's gathering, larger than it, and larger than a
    // write-back step, in a pattern that shows a piece out of place.
    const qsizetype sizes[] = {1, 100 * 1024, 3 << 20, 17, 11 << 20, 64 * 1024};
    for (int round = 0; round < 3; ++round)
        for (const qsizetype size : sizes) {
            QByteArray piece(size, Qt::Uninitialized);
            for (qsizetype i = 0; i < size; ++i)
                piece[i] = char((i * 31 + expected.size()) >> 3);
            ASSERT_TRUE(writer.Write(piece.constData(), piece.size()));
            expected += piece;
        }
    ASSERT_TRUE(writer.Commit()) << writer.Error().toStdString();
    QFile now(path);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_TRUE(now.readAll() == expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plan.tvd")});
}
