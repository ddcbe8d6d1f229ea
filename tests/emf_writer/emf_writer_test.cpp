/*
 * Records painting routines into EMF bytes with RenderEmf and judges the result in two ways.
 * Records splits the bytes so that header fields, object counts and single records can be checked;
 * Played draws them again, and that picture is compared with the one Direct paints from the same
 * routine. Since a routine may run once for the file and again for the reference, it has to paint
 * the same thing each time and set the pen, brush or font it relies on. The pixel comparisons
 * leave room for small raster differences, while the record checks are mostly exact.
 */
#include "emf_writer/emf_reading.h"

#include "platform/gdi/emf_player.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdi/image_canvas.h"

#include <QTransform>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvok;
using namespace tarvok::test;

namespace {

using TPaint = std::function<void(TCanvas&)>;

// The reference picture: the routine paints straight onto a white raster canvas, with no metafile
// between. The format is the one Played returns, so pixels of the two can be compared directly.
QImage Direct(int w, int h, const TPaint& paint)
{
    TImageCanvas canvas(w, h, clWhite);
    paint(canvas);
    return canvas.Image().convertToFormat(QImage::Format_RGB32);
}

// Puts the style back to solid too, so a caller that wants a dashed or clear pen has to set the
// style after this call.
void SetPen(TCanvas& c, TColor color, int width = 1)
{
    c.Pen().SetColor(color);
    c.Pen().SetWidth(width);
    c.Pen().SetStyle(TPenStyle::psSolid);
}

void SetBrush(TCanvas& c, TColor color, TBrushStyle style = TBrushStyle::bsSolid)
{
    c.Brush().SetColor(color);
    c.Brush().SetStyle(style);
}

// The source picture for the bitmap primitives. Its colours differ from corner to corner, so a
// flip or a swap of rows changes the result.
TBitmap24 Tiles()
{
    // 4 x 3 pixels of distinct colours, the middle two of the top row fuchsia.
    TBitmap24 b;
    b.SetSize(4, 3);
    const uint32_t colours[] = {clRed, clFuchsia, clFuchsia, clBlue, clLime, clNavy, clYellow, clTeal,
                                clMaroon, clAqua, clOlive, clPurple};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Row by row from the top: x 2, y 1 takes entry 1 * 4 + 2 = 6, yellow.
            const uint32_t c = colours[y * 4 + x];
            uint8_t* p = b.ScanLine(y) + x * 3;
            // A TColor holds red in its lowest byte and blue in its third, so clRed, 0x0000FF,
            // becomes the bytes 0, 0, 255.
            p[0] = uint8_t(c >> 16);   // the scan line is blue, green, red
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
        }
    return b;
}

// One case of the playback comparison. Name marks a failure in the trace and is also passed to
// RenderEmf; Paint is run twice, once for each picture.
struct TPrimitive {
    const char* Name;
    TPaint Paint;
};

