// Wires drawn with the connection tool: their ends go onto the link points under the press
// and the release, a wire released on another wire splits it at a new junction dot, and
// undo takes the wire and its connections back.
#include "mouse_fixture.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"

#include <algorithm>

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

// A 40 x 40 symbol (drawing units) with link points in the middle of its left and right sides.
TMyShape& Symbol(TMyCAD& cad, float x, float y)
{
    TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
    EXPECT_NE(s, nullptr);
    s->ThePoints = {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}};
    s->LinkPoints = {{x, y + 20}, {x + 40, y + 20}};
    s->CenterPoint = s->ComputeCenterPoint(4);
    return *s;
}

bool Lists(const TMyShape& s, const TMyShape& line)
{
    return std::count(s.LinkShapesNo.begin(), s.LinkShapesNo.end(), uint32_t(line.ShapeNo)) == 1;
}

struct LinksPad : Pad {
    TMyShape* A = nullptr;
    TMyShape* B = nullptr;
    int added = 0;

    explicit LinksPad(double zoom = 1.0)
    {
        cad.SetZoom(zoom);
        A = &Symbol(cad, 100, 100);   // link points (100,120) and (140,120)
        B = &Symbol(cad, 300, 200);   // link points (300,220) and (340,220)
        cad.ClearAllUndoStuff();
        cad.OnShapeAdded = [this](TMyShape*&, int) { ++added; };
        cad.SetShapeTool(TDrawTool::SpLinkLine);
    }
    // A wire by two clicks, from and to points in drawing units.
    TMyLinkLine& DrawWire(TMyPoint from, TMyPoint to, TPoint nudge = {})
    {
        const double z = cad.Zoom();
        const int x0 = int(from.X * z), y0 = int(from.Y * z);
        const int x1 = int(to.X * z) + nudge.X, y1 = int(to.Y * z) + nudge.Y;
        const int id = cad.NextShapeId;   // the wire's, whatever a split adds after it
        Click(x0, y0);
        for (int i = 1; i <= 3; ++i)
            Move(x0 + (x1 - x0) * i / 3, y0 + (y1 - y0) * i / 3);
        Click(x1, y1);
        EXPECT_EQ(cad.DrawingShape(), nullptr);
        auto* wire = dynamic_cast<TMyLinkLine*>(cad.GetShapeByID(id));
        EXPECT_NE(wire, nullptr);
        return *wire;
    }
};

} // namespace

TEST(MouseWires, AWireBetweenTwoLinkPointsIsAttachedAndRoutedAsFromCode)
{
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        LinksPad pad(zoom);
        // A press and a release a pixel or two off the link points still land on them.
        TMyLinkLine& w = pad.DrawWire({140, 120}, {300, 220}, {2, -1});
        EXPECT_EQ(w.StartSpNo(), pad.A->ShapeNo);
        EXPECT_EQ(w.StartSpPtId(), 1);
        EXPECT_EQ(w.EndSpNo(), pad.B->ShapeNo);
        EXPECT_EQ(w.EndSpPtId(), 0);
        EXPECT_TRUE(Lists(*pad.A, w));
        EXPECT_TRUE(Lists(*pad.B, w));
        EXPECT_EQ(pad.cad.IsLinked(pad.A, pad.B), w.ShapeId);
        EXPECT_EQ(pad.added, 1);
        EXPECT_EQ(pad.cad.GetUndoStepsCount(), 1);
        EXPECT_EQ(pad.cad.GetSelectedShape(), &w);

        // The same connection made from code takes the same route.
        Pad code;
        code.cad.SetZoom(zoom);
        TMyShape& a = Symbol(code.cad, 100, 100);
        TMyShape& b = Symbol(code.cad, 300, 200);
        const int id = code.cad.CreateLink(QStringLiteral("W"), &a, 1, &b, 0);
        ASSERT_GE(id, 0);
        EXPECT_EQ(w.ThePoints, code.cad.GetShapeByID(id)->ThePoints);
        EXPECT_EQ(w.ThePoints.front(), (TMyPoint{140, 120}));
        EXPECT_EQ(w.ThePoints.back(), (TMyPoint{300, 220}));
        // Nothing stays marked once the wire is in.
        EXPECT_EQ(pad.cad.HotLinkShape(), nullptr);
        EXPECT_TRUE(pad.cad.HotLinkOverlay().IsEmpty());
        EXPECT_CONSISTENT(pad.cad);

        // Undo takes the wire and both connections away.
        pad.cad.PopFromUndoRedoShapeList();
        EXPECT_EQ(pad.cad.GetShapesCount(), 2);
        EXPECT_TRUE(pad.A->LinkShapesNo.empty());
        EXPECT_TRUE(pad.B->LinkShapesNo.empty());
        EXPECT_EQ(pad.cad.IsLinked(pad.A, pad.B), -1);
        EXPECT_CONSISTENT(pad.cad);
    }
}

