// Reshaping a wire by its handles with the mouse: which handle is under the mouse and the
// cursor there, the route after dragging a bend, a segment or an end (at two zooms), a
// wire moved alone or with its symbol, the outline while dragging, and undo of a drag
// that moved an end onto another symbol.
#include "handle_fixture.h"
#include "mouse_fixture.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/xor_overlay.h"

#include <string>

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

// Turns a route into text, so that a failed check prints both routes in full. QString::number
// keeps six significant digits, so whole coordinates read as "40" and tiny float errors do not
// count as differences.
std::string Pts(const TArrMyPoint& pts)
{
    std::string out;
    for (const TMyPoint& p : pts)
        out += "(" + QString::number(p.X).toStdString() + "," + QString::number(p.Y).toStdString() + ")";
    return out;
}

// Symbols A (0,0)-(40,40) and B (200,100)-(240,140), C (300,0)-(340,40), link points in
// the middle of their left and right sides.
struct WirePad : Pad {
    TMyShape* A;
    TMyShape* B;
    TMyShape* C;
    explicit WirePad(double zoom = 1.0)
    {
        cad.SetZoom(zoom);
        A = &Symbol(0, 0);
        B = &Symbol(200, 100);
        C = &Symbol(300, 0);
    }
    TMyShape& Symbol(float x, float y)
    {
        TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
        s->ThePoints = box(x, y, x + 40, y + 40);
        // Link points are in drawing units, not relative to the symbol; index 0 is the left one
        // and index 1 the right one.
        s->LinkPoints = {{x, y + 20}, {x + 40, y + 20}};
        s->CenterPoint = s->ComputeCenterPoint(4);
        return *s;
    }
    // A hand-made wire with the given points; attached where a shape is given.
    TMyLinkLine& Wire(TArrMyPoint pts, TMyShape* from, int fromPt, TMyShape* to, int toPt)
    {
        auto* w = static_cast<TMyLinkLine*>(cad.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
        if (from)
            w->CreateSrcLink(from->ShapeId, fromPt);
        if (to)
            w->CreateDestLink(to->ShapeId, toPt);
        // The points go in after the links, so the hand-made route is the one that stays, whatever
        // linking did to the points.
        w->ThePoints = std::move(pts);
        w->IsAutoMode = false;
        w->CenterPoint = w->ComputeCenterPoint(4);
        cad.ClearAllUndoStuff();
        // The new wire is left as the only working shape, so the gestures that follow act on it.
        cad.ClearWorkingShapes();
        cad.AddWorkingShape(w);
        return *w;
    }
    TPoint Screen(TMyPoint p) const { return {int(p.X * cad.Zoom()), int(p.Y * cad.Zoom())}; }
};

// Handles are numbered points first, then the middles of the segments. Here 0 to 3 are the points,
// 4 is (80, 20), 5 is (120, 70) and 6 is (160, 120).
const TArrMyPoint kAB{{40, 20}, {120, 20}, {120, 120}, {200, 120}};

} // namespace

TEST(LinkLineEditing, HandlesAndCursorsUnderTheMouse)
{
    struct Case {
        TPoint at;
        int hot;
        TCursor cursor;
    };
    WirePad pad;
    TMyLinkLine& w = pad.Wire({{0, 100}, {100, 100}, {100, 200}}, nullptr, 0, nullptr, 0);
    // Three points make handles 0 to 2, and the middles of the two segments are 3 and 4. A segment
    // moves across its own direction, so the horizontal one shows the up-down cursor and the
    // vertical one the left-right cursor. The point (101, 99) is a pixel off the bend and still
    // hits it.
    const Case cases[] = {
        {{0, 100}, 0, crSizeAll},      {{101, 99}, 1, crSizeAll},   {{100, 200}, 2, crSizeAll},
        {{50, 100}, 3, crSizeNS},      {{100, 150}, 4, crSizeWE},   {{60, 160}, -1, crCross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.X << "," << c.at.Y);
        EXPECT_EQ(w.InWhichHot(c.at), c.hot);
        EXPECT_EQ(w.GetMouseCursor(c.at.X, c.at.Y), c.cursor);
    }
    // A free line has its points only; nothing answers while the rotate tool is on.
    w.SetLinkLineDrawStyle(TLinkLineDrawStyle::lldsFree);
    // The points are set again after the change of style, so the checks rest on a known route even
    // if the change touched it.
    w.ThePoints = {{0, 100}, {100, 100}, {100, 200}};
    EXPECT_EQ(w.InWhichHot({50, 100}), -1);
    EXPECT_EQ(w.InWhichHot({100, 100}), 1);
    pad.cad.SetShapeTool(TDrawTool::SpRotateSelecting);
    EXPECT_EQ(w.InWhichHot({100, 100}), -1);
}

