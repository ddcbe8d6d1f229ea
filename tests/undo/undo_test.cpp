/*
 * Drives the undo list of a drawing and compares snapshots taken before an edit and after it is
 * taken back. The usual path is to build a Sample or Drawing, take a Snapshot, edit, pop and
 * compare. Where a test records a change by hand, it does so before touching the shapes, since the
 * step keeps the values it finds at that moment. Popping takes back the newest step and returns
 * the id of the step that is then newest, or -1 when none is left. The later tests look at the
 * records themselves, the size limit and the emptying of the list.
 */
#include "undo/undo_fixture.h"

#include "engine/control/undo/undo_list.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/shape_tree.h"
#include "platform/sys/system_clipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace tarvok;
using tarvok::testing::Drawing;
using tarvok::testing::Sample;
using tarvok::testing::Snapshot;

namespace {

// One row of the table below. Its act must leave one undo step and a real difference in the
// drawing, because the test checks both before it pops.
struct RoundTrip {
    const char* name;
    std::function<void(Sample&)> act;
};

void select(Sample& s, std::initializer_list<int> ids)
{
    s.cad().ClearWorkingShapes();
    for (int id : ids)
        s.cad().AddWorkingShape(&s.Id(id));
}

// Moves a group as a whole: top by its own call, then the shapes below it in the loop. No step is
// recorded here, so the caller pushes one first.
void moveTree(TMyCAD& cad, TMyShape& top, double dx, double dy)
{
    top.MoveBy(dx, dy);
    for (TMyShape* d : CollectDescendants(cad, top, TTreeOrder::ParentFirst))
        d->MoveBy(dx, dy);
}

const RoundTrip kRoundTrips[] = {
    {"change: moved, restyled through the group, renamed, hidden, class fields",
     [](Sample& s) {
         TMyShape& g = s.Id(s.g);
         auto& w = static_cast<TMyLinkLine&>(s.Id(s.w));
         auto& p2 = static_cast<TMyLinkPoint&>(s.Id(s.p2));
         // Recorded before the first change, so the copies hold the old values. The wire and the
         // link point are listed beside the group because they are not in its tree and are changed
         // below as well.
         s.cad().PushtoUndoRedoShapeList({&g, &w, &p2}, QString::fromLatin1(ACT_CHANGE));
         moveTree(s.cad(), g, 10, 5);
         TPen pen;
         pen.SetColor(clRed);
         pen.SetWidth(7);
         g.SetPen(pen);   // handed down to every descendant
         g.SetMultiInfo({QStringLiteral("other")});
         g.SetVisible(false);
         g.SetName(QStringLiteral("Renamed"));
         g.UserData().ChangeValueByKey(QStringLiteral("Symbol"), QStringLiteral("Q9"));
         g.LayerId = 1;
         w.IsAutoMode = true;
         w.R = 3;
         w.ThePoints.push_back({1, 2});
         p2.SetSize(40);
         p2.LinkPoints[0] = {9, 9};
     }},
    {"delete of the selection", [](Sample& s) {
         select(s, {s.g, s.a});
         ASSERT_TRUE(s.cad().DeleteSelectedShapes());
     }},
    {"delete by id with the shape's tree", [](Sample& s) { ASSERT_TRUE(s.cad().DeleteShapeById(s.g, true)); }},
    {"delete of a shape on a hidden layer", [](Sample& s) { ASSERT_TRUE(s.cad().DeleteShapeById(s.b, true)); }},
    {"add by code", [](Sample& s) {
         ASSERT_GE(s.cad().AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("R"),
                                          {{1, 1}, {5, 1}, {5, 5}, {1, 5}}, 0, QString()),
                   0);
     }},
    {"paste of a copied symbol", [](Sample& s) {
         // The drawing is handed the address of this clipboard; being static, it outlives the
         // Sample.
         static TMemorySystemClipboard clipboard;
         s.cad().SetSystemClipboard(&clipboard);
         select(s, {s.g});
         s.cad().Copy();
         s.cad().Paste();
         // The Sample holds 10 shapes and the symbol's tree has 5 (the symbol, its line, its
         // ellipse, the nested group and the polygon in it), so one paste gives 15.
         ASSERT_EQ(s.cad().GetShapesCount(), 15);
     }},
    {"group of the selection", [](Sample& s) {
         select(s, {s.a, s.p1});
         ASSERT_GE(s.cad().GroupWorkingShape(), 0);
     }},
    {"ungroup of a symbol", [](Sample& s) { s.cad().UnGroupShape(&s.Id(s.g), true); }},
    {"bring to front", [](Sample& s) { s.cad().BringToFront(&s.Id(s.a), true); }},
    {"bring to front by step", [](Sample& s) { s.cad().BringToFrontByStep(&s.Id(s.a), true); }},
    {"send to back", [](Sample& s) { s.cad().SendToBack(&s.Id(s.p2), true); }},
    {"send to back by step", [](Sample& s) { s.cad().SendToBackByStep(&s.Id(s.g), true); }},
    {"mirror of a symbol", [](Sample& s) { s.Id(s.g).SetIsFlipHorz(true); }},
};

} // namespace

