// What screen paints keep between them: the grid of painted bounds answers exactly what a
// walk of every bound answers, a paint of a strip reaches only the shapes in it, and after
// a drop (bounds moved in place) or an edit the control cannot follow (bounds dropped) a
// screen paint still equals a fresh off-screen paint, pixel for pixel.
#include "painting_fixture.h"

#include "engine/control/invariants.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/control/paint/text_bound_measurer.h"
#include "engine/shapes/link_crossings.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_shift.h"
#include "engine/shapes/shape_pixels.h"
#include "platform/gdi/recording_canvas.h"

#include <QPainter>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>

namespace tarvok::painting {
namespace {

bool Meets(const TRect& a, const TRect& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::vector<uint32_t> Walk(const std::vector<TRect>& bounds, const TRect& area)
{
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < bounds.size(); ++i)
        if (Meets(bounds[i], area))
            out.push_back(i);
    return out;
}

// Rectangles about a 2000 x 1500 control, the same ones on every run of a test.
struct TRandomRects {
    explicit TRandomRects(unsigned ASeed) : Rng(ASeed) {}
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng); }
    // A corner near the control, each side from minSide to reach.
    TRect Some(int reach, int minSide = 0)
    {
        const int x = Pick(-300, 2300), y = Pick(-300, 1800);
        return TRect(x, y, x + Pick(minSide, reach), y + Pick(minSide, reach));
    }
    std::mt19937 Rng;
};

// How a renumbering test looks at the cache after each round.
struct TRoundCheck {
    int OneIn;         // one in this many shapes not put in is measured again
    int Queries;       // areas asked for
    int WholeEvery;    // every this many, the whole control
    uint32_t Step;     // every this many shapes' kept bounds compared
};

// What the paint measures after a renumbering (the shapes put in, reaching everywhere until
// then, and a few others); then areas answer as a walk of the bounds does, and the kept
// bounds are what was measured.
void measureAndCompare(TPaintCache& cache, std::vector<TRect>& bounds, TRandomRects& rects, const TRect& everywhere,
                       const TRoundCheck& check, int round)
{
    for (uint32_t no = 0; no < bounds.size(); ++no)
        if (bounds[no] == everywhere || rects.Pick(0, check.OneIn) == 0) {
            bounds[no] = rects.Pick(0, 9) == 0 ? TRect() : rects.Some(80, 1);
            cache.Update(no, bounds[no]);
        }
    std::vector<uint32_t> got;
    for (int q = 0; q < check.Queries; ++q) {
        const TRect area = q % check.WholeEvery == 0 ? TRect(0, 0, 2000, 1500) : rects.Some(q % 3 == 0 ? 8 : 400, 1);
        cache.Query(area, got);
        ASSERT_EQ(got, Walk(bounds, area)) << "round " << round << ", query " << q;
    }
    for (uint32_t no = 0; no < bounds.size(); no += check.Step)
        ASSERT_EQ(cache.BoundsOf(no), bounds[no]) << "round " << round << ", shape " << no;
}

TEST(PaintCacheGrid, AnswersWhatAWalkOfEveryBoundAnswers)
{
    TRandomRects rects(7);
    TPaintKey key;
    key.Width = 2000;
    key.Height = 1500;
    std::vector<TRect> bounds;
    for (int i = 0; i < 3000; ++i)
        bounds.push_back(i % 97 == 0 ? rects.Some(3000) : i % 13 == 0 ? TRect() : rects.Some(60));
    bounds.push_back(TRect(-1000000, -1000000, 1000000, 1000000));   // off the control on every side
    bounds.push_back(TRect(5000, 5000, 5010, 5010));                   // wholly off it
    TPaintCache cache;
    cache.Rebuild(key, bounds);
    std::vector<uint32_t> got;
    // Few moves keep the grid and scan the moved; many lay it out again. Both must answer
    // with the new bounds only.
    for (const int moves : {0, 40, 2000}) {
        for (int m = 0; m < moves; ++m) {
            const uint32_t no = uint32_t(rects.Pick(0, int(bounds.size()) - 1));
            bounds[no] = m % 50 == 0 ? TRect() : rects.Some(80);
            cache.Update(no, bounds[no]);
        }
        for (int q = 0; q < 300; ++q) {
            const TRect area = q % 50 == 0 ? TRect(0, 0, 2000, 1500) : rects.Some(q % 3 == 0 ? 8 : 400);
            cache.Query(area, got);
            ASSERT_EQ(got, Walk(bounds, area)) << "moves " << moves << ", query " << q;
        }
    }
    cache.Invalidate();
    cache.Query(TRect(0, 0, 2000, 1500), got);
    EXPECT_TRUE(got.empty());
}

