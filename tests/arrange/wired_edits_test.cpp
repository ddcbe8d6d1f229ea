// Every edit that moves the points of a wired drawing, done on a drawing just painted: what
// the control keeps between paints (each tree's painted bounds, the wire crossings, the
// symbols routes walk round) must hold at once, before any paint, since a partial repaint
// culls with it; and again after the repaint and after the edit is undone.
#include "arrange/arrange_fixture.h"

#include "app/panels/equal_spacing.h"
#include "app/panels/grid_align.h"
#include "app/panels/transform_apply.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/link_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace tarvok;
using tarvok::testing::CheckedDrawing;

namespace {

// Symbols A, B, C in a row joined by wires, and a wire from D above to E below that
// crosses the wire A-B, so that the drawing has wire crossings to keep.
struct Wired {
    CheckedDrawing d;
    TMyShape* A;
    TMyShape* B;
    TMyShape* C;
    TMyShape* D;
    TMyShape* E;
    std::vector<TMyShape*> wiresOfB;

    TMyShape& Symbol(float x, float y)
    {
        TMyShape& s = d.Add("TMyCombine", {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}});
        s.LinkPoints = {{x, y + 20}, {x + 40, y + 20}, {x + 20, y}, {x + 20, y + 40}};
        s.SetInfo(QStringLiteral("S%1").arg(s.ShapeId));
        return s;
    }
    TMyShape* Link(TMyShape& a, int pa, TMyShape& b, int pb)
    {
        const int id = d.cad.CreateLink(QStringLiteral("W"), &a, pa, &b, pb);
        EXPECT_GE(id, 0);
        return d.cad.GetShapeByID(id);
    }
    Wired()
    {
        d.cad.SetPageStyle(TPageStyle::A4);
        d.cad.SetSnap(false);
        d.cad.SetShapeTool(TDrawTool::SpSelecting);
        A = &Symbol(100, 100);
        B = &Symbol(220, 100);
        C = &Symbol(340, 100);
        D = &Symbol(150, 20);
        E = &Symbol(150, 220);
        wiresOfB = {Link(*A, 1, *B, 0), Link(*B, 1, *C, 0)};
        Link(*D, 3, *E, 2);
        d.cad.ClearWorkingShapes();
        d.cad.ClearAllUndoStuff();
        d.CheckEveryStep();
        // A window shows the drawing: its bounds, crossings and route symbols are kept.
        d.cad.RepaintView();
        d.host.Steps.Settle("after the first paint");
        EXPECT_TRUE(d.cad.PaintCache().IsValid());
    }
    void Select(std::vector<TMyShape*> shapes)
    {
        d.cad.ClearWorkingShapes();
        for (TMyShape* s : shapes)
            d.cad.AddWorkingShape(s);
    }
    void Mouse(TPoint from, TPoint to)
    {
        d.cad.MouseMove(0, from.X, from.Y);
        d.cad.MouseDown(TMouseButton::mbLeft, ssLeft, from.X, from.Y);
        d.cad.MouseMove(ssLeft, (from.X + to.X) / 2, (from.Y + to.Y) / 2);
        d.cad.MouseMove(ssLeft, to.X, to.Y);
        d.cad.MouseUp(TMouseButton::mbLeft, 0, to.X, to.Y);
    }
};

std::string Problems(const TMyCAD& cad) { return CheckInvariants(cad).join(QLatin1Char('\n')).toStdString(); }

} // namespace

TEST(WiredEdits, WhatIsKeptBesideTheDrawingHoldsAfterEveryEditAndItsUndo)
{
    struct Row {
        const char* name;
        std::function<void(Wired&)> edit;
    };
    const Row rows[] = {
        {"tilt about a point",
         [](Wired& w) {
             w.Select({w.B, w.wiresOfB[0], w.wiresOfB[1]});
             w.d.cad.Tilt(w.B, {240, 120}, {280, 120}, {240, 160}, false);
         }},
        {"tilt of a symbol in the middle of a wire",
         [](Wired& w) { w.d.cad.Tilt(w.A, {100, 100}, {140, 100}, {130, 140}, false); }},
        {"rotate by handle",
         [](Wired& w) {
             w.Select({w.B});
             w.d.cad.SetShapeTool(TDrawTool::SpRotateSelecting);
             w.Mouse({260, 140}, {230, 160});
         }},
        {"resize by handle", [](Wired& w) { w.Select({w.B}); w.Mouse({260, 140}, {290, 170}); }},
        {"size from code", [](Wired& w) { w.d.cad.SizeShape(w.B, 2, {280, 170}); }},
        {"drag", [](Wired& w) { w.Select({w.B}); w.Mouse({240, 110}, {250, 190}); }},
        {"quarter turn", [](Wired& w) { w.d.cad.Rotate(w.B, float(M_PI / 2)); }},
        {"move from code", [](Wired& w) { w.d.cad.Move(w.B, 15, 40); }},
        {"flip horizontally", [](Wired& w) { w.d.cad.FlipHoriz(w.A); }},
        {"flip vertically", [](Wired& w) { w.d.cad.FlipVert(w.B); }},
        {"align top", [](Wired& w) { w.Select({w.A, w.D, w.E}); w.d.cad.AlignTop(); }},
        {"align horizontal centres", [](Wired& w) { w.Select({w.B, w.D}); w.d.cad.AlignHorizontalCenter(); }},
        {"equal spacing", [](Wired& w) { w.d.cad.AverageWidth({w.A, w.C, w.B, w.D}); }},
        {"equal spacing of the selection",
         [](Wired& w) {
             w.C->MoveBy(60, 0);
             w.d.cad.RerouteLinkLines(w.C);
             w.Select({w.A, w.B, w.C});
             w.d.cad.RepaintShapes({w.C});
             w.d.host.Steps.Settle();
             EXPECT_TRUE(SpaceSelectionEqually(w.d.cad, false));
         }},
        {"grid alignment",
         [](Wired& w) {
             w.d.cad.MoveShapeTree(w.B, 13.5, 12.25);
             w.d.cad.RerouteLinkLines(w.B);
             w.d.host.Steps.Settle();
             EXPECT_TRUE(AlignShapesToGrid(w.d.cad, {w.B}));
         }},
        {"transform dialog",
         [](Wired& w) {
             TUndoStep step(w.d.cad, TUndoAction::Change, {w.B});
             EXPECT_TRUE(TransformShapeTree(w.d.cad, *w.B, 1.5, 2, 0));
             step.Commit();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Wired w;
        const auto before = tarvok::testing::Snapshot(w.d.cad);
        row.edit(w);
        EXPECT_NE(tarvok::testing::Differences(before, tarvok::testing::Snapshot(w.d.cad)), QString());
        // Before any paint: a partial repaint now culls with what is kept.
        EXPECT_EQ(Problems(w.d.cad), "");
        w.d.host.Steps.Settle("after the repaint");
        if (w.d.cad.GetUndoStepsCount() > 0) {
            w.d.cad.PopFromUndoRedoShapeList();
            EXPECT_EQ(Problems(w.d.cad), "") << "after the undo";
            w.d.host.Steps.Settle("after the undo's repaint");
        }
    }
}
