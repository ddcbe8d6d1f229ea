// Drawings as a damaged file can hold them: points at the ends of the 32-bit range and
// beyond, pens wider than any page, captions in a huge font. Such a file loads (a pen too
// wide is narrowed, and the load says so), every prefix of it fails cleanly, and what
// was read paints and measures without overflow (the sanitizer build checks that).
#include "file_fixture.h"

#include "engine/control/files/tvd_format.h"
#include "engine/control/mycad.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/shapes/curves.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

using namespace tarvok;
using namespace tarvok::testing;

namespace {
constexpr float kNearMax = 2147483520.f;   // the largest float below 2^31
constexpr float kHuge = std::numeric_limits<float>::max();

// One shape of each painted class, at extreme coordinates; odd ones with a pen wider than
// any page, a caption in a huge font or both.
void buildExtreme(TMyCAD& cad)
{
    const TArrMyPoint corners[] = {
        {{-kNearMax, -kNearMax}, {kNearMax, -kNearMax}, {kNearMax, kNearMax}, {-kNearMax, kNearMax}},
        {{-kHuge, 10}, {kHuge, 10}, {kHuge, 20}, {-kHuge, 20}},
        {{10, 10}, {kNearMax, 20}, {30, -kNearMax}, {40, 40}},
    };
    int k = 0;
    for (const char* cls : {"TMyRectangle", "TMyEllipse", "TMyLine", "TMyFreeLine", "TMyRuleLine", "TMyPolyLine",
                            "TMyPolygon", "TMyPolyBezier", "TMyElliArc", "TMyBLine", "TMyText", "TMyLinkPoint",
                            "TMyLineLinkLine", "TMyLinkLine"}) {
        for (const TArrMyPoint& points : corners) {
            TMyShape* s = cad.CreateAddShapeByName(QLatin1String(cls), nullptr);
            const bool line = QLatin1String(cls).contains(QLatin1String("Line")) && QLatin1String(cls) != QLatin1String("TMyLineLinkLine");
            s->ThePoints = line ? TArrMyPoint(points.begin(), points.begin() + 2) : points;
            s->LinkPoints = {points[1]};
            s->TextOutPoint = points[2];
            s->CenterPoint = points[0];
            s->SetInfo(QStringLiteral("Q1"));
            if (++k % 2 == 1)
                s->Pen().SetWidth(INT32_MAX - k);
            if (k % 3 == 0)
                s->Font().SetSize(INT32_MAX / 2);
            if (auto* text = dynamic_cast<TMyText*>(s))
                text->SetLines({QStringLiteral("Łącznik"), QStringLiteral("L1")});
        }
    }
}

int widePens(const TMyCAD& cad)
{
    int n = 0;
    for (int i = 0; i < cad.GetShapesCount(); ++i)
        n += cad.GetShapeByNo(i)->Pen().Width() > kTvdMaxPenWidth;
    return n;
}

// Paints the whole page and a few windows at the zooms where rounding is at its edges, and
// asks each shape for its painted bounds.
void paintEverywhere(TMyCAD& cad)
{
    for (const double zoom : {1.0, 16.0}) {
        cad.SetZoom(zoom);
        cad.NormalizeShapesBeforePaint();
        for (const TRect& r : {TRect(0, 0, 300, 200), TRect(5, 7, 6, 33)})
            cad.DrawOffscreen(r);
        for (int i = 0; i < cad.GetShapesCount(); ++i) {
            const TRect b = cad.GetShapeByNo(i)->GetPaintedBounds(*cad.MytmpBitmap());
            EXPECT_TRUE(b.IsEmpty() || (b.Left <= b.Right && b.Top <= b.Bottom)) << i << " at zoom " << zoom;
        }
    }
}
} // namespace