TEST(LinkLineEditing, ReshapingKeepsTheRouteOrthogonalAndAttachedEndsOnTheirPoints)
{
    struct Case {
        const char* what;
        TArrMyPoint points;
        // An end marked here is attached to point 1 of A or point 0 of B and must stay there
        // unless its own handle is dragged; an unmarked end is loose and may follow its neighbour.
        bool startOnA, endOnB;
        int handle;
        TMyPoint d;   // drawing units
        const char* expected;
    };
    // In the first case bend (120, 20) goes to (130, 10). The start cannot leave (40, 20), so the
    // step down to y = 10 is made at x = 80, halfway between 40 and 120, and the next bend follows
    // to x = 130. When the whole first segment moves, the step is at x = 60, a quarter of the way.
    // In the last case the end lands on (298, 22) and is pulled to (300, 20); its neighbour takes
    // y = 20 and falls on the bend before it, and both equal points stay.
    const Case cases[] = {
        {"the bend next to an attached start gets a pair of bends in the middle of the first leg", kAB, true, true, 1,
         {10, -10}, "(40,20)(80,20)(80,10)(130,10)(130,120)(200,120)"},
        {"the first segment of an attached start: two bends a quarter of the way", kAB, true, true, 4, {0, -10},
         "(40,20)(60,20)(60,10)(120,10)(120,120)(200,120)"},
        {"a vertical segment moves sideways, its neighbours stretch", kAB, true, true, 5, {25, 0},
         "(40,20)(145,20)(145,120)(200,120)"},
        {"the start of a two-point line ending on B: the end's leg stays", {{100, 120}, {200, 120}}, false, true, 0,
         {0, -30}, "(100,90)(150,90)(150,120)(200,120)"},
        {"a loose bend line: the bend moves, the neighbours follow across", {{0, 200}, {100, 200}, {100, 300}}, false,
         false, 1, {20, 10}, "(0,210)(120,210)(120,300)"},
        {"the end dropped near C's left point goes onto it exactly", kAB, true, true, 3, {98, -98},
         "(40,20)(120,20)(120,20)(300,20)"},
    };
    for (double zoom : {1.0, 2.0})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at zoom " << zoom);
            WirePad pad(zoom);
            TMyLinkLine& w = pad.Wire(c.points, c.startOnA ? pad.A : nullptr, 1, c.endOnB ? pad.B : nullptr, 0);
            // ResizeByHot is called without a press here, so the handle is chosen by hand.
            w.SelectedHotId = c.handle;
            // ResizeByHot takes zoomed pixels, and only the distance between its two positions
            // matters. At zoom 2 a move of (10, -10) units runs from (20, 20) to (40, 0), and the
            // route in drawing units must come out the same as at zoom 1.
            const TMyPoint from{float(10 * zoom), float(10 * zoom)};
            w.ResizeByHot(from, {float(from.X + c.d.X * zoom), float(from.Y + c.d.Y * zoom)});
            EXPECT_EQ(Pts(w.ThePoints), c.expected);
            EXPECT_CONSISTENT(pad.cad);
        }
}