// Built on the first call and returned by reference afterwards. The shapes are laid out for a
// canvas of 80 x 60 pixels. The mirrored bitmap gets a rectangle whose left, 70, lies beyond its
// right, 30, and whose top lies below its bottom, which turns the picture over in both directions.
const std::vector<TPrimitive>& Primitives()
{
    static const std::vector<TPrimitive> kAll = {
        {"thin polyline", [](TCanvas& c) {
             SetPen(c, clRed);
             const TPoint pts[] = {{5, 5}, {70, 10}, {40, 50}, {10, 30}};
             c.Polyline(pts);
         }},
        {"wide polyline and line", [](TCanvas& c) {
             SetPen(c, clBlue, 5);
             const TPoint pts[] = {{8, 8}, {70, 12}, {30, 50}};
             c.Polyline(pts);
             c.MoveTo(5, 55);
             c.LineTo(75, 40);
         }},
        {"geometric pen, mitred and flat", [](TCanvas& c) {
             c.SelectGeometricPen({TPenStyle::psSolid, 6, clGreen, TPenJoin::Miter, TPenEndCap::Flat});
             const TPoint pts[] = {{10, 50}, {40, 10}, {70, 50}};
             c.Polyline(pts);
         }},
        {"star, alternate fill leaves the middle", [](TCanvas& c) {
             SetPen(c, clBlack);
             SetBrush(c, clBlue);
             // The outline crosses itself and goes twice round the middle. Alternate filling
             // counts crossings, so the middle, with an even count, stays empty; the next case has
             // the same points and fills it, because its winding number is not zero.
             const TPoint pts[] = {{40, 2}, {63, 57}, {5, 22}, {75, 22}, {17, 57}};
             c.Polygon(pts);
         }},
        {"star, winding fill fills it", [](TCanvas& c) {
             SetPen(c, clBlack);
             SetBrush(c, clBlue);
             c.SetPolyFillMode(TFillRule::Winding);
             const TPoint pts[] = {{40, 2}, {63, 57}, {5, 22}, {75, 22}, {17, 57}};
             c.Polygon(pts);
         }},
        {"poly-polygon with a hole", [](TCanvas& c) {
             SetPen(c, clMaroon);
             SetBrush(c, clYellow);
             // Both rings run in the same direction, so the inner one is a hole under the
             // alternate rule only; winding would count 2 there and fill it.
             c.PolyPolygon({{{5, 5}, {75, 5}, {75, 55}, {5, 55}}, {{25, 20}, {55, 20}, {55, 40}, {25, 40}}});
         }},
        {"rectangle and ellipse", [](TCanvas& c) {
             SetPen(c, clBlack, 2);
             SetBrush(c, clLime);
             c.Rectangle(5, 5, 40, 30);
             c.Ellipse(30, 20, 76, 57);
         }},
        {"arc, chord and pie", [](TCanvas& c) {
             SetPen(c, clNavy);
             SetBrush(c, clAqua);
             // The first four numbers are the box of the ellipse, the last four the start and end
             // points. Here they are the middles of the right and left sides, so half of the
             // ellipse is drawn.
             c.Arc(2, 2, 38, 38, 38, 20, 2, 20);
             c.Chord(40, 2, 78, 38, 78, 20, 40, 2);
             c.Pie(20, 25, 60, 58, 60, 40, 40, 25);
         }},
        {"Bezier curve", [](TCanvas& c) {
             SetPen(c, clPurple, 3);
             const TPoint pts[] = {{5, 50}, {20, -20}, {60, 80}, {75, 10}};
             c.PolyBezier(pts);
         }},
        {"path with a curve, stroked and filled", [](TCanvas& c) {
             SetPen(c, clBlack);
             SetBrush(c, clRed);
             c.BeginPath();
             c.MoveTo(10, 50);
             c.LineTo(10, 10);
             // The curve begins at 10, 10, where the last line ended, so the figure has no gap.
             // CloseFigure then adds the bottom edge from 70, 50 back to 10, 50.
             const TPoint curve[] = {{10, 10}, {40, -5}, {70, 25}, {70, 50}};
             c.PolyBezier(curve);
             c.CloseFigure();
             c.EndPath();
             c.StrokeAndFillPath();
         }},
        {"open path stroked", [](TCanvas& c) {
             c.SelectGeometricPen({TPenStyle::psSolid, 4, clTeal, TPenJoin::Round, TPenEndCap::Round});
             c.BeginPath();
             c.MoveTo(5, 5);
             c.LineTo(70, 20);
             c.LineTo(10, 50);
             // A second MoveTo inside the path starts a separate figure; no line may join 10, 50
             // to 40, 55.
             c.MoveTo(40, 55);
             c.LineTo(75, 55);
             c.EndPath();
             c.StrokePath();
         }},
        {"region fills", [](TCanvas& c) {
             SetBrush(c, clRed);
             c.FillRect(TRect(5, 5, 30, 25));
             c.FrameRect(TRect(35, 5, 75, 25));
             const TPoint tri[] = {{10, 55}, {40, 28}, {70, 55}};
             c.FillRegion(TRegion::FromPolygon(tri, TFillRule::Alternate));
         }},
        {"hatched and pattern brushes", [](TCanvas& c) {
             SetPen(c, clBlack);
             SetBrush(c, clBlue, TBrushStyle::bsDiagCross);
             c.Rectangle(2, 2, 40, 58);
             TBitmap24 pattern;
             pattern.SetSize(8, 8);
             pattern.Fill(clYellow);
             pattern.ScanLine(3)[0] = 0;   // one dark pixel in each tile
             c.Brush().SetBitmap(std::make_shared<const TBitmap24>(pattern));
             c.Ellipse(42, 2, 78, 58);
         }},
        {"stretched bitmap", [](TCanvas& c) { c.StretchDraw(TRect(10, 10, 50, 40), Tiles()); }},
        {"mirrored bitmap", [](TCanvas& c) { c.StretchDraw(TRect(70, 50, 30, 20), Tiles()); }},
        {"bitmap with a transparent colour", [](TCanvas& c) {
             SetPen(c, clBlack);
             SetBrush(c, clSilver);
             c.Rectangle(0, 0, 80, 30);
             // The 4 x 3 tiles spread over 60 x 45 pixels, 15 for each, so the two fuchsia ones
             // cover x 25 to 55 and y 10 to 25. That lies within the silver rectangle, which has
             // to show through there.
             c.StretchDrawTransparent(TRect(10, 10, 70, 55), Tiles(), clFuchsia);
         }},
        {"turned bitmap", [](TCanvas& c) {
             QTransform t;
             // Qt applies the later call to the points first: the rectangle, centred on 0, 0,
             // turns about its own middle and is then moved to the middle of the canvas.
             t.translate(40, 30);
             t.rotate(30);
             c.SetWorldTransform(t);
             c.StretchDraw(TRect(-20, -15, 20, 15), Tiles());
         }},
        {"clip rectangle", [](TCanvas& c) {
             c.IntersectClipRect(TRect(20, 15, 60, 45));
             SetPen(c, clBlack, 3);
             SetBrush(c, clBlue);
             c.Ellipse(0, 0, 80, 60);
             // The line that follows lies below the clip rectangle and spans the full width, so it
             // shows up only if the end of the clipping was recorded too.
             c.RemoveClip();
             c.MoveTo(0, 58);
             c.LineTo(80, 58);
         }},
        {"moved origin", [](TCanvas& c) {
             // The origin is added to the coordinates: 110, 60 to 170, 100 lands on 10, 10 to 70,
             // 50, inside the picture.
             c.SetOrigin(TPoint(-100, -50));
             SetPen(c, clRed, 2);
             SetBrush(c, clYellow);
             c.Rectangle(110, 60, 170, 100);
         }},
    };
    return kAll;
}

} // namespace

