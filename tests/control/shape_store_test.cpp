/*
 * Checks how a drawing stores its shapes: adding, replacing, finding, renaming and deleting them,
 * undoing deletes, and the indexes and marks used along the way. ShapeNo is a shape's position in
 * the list, and parents, children and connection lines refer to each other by it, so a delete has
 * to shift every later number in all of them; ShapeId stays with the shape. Most tests build a
 * small graph through the fixture, change it through the control, then compare ids and numbers and
 * run the invariant checker. References to shapes stay good while other shapes are deleted,
 * because the list holds pointers.
 */
#include "drawing_fixture.h"

#include "engine/control/files/tvd_format.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/shapes/link_points.h"
#include "engine/shapes/shape_factory.h"
#include "engine/shapes/shape_marks.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace tarvok;
using tarvok::testing::Drawing;

namespace {
// Ids survive renumbering, so the result shows which shapes are left and in what order.
std::vector<int> idsInOrder(const TMyCAD& cad)
{
    std::vector<int> ids;
    for (const auto& s : cad.MyShapes())
        ids.push_back(s->ShapeId);
    return ids;
}
// ACells cells in rows of APerRow: a symbol grouped with its part, and a wire from the
// symbol before; cell i > 0 is part 3i - 1, symbol 3i, wire 3i + 1.
void addChainOfSymbols(Drawing& d, int ACells, int APerRow)
{
    TMyShape* before = nullptr;
    // Cell 0 has no wire and adds two shapes, part 0 and symbol 1; each later cell adds three, so
    // cell 1 is 2, 3 and 4. The order of the adds fixes these numbers, and n cells make 3n - 1
    // shapes.
    for (int i = 0; i < ACells; ++i) {
        const float x = float(i % APerRow) * 30, y = float(i / APerRow) * 30;
        TMyShape& part = d.Add("TMyRectangle", {{x, y}, {x + 10, y + 10}});
        TMyShape& symbol = d.AddWithLinkPoints(2);
        // Replaces the default points the fixture gave the symbol, so its centre has to be
        // computed again.
        symbol.ThePoints = {{x, y}, {x + 20, y + 20}};
        symbol.CenterPoint = symbol.ComputeCenterPoint(4);
        Drawing::Group(symbol, {&part});
        // The wire runs from link point 1 of the previous symbol to link point 0 of this one,
        // which is why each symbol has two.
        if (before)
            d.Connect(before, 1, &symbol, 0);
        before = &symbol;
    }
}
} // namespace

