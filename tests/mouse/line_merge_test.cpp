// Joining lines drawn end to end: a straight line from the end of one line to the end of
// another replaces the three by one polyline; everything else stays a separate line.
#include "mouse_fixture.h"

#include "engine/shapes/lines.h"

#include <functional>

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

// The points are assigned straight into the shape, so its centre is computed again after them. The
// returned reference is good only while the control keeps the shape, and a join deletes it.
TMyShape& AddLine(TMyCAD& cad, const char* cls, TArrMyPoint pts)
{
    TMyShape* s = cad.CreateAddShapeByName(QString::fromLatin1(cls), nullptr);
    EXPECT_NE(s, nullptr);
    s->ThePoints = std::move(pts);
    s->CenterPoint = s->ComputeCenterPoint(4);
    return *s;
}

// Two lines lie on y = 100 with a gap from x = 200 to x = 300 for the stroke to bridge. Their ids
// are kept, not pointers, because a join deletes both shapes and undo brings them back under the
// same ids.
struct MergePad : Pad {
    int aId = -1, bId = -1;
    int added = 0, deleted = 0;

    explicit MergePad(double zoom = 1.0)
    {
        cad.SetZoom(zoom);
        cad.SetMergeLineShape(true);
        aId = AddLine(cad, "TMyLine", {{100, 100}, {200, 100}}).ShapeId;            // A0, A1
        bId = AddLine(cad, "TMyPolyLine", {{300, 100}, {350, 150}, {400, 100}}).ShapeId;   // B0, B1, B2
        // The undo list is cleared and the counters are hooked up after the two lines are in, so
        // steps, added and deleted start from zero and count just what the stroke does.
        cad.ClearAllUndoStuff();
        cad.OnShapeAdded = [this](TMyShape*&, int) { ++added; };
        cad.OnShapeDeleted = [this](TMyShape*) { ++deleted; };
        cad.SetShapeTool(TDrawTool::SpLine);
    }
    // A line by two clicks between points in drawing units, moving over the way.
    void DrawLine(TMyPoint from, TMyPoint to)
    {
        // Mouse events are in zoomed pixels: at zoom 2 the end of A at (200, 100) is clicked at
        // (400, 200).
        const double z = cad.Zoom();
        const int x0 = int(from.X * z), y0 = int(from.Y * z), x1 = int(to.X * z), y1 = int(to.Y * z);
        Click(x0, y0);
        // The detour 30 pixels off the straight way shows that positions passed between the clicks
        // leave no trace in the result.
        Move((x0 + x1) / 2, (y0 + y1) / 2 + 30);
        Move(x1, y1);
        Click(x1, y1);
    }
};

const TMyPoint A0{100, 100}, A1{200, 100}, B0{300, 100}, B1{350, 150}, B2{400, 100};

} // namespace