TEST(EmfWriter, EachPrimitivePlaysBackAsItPaintsDirectly)
{
    constexpr int kW = 80, kH = 60;
    for (const TPrimitive& p : Primitives()) {
        SCOPED_TRACE(p.Name);
        const QByteArray emf = RenderEmf(kW, kH, p.Paint, QString::fromLatin1(p.Name));
        ASSERT_FALSE(Records(emf).empty());
        QString error;
        const QImage played = Played(emf, &error);
        ASSERT_FALSE(played.isNull()) << error.toStdString();
        ASSERT_EQ(played.size(), QSize(kW, kH));
        const QImage direct = Direct(kW, kH, p.Paint);
        const int ink = Ink(direct);
        // Two blank pictures would match perfectly, so the reference must have real ink before the
        // comparison means anything.
        ASSERT_GT(ink, 20);
        // Forgiven: a pixel of a near colour one pixel off, on 2 % of the ink.
        const int allowed = 2 + ink / 50;
        // Both directions are needed: the first finds ink the playback lost, the second ink it
        // added. With 500 inked pixels, 2 + 10 = 12 may go unmatched; below 50 the limit is 2.
        EXPECT_LE(Unmatched(direct, played), allowed) << "ink " << ink;
        EXPECT_LE(Unmatched(played, direct), allowed) << "ink " << Ink(played);
    }
}