// Deletes, shapes put back in between and changes of z-order, again and again: the grid
// follows each renumbering and still answers what a walk of the bounds answers, under the
// new numbers, with the shapes put in reaching everywhere until they are measured.
TEST(PaintCacheGrid, FollowsRenumberingsAsAWalkOfTheBoundsDoes)
{
    TRandomRects rects(11);
    const TRect everywhere(-(1 << 29), -(1 << 29), 1 << 29, 1 << 29);
    TPaintKey key;
    key.Width = 2000;
    key.Height = 1500;
    std::vector<TRect> bounds;
    for (int i = 0; i < 2000; ++i)
        bounds.push_back(i % 89 == 0 ? rects.Some(2500, 1) : i % 11 == 0 ? TRect() : rects.Some(60, 1));
    TPaintCache cache;
    cache.Rebuild(key, bounds);
    for (int round = 0; round < 60; ++round) {
        const size_t n = bounds.size();
        std::vector<int32_t> oldToNew(n, -1);
        std::vector<TRect> next;
        const int kind = round % 3;
        if (kind == 0) {
            // A delete: a run and a few scattered shapes go.
            const size_t from = size_t(rects.Pick(0, int(n) - 1)), len = size_t(rects.Pick(1, 40));
            for (size_t i = 0; i < n; ++i)
                if ((i < from || i >= from + len) && rects.Pick(0, 60) != 0) {
                    oldToNew[i] = int32_t(next.size());
                    next.push_back(bounds[i]);
                }
        } else if (kind == 1) {
            // An undo of one: shapes come back in between, each unmeasured.
            for (size_t i = 0; i < n; ++i) {
                if (rects.Pick(0, 70) == 0)
                    next.push_back(everywhere);
                oldToNew[i] = int32_t(next.size());
                next.push_back(bounds[i]);
            }
            for (int k = rects.Pick(0, 3); k > 0; --k)
                next.push_back(everywhere);
        } else {
            // A z-order change: a few shapes move to other places.
            std::vector<int32_t> order(n);
            std::iota(order.begin(), order.end(), 0);
            for (int k = 0; k < 8; ++k)
                std::swap(order[size_t(rects.Pick(0, int(n) - 1))], order[size_t(rects.Pick(0, int(n) - 1))]);
            next.resize(n);
            for (size_t i = 0; i < n; ++i) {
                oldToNew[size_t(order[i])] = int32_t(i);
                next[i] = bounds[size_t(order[i])];
            }
        }
        cache.Renumber(oldToNew, next.size());
        bounds = std::move(next);
        ASSERT_EQ(cache.Count(), bounds.size());
        ASSERT_NO_FATAL_FAILURE(measureAndCompare(cache, bounds, rects, everywhere, {200, 40, 20, 97}, round));
    }
}

// Deletes and inserts told by their places, the undo of a delete right after it, shapes
// appended in between and a delete too large to wait: the numbers the grid answers with are
// worked out from the places, and still are the ones a walk of the bounds gives.
TEST(PaintCacheGrid, FollowsRenumberingsToldByTheirPlaces)
{
    TRandomRects rects(23);
    const TRect everywhere(-(1 << 29), -(1 << 29), 1 << 29, 1 << 29);
    TPaintKey key;
    key.Width = 2000;
    key.Height = 1500;
    std::vector<TRect> bounds;
    for (int i = 0; i < 3000; ++i)
        bounds.push_back(i % 89 == 0 ? rects.Some(2500, 1) : i % 11 == 0 ? TRect() : rects.Some(60, 1));
    TPaintCache cache;
    cache.Rebuild(key, bounds);
    std::vector<uint32_t> lastRemoved;
    std::vector<TRect> lastRemovedBounds;
    for (int round = 0; round < 90; ++round) {
        const size_t n = bounds.size();
        TShapeShift shift;
        shift.OldCount = n;
        std::vector<int32_t> oldToNew(n, -1);
        std::vector<TRect> next;
        // 0 a delete, 1 the undo of the last one, 2 an insert, 3 an append, 4 a large delete.
        static const int kinds[] = {0, 1, 2, 3, 0, 3, 1, 0, 2, 1};
        const int kind = round == 70 ? 4 : kinds[round % 10];
        if (kind == 0 || kind == 4) {
            // A delete of a few places, or of more than half the list.
            for (size_t i = 0; i < n; ++i)
                if (kind == 4 ? i % 2 == 0 : rects.Pick(0, 700) == 0)
                    shift.Removed.push_back(uint32_t(i));
        } else if (kind == 1 && !lastRemoved.empty()) {
            // Its undo: the same places come back.
            shift.Inserted = lastRemoved;
        } else if (kind == 3) {
            // A shape appended between the delete and its undo.
            bounds.push_back(rects.Some(60, 1));
            cache.Grow(bounds.size());
            cache.Update(uint32_t(bounds.size() - 1), bounds.back());
            continue;
        } else {
            for (int k = rects.Pick(1, 4); k > 0; --k)
                shift.Inserted.push_back(uint32_t(rects.Pick(0, int(n))));
            std::sort(shift.Inserted.begin(), shift.Inserted.end());
            shift.Inserted.erase(std::unique(shift.Inserted.begin(), shift.Inserted.end()), shift.Inserted.end());
        }
        if (!shift.Removed.empty()) {
            lastRemoved = shift.Removed;
            lastRemovedBounds.clear();
            for (size_t i = 0, k = 0; i < n; ++i) {
                if (k < shift.Removed.size() && shift.Removed[k] == i) {
                    ++k;
                    lastRemovedBounds.push_back(bounds[i]);
                    continue;
                }
                oldToNew[i] = int32_t(next.size());
                next.push_back(bounds[i]);
            }
        } else {
            // The places are final numbers, ascending; an old shape takes the next free one.
            const bool undo = shift.Inserted == lastRemoved && kind == 1;
            next.assign(n + shift.Inserted.size(), TRect());
            std::vector<char> taken(next.size(), 0);
            for (size_t j = 0; j < shift.Inserted.size(); ++j) {
                ASSERT_LT(shift.Inserted[j], next.size());
                taken[shift.Inserted[j]] = 1;
                next[shift.Inserted[j]] = everywhere;
            }
            for (size_t i = 0, to = 0; i < n; ++i, ++to) {
                while (taken[to])
                    ++to;
                oldToNew[i] = int32_t(to);
                next[to] = bounds[i];
            }
            if (undo)
                lastRemoved.clear();
        }
        shift.NewCount = next.size();
        ASSERT_TRUE(shift.Holds()) << "round " << round;
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(shift.NewOf(uint32_t(i)), oldToNew[i]) << "round " << round << ", shape " << i;
        cache.Renumber(oldToNew, next.size(), &shift);
        bounds = std::move(next);
        ASSERT_EQ(cache.Count(), bounds.size());
        ASSERT_NO_FATAL_FAILURE(measureAndCompare(cache, bounds, rects, everywhere, {300, 30, 15, 53}, round));
    }
}

