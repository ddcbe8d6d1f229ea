// Text boxes and pictures in drawing files: their lines, alignments, frames, bitmaps and
// adjustments saved and reopened unchanged, the fields each version tag holds, damaged
// tails refused with their reason, and files cut anywhere in their records.
#include "file_fixture.h"

#include "engine/control/files/byte_stream.h"
#include "engine/control/files/records/picture_record.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/files/records/text_record.h"
#include "engine/control/mycad.h"
#include "engine/shapes/picture.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/cp1250.h"

#include <functional>

using namespace tarvok;
using namespace tarvok::testing;

namespace {
TMyText& addText(TMyCAD& cad, const QString& name)
{
    auto* t = static_cast<TMyText*>(cad.CreateAddShapeByName(QStringLiteral("TMyText"), nullptr));
    t->SetName(name);
    t->ThePoints = {{10, 10}, {90, 10}, {90, 40}, {10, 40}};
    t->CenterPoint = t->ComputeCenterPoint(4);
    return *t;
}

TMyImage& addPicture(TMyCAD& cad, const QString& name)
{
    auto* p = static_cast<TMyImage*>(cad.CreateAddShapeByName(QStringLiteral("TMyImage"), nullptr));
    p->SetName(name);
    p->ThePoints = {{100, 20}, {160, 20}, {160, 50}, {100, 50}};
    p->CenterPoint = p->ComputeCenterPoint(4);
    return *p;
}

int shapeAt(const QByteArray& bytes, const char* cls)
{
    return int(bytes.indexOf(QByteArray(cls).leftJustified(16, ' ')));
}

// The offset of a shape's tail in a saved drawing: its class name, the record, less the tail.
int tailAt(const QByteArray& bytes, const TMyShape& s, int tailBytes)
{
    QByteArray record;
    TByteWriter w(record);
    EXPECT_TRUE(s.SaveToStream(w));
    return shapeAt(bytes, qPrintable(s.ClassName())) + 16 + int(record.size()) - tailBytes;
}

int textTailBytes(const TMyText& t)
{
    QByteArray out;
    TByteWriter w(out);
    WriteTextTail(w, TTextTail::Of(t));
    return int(out.size());
}

int pictureTailBytes(const TMyImage& p)
{
    QByteArray out;
    TByteWriter w(out);
    WriteImageTail(w, TImageTail::Of(p));
    return int(out.size());
}

// A base record in the layout of `layout`, as the fixtures lay it out.
TOldLayout oldLayoutOf(const TRecordLayout& l)
{
    auto coords = [](TCoordEncoding e) {
        return e == TCoordEncoding::Extended ? TFixtureCoords::Extended
            : e == TCoordEncoding::Single    ? TFixtureCoords::Single
                                             : TFixtureCoords::None;
    };
    return {l.Tag, coords(l.Points), coords(l.TextOut), l.TagAndAngle, l.ReservedWords, l.ReservedBytes,
            l.UserData, l.FlipsAndVisible, l.MultiInfo, l.LogAndLock, l.PenShapeAndRights};
}

std::unique_ptr<TMyShape> readOld(TMyCAD& cad, const char* cls, const TRecordLayout& layout, const QByteArray& tail)
{
    const QByteArray record = OldBaseRecord(oldLayoutOf(layout)) + tail;
    const QByteArray bytes = record + "SENTINEL";
    auto shape = cad.CreateShapeByClassName(QLatin1String(cls));
    TByteReader r(bytes);
    r.Layout = &layout;
    EXPECT_TRUE(shape->LoadFromStream(r)) << layout.Tag << ": " << r.Error().toStdString();
    EXPECT_EQ(r.Pos(), size_t(record.size())) << layout.Tag;
    return shape;
}

bool tagIn(const char* tag, std::initializer_list<const char*> tags)
{
    for (const char* t : tags)
        if (QByteArray(t) == tag)
            return true;
    return false;
}

// The centre the reader gives every shape it reads.
void centreAsLoaded(TMyCAD& cad)
{
    for (const auto& s : cad.MyShapes())
        s->CenterPoint = s->ComputeCenterPoint(4);
}

// A rectangle, a text box, a picture and a line: the text and picture records sit between
// records that the tests know to be whole.
void buildMixed(TMyCAD& cad)
{
    cad.SetLayerNameByID(QStringLiteral("L0"), 0);
    // Many points, so that a file cut in the text or picture record still holds enough
    // bytes for its shape count and the reader gets as far as the cut.
    TMyShape* first = cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    for (int i = 0; i < 100; ++i)
        first->ThePoints.push_back({float(i), float(i % 7)});
    TMyText& t = addText(cad, QStringLiteral("T"));
    t.SetLines({QStringLiteral("Łącznik"), QStringLiteral("L2")});
    t.SetVAlignment(TVAlignment::vaTop);
    TMyImage& p = addPicture(cad, QStringLiteral("P"));
    p.FBitmap = SamplePicture(1);
    p.SetBrightness(12);
    p.SetTransparentColor(clRed);
    cad.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr)->ThePoints = {{1, 1}, {7, 3}};
    centreAsLoaded(cad);
}
} // namespace