TEST(EmfWriter, HeaderDescribesThePicture)
{
    const QByteArray emf = RenderEmf(100, 50, [](TCanvas& c) {
        SetPen(c, clBlack);
        SetBrush(c, clRed);
        c.Rectangle(10, 10, 50, 30);
        SetBrush(c, clBlue);
        c.Rectangle(60, 20, 90, 45);
    });
    const std::vector<TRecordView> recs = Records(emf);
    ASSERT_GE(recs.size(), 3u);
    EXPECT_EQ(recs.front().Type, uint32_t(U_EMR_HEADER));
    EXPECT_EQ(recs.back().Type, uint32_t(U_EMR_EOF));
    const auto head = recs.front().As<U_EMRHEADER>();
    EXPECT_EQ(head.nBytes, uint32_t(emf.size()));
    // The count takes in the header and the end record, both of which Records returns.
    EXPECT_EQ(head.nRecords, uint32_t(recs.size()));
    EXPECT_EQ(head.dSignature, uint32_t(U_ENHMETA_SIGNATURE));

    TEmfInfo info;
    ASSERT_TRUE(ReadEmfInfo(emf, info));
    // 0.01 mm, inclusive: 100 px at 96 per inch are 2645.8.
    EXPECT_EQ(info.Frame, QRect(QPoint(0, 0), QPoint(2645, 1322)));
    // These two give the 96 pixels per inch behind the frame: 4800 / 96 is 50 inches, and 50 *
    // 25.4 is 1270 mm.
    EXPECT_EQ(info.DevicePixels, QSize(4800, 4800));
    EXPECT_EQ(info.DeviceMm, QSize(1270, 1270));
    EXPECT_EQ(EmfPictureSize(info), QSize(100, 50));
    // The drawn pixels, give or take the pen: both rectangles, inside the picture.
    EXPECT_TRUE(info.Bounds.contains(QRect(QPoint(10, 10), QPoint(89, 44)))) << info.Bounds.x() << "," << info.Bounds.y()
                                                                             << " " << info.Bounds.width() << "x" << info.Bounds.height();
    EXPECT_TRUE(QRect(QPoint(8, 8), QPoint(92, 47)).contains(info.Bounds));

    // Every handle a record names is below the header's count.
    uint32_t highest = 0;
    // In these three record types the handle index comes right after the type and size, so the pen
    // structure serves to read it from each of them.
    for (const auto& r : recs)
        if (r.Type == U_EMR_CREATEPEN || r.Type == U_EMR_CREATEBRUSHINDIRECT || r.Type == U_EMR_EXTCREATEPEN)
            highest = std::max(highest, r.As<U_EMRCREATEPEN>().ihPen);
    // Strictly greater, because index 0 is reserved and still counted: a highest handle of 2 needs
    // a count of at least 3.
    EXPECT_GT(head.nHandles, highest);
}

TEST(EmfWriter, AnEmptyPictureIsAValidBlankMetafile)
{
    // With no paint routine the result is still a complete metafile of the asked size. A side of
    // zero or less, tried at the end, gives no bytes at all.
    const QByteArray emf = RenderEmf(50, 40, nullptr);
    const std::vector<TRecordView> recs = Records(emf);
    ASSERT_FALSE(recs.empty());
    TEmfInfo info;
    ASSERT_TRUE(ReadEmfInfo(emf, info));
    EXPECT_TRUE(info.Bounds.isEmpty());
    EXPECT_EQ(CountOf(recs, U_EMR_POLYGON16) + CountOf(recs, U_EMR_POLYLINE16), 0u);
    const QImage played = Played(emf);
    ASSERT_EQ(played.size(), QSize(50, 40));
    EXPECT_EQ(Ink(played), 0);

    EXPECT_TRUE(RenderEmf(0, 40, nullptr).isEmpty());
    EXPECT_TRUE(RenderEmf(10, -1, nullptr).isEmpty());
}

