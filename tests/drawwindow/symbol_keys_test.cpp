// The arrow keys move a placed symbol whole: its parts, its link points and the wires on them,
// as one step that undo takes back.
#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "common/shown_main_form.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace tarvok;

namespace {

// Joins the broken rules into one text and compares it with the empty one, so a failure prints
// them all. Being a macro, it reports the line of the test that used it.
#define EXPECT_CONSISTENT(cad) EXPECT_EQ(CheckInvariants(cad).join(QLatin1Char('\n')).toStdString(), "")

// Pointers into the drawing, which are not owned here. The test keeps reading through them after
// the move and after the undo, to see the live shapes.
struct SymbolWithWire {
    TMyShape* Group = nullptr;
    TMyShape* Part = nullptr;
    TMyLinkLine* Wire = nullptr;
};

// A group of two rectangles with link points on its left and right sides, wired from its
// right point to a box further right.
SymbolWithWire PlaceSymbol(TMyCAD& cad)
{
    SymbolWithWire out;
    const int a = cad.AddShapeByCode(TDrawTool::SpRectangle, "a", {{200, 200}, {240, 200}, {240, 240}, {200, 240}}, 0, {});
    const int b = cad.AddShapeByCode(TDrawTool::SpRectangle, "b", {{210, 210}, {230, 210}, {230, 230}, {210, 230}}, 0, {});
    out.Part = cad.GetShapeByID(b);
    const int g = cad.GroupShapes({cad.GetShapeByID(a), out.Part}, false);
    out.Group = cad.GetShapeByID(g);
    // The fields of a shape hold drawing units, so the pixel positions used above are divided by
    // the zoom: at zoom 2 the right side at 240 is stored as 120. Without this the link points
    // would miss the sides of the rectangle.
    const float z = float(cad.Zoom());
    out.Group->LinkPoints = {{200 / z, 220 / z}, {240 / z, 220 / z}};

    TMyShape* box = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
    box->ThePoints = {{400 / z, 200 / z}, {440 / z, 200 / z}, {440 / z, 240 / z}, {400 / z, 240 / z}};
    box->LinkPoints = {{400 / z, 220 / z}, {440 / z, 220 / z}};
    box->CenterPoint = box->ComputeCenterPoint(4);
    // Joins link point 1 of the group, the right one, to link point 0 of the box, the left one.
    const int w = cad.CreateLink(QStringLiteral("W"), out.Group, 1, box, 0);
    out.Wire = static_cast<TMyLinkLine*>(cad.GetShapeByID(w));
    // Building the scene must not count as a step to undo, so the history is emptied last. Just
    // the group is then selected; its part and its wire have to follow by themselves.
    cad.ClearAllUndoStuff();
    cad.ClearWorkingShapes();
    cad.AddWorkingShape(out.Group);
    return out;
}

} // namespace

TEST(SymbolKeys, ArrowMovesTheWholeSymbolWithItsWiresAsOneUndoStep)
{
    QTemporaryDir dir;
    auto form = tarvok::testing::ShownMainForm(dir);
    form->OpenDrawingChild(QString(), false);
    TMDICADChild* child = form->ActiveCADChild();
    ASSERT_NE(child, nullptr);
    TMyCAD& cad = child->Cad();
    const SymbolWithWire s = PlaceSymbol(cad);
    ASSERT_NE(s.Wire, nullptr);
    // Copies, not references, since the shapes change under the pointers.
    const TMyPoint part0 = s.Part->ThePoints[0];
    const TMyPoint link0 = s.Group->LinkPoints[1];
    const TArrMyPoint wire0 = s.Wire->ThePoints;

    child->FormKeyDown(Qt::Key_Right, Qt::ControlModifier);
    // With Control the step is one screen pixel, which at zoom 2 is half a drawing unit.
    const float step = float(1 / cad.Zoom());
    EXPECT_FLOAT_EQ(s.Part->ThePoints[0].X, part0.X + step);
    EXPECT_FLOAT_EQ(s.Group->LinkPoints[1].X, link0.X + step);
    // The wire's start is compared with the moved link point itself, so it must still be attached
    // and not merely shifted.
    EXPECT_FLOAT_EQ(s.Wire->ThePoints.front().X, s.Group->LinkPoints[1].X);
    EXPECT_FLOAT_EQ(s.Wire->ThePoints.front().Y, s.Group->LinkPoints[1].Y);
    EXPECT_EQ(cad.GetUndoStepsCount(), 1);
    EXPECT_TRUE(child->Modified);
    EXPECT_CONSISTENT(cad);

    // A single call must bring back the part, the link points and the whole route. If the wire's
    // change were a step of its own, one of them would stay moved.
    cad.PopFromUndoRedoShapeList();
    EXPECT_FLOAT_EQ(s.Part->ThePoints[0].X, part0.X);
    EXPECT_FLOAT_EQ(s.Group->LinkPoints[1].X, link0.X);
    // An equal number of points is required first, because the loop indexes both routes by wire0's
    // size.
    ASSERT_EQ(s.Wire->ThePoints.size(), wire0.size());
    for (size_t i = 0; i < wire0.size(); ++i) {
        EXPECT_FLOAT_EQ(s.Wire->ThePoints[i].X, wire0[i].X) << i;
        EXPECT_FLOAT_EQ(s.Wire->ThePoints[i].Y, wire0[i].Y) << i;
    }
    EXPECT_CONSISTENT(cad);
}