TEST(ShapeStore, AddedShapesAreNumberedNamedAndOnTheCurrentLayer)
{
    Drawing d;
    d.cad.NewLayer(QStringLiteral("Second"), true);
    TMyShape& a = d.Add("TMyLine");
    TMyShape& b = d.Add("TMyCombine");
    EXPECT_EQ(a.ShapeNo, 0);
    EXPECT_EQ(b.ShapeNo, 1);
    EXPECT_EQ(a.ShapeId, 0);
    EXPECT_EQ(b.ShapeId, 1);
    EXPECT_EQ(b.Name(), QStringLiteral("Shape1"));
    EXPECT_EQ(b.Caption(), QStringLiteral("Shape1"));
    EXPECT_EQ(b.LayerId, 1);
    EXPECT_EQ(b.ClassName(), QStringLiteral("TMyCombine"));
    EXPECT_EQ(b.Owner(), &d.cad);
    EXPECT_EQ(d.cad.NextShapeId, 2);
    // An unknown class yields null and uses up no id.
    EXPECT_EQ(d.cad.CreateAddShapeByName(QStringLiteral("TMyNothing"), nullptr), nullptr);
    EXPECT_EQ(d.cad.NextShapeId, 2);
    EXPECT_CONSISTENT(d.cad);

    // A copy takes the source's model under its own number, id and name.
    b.SetInfo(QStringLiteral("X1"));
    // Passing b as the source copies its content, such as the info text, while number, id and name
    // are given anew.
    TMyShape* copy = d.cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), &b);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Info(), QStringLiteral("X1"));
    EXPECT_EQ(copy->ShapeId, 2);
    EXPECT_EQ(copy->ShapeNo, 2);
    EXPECT_EQ(copy->Name(), QStringLiteral("Shape2"));
    EXPECT_EQ(d.cad.GetShapeByName(QStringLiteral("Shape2")), copy);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, ADrawingWithoutLayersRefusesShapesWithAMessage)
{
    Drawing d;
    ASSERT_TRUE(d.cad.DeleteLayerByID(0));
    EXPECT_EQ(d.cad.CurrentLayerId(), -1);
    auto shape = d.cad.CreateShapeByClassName(QStringLiteral("TMyLine"));
    EXPECT_FALSE(d.cad.AddShape(std::move(shape), false, false));
    EXPECT_EQ(d.host.messages, QStringList{QStringLiteral("Error!There is no Layer!")});
    EXPECT_EQ(d.cad.LastError(), QStringLiteral("Error!There is no Layer!"));
    EXPECT_EQ(d.cad.AddShapeByCode(TDrawTool::SpLine, QStringLiteral("L"), {{0, 0}, {1, 1}}, 0, {}), -1);
    EXPECT_EQ(d.cad.GetShapesCount(), 0);
    // Neither refused add used up an id.
    EXPECT_EQ(d.cad.NextShapeId, 0);
    // The drawing goes on working once it has a layer again.
    d.cad.NewLayer(QStringLiteral("Again"), true);
    EXPECT_GE(d.cad.AddShapeByCode(TDrawTool::SpLine, QStringLiteral("L"), {{0, 0}, {1, 1}}, 0, {}), 0);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, AddRefusesIdsTheLookupsCouldNotTellApart)
{
    Drawing d;
    d.Add();
    auto dup = d.cad.CreateShapeByClassName(QStringLiteral("TMyLine"));
    // The true passed last makes the add keep the id the shape carries; 0 already belongs to the
    // first shape.
    dup->ShapeId = 0;
    EXPECT_FALSE(d.cad.AddShape(std::move(dup), false, true));
    auto negative = d.cad.CreateShapeByClassName(QStringLiteral("TMyLine"));
    negative->ShapeId = -4;
    EXPECT_FALSE(d.cad.AddShape(std::move(negative), false, true));
    EXPECT_FALSE(d.cad.AddShape(nullptr, false, false));
    EXPECT_EQ(d.cad.GetShapesCount(), 1);
    // A shape kept with its old id and layer.
    auto kept = d.cad.CreateShapeByClassName(QStringLiteral("TMyLine"));
    kept->ShapeId = 1;
    kept->LayerId = 5;
    EXPECT_TRUE(d.cad.AddShape(std::move(kept), true, true));
    // Keeping an id does not move the counter, so it still equals the id just stored. The shape is
    // read by number below, since the lookup by id does not find ids the counter has not passed.
    EXPECT_EQ(d.cad.NextShapeId, 1);
    EXPECT_EQ(d.cad.GetShapeByNo(1)->LayerId, 5);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, PutShapeAtFillsOrReplacesASlot)
{
    Drawing d;
    d.Add("TMyLine");
    auto next = d.cad.CreateShapeByClassName(QStringLiteral("TMyEllipse"));
    next->ShapeId = 7;
    next->LayerId = 3;
    // Position 1 equals the number of shapes, so this appends.
    EXPECT_TRUE(d.cad.PutShapeAt(1, std::move(next), true));
    EXPECT_EQ(d.cad.GetShapeByNo(1)->LayerId, 3);
    auto replacement = d.cad.CreateShapeByClassName(QStringLiteral("TMyText"));
    replacement->ShapeId = 0;   // the id of the shape it replaces
    // Id 0 is in use, but its holder is the shape being replaced, so it does not count as a
    // duplicate.
    EXPECT_TRUE(d.cad.PutShapeAt(0, std::move(replacement), true));
    EXPECT_EQ(d.cad.GetShapeByNo(0)->ClassName(), QStringLiteral("TMyText"));
    // Position 5 would leave a gap after the two shapes and -1 is no position; both calls leave
    // the list as it was.
    EXPECT_FALSE(d.cad.PutShapeAt(5, d.cad.CreateShapeByClassName(QStringLiteral("TMyLine")), false));
    EXPECT_FALSE(d.cad.PutShapeAt(-1, d.cad.CreateShapeByClassName(QStringLiteral("TMyLine")), false));
    EXPECT_EQ(d.cad.GetShapesCount(), 2);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, ToolsCreateTheirClasses)
{
    Drawing d;
    struct Case { TDrawTool tool; const char* cls; };
    const Case cases[] = {
        {TDrawTool::SpLinkLine, "TMyLinkLine"}, {TDrawTool::SpLine, "TMyLine"}, {TDrawTool::SpRuleLine, "TMyRuleLine"},
        {TDrawTool::SpPolyLine, "TMyPolyLine"}, {TDrawTool::SpRectangle, "TMyRectangle"},
        {TDrawTool::SpLinkPoint, "TMyLinkPoint"}, {TDrawTool::SpLineLinkLine, "TMyLineLinkLine"},
        {TDrawTool::SpEllipse, "TMyEllipse"}, {TDrawTool::SpText, "TMyText"}, {TDrawTool::SpImage, "TMyImage"},
        {TDrawTool::SpPolygon, "TMyPolygon"}, {TDrawTool::SpPolyBezier, "TMyPolyBezier"},
        {TDrawTool::SpElliArc, "TMyElliArc"}, {TDrawTool::SpFreeLine, "TMyFreeLine"}, {TDrawTool::SpBLine, "TMyBLine"},
    };
    for (const auto& c : cases) {
        auto s = d.cad.CreateShapeByTool(c.tool);
        ASSERT_TRUE(s) << c.cls;
        EXPECT_EQ(s->ClassName(), QString::fromLatin1(c.cls));
        EXPECT_EQ(s->Owner(), &d.cad);
    }
    // Tools that select, browse or drag have no class to create and give null.
    for (TDrawTool none : {TDrawTool::SpSelecting, TDrawTool::SpClose, TDrawTool::SpBrowse, TDrawTool::SpDragWhole})
        EXPECT_FALSE(d.cad.CreateShapeByTool(none));
    // A connection line made by the tool takes over the draw style set on the control.
    d.cad.SetLinkLineDrawStyle(TLinkLineDrawStyle::lldsFree);
    auto line = d.cad.CreateShapeByTool(TDrawTool::SpLinkLine);
    EXPECT_EQ(static_cast<TMyLinkLine&>(*line).LinkLineDrawStyle(), TLinkLineDrawStyle::lldsFree);
}

TEST(ShapeStore, AddShapeByCodeChecksThePointCountPerTool)
{
    Drawing d;
    auto pts = [](int n) {
        std::vector<TMyPoint> p;
        for (int i = 0; i < n; ++i)
            p.push_back({float(i * 10), float(i * 5)});
        return p;
    };
    struct Case { TDrawTool tool; int n; bool added; };
    // A Bezier curve needs 3k + 1 points, so 4 and 7 pass and 5 does not. Connection lines and
    // images are refused here with 2 and 4 points.
    const Case cases[] = {
        {TDrawTool::SpLine, 3, false}, {TDrawTool::SpLine, 2, true}, {TDrawTool::SpRuleLine, 1, false},
        {TDrawTool::SpPolyBezier, 5, false}, {TDrawTool::SpPolyBezier, 4, true}, {TDrawTool::SpPolyBezier, 7, true},
        {TDrawTool::SpRectangle, 3, false}, {TDrawTool::SpEllipse, 4, true}, {TDrawTool::SpPolyLine, 1, false},
        {TDrawTool::SpElliArc, 3, true}, {TDrawTool::SpBLine, 2, false}, {TDrawTool::SpBLine, 3, true},
        {TDrawTool::SpLinkLine, 2, false}, {TDrawTool::SpImage, 4, false}, {TDrawTool::SpSelecting, 2, false},
    };
    for (const auto& c : cases) {
        // Read before each call, to show that a refused one leaves the id counter alone.
        const int next = d.cad.NextShapeId;
        const int id = d.cad.AddShapeByCode(c.tool, QStringLiteral("S"), pts(c.n), 0, {});
        EXPECT_EQ(id >= 0, c.added) << int(c.tool) << " with " << c.n;
        EXPECT_EQ(d.cad.NextShapeId, next + (c.added ? 1 : 0));
        EXPECT_CONSISTENT(d.cad);
    }
}