TEST(MouseWires, TheLinkPointUnderTheMouseIsMarkedWhileDrawing)
{
    LinksPad pad;
    pad.Move(301, 221);
    EXPECT_EQ(pad.cad.HotLinkShape(), pad.B);
    EXPECT_EQ(pad.cad.HotLinkId(), 0);
    EXPECT_FALSE(pad.cad.HotLinkOverlay().IsEmpty());
    pad.Move(220, 170);
    EXPECT_EQ(pad.cad.HotLinkShape(), nullptr);
    EXPECT_TRUE(pad.cad.HotLinkOverlay().IsEmpty());
    // While a wire is drawn its end shows the link point under the mouse.
    pad.Click(140, 120);
    pad.Move(339, 220);
    auto* drawing = dynamic_cast<TMyLinkLine*>(pad.cad.DrawingShape());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->EndSpNo(), pad.B->ShapeNo);
    EXPECT_EQ(drawing->EndSpPtId(), 1);
    // Only stored lines are listed by their shapes.
    EXPECT_TRUE(pad.B->LinkShapesNo.empty());
    EXPECT_TRUE(pad.A->LinkShapesNo.empty());
}

TEST(MouseWires, AnEndAwayFromEveryLinkPointStaysFree)
{
    struct Case {
        TMyPoint from, to;
        bool startOnA;
    };
    for (const Case& c : {Case{{140, 120}, {250, 160}, true}, Case{{250, 160}, {100, 120}, false}}) {
        LinksPad pad;
        TMyLinkLine& w = pad.DrawWire(c.from, c.to);
        const TArrMyPoint& pts = w.ThePoints;
        EXPECT_EQ(pts.front(), c.from);
        EXPECT_EQ(pts.back(), c.to);
        if (c.startOnA) {
            EXPECT_EQ(w.StartSpNo(), pad.A->ShapeNo);
            EXPECT_EQ(w.EndSpNo(), -1);
            EXPECT_EQ(w.EndSpPtId(), -1);
        } else {
            EXPECT_EQ(w.StartSpNo(), -1);
            EXPECT_EQ(w.EndSpNo(), pad.A->ShapeNo);
            EXPECT_EQ(w.EndSpPtId(), 0);
        }
        EXPECT_TRUE(Lists(*pad.A, w));
        EXPECT_TRUE(pad.B->LinkShapesNo.empty());
        // An orthogonal wire runs in horizontal and vertical legs only.
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            EXPECT_TRUE(pts[i].X == pts[i + 1].X || pts[i].Y == pts[i + 1].Y) << i;
        EXPECT_EQ(pad.cad.GetUndoStepsCount(), 1);
        EXPECT_CONSISTENT(pad.cad);
    }
}

