// A click, a selection rectangle and the snap to shapes ask only the shapes the kept
// painted bounds name near the point. On the same drawing they must pick exactly what a
// walk of the whole drawing picks: two pads, one painted (bounds kept), one never painted.
#include "mouse_fixture.h"

#include "engine/control/paint/paint_cache.h"

#include <QImage>
#include <QPainter>
#include <random>

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

// Shapes of every outline kind (arcs and curves paint inside their points' box), some in
// groups, some overlapping, a few far off the page.
void fill(TMyCAD& cad)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> at(-60, 700), size(4, 120);
    static const char* const kinds[] = {"TMyRectangle", "TMyLine",     "TMyEllipse", "TMyElliArc",
                                        "TMyBLine",     "TMyPolyLine", "TMyText"};
    std::vector<TMyShape*> run;
    for (int i = 0; i < 140; ++i) {
        TMyShape* s = cad.CreateAddShapeByName(QLatin1String(kinds[i % 7]), nullptr);
        ASSERT_NE(s, nullptr);
        const float x = at(rng), y = at(rng), w = size(rng), h = size(rng);
        if (i % 7 == 1)
            s->ThePoints = {{x, y}, {x + w, y + h}};
        else if (i % 7 == 3 || i % 7 == 4 || i % 7 == 5)
            s->ThePoints = {{x, y}, {x + w / 2, y - h}, {x + w, y}};
        else
            s->ThePoints = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        s->CenterPoint = s->ComputeCenterPoint(4);
        run.push_back(s);
        if (run.size() == 3 && i % 2 == 0) {
            EXPECT_GE(cad.GroupShapes(run, false), 0);
            run.clear();
        } else if (run.size() == 3) {
            run.clear();
        }
    }
    cad.Repaint();
}

struct TwoPads {
    Pad kept, walked;
    QImage view;
    TwoPads()
    {
        // The walked drawing is never painted, also not between the gestures.
        walked.host.Steps.CheckWithoutPainting();
        for (Pad* p : {&kept, &walked}) {
            p->cad.SetSnap(false);
            fill(p->cad);
        }
        view = QImage(kept.cad.PixelWidth(), kept.cad.PixelHeight(), QImage::Format_RGB32);
        paint();
    }
    void paint()
    {
        QPainter p(&view);
        EXPECT_TRUE(kept.cad.Paint(p, TRect(0, 0, view.width(), view.height())));
        walked.cad.Repaint();
        ASSERT_TRUE(kept.cad.PaintCache().IsValid());
        ASSERT_FALSE(walked.cad.PaintCache().IsValid());
    }
    static std::vector<int> selected(const Pad& p)
    {
        std::vector<int> out;
        for (const TMyShape* s : p.cad.WorkingShapes)
            out.push_back(s->ShapeNo);
        return out;
    }
};

// Points on the shapes' own points and edges, where the hits are, and anywhere.
std::vector<TPoint> probes(const TMyCAD& cad)
{
    std::vector<TPoint> out;
    for (const auto& s : cad.MyShapes())
        for (size_t i = 0; i < s->ThePoints.size(); ++i) {
            const TMyPoint a = s->ThePoints[i], b = s->ThePoints[(i + 1) % s->ThePoints.size()];
            out.emplace_back(int(a.X), int(a.Y));
            out.emplace_back(int((a.X + b.X) / 2), int((a.Y + b.Y) / 2 + 1));
        }
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> any(-80, 780);
    for (int i = 0; i < 200; ++i)
        out.emplace_back(any(rng), any(rng));
    return out;
}

} // namespace

TEST(MouseKeptBounds, ClicksAndRectanglesSelectWhatAWalkSelects)
{
    TwoPads pads;
    const std::vector<TPoint> points = probes(pads.kept.cad);
    for (size_t i = 0; i < points.size(); ++i) {
        const TPoint p = points[i];
        SCOPED_TRACE(testing::Message() << "click " << i << " at " << p.X << "," << p.Y);
        const TShiftState shift = i % 5 == 0 ? ssShift : 0;
        for (Pad* pad : {&pads.kept, &pads.walked})
            pad->Click(p.X, p.Y, shift);
        ASSERT_EQ(TwoPads::selected(pads.kept), TwoPads::selected(pads.walked));
        pads.paint();
        // A rectangle from empty paper beyond the shapes to a point among them.
        const TPoint q = points[(i * 31) % points.size()];
        if (i % 7 == 3 && q.X > 0 && q.Y > 0) {
            for (Pad* pad : {&pads.kept, &pads.walked})
                pad->cad.DeSelectedAllShapesByCode();
            pads.paint();
            for (Pad* pad : {&pads.kept, &pads.walked})
                pad->Drag(900, 900, q.X, q.Y);
            ASSERT_EQ(TwoPads::selected(pads.kept), TwoPads::selected(pads.walked));
            pads.paint();
        }
    }
    EXPECT_CONSISTENT(pads.kept.cad);
}

