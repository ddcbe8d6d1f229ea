// The arrange commands through the real main window: where they sit, when they are enabled,
// and that each one that changes the drawing marks it, records one undo step that gives
// the drawing back, and leaves a sound model - while one that changes nothing marks nothing.
#include "panel_fixture.h"

#include "app/panels/arrange_geometry.h"
#include "engine/shapes/link_points.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace tarvok;
using tarvok::testing::PanelTest;
using tarvok::testing::Snapshot;
using tarvok::testing::Differences;

namespace {

// These strings are looked up through Form->Action, so they have to match the registered names
// letter for letter, "AlighGridAction" included.
const char* const kArrangeMenu[] = {"AlignLeft",         "AlignRight",        "AlignTop",     "AlignBottom",
                                    "AlignHCenter",      "AlignVCenter",      "AlignHSpaceAction",
                                    "AlignVSpaceAction", "AlighGridAction",   "BringToFront", "SendToBack",
                                    "Group",             "UnGroup"};
// These sit directly in the menu, not in its submenu, and carry the menu's own category.
const char* const kModifyMenu[] = {"RotateLeft", "RotateRight", "FlipVert", "FlipHoriz"};

// Cad and Select are made public again because the case table below calls them from lambdas
// through an ArrangeCommands reference, which protected access would not allow. Tests that loop
// over cases call Fresh before each one, so R1, R2 and R3 point to new shapes every time.
class ArrangeCommands : public PanelTest {
public:
    using PanelTest::Cad;
    using PanelTest::Select;

    void SetUp() override
    {
        PanelTest::SetUp();
        // The grid is changed in a local copy and has no effect until SetGridOperation hands it
        // back. Spacing 20 at zoom 1 gives a step of 20 units, which the worked coordinates in the
        // tests rely on.
        TGridObject grid = Cad().GridOperation();
        grid.SetGridWidth(20);
        grid.SetGridHeight(20);
        Cad().SetGridOperation(grid);
        Cad().SetZoom(1);
        Fresh();
    }

    // Three rectangles off the grid, none selected; whatever an earlier case left is gone.
    void Fresh()
    {
        // Newest first, so a group goes before the shapes it was made from. The lookup skips ids
        // that are already gone, for example a group that a command has dissolved.
        for (auto it = FMine.rbegin(); it != FMine.rend(); ++it)
            if (Cad().GetShapeByID(*it))
                Cad().DeleteShapeById(*it, false);
        FMine.clear();
        // The order of adding matters: R3 comes last and is therefore the topmost shape, which the
        // BringToFront case that changes nothing needs. R1 has its first corner at (31, 49), off
        // the 20-unit grid on both axes.
        R1 = &Mine(Add("TMyRectangle", {{31, 49}, {61, 49}, {61, 69}, {31, 69}}));
        R2 = &Mine(Add("TMyRectangle", {{100, 130}, {150, 130}, {150, 150}, {100, 150}}));
        R3 = &Mine(Add("TMyRectangle", {{400, 75}, {420, 75}, {420, 95}, {400, 95}}));
        Select({});
    }
    TMyShape& Mine(TMyShape& s)
    {
        // The id is kept, not the address, because a lookup by id can tell whether the shape still
        // exists. A shape a test adds without going through Mine is not removed by the next Fresh.
        FMine.push_back(s.ShapeId);
        return s;
    }
    // R2 and R3 as one group.
    TMyShape* GroupOfTwo()
    {
        // A negative id means the grouping failed. The group's id is stored after those of its
        // members, which gives Fresh its order of deletion.
        const int id = Cad().GroupShapes({R2, R3}, false);
        EXPECT_GE(id, 0);
        FMine.push_back(id);
        return Cad().GetShapeByID(id);
    }