TEST(PaintCacheGrid, CellsAsLargeAsTheTreesAnswerAlike)
{
    // Trees measured larger than the cells their count asks for: the grid takes cells of
    // their size, and answers as a walk of every bound does, before and after moves.
    TRandomRects rects(11);
    const auto tree = [&](TRect& r, TTreeExtent& e) {
        const int x = rects.Pick(-300, 2300), y = rects.Pick(-300, 1800);
        r = TRect(x, y, x + rects.Pick(60, 240), y + rects.Pick(40, 160));
        e = TTreeExtent();
        e.Points = TMyRect{float(r.Left + 3), float(r.Top + 3), float(r.Right - 3), float(r.Bottom - 3)};
        e.HasPoints = true;
    };
    TPaintKey key;
    key.Zoom = 1;
    key.Width = 2000;
    key.Height = 1500;
    std::vector<TRect> bounds(3000);
    std::vector<TTreeExtent> extents(bounds.size());
    for (size_t i = 0; i < bounds.size(); ++i)
        tree(bounds[i], extents[i]);
    TPaintCache cache;
    cache.Rebuild(key, bounds, extents);
    std::vector<uint32_t> got;
    for (const int moves : {0, 40, 2000}) {
        for (int m = 0; m < moves; ++m) {
            const uint32_t no = uint32_t(rects.Pick(0, int(bounds.size()) - 1));
            TTreeExtent e;
            tree(bounds[no], e);
            cache.Update(no, bounds[no], e);
        }
        for (int q = 0; q < 300; ++q) {
            const int x = rects.Pick(-300, 2300), y = rects.Pick(-300, 1800), side = q % 3 == 0 ? 2 : rects.Pick(10, 500);
            const TRect area(x, y, x + side, y + side);
            cache.Query(area, got);
            ASSERT_EQ(got, Walk(bounds, area)) << "moves " << moves << ", query " << q;
        }
    }
}

// A symbol the mouse can take: a press inside its points' box hits it.
class TSymbol : public TTestPolygon {
public:
    using TTestPolygon::TTestPolygon;
    bool IsClickedMe(TCanvas&, TPoint p) override { return ZoomedBounds(ThePoints, Host().Zoom()).Contains(p); }
};

// Symbols in a row joined by wires that cross, on a window-less control.
struct TWiredRow : TPaintDrawing {
    std::vector<TTestPolygon*> symbols;
    TTestPolygon& AddSymbol(TArrMyPoint points)
    {
        auto owned = std::make_unique<TSymbol>(&cad);
        TTestPolygon& s = *owned;
        s.ThePoints = std::move(points);
        s.CenterPoint = s.ComputeCenterPoint(4);
        s.ShapeId = cad.NextShapeId;
        EXPECT_TRUE(cad.AddShape(std::move(owned), false, false));
        return s;
    }
    TWiredRow()
    {
        cad.SetColorOfBackGround(0xF0E0D0);
        cad.SetShapeTool(TDrawTool::SpSelecting);
        cad.SetSnap(false);
        for (int i = 0; i < 6; ++i) {
            const float x = 30 + 80 * float(i), y = 40 + 60 * float(i % 2);
            TTestPolygon& s = AddSymbol({{x, y}, {x + 40, y}, {x + 40, y + 30}, {x, y + 30}});
            s.LinkPoints = {{x, y + 15}, {x + 40, y + 15}, {x + 20, y}, {x + 20, y + 30}};
            s.SetInfo(QStringLiteral("Q%1").arg(i));
            s.TextOutPoint = {x + 20, y + 42};
            symbols.push_back(&s);
        }
        for (int i = 0; i + 2 < 6; ++i)
            EXPECT_GE(cad.CreateLink(QStringLiteral("W%1").arg(i), symbols[size_t(i)], 1, symbols[size_t(i + 2)], 3), 0);
        // Handles are the control's own, drawn over the picture; none compared here.
        cad.DeSelectedAllShapesByCode();
    }
    void ExpectStripsEqualFreshPaints(const char* when)
    {
        const TRect whole = Whole();
        for (const TRect& r : {TRect(0, 0, 300, 200), TRect(95, 0, 97, 300), TRect(0, 70, 550, 71),
                               TRect(250, 30, 420, 160), whole}) {
            const QImage screen = Screen(r);
            EXPECT_EQ(FirstDifference(screen, Fresh(r)), "") << when << ", area " << r.Left << "," << r.Top;
        }
        EXPECT_EQ(CheckInvariants(cad), QStringList()) << when;
    }
};

TEST(ScreenPaint, AStripReachesOnlyTheShapesInIt)
{
    TWiredRow d;
    d.Screen(TRect(0, 0, 200, 300));
    for (TTestPolygon* s : d.symbols)
        s->Normalized = 0;
    d.Screen(TRect(355, 45, 365, 55));   // inside the fifth symbol only
    for (size_t i = 0; i < d.symbols.size(); ++i)
        EXPECT_EQ(d.symbols[i]->Normalized, i == 4 ? 1 : 0) << i;
    EXPECT_TRUE(d.cad.PaintCache().IsValid());
}

TEST(ScreenPaint, EqualsAFreshPaintAfterDropsUndoAndEditsOfEveryKind)
{
    TWiredRow d;
    d.ExpectStripsEqualFreshPaints("first paint");

    // A drop moves the symbol and re-routes its wires: only they are measured again.
    const TMyRect b = d.cad.GetShapesLTRBInZoom({d.symbols[5]});
    const int x = int(b.Left) + 3, y = int(b.Top) + 3;
    d.cad.MouseMove(0, x, y);
    d.cad.MouseDown(TMouseButton::mbLeft, ssLeft, x, y);
    for (int i = 1; i <= 4; ++i)
        d.cad.MouseMove(ssLeft, x + 37 * i / 4, y + 51 * i / 4);
    d.cad.MouseUp(TMouseButton::mbLeft, 0, x + 37, y + 51);
    d.cad.DeSelectedAllShapesByCode();
    ASSERT_GT(d.symbols[5]->ThePoints[0].Y, b.Top + 40);
    EXPECT_TRUE(d.cad.PaintCache().IsValid());
    d.ExpectStripsEqualFreshPaints("after the drop");

    d.cad.PopFromUndoRedoShapeList();
    d.ExpectStripsEqualFreshPaints("after undo");

    d.cad.InVisibleLayerByID(d.cad.CurrentLayerId());
    d.ExpectStripsEqualFreshPaints("layer hidden");
    d.cad.VisibleLayerByID(d.cad.CurrentLayerId());

    d.cad.SetZoom(1.5);
    d.ExpectStripsEqualFreshPaints("zoomed");

    d.cad.DeleteShapeById(d.symbols[3]->ShapeId, true);
    d.ExpectStripsEqualFreshPaints("deleted");
}