TEST(TextPictureRecords, TextBoxesAndPicturesComeBackUnchanged)
{
    TMyCAD source;
    source.SetLayerNameByID(QStringLiteral("Podstawa"), 0);
    // Every pair of alignments, with the frame, glyph style and wrapping varied.
    const TAlignment hs[] = {TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taCenter};
    const TVAlignment vs[] = {TVAlignment::vaTop, TVAlignment::vaMiddle, TVAlignment::vaBottom};
    int k = 0;
    for (TAlignment h : hs) {
        for (TVAlignment v : vs) {
            TMyText& t = addText(source, QStringLiteral("Tekst_%1").arg(k));
            t.SetHAlignment(h);
            t.SetVAlignment(v);
            t.SetIsBorder(k % 2 == 1);
            t.SetIsSolid(k % 3 != 0);
            t.SetWordWrap(k % 2 == 0);
            t.SetLines({QStringLiteral("Zażółć gęślą jaźń %1").arg(k), QString(), QStringLiteral("ŹRÓDŁO zasilania")});
            t.SetAngle(0.25f * float(k));
            ++k;
        }
    }
    // A box without lines shows its Info; its character spacing is not stored.
    TMyText& info = addText(source, QStringLiteral("Opis"));
    info.SetInfo(QStringLiteral("Tablica TB-1"));
    info.SetCharacterSpace(4);

    TMyImage& adjusted = addPicture(source, QStringLiteral("Obraz"));
    adjusted.SetBitmap(SamplePicture(3));
    // A rectangle that is not the picture's pixel size, turned: the load must not re-place it.
    adjusted.ThePoints = {{100, 20}, {180, 30}, {175, 70}, {95, 60}};
    adjusted.SetAngle(0.125f);
    adjusted.CenterPoint = adjusted.ComputeCenterPoint(4);
    adjusted.SetBrightness(-255);
    adjusted.SetContrast(80);
    adjusted.SetGrayScale(true);
    adjusted.SetBorder(true);
    adjusted.SetTransparent(true);
    adjusted.SetTransparentColor(clBlue);
    // A copy shares the first picture's pixels; both are written whole.
    TMyImage& copy = static_cast<TMyImage&>(*source.CreateAddShapeByName(QStringLiteral("TMyImage"), &adjusted));
    copy.SetName(QStringLiteral("Kopia"));
    copy.SetTransparentMode(TTransparentMode::tmAuto);
    ASSERT_EQ(copy.Bitmap().Image().constBits(), adjusted.Bitmap().Image().constBits());
    addPicture(source, QStringLiteral("Pusty"));   // no picture: the crossed box
    // A mode that disagrees with the stored colour, as an older program may have left it.
    TMyImage& odd = addPicture(source, QStringLiteral("Inny"));
    odd.FBitmap = SamplePicture(9);
    odd.FTransparentColor = clDefault;
    odd.FTransparentMode = TTransparentMode::tmFixed;
    centreAsLoaded(source);
    ASSERT_TRUE(CheckInvariants(source).isEmpty()) << CheckInvariants(source).join('\n').toStdString();

    const QByteArray bytes = SaveBytes(source);
    EXPECT_TRUE(bytes.contains(ToCp1250(u"Zażółć gęślą jaźń 0")));
    TMyCAD loaded;
    ASSERT_TRUE(loaded.LoadFromStream(bytes)) << loaded.FileError().toStdString();
    EXPECT_EQ(DiffLines(DescribeDrawing(loaded), DescribeDrawing(source)), "");
    EXPECT_MODEL_CONSISTENT(loaded);
    EXPECT_EQ(SaveBytes(loaded), bytes);

    const auto& infoBack = static_cast<const TMyText&>(*loaded.GetShapeByName(QStringLiteral("Opis")));
    EXPECT_EQ(infoBack.CharacterSpace(), 0);
    EXPECT_EQ(infoBack.Info(), QStringLiteral("Tablica TB-1"));
    const auto& copyBack = static_cast<const TMyImage&>(*loaded.GetShapeByName(QStringLiteral("Kopia")));
    EXPECT_TRUE(copyBack.Bitmap() == SamplePicture(3));
    // The automatic colour is the bottom-left pixel of the picture read.
    EXPECT_EQ(copyBack.TransparentColor(), TColor(SamplePicture(3).Pixel(0, 2)));
}

