// Whatever a step keeps of its shapes (whole copies, or only their places or texts), taking
// it back must give the very bytes the drawing file held before it, and doing the same edit
// again must give the very bytes it gave the first time. The drawing is painted (normalised)
// after each edit as the window does, so that values a paint derives from the geometry (a
// line's angle, a measuring line's text) count too.
#include "undo/undo_fixture.h"

#include "app/panels/equal_spacing.h"
#include "app/panels/grid_align.h"
#include "app/panels/numbers_order.h"
#include "engine/control/files/tvd_format.h"
#include "engine/control/undo/undo_list.h"
#include "engine/control/undo/undo_step.h"
#include "platform/sys/system_clipboard.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvok;
using tarvok::testing::Sample;

namespace {

QByteArray FileBytes(const TMyCAD& cad)
{
    QByteArray bytes;
    TFileError error;
    EXPECT_TRUE(TDrawingFile::Save(cad, bytes, error)) << error.Text().toStdString();
    return bytes;
}

void SelectAll(Sample& s)
{
    s.cad().ClearWorkingShapes();
    s.cad().SelectAllShapes();
}

void SelectIds(Sample& s, std::initializer_list<int> ids)
{
    s.cad().ClearWorkingShapes();
    for (int id : ids)
        s.cad().AddWorkingShape(&s.Id(id));
}

// The sample with a line and a measuring line off the grid, a wire whose route the user
// shaped (it keeps its bends when its ends move) and one set by hand.
struct OffGrid : Sample {
    int line = 0, rule = 0, shaped = 0;
    OffGrid()
    {
        TMyShape& l = d.Add("TMyLine", {{5, 5}, {33, 71}});
        TMyShape& r = d.Add("TMyRuleLine", {{3, 47}, {58, 61}});
        TMyLinkLine& w = d.Connect(&Id(p1), 0, &Id(a), 0);
        Id(a).LinkPoints = {{40, 10}};
        w.ThePoints = {{200, 10}, {150, 10}, {150, 33}, {90, 33}, {90, 10}, {40, 10}};
        w.IsAutoMode = false;
        // A hand-set wire of three points: routed again, it goes back to automatic.
        TMyLinkLine& h = d.Connect(&Id(p2), 0, &Id(a), 0);
        h.ThePoints = {{304, 4}, {172, 4}, {40, 10}};
        h.IsAutoMode = false;
        line = l.ShapeId;
        rule = r.ShapeId;
        shaped = w.ShapeId;
        cad().SetShapeTool(TDrawTool::SpSelecting);
        cad().SetSnap(false);
        cad().NormalizeShapesBeforePaint();
    }
};

struct Row {
    const char* name;
    // What the step keeps of each shape: the moves and numbering must not copy whole shapes.
    TUndoKeeps keeps;
    std::function<void(OffGrid&)> act;
    // A new shape takes the next free id, so adding or grouping again gives other bytes.
    bool repeatsExactly = true;
};

TUndoKeeps KeptBy(const TSavedShape& r)
{
    if (r.SavedPlace)
        return TUndoKeeps::Place;
    return r.SavedTexts ? TUndoKeeps::Texts : TUndoKeeps::Everything;
}

const Row kRows[] = {
    {"change kept whole", TUndoKeeps::Everything, [](OffGrid& s) {
         TMyShape& g = s.Id(s.g);
         s.cad().PushtoUndoRedoShapeList({&g}, QString::fromLatin1(ACT_CHANGE));
         s.cad().MoveShapeTree(&g, 4, 9);
         g.SetInfo(QStringLiteral("changed"));
         g.UserData().ChangeValueByKey(QStringLiteral("Opis"), QStringLiteral("inny"));
         s.cad().RerouteLinkLines(&g);
     }},
    {"align to the grid, everything selected", TUndoKeeps::Place, [](OffGrid& s) {
         SelectAll(s);
         ASSERT_TRUE(AlignShapesToGrid(s.cad(), s.cad().GetSelectedShapes()));
     }},
    {"equal spacing", TUndoKeeps::Place, [](OffGrid& s) {
         SelectIds(s, {s.a, s.p2, s.p1});
         ASSERT_TRUE(SpaceSelectionEqually(s.cad(), false));
     }},
    {"align left", TUndoKeeps::Place, [](OffGrid& s) {
         SelectIds(s, {s.p1, s.line, s.p2, s.rule});
         s.cad().AlignLeft();
     }},
    {"dragged with the mouse", TUndoKeeps::Place, [](OffGrid& s) {
         // Pressed on the line (the sample's own shapes cannot be dragged).
         SelectIds(s, {s.a, s.p1, s.line});
         s.cad().MouseMove(0, 19, 38);
         s.cad().MouseDown(TMouseButton::mbLeft, ssLeft, 19, 38);
         for (int i = 1; i <= 4; ++i)
             s.cad().MouseMove(ssLeft, 19 + 9 * i, 38 + 5 * i);
         s.cad().MouseUp(TMouseButton::mbLeft, 0, 55, 58);
     }},
    {"numbering", TUndoKeeps::Texts, [](OffGrid& s) {
         SelectAll(s);
         TNumberingList list = ListSymbolsForNumbering(s.cad(), false);
         ASSERT_GE(list.Symbols.size(), 2u);
         SortForNumbering(list.Symbols, 0, 0);
         AssignDesignations(list.Symbols, QStringLiteral("P"), 1, 1, QString(), 3);
         ASSERT_GT(WriteDesignations(s.cad(), list.Symbols), 0);
     }},
    {"delete", TUndoKeeps::Everything, [](OffGrid& s) { ASSERT_TRUE(s.cad().DeleteShapeById(s.g, true)); }},
    // Both wires on it come loose, and the paint after the delete tidies their routes.
    {"delete a symbol with wires on it", TUndoKeeps::Everything,
     [](OffGrid& s) { ASSERT_TRUE(s.cad().DeleteShapeById(s.p1, true)); }},
    {"delete the selection", TUndoKeeps::Everything, [](OffGrid& s) {
         SelectIds(s, {s.p2, s.line});
         ASSERT_TRUE(s.cad().DeleteSelectedShapes());
     }},
    {"add", TUndoKeeps::Everything, [](OffGrid& s) {
         ASSERT_GE(s.cad().AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("R"), {{1, 1}, {5, 1}, {5, 5}, {1, 5}},
                                          0, QString()),
                   0);
     },
     false},
    {"group", TUndoKeeps::Everything, [](OffGrid& s) {
         SelectIds(s, {s.a, s.line});
         ASSERT_GE(s.cad().GroupWorkingShape(), 0);
     },
     false},
    {"ungroup", TUndoKeeps::Everything, [](OffGrid& s) { s.cad().UnGroupShape(&s.Id(s.g), true); }},
    {"bring to front", TUndoKeeps::Everything, [](OffGrid& s) { s.cad().BringToFront(&s.Id(s.a), true); }},
    {"send to back by step", TUndoKeeps::Everything, [](OffGrid& s) { s.cad().SendToBackByStep(&s.Id(s.g), true); }},
};

} // namespace