// A delete of most of the drawing sets the bounds measured before it aside, and its undo
// gives them back for the trees it puts back where they lay: a symbol and a wire that stayed
// on another layer were moved meanwhile; a second round zooms in between, a third takes back
// an add first (which leaves the bounds to be measured again). Each paint equals a fresh one.
TEST(ScreenPaint, TheUndoOfADeleteOfMostOfTheDrawingGivesItsBoundsBack)
{
    TWiredRow d;
    TMyCAD& cad = d.cad;
    // Enough beside the row that fewer than an eighth of the shapes stay.
    for (int i = 0; i < 20; ++i) {
        const float x = 20 + 25 * float(i);
        d.Add({{x, 200}, {x + 15, 200}, {x + 15, 215}, {x, 215}}, i % 2 ? clRed : clBlue);
    }
    const int keptLayer = cad.NewLayer(QStringLiteral("Frame"), true);
    cad.SetCurrentLayerId(keptLayer);
    TTestPolygon& stay = d.AddSymbol({{30, 150}, {70, 150}, {70, 180}, {30, 180}});
    stay.LinkPoints = {{30, 165}, {70, 165}, {50, 150}, {50, 180}};
    ASSERT_GE(cad.CreateLink(QStringLiteral("W9"), &stay, 1, d.symbols[2], 3), 0);
    cad.SetCurrentLayerId(0);
    cad.ClearAllUndoStuff();
    d.ExpectStripsEqualFreshPaints("first paint");
    const int count = cad.GetShapesCount();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        cad.ClearWorkingShapes();
        cad.SelectAllShapesByLayerId(0);
        ASSERT_TRUE(cad.DeleteSelectedShapes());
        ASSERT_EQ(cad.GetShapesCount(), 2);
        EXPECT_TRUE(cad.PaintCache().Count() == 0 || !cad.PaintCache().IsValid());
        d.ExpectStripsEqualFreshPaints("after the delete");
        for (TMyPoint& p : stay.ThePoints)
            p.Y += 7;
        for (TMyPoint& p : stay.LinkPoints)
            p.Y += 7;
        cad.ShapeChanged(stay);
        if (round == 1)
            cad.SetZoom(1.25);
        if (round == 2) {
            ASSERT_GE(cad.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("R"), {{300, 200}, {340, 200}, {340, 230}, {300, 230}}, 0, QString()), 0);
            EXPECT_EQ(cad.PopFromUndoRedoShapeList(), 0);
        }
        EXPECT_EQ(cad.PopFromUndoRedoShapeList(), -1);
        ASSERT_EQ(cad.GetShapesCount(), count);
        // Put back measured, or measured at the next paint.
        ASSERT_TRUE(cad.PaintCache().IsValid());
        EXPECT_EQ(cad.PaintCache().IsEstimate(uint32_t(d.symbols[4]->ShapeNo)), round == 2);
        EXPECT_EQ(CheckInvariants(cad), QStringList());
        d.ExpectStripsEqualFreshPaints("after the undo");
    }
}