TEST(LinkLineEditing, AnEndDroppedNearALinkPointAttachesOnItAndAFarDropComesLoose)
{
    WirePad pad;
    TMyLinkLine& w = pad.Wire(kAB, pad.A, 1, pad.B, 0);
    w.SelectedHotId = 3;
    // The drop is 3 units off C's left link point (300, 20) in each direction, near enough to
    // attach.
    w.ResizeByHot({200, 120}, {297, 23});
    EXPECT_EQ(w.GetEndShape(), pad.C);
    EXPECT_EQ(w.EndSpPtId(), 0);
    // A connection is kept on both sides: the wire names its symbol, and the symbol lists the
    // ShapeNo of the wire, not its ShapeId. Moving an end therefore has to add the wire to C and
    // take it off B.
    EXPECT_EQ(pad.C->LinkShapesNo, TMyShapeNo{uint32_t(w.ShapeNo)});
    EXPECT_TRUE(pad.B->LinkShapesNo.empty());
    w.SelectedHotId = 0;
    // No link point is near (40, 300), so the start comes loose and stays exactly where it was
    // dropped.
    w.ResizeByHot({40, 20}, {40, 300});
    EXPECT_EQ(w.StartSpNo(), -1);
    EXPECT_TRUE(pad.A->LinkShapesNo.empty());
    EXPECT_EQ(Pts({w.ThePoints.front()}), "(40,300)");
    EXPECT_CONSISTENT(pad.cad);
}

TEST(LinkLineEditing, BadHandlesAndShortLinesChangeNothing)
{
    WirePad pad;
    TMyLinkLine& w = pad.Wire(kAB, pad.A, 1, pad.B, 0);
    // -1 means no handle, and 7 is the first number past the four points and three segments of
    // this wire.
    for (int hot : {-1, 7, 99}) {
        w.SelectedHotId = hot;
        w.ResizeByHot({0, 0}, {30, 30});
        EXPECT_EQ(w.ThePoints, kAB) << hot;
    }
    // Handle 0 exists here, but a single point makes no segment to reshape, so it must not move.
    w.ThePoints = {{40, 20}};
    w.SelectedHotId = 0;
    w.ResizeByHot({40, 20}, {70, 50});
    EXPECT_EQ(Pts(w.ThePoints), "(40,20)");
    EXPECT_CONSISTENT(pad.cad);
}

TEST(LinkLineEditing, AWireDraggedAloneComesLooseAndMovedWithItsSymbolStaysOn)
{
    WirePad pad;
    TMyLinkLine& w = pad.Wire(kAB, pad.A, 1, pad.B, 0);
    // The press is on the vertical segment but 20 pixels from its handle at (120, 70), so the
    // whole wire moves instead of being reshaped. Each point goes down by 150, and both ends leave
    // their symbols.
    pad.Drag(120, 50, 120, 200);
    EXPECT_EQ(w.StartSpNo(), -1);
    EXPECT_EQ(w.EndSpNo(), -1);
    EXPECT_EQ(Pts(w.ThePoints), "(40,170)(120,170)(120,270)(200,270)");
    EXPECT_CONSISTENT(pad.cad);
    // One step brings back the route together with both connections.
    pad.cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(w.GetStartShape(), pad.A);
    EXPECT_EQ(w.GetEndShape(), pad.B);
    EXPECT_EQ(w.ThePoints, kAB);
    EXPECT_CONSISTENT(pad.cad);

    // Dragged with A, the wire keeps both ends: the end on B is routed back onto it.
    pad.cad.ClearWorkingShapes();
    pad.cad.AddWorkingShape(pad.A);
    pad.cad.AddWorkingShape(&w);
    // The press is inside A, and the drag takes A's right link point from (40, 20) to (40, 50)
    // while B stands still. The wire cannot simply be shifted: its start follows A and its end has
    // to return to B.
    pad.Drag(20, 10, 20, 40);
    EXPECT_EQ(w.GetStartShape(), pad.A);
    EXPECT_EQ(w.GetEndShape(), pad.B);
    EXPECT_EQ(w.ThePoints.front(), pad.A->LinkPoints[1]);
    EXPECT_EQ(w.ThePoints.back(), pad.B->LinkPoints[0]);
    EXPECT_CONSISTENT(pad.cad);
}

TEST(LinkLineEditing, ADragOntoAnotherSymbolIsUndoneOnBothSides)
{
    WirePad pad;
    TMyLinkLine& w = pad.Wire(kAB, pad.A, 1, pad.B, 0);
    pad.Drag(200, 120, 299, 21);
    ASSERT_EQ(w.GetEndShape(), pad.C);
    EXPECT_EQ(w.ThePoints.back(), pad.C->LinkPoints[0]);
    EXPECT_CONSISTENT(pad.cad);
    // The drag is made of several mouse moves but must be recorded as one step.
    ASSERT_EQ(pad.cad.GetUndoStepsCount(), 1);
    pad.cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(w.GetEndShape(), pad.B);
    EXPECT_EQ(w.ThePoints, kAB);
    EXPECT_EQ(pad.B->LinkShapesNo, TMyShapeNo{uint32_t(w.ShapeNo)});
    EXPECT_TRUE(pad.C->LinkShapesNo.empty());
    EXPECT_CONSISTENT(pad.cad);
    // Moving C now leaves the wire where it is.
    pad.cad.Move(pad.C, 0, 100);
    EXPECT_EQ(w.ThePoints, kAB);
    // A press and release on the same handle records nothing.
    pad.Drag(120, 70, 120, 70);
    EXPECT_EQ(pad.cad.GetUndoStepsCount(), 0);
}

