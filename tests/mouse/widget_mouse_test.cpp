// The widget host passes real mouse and key events to its control: a rectangle drawn
// with QTest clicks, a drag that grabs and releases the mouse, labels and Esc.
#include "engine/control/mycad.h"
#include "engine/control/widgets/cad_widget.h"
#include "engine/control/invariants.h"
#include "platform/gdi/xor_overlay.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tarvok;

namespace {
// Moves in four steps so that the widget sees real movement between press and release. Multiplying
// before dividing makes the last step land exactly on the target: for (30, 10), i = 4 gives 120 /
// 4 and 40 / 4.
void drag(QWidget& w, QPoint from, QPoint to)
{
    QTest::mouseMove(&w, from);
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(&w, from + (to - from) * i / 4);
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, to);
}
} // namespace

TEST(CadWidgetMouse, DrawsSelectsDragsAndDeletesThroughQtEvents)
{
    TCadWidget w;
    w.Cad().SetPageStyle(TPageStyle::A5);
    // The exact pixel positions checked below hold only without snapping.
    w.Cad().SetSnap(false);
    w.show();
    // Qt lets only a visible widget grab the mouse, so the window has to be up first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    w.Cad().SetShapeTool(TDrawTool::SpRectangle);
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    ASSERT_EQ(w.Cad().GetShapesCount(), 1);
    // A plain pointer into the drawing's own list, used only until the shape is deleted below.
    TMyShape* s = w.Cad().MyShapes().front().get();
    EXPECT_EQ(w.Cad().ActionTool(), TActionTools::dtSelecting);

    bool grabbedDuringDrag = false;
    // The grab lasts only as long as the gesture, so it has to be observed from inside it.
    w.Cad().OnShapeMouseDragging = [&](TMyShape*, TPoint, TPoint&) {
        grabbedDuringDrag = w.IsCursorConfined() && QWidget::mouseGrabber() == &w;
    };
    drag(w, QPoint(100, 85), QPoint(130, 95));
    EXPECT_TRUE(grabbedDuringDrag);
    EXPECT_FALSE(w.IsCursorConfined());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The drag by (30, 10) takes the first corner from (50, 50) to (80, 60).
    EXPECT_FLOAT_EQ(s->GetPointInZoom(0).X, 80);
    EXPECT_FLOAT_EQ(s->GetPointInZoom(0).Y, 60);
    EXPECT_EQ(w.XYText(), QStringLiteral("(130,95)"));
    EXPECT_TRUE(w.Cad().Overlay().IsEmpty());

    // The dragged rectangle is still selected, which is what Delete acts on.
    QTest::keyClick(&w, Qt::Key_Delete);
    EXPECT_EQ(w.Cad().GetShapesCount(), 0);
    EXPECT_TRUE(CheckInvariants(w.Cad()).isEmpty());

    // Esc drops a line in progress.
    w.Cad().SetShapeTool(TDrawTool::SpLine);
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_NE(w.Cad().DrawingShape(), nullptr);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.Cad().DrawingShape(), nullptr);
    EXPECT_EQ(w.Cad().GetShapesCount(), 0);
}

TEST(CadWidgetMouse, PointsOutsideTheConfinementAreClamped)
{
    TCadWidget w;
    w.Cad().SetPageStyle(TPageStyle::A5);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    TPoint seen;
    w.Cad().OnMouseMove = [&](TMyCAD*, TShiftState, int x, int y) { seen = TPoint(x, y); };
    w.Cad().SetShapeTool(TDrawTool::SpSelecting);
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QTest::mouseMove(&w, QPoint(40, 40));
    // Clamping is tied to the confinement, so the test is pointless unless it is in force.
    ASSERT_TRUE(w.IsCursorConfined());
    QTest::mouseMove(&w, QPoint(w.width() + 50, -20));
    // The point lies beyond the right and top edges and is pulled back to the last column and row
    // 0.
    EXPECT_EQ(seen, TPoint(w.width() - 1, 0));
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(w.width() + 50, -20));
    EXPECT_FALSE(w.IsCursorConfined());
}