TEST(Undo, EachActionIsTakenBackToTheWholeDrawingAsItWas)
{
    for (const RoundTrip& row : kRoundTrips) {
        SCOPED_TRACE(row.name);
        Sample s;
        const auto before = Snapshot(s.cad());
        row.act(s);
        EXPECT_CONSISTENT(s.cad());
        // One action is one step, however many shapes it touches: the paste adds five shapes and
        // the mirror row merely calls a setter of the symbol, yet each must leave a count of 1.
        ASSERT_EQ(s.cad().GetUndoStepsCount(), 1);
        // Without a difference here, the comparison after the pop would pass even for an act that
        // did nothing.
        EXPECT_NE(tarvok::testing::Differences(before, Snapshot(s.cad())), QString());
        // Selects the wire, which no row removes, so that the pop has a selection to clear.
        s.cad().AddWorkingShape(&s.Id(s.w));
        EXPECT_EQ(s.cad().PopFromUndoRedoShapeList(), -1);
        EXPECT_EQ(s.cad().GetSelectedShapesCount(), 0);
        EXPECT_CONSISTENT(s.cad());
        EXPECT_SAME_DRAWING(before, s.cad());
        EXPECT_EQ(s.cad().GetUndoStepsCount(), 0);
    }
}

// Select all and delete empties the drawing and its lookups at once; the undo brings every
// shape back under its id and name, in its place, with its relations.
TEST(Undo, ADeleteOfEveryShapeComesBackWhole)
{
    Sample s;
    const auto before = Snapshot(s.cad());
    const int count = s.cad().GetShapesCount();
    std::vector<std::pair<int, QString>> named;
    for (const auto& shape : s.cad().MyShapes())
        named.emplace_back(shape->ShapeId, shape->Name());
    s.cad().ClearWorkingShapes();
    s.cad().SelectAllShapes();
    ASSERT_TRUE(s.cad().DeleteSelectedShapes());
    EXPECT_EQ(s.cad().GetShapesCount(), 0);
    EXPECT_CONSISTENT(s.cad());
    for (const auto& [id, name] : named) {
        EXPECT_EQ(s.cad().GetShapeByID(id), nullptr) << id;
        EXPECT_EQ(s.cad().GetShapeByName(name), nullptr) << name.toStdString();
    }
    EXPECT_EQ(s.cad().PopFromUndoRedoShapeList(), -1);
    EXPECT_CONSISTENT(s.cad());
    EXPECT_SAME_DRAWING(before, s.cad());
    ASSERT_EQ(s.cad().GetShapesCount(), count);
    for (const auto& [id, name] : named) {
        const TMyShape* back = s.cad().GetShapeByID(id);
        ASSERT_NE(back, nullptr) << id;
        EXPECT_EQ(back->Name(), name);
        if (!name.isEmpty()) {
            EXPECT_EQ(s.cad().GetShapeByName(name)->ShapeId, id) << name.toStdString();
        }
    }
}