TEST(TextPictureRecords, LinesAreStoredInTheCodePageAndCutToWhatALengthByteHolds)
{
    TMyCAD source;
    TMyText& t = addText(source, QStringLiteral("T"));
    t.SetLines({QString(300, QChar(u'ł')), QStringLiteral("1 → 2"), QStringLiteral("€ 5")});
    TMyCAD loaded;
    ASSERT_TRUE(loaded.LoadFromStream(SaveBytes(source))) << loaded.FileError().toStdString();
    const auto& back = static_cast<const TMyText&>(*loaded.GetShapeByNo(0));
    EXPECT_EQ(back.Lines(), (QStringList{QString(255, QChar(u'ł')), QStringLiteral("1 ? 2"), QStringLiteral("€ 5")}));
}

// The tails as each version tag has them: a text box has its lines, alignments and wrapping
// from "XP.a" on; a picture its adjustments from "XP.9" on and its transparent colour and
// mode in "XP.i" and "XP.j". Fields a tag lacks keep the constructor's values.
TEST(TextPictureRecords, EachVersionTagReadsTheTailFieldsItHolds)
{
    TMyCAD cad;
    cad.SetIsLoading(true);
    const auto freshText = cad.CreateShapeByClassName(QStringLiteral("TMyText"));
    const auto& fresh = static_cast<const TMyText&>(*freshText);
    const QByteArray bmp = [] {
        TMyCAD c;
        TMyImage& p = addPicture(c, QString());
        p.FBitmap = SamplePicture(5);
        QByteArray out;
        TByteWriter w(out);
        WriteImageTail(w, TImageTail::Of(p));
        return out.left(8 + 54 + 16 * 3);   // the picture field alone
    }();
    size_t count = 0;
    const TRecordLayout* layouts = RecordLayouts(count);
    ASSERT_EQ(count, 13u);
    for (size_t i = 0; i < count; ++i) {
        const TRecordLayout& L = layouts[i];
        SCOPED_TRACE(L.Tag);
        const bool lines = tagIn(L.Tag, {"XP.a", "XP.e", "XP.h", "XP.i", "XP.j"});
        TBytes text;
        text.u8(1).u8(0);
        if (lines)
            text.i32(2).text(ToCp1250(u"Obwód 1")).text("").u8(2).u8(1).u8(1);
        auto t = readOld(cad, "TMyText", L, text.data);
        const auto& tb = static_cast<const TMyText&>(*t);
        EXPECT_TRUE(tb.IsBorder());
        EXPECT_FALSE(tb.IsSolid());
        EXPECT_EQ(tb.Lines(), lines ? QStringList({QStringLiteral("Obwód 1"), QString()}) : fresh.Lines());
        EXPECT_EQ(tb.VAlignment(), lines ? TVAlignment::vaBottom : fresh.VAlignment());
        EXPECT_EQ(tb.HAlignment(), lines ? TAlignment::taRightJustify : fresh.HAlignment());
        EXPECT_EQ(tb.WordWrap(), lines ? true : fresh.WordWrap());

        const bool adjustments =
            tagIn(L.Tag, {"XP.9", "XP.a", "XP.e", "XP.h", "XP.i", "XP.j"});
        const bool transparency = tagIn(L.Tag, {"XP.i", "XP.j"});
        TBytes picture;
        picture.bytes(bmp);
        if (adjustments)
            picture.i32(-7).i32(200).u8(1).u8(1).u8(1);
        if (transparency)
            picture.i32(int32_t(clLime)).i32(0x7F01);   // the mode's low byte counts
        auto p = readOld(cad, "TMyImage", L, picture.data);
        const auto& pb = static_cast<const TMyImage&>(*p);
        EXPECT_TRUE(pb.Bitmap() == SamplePicture(5));
        // The stored corners, not the picture's pixel size.
        EXPECT_EQ(pb.ThePoints.size(), 2u);
        EXPECT_EQ(pb.Brightness(), adjustments ? -7 : 0);
        EXPECT_EQ(pb.Contrast(), adjustments ? 200 : 0);
        EXPECT_EQ(pb.Transparent(), adjustments);
        EXPECT_EQ(pb.Border(), adjustments);
        EXPECT_EQ(pb.GrayScale(), adjustments);
        EXPECT_EQ(pb.FTransparentColor, transparency ? TColor(clLime) : clDefault);
        EXPECT_EQ(pb.TransparentMode(), transparency ? TTransparentMode::tmFixed : TTransparentMode::tmAuto);
    }
}