// The coordinates are near the ends of the 32-bit range, where scaling them to metafile units
// could overflow and flip their sign. They must be held at kMaxUnits instead, and the part inside
// the picture must look as if nothing had been cut.
TEST(EmfWriter, HugeCoordinatesAreClampedNotWrapped)
{
    const TPaint paint = [](TCanvas& c) {
        SetPen(c, clBlack);
        c.MoveTo(-2000000000, 10);
        c.LineTo(2000000000, 10);
        SetBrush(c, clBlue);
        // Without an outline the rectangle is recorded as fill alone, so the polyline looked for
        // below comes from the line.
        c.Pen().SetStyle(TPenStyle::psClear);
        c.Rectangle(-1500000000, 30, 600000000, 40);
    };
    const QByteArray emf = RenderEmf(100, 50, paint);
    const std::vector<TRecordView> recs = Records(emf);
    ASSERT_FALSE(recs.empty());
    bool sawLine = false;
    for (const auto& r : recs)
        if (r.Type == U_EMR_POLYLINE) {
            sawLine = true;
            // The points are read in place from the record's bytes, since both are needed and they
            // run on after its fixed part.
            const auto* pts = reinterpret_cast<const U_POINTL*>(r.Bytes.constData() + offsetof(U_EMRPOLYLINE, aptl));
            EXPECT_LT(pts[0].x, 0);
            EXPECT_GT(pts[1].x, 0);
            EXPECT_GE(pts[0].x, -TEmfWriter::kMaxUnits);
            EXPECT_LE(pts[1].x, TEmfWriter::kMaxUnits);
        }
    // Without this, a file with no such record would skip the checks in the loop and pass.
    EXPECT_TRUE(sawLine);
    TEmfInfo info;
    ASSERT_TRUE(ReadEmfInfo(emf, info));
    // The bounds are cut to the picture, columns 0 to 99, however far the shapes reach.
    EXPECT_EQ(info.Bounds.left(), 0);
    EXPECT_EQ(info.Bounds.right(), 99);

    const QImage played = Played(emf);
    ASSERT_EQ(played.size(), QSize(100, 50));
    for (int x : {0, 50, 99}) {
        EXPECT_EQ(played.pixel(x, 10) & 0xFFFFFF, 0u) << x;
        // QRgb keeps blue in its lowest byte, the reverse of TColor, so clBlue reads as 0x0000FF
        // here.
        EXPECT_EQ(played.pixel(x, 35) & 0xFFFFFF, 0x0000FFu) << x;
        EXPECT_EQ(played.pixel(x, 20) & 0xFFFFFF, 0xFFFFFFu) << x;
    }
}

TEST(EmfWriter, APictureBeyondItsLimitIsGivenUpWhole)
{
    const auto paint = [](TCanvas& c, int shapes) {
        SetPen(c, clBlack);
        // The remainders keep each ellipse within the 100 x 50 picture: at most 89 + 10 across and
        // 39 + 10 down. What grows with the count is the number of records, not the area.
        for (int i = 0; i < shapes; ++i)
            c.Ellipse(i % 90, i % 40, i % 90 + 10, i % 40 + 10);
    };
    TEmfCanvas small(100, 50, QString(), 64 * 1024);
    paint(small, 20);
    EXPECT_FALSE(small.Finish().isEmpty());

    TEmfCanvas large(100, 50, QString(), 64 * 1024);
    paint(large, 2000);
    EXPECT_TRUE(large.Overflowed());
    // Going over the limit gives no bytes rather than a file cut short.
    EXPECT_TRUE(large.Finish().isEmpty());
}