    void Run(const char* name)
    {
        QAction* a = Form->Action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // The enabled state follows the selection only once UpdateActions has run, so it is
        // refreshed before it is read. The ASSERT lines leave just this helper; the calling test
        // goes on after a failure.
        Form->UpdateActions();
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    void ExpectSound()
    {
        // CheckInvariants returns one text per broken rule, so an empty list means a sound model
        // and a failure prints what broke.
        const QStringList broken = CheckInvariants(Cad());
        EXPECT_TRUE(broken.isEmpty()) << broken.join('\n').toStdString();
    }

    std::vector<int> FMine;
    TMyShape* R1 = nullptr;
    TMyShape* R2 = nullptr;
    TMyShape* R3 = nullptr;
};

} // namespace

// Both menus are found by their visible text, the first with its "&" accelerator mark, so renaming
// a menu breaks the lookup. The ASSERTs stop the test before a null menu is used.
TEST_F(ArrangeCommands, SitInTheModifyMenuAndItsArrangeSubmenuWithTheirKeys)
{
    QMenu* modify = nullptr;
    for (QAction* m : Form->menuBar()->actions())
        if (m->text() == QStringLiteral("&Modyfikuj"))
            modify = m->menu();
    ASSERT_NE(modify, nullptr);
    QMenu* arrange = nullptr;
    for (QAction* a : modify->actions())
        if (a->menu() && a->text() == QStringLiteral("Rozmieść"))
            arrange = a->menu();
    ASSERT_NE(arrange, nullptr);
    for (const char* name : kModifyMenu) {
        QAction* a = Form->Action(QString::fromLatin1(name));
        EXPECT_TRUE(modify->actions().contains(a)) << name;
        EXPECT_EQ(a->property("Category").toString(), QStringLiteral("Modyfikuj")) << name;
    }
    for (const char* name : kArrangeMenu) {
        QAction* a = Form->Action(QString::fromLatin1(name));
        EXPECT_TRUE(arrange->actions().contains(a)) << name;
        EXPECT_EQ(a->property("Category").toString(), QStringLiteral("Rozmieść")) << name;
    }
    EXPECT_EQ(Form->Action("Group")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(Form->Action("UnGroup")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    EXPECT_TRUE(Form->Action("AlighGridAction")->shortcut().isEmpty());
    // The drawing window's pop-up menu asks for four of them by name.
    const QList<QAction*> popup = Child->PopupMenu1->actions();
    for (const char* name : {"BringToFront", "SendToBack", "Group", "UnGroup"})
        EXPECT_TRUE(popup.contains(Form->Action(QString::fromLatin1(name)))) << name;
}

TEST_F(ArrangeCommands, AreEnabledByTheSizeOfTheSelection)
{
    // The refresh belongs in the lambda because the selection changes between reads.
    const auto enabled = [&](const char* name) {
        Form->UpdateActions();
        return Form->Action(QString::fromLatin1(name))->isEnabled();
    };
    const char* const oneOrMore[] = {"AlighGridAction", "RotateLeft",   "RotateRight", "FlipVert",
                                     "FlipHoriz",       "BringToFront", "SendToBack",  "UnGroup"};
    const char* const twoOrMore[] = {"AlignLeft",    "AlignRight",   "AlignTop",          "AlignBottom",      "AlignHCenter",
                                     "AlignVCenter", "AlignHSpaceAction", "AlignVSpaceAction", "Group"};
    // Zero, one and two selected shapes cover both thresholds. With two, the first list has to
    // stay enabled as well, even though some of those commands then change nothing; the test after
    // next relies on that.
    for (int count : {0, 1, 2}) {
        Select({});
        if (count >= 1)
            Cad().AddWorkingShape(R1);
        if (count >= 2)
            Cad().AddWorkingShape(R2);
        for (const char* name : oneOrMore)
            EXPECT_EQ(enabled(name), count >= 1) << name << " with " << count;
        for (const char* name : twoOrMore)
            EXPECT_EQ(enabled(name), count >= 2) << name << " with " << count;
    }
}

TEST_F(ArrangeCommands, EachChangeMarksTheDrawingAndOneUndoStepGivesItBack)
{
    // kPair is a rectangle plus a group of two, so the commands for several shapes are also tried
    // on a group. kThree is needed for equal spacing, which moves only the shapes between the
    // outer two.
    enum TPick { kOne, kPair, kThree, kGroup };
    struct Case {
        const char* name;
        TPick pick;
    } const cases[] = {
        {"AlignLeft", kPair},  {"AlignRight", kPair},    {"AlignTop", kPair},         {"AlignBottom", kPair},
        {"AlignHCenter", kPair}, {"AlignVCenter", kPair}, {"AlignHSpaceAction", kThree}, {"AlignVSpaceAction", kThree},
        {"AlighGridAction", kPair}, {"RotateLeft", kOne}, {"RotateRight", kOne},      {"FlipVert", kOne},
        {"FlipHoriz", kOne},   {"BringToFront", kOne},   {"SendToBack", kGroup},     {"Group", kPair},
        {"UnGroup", kGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        switch (c.pick) {
        case kOne: Select({R1}); break;
        case kPair: Select({R1, GroupOfTwo()}); break;
        case kThree: Select({R1, R2, R3}); break;
        case kGroup: Select({GroupOfTwo()}); break;
        }
        // Taken after the group is built and selected, so the undo has to restore the group too.
        // The count of one step below also requires that this preparation records none.
        const auto before = Snapshot(Cad());
        Run(c.name);
        ExpectSound();
        EXPECT_TRUE(Child->Modified);
        EXPECT_TRUE(Child->windowTitle().startsWith(QLatin1Char('*')));
        EXPECT_EQ(Cad().GetUndoStepsCount(), 1);
        // Without this check a command that did nothing would pass the undo comparison below
        // trivially.
        EXPECT_FALSE(Differences(before, Snapshot(Cad())).isEmpty()) << "nothing changed";
        Undo();
        ExpectSound();
        EXPECT_EQ(Differences(before, Snapshot(Cad())), QString());
    }
}

// Run insists that the action is enabled, so in these cases the command itself has to find that
// there is nothing to do; a disabled action would fail the test.
TEST_F(ArrangeCommands, ACommandThatChangesNothingMarksNothingAndLeavesNoStep)
{
    struct Case {
        const char* what;
        const char* name;
        // The lambda receives the fixture and reads R1 to R3 when it is called, after Fresh has
        // replaced them. Pointers stored in the table would be out of date by then.
        std::function<void(ArrangeCommands&)> setUp;
    } const cases[] = {
        {"several selected", "RotateLeft", [](ArrangeCommands& t) { t.Select({t.R1, t.R2}); }},
        {"several selected", "FlipHoriz", [](ArrangeCommands& t) { t.Select({t.R1, t.R2}); }},
        {"several selected", "BringToFront", [](ArrangeCommands& t) { t.Select({t.R1, t.R2}); }},
        {"several selected", "UnGroup", [](ArrangeCommands& t) { t.Select({t.R1, t.R2}); }},
        {"the topmost shape", "BringToFront", [](ArrangeCommands& t) { t.Select({t.R3}); }},
        {"no group", "UnGroup", [](ArrangeCommands& t) { t.Select({t.R1}); }},
        {"two shapes", "AlignHSpaceAction", [](ArrangeCommands& t) { t.Select({t.R1, t.R3}); }},
        {"locked", "RotateRight",
         [](ArrangeCommands& t) {
             t.R1->SetLocked(true);
             t.Select({t.R1});
         }},
        {"locked", "AlighGridAction",
         [](ArrangeCommands& t) {
             t.R1->SetLocked(true);
             t.Select({t.R1});
         }},
        {"on the grid", "AlighGridAction",
         [](ArrangeCommands& t) {
             // Moves the first corner from (31, 49) to (40, 40), a crossing of the 20-unit grid.
             // The far corner at (70, 60) is off the grid, which does not matter because the first
             // corner alone decides the move.
             t.R1->OffsetBy(9, -9);
             t.Select({t.R1});
         }},
        {"a grid finer than the zoom", "AlighGridAction",
         [](ArrangeCommands& t) {
             // One pixel at zoom 2 is half a unit, which truncates to a step of 0, and an axis
             // with step 0 is left alone. Fresh resets neither grid nor zoom, so this case has to
             // stay last; one added after it would run with these settings.
             TGridObject grid = t.Cad().GridOperation();
             grid.SetGridWidth(1);
             grid.SetGridHeight(1);
             t.Cad().SetGridOperation(grid);
             t.Cad().SetZoom(2);
             t.Select({t.R1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + c.what);
        Fresh();
        c.setUp(*this);
        const auto before = Snapshot(Cad());
        Run(c.name);
        ExpectSound();
        EXPECT_FALSE(Child->Modified);
        EXPECT_EQ(Cad().GetUndoStepsCount(), 0);
        EXPECT_EQ(Differences(before, Snapshot(Cad())), QString());
        // Ends the lock with the case that set it, before the next Fresh deletes the shape.
        R1->SetLocked(false);
    }
}

TEST_F(ArrangeCommands, EqualSpacingPutsTheMiddleCentreHalfWay)
{
    // Centres at 0, 10 and 100 (x, then y): the middle one goes to 50, the outer two stay.
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        Fresh();
        // A box 8 units long on the spaced axis and 20 on the other, centred on c along the spaced
        // axis.
        const auto box = [vertical](float c) -> TArrMyPoint {
            return vertical ? TArrMyPoint{{0, c - 4}, {20, c - 4}, {20, c + 4}, {0, c + 4}}
                            : TArrMyPoint{{c - 4, 0}, {c + 4, 0}, {c + 4, 20}, {c - 4, 20}};
        };
        // The selection order is 100, 0, 10, so the command has to sort by centre before it picks
        // the middle shape. That is R3, which moves by 40 to (0 + 100) / 2 = 50.
        R1->ThePoints = box(100);
        R2->ThePoints = box(0);
        R3->ThePoints = box(10);
        Select({R1, R2, R3});
        Run(vertical ? "AlignVSpaceAction" : "AlignHSpaceAction");
        const auto centre = [vertical](const TMyShape* s) {
            const TMyPoint c = ShapeCentre(*s);
            return vertical ? c.Y : c.X;
        };
        EXPECT_FLOAT_EQ(centre(R1), 100);
        EXPECT_FLOAT_EQ(centre(R2), 0);
        EXPECT_FLOAT_EQ(centre(R3), 50);
        ExpectSound();
    }
}

TEST_F(ArrangeCommands, AlignToTheGridSnapsLinesCornerByCornerAndMovesOtherShapesWhole)
{
    // The last corner shows that the axes are rounded separately: 7 goes down to 0 while 33 goes
    // up to 40.
    TMyShape& poly = Mine(Add("TMyPolyLine", {{31, 49}, {30, 50}, {40, 60}, {7, 33}}));
    // Centre and corner would give different moves here: the centre (31, 49) moves by (9, -9),
    // whereas the first corner (27, 45) would go to (20, 40), a move of (-7, -5).
    auto& link = static_cast<TMyLinkPoint&>(Mine(Add("TMyLinkPoint", {{27, 45}, {35, 45}, {35, 53}, {27, 53}})));
    Select({R1, &poly, &link});
    Run("AlighGridAction");
    // The rectangle's first corner (31, 49) moves by (+9, -9) and takes the others along.
    EXPECT_EQ(R1->ThePoints, (TArrMyPoint{{40, 40}, {70, 40}, {70, 60}, {40, 60}}));
    // Each corner of the polyline on its own; half-way goes down.
    EXPECT_EQ(poly.ThePoints, (TArrMyPoint{{40, 40}, {20, 40}, {40, 60}, {0, 40}}));
    // The polyline stores its centre apart from its points, so moving the corners has to update it
    // too.
    EXPECT_EQ(poly.CenterPoint, poly.ComputeCenterPoint(4));
    // The link point by its centre (31, 49).
    EXPECT_EQ(link.GetCenterPoint(), (TMyPoint{40, 40}));
    // Three shapes snapped in three different ways still make a single undo step.
    EXPECT_EQ(Cad().GetUndoStepsCount(), 1);
    ExpectSound();
}

TEST_F(ArrangeCommands, SelectAllAndAlignToTheGridLeavesTheTitleBlockOnItsFrame)
{
    QStringList titleShapes;
    // The locked shapes are remembered by name, and the same names pick them out before and after
    // the command. The ASSERT below makes sure the list holds a known title block line, as
    // comparing two empty lists would prove nothing.
    for (const auto& s : Cad().MyShapes())
        if (s->Locked())
            titleShapes << s->Name();
    ASSERT_TRUE(titleShapes.contains(QStringLiteral("TitleLine"))) << titleShapes.join(' ').toStdString();
    // A grid that puts none of the block's lines on a crossing.
    TGridObject grid = Cad().GridOperation();
    grid.SetGridWidth(7);
    grid.SetGridHeight(7);
    Cad().SetGridOperation(grid);
    const auto described = [&] {
        QStringList out;
        for (const auto& s : Cad().MyShapes())
            if (titleShapes.contains(s->Name()))
                out << tarvok::testing::DescribeShape(*s).join(' ');
        return out;
    };
    const QStringList before = described();
    // Ctrl+A takes the current layer's shapes: the block's own, picked in the layers panel.
    Cad().SetCurrentLayerId(Cad().GetLayerIdByName(QStringLiteral("Tabelka")));
    Select({});
    Run("EditSelectAll");
    // Makes sure that select all really took the block's shapes; with an empty selection the
    // drawing would stay unchanged for the wrong reason.
    ASSERT_GT(Cad().GetSelectedShapesCount(), 3);
    Run("AlighGridAction");
    // The shapes are locked, so the command has to pass over them and leave the drawing unmarked.
    EXPECT_EQ(described(), before);
    EXPECT_FALSE(Child->Modified);
    ExpectSound();
}