// Ctrl+A and delete over a drawing of thousands of shapes with a few on another layer
// staying, one wire of them ending on a deleted symbol: the lookups are filed again from
// the survivors, and the undo brings every shape back whole, twice over.
TEST(Undo, ADeleteOfMostOfALargeDrawingComesBackWhole)
{
    Drawing d;
    constexpr int kSymbols = 1000;   // 5 shapes each: past the size where most goes at once
    std::vector<TMyShape*> symbols;
    for (int i = 0; i < kSymbols; ++i) {
        const float x = float(i % 40) * 60, y = float(i / 40) * 60;
        TMyShape& frame = d.Add("TMyRectangle", {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}});
        TMyShape& mark = d.Add("TMyLine", {{x, y + 20}, {x + 8, y + 20}});
        TMyShape& symbol = d.AddWithLinkPoints(2, "TMyCombine");
        symbol.ThePoints = frame.ThePoints;
        symbol.LinkPoints = {{x, y + 20}, {x + 40, y + 20}};
        Drawing::Group(symbol, {&frame, &mark});
        d.Add("TMyText", {{x + 44, y}, {x + 56, y}, {x + 56, y + 10}, {x + 44, y + 10}});
        symbols.push_back(&symbol);
    }
    // Chains the symbols from the right link point of one to the left link point of the next: the
    // first wire runs from (40, 20) to (60, 20). 1000 symbols give 999 wires, so layer 0 holds 4 *
    // 1000 + 999 = 4999 shapes.
    for (int i = 0; i + 1 < kSymbols; i += 1) {
        TMyLinkLine& wire = d.Connect(symbols[size_t(i)], 1, symbols[size_t(i + 1)], 0);
        wire.ThePoints = {symbols[size_t(i)]->LinkPoints[1], symbols[size_t(i + 1)]->LinkPoints[0]};
    }
    const int keptLayer = d.cad.NewLayer(QStringLiteral("Frame"), true);
    d.cad.SetCurrentLayerId(keptLayer);
    TMyShape& stay = d.AddWithLinkPoints(1, "TMyCombine");
    stay.ThePoints = {{0, -40}, {10, -40}, {10, -30}, {0, -30}};
    stay.LinkPoints = {{5, -30}};
    // This wire crosses the layers: it starts on the symbol that stays and ends on the first
    // symbol, which is deleted. It is read through this reference in both rounds, so its object
    // has to live through the delete and the undo.
    TMyLinkLine& held = d.Connect(&stay, 0, symbols.front(), 0);
    held.ThePoints = {{5, -30}, {5, -10}, {0, -10}, {0, 20}};
    d.Add("TMyRectangle", {{0, -60}, {20, -60}, {20, -50}, {0, -50}});
    d.cad.SetCurrentLayerId(0);
    d.CheckEveryStep();

    TMyCAD& cad = d.cad;
    const auto before = Snapshot(cad);
    const int count = cad.GetShapesCount();
    std::vector<std::tuple<int, QString, int>> shapes;   // id, name, layer
    for (const auto& shape : cad.MyShapes())
        shapes.emplace_back(shape->ShapeId, shape->Name(), shape->LayerId);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        cad.ClearWorkingShapes();
        cad.SelectAllShapesByLayerId(0);
        ASSERT_TRUE(cad.DeleteSelectedShapes());
        EXPECT_CONSISTENT(cad);
        EXPECT_EQ(cad.GetShapesCount(), 3);
        for (const auto& [id, name, layer] : shapes) {
            const TMyShape* found = cad.GetShapeByID(id);
            // A shape is found exactly when its layer is the kept one. The name lookup must agree
            // with the id lookup, giving null for the deleted shapes.
            EXPECT_EQ(found != nullptr, layer == keptLayer) << id;
            if (!name.isEmpty()) {
                EXPECT_EQ(cad.GetShapeByName(name), found) << name.toStdString();
            }
        }
        // The wire that stays lost its end on the deleted symbol.
        EXPECT_EQ(held.EndSpNo(), -1);
        cad.PopFromUndoRedoShapeList();
        EXPECT_CONSISTENT(cad);
        EXPECT_SAME_DRAWING(before, cad);
        ASSERT_EQ(cad.GetShapesCount(), count);
        for (const auto& [id, name, layer] : shapes) {
            const TMyShape* back = cad.GetShapeByID(id);
            ASSERT_NE(back, nullptr) << id;
            EXPECT_EQ(back->LayerId, layer);
            if (!name.isEmpty()) {
                EXPECT_EQ(cad.GetShapeByName(name), back) << name.toStdString();
            }
        }
    }
}