TEST(EmfWriter, ObjectsAreMadeOncePerChangeAndAllDeleted)
{
    const QByteArray emf = RenderEmf(200, 200, [](TCanvas& c) {
        // Fifty shapes of one style, then fifty that take turns between three.
        SetPen(c, clBlack);
        SetBrush(c, clRed);
        for (int i = 0; i < 50; ++i)
            c.Rectangle(i, i, i + 20, i + 20);
        // Lime comes first, so even the first ellipse differs from the red brush before it, and
        // each of the fifty needs a new brush.
        const TColor colours[] = {clLime, clBlue, clRed};
        for (int i = 0; i < 50; ++i) {
            SetBrush(c, colours[i % 3]);
            c.Ellipse(i, 100, i + 30, 130);
        }
    });
    const std::vector<TRecordView> recs = Records(emf);
    ASSERT_FALSE(recs.empty());
    EXPECT_EQ(CountOf(recs, U_EMR_CREATEPEN), 1u);
    EXPECT_EQ(CountOf(recs, U_EMR_CREATEBRUSHINDIRECT), 1u + 50u);
    const size_t created = CountOf(recs, U_EMR_CREATEPEN) + CountOf(recs, U_EMR_CREATEBRUSHINDIRECT);
    EXPECT_EQ(CountOf(recs, U_EMR_DELETEOBJECT), created);
    // 52 objects are made in all, so a table of 4 or fewer entries is possible only when the slots
    // of deleted objects are used again.
    EXPECT_LE(recs.front().As<U_EMRHEADER>().nHandles, 4u);
}

TEST(EmfWriter, PenStylesAndModesAreRecorded)
{
    const QByteArray emf = RenderEmf(60, 40, [](TCanvas& c) {
        SetPen(c, clRed);
        // Style and mode are set after SetPen, which would otherwise make the pen solid again.
        c.Pen().SetStyle(TPenStyle::psDash);
        c.Pen().SetMode(TPenMode::pmXor);
        c.MoveTo(0, 5);
        c.LineTo(60, 5);
    });
    const std::vector<TRecordView> recs = Records(emf);
    ASSERT_EQ(CountOf(recs, U_EMR_CREATEPEN), 1u);
    for (const auto& r : recs) {
        if (r.Type == U_EMR_CREATEPEN) {
            const auto pen = r.As<U_EMRCREATEPEN>();
            EXPECT_EQ(pen.lopn.lopnStyle, uint32_t(U_PS_DASH));
            EXPECT_EQ(pen.lopn.lopnColor.Red, 255);
        }
        if (r.Type == U_EMR_SETROP2) {
            EXPECT_EQ(r.As<U_EMRSETROP2>().iMode, uint32_t(U_R2_XORPEN));
        }
        if (r.Type == U_EMR_SETBKMODE) {   // dash gaps stay unpainted, as on the screen
            EXPECT_EQ(r.As<U_EMRSETBKMODE>().iMode, uint32_t(U_TRANSPARENT));
        }
    }
    // The loop checks values only in records it meets; these counts make sure each mode was
    // recorded, and just once.
    EXPECT_EQ(CountOf(recs, U_EMR_SETROP2), 1u);
    EXPECT_EQ(CountOf(recs, U_EMR_SETBKMODE), 1u);
}