TEST(TextPictureRecords, DamagedTailsAreRefusedAndTheShapesBeforeThemKept)
{
    TMyCAD source;
    buildMixed(source);
    const QByteArray valid = SaveBytes(source);
    const auto& text = static_cast<const TMyText&>(*source.GetShapeByNo(1));
    const auto& picture = static_cast<const TMyImage&>(*source.GetShapeByNo(2));
    const int textTail = tailAt(valid, text, textTailBytes(text));
    const int textEnd = textTail + textTailBytes(text);
    const int pictureTail = tailAt(valid, picture, pictureTailBytes(picture));
    const int bmpAt = pictureTail + 8;
    const int adjustAt = bmpAt + 54 + 16 * 3;
    ASSERT_EQ(valid.mid(bmpAt, 2), QByteArray("BM"));
    ASSERT_EQ(GetI32(valid, adjustAt), 12);

    struct Case {
        const char* what;
        std::function<void(QByteArray&)> mutate;
        const char* error;   // null: the load succeeds
        int shapesKept;
    };
    const Case cases[] = {
        {"huge line count", [&](QByteArray& b) { PutI32(b, textTail + 2, INT32_MAX); },
         "shape 1 (TMyText): text line count: 2147483647 does not fit", 1},
        {"negative line count", [&](QByteArray& b) { PutI32(b, textTail + 2, -2); }, "text line count: -2 is negative", 1},
        // The third line's length is the alignment bytes; the next field is then a letter.
        {"one line more than follows", [&](QByteArray& b) { PutI32(b, textTail + 2, 3); },
         "shape 1 (TMyText): VAlignment: value 77 is out of range", 1},
        {"vertical alignment 3", [&](QByteArray& b) { b[textEnd - 3] = 3; }, "VAlignment: value 3 is out of range", 1},
        {"horizontal alignment 7", [&](QByteArray& b) { b[textEnd - 2] = 7; }, "HAlignment: value 7 is out of range", 1},
        {"picture of 2^62 bytes", [&](QByteArray& b) { PutI64(b, pictureTail, int64_t(1) << 62); },
         "shape 2 (TMyImage): picture: a picture of 4611686018427387904 bytes is too large", 2},
        {"picture beyond the data", [&](QByteArray& b) { PutI64(b, pictureTail, 1 << 20); }, "does not fit in the", 2},
        {"brightness 300", [&](QByteArray& b) { PutI32(b, adjustAt, 300); }, "Brightness: value 300 is out of range", 2},
        {"contrast -256", [&](QByteArray& b) { PutI32(b, adjustAt + 4, -256); }, "Contrast: value -256 is out of range", 2},
        {"transparent mode 2", [&](QByteArray& b) { PutI32(b, adjustAt + 4 + 4 + 3 + 4, 2); },
         "TransparentMode: value 2 is out of range", 2},
        // Picture bytes that are no readable picture leave the picture empty; the reading
        // goes on after them, and no pixel memory is taken for a size beyond the cap.
        {"not a BMP", [&](QByteArray& b) { b[bmpAt] = 'X'; }, nullptr, 4},
        {"a BMP of 100000 x 100000 pixels",
         [&](QByteArray& b) { PutI32(b, bmpAt + 18, 100000); PutI32(b, bmpAt + 22, 100000); }, nullptr, 4},
        {"a BMP with its rows missing", [&](QByteArray& b) { PutI32(b, bmpAt + 22, 30); }, nullptr, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = valid;
        c.mutate(bytes);
        TMyCAD cad;
        const bool ok = cad.LoadFromStream(bytes);
        EXPECT_MODEL_CONSISTENT(cad);
        EXPECT_FALSE(cad.IsLoading());
        ASSERT_EQ(cad.GetShapesCount(), c.shapesKept);
        if (c.error) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(cad.FileError().contains(QLatin1String(c.error))) << cad.FileError().toStdString();
            for (int i = 0; i < c.shapesKept; ++i)
                EXPECT_EQ(DiffLines(DescribeShape(*cad.GetShapeByNo(i)), DescribeShape(*source.GetShapeByNo(i))), "");
        } else {
            EXPECT_TRUE(ok) << cad.FileError().toStdString();
            const auto& back = static_cast<const TMyImage&>(*cad.GetShapeByNo(2));
            EXPECT_TRUE(back.Bitmap().Empty());
            EXPECT_EQ(back.Brightness(), 12);
            EXPECT_EQ(cad.GetShapeByNo(3)->ThePoints, source.GetShapeByNo(3)->ThePoints);
        }
    }
}