// The lookups a delete of most of the drawing sets aside come back with its undo only for the
// same shapes left under the same ids and names: whatever became of the shape that stayed
// meanwhile, and of the drawing around it, the undo files every shape under its own id and
// name as they are now.
TEST(Undo, ADeleteOfMostOfTheDrawingIsFiledUnderTheNamesOfNow)
{
    // What happens to the drawing between the delete and its undo. None of these acts may leave a
    // step of its own: the single pop has to reach the delete and return -1, while an extra step
    // would be taken back instead and make it return 0.
    const std::pair<const char*, std::function<void(TMyCAD&, TMyShape&)>> meanwhile[] = {
        {"nothing", [](TMyCAD&, TMyShape&) {}},
        {"the shape left renamed", [](TMyCAD&, TMyShape& s) { s.SetName(QStringLiteral("Renamed")); }},
        {"the shape left deleted", [](TMyCAD& cad, TMyShape& s) { ASSERT_TRUE(cad.DeleteShapeById(s.ShapeId, false)); }},
        {"a shape added", [](TMyCAD& cad, TMyShape&) {
             ASSERT_NE(cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr), nullptr);
         }},
    };
    for (const auto& [what, act] : meanwhile) {
        SCOPED_TRACE(what);
        Drawing d;
        for (int i = 0; i < 12; ++i)
            d.Add("TMyRectangle", {{float(20 * i), 0}, {float(20 * i + 10), 10}});
        const int keptLayer = d.cad.NewLayer(QStringLiteral("Frame"), true);
        d.cad.SetCurrentLayerId(keptLayer);
        TMyShape& stay = d.Add("TMyRectangle", {{0, 40}, {100, 60}});
        const int stayId = stay.ShapeId;
        const QString stayName = stay.Name();
        d.cad.SetCurrentLayerId(0);
        d.CheckEveryStep();
        TMyCAD& cad = d.cad;
        std::vector<std::pair<int, QString>> gone;
        for (const auto& shape : cad.MyShapes())
            if (shape.get() != &stay)
                gone.emplace_back(shape->ShapeId, shape->Name());
        cad.ClearWorkingShapes();
        cad.SelectAllShapesByLayerId(0);
        ASSERT_TRUE(cad.DeleteSelectedShapes());
        act(cad, stay);
        EXPECT_EQ(cad.PopFromUndoRedoShapeList(), -1);
        EXPECT_CONSISTENT(cad);
        for (const auto& [id, name] : gone) {
            const TMyShape* back = cad.GetShapeByID(id);
            ASSERT_NE(back, nullptr) << id;
            EXPECT_EQ(cad.GetShapeByName(name), back) << name.toStdString();
        }
        const TMyShape* left = cad.GetShapeByID(stayId);
        if (left) {
            EXPECT_EQ(cad.GetShapeByName(left->Name()), left);
            // Tests both directions: in the renamed row the old name must no longer lead to this
            // shape, and where the name was kept it still must.
            EXPECT_EQ(cad.GetShapeByName(stayName) == left, left->Name() == stayName);
        }
    }
}