TEST(MouseWires, AWireReleasedOnAnotherWireEndsOnANewJunction)
{
    LinksPad pad;
    // H runs from A's right side to a symbol C beside it, at the height of A's link point.
    TMyShape& C = Symbol(pad.cad, 400, 100);
    const int hId = pad.cad.CreateLink(QStringLiteral("H"), pad.A, 1, &C, 0);
    ASSERT_GE(hId, 0);
    const TArrMyPoint hBefore = pad.cad.GetShapeByID(hId)->ThePoints;
    const int steps = pad.cad.GetUndoStepsCount();
    pad.added = 0;
    pad.cad.SetShapeTool(TDrawTool::SpLinkLine);

    // From B's left link point up onto H, released 2 pixels below it.
    TMyLinkLine& N = pad.DrawWire({300, 220}, {250, 122});
    auto& H = static_cast<TMyLinkLine&>(*pad.cad.GetShapeByID(hId));
    auto* J = dynamic_cast<TMyLineLinkLine*>(N.GetEndShape());
    ASSERT_NE(J, nullptr);
    ASSERT_EQ(J->GetLinkPointsCount(), 1);
    EXPECT_EQ(J->LinkPoints[0], (TMyPoint{250, 120}));
    EXPECT_EQ(N.ThePoints.back(), (TMyPoint{250, 120}));
    EXPECT_EQ(N.StartSpNo(), pad.B->ShapeNo);
    // H now ends on the dot and the rest of it runs on from the dot to C.
    EXPECT_EQ(H.EndSpNo(), J->ShapeNo);
    EXPECT_EQ(H.ThePoints.back(), (TMyPoint{250, 120}));
    EXPECT_EQ(H.ThePoints.front(), hBefore.front());
    auto* K = dynamic_cast<TMyLinkLine*>(pad.cad.GetShapeByNo(int(J->ShapeNo) - 1));
    ASSERT_NE(K, nullptr);
    EXPECT_EQ(K->StartSpNo(), J->ShapeNo);
    EXPECT_EQ(K->EndSpNo(), C.ShapeNo);
    EXPECT_EQ(K->ThePoints.back(), hBefore.back());
    EXPECT_TRUE(Lists(*J, H) && Lists(*J, *K) && Lists(*J, N));
    EXPECT_TRUE(Lists(C, *K));
    EXPECT_FALSE(Lists(C, H));
    // The split records the cut, the rest, the dot and the new wire: no further empty step.
    EXPECT_EQ(pad.cad.GetUndoStepsCount(), steps + 4);
    EXPECT_EQ(pad.added, 1);
    EXPECT_CONSISTENT(pad.cad);

    for (int i = 0; i < 4; ++i) {
        pad.cad.PopFromUndoRedoShapeList();
        EXPECT_CONSISTENT(pad.cad);
    }
    ASSERT_EQ(pad.cad.GetShapesCount(), 4);
    auto& restored = static_cast<TMyLinkLine&>(*pad.cad.GetShapeByID(hId));
    EXPECT_EQ(restored.ThePoints, hBefore);
    EXPECT_EQ(restored.EndSpNo(), C.ShapeNo);
    EXPECT_TRUE(pad.B->LinkShapesNo.empty());
}

TEST(MouseWires, AWireReleasedOnAJunctionEndsOnItsDot)
{
    LinksPad pad;
    TMyShape& J = *pad.cad.CreateAddShapeByName(QStringLiteral("TMyLineLinkLine"), nullptr);
    static_cast<TMyLineLinkLine&>(J).PlaceAt({220, 300});
    pad.cad.SetShapeTool(TDrawTool::SpLinkLine);
    TMyLinkLine& w = pad.DrawWire({140, 120}, {221, 301});
    EXPECT_EQ(w.EndSpNo(), J.ShapeNo);
    EXPECT_EQ(w.EndSpPtId(), 0);
    EXPECT_EQ(w.ThePoints.back(), (TMyPoint{220, 300}));
    EXPECT_TRUE(Lists(J, w));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseWires, TheReleaseAttachesToTheMarkedLinkPointEvenWhereTheGridWouldPullItOff)
{
    for (float dy : {0.f, 3.f, 6.f}) {
        SCOPED_TRACE(dy);
        LinksPad pad;
        pad.cad.SetSnap(true);
        pad.cad.SetSnapPixels(8);
        TMyShape& c = Symbol(pad.cad, 300, 300 + dy);   // its left link point (300, 320 + dy)
        pad.cad.ClearAllUndoStuff();
        TMyLinkLine& w = pad.DrawWire({140, 120}, {300, 320 + dy});
        EXPECT_EQ(w.StartSpNo(), pad.A->ShapeNo);
        EXPECT_EQ(w.EndSpNo(), c.ShapeNo);
        EXPECT_EQ(w.EndSpPtId(), 0);
        EXPECT_CONSISTENT(pad.cad);
    }
}