TEST(ExtremeValues, PensWiderThanAnyPageAreNarrowedOnLoadAndReported)
{
    TMyCAD source;
    buildExtreme(source);
    const int wide = widePens(source);
    ASSERT_GT(wide, 0);
    TMyCAD cad;
    ASSERT_TRUE(cad.LoadFromStream(SaveBytes(source))) << cad.FileError().toStdString();
    EXPECT_EQ(widePens(cad), 0);
    EXPECT_EQ(cad.GetShapeByNo(0)->Pen().Width(), kTvdMaxPenWidth);
    bool reported = false;
    for (const TFileRepair& r : cad.FileWarnings())
        if (r.Kind == TFileRepair::PenWidths) {
            reported = true;
            EXPECT_EQ(r.Count, wide);
            ASSERT_FALSE(r.Details.isEmpty());
            EXPECT_TRUE(r.Details[0].contains(QString::number(INT32_MAX - 1))) << r.Details[0].toStdString();
        }
    EXPECT_TRUE(reported);
    // The font size stays as stored: painting bounds the font it uses, not the file.
    EXPECT_EQ(cad.GetShapeByNo(2)->Font().Size(), source.GetShapeByNo(2)->Font().Size());
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST(ExtremeValues, ShapesBeyondTheIntegerRangePaintAndMeasureInRange)
{
    TMyCAD cad;
    buildExtreme(cad);
    paintEverywhere(cad);
}

TEST(ExtremeValues, EveryPrefixFailsCleanlyAndWhatWasReadPaints)
{
    TMyCAD source;
    buildExtreme(source);
    const QByteArray bytes = SaveBytes(source);
    // Every prefix through the header and the first records, then a stride through the rest.
    for (qsizetype n = 0; n < bytes.size(); n += n < 2000 ? 1 : 97) {
        TMyCAD cad;
        ASSERT_FALSE(cad.LoadFromStream(bytes.left(n))) << "prefix " << n;
        ASSERT_FALSE(cad.FileError().isEmpty()) << "prefix " << n;
        ASSERT_TRUE(CheckInvariants(cad).isEmpty()) << "prefix " << n;
        if (n % 61 == 0) {
            cad.NormalizeShapesBeforePaint();
            cad.DrawOffscreen(TRect(0, 0, 64, 48));
        }
    }
}

// A symbol whose box reaches the end of the integer range: measuring it for the router
// (the checker builds the route symbols) and painting it stay within the range.
TEST(ExtremeValues, ASymbolBoxAtTheEndOfTheRangeLoadsPaintsAndChecks)
{
    QFile f(QStringLiteral(TARVOK_SOURCE_DIR "/tests/files/data/route-symbol-overflow.tvd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file ends early after the symbol: the load keeps what was read whole.
    TMyCAD cad;
    EXPECT_FALSE(cad.LoadFromStream(f.readAll()));
    ASSERT_GE(cad.GetShapesCount(), 1);
    EXPECT_MODEL_CONSISTENT(cad);
    paintEverywhere(cad);
    EXPECT_MODEL_CONSISTENT(cad);
}

namespace {
QByteArray hostileFile(const char* name)
{
    QFile f(QStringLiteral(TARVOK_SOURCE_DIR "/tests/files/data/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

size_t pointsHeld(const TMyCAD& cad)
{
    size_t n = 0;
    for (int i = 0; i < cad.GetShapesCount(); ++i)
        n += cad.GetShapeByNo(i)->ThePoints.size() + cad.GetShapeByNo(i)->LinkPoints.size();
    return n;
}
} // namespace

// Files whose points cost them nothing (the layout's points carry no coordinates): every
// point read is saved again, nothing is mended behind the load's back, and a paint draws
// what can show: the link crosses that fall on one pixel once, the curve's vertices built once.
TEST(ExtremeValues, MillionsOfPointsAtNoCostLoadSaveAndPaintWhatShows)
{
    for (const char* name : {"link-points-3m.tvd", "curve-points-4m.tvd"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = hostileFile(name);
        ASSERT_FALSE(bytes.isEmpty());
        // The files are damaged after their first shape too: a load that fails keeps what
        // was read whole, and that is what a window shows.
        TMyCAD cad;
        cad.LoadFromStream(bytes);
        EXPECT_TRUE(cad.FileWarnings().empty());
        EXPECT_MODEL_CONSISTENT(cad);
        const size_t held = pointsHeld(cad);
        EXPECT_GT(held, size_t(3'000'000));
        TMyCAD again;
        ASSERT_TRUE(again.LoadFromStream(SaveBytes(cad))) << again.FileError().toStdString();
        EXPECT_EQ(pointsHeld(again), held);

        // Screen paints, as the window gives them: each normalises what it reaches.
        cad.SetPixelSize(400, 300);
        QImage screen(400, 300, QImage::Format_RGB32);
        QPainter painter(&screen);
        const auto screenPaint = [&] {
            const_cast<TPaintCache&>(cad.PaintCache()).DropView();
            ASSERT_TRUE(cad.Paint(painter, TRect(0, 0, 400, 300)));
        };
        for (const double zoom : {1.0, 16.0}) {
            cad.SetZoom(zoom);
            screenPaint();
            for (int i = 0; i < cad.GetShapesCount(); ++i) {
                TMyShape* s = cad.GetShapeByNo(i);
                TRecordingCanvas rec;
                rec.IntersectClipRect(TRect(0, 0, 400, 300));
                s->DrawLinkPoints(rec);
                // Each cross is two strokes; the fixture's link points all fall on one or two.
                const size_t strokes = rec.Find(QStringLiteral("LineTo")).size();
                EXPECT_EQ(strokes, rec.Find(QStringLiteral("MoveTo")).size());
                EXPECT_LE(strokes, std::min<size_t>(4, 2 * s->LinkPoints.size()));
                if (auto* curve = dynamic_cast<TMyBLine*>(s)) {
                    // The paint built the table at this zoom; a mark put into it shows in
                    // the curve and outlives the next paint: the table was not built again.
                    ASSERT_EQ(curve->NoPoints, curve->GetPointsCount());
                    const TArrPoint traced = curve->SplineZoomedPixels();
                    const std::vector<TSplineRow> table = curve->VertexList;
                    for (TSplineRow& v : curve->VertexList)
                        v.Y += 1000;
                    EXPECT_NE(curve->SplineZoomedPixels(), traced);
                    screenPaint();
                    EXPECT_EQ(curve->VertexList[1].Y, table[1].Y + 1000);
                    curve->VertexList = table;
                }
            }
        }
        EXPECT_MODEL_CONSISTENT(cad);
    }
}