TEST(Undo, MixedStepsAreTakenBackNewestFirst)
{
    Sample s;
    static TMemorySystemClipboard clipboard;
    s.cad().SetSystemClipboard(&clipboard);
    s.cad().SetUndoRedoSize(50);
    // states[i] is the drawing just before step i runs, starting with the untouched Sample, so
    // eight steps give nine entries.
    std::vector<tarvok::testing::TDrawingSnapshot> states{Snapshot(s.cad())};
    // The steps build on each other: the symbol is ungrouped before its line and ellipse are
    // grouped anew, and the nested group is copied and pasted before it is deleted.
    const std::function<void()> steps[] = {
        [&] { s.cad().BringToFront(&s.Id(s.a), true); },
        [&] { s.cad().UnGroupShape(&s.Id(s.g), true); },
        [&] {
            select(s, {s.c1, s.c2});
            s.cad().GroupWorkingShape();
        },
        [&] {
            select(s, {s.g2, s.p1});
            s.cad().Copy();
            s.cad().Paste();
        },
        [&] { s.cad().DeleteShapeById(s.g2, true); },
        [&] {
            TMyShape& p1 = s.Id(s.p1);
            // A change records the lines attached to the shape with it.
            std::vector<TMyShape*> changed{&p1};
            for (TMyLinkLine* line : s.cad().GetAttachedLinkLines({&p1}))
                changed.push_back(line);
            s.cad().PushtoUndoRedoShapeList(changed, QString::fromLatin1(ACT_CHANGE));
            p1.OffsetBy(3, 3);
            p1.SetInfo(QStringLiteral("moved"));
        },
        [&] { s.cad().SendToBackByStep(&s.Id(s.p2), true); },
        [&] {
            select(s, {s.a, s.b});
            s.cad().DeleteSelectedShapes();
        },
    };
    for (const auto& step : steps) {
        step();
        EXPECT_CONSISTENT(s.cad());
        states.push_back(Snapshot(s.cad()));
    }
    ASSERT_EQ(s.cad().GetUndoStepsCount(), int(std::size(steps)));
    // Counts from 7 down to 0: i is compared before it is decremented, so the body never sees the
    // unsigned index wrap. Popping step 7 returns 6, and popping step 0 returns -1.
    for (size_t i = std::size(steps); i-- > 0;) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.cad().PopFromUndoRedoShapeList(), int(i) - 1);
        EXPECT_CONSISTENT(s.cad());
        EXPECT_EQ(tarvok::testing::Differences(states[i], Snapshot(s.cad())).toStdString(), "");
    }
}

TEST(Undo, AttachedLinesComeBackOnTheirLinkPoints)
{
    Sample s;
    const auto before = Snapshot(s.cad());
    ASSERT_TRUE(s.cad().DeleteShapeById(s.p1, true));
    const auto& w = static_cast<const TMyLinkLine&>(s.Id(s.w));
    ASSERT_EQ(w.StartSpNo(), -1);
    s.cad().PopFromUndoRedoShapeList();
    EXPECT_CONSISTENT(s.cad());
    const TMyShape& p1 = s.Id(s.p1);
    // p1 is the seventh shape the Sample adds, hence number 6 counted from 0 and the name Shape6.
    EXPECT_EQ(p1.ShapeNo, 6);
    EXPECT_EQ(p1.Name(), QStringLiteral("Shape6"));
    // Both sides of the relation are checked: the shape lists the wire, and the wire names the
    // shape and its link point 1, the one the Sample connected it to.
    EXPECT_EQ(p1.LinkShapesNo, TMyShapeNo{uint32_t(w.ShapeNo)});
    EXPECT_EQ(w.StartSpNo(), p1.ShapeNo);
    EXPECT_EQ(w.StartSpPtId(), 1);
    EXPECT_EQ(w.EndSpNo(), s.Id(s.p2).ShapeNo);
    EXPECT_SAME_DRAWING(before, s.cad());
}

