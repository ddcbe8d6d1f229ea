/*
 * Checks what happens to wires when their ends are attached and when a wire is cut at a junction
 * dot. For a cut, FindLinkLineAtPoint first moves the point onto a wire and names the segment,
 * then the split call cuts there. The tests compare both records of a connection, the end kept by
 * the wire and the list of wires kept by the shape. The splits are then undone to show that the
 * old wire returns.
 */
#include "connectors_fixture.h"

#include "engine/control/undo/undo.h"

namespace tarvok::testing {
namespace {

// A four-point wire from symbol a to symbol b, drawn by hand.
struct SplitDrawing : Drawing {
    TMyShape* a;
    TMyShape* b;
    TMyLinkLine* H;
    SplitDrawing()
    {
        // The right link point of a falls on (0,0) and the left one of b on (200,100), so the
        // route set below meets both exactly.
        a = &Symbol(-40, -20);
        b = &Symbol(200, 80);
        H = &Link(*a, 1, *b, 0);
        H->ThePoints = {{0, 0}, {100, 0}, {100, 100}, {200, 100}};
        // Leaves only the test's own steps to be undone or counted.
        cad.ClearAllUndoStuff();
    }
};

TEST(Splitting, ANewLineEndingOnAWireMakesAJunction)
{
    SplitDrawing d;
    auto* N = static_cast<TMyLinkLine*>(d.cad.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
    N->ThePoints = {{10, 50}, {99, 50}};
    // Three units right of the upright segment at x = 100. The search corrects P itself to
    // (100,50), and must pick H although N ends nearby.
    TMyPoint P{103, 50};
    TMyLinkLine* found = nullptr;
    const int segment = d.cad.FindLinkLineAtPoint(P, found, N);
    ASSERT_EQ(segment, 1);
    ASSERT_EQ(found, d.H);
    EXPECT_EQ(Points({P}), "(100,50)");
    const int shapesBefore = d.cad.GetShapesCount();
    ASSERT_TRUE(d.cad.SplitLinkLineByJunction(*N, P, segment, *d.H));
    EXPECT_CONSISTENT(d.cad);
    // The second half of H is added first, then the dot, so K and J are read at these two numbers.
    ASSERT_EQ(d.cad.GetShapesCount(), shapesBefore + 2);
    auto& K = static_cast<TMyLinkLine&>(*d.cad.GetShapeByNo(shapesBefore));
    TMyShape& J = *d.cad.GetShapeByNo(shapesBefore + 1);
    EXPECT_EQ(J.ClassName(), QStringLiteral("TMyLineLinkLine"));
    EXPECT_EQ(K.Name(), QStringLiteral("Shape%1").arg(K.ShapeId));
    EXPECT_EQ(Points(d.H->ThePoints), "(0,0)(100,0)(100,50)");
    EXPECT_EQ(Points(K.ThePoints), "(100,50)(100,100)(200,100)");
    EXPECT_EQ(Points(J.LinkPoints), "(100,50)");
    EXPECT_EQ(Points({N->ThePoints.back()}), "(100,50)");
    for (const TMyLinkLine* end : {d.H, N})
        EXPECT_EQ(end->EndSpNo(), J.ShapeNo);
    EXPECT_EQ(K.StartSpNo(), J.ShapeNo);
    EXPECT_EQ(K.EndSpNo(), d.b->ShapeNo);
    EXPECT_EQ(d.b->LinkShapesNo, TMyShapeNo{uint32_t(K.ShapeNo)});
    EXPECT_EQ(J.LinkShapesNo, (TMyShapeNo{uint32_t(K.ShapeNo), uint32_t(d.H->ShapeNo), uint32_t(N->ShapeNo)}));
    // The pieces sit exactly on the dot: the clean-up before a paint leaves them as they are.
    EXPECT_FALSE(d.H->CleanUpRoute());
    EXPECT_FALSE(K.CleanUpRoute());

    // Four steps; the last one brings H back whole, on b again.
    for (int i = 0; i < 4; ++i) {
        d.cad.PopFromUndoRedoShapeList();
        EXPECT_CONSISTENT(d.cad);
    }
    // N was counted before the split, with a, b and H: 4 shapes, then 6, and 3 after the undo. K,
    // J and N have left the drawing, so only H and b are read from here on.
    EXPECT_EQ(d.cad.GetShapesCount(), shapesBefore - 1);
    EXPECT_EQ(Points(d.H->ThePoints), "(0,0)(100,0)(100,100)(200,100)");
    EXPECT_EQ(d.H->EndSpNo(), d.b->ShapeNo);
    EXPECT_EQ(d.b->LinkShapesNo, TMyShapeNo{uint32_t(d.H->ShapeNo)});
}

TEST(Splitting, AJunctionDroppedOnAWireSplitsIt)
{
    SplitDrawing d;
    // Two units off the first segment: the split has to move the dot onto the wire, and the
    // fraction in X must survive the cut.
    TMyShape& J = d.Junction(50.4f, 2);
    TMyPoint P = J.GetCenterPoint();
    TMyLinkLine* found = nullptr;
    const int segment = d.cad.FindLinkLineAtPoint(P, found, nullptr);
    ASSERT_EQ(segment, 0);
    const int shapesBefore = d.cad.GetShapesCount();
    ASSERT_TRUE(d.cad.SplitLinkLineAtShape(P, *found, J, segment));
    EXPECT_CONSISTENT(d.cad);
    // The dot was already in the drawing, so the one shape the split adds is the second half.
    auto& K = static_cast<TMyLinkLine&>(*d.cad.GetShapeByNo(shapesBefore));
    EXPECT_EQ(Points(d.H->ThePoints), "(0,0)(50.4,0)");
    EXPECT_EQ(Points(K.ThePoints), "(50.4,0)(100,0)(100,100)(200,100)");
    EXPECT_EQ(Points(J.LinkPoints), "(50.4,0)");
    EXPECT_EQ(J.LinkShapesNo, (TMyShapeNo{uint32_t(K.ShapeNo), uint32_t(d.H->ShapeNo)}));

    // The mouse records the dot it placed once the dot has finished itself.
    d.cad.PushtoUndoRedoShapeList({&J}, QString::fromLatin1(ACT_ADD));
    for (int i = 0; i < 3; ++i) {
        d.cad.PopFromUndoRedoShapeList();
        EXPECT_CONSISTENT(d.cad);
    }
    EXPECT_EQ(Points(d.H->ThePoints), "(0,0)(100,0)(100,100)(200,100)");
    EXPECT_EQ(d.H->EndSpNo(), d.b->ShapeNo);
}

TEST(Splitting, RefusedForABadSegment)
{
    SplitDrawing d;
    auto* N = static_cast<TMyLinkLine*>(d.cad.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
    const int shapes = d.cad.GetShapesCount();
    // Four points make segments 0 to 2, so 3 is the first past the end.
    for (int seg : {-1, 3, 9})
        EXPECT_FALSE(d.cad.SplitLinkLineByJunction(*N, {100, 50}, seg, *d.H));
    EXPECT_EQ(d.cad.GetShapesCount(), shapes);
    // Creating N records no step by itself, so a step here would come from a refused split.
    EXPECT_EQ(d.cad.GetUndoStepsCount(), 0);
}

TEST(Attaching, EndsFollowTheLinkPointUnderThePoint)
{
    Drawing d;
    TMyShape& a = d.Symbol(0, 0);
    TMyShape& b = d.Symbol(200, 0);
    TMyLinkLine& w = d.Link(a, 1, b, 0);
    // A new link is left selected, and the selection affects what an end may join, so it is
    // emptied first.
    d.cad.ClearWorkingShapes();
    d.cad.AttachLinkLineEnd(w, 1, {203, 18});   // within 5 pixels of b's left point
    EXPECT_EQ(w.EndSpNo(), b.ShapeNo);
    d.cad.AttachLinkLineEnd(w, 1, {2, 21});     // onto a's left point
    EXPECT_EQ(w.EndSpNo(), a.ShapeNo);
    EXPECT_EQ(w.EndSpPtId(), 0);
    EXPECT_TRUE(b.LinkShapesNo.empty());
    EXPECT_CONSISTENT(d.cad);
    d.cad.AttachLinkLineEnd(w, 0, {500, 500});  // nothing there: free
    EXPECT_EQ(w.StartSpNo(), -1);
    EXPECT_EQ(a.LinkShapesNo, TMyShapeNo{uint32_t(w.ShapeNo)});   // the end is still on a
    EXPECT_CONSISTENT(d.cad);
}

TEST(Attaching, SeveralSelectedShapesDoNotConnectToThemselves)
{
    Drawing d;
    TMyShape& a = d.Symbol(0, 0);
    TMyShape& b = d.Symbol(200, 0);
    TMyLinkLine& w = d.Link(a, 1, b, 0);
    d.cad.ClearWorkingShapes();
    d.cad.AddWorkingShape(&a);
    d.cad.AddWorkingShape(&b);
    // The end sits on b already; with two shapes selected the call frees it rather than leaving it
    // there.
    d.cad.AttachLinkLineEnd(w, 1, {200, 20});
    EXPECT_EQ(w.EndSpNo(), -1);
    d.cad.ClearWorkingShapes();
    d.cad.AddWorkingShape(&b);   // the only selected shape takes part
    d.cad.AttachLinkLineEnd(w, 1, {200, 20});
    EXPECT_EQ(w.EndSpNo(), b.ShapeNo);
    EXPECT_CONSISTENT(d.cad);
}

TEST(CreateLink, LinksOnlyWhatWasAddedAndUndoes)
{
    Drawing d;
    TMyShape& a = d.Symbol(0, 0);
    TMyShape& b = d.Symbol(200, 0);
    int addedEvents = 0;
    d.cad.OnShapeAdded = [&addedEvents](TMyShape*&, int) { ++addedEvents; };
    // A symbol has link points 0 and 1, so 2 is refused, as is the null shape in the next call.
    EXPECT_EQ(d.cad.CreateLink(QStringLiteral("W"), &a, 2, &b, 0), -1);
    EXPECT_EQ(d.cad.CreateLink(QStringLiteral("W"), nullptr, 0, &b, 0), -1);
    const int id = d.cad.CreateLink(QStringLiteral("W1"), &a, 1, &b, 0);
    ASSERT_GE(id, 0);
    // Three calls so far but one event: the refused ones announce nothing.
    EXPECT_EQ(addedEvents, 1);
    EXPECT_EQ(d.cad.IsLinked(&a, &b), id);
    EXPECT_EQ(d.cad.GetSelectedShape(), d.cad.GetShapeByID(id));
    const int second = d.cad.CreateLink(QStringLiteral("W2"), &b, 1, &a, 0);
    EXPECT_EQ(d.cad.IsLinked(&a, &b), id);   // the first listed by a
    EXPECT_EQ(d.cad.IsLinked(&b, &a), id);
    EXPECT_CONSISTENT(d.cad);
    // One step takes back the whole second link.
    d.cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(d.cad.GetShapeByID(second), nullptr);
    EXPECT_CONSISTENT(d.cad);

}

} // namespace
} // namespace tarvok::testing