// A click that selects, a rectangle that selects and Ctrl+A change no shape: the next paint
// measures nothing it does not reach. A drop and its undo keep the wire crossings, moved
// for the wires that moved, equal to crossings gathered afresh.
TEST(ScreenPaint, SelectingAndDroppingKeepWhatIsStillTrue)
{
    TWiredRow d;
    TMyCAD& cad = d.cad;
    const TMyRect b = cad.GetShapesLTRBInZoom({d.symbols[2]});
    const int x = int(b.Left) + 3, y = int(b.Top) + 3;
    struct TStep {
        const char* What;
        std::function<void()> Run;
        size_t Selected;   // at least
    };
    const std::vector<TStep> selecting{
        {"a click", [&] { cad.MouseMove(0, x, y); cad.MouseDown(TMouseButton::mbLeft, ssLeft, x, y); cad.MouseUp(TMouseButton::mbLeft, 0, x, y); }, 1},
        {"a click on the selection", [&] { cad.MouseDown(TMouseButton::mbLeft, ssLeft, x, y); cad.MouseUp(TMouseButton::mbLeft, 0, x, y); }, 1},
        {"a rectangle", [&] { cad.MouseDown(TMouseButton::mbLeft, ssLeft, 1, 1); cad.MouseMove(ssLeft, 200, 150); cad.MouseUp(TMouseButton::mbLeft, 0, 200, 150); }, 1},
        {"all of a layer", [&] { cad.SelectAllShapesByLayerId(cad.CurrentLayerId()); }, cad.MyShapes().size()},
    };
    for (const TStep& step : selecting) {
        cad.DeSelectedAllShapesByCode();
        d.Screen(d.Whole());
        for (TTestPolygon* s : d.symbols)
            s->Normalized = 0;
        step.Run();
        EXPECT_GE(cad.WorkingShapes.size(), step.Selected) << step.What;
        ASSERT_TRUE(cad.PaintCache().IsValid()) << step.What;
        EXPECT_TRUE(cad.PaintCache().CrossingsBuiltNow()) << step.What;
        // Inside the fifth symbol only; it may come from the picture the last paint kept.
        d.Screen(TRect(355, 45, 365, 55));
        for (size_t i = 0; i < d.symbols.size(); ++i)
            if (i != 4) {
                EXPECT_EQ(d.symbols[i]->Normalized, 0) << step.What << ", symbol " << i;
            }
    }
    cad.DeSelectedAllShapesByCode();
    d.Screen(d.Whole());
    ASSERT_TRUE(cad.PaintCache().CrossingsBuiltNow());
    TLinkCrossings legs;
    legs.Build(cad);
    ASSERT_GT(legs.LegCount(), 0u);
    cad.MouseMove(0, x, y);
    cad.MouseDown(TMouseButton::mbLeft, ssLeft, x, y);
    for (int i = 1; i <= 4; ++i)
        cad.MouseMove(ssLeft, x + 40 * i / 4, y + 60 * i / 4);
    cad.MouseUp(TMouseButton::mbLeft, 0, x + 40, y + 60);
    ASSERT_GT(d.symbols[2]->ThePoints[0].Y, b.Top + 40);
    EXPECT_TRUE(cad.PaintCache().CrossingsBuiltNow());
    cad.DeSelectedAllShapesByCode();
    EXPECT_EQ(CheckInvariants(cad), QStringList());   // the kept crossings equal fresh ones
    d.ExpectStripsEqualFreshPaints("after the drop");
    cad.PopFromUndoRedoShapeList();
    EXPECT_TRUE(cad.PaintCache().CrossingsBuiltNow());
    d.ExpectStripsEqualFreshPaints("after its undo");

    // A delete renumbers the drawing: the crossings follow, without the wires that went.
    ASSERT_TRUE(cad.SelectShapeByCode(cad.GetShapeByName(QStringLiteral("W1"))->ShapeId, true));
    ASSERT_TRUE(cad.DeleteSelectedShapes());
    EXPECT_TRUE(cad.PaintCache().CrossingsBuiltNow());
    d.ExpectStripsEqualFreshPaints("after a wire's delete");
    ASSERT_TRUE(cad.SelectShapeByCode(d.symbols[3]->ShapeId, true));   // with a wire left loose
    ASSERT_TRUE(cad.DeleteSelectedShapes());
    EXPECT_TRUE(cad.PaintCache().CrossingsBuiltNow());
    d.ExpectStripsEqualFreshPaints("after a symbol's delete");
    cad.PopFromUndoRedoShapeList();   // puts the symbol back in its place
    EXPECT_TRUE(cad.PaintCache().CrossingsBuiltNow());
    d.ExpectStripsEqualFreshPaints("after the symbol's undo");
    cad.SendToBack(d.symbols[4], true);
    d.ExpectStripsEqualFreshPaints("after a send to back");
}

// Handles are drawn for the selected shapes a paint reaches, not for the whole selection.
TEST(ScreenPaint, APaintOfAStripDrawsTheHandlesThatReachIt)
{
    TWiredRow d;
    d.cad.SelectAllShapesByLayerId(d.cad.CurrentLayerId());
    const auto handles = [&](const TRect* clip) {
        TRecordingCanvas hots;
        if (clip)
            hots.IntersectClipRect(*clip);
        d.cad.DrawSelectionHots(hots);
        return hots.Find(QStringLiteral("Rectangle")).size();
    };
    const TRect strip(355, 45, 365, 55);
    EXPECT_EQ(handles(&strip), handles(nullptr));   // nothing kept yet: every handle
    d.Screen(d.Whole());   // wires are tidied before they paint: their handles change
    const size_t all = handles(nullptr);
    const TRect far(-5000, -5000, 5000, 5000);
    EXPECT_EQ(handles(&far), all);
    const size_t some = handles(&strip);
    EXPECT_GE(some, 4u);   // the fifth symbol's corners at least
    EXPECT_LT(some, all);
}

// Counts the lines a paint has shaped.
class TCountingMeasurer : public TTextMeasurer {
public:
    std::shared_ptr<const TTextMeasurer> Real = DefaultTextMeasurer();
    mutable QStringList Measured;
    TTextMetrics Metrics(const TLogFont& f) const override { return Real->Metrics(f); }
    TSize Extent(const TLogFont& f, const QString& t, int32_t extra) const override
    {
        Measured << t;
        return Real->Extent(f, t, extra);
    }
    QPainterPath Outline(const TLogFont& f, const QString& t, int32_t extra) const override { return Real->Outline(f, t, extra); }
    std::optional<QFont> QtFont(const TLogFont& f, int32_t extra) const override { return Real->QtFont(f, extra); }
};

// The first paint of a drawing shapes the captions of the trees it reaches, not all of
// them; the others are kept as estimates that hold what they paint, and later paints that
// reach them measure them and still equal fresh paints.
TEST(ScreenPaint, AFirstPaintShapesOnlyTheTextItReaches)
{
    TWiredRow d;
    const auto measurer = std::make_shared<TCountingMeasurer>();
    d.cad.SetTextMeasurer(measurer);
    d.Screen(TRect(355, 45, 365, 55));   // inside the fifth symbol only
    EXPECT_TRUE(measurer->Measured.contains(QStringLiteral("Q4")));
    for (const char* far : {"Q0", "Q1", "Q2"})
        EXPECT_FALSE(measurer->Measured.contains(QString::fromLatin1(far))) << far;
    EXPECT_TRUE(d.cad.PaintCache().IsEstimate(uint32_t(d.symbols[0]->ShapeNo)));
    EXPECT_EQ(CheckInvariants(d.cad), QStringList());
    d.ExpectStripsEqualFreshPaints("after a first paint of a strip");
}