TEST(Undo, ALockedChildThatOutlivedItsGroupJoinsItAgain)
{
    Sample s;
    // Locked before the snapshot, so the lock belongs to the state the undo must give back. The
    // delete of the symbol's tree passes over a locked child, which stays in the drawing without a
    // parent.
    s.Id(s.c2).SetLocked(true);
    const auto before = Snapshot(s.cad());
    ASSERT_TRUE(s.cad().DeleteShapeById(s.g, true));
    ASSERT_NE(s.cad().GetShapeByID(s.c2), nullptr);
    EXPECT_EQ(s.Id(s.c2).ParentShapeNo, -1);
    s.cad().PopFromUndoRedoShapeList();
    EXPECT_CONSISTENT(s.cad());
    EXPECT_SAME_DRAWING(before, s.cad());
}

TEST(Undo, ARelationTheStepCannotResolveBecomesNone)
{
    Sample s;
    // A child deleted alone: its group is not in the step.
    ASSERT_TRUE(s.cad().DeleteShapeById(s.c1, true));
    s.cad().PopFromUndoRedoShapeList();
    EXPECT_CONSISTENT(s.cad());
    // The child returns to its old number but not to its group, so the drawing differs from the
    // one before the delete and no snapshot is compared.
    EXPECT_EQ(s.Id(s.c1).ShapeNo, 1);
    EXPECT_EQ(s.Id(s.c1).ParentShapeNo, -1);
    // The rectangle holds number 0 and must not end up as the child's parent in place of the
    // group.
    EXPECT_TRUE(s.Id(s.a).ChildShapesNo.empty());
}

TEST(Undo, AShapeWhoseLayerIsGoneComesBackOnTheCurrentLayer)
{
    Sample s;
    // Deleting layer 1 takes the shape on it along and records a step for that shape. The undo
    // brings back the shape but not the layer, so the shape needs another one.
    ASSERT_TRUE(s.cad().DeleteLayerByID(1));
    EXPECT_EQ(s.cad().GetShapeByID(s.b), nullptr);
    s.cad().PopFromUndoRedoShapeList();
    EXPECT_CONSISTENT(s.cad());
    ASSERT_NE(s.cad().GetShapeByID(s.b), nullptr);
    EXPECT_EQ(s.Id(s.b).LayerId, s.cad().CurrentLayerId());
}

TEST(Undo, SavedCopiesSharePicturesAndOwnTheirShapes)
{
    Sample s;
    TMyShape& a = s.Id(s.a);
    s.cad().PushtoUndoRedoShapeList({&a}, QString::fromLatin1(ACT_CHANGE));
    const TMyShape& saved = *s.cad().UndoRedoShapes().back().SavedShape;
    EXPECT_NE(&saved, &a);
    EXPECT_EQ(saved.Brush().Bitmap().get(), a.Brush().Bitmap().get());
    EXPECT_EQ(saved.GradBmp.Image().cacheKey(), a.GradBmp.Image().cacheKey());
    EXPECT_EQ(s.cad().UndoRedoShapes().back().SavedShapeName, a.Name());
    // The copy keeps the number of its original, yet the lookup by that number still gives the
    // original: a saved copy is not part of the drawing.
    EXPECT_EQ(s.cad().GetShapeByNo(saved.ShapeNo), &a);
}