TEST(LinkLineEditing, EachMoveOfABendShowsOneOutline)
{
    WirePad pad;
    TMyLinkLine& w = pad.Wire(kAB, pad.A, 1, pad.B, 0);
    const TPoint from(120, 20);
    pad.Move(from.X, from.Y);
    pad.Press(from.X, from.Y);
    // Makes sure the press took the bend and did not start a move of the whole wire, which would
    // draw another outline.
    ASSERT_EQ(pad.cad.ActionTool(), TActionTools::dtResizing);
    pad.Move(from.X + 20, from.Y - 10);
    const size_t one = pad.cad.Overlay().Count();
    // The same outline is drawn once into an empty overlay as a measure. Equal counts mean that
    // the control shows this outline and nothing besides it.
    TXorOverlay alone;
    TOverlayCanvas canvas(alone, QRect(0, 0, 1000, 1000));
    SetRubberBandPen(canvas);
    w.DrawResizeOutline(canvas, from, TPoint(from.X + 20, from.Y - 10));
    EXPECT_GT(one, 0u);
    EXPECT_EQ(one, alone.Count());
    for (int i = 2; i <= 4; ++i) {
        pad.Move(from.X + 20 * i, from.Y - 10 * i);
        // Each move has to take away the previous outline before adding its own, or the count
        // would grow.
        EXPECT_EQ(pad.cad.Overlay().Count(), one) << i;
    }
    pad.Release(from.X + 80, from.Y - 40);
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    EXPECT_FALSE(w.IsAutoMode);
    // Every two neighbouring points must share X or Y exactly, so no leg may run at a slant.
    EXPECT_TRUE([&] {
        for (size_t i = 0; i + 1 < w.ThePoints.size(); ++i)
            if (w.ThePoints[i].X != w.ThePoints[i + 1].X && w.ThePoints[i].Y != w.ThePoints[i + 1].Y)
                return false;
        return true;
    }()) << Pts(w.ThePoints);
    EXPECT_CONSISTENT(pad.cad);
}

TEST(LinkLineEditing, DrawingAWireShowsItsRouteAndTheCursorOverAnotherWire)
{
    WirePad pad;
    pad.Wire({{100, 300}, {300, 300}}, nullptr, 0, nullptr, 0);
    // The other wire must not stay a working shape, or the mouse could take it by its handles.
    pad.cad.ClearWorkingShapes();
    pad.cad.SetShapeTool(TDrawTool::SpLinkLine);
    pad.Move(40, 20);
    pad.Press(40, 20);
    pad.Move(150, 200);
    auto* drawing = dynamic_cast<TMyLinkLine*>(pad.cad.DrawingShape());
    ASSERT_NE(drawing, nullptr);
    // The band is the route from A's link point: out of A to the right, then orthogonal.
    EXPECT_GT(drawing->ThePoints.size(), 2u);
    EXPECT_EQ(drawing->ThePoints.front(), (TMyPoint{40, 20}));
    const size_t shown = pad.cad.Overlay().Count();
    EXPECT_GT(shown, 0u);
    pad.Move(160, 210);
    // A small move leaves the number of legs the same, so an equal count shows that the old band
    // was replaced.
    EXPECT_EQ(pad.cad.Overlay().Count(), shown);
    // One pixel below the other wire still counts as over it.
    pad.Move(200, 301);
    EXPECT_EQ(pad.cad.Cursor(), crOverLinkLine);
    pad.Move(200, 250);
    EXPECT_EQ(pad.cad.Cursor(), crCross);
    // The button was never released, so the unfinished wire is dropped before the fixture settles
    // its last step.
    pad.cad.CancelDrawing();
}