TEST(ShapeStore, AddShapeByCodeBuildsSelectsAndReportsTheShape)
{
    Drawing d;
    TMyShape* reported = nullptr;
    int reportedCount = -1;
    d.cad.OnShapeAdded = [&](TMyShape*& s, int count) {
        reported = s;
        reportedCount = count;
    };
    const int id = d.cad.AddShapeByCode(TDrawTool::SpPolygon, QStringLiteral("P"), {{0, 0}, {10, 0}, {10, 10}}, 0, {});
    TMyShape* p = d.cad.GetShapeByID(id);
    ASSERT_NE(p, nullptr);
    // Three points go in and four are stored: the polygon is closed by repeating its first point.
    EXPECT_EQ(p->ThePoints, (TArrMyPoint{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    EXPECT_EQ(p->Name(), QStringLiteral("P"));
    // The centre is the middle of the bounds, 0 to 10 both ways; the average of the three given
    // points would be (6.7, 3.3).
    EXPECT_EQ(p->CenterPoint, (TMyPoint{5, 5}));
    EXPECT_EQ(p->TextOutPoint, (TMyPoint{5, 20}));
    EXPECT_EQ(reported, p);
    EXPECT_EQ(reportedCount, 1);
    EXPECT_EQ(d.cad.GetSelectedShape(), p);

    const int textId = d.cad.AddShapeByCode(TDrawTool::SpText, QStringLiteral("T"), {{0, 0}, {9, 0}, {9, 9}, {0, 9}}, 0,
                                            QStringLiteral("Hello"));
    EXPECT_EQ(d.cad.GetShapeByID(textId)->Info(), QStringLiteral("Hello"));
    // Adding the text selected it in place of the polygon, not beside it.
    EXPECT_EQ(d.cad.GetSelectedShapesCount(), 1);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, AddShapeByCodeTakesZoomedPointsSeenInTheAxisMode)
{
    Drawing d;
    d.cad.SetPageStyle(TPageStyle::A4);
    d.cad.SetZoom(2);
    const int a = d.cad.AddShapeByCode(TDrawTool::SpLine, QStringLiteral("A"), {{10, 20}, {30, 40}}, 0, {});
    // Points come in as screen pixels and are stored divided by the zoom, so {10, 20} at zoom 2
    // becomes {5, 10}.
    EXPECT_EQ(d.cad.GetShapeByID(a)->ThePoints, (TArrMyPoint{{5, 10}, {15, 20}}));
    // The window makes the control 1123 pixels high at zoom 2.
    d.cad.SetPixelSize(d.cad.PixelWidth(), 1123);
    ASSERT_EQ(d.cad.PixelHeight(), 1123);
    d.cad.SetXYMode(TXYMode::Mode1);
    const int b = d.cad.AddShapeByCode(TDrawTool::SpLine, QStringLiteral("B"), {{10, 20}, {30, 40}}, 0, {});
    const TArrMyPoint& pts = d.cad.GetShapeByID(b)->ThePoints;
    // Y is first mirrored in the pixel height and then divided by the zoom: (1123 - 20) / 2 =
    // 551.5.
    EXPECT_FLOAT_EQ(pts[0].Y, (1123 - 20) / 2.0f);
    EXPECT_FLOAT_EQ(pts[1].Y, (1123 - 40) / 2.0f);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, AddShapeByCodeTurnsAShapeAboutItsOwnMiddle)
{
    Drawing d;
    const int id = d.cad.AddShapeByCode(TDrawTool::SpLine, QStringLiteral("L"), {{100, 100}, {140, 100}}, kPi / 2, {});
    const TMyShape* line = d.cad.GetShapeByID(id);
    // The middle is (120, 100). The first end lies 20 to its left, and a quarter turn takes it to
    // 20 above, (120, 80); the other end lands at (120, 120).
    EXPECT_NEAR(line->ThePoints[0].X, 120, 1e-4);
    EXPECT_NEAR(line->ThePoints[0].Y, 80, 1e-4);
    EXPECT_NEAR(line->ThePoints[1].Y, 120, 1e-4);
    EXPECT_NEAR(line->Angle(), kPi / 2, 1e-6);
}

TEST(ShapeStore, ArcByCentreRadiusAndAngles)
{
    Drawing d;
    // The angles are degrees and grow towards larger Y, so 90 lies at (100, 150), below the
    // centre.
    const int id = d.cad.AddShapeByCode2(TDrawTool::SpElliArc, QStringLiteral("Arc"), {100, 100}, 50, 0, 90, 1.0,
                                         QStringLiteral("ignored"));
    const TMyShape* arc = d.cad.GetShapeByID(id);
    ASSERT_NE(arc, nullptr);
    const TArrMyPoint want{{150, 100}, {50, 100}, {100, 150}};   // start, opposite the start, end
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(arc->ThePoints[i].X, want[i].X, 1e-3) << i;
        EXPECT_NEAR(arc->ThePoints[i].Y, want[i].Y, 1e-3) << i;
    }
    // The 1.0 passed before the text does not turn the arc.
    EXPECT_EQ(arc->Angle(), 0.0f);
    // 270 and -90 name the same direction, so the start is straight up at Y = -10 and the point
    // opposite it at Y = 10.
    const int up = d.cad.AddShapeByCode2(TDrawTool::SpElliArc, QStringLiteral("Arc"), {0, 0}, 10, 270, -90, 0, {});
    EXPECT_NEAR(d.cad.GetShapeByID(up)->ThePoints[0].Y, -10, 1e-4);
    EXPECT_NEAR(d.cad.GetShapeByID(up)->ThePoints[1].Y, 10, 1e-4);
}

// Five shapes: a group (0) with children 1 and 2, a free shape 3 with link points and a line
// (4) from the group to shape 3.
struct FiveShapes : Drawing {
    // Members are initialised in the order they are declared, which gives them the numbers 0 to 4.
    // Moving one would renumber the rest, and the line needs the group and the free shape to exist
    // first.
    TMyShape& group = AddWithLinkPoints(2, "TMyCombine");
    TMyShape& c1 = Add("TMyRectangle");
    TMyShape& c2 = Add("TMyEllipse");
    TMyShape& free = AddWithLinkPoints(1, "TMyLineLinkLine");
    TMyLinkLine& line = Connect(&group, 1, &free, 0);
    FiveShapes() { Group(group, {&c1, &c2}); }
};

TEST(ShapeStore, DeletingRenumbersEveryRelation)
{
    FiveShapes d;
    EXPECT_CONSISTENT(d.cad);
    // Only number 2 goes, so the free shape moves from 3 to 2 and the line from 4 to 3; the checks
    // below follow these two numbers through the line's end, the link list and the child list.
    ASSERT_TRUE(d.cad.DeleteShapeById(d.c2.ShapeId, true));   // number 2
    EXPECT_EQ(idsInOrder(d.cad), (std::vector<int>{0, 1, 3, 4}));
    TMyLinkLine& line = static_cast<TMyLinkLine&>(d.At(3));
    EXPECT_EQ(line.StartSpNo(), 0);
    EXPECT_EQ(line.EndSpNo(), 2);
    EXPECT_EQ(d.At(2).LinkShapesNo, (TMyShapeNo{3}));
    EXPECT_EQ(d.At(0).ChildShapesNo, (TMyShapeNo{1}));
    EXPECT_CONSISTENT(d.cad);

    // Deleting the shape at one end frees that end, link point index included.
    ASSERT_TRUE(d.cad.DeleteShapeById(3, false));
    EXPECT_EQ(line.EndSpNo(), -1);
    EXPECT_EQ(line.EndSpPtId(), -1);
    EXPECT_EQ(line.StartSpNo(), 0);
    // The reference still names the same line, now one place further down as the free shape before
    // it is gone.
    EXPECT_EQ(line.ShapeNo, 2);
    EXPECT_EQ(d.At(0).LinkShapesNo, (TMyShapeNo{2}));
    EXPECT_CONSISTENT(d.cad);

    // Deleting the line takes it off its remaining end.
    ASSERT_TRUE(d.cad.DeleteShapeById(4, false));
    EXPECT_TRUE(d.At(0).LinkShapesNo.empty());
    EXPECT_CONSISTENT(d.cad);
}

// Past a quarter of a million shapes the store renumbers on several threads, moving each
// shape to its new place as it goes, while the kept paint bounds follow the new numbers on
// the calling thread; each delete and undo also reuses the list the one before left.
TEST(ShapeStore, ALongListDeletesAndUndoesAsAShortOneDoes)
{
    Drawing d;
    constexpr int kCells = 90000;
    addChainOfSymbols(d, kCells, 300);
    // 90000 cells make 269999 shapes, above the 262144 the test is about; with fewer cells it
    // would quietly stop covering that path.
    ASSERT_GE(d.cad.GetShapesCount(), 1 << 18);
    QImage screen(400, 300, QImage::Format_RGB32);
    {
        // Painting once fills the kept bounds, so that the deletes below have something to
        // renumber; the check after it confirms this.
        QPainter painter(&screen);
        d.cad.Paint(painter, TRect(0, 0, 400, 300));
    }
    ASSERT_TRUE(d.cad.PaintCache().IsValid());

    // Writes each shape's id, number, parent, children, links and wire ends as one line of text,
    // so that the state after an undo can be compared with the state before the delete as a whole.
    const auto relations = [&d] {
        QStringList out;
        for (const auto& s : d.cad.MyShapes()) {
            QString line = QStringLiteral("%1 %2 p%3 c").arg(s->ShapeId).arg(s->ShapeNo).arg(s->ParentShapeNo);
            for (uint32_t no : s->ChildShapesNo)
                line += QStringLiteral(" %1").arg(no);
            line += QStringLiteral(" l");
            for (uint32_t no : s->LinkShapesNo)
                line += QStringLiteral(" %1").arg(no);
            if (const auto* wire = dynamic_cast<const TMyLinkLine*>(s.get()))
                line += QStringLiteral(" e%1.%2 %3.%4").arg(wire->StartSpNo()).arg(wire->StartSpPtId())
                            .arg(wire->EndSpNo()).arg(wire->EndSpPtId());
            out << line;
        }
        return out;
    };
    const QStringList was = relations();
    const int count = d.cad.GetShapesCount();
    // Cell i > 0 is its part 3i - 1, its symbol 3i and the wire 3i + 1 from the symbol
    // before: the symbol of the third cell, then one in the middle of the list.
    for (int symbolNo : {6, 3 * (kCells / 2)}) {
        // The references are taken while the old numbers hold; after the delete the same shapes
        // are found under other numbers.
        TMyShape& symbol = d.At(symbolNo);
        const TMyShape& wireIn = d.At(symbolNo + 1);
        const TMyShape& last = d.At(count - 1);
        ASSERT_EQ(symbol.ClassName(), QStringLiteral("TMyCombine"));
        d.cad.DeSelectedAllShapesByCode();
        d.cad.SelectShapeByCode(symbol.ShapeId, true);
        ASSERT_TRUE(d.cad.DeleteSelectedShapes());
        // The symbol and its part went; the wires that reached it lost that end.
        EXPECT_EQ(d.cad.GetShapesCount(), count - 2);
        // The wire sat one place after the symbol and two shapes before it are gone: symbolNo + 1
        // - 2.
        EXPECT_EQ(wireIn.ShapeNo, symbolNo - 1);
        EXPECT_EQ(static_cast<const TMyLinkLine&>(wireIn).EndSpNo(), -1);
        EXPECT_EQ(last.ShapeNo, count - 3);
        // The last wire ends at the last symbol, which moved from count - 2 to count - 4.
        EXPECT_EQ(static_cast<const TMyLinkLine&>(last).EndSpNo(), count - 4);
        // This is the symbol of the last cell but one, formerly count - 5. Its wire in moved from
        // count - 4 to count - 6 and its wire out from count - 1 to count - 3.
        EXPECT_EQ(d.At(count - 7).LinkShapesNo, (TMyShapeNo{uint32_t(count - 6), uint32_t(count - 3)}));
        // The full check runs in one round while the shapes are missing; the one after the loop
        // covers the list after the last undo.
        if (symbolNo == 6) {
            EXPECT_CONSISTENT(d.cad);
        }
        d.cad.PopFromUndoRedoShapeList();
        // Each undo has to restore the list exactly, also because the next round computes its
        // numbers from the original layout.
        EXPECT_EQ(relations(), was);
    }
    EXPECT_CONSISTENT(d.cad);
}

// A drawing read from a file hands the routes its combines by number, not made into items
// yet: deletes of groups (a symbol and its part, one or two at once) and their undos move
// those numbers by the places removed and put back, as a fresh look at the drawing finds.
TEST(ShapeStore, TheCombinesAFileNamedFollowDeletesOfGroupsAndTheirUndos)
{
    Drawing d;
    addChainOfSymbols(d, 40, 8);
    QByteArray bytes;
    TFileError error;
    ASSERT_TRUE(TDrawingFile::Save(d.cad, bytes, error)) << error.Text().toStdString();
    // The round trip through bytes gives the drawing the state of one read from a file; shapes
    // merely added in memory would not.
    ASSERT_TRUE(TDrawingFile::Load(d.cad, bytes.constData(), size_t(bytes.size())));
    EXPECT_CONSISTENT(d.cad);
    const int count = d.cad.GetShapesCount();
    // Cell i > 0: its part 3i - 1, its symbol 3i, the wire from the one before 3i + 1.
    for (const std::vector<int>& cells : std::vector<std::vector<int>>{{1}, {20, 5}, {39}, {2, 3}}) {
        // Ids are collected before anything changes, from numbers that hold in every round because
        // each undo puts the shapes back in place.
        std::vector<int> ids;
        for (int cell : cells)
            ids.push_back(d.At(3 * cell).ShapeId);
        d.cad.DeSelectedAllShapesByCode();
        // With false a shape joins those already selected; the count below, two fewer for each
        // cell, depends on all of them being selected.
        for (int id : ids)
            d.cad.SelectShapeByCode(id, false);
        ASSERT_TRUE(d.cad.DeleteSelectedShapes());
        EXPECT_EQ(d.cad.GetShapesCount(), count - 2 * int(cells.size()));
        EXPECT_CONSISTENT(d.cad);
        d.cad.PopFromUndoRedoShapeList();
        EXPECT_EQ(d.cad.GetShapesCount(), count);
        EXPECT_CONSISTENT(d.cad);
    }
}

TEST(ShapeStore, DeletingAGroupTakesItsDescendantsDeepestFirst)
{
    Drawing d;
    TMyShape& top = d.Add("TMyGroup");
    TMyShape& inner = d.Add("TMyGroup");
    TMyShape& leaf = d.Add("TMyLine");
    TMyShape& other = d.Add("TMyLine");
    // Two levels of nesting: only the top group is named in the delete, and both the inner group
    // and its leaf have to go with it.
    Drawing::Group(top, {&inner});
    Drawing::Group(inner, {&leaf});
    std::vector<int> order;
    d.cad.OnShapeDeleted = [&](TMyShape* s) { order.push_back(s->ShapeId); };
    ASSERT_TRUE(d.cad.DeleteShapeById(top.ShapeId, true));
    EXPECT_EQ(order, (std::vector<int>{0}));   // one event, for the shape asked for
    EXPECT_EQ(idsInOrder(d.cad), (std::vector<int>{3}));
    // The unrelated line is the same object as before and moves from number 3 to 0.
    EXPECT_EQ(&d.At(0), &other);
    EXPECT_EQ(other.ShapeNo, 0);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, ALockedDescendantSurvivesAsATopLevelShape)
{
    Drawing d;
    TMyShape& group = d.Add("TMyGroup");
    TMyShape& kept = d.Add("TMyLine");
    TMyShape& gone = d.Add("TMyLine");
    Drawing::Group(group, {&kept, &gone});
    kept.SetLocked(true);
    ASSERT_TRUE(d.cad.DeleteShapeById(group.ShapeId, true));
    ASSERT_EQ(d.cad.GetShapesCount(), 1);
    EXPECT_EQ(&d.At(0), &kept);
    // The group had number 0, which the kept line now has itself; an old parent number left in
    // place would make the line its own parent.
    EXPECT_EQ(kept.ParentShapeNo, -1);
    EXPECT_CONSISTENT(d.cad);

    // A locked shape itself is not deleted.
    EXPECT_FALSE(d.cad.DeleteShapeById(kept.ShapeId, true));
    EXPECT_FALSE(d.cad.DeleteShapeById(99, true));
    EXPECT_EQ(d.cad.GetShapesCount(), 1);
}

TEST(ShapeStore, DeletingSurvivesACycleOfParentNumbers)
{
    Drawing d;
    TMyShape& a = d.Add("TMyGroup");
    TMyShape& b = d.Add("TMyGroup");
    d.Add("TMyLine");
    Drawing::Group(a, {&b});
    Drawing::Group(b, {&a});   // damaged: each is the other's parent
    // Shows that the damage is really there before the walks are tried on it.
    EXPECT_FALSE(CheckInvariants(d.cad).isEmpty());
    // A cycle has no real top, so the check asks only that the walk ends and returns some shape.
    EXPECT_EQ(d.cad.GetTopParentShape(&a) != nullptr, true);
    // The walk down from a reaches b and then a again; it has to end there and remove each of them
    // once, leaving only the line.
    ASSERT_TRUE(d.cad.DeleteShapeById(a.ShapeId, false));
    EXPECT_EQ(idsInOrder(d.cad), (std::vector<int>{2}));
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, DeleteSelectedRefusesALockedShapeAndTakesJunctionLinesOnce)
{
    Drawing d;
    TMyShape& j1 = d.AddWithLinkPoints(1, "TMyLineLinkLine");
    TMyShape& j2 = d.AddWithLinkPoints(1, "TMyLineLinkLine");
    TMyShape& sym = d.AddWithLinkPoints(1, "TMyCombine");
    // The shapes are j1, j2 and sym at 0 to 2, then the lines between, toSymbol and elsewhere at 3
    // to 5.
    TMyLinkLine& between = d.Connect(&j1, 0, &j2, 0);
    TMyLinkLine& toSymbol = d.Connect(&j1, 0, &sym, 0);
    TMyLinkLine& elsewhere = d.Connect(&sym, 0, nullptr, -1);
    (void)between;
    (void)toSymbol;
    sym.SetLocked(true);
    d.cad.AddWorkingShape(&j1);
    d.cad.AddWorkingShape(&sym);
    // One locked shape in the selection refuses the whole delete, so the unlocked junction stays
    // too.
    EXPECT_FALSE(d.cad.DeleteSelectedShapes());
    EXPECT_EQ(d.cad.GetShapesCount(), 6);

    d.cad.ClearWorkingShapes();
    d.cad.AddWorkingShape(&j1);
    // Deleting a junction takes its lines along, while a deleted symbol only frees their ends. The
    // line between j1 and j2 is listed by both and must not be removed twice.
    d.cad.AddWorkingShape(&j2);
    int events = 0;
    d.cad.OnShapeDeleted = [&](TMyShape*) { ++events; };
    ASSERT_TRUE(d.cad.DeleteSelectedShapes());
    EXPECT_EQ(events, 4);   // two junctions, two lines: the line between them once
    EXPECT_EQ(idsInOrder(d.cad), (std::vector<int>{2, 5}));
    // What is left is sym, moved from 2 to 0, and elsewhere, moved from 5 to 1. The list of sym
    // drops toSymbol and follows the other line to its new number.
    EXPECT_EQ(sym.LinkShapesNo, (TMyShapeNo{1}));
    EXPECT_EQ(elsewhere.StartSpNo(), 0);
    EXPECT_EQ(d.cad.GetSelectedShapesCount(), 0);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, HandlersCannotChangeTheListInTheMiddleOfADelete)
{
    Drawing d;
    d.Add();
    d.Add();
    // The handler runs while the delete is under way, when the numbers are changing, so a delete
    // or an add from inside it has to be refused.
    d.cad.OnShapeDeleted = [&](TMyShape*) {
        EXPECT_FALSE(d.cad.DeleteShapeById(1, false));
        EXPECT_EQ(d.cad.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr), nullptr);
    };
    ASSERT_TRUE(d.cad.DeleteShapeById(0, false));
    // Shape 1 is still there although the handler asked for its removal.
    EXPECT_EQ(idsInOrder(d.cad), (std::vector<int>{1}));
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, LookupsByIdNumberAndName)
{
    Drawing d;
    TMyShape& a = d.Add();
    TMyShape& b = d.Add();
    EXPECT_EQ(d.cad.GetShapeByID(1), &b);
    EXPECT_EQ(d.cad.GetShapeByID(-1), nullptr);
    EXPECT_EQ(d.cad.GetShapeNoById(1), 1);
    EXPECT_EQ(d.cad.GetShapeNoById(-1), -1);
    EXPECT_EQ(d.cad.GetShapeByNo(2), nullptr);
    EXPECT_EQ(d.cad.GetShapeByNo(-1), nullptr);
    EXPECT_EQ(d.cad.GetShapeByName(QStringLiteral("Shape0")), &a);
    // Names are compared with their case.
    EXPECT_EQ(d.cad.GetShapeByName(QStringLiteral("shape0")), nullptr);

    // A shape carrying the next id is not found by GetShapeByID until the counter passes it.
    auto ahead = d.cad.CreateShapeByClassName(QStringLiteral("TMyLine"));
    // Carries id 2 while the counter also stands at 2, since adding with its own id does not
    // advance it.
    ahead->ShapeId = d.cad.NextShapeId;
    ASSERT_TRUE(d.cad.AddShape(std::move(ahead), false, true));
    EXPECT_EQ(d.cad.GetShapeByID(d.cad.NextShapeId), nullptr);
    // The lookup of a number by id is not held to the counter, so it already finds the shape.
    EXPECT_EQ(d.cad.GetShapeNoById(2), 2);

    // Names repeat only when set so; the first in z-order is found, renames are followed.
    b.SetName(QStringLiteral("Shape0"));
    EXPECT_EQ(d.cad.GetShapeByName(QStringLiteral("Shape0")), &a);
    a.SetName(QStringLiteral("Moved"));
    // With the first holder renamed, the lookup has to move on to the second one.
    EXPECT_EQ(d.cad.GetShapeByName(QStringLiteral("Shape0")), &b);
    EXPECT_EQ(d.cad.GetShapeByName(QStringLiteral("Moved")), &a);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, AnEmptyNameNamesNoShape)
{
    // Unnamed shapes stay out of the name index, however they lose or gain a name.
    Drawing d;
    TMyShape& a = d.Add();
    TMyShape& b = d.Add();
    TMyShape& c = d.Add();
    // Two shapes are unnamed at once, so an index that took in empty names would have two entries
    // under the same one.
    a.SetName(QString());
    b.SetName(QString());
    EXPECT_EQ(d.cad.GetShapeByName(QString()), nullptr);
    EXPECT_CONSISTENT(d.cad);
    b.SetName(QStringLiteral("Named"));
    EXPECT_EQ(d.cad.GetShapeByName(QStringLiteral("Named")), &b);
    d.cad.RenameShapeName(QString(), QStringLiteral("Other"));
    EXPECT_EQ(a.Name(), QString()) << "the empty name picks out no shape to rename";
    // An unnamed shape has no entry in the name index, and its removal has to cope with that. The
    // line after it covers a shape that had a name and lost it.
    ASSERT_TRUE(d.cad.DeleteShapeById(a.ShapeId, false));
    c.SetName(QString());
    ASSERT_TRUE(d.cad.DeleteShapeById(c.ShapeId, false));
    EXPECT_EQ(d.cad.GetShapeByName(QStringLiteral("Named")), &b);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, RenameOnlyToAFreeName)
{
    Drawing d;
    TMyShape& a = d.Add();
    TMyShape& b = d.Add();
    // Shape1 is taken, so nothing changes; the next call names a shape that does not exist and
    // changes nothing either.
    d.cad.RenameShapeName(QStringLiteral("Shape0"), QStringLiteral("Shape1"));
    EXPECT_EQ(a.Name(), QStringLiteral("Shape0"));
    d.cad.RenameShapeName(QStringLiteral("Nobody"), QStringLiteral("X"));
    EXPECT_EQ(d.cad.GetShapeByName(QStringLiteral("X")), nullptr);
    d.cad.RenameShapeName(QStringLiteral("Shape1"), QStringLiteral("Main"));
    EXPECT_EQ(b.Name(), QStringLiteral("Main"));
    EXPECT_EQ(d.cad.GetShapeByName(QStringLiteral("Main")), &b);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, LayerQueriesAndBounds)
{
    Drawing d;
    TMyShape& g = d.Add("TMyGroup", {{0, 0}, {10, 10}});
    TMyShape& child = d.Add("TMyLine", {{-5, 2}, {3, 30}});
    Drawing::Group(g, {&child});
    d.cad.NewLayer(QStringLiteral("L1"), true);
    TMyShape& other = d.Add("TMyLine", {{100, 100}, {110, 120}});
    // The count takes in the child, while the list by layer holds top-level shapes only and leaves
    // it out.
    EXPECT_EQ(d.cad.GetShapesCountInALayer(0), 2);
    EXPECT_EQ(d.cad.GetShapesByLayerId(0), (std::vector<TMyShape*>{&g}));
    EXPECT_EQ(d.cad.GetShapesByLayerId(1), (std::vector<TMyShape*>{&other}));
    // The union takes its left side and bottom from the child, -5 and 30, and its top and right
    // side from the group, 0 and 10.
    EXPECT_EQ(d.cad.GetShapesLTRB({&g, &child}), (TMyRect{-5, 0, 10, 30}));
    EXPECT_EQ(d.cad.GetShapesLTRB({}), TMyRect{});
    d.cad.SetZoom(2);
    // The bounds {100, 100, 110, 120} come back multiplied by the zoom of 2.
    EXPECT_EQ(d.cad.GetShapesLTRBInZoom({&other}), (TMyRect{200, 200, 220, 240}));
    EXPECT_EQ(d.cad.GetTopParentShape(&child), &g);
}

TEST(ShapeStore, DeleteAllShapesResetsTheIds)
{
    FiveShapes d;
    // A shape is selected first, so that the delete also has a selection to empty.
    d.cad.AddWorkingShape(&d.c1);
    d.cad.DeleteAllShapes();
    EXPECT_EQ(d.cad.GetShapesCount(), 0);
    EXPECT_EQ(d.cad.NextShapeId, 0);
    EXPECT_EQ(d.cad.GetSelectedShapesCount(), 0);
    EXPECT_EQ(d.Add().ShapeId, 0);
    EXPECT_CONSISTENT(d.cad);
}

TEST(ShapeStore, TheInvariantCheckerNamesWhatIsBroken)
{
    FiveShapes d;
    d.c1.ParentShapeNo = -1;   // the group still lists it
    // The free shape has a single link point, number 0, so 5 is out of range.
    d.line.SetEnd(d.free.ShapeNo, 5);
    const QString report = CheckInvariants(d.cad).join(QLatin1Char('\n'));
    EXPECT_TRUE(report.contains(QStringLiteral("lists child 1"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("link point 5"))) << report.toStdString();
}

TEST(ShapeStore, AnIdWrittenAfterStoringLeavesNoDanglingIndexEntry)
{
    Drawing d;
    TMyShape& group = d.Add("TMyGroup");
    TMyShape& child = d.Add("TMyLine");
    Drawing::Group(group, {&child});
    // The store filed the child under id 1 and is not told of the change, so its index and the
    // shape now disagree.
    child.ShapeId = 40;   // not the store's business, but it must not break it
    EXPECT_EQ(d.cad.GetShapeByID(1), nullptr);
    EXPECT_FALSE(CheckInvariants(d.cad).isEmpty());
    // Looking for an entry under 40 would find none and leave the one under 1 pointing at a
    // deleted shape; the entry has to be found all the same.
    ASSERT_TRUE(d.cad.DeleteShapeById(group.ShapeId, false));   // the child goes with it
    EXPECT_EQ(d.cad.GetShapesCount(), 0);
    EXPECT_EQ(d.cad.GetShapeByID(1), nullptr);
    EXPECT_CONSISTENT(d.cad);
}

// The marks of a walk over the drawing answer by identity, whatever number a shape carries:
// a copy holds its source's number, a shape added later holds one past the marks' list.
TEST(ShapeMarks, AnswerByIdentityForStoredCopiedAndLaterShapes)
{
    Drawing d;
    TMyShape& a = d.Add();
    TMyShape& b = d.Add();
    // Made while the drawing holds two shapes, so the shape added below, number 2, lies past the
    // end of its list.
    TShapeMarks marks(d.cad);
    // The copy carries number 0 like its source, so marks that went by number alone would take one
    // for the other.
    std::unique_ptr<TMyShape> copyOfA = CloneShape(a);
    ASSERT_EQ(copyOfA->ShapeNo, a.ShapeNo);
    TMyShape& later = d.Add();

    EXPECT_FALSE(marks.Insert(nullptr));
    EXPECT_FALSE(marks.Contains(nullptr));
    EXPECT_TRUE(marks.Insert(&a));
    // Insert answers whether the shape is new to the set, so a second call gives false.
    EXPECT_FALSE(marks.Insert(&a));
    EXPECT_TRUE(marks.Contains(&a));
    EXPECT_FALSE(marks.Contains(copyOfA.get()));
    EXPECT_FALSE(marks.Contains(&b));
    // Marking the copy must be remembered separately from its source, and must not show up on b or
    // on the later shape.
    EXPECT_TRUE(marks.Insert(copyOfA.get()));
    EXPECT_FALSE(marks.Insert(copyOfA.get()));
    EXPECT_FALSE(marks.Contains(&b));
    EXPECT_FALSE(marks.Contains(&later));
    EXPECT_TRUE(marks.Insert(&later));
    EXPECT_TRUE(marks.Contains(&later));
    EXPECT_FALSE(marks.Contains(&b));
}

// A set that outgrows its short list keeps every answer it gave while short.
TEST(ShapeMarks, KeepTheirAnswersWhenTheyGrowPastAFew)
{
    Drawing d;
    std::vector<TMyShape*> shapes;
    for (int i = 0; i < 100; ++i)
        shapes.push_back(&d.Add());
    TShapeMarks marks(d.cad);
    // Marks the shapes at even places only and asks about all 100 after each insert. When i is 4,
    // exactly 0, 2 and 4 are marked, so a mark lost or gained while growing shows at the step
    // where it happens.
    for (size_t i = 0; i < shapes.size(); i += 2) {
        EXPECT_TRUE(marks.Insert(shapes[i])) << i;
        EXPECT_FALSE(marks.Insert(shapes[i])) << i;
        for (size_t k = 0; k < shapes.size(); ++k)
            ASSERT_EQ(marks.Contains(shapes[k]), k <= i && k % 2 == 0) << i << " " << k;
    }
}

// A delete of most of a list sets its indexes aside for the undo of its own step, which
// brings the very shapes back. Any other way the same places fill again (here: the removed
// shapes' memory serving shapes of other ids and names) must find the shapes of now.
TEST(ShapeStore, IndexesSetAsideServeOnlyTheUndoOfTheirOwnStep)
{
    // The ways the removed places can fill again: the undo of the same step, the undo of a
    // different one, an undo after a commit that named no step, and an insert with no undo
    // announced.
    enum class TBack { OwnUndo, OtherUndo, NoStepOwnsThem, NoUndo };
    for (const TBack back : {TBack::OwnUndo, TBack::OtherUndo, TBack::NoStepOwnsThem, TBack::NoUndo}) {
        SCOPED_TRACE(int(back));
        Drawing d;
        // The store is driven directly here; the drawing only serves as owner of the shapes. Being
        // declared later, the store is destroyed first, before that owner.
        TShapeStore store;
        for (int i = 0; i < 10; ++i) {
            std::unique_ptr<TMyShape> s = CreateShapeByClassName(QStringLiteral("TMyRectangle"), &d.cad);
            s->ShapeId = i;
            s->SetName(QStringLiteral("R%1").arg(i));
            store.Put(i, std::move(s));
        }
        // Marks nine of the ten shapes and keeps the one at position 0, so the store is not
        // emptied.
        std::vector<char> remove(10, 1);
        remove[0] = 0;
        // Only the addresses matter, as tokens for two different steps; both values are 0.
        const int ownStep = 0, otherStep = 0;
        TShapeList removed;
        // Parking has to be on while the shapes are removed and the step is committed; the commit
        // then ties the indexes set aside to that step, or to none when given null.
        store.SetParking(true);
        store.RemoveMarked(remove, &removed);
        store.StepCommitted(back == TBack::NoStepOwnsThem ? nullptr : &ownStep);
        store.SetParking(false);
        if (back != TBack::OwnUndo)
            for (const auto& s : removed) {
                // The same objects come back as other shapes, id 1 as 101 and R1 as R1b, so
                // indexes set aside before would answer for ids and names that are gone.
                s->ShapeId += 100;
                s->SetName(s->Name() + QStringLiteral("b"));
            }
        // Announces the undo before the shapes return. In the other two cases nothing is announced
        // and the insert has to manage without the indexes set aside.
        if (back == TBack::OwnUndo || back == TBack::OtherUndo)
            store.UndoTaking(back == TBack::OwnUndo ? &ownStep : &otherStep);
        std::vector<std::pair<int, std::unique_ptr<TMyShape>>> items;
        // Position 0 was kept, so removed shape j goes back to position j + 1.
        for (size_t j = 0; j < removed.size(); ++j)
            items.emplace_back(int(j) + 1, std::move(removed[j]));
        store.InsertAt(std::move(items));
        // Whatever is still set aside is dropped before the checks, so the lookups below are
        // answered by the store's current indexes.
        store.DropParked();
        EXPECT_TRUE(store.IndexProblems().isEmpty()) << store.IndexProblems().join('\n').toStdString();
        for (const auto& s : store.Shapes()) {
            EXPECT_EQ(store.FindById(s->ShapeId), s.get());
            EXPECT_EQ(store.FindByName(s->Name()), s.get());
        }
    }
}