TEST(Undo, StepsRecordTheShapesTheActionNeeds)
{
    // Expected records for each action when the rectangle (Shape0) and the symbol (Shape5) are
    // given in that order. Change and delete begin with the last one given and its whole tree: 5,
    // 1, 2, 4, then 3, the child of 4, and 0 at the end. An add records the two shapes without the
    // tree, and group and send to back record just the first one given.
    struct Row {
        const char* action;
        std::vector<const char*> names;   // of the copies, oldest record first
    };
    // Given: the rectangle, then the symbol (with its tree).
    const Row rows[] = {
        {ACT_CHANGE, {"Shape5", "Shape1", "Shape2", "Shape4", "Shape3", "Shape0"}},
        {ACT_DELETE, {"Shape5", "Shape1", "Shape2", "Shape4", "Shape3", "Shape0"}},
        {ACT_ADD, {"Shape5", "Shape0"}},
        {ACT_GROUP, {"Shape0"}},
        {ACT_SENDTOBACK, {"Shape0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        Sample s;
        s.cad().PushtoUndoRedoShapeList({&s.Id(s.a), &s.Id(s.g)}, QString::fromLatin1(row.action));
        QStringList names;
        for (const TSavedShape& r : s.cad().UndoRedoShapes()) {
            names << r.SavedShapeName;
            EXPECT_STREQ(UndoActionName(r.SavedAction), row.action);
            EXPECT_EQ(r.SavedUndoRedoId, 0);
            // An add is taken back by the ids alone.
            if (r.SavedAction == TUndoAction::Add) {
                EXPECT_EQ(r.SavedShape, nullptr);
            } else {
                EXPECT_TRUE(r.SavedShape->LinkShapesNo.empty());
            }
        }
        QStringList expected;
        for (const char* n : row.names)
            expected << QString::fromLatin1(n);
        EXPECT_EQ(names, expected);
    }
    // Ungroup: the group, then its direct children.
    Sample s;
    s.cad().PushtoUndoRedoShapeList({&s.Id(s.g)}, QString::fromLatin1(ACT_UNGROUP));
    QStringList names;
    for (const TSavedShape& r : s.cad().UndoRedoShapes())
        names << r.SavedShapeName;
    // Shape3 is absent because it belongs to the nested group Shape4, which an ungroup leaves
    // whole.
    EXPECT_EQ(names, (QStringList{"Shape5", "Shape1", "Shape2", "Shape4"}));
}

TEST(Undo, TheListKeepsAtMostUndoRedoSizeSteps)
{
    Sample s;
    auto addOne = [&](int i) {
        return s.cad().AddShapeByCode(TDrawTool::SpLine, QStringLiteral("L%1").arg(i), {{0, 0}, {float(i), 1}}, 0,
                                      QString());
    };
    // Writes each record as step id and shape name, so that one comparison shows both which steps
    // are left and how they are numbered.
    auto stepNames = [&] {
        QStringList out;
        for (const TSavedShape& r : s.cad().UndoRedoShapes())
            out << QStringLiteral("%1:%2").arg(r.SavedUndoRedoId).arg(r.SavedShapeName);
        return out;
    };
    s.cad().SetUndoRedoSize(3);
    for (int i = 1; i <= 4; ++i)
        addOne(i);
    // The fourth add pushed out L1, and the rest were numbered from 0 again: L2 moved from id 1 to
    // 0.
    EXPECT_EQ(stepNames(), (QStringList{"0:L2", "1:L3", "2:L4"}));

    // A smaller size keeps the newest steps, and the list never grows past it again.
    s.cad().SetUndoRedoSize(10);
    for (int i = 5; i <= 8; ++i)
        addOne(i);
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 7);
    s.cad().SetUndoRedoSize(2);
    // Lowering the limit drops the oldest steps at once, without waiting for the next add.
    EXPECT_EQ(stepNames(), (QStringList{"0:L7", "1:L8"}));
    addOne(9);
    addOne(10);
    EXPECT_EQ(stepNames(), (QStringList{"0:L9", "1:L10"}));

    // An unknown action or a step without shapes records nothing and drops nothing.
    s.cad().PushtoUndoRedoShapeList({&s.Id(s.a)}, QStringLiteral("ACT_OTHER"));
    s.cad().PushtoUndoRedoShapeList({}, QString::fromLatin1(ACT_CHANGE));
    EXPECT_EQ(stepNames(), (QStringList{"0:L9", "1:L10"}));

    // Takes back L10; the step of L9 is left with id 0, which is the value returned.
    EXPECT_EQ(s.cad().PopFromUndoRedoShapeList(), 0);
    EXPECT_EQ(s.cad().GetShapeByName(QStringLiteral("L10")), nullptr);
    EXPECT_NE(s.cad().GetShapeByName(QStringLiteral("L9")), nullptr);

    // Size 0 frees every record and records nothing; popping then changes nothing.
    s.cad().SetUndoRedoSize(0);
    EXPECT_TRUE(s.cad().UndoRedoShapes().empty());
    addOne(11);
    EXPECT_TRUE(s.cad().UndoRedoShapes().empty());
    const auto before = Snapshot(s.cad());
    EXPECT_EQ(s.cad().PopFromUndoRedoShapeList(), -1);
    EXPECT_SAME_DRAWING(before, s.cad());
    EXPECT_CONSISTENT(s.cad());
}

TEST(Undo, AStepJoinsTheListOnlyWhenCommittedAndOnlyOnce)
{
    Sample s;
    TMyShape& a = s.Id(s.a);
    s.cad().Global_Changed = false;
    {
        // Leaves its scope without Commit, so nothing joins the list and the drawing is not marked
        // as changed, although the move has been made.
        TUndoStep dropped(s.cad(), TUndoAction::Change, {&a});
        a.MoveBy(5, 5);
    }
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 0);
    EXPECT_FALSE(s.cad().Global_Changed);

    // Taken after the first move, so the undo must return to this position and not to the
    // Sample's.
    const auto before = Snapshot(s.cad());
    TUndoStep step(s.cad(), TUndoAction::Change, {&a});
    a.MoveBy(7, 0);
    step.Commit();
    step.Commit();
    EXPECT_TRUE(step.Committed());
    EXPECT_TRUE(s.cad().Global_Changed);
    ASSERT_EQ(s.cad().GetUndoStepsCount(), 1);
    s.cad().PopFromUndoRedoShapeList();
    EXPECT_SAME_DRAWING(before, s.cad());

    // The names map to the actions and back; an unknown name records nothing.
    for (TUndoAction action : {TUndoAction::Add, TUndoAction::Ungroup, TUndoAction::SendToBackByStep})
        EXPECT_EQ(UndoActionFromName(QString::fromLatin1(UndoActionName(action))), action);
    s.cad().PushtoUndoRedoShapeList({&a}, QStringLiteral("ACT_MOVE"));
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 0);
}

