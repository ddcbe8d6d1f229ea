/*
 * Checks how the drawing file type is registered with the desktop, how the program path is quoted
 * for that, and which cursor each number gives. The registration test passes a temporary folder as
 * the data folder and reads the written files back as text.
 */
#include "app/frame/app_cursors.h"
#include "app/frame/file_type_registration.h"

#include <QFile>
#include <QImage>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvok;

namespace {

// A file that cannot be opened gives an empty array, so the content checks on it fail.
QByteArray Read(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(FileType, RegisteredOnceUnderTheUsersDataFolder)
{
    QTemporaryDir data;
    const TFileTypePaths paths = FileTypePaths(data.path());
    EXPECT_FALSE(IsDrawingTypeRegistered(data.path()));
    EXPECT_TRUE(RegisterDrawingFileType(data.path(), "/opt/Tarvok Draw/tarvokdraw"));
    const QByteArray mime = Read(paths.MimePackage);
    EXPECT_TRUE(mime.contains("type=\"application/x-tarvokdraw\""));
    EXPECT_TRUE(mime.contains("pattern=\"*.tvd\""));
    EXPECT_TRUE(mime.contains("Rysunek programu TarvokDraw"));
    const QByteArray entry = Read(paths.DesktopEntry);
    EXPECT_TRUE(entry.contains("Exec=\"/opt/Tarvok Draw/tarvokdraw\" %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=application/x-tarvokdraw;"));

    // Registered already: nothing is written again, even with the desktop entry gone.
    QFile::remove(paths.DesktopEntry);
    // The other program path is not taken over either: the first registration stands.
    EXPECT_FALSE(RegisterDrawingFileType(data.path(), "/elsewhere/tarvokdraw"));
    EXPECT_FALSE(QFile::exists(paths.DesktopEntry));
}

TEST(FileType, TheProgramPathIsQuotedForTheDesktopEntry)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/tarvokdraw", "\"/usr/bin/tarvokdraw\""},
        {"/opt/My Apps/t", "\"/opt/My Apps/t\""},
        {"/a\"b$c`d", "\"/a\\\\\"b\\\\$c\\\\`d\""},
        {"/x\\y", "\"/x\\\\\\\\y\""},
        {"/50%/t", "\"/50%%/t\""},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(DesktopExecArgument(in), QString(out)) << in;
}

TEST(Cursors, TwelveOwnCursorsAndTheCrossForAnyOther)
{
    LoadAppCursors();
    QList<QImage> pictures;
    for (int n = kFirstAppCursor; n <= kLastAppCursor; ++n) {
        const QCursor c = AppCursor(n);
        EXPECT_EQ(c.shape(), Qt::BitmapCursor) << n;
        EXPECT_EQ(c.hotSpot(), QPoint(7, 7)) << n;
        pictures << c.pixmap().toImage();
    }
    // Starting at i + 1 compares each pair once and no picture with itself.
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << kFirstAppCursor + i << " and " << kFirstAppCursor + j;
    EXPECT_EQ(AppCursor(999).shape(), Qt::CrossCursor);
    EXPECT_EQ(AppCursor(1012).shape(), Qt::CrossCursor);
}