// A drawing large enough for its first paint to measure it in parts side by side keeps the
// bounds a measure of each tree alone gives: captions in fonts of several sizes, one of
// glyphs the estimate does not know, and a font that only one shape far into the drawing
// has. A small drawing, measured one tree after the other, shows that the measure alone is
// what a first paint keeps.
TEST(ScreenPaint, AFirstPaintOfALargeDrawingKeepsWhatEachTreeMeasuresAlone)
{
    for (const int count : {3000, 70000}) {
        TPaintDrawing d;
        for (int i = 0; i < count; ++i) {
            const float x = float(i % 300) * 12, y = float(i / 300) * 12;
            TTestPolygon& s = d.Add({{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}});
            if (i % 3 == 0) {
                s.SetInfo(i % 1001 == 0 ? QStringLiteral("\u65e5\u672c %1").arg(i) : QStringLiteral("Q%1").arg(i));
                s.Font().SetSize(i == count - 7 ? 31 : 8 + i % 4 * 2);
                s.TextOutPoint = {x, y + 10};
            }
        }
        d.Screen(TRect(0, 0, 20, 20));
        const TPaintCache& cache = d.cad.PaintCache();
        TImageCanvas probe(1, 1);
        probe.SetTextMeasurer(TTextBoundMeasurer::For(DefaultTextMeasurer()));
        int compared = 0;
        for (const auto& s : d.cad.MyShapes()) {
            const uint32_t no = uint32_t(s->ShapeNo);
            if (!cache.IsTextEstimate(no))
                continue;
            ASSERT_EQ(cache.BoundsOf(no), d.cad.GetShapeTreePaintedBounds(*s, probe)) << count << " shapes, shape " << no;
            ++compared;
        }
        EXPECT_GT(compared, count * 9 / 10) << count;
    }
}

// The first shapes appended after the drawing was measured (a symbol dropped after an
// open) take the room the measuring left: no array of the drawing's entries moves, and the
// new shapes are found and painted as the others.
TEST(ScreenPaint, ShapesAppendedAfterAWholeMeasureMoveNoArrayOfTheDrawing)
{
    for (const int count : {40, 6000}) {
        TPaintDrawing d;
        for (int i = 0; i < count; ++i) {
            const float x = float(i % 100) * 12, y = float(i / 100) * 12;
            d.Add({{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}});
        }
        d.Screen(d.Whole());
        const TPaintCache& cache = d.cad.PaintCache();
        ASSERT_TRUE(cache.IsValid()) << count;
        const size_t room = cache.Room();
        // Room for as many shapes again as an eighth of the drawing, or a thousand.
        ASSERT_GE(room, size_t(count) + std::max<size_t>(size_t(count) / 8, 1024)) << count;
        const size_t appended = room - size_t(count);
        for (size_t k = 0; k < appended; ++k) {
            const float x = float(k % 50) * 14 + 3, y = float(k / 50 % 30) * 14 + 5;
            d.Add({{x, y}, {x + 9, y}, {x + 9, y + 6}, {x, y + 6}}, clRed);
            if (k % 400 == 0 || k + 1 == appended) {
                ASSERT_EQ(cache.Room(), room) << count << " shapes, " << k + 1 << " appended";
                const TRect strip(0, 0, 300, 120);
                ASSERT_EQ(FirstDifference(d.Screen(strip), d.Fresh(strip)), "") << count << ", " << k + 1;
            }
        }
        EXPECT_EQ(cache.Count(), size_t(count) + appended);
        EXPECT_EQ(CheckInvariants(d.cad), QStringList()) << count;
        // One more than the room holds moves the arrays, by a step that leaves room again.
        d.Add({{1, 1}, {5, 1}, {5, 5}, {1, 5}});
        EXPECT_GT(cache.Room(), cache.Count()) << count;
        ASSERT_EQ(FirstDifference(d.Screen(d.Whole()), d.Fresh(d.Whole())), "") << count;
    }
}

