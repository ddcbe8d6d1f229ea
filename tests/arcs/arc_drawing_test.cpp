// Arcs in a drawing: drawn by three clicks of the mouse, undone after a change of mode and
// style, and kept whole by saving and loading.
#include "engine/shapes/arc.h"

#include "engine/control/undo/undo.h"
#include "mouse/mouse_fixture.h"

#include <gtest/gtest.h>

using namespace tarvok;
using namespace tarvok::mousetest;

TEST(ArcDrawing, ThreeClicksDrawAnArcInTheDrawingsMode)
{
    // Clicks and expected points are both in pixels, so the same numbers must hold at either zoom.
    // Each pass has its own Pad, so its shape count starts at zero.
    for (TArcMode mode : {TArcMode::amCircle, TArcMode::amEllipse})
        for (double zoom : {1.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << int(mode) << " zoom " << zoom);
            Pad pad;
            pad.cad.SetZoom(zoom);
            // Set before the first click, because a new arc takes its mode from the drawing.
            pad.cad.SetArcMode(mode);
            pad.cad.SetShapeTool(TDrawTool::SpElliArc);
            pad.Click(110, 210);
            pad.Click(110, 210);   // a second click on the start is discarded
            pad.Move(180, 150);
            pad.Click(210, 110);
            // Three clicks have given only two distinct points, so the unfinished arc is not
            // counted yet.
            EXPECT_EQ(pad.cad.GetShapesCount(), 0);
            pad.Move(260, 180);
            // The curve through the two points and the mouse is previewed...
            EXPECT_FALSE(pad.cad.Overlay().IsEmpty());
            pad.Click(310, 210);
            ASSERT_EQ(pad.cad.GetShapesCount(), 1);
            // ...and gone once the arc paints itself.
            EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
            auto* arc = dynamic_cast<TMyElliArc*>(pad.Last());
            ASSERT_NE(arc, nullptr);
            EXPECT_EQ(arc->ArcMode(), mode);
            // One point per distinct click: the repeated start appears once, and the mouse moves
            // to (180, 150) and (260, 180) leave nothing behind.
            const std::vector<TPoint> want = {{110, 210}, {210, 110}, {310, 210}};
            EXPECT_EQ(pad.Pixels(*arc), want);
            // Selectable on its curve once drawn.
            EXPECT_TRUE(arc->IsClickedMe(*pad.cad.ControlCanvas(), {110, 205}));
            EXPECT_CONSISTENT(pad.cad);
        }
}

TEST(ArcDrawing, UndoOfAChangeRestoresModeAndStyle)
{
    Pad pad;
    TMyShape* s = pad.cad.CreateAddShapeByName(QStringLiteral("TMyElliArc"), nullptr);
    auto& arc = static_cast<TMyElliArc&>(*s);
    arc.ThePoints = {{10, 50}, {30, 30}, {50, 50}};
    arc.SetArcStyle(TArcStyle::asChord);
    // Must come before the edits below, since undo brings back the state pushed here: chord style
    // and a middle point of (30, 30).
    pad.cad.PushtoUndoRedoShapeList({&arc}, QString::fromLatin1(ACT_CHANGE));
    arc.SetArcMode(TArcMode::amEllipse);
    arc.SetArcStyle(TArcStyle::asSector);
    arc.ThePoints[1] = {30, 10};
    pad.cad.PopFromUndoRedoShapeList();
    auto* back = dynamic_cast<TMyElliArc*>(pad.cad.GetShapeByID(arc.ShapeId));
    ASSERT_NE(back, nullptr);
    // The mode was never set before the push, so this is the one the arc got when it was created.
    EXPECT_EQ(back->ArcMode(), TArcMode::amCircle);
    EXPECT_EQ(back->ArcStyle(), TArcStyle::asChord);
    EXPECT_EQ(back->GetPoint(1), TMyPoint(30, 30));
}

TEST(ArcDrawing, SaveAndLoadKeepEveryField)
{
    TMyCAD cad;
    // Two modes by three styles give six arcs. Ellipse arcs carry a style too, although it closes
    // only circular ones, so it has to survive the file as well.
    for (TArcMode mode : {TArcMode::amCircle, TArcMode::amEllipse})
        for (TArcStyle style : {TArcStyle::asArc, TArcStyle::asChord, TArcStyle::asSector}) {
            auto& arc = static_cast<TMyElliArc&>(*cad.CreateAddShapeByName(QStringLiteral("TMyElliArc"), nullptr));
            // 10.25 and 30.5 are exact in binary, so the points can be compared for equality, and
            // rounding to whole units would show.
            arc.ThePoints = {{10.25f, 50}, {30, 30.5f}, {50, 50}};
            arc.SetArcMode(mode);
            arc.SetArcStyle(style);
        }
    QByteArray bytes;
    ASSERT_TRUE(cad.SaveToStream(bytes)) << cad.FileError().toStdString();
    TMyCAD loaded;
    ASSERT_TRUE(loaded.LoadFromStream(bytes)) << loaded.FileError().toStdString();
    // Stops the test on a mismatch, as the loop uses the same index in both drawings.
    ASSERT_EQ(loaded.GetShapesCount(), cad.GetShapesCount());
    for (int i = 0; i < cad.GetShapesCount(); ++i) {
        const auto& a = static_cast<const TMyElliArc&>(*cad.GetShapeByNo(i));
        // The cast is checked here because the loaded shape's type is itself under test; the
        // source holds only arcs.
        const auto* b = dynamic_cast<const TMyElliArc*>(loaded.GetShapeByNo(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->ArcMode(), a.ArcMode());
        EXPECT_EQ(b->ArcStyle(), a.ArcStyle());
        EXPECT_EQ(b->ThePoints, a.ThePoints);
    }
}