TEST(Undo, PoppingAnEmptyListChangesNothing)
{
    Sample s;
    // This selection must survive, and no repaint may be asked for, whereas a pop that takes a
    // step back clears the selection.
    s.cad().AddWorkingShape(&s.Id(s.a));
    const int repaints = s.d.host.repaints;
    const auto before = Snapshot(s.cad());
    EXPECT_EQ(s.cad().PopFromUndoRedoShapeList(), -1);
    EXPECT_SAME_DRAWING(before, s.cad());
    EXPECT_EQ(s.cad().GetSelectedShapesCount(), 1);
    EXPECT_EQ(s.d.host.repaints, repaints);
}

TEST(Undo, UndoingAnAddFiresTheDeleteEventForEachShape)
{
    Sample s;
    QStringList deleted;
    // The handler reads the name from the shape it is given, so the event has to come while the
    // shape still exists.
    s.cad().OnShapeDeleted = [&](TMyShape* shape) { deleted << shape->Name(); };
    s.cad().AddShapeByCode(TDrawTool::SpLine, QStringLiteral("N"), {{0, 0}, {1, 1}}, 0, QString());
    s.cad().PopFromUndoRedoShapeList();
    EXPECT_EQ(deleted, QStringList{QStringLiteral("N")});
}

TEST(Undo, ClearingFreesEveryStepAndANewDrawingStartsWithoutSteps)
{
    Sample s;
    s.cad().DeleteShapeById(s.a, true);
    s.cad().DeleteShapeById(s.g, true);
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 2);
    s.cad().ClearAllUndoStuff();
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 0);
    EXPECT_EQ(s.cad().PopFromUndoRedoShapeList(), -1);

    // Ids start again after all shapes go: an older step would name a new shape.
    s.cad().DeleteShapeById(s.b, true);
    // The delete above has just recorded a step, so the count of 0 shows that DeleteAllShapes
    // empties the list itself.
    s.cad().DeleteAllShapes();
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 0);
}
