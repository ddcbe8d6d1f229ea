/*
 * Copies one symbol to an in-memory clipboard as a metafile picture and checks what was left
 * there: a raster image, SVG text and EMF bytes. The EMF header must give the raster's size, the
 * records must split without damage, and playing them must draw something at that same size.
 */
#include "emf_writer/emf_reading.h"
#include "undo/undo_fixture.h"

#include "engine/control/clipboard/clipboard.h"
#include "platform/gdi/emf_player.h"
#include "platform/sys/system_clipboard.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Sample;

TEST(EmfClipboard, TheMetafilePictureGoesAsEmfSvgAndRaster)
{
    Sample s;
    TMemorySystemClipboard clipboard;
    s.cad().SetSystemClipboard(&clipboard);
    s.cad().ClearWorkingShapes();
    s.cad().AddWorkingShape(&s.Id(s.g));   // a symbol of 70 x 50 units
    s.cad().CopyToClipBoardAsWmf();
    ASSERT_EQ(clipboard.Writes, 1);

    const TClipboardContents& got = clipboard.Contents;
    // With the pixels at both edges counted, 70 units make 71 pixels and 50 make 51.
    ASSERT_EQ(got.Image.size(), QSize(71, 51));
    EXPECT_TRUE(got.Format(QString::fromLatin1(kSvgMimeType)).contains("<svg"));
    const QByteArray emf = got.Format(QString::fromLatin1(kEmfMimeType));
    ASSERT_TRUE(LooksLikeEmf(emf));
    TEmfInfo info;
    ASSERT_TRUE(ReadEmfInfo(emf, info));
    EXPECT_EQ(info.Bytes, uint32_t(emf.size()));
    EXPECT_EQ(EmfPictureSize(info), got.Image.size());
    // The symbol's figures are in it, and it plays.
    const std::vector<test::TRecordView> recs = test::Records(emf);
    ASSERT_FALSE(recs.empty());
    EXPECT_GT(recs.size(), 10u);
    EXPECT_FALSE(info.Bounds.isEmpty());
    QString error;
    const QImage played = test::Played(emf, &error);
    ASSERT_EQ(played.size(), got.Image.size()) << error.toStdString();
    EXPECT_GT(test::Ink(played), 0);
}