// Adding, pasting, deleting, undoing and a setter each name what they changed: a paint
// afterwards measures those and the trees it reaches, not the drawing, and still equals a
// fresh paint.
TEST(ScreenPaint, NamedChangesMeasureOnlyWhatTheyChanged)
{
    TWiredRow d;
    TMyCAD& cad = d.cad;
    int boxId = cad.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("Box"),
                                         {{200, 200}, {260, 200}, {260, 240}, {200, 240}}, 0, QString());
    ASSERT_GE(boxId, 0);
    cad.DeSelectedAllShapesByCode();   // the handles are not compared
    d.ExpectStripsEqualFreshPaints("box added");
    const auto select = [&](int id) {
        cad.DeSelectedAllShapesByCode();
        ASSERT_TRUE(cad.SelectShapeByCode(id, true));
    };
    int groupId = -1;
    int layer = -1;
    struct TStep {
        const char* What;
        std::function<void()> Run;
        std::vector<int> Changed;   // the symbols the step changes itself
    };
    const std::vector<TStep> steps{
        {"add from code", [&] { cad.AddShapeByCode(TDrawTool::SpEllipse, QStringLiteral("E"), {{300, 210}, {340, 210}, {340, 250}, {300, 250}}, 0, QString()); }, {}},
        {"paste", [&] { select(boxId); cad.Copy(); cad.Paste(); }, {}},
        {"delete the pasted copy", [&] { ASSERT_TRUE(cad.DeleteSelectedShapes()); }, {}},
        {"undo the delete", [&] { cad.PopFromUndoRedoShapeList(); }, {}},
        {"undo the paste", [&] { cad.PopFromUndoRedoShapeList(); }, {}},
        {"delete a wire", [&] { select(cad.GetShapeByName(QStringLiteral("W1"))->ShapeId); ASSERT_TRUE(cad.DeleteSelectedShapes()); }, {}},
        {"undo the wire's delete", [&] { cad.PopFromUndoRedoShapeList(); }, {}},
        {"a caption set", [&] { d.symbols[1]->SetMultiInfo({QStringLiteral("a"), QStringLiteral("longer line")}); }, {1}},
        {"undo the add from code", [&] { cad.PopFromUndoRedoShapeList(); }, {}},
        // Real shapes: the undo steps of a group keep copies of its members.
        {"group two boxes", [&] {
             boxId = cad.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("Box1"), {{200, 200}, {260, 200}, {260, 240}, {200, 240}}, 0, QString());
             const int other = cad.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("Box2"), {{280, 250}, {320, 250}, {320, 280}, {280, 280}}, 0, QString());
             cad.DeSelectedAllShapesByCode();
             ASSERT_TRUE(cad.SelectShapeByCode(boxId, false));
             ASSERT_TRUE(cad.SelectShapeByCode(other, false));
             groupId = cad.GroupWorkingShape();
             ASSERT_GE(groupId, 0);
         }, {}},
        {"undo the group", [&] { cad.PopFromUndoRedoShapeList(); ASSERT_FALSE(cad.GetShapeByID(boxId)->HasParentShape()); }, {}},
        {"group again with a symbol", [&] {
             cad.DeSelectedAllShapesByCode();
             ASSERT_TRUE(cad.SelectShapeByCode(boxId, false));
             ASSERT_TRUE(cad.SelectShapeByCode(cad.GetShapeByName(QStringLiteral("Box2"))->ShapeId, false));
             ASSERT_TRUE(cad.SelectShapeByCode(d.symbols[0]->ShapeId, false));
             groupId = cad.GroupWorkingShape();
             ASSERT_GE(groupId, 0);
         }, {0}},
        {"send the group to the back", [&] { cad.SendToBack(cad.GetShapeByID(groupId), true); }, {0}},
        {"undo the send to back", [&] { cad.PopFromUndoRedoShapeList(); }, {}},
        {"ungroup", [&] { cad.UnGroupShape(cad.GetShapeByID(groupId), true); }, {0}},
        {"undo the ungroup", [&] { cad.PopFromUndoRedoShapeList(); ASSERT_TRUE(cad.GetShapeByID(boxId)->HasParentShape()); }, {}},
        {"a shape on a new layer", [&] {
             layer = cad.NewLayer(QStringLiteral("Warstwa 2"), true);
             cad.AddShapeByCode(TDrawTool::SpEllipse, QStringLiteral("E2"), {{20, 150}, {60, 150}, {60, 190}, {20, 190}}, 0, QString());
         }, {}},
        {"hide the layer", [&] { cad.InVisibleLayerByID(layer); }, {}},
        {"show the layer", [&] { cad.VisibleLayerByID(layer); }, {}},
        {"delete the layer with its shape", [&] { ASSERT_TRUE(cad.DeleteLayerByID(layer)); }, {}},
    };
    for (const TStep& step : steps) {
        d.Screen(d.Whole());
        step.Run();
        // The edit itself brings what it changed up to date; the paint is counted from here.
        for (TTestPolygon* s : d.symbols)
            s->Normalized = 0;
        ASSERT_TRUE(cad.PaintCache().IsValid()) << step.What;
        d.Screen(TRect(355, 45, 365, 55));   // inside the fifth symbol only
        for (size_t i = 0; i < d.symbols.size(); ++i) {
            const bool changed = std::find(step.Changed.begin(), step.Changed.end(), int(i)) != step.Changed.end();
            // The strip's own symbol is drawn, unless the paint is copied from a picture
            // the change kept (a delete and its undo away from it).
            if (i == 4 && !changed)
                EXPECT_LE(d.symbols[i]->Normalized, 1) << step.What << ", symbol " << i;
            else
                EXPECT_EQ(d.symbols[i]->Normalized, changed ? 1 : 0) << step.What << ", symbol " << i;
        }
        cad.DeSelectedAllShapesByCode();
        d.ExpectStripsEqualFreshPaints(step.What);
    }
}

// A delete of a symbol (its wires left loose) or of a wire that others hop over, and the
// undo of each, keep the picture of the last paint and draw again only what they reach:
// the screen equals a fresh paint, and a symbol far from the change is not drawn.
TEST(ScreenPaint, ADeleteAndItsUndoDrawAgainOnlyWhatTheyReach)
{
    struct TCase {
        const char* What;
        int Symbol;          // the symbol deleted, or -1 for the wire
        size_t Untouched;    // a symbol neither the change nor the wires over it reach
    };
    for (const TCase& c : {TCase{"a symbol", 0, 5}, TCase{"a crossed wire", -1, 0}}) {
        TWiredRow d;
        TMyCAD& cad = d.cad;
        ASSERT_TRUE(cad.CrossLine());
        d.Screen(d.Whole());
        const int id = c.Symbol >= 0 ? d.symbols[size_t(c.Symbol)]->ShapeId : cad.GetShapeByName(QStringLiteral("W1"))->ShapeId;
        ASSERT_TRUE(cad.SelectShapeByCode(id, true));
        d.Screen(d.Whole());
        for (const bool undo : {false, true}) {
            const char* step = undo ? "undone" : "deleted";
            if (undo)
                cad.PopFromUndoRedoShapeList();
            else
                ASSERT_TRUE(cad.DeleteSelectedShapes());
            cad.DeSelectedAllShapesByCode();
            EXPECT_TRUE(cad.PaintCache().ViewStale()) << c.What << ", " << step;
            for (TTestPolygon* s : d.symbols)
                s->Normalized = 0;
            const QImage screen = d.Screen(d.Whole());
            EXPECT_FALSE(cad.PaintCache().ViewStale()) << c.What << ", " << step;
            EXPECT_EQ(d.symbols[c.Untouched]->Normalized, 0) << c.What << ", " << step;
            EXPECT_EQ(FirstDifference(screen, d.Fresh(d.Whole())), "") << c.What << ", " << step;
            d.ExpectStripsEqualFreshPaints(step);
        }
    }
}