TEST(MouseKeptBounds, TheSnapToShapesLandsWhereAWalkLands)
{
    TwoPads pads;
    for (Pad* pad : {&pads.kept, &pads.walked})
        pad->cad.SetSnapShape(true);
    int snapped = 0;
    for (const TPoint p : probes(pads.kept.cad))
        for (const TPoint d : {TPoint(0, 0), TPoint(2, -3), TPoint(-3, 1)}) {
            int kx = p.X + d.X, ky = p.Y + d.Y, wx = kx, wy = ky;
            const bool k = pads.kept.cad.SnapPoint(kx, ky);
            const bool w = pads.walked.cad.SnapPoint(wx, wy);
            ASSERT_EQ(k, w) << p.X + d.X << "," << p.Y + d.Y;
            ASSERT_EQ(TPoint(kx, ky), TPoint(wx, wy)) << p.X + d.X << "," << p.Y + d.Y;
            snapped += k;
        }
    EXPECT_GT(snapped, 100);   // the probes reach edges, not only empty paper
    ASSERT_TRUE(pads.kept.cad.PaintCache().IsValid());
}

// The wire tool's link point and the line tool's line end under the mouse come from the
// shapes near it: the point found, and the mark left on the control, are those a walk of
// the whole drawing finds and leaves, with a selection of several shapes skipped too.
TEST(MouseKeptBounds, TheLinkPointAndTheLineEndUnderTheMouseAreWhatAWalkFinds)
{
    TwoPads pads;
    for (Pad* pad : {&pads.kept, &pads.walked}) {
        for (const auto& s : pad->cad.MyShapes())
            if (s->ClassName() == QLatin1String("TMyRectangle") || s->ClassName() == QLatin1String("TMyEllipse"))
                s->LinkPoints = {s->ThePoints[0], s->ThePoints[2]};
        pad->cad.Repaint();
    }
    pads.paint();
    std::vector<TPoint> points = probes(pads.kept.cad);
    for (const auto& s : pads.kept.cad.MyShapes()) {
        std::vector<TMyPoint> at = s->LinkPoints;
        if (!s->ThePoints.empty())
            at.insert(at.end(), {s->ThePoints.front(), s->ThePoints.back()});
        for (const TMyPoint p : at)
            for (const TPoint d : {TPoint(0, 0), TPoint(4, -4), TPoint(-6, 2), TPoint(9, 0)})
                points.emplace_back(int(p.X) + d.X, int(p.Y) + d.Y);
    }
    const auto hot = [](const Pad& pad) {
        const TMyShape* s = pad.cad.HotLinkShape();
        return std::pair(s ? s->ShapeNo : -1, pad.cad.HotLinkId());
    };
    int linked = 0, ended = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const TPoint p = points[i];
        SCOPED_TRACE(testing::Message() << "probe " << i << " at " << p.X << "," << p.Y);
        if (i == points.size() / 2)
            for (Pad* pad : {&pads.kept, &pads.walked}) {
                ASSERT_TRUE(pad->cad.SelectShapeByCode(pad->cad.GetShapeByNo(0)->ShapeId, false));
                ASSERT_TRUE(pad->cad.SelectShapeByCode(pad->cad.GetShapeByNo(5)->ShapeId, false));
            }
        int kn = 0, ki = 0, wn = 0, wi = 0;
        const bool k = pads.kept.cad.FindLinkPointAtPoint(p, kn, ki);
        ASSERT_EQ(k, pads.walked.cad.FindLinkPointAtPoint(p, wn, wi));
        ASSERT_EQ(std::pair(kn, ki), std::pair(wn, wi));
        ASSERT_EQ(hot(pads.kept), hot(pads.walked));
        linked += k;
        if (i % 3 == 0)
            continue;   // the mark a link point left stays for the next probe now and then
        const bool e = pads.kept.cad.FindLineEndAtPoint(p, kn, ki);
        ASSERT_EQ(e, pads.walked.cad.FindLineEndAtPoint(p, wn, wi));
        ASSERT_EQ(std::pair(kn, ki), std::pair(wn, wi));
        ASSERT_EQ(hot(pads.kept), hot(pads.walked));
        ended += e;
    }
    EXPECT_GT(linked, 50);
    EXPECT_GT(ended, 20);
    EXPECT_TRUE(pads.kept.cad.PaintCache().IsValid());
    EXPECT_FALSE(pads.walked.cad.PaintCache().IsValid());
}