// The line under the start of the stroke is turned so that it finishes there, and the line under
// the end so that it begins there. From A0 to B0, A is reversed to A1, A0 and B follows as B0, B1,
// B2. The stroke adds no points of its own, so 2 + 3 points give 5.
TEST(LineMerging, ALineBetweenTwoLineEndsJoinsThemInTheOrderOfTheStroke)
{
    struct Case {
        TMyPoint from, to;
        TArrMyPoint joined;
    };
    const Case cases[] = {
        {A1, B0, {A0, A1, B0, B1, B2}},   // A's end to B's start
        {A0, B0, {A1, A0, B0, B1, B2}},   // start to start
        {A1, B2, {A0, A1, B2, B1, B0}},   // end to end
        {A0, B2, {A1, A0, B2, B1, B0}},   // A's start to B's end
        {B0, A1, {B2, B1, B0, A1, A0}},   // the other way round
        {B2, A0, {B0, B1, B2, A0, A1}},
    };
    for (double zoom : {1.0, 2.0})
        for (const Case& c : cases) {
            // The X values are enough to name a case, as the four line ends lie at 100, 200, 300
            // and 400.
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " from " << c.from.X << " to " << c.to.X);
            MergePad pad(zoom);
            pad.DrawLine(c.from, c.to);
            ASSERT_EQ(pad.cad.GetShapesCount(), 1);
            TMyShape& joined = *pad.Last();
            EXPECT_EQ(joined.ClassName(), QStringLiteral("TMyPolyLine"));
            EXPECT_EQ(joined.ThePoints, c.joined);
            EXPECT_EQ(pad.cad.GetSelectedShape(), &joined);
            EXPECT_EQ(joined.Name(), QStringLiteral("Shape%1").arg(joined.ShapeId));
            // Announced: the drawn line and the polyline; gone: both old lines and the drawn one.
            EXPECT_EQ(pad.added, 2);
            EXPECT_EQ(pad.deleted, 3);
            // A join takes several undo steps, not one, so the loop below pops until the list is
            // empty.
            EXPECT_EQ(pad.cad.GetUndoStepsCount(), 3);
            EXPECT_EQ(pad.cad.HotLinkShape(), nullptr);
            EXPECT_CONSISTENT(pad.cad);

            // Undo brings both lines back as they were and takes the polyline away.
            while (pad.cad.GetUndoStepsCount() > 0)
                pad.cad.PopFromUndoRedoShapeList();
            ASSERT_EQ(pad.cad.GetShapesCount(), 2);
            // Looking the lines up by their old ids also checks that undo restores the ids, which
            // other parts of a drawing may refer to.
            EXPECT_EQ(pad.cad.GetShapeByID(pad.aId)->ThePoints, (TArrMyPoint{A0, A1}));
            EXPECT_EQ(pad.cad.GetShapeByID(pad.bId)->ThePoints, (TArrMyPoint{B0, B1, B2}));
            EXPECT_CONSISTENT(pad.cad);
        }
}