TEST(UndoFileBytes, EachKindOfStepGivesBackTheFileBytesAndRepeatsExactly)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        OffGrid s;
        s.cad().SetUndoRedoSize(10);
        const QByteArray before = FileBytes(s.cad());
        const auto snap = tarvok::testing::Snapshot(s.cad());
        QByteArray after;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            row.act(s);
            s.cad().NormalizeShapesBeforePaint();
            EXPECT_CONSISTENT(s.cad());
            ASSERT_EQ(s.cad().GetUndoStepsCount(), 1);
            for (const TSavedShape& r : s.cad().UndoRedoShapes()) {
                // A delete keeps the wires it leaves in the drawing by their places only.
                const bool stays = r.SavedAction == TUndoAction::Delete && s.cad().GetShapeByID(r.SavedShapeId);
                const TUndoKeeps keeps = stays ? TUndoKeeps::Place : row.keeps;
                EXPECT_EQ(KeptBy(r), keeps) << r.SavedShapeName.toStdString();
                EXPECT_EQ(r.SavedShape != nullptr, keeps == TUndoKeeps::Everything && r.SavedAction != TUndoAction::Add);
            }
            const QByteArray done = FileBytes(s.cad());
            EXPECT_TRUE(done != before) << "the edit changed nothing";
            if (round == 0) {
                after = done;
            } else if (row.repeatsExactly) {
                EXPECT_TRUE(done == after) << "the edit done again differs";
            }
            EXPECT_EQ(s.cad().PopFromUndoRedoShapeList(), -1);
            EXPECT_CONSISTENT(s.cad());
            EXPECT_TRUE(FileBytes(s.cad()) == before) << "undo differs";
            EXPECT_SAME_DRAWING(snap, s.cad());
        }
    }
}
