// Both curves drawn with the mouse on a drawing control: the points they keep, previews
// that leave nothing stale behind them, an undo step that brings a changed curve back
// whole, and a drawing saved and reopened with its curves field for field.
#include "mouse/mouse_fixture.h"
#include "undo/drawing_compare.h"

#include "engine/control/undo/undo.h"
#include "engine/shapes/curves.h"

#include <gtest/gtest.h>

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

TMyShape* drawBezier(Pad& pad)
{
    pad.cad.SetShapeTool(TDrawTool::SpPolyBezier);
    pad.Click(100, 100);
    pad.Click(150, 50);
    pad.Click(200, 50);
    pad.Click(250, 100);
    pad.Click(300, 150);
    pad.DoubleClick(350, 150);
    return pad.Last();
}

TMyShape* drawSpline(Pad& pad)
{
    pad.cad.SetShapeTool(TDrawTool::SpBLine);
    pad.Click(100, 300);
    pad.Click(200, 250);
    pad.Click(300, 320);
    pad.DoubleClick(400, 260);
    return pad.Last();
}

} // namespace

TEST(CurveDrawing, BezierByMouse)
{
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpPolyBezier);
    const TPoint clicks[] = {{100, 100}, {150, 50}, {200, 50}, {250, 100}, {300, 150}};
    for (const TPoint c : clicks) {
        pad.Click(c.X, c.Y);
        // Every preview so far was erased by the next: one chain follows the mouse.
        pad.Move(c.X + 13, c.Y + 29);
        EXPECT_EQ(pad.cad.Overlay().Count(), 1u) << c.X;
    }
    pad.DoubleClick(350, 150);
    ASSERT_EQ(pad.cad.GetShapesCount(), 1);
    TMyShape* b = pad.Last();
    EXPECT_EQ(b->ClassName(), QStringLiteral("TMyPolyBezier"));
    EXPECT_EQ(pad.Pixels(*b), (std::vector<TPoint>{{100, 100}, {150, 50}, {200, 50}, {225, 75}, {250, 100},
                                                   {300, 150}, {325, 150}, {350, 150}, {350, 150}, {350, 150}}));
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    EXPECT_CONSISTENT(pad.cad);
    // The finished curve is hit on its line and selected by a click there.
    pad.cad.SetShapeTool(TDrawTool::SpSelecting);
    pad.Click(200, 150);
    EXPECT_TRUE(pad.cad.WorkingShapes.empty());
    pad.Click(100, 100);
    ASSERT_EQ(pad.cad.WorkingShapes.size(), 1u);
    EXPECT_EQ(pad.cad.WorkingShapes[0], b);
}

TEST(CurveDrawing, SplineByMouse)
{
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpBLine);
    const TPoint clicks[] = {{100, 300}, {200, 250}, {300, 320}};
    size_t n = 0;
    for (const TPoint c : clicks) {
        pad.Click(c.X, c.Y);
        ++n;
        pad.Move(c.X + 17, c.Y + 23);
        // The handles of the points clicked and one curve; nothing left of earlier previews.
        EXPECT_EQ(pad.cad.Overlay().Count(), n == 1 ? 1u : n + 1) << n;
    }
    pad.DoubleClick(400, 260);
    ASSERT_EQ(pad.cad.GetShapesCount(), 1);
    TMyShape* s = pad.Last();
    EXPECT_EQ(s->ClassName(), QStringLiteral("TMyBLine"));
    EXPECT_EQ(pad.Pixels(*s), (std::vector<TPoint>{{100, 300}, {200, 250}, {300, 320}, {400, 260}}));
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    EXPECT_CONSISTENT(pad.cad);
}

TEST(CurveDrawing, SplineWhoseSecondClickFallsOnTheFirst)
{
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpBLine);
    pad.Click(100, 300);
    pad.Click(100, 300);
    ASSERT_NE(pad.cad.DrawingShape(), nullptr);
    EXPECT_EQ(pad.Pixels(*pad.cad.DrawingShape())[1], TPoint(101, 301));
    pad.Move(180, 340);
    pad.Move(190, 350);
    EXPECT_EQ(pad.cad.Overlay().Count(), 3u);   // two handles and the curve, nothing stale
}

TEST(CurveDrawing, UndoOfAChangeBringsTheCurveBack)
{
    Pad pad;
    TMyShape* b = drawBezier(pad);
    TMyShape* s = drawSpline(pad);
    ASSERT_EQ(pad.cad.GetShapesCount(), 2);
    const auto before = tarvok::testing::Snapshot(pad.cad);
    pad.cad.PushtoUndoRedoShapeList({b, s}, QString::fromLatin1(ACT_CHANGE));
    b->SelectedHotId = 2;
    b->ResizeByHot({200, 50}, {210, 30});
    s->SelectedHotId = 1;
    s->ResizeByHot({200, 250}, {180, 200});
    b->SetInfo(QStringLiteral("zmieniony"));
    s->Pen().SetWidth(4);
    b->FlipVert();
    EXPECT_FALSE(tarvok::testing::Differences(before, tarvok::testing::Snapshot(pad.cad)).isEmpty());
    pad.cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(tarvok::testing::Differences(before, tarvok::testing::Snapshot(pad.cad)).toStdString(), "");
    EXPECT_CONSISTENT(pad.cad);
}

TEST(CurveDrawing, SavedAndReopenedFieldForField)
{
    Pad pad;
    TMyShape* b = drawBezier(pad);
    TMyShape* s = drawSpline(pad);
    b->Brush().SetStyle(TBrushStyle::bsSolid);
    b->SetInfo(QStringLiteral("łuk"));
    b->TextOutPoint = {12.5f, 7.25f};
    s->Pen().SetWidth(3);
    s->RotateBy({200, 200}, 0.25);
    // A drawing's reader takes each centre from the points' box.
    s->CenterPoint = s->ComputeCenterPoint(4);
    // Shapes edited in place are named to the drawing, as every editing command does.
    pad.cad.RepaintShapes({b, s});
    QByteArray bytes;
    ASSERT_TRUE(pad.cad.SaveToStream(bytes)) << pad.cad.FileError().toStdString();
    TMyCAD back;
    ASSERT_TRUE(back.LoadFromStream(bytes)) << back.FileError().toStdString();
    EXPECT_EQ(tarvok::testing::Differences(tarvok::testing::Snapshot(pad.cad), tarvok::testing::Snapshot(back))
                  .toStdString(),
              "");
    EXPECT_EQ(back.MyShapes()[1]->ClassName(), QStringLiteral("TMyBLine"));
}