// A join needs two ends that belong to two different lines. Each case breaks one part of that: the
// switch is off, a touch is on a middle point or segment, both ends are of the same line, or one
// side of the stroke meets nothing.
TEST(LineMerging, LinesThatDoNotMeetTwoEndsOfTwoLinesStaySeparate)
{
    struct Case {
        const char* what;
        TMyPoint from, to;
        bool mergeOn;
    };
    const Case cases[] = {
        {"merging off", A1, B0, false},
        {"T-touch on the middle of A", {150, 100}, B0, true},
        {"onto the middle point of B", A1, B1, true},
        {"both ends of one line", B0, B2, true},
        {"from an end into empty space", A1, {250, 300}, true},
        {"from empty space onto an end", {250, 300}, B0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MergePad pad;
        // Overrides the merging that the MergePad constructor has switched on.
        pad.cad.SetMergeLineShape(c.mergeOn);
        pad.DrawLine(c.from, c.to);
        // A, B and the drawn line. The single undo step checked below belongs to the drawn line,
        // so a refused join must not leave steps of its own.
        ASSERT_EQ(pad.cad.GetShapesCount(), 3);
        EXPECT_EQ(pad.Last()->ClassName(), QStringLiteral("TMyLine"));
        EXPECT_EQ(pad.Last()->ThePoints, (TArrMyPoint{c.from, c.to}));
        EXPECT_EQ(pad.cad.GetUndoStepsCount(), 1);
        EXPECT_EQ(pad.deleted, 0);
        EXPECT_CONSISTENT(pad.cad);
    }
}

TEST(LineMerging, OnlyPlainLinesAndPolylinesJoinAndLockedLinesStay)
{
    // A polygon's corner, or a locked line's end, is no end to join.
    MergePad pad;
    // The last point repeats the first to close the polygon; the stroke aims at the corner (200,
    // 300).
    AddLine(pad.cad, "TMyPolygon", {{100, 300}, {200, 300}, {150, 350}, {100, 300}});
    // Drops what adding the polygon may have recorded, so that the count below is the stroke's
    // alone.
    pad.cad.ClearAllUndoStuff();
    pad.cad.SetShapeTool(TDrawTool::SpLine);
    pad.DrawLine(A1, {200, 300});
    EXPECT_EQ(pad.cad.GetShapesCount(), 4);
    EXPECT_EQ(pad.cad.GetUndoStepsCount(), 1);

    MergePad locked;
    // Just B is locked, yet A must keep its points as well: a join that cannot take both lines
    // takes neither.
    locked.cad.GetShapeByID(locked.bId)->SetLocked(true);
    locked.DrawLine(A1, B0);
    EXPECT_EQ(locked.cad.GetShapesCount(), 3);
    EXPECT_EQ(locked.cad.GetShapeByID(locked.aId)->ThePoints, (TArrMyPoint{A0, A1}));
    EXPECT_EQ(locked.cad.GetUndoStepsCount(), 1);
    EXPECT_CONSISTENT(locked.cad);
}

TEST(LineMerging, TheJoinedPolylineStaysWhereTheLinesWereInEveryAxisMode)
{
    // The axis mode is changed after the lines are stored, and the stroke still runs through
    // zoomed pixels, here from (400, 200) to (600, 200). The expected points are the ones stored
    // at the start, so the join must not shift or mirror them.
    MergePad pad(2.0);
    pad.cad.SetPixelSize(800, 600);
    pad.cad.SetXYMode(TXYMode::Mode1);
    pad.DrawLine(A1, B0);
    ASSERT_EQ(pad.cad.GetShapesCount(), 1);
    EXPECT_EQ(pad.Last()->ThePoints, (TArrMyPoint{A0, A1, B0, B1, B2}));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(LineMerging, TheLineEndUnderTheMouseIsMarked)
{
    MergePad pad;
    TMyShape* A = pad.cad.GetShapeByID(pad.aId);
    TMyShape* B = pad.cad.GetShapeByID(pad.bId);
    // One pixel off A1 in both directions still counts as on it; index 1 is the second point of A.
    pad.Move(201, 99);
    EXPECT_EQ(pad.cad.HotLinkShape(), A);
    EXPECT_EQ(pad.cad.HotLinkId(), 1);
    EXPECT_EQ(pad.cad.HotLinkOverlay().Count(), 1u);
    // The same index on another line moves the mark there.
    pad.cad.GetShapeByID(pad.bId)->ThePoints = {B0, B2};
    // The points were changed directly in the shape, so the repaint is asked for by hand.
    pad.cad.RepaintShapes({B});
    pad.Move(399, 101);
    EXPECT_EQ(pad.cad.HotLinkShape(), B);
    EXPECT_EQ(pad.cad.HotLinkId(), 1);
    EXPECT_EQ(pad.cad.HotLinkOverlay().Count(), 1u);
    pad.Move(250, 250);
    EXPECT_EQ(pad.cad.HotLinkShape(), nullptr);
    EXPECT_TRUE(pad.cad.HotLinkOverlay().IsEmpty());
    // Another tool forgets the mark.
    pad.Move(100, 100);
    EXPECT_EQ(pad.cad.HotLinkShape(), A);
    // The mark must go with the change of tool itself, without waiting for another mouse move.
    pad.cad.SetShapeTool(TDrawTool::SpSelecting);
    EXPECT_EQ(pad.cad.HotLinkShape(), nullptr);
    EXPECT_TRUE(pad.cad.HotLinkOverlay().IsEmpty());
}

TEST(LineMerging, LinesInGroupsHiddenOrOnHiddenLayersNeverJoin)
{
    struct Case {
        const char* what;
        // It returns void because ASSERT_GE leaves the function it stands in with a plain return.
        std::function<void(TMyCAD&, TMyShape& B)> prepare;
    };
    const Case cases[] = {
        {"B inside a group",
         [](TMyCAD& cad, TMyShape& B) {
             // The second member of the group lies at y = 300, away from the stroke, which stays
             // between y = 100 and y = 130.
             TMyShape& other = AddLine(cad, "TMyLine", {{300, 300}, {400, 300}});
             ASSERT_GE(cad.GroupShapes({&B, &other}, false), 0);
         }},
        {"B inside a locked group",
         [](TMyCAD& cad, TMyShape& B) {
             TMyShape& other = AddLine(cad, "TMyLine", {{300, 300}, {400, 300}});
             const int g = cad.GroupShapes({&B, &other}, false);
             ASSERT_GE(g, 0);
             // The lock is set on the group, while B itself stays unlocked.
             cad.GetShapeByID(g)->SetLocked(true);
         }},
        {"B hidden", [](TMyCAD&, TMyShape& B) { B.SetVisible(false); }},
        {"B on a hidden layer",
         [](TMyCAD& cad, TMyShape& B) { B.LayerId = cad.NewLayer(QStringLiteral("Ukryta"), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MergePad pad;
        TMyShape& B = *pad.cad.GetShapeByID(pad.bId);
        c.prepare(pad.cad, B);
        pad.cad.ClearAllUndoStuff();
        pad.cad.SetShapeTool(TDrawTool::SpLine);
        // Counted after the preparation, since grouping changes the number of shapes; the stroke
        // must then add exactly one.
        const int before = pad.cad.GetShapesCount();
        const TArrMyPoint bPoints = B.ThePoints;
        pad.DrawLine(A1, B0);
        EXPECT_EQ(pad.cad.GetShapesCount(), before + 1);
        EXPECT_EQ(pad.Last()->ClassName(), QStringLiteral("TMyLine"));
        // B is looked up again by id because a wrong join would have deleted it and left the
        // reference dangling.
        ASSERT_NE(pad.cad.GetShapeByID(pad.bId), nullptr);
        EXPECT_EQ(pad.cad.GetShapeByID(pad.bId)->ThePoints, bPoints);
        EXPECT_EQ(pad.cad.GetUndoStepsCount(), 1);
        EXPECT_CONSISTENT(pad.cad);
    }
}

TEST(LineMerging, TheJoinedPolylineKeepsTheFirstLinesStyleAndLayer)
{
    MergePad pad;
    const int layer = pad.cad.NewLayer(QStringLiteral("Instalacja"), true);
    // The current layer is made different from the layer of the lines. Otherwise the layer check
    // below would pass even if the polyline simply landed on the current layer.
    pad.cad.SetCurrentLayerId(pad.cad.GetLayerIdByNo(0));
    for (int id : {pad.aId, pad.bId}) {
        auto& line = static_cast<TMyLine&>(*pad.cad.GetShapeByID(id));
        line.Pen().SetColor(clRed);
        line.Pen().SetWidth(3);
        line.LayerId = layer;
    }
    auto& A = static_cast<TMyLine&>(*pad.cad.GetShapeByID(pad.aId));
    // Arrow, brush and user data are set on A alone, the line the stroke starts from, so finding
    // them on the polyline shows that they came from A and not from B.
    A.SetArrowStyle(TArrowStyle::ALeft);
    A.Brush().SetColor(clBlue);
    A.UserData().AddKeyandValue(QStringLiteral("Obwód"), QStringLiteral("L1"));
    // A copy, because the join deletes A together with its user data.
    const TUserData data = A.UserData();
    ASSERT_NE(pad.cad.CurrentLayerId(), layer);
    pad.DrawLine(A1, B0);
    ASSERT_EQ(pad.cad.GetShapesCount(), 1);
    auto& joined = static_cast<TMyLine&>(*pad.Last());
    EXPECT_EQ(joined.ClassName(), QStringLiteral("TMyPolyLine"));
    EXPECT_EQ(joined.Pen().Color(), clRed);
    EXPECT_EQ(joined.Pen().Width(), 3);
    EXPECT_EQ(joined.Brush().Color(), clBlue);
    EXPECT_EQ(joined.LayerId, layer);
    EXPECT_EQ(joined.ArrowStyle(), TArrowStyle::ALeft);
    EXPECT_EQ(joined.UserData(), data);
    EXPECT_CONSISTENT(pad.cad);
}