TEST(TextPictureRecords, AFileCutAnywhereInItsRecordsKeepsOnlyWholeShapes)
{
    TMyCAD source;
    buildMixed(source);
    const QByteArray bytes = SaveBytes(source);
    // Where each shape's record ends: at the next class name, the last at the end of the file.
    std::vector<int> ends;
    for (const char* cls : {"TMyText", "TMyImage", "TMyLine"})
        ends.push_back(shapeAt(bytes, cls));
    ends.push_back(int(bytes.size()));
    for (int n = shapeAt(bytes, "TMyRectangle"); n < bytes.size(); ++n) {
        TMyCAD cad;
        ASSERT_FALSE(cad.LoadFromStream(bytes.left(n))) << "cut at " << n;
        ASSERT_TRUE(CheckInvariants(cad).isEmpty()) << n << ": " << CheckInvariants(cad).join('\n').toStdString();
        int whole = 0;
        while (whole < int(ends.size()) && ends[size_t(whole)] <= n)
            ++whole;
        // Too short for four records at all: refused at the count, before any shape.
        if (cad.FileError().contains(QLatin1String("shape count: 4 does not fit"))) {
            ASSERT_LT(n, ends[0]);
            ASSERT_EQ(cad.GetShapesCount(), 0) << n;
            continue;
        }
        ASSERT_TRUE(cad.FileError().startsWith(QStringLiteral("The drawing file is damaged: shape %1 (").arg(whole)))
            << n << ": " << cad.FileError().toStdString();
        ASSERT_EQ(cad.GetShapesCount(), whole) << "cut at " << n;
        for (int i = 0; i < whole; ++i)
            ASSERT_EQ(DiffLines(DescribeShape(*cad.GetShapeByNo(i)), DescribeShape(*source.GetShapeByNo(i))), "") << n;
    }
}