// Deletes of symbols and of crossed wires in turn, several before their undos and the
// undos in between, with paints after each: the kept bounds and the wire crossings follow
// the places each change removed or put in, the crossings' bands only when read, and every
// paint still equals a fresh one.
TEST(ScreenPaint, DeletesAndUndosInTurnKeepTheCrossingsAndBoundsTrue)
{
    TWiredRow d;
    TMyCAD& cad = d.cad;
    ASSERT_TRUE(cad.CrossLine());
    d.Screen(d.Whole());
    // The shapes deleted one after another (a symbol by its index, a wire by its name), then
    // how many of the deletes not undone yet are undone.
    struct TStep {
        std::vector<QString> Shapes;
        int Undos;
    };
    std::map<QString, int> ids;
    for (size_t i = 0; i < d.symbols.size(); ++i)
        ids[QStringLiteral("S%1").arg(i)] = d.symbols[i]->ShapeId;
    for (int i = 0; i < 4; ++i)
        ids[QStringLiteral("W%1").arg(i)] = cad.GetShapeByName(QStringLiteral("W%1").arg(i))->ShapeId;
    const std::vector<TStep> steps = {
        {{"W1"}, 1},
        {{"S3"}, 1},
        {{"W1", "S0", "W3"}, 2},
        {{"S4", "W0", "S1", "W2"}, 5},
        {{"S2"}, 0},
        {{"W1"}, 2},
    };
    int outstanding = 0;
    const int count = cad.GetShapesCount();
    for (int round = 0; round < 8; ++round)
        for (size_t k = 0; k < steps.size(); ++k) {
            const std::string where = "round " + std::to_string(round) + ", step " + std::to_string(k);
            for (const QString& name : steps[k].Shapes) {
                TMyShape* s = cad.GetShapeByID(ids.at(name));
                ASSERT_NE(s, nullptr) << where << ", " << name.toStdString();
                cad.DeSelectedAllShapesByCode();
                ASSERT_TRUE(cad.SelectShapeByCode(s->ShapeId, true)) << where;
                ASSERT_TRUE(cad.DeleteSelectedShapes()) << where;
                ++outstanding;
                d.Screen(d.Whole());
                ASSERT_EQ(CheckInvariants(cad), QStringList()) << where << ", " << name.toStdString() << " deleted";
            }
            for (int u = 0; u < steps[k].Undos; ++u, --outstanding) {
                cad.PopFromUndoRedoShapeList();
                cad.DeSelectedAllShapesByCode();
                d.Screen(TRect(0, 0, 300, 200));
                ASSERT_EQ(CheckInvariants(cad), QStringList()) << where << ", undo " << u;
            }
            EXPECT_EQ(FirstDifference(d.Screen(d.Whole()), d.Fresh(d.Whole())), "") << where;
        }
    EXPECT_EQ(outstanding, 0);
    EXPECT_EQ(cad.GetShapesCount(), count);
}

// A control laid out at no size yet (a window not shown, a page not sized) still takes
// paints, clicks, hovers, drags and the snap to shapes.
TEST(ScreenPaint, AControlOfNoSizePaintsPicksAndSnaps)
{
    TWiredRow d;
    d.cad.SetPixelSize(0, 0);
    d.cad.SetSnapShape(true);
    for (const TRect& r : {TRect(0, 0, 300, 200), TRect(0, 0, 1, 1)}) {
        QImage shown(300, 200, QImage::Format_RGB32);
        QPainter p(&shown);
        EXPECT_TRUE(d.cad.Paint(p, r));
    }
    for (const TPoint at : {TPoint(0, 0), TPoint(50, 50), TPoint(-5, 7), TPoint(355, 50)}) {
        int x = at.X, y = at.Y;
        d.cad.SnapPoint(x, y);
        d.cad.MouseMove(0, at.X, at.Y);
        d.cad.MouseDown(TMouseButton::mbLeft, ssLeft, at.X, at.Y);
        d.cad.MouseMove(ssLeft, at.X + 12, at.Y + 9);
        d.cad.MouseUp(TMouseButton::mbLeft, 0, at.X + 12, at.Y + 9);
    }
    d.cad.SetZoom(2);
    QImage shown(300, 200, QImage::Format_RGB32);
    QPainter p(&shown);
    EXPECT_TRUE(d.cad.Paint(p, TRect(0, 0, 300, 200)));
    p.end();
    EXPECT_EQ(CheckInvariants(d.cad), QStringList());
}

TEST(ScreenPaint, TheCheckerCatchesAnEditNobodyRepainted)
{
    TWiredRow d;
    d.Screen(d.Whole());
    EXPECT_EQ(CheckInvariants(d.cad), QStringList());
    for (TMyPoint& p : d.symbols[1]->ThePoints)
        p.X += 25;
    const QStringList problems = CheckInvariants(d.cad);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("paint cache: shape"))) << problems[0].toStdString();
    d.cad.Repaint();
    EXPECT_EQ(CheckInvariants(d.cad), QStringList());

    // After a delete moved the kept bounds to the shapes' new numbers, an edit nobody named
    // is still found, at the shape's new number.
    d.Screen(d.Whole());
    d.cad.DeSelectedAllShapesByCode();
    ASSERT_TRUE(d.cad.SelectShapeByCode(d.symbols[0]->ShapeId, true));
    ASSERT_TRUE(d.cad.DeleteSelectedShapes());
    d.Screen(d.Whole());
    ASSERT_TRUE(d.cad.PaintCache().IsValid());
    EXPECT_EQ(CheckInvariants(d.cad), QStringList());
    for (TMyPoint& p : d.symbols[3]->ThePoints)
        p.Y += 25;
    const QStringList late = CheckInvariants(d.cad);
    ASSERT_EQ(late.size(), 1);
    EXPECT_TRUE(late[0].startsWith(QStringLiteral("paint cache: shape %1 ").arg(d.symbols[3]->ShapeNo))) << late[0].toStdString();
}

} // namespace
} // namespace tarvok::painting