TEST(EmfWriter, PolishTextKeepsItsLettersFontAndPlace)
{
    const QString text = QStringLiteral("Zażółć gęślą jaźń");
    const TPaint paint = [&](TCanvas& c) {
        c.Font().SetName(QStringLiteral("Arial"));
        c.Font().SetHeight(-16);
        c.Font().SetColor(clRed);
        c.SetBkMode(TBkMode::Transparent);
        c.TextOut(6, 8, text);
    };
    const QByteArray emf = RenderEmf(200, 40, paint);
    const std::vector<TRecordView> recs = Records(emf);
    ASSERT_EQ(CountOf(recs, U_EMR_EXTTEXTOUTW), 1u);
    ASSERT_EQ(CountOf(recs, U_EMR_EXTCREATEFONTINDIRECTW), 1u);
    for (const auto& r : recs) {
        if (r.Type == U_EMR_EXTCREATEFONTINDIRECTW) {
            const auto font = r.As<U_EMREXTCREATEFONTINDIRECTW>();
            EXPECT_EQ(font.elfw.elfLogFont.lfHeight, -16 * TEmfWriter::kUnitsPerPixel);
            EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(font.elfw.elfLogFont.lfFaceName)),
                      QStringLiteral("Arial"));
        }
        if (r.Type == U_EMR_EXTTEXTOUTW) {
            const auto head = r.As<U_EMREXTTEXTOUTW>();
            const U_EMRTEXT& t = head.emrtext;
            ASSERT_EQ(t.nChars, uint32_t(text.size()));
            // The text's offset counts from the start of the record and each character takes 2
            // bytes, 34 for these 17 letters and spaces. The check comes first so that the read
            // stays inside the record.
            ASSERT_LE(t.offString + 2 * t.nChars, uint32_t(r.Bytes.size()));
            const QString written = QString::fromUtf16(reinterpret_cast<const char16_t*>(r.Bytes.constData() + t.offString),
                                                       qsizetype(t.nChars));
            EXPECT_EQ(written, text);
            EXPECT_EQ(t.ptlReference.x, 6 * TEmfWriter::kUnitsPerPixel);
            EXPECT_EQ(t.ptlReference.y, 8 * TEmfWriter::kUnitsPerPixel);
            // The advances add up to the measured line.
            // The advances' offset follows the text head and its rectangle.
            uint32_t offDx;
            std::memcpy(&offDx, r.Bytes.constData() + offsetof(U_EMREXTTEXTOUTW, emrtext) + sizeof(U_EMRTEXT) + sizeof(U_RECTL), 4);
            ASSERT_LE(offDx + 4 * t.nChars, uint32_t(r.Bytes.size()));
            uint64_t sum = 0;
            for (uint32_t i = 0; i < t.nChars; ++i) {
                uint32_t dx;
                std::memcpy(&dx, r.Bytes.constData() + offDx + 4 * i, 4);
                sum += dx;
            }
            // One pixel is enough, since this canvas is only measured; painting on it selects the
            // same font before TextWidth is asked.
            TImageCanvas probe(1, 1);
            paint(probe);
            EXPECT_EQ(sum, uint64_t(probe.TextWidth(text)) * TEmfWriter::kUnitsPerPixel);
        }
    }
    // Played with the same fonts, the text lands where it was painted.
    const QImage played = Played(emf), direct = Direct(200, 40, paint);
    const QRect a = InkBounds(direct), b = InkBounds(played);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_LE(std::abs(a.left() - b.left()), 2);
    EXPECT_LE(std::abs(a.top() - b.top()), 2);
    EXPECT_LE(std::abs(a.right() - b.right()), 4);
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 2);
}

TEST(EmfWriter, TurnedTextCarriesItsEscapement)
{
    const TPaint paint = [](TCanvas& c) {
        TLogFont f = c.LogFont();
        f.FaceName = QStringLiteral("Arial");
        f.Height = -14;
        // Escapement is in tenths of a degree, counterclockwise: 900 stands the text upright,
        // running up from its start near the bottom at 20, 90.
        f.Escapement = 900;
        c.SetLogFont(f);
        c.TextOut(20, 90, QStringLiteral("pionowo"));
    };
    const QByteArray emf = RenderEmf(40, 100, paint);
    for (const auto& r : Records(emf)) {
        if (r.Type == U_EMR_EXTCREATEFONTINDIRECTW) {
            EXPECT_EQ(r.As<U_EMREXTCREATEFONTINDIRECTW>().elfw.elfLogFont.lfEscapement, 900);
        }
    }
    const QRect a = InkBounds(Direct(40, 100, paint)), b = InkBounds(Played(emf));
    ASSERT_FALSE(b.isEmpty());
    // A line of seven letters is much wider than high, so this holds only if the playback really
    // turned it.
    EXPECT_GT(b.height(), 2 * b.width());
    EXPECT_LE(std::abs(a.center().x() - b.center().x()), 2);
    EXPECT_LE(std::abs(a.center().y() - b.center().y()), 3);
}
