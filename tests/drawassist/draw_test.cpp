// The drawing wizard on a real main window: its two commands, the room with its walls,
// sockets and symbol grid drawn from the libraries that come with the program, grouping,
// the workstation zones, and what happens when a library, a symbol or the scale is wrong.
#include "libpanel/libpanel_fixture.h"

#include "app/panels/draw_assist_dlg.h"
#include "engine/control/files/tvd_format.h"
#include "engine/control/undo/undo.h"
#include "engine/shapes/shape.h"
#include "platform/gdi/colors.h"
#include "common/modal_watchdog.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace tarvok::testing {
namespace {

// The library directory inside the build tree, so these tests draw with the libraries the program
// is built with and not with small ones written by the fixture.
const QString kBuiltStarterDir = QStringLiteral(TARVOK_BINARY_DIR "/app/Biblioteki");

// Fixture for driving the wizard through the main window. A test starts the window, calls Run with
// a step that fills in and finishes or rejects the wizard, then inspects the drawing that Cad()
// returns. Run has to come after a start, because it triggers an action of Form.
class DrawAssistTest : public LibPanelTest {
protected:
    void StartWithStarter() { Start(kBuiltStarterDir); }

    TDrawAssistDlg& Dlg() { return *DrawAssistDlg; }
    TMyCAD& Cad() { return Child()->Cad(); }

    // Runs the command; the step works the wizard once it shows. A wizard still open after
    // the step is closed and remembered.
    void Run(const char* action, const std::function<void(TDrawAssistDlg&)>& step)
    {
        // Both flags are reset for each call, so a test that runs the wizard several times reads
        // the result of the latest run in StillOpen.
        bool seen = false;
        StillOpen = false;
        // Triggering the action blocks until the modal wizard closes, so the step cannot simply
        // follow it. The timer fires inside the wizard's own event loop and looks for the active
        // modal window every 20 ms.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<TDrawAssistDlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            // Stopped before the step runs: a step that lets events through would otherwise be
            // entered a second time by the next tick.
            poll.stop();
            seen = true;
            step(*dlg);
            // A wizard that accepted Finish, or that the step rejected, is hidden by now. One that
            // refused Finish is still visible and has to be rejected here, or the trigger below
            // would not return.
            if (dlg->isVisible()) {
                StillOpen = true;
                dlg->reject();
            }
        });
        poll.start();
        const tarvok::testing::TModalWatchdog watchdog;
        Form->Action(QString::fromLatin1(action))->trigger();
        // Without this check a command that opened no wizard would pass unnoticed, since the
        // expectations inside the step would not have run.
        EXPECT_TRUE(seen);
    }
    // Clicks the real button, so the wizard's own checks run and may refuse. The click is
    // synchronous: on return the wizard is either closed or still visible with its complaint made.
    static void Finish(TDrawAssistDlg& d) { d.button(QWizard::FinishButton)->click(); }
    // The room of the defaults with sockets and the grid asked for.
    static void RoomWithSymbols(TDrawAssistDlg& d, int sockets = 6, int nx = 3, int ny = 3)
    {
        d.SpinEditGniazda->setValue(sockets);
        d.SpinHCountLamp->setValue(nx);
        d.SpinVCountLamp->setValue(ny);
        d.CheckBoxGniazda->setChecked(true);
        d.CheckBoxLamps->setChecked(true);
    }

    // Returns every shape of that name in drawing order, so callers can assert a size of one and
    // catch duplicates as well as absence. The pointers belong to the drawing and are valid only
    // while the shapes exist.
    std::vector<TMyShape*> ByName(const QString& name)
    {
        std::vector<TMyShape*> out;
        for (const auto& s : Cad().MyShapes())
            if (s->Name() == name)
                out.push_back(s.get());
        return out;
    }
    // Selects symbols by the description kept in their user data under "Opis", not by shape name.
    // The order of Symbols() is kept, and the room test relies on it to match sockets with their
    // numbers.
    std::vector<TMyShape*> SymbolsNamed(const QString& description)
    {
        std::vector<TMyShape*> out;
        for (TMyShape* s : Symbols())
            if (s->UserData().GetValueByKey(QStringLiteral("Opis")) == description)
                out.push_back(s);
        return out;
    }
    TMyShape* TopParent(TMyShape* s) { return Cad().GetTopParentShape(s); }

    // Set by Run when the step left the wizard visible, which is how a refused Finish is told from
    // an accepted one.
    bool StillOpen = false;
};

TEST_F(DrawAssistTest, TheCommandsSitInTheDrawMenuAndNeedADrawingWindow)
{
    StartWithStarter();
    QAction* room = Form->Action(QStringLiteral("DrawAssistAction"));
    QAction* desk = Form->Action(QStringLiteral("DrawAssistOswAction"));
    ASSERT_TRUE(room && desk);
    EXPECT_EQ(room->text(), QStringLiteral("Kreator rysunkowy"));
    EXPECT_EQ(desk->text(), QStringLiteral("Kreator stanowiska pracy"));
    EXPECT_EQ(room->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_TRUE(Form->LeftToolBar->actions().contains(room));
    bool inMenu = false;
    // The menu is found by its title including the mnemonic ampersand, and both commands must be
    // in that same menu for the flag to become true.
    for (QAction* menu : Form->menuBar()->actions())
        if (menu->text() == QStringLiteral("&Rysuj") && menu->menu())
            inMenu = menu->menu()->actions().contains(room) && menu->menu()->actions().contains(desk);
    EXPECT_TRUE(inMenu);
    Form->UpdateActions();
    EXPECT_TRUE(room->isEnabled());
    // The drawings are marked unmodified before closing, so that unsaved changes play no part in
    // whether the windows close.
    for (TMDICADChild* c : Form->CADChildren())
        c->Modified = false;
    Form->MdiArea->closeAllSubWindows();
    QApplication::processEvents();
    // The disabled state checked below means something only when no drawing window is left, hence
    // an assertion that stops the test.
    ASSERT_TRUE(Form->CADChildren().isEmpty());
    Form->UpdateActions();
    EXPECT_FALSE(room->isEnabled());
    EXPECT_FALSE(desk->isEnabled());
}

TEST_F(DrawAssistTest, RoomModeOpensOnItsPageAtZoom100WithThePageAsTheRoom)
{
    StartWithStarter();
    // Starts from another zoom entry than the one the wizard is expected to choose. If the zoom
    // were already 100%, the checks for index 2 and a zoom of 1.0 would prove nothing.
    Form->ZoomCmbBox->setCurrentIndex(4);
    Form->ZoomCmbBoxChange();
    Cad().SetRatio(50);
    Cad().SetTheUNIT(TUnits::mm);
    const int before = Cad().GetShapesCount();
    Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
        EXPECT_EQ(d.UnitsRadioGroup->checkedId(), 0);
        EXPECT_EQ(d.currentPage(), d.AssistPage2);
        EXPECT_EQ(Form->WizardRunning, 1);
        EXPECT_EQ(Form->ZoomCmbBox->currentIndex(), 2);
        EXPECT_DOUBLE_EQ(Cad().Zoom(), 1.0);
        // The proposed room is the whole page at the drawing's scale: at 1:50 a page 210 mm wide
        // gives a room of 210 * 50 = 10500 mm.
        EXPECT_DOUBLE_EQ(d.RoomWSpinEdit->value(), Cad().PageWidth() * 50.0);
        EXPECT_DOUBLE_EQ(d.RoomHSpinEdit->value(), Cad().PageHeight() * 50.0);
        EXPECT_EQ(d.UseRatioCheckBox->text(), QStringLiteral("Uwzględnij podziałke rysunku 1:50"));
        EXPECT_EQ(d.buttonText(QWizard::BackButton), QStringLiteral("<< Wstecz <<"));
        EXPECT_EQ(d.buttonText(QWizard::FinishButton), QStringLiteral("Zakończ"));
        // The cancel button's text depends on the page: "Zamknij" here on the room page, "Anuluj"
        // on the first page after going back.
        EXPECT_EQ(d.buttonText(QWizard::CancelButton), QStringLiteral("Zamknij"));
        // Back leads to the first page, whose room button comes back here.
        d.back();
        EXPECT_EQ(d.currentPage(), d.AssistPage1);
        EXPECT_EQ(d.buttonText(QWizard::CancelButton), QStringLiteral("Anuluj"));
        d.WorkstationCategoryButton->click();
        EXPECT_EQ(d.currentPage(), d.AssistPage3);
        d.back();
        d.RoomCategoryButton->click();
        EXPECT_EQ(d.currentPage(), d.AssistPage2);
        // Rejecting inside the step takes the cancel path, and the checks after Run show that it
        // draws nothing and clears WizardRunning.
        d.reject();
    });
    EXPECT_EQ(Form->WizardRunning, 0);
    EXPECT_EQ(Cad().GetShapesCount(), before);
    EXPECT_TRUE(Form->Action(QStringLiteral("DrawSelectAction"))->isChecked());

    // A drawing in metres opens in metres, with the page's size in metres.
    Cad().SetTheUNIT(TUnits::m);
    Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
        EXPECT_EQ(d.UnitsRadioGroup->checkedId(), 1);
        EXPECT_DOUBLE_EQ(d.RoomWSpinEdit->value(), Cad().PageWidth() * 50.0 / 1000);
        d.reject();
    });
}

TEST_F(DrawAssistTest, ARoomOfLinesWithNumberedSocketsOnItsWallsAndAGridInsideIsOneSelectedGroup)
{
    StartWithStarter();
    Cad().SetRatio(100);
    Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
        EXPECT_EQ(d.GniazdoSelectSymbolBtn->text(), QStringLiteral("Gniazda / Wtykowe"));
        EXPECT_EQ(d.LampaSelectSymbolBtn->text(), QStringLiteral("Oswietlenie - rzuty / Punkt pomiarowy"));
        EXPECT_FALSE(d.GniazdoSelectSymbolBtn->icon().isNull());
        EXPECT_FALSE(d.LampaSelectSymbolBtn->icon().isNull());
        // The unit is set explicitly to millimetres, because the 6000 and 8000 below would mean
        // another room in metres.
        d.UnitsRadioGroup->button(0)->setChecked(true);
        d.RoomWSpinEdit->setValue(6000);
        d.RoomHSpinEdit->setValue(8000);
        RoomWithSymbols(d);
        Finish(d);
    });
    EXPECT_FALSE(StillOpen);
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();
    // A missing library or symbol is reported through Informed and not Errors, so both lists must
    // be empty to show that everything was drawn.
    EXPECT_TRUE(Prompter.Informed.isEmpty()) << Prompter.Informed.join('\n').toStdString();
    EXPECT_MODEL_CONSISTENT(Cad());

    // The new group is the whole selection, which also gives the test its handle on the group.
    ASSERT_EQ(Cad().WorkingShapes.size(), 1u);
    TMyShape* group = Cad().WorkingShapes.front();
    EXPECT_EQ(group->ClassName(), QStringLiteral("TMyGroup"));
    // Four walls, six sockets and a 3 by 3 grid of lamps, all direct children of one group with no
    // groups nested between.
    EXPECT_EQ(group->ChildShapesNo.size(), 4u + 6u + 9u);

    // With the line style each wall is a shape of its own, named Sciana0 to Sciana3 clockwise from
    // the top.
    std::array<TMyShape*, 4> walls{};
    for (int i = 0; i < 4; ++i) {
        const auto named = ByName(QStringLiteral("Sciana%1").arg(i));
        ASSERT_EQ(named.size(), 1u);
        walls[size_t(i)] = named.front();
        EXPECT_EQ(walls[size_t(i)]->Pen().Width(), 4);
        EXPECT_EQ(TopParent(walls[size_t(i)]), group);
    }
    // Wall 0 starts at the top left corner and wall 1 ends at the bottom right one, so these two
    // points give the whole rectangle. They are read from the drawing because snapping to the grid
    // moves the corners.
    const float x0 = walls[0]->ThePoints[0].X, y0 = walls[0]->ThePoints[0].Y;
    const float x1 = walls[1]->ThePoints[1].X, y1 = walls[1]->ThePoints[1].Y;
    // 6000 x 8000 mm on a page 210 mm wide at 1:100, the corners on the grid; centred.
    const double mmPerPixel = 210.0 * 100 / Cad().PixelWidth();
    // The tolerance is a full grid cell because the two ends of a side snap separately, and their
    // shifts can add up.
    EXPECT_NEAR(x1 - x0, 6000 / mmPerPixel, Cad().GridOperation().GridWidth());
    EXPECT_NEAR(y1 - y0, 8000 / mmPerPixel, Cad().GridOperation().GridHeight());
    EXPECT_NEAR((x0 + x1) / 2, Cad().PixelWidth() / 2.0, Cad().GridOperation().GridWidth());
    EXPECT_NEAR((y0 + y1) / 2, Cad().PixelHeight() / 2.0, Cad().GridOperation().GridHeight());

    // Each socket's wire end lies on its wall: two on top, two on the right, one on the
    // bottom and one on the left, numbered clockwise.
    const auto sockets = SymbolsNamed(QStringLiteral("Wtykowe"));
    ASSERT_EQ(sockets.size(), 6u);
    const char* const numbers[] = {"G1", "G2", "G3", "G4", "G5", "G6"};
    for (size_t i = 0; i < 6; ++i) {
        const TMyShape* s = sockets[i];
        EXPECT_EQ(s->UserData().GetValueByKey(QStringLiteral("Symbol")), QLatin1String(numbers[i]));
        // The wire end is the symbol's single link point; the assertion guards the index on the
        // next line.
        ASSERT_EQ(s->LinkPoints.size(), 1u);
        const TMyPoint link = s->LinkPoints[0];
        // Besides the wire end, one edge of the symbol's box is compared with the wall: the top
        // edge on the top wall, the right edge on the right wall and so on. That places the
        // symbol's body on the inner side of each wall.
        const TMyPoint lt = s->GetLeftTop(), rb = s->GetRightBottom();
        if (i < 2) {
            EXPECT_NEAR(link.Y, y0, 1) << i;
            EXPECT_NEAR(lt.Y, y0, 1) << i;
        } else if (i < 4) {
            EXPECT_NEAR(link.X, x1, 1) << i;
            EXPECT_NEAR(rb.X, x1, 1) << i;
        } else if (i == 4) {
            EXPECT_NEAR(link.Y, y1, 1);
            EXPECT_NEAR(rb.Y, y1, 1);
        } else {
            EXPECT_NEAR(link.X, x0, 1);
            EXPECT_NEAR(lt.X, x0, 1);
        }
    }
    // Together these fix the direction of the numbering: left to right along the top, then
    // downwards on the right.
    EXPECT_LT(sockets[0]->LinkPoints[0].X, sockets[1]->LinkPoints[0].X);
    EXPECT_LT(sockets[2]->LinkPoints[0].Y, sockets[3]->LinkPoints[0].Y);

    // The grid: three rows of three inside the room, row by row.
    const auto lamps = SymbolsNamed(QStringLiteral("Punkt pomiarowy"));
    ASSERT_EQ(lamps.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        const TMyPoint c = lamps[i]->LinkPoints.at(0);
        EXPECT_GT(c.X, x0);
        EXPECT_LT(c.X, x1);
        EXPECT_GT(c.Y, y0);
        EXPECT_LT(c.Y, y1);
        EXPECT_EQ(TopParent(lamps[i]), group);
    }
    // The column step is the room's width divided by the column count, rounded up to a whole
    // pixel; one pixel of tolerance covers the cutting of coordinates.
    EXPECT_NEAR(lamps[1]->LinkPoints[0].X - lamps[0]->LinkPoints[0].X, std::ceil((x1 - x0) / 3), 1);
    // Lamps 0 to 2 share a row and lamp 3 starts the next one below, which shows that the grid is
    // filled row by row.
    EXPECT_FLOAT_EQ(lamps[0]->LinkPoints[0].Y, lamps[2]->LinkPoints[0].Y);
    EXPECT_GT(lamps[3]->LinkPoints[0].Y, lamps[0]->LinkPoints[0].Y);
    EXPECT_TRUE(Child()->Modified);
}

TEST_F(DrawAssistTest, WallStylesAndGrouping)
{
    StartWithStarter();
    // The expected results differ by style. A polyline outline joins the group, a rectangle stays
    // outside it and unselected, and loose lines are selected next to the sockets: 4 walls + 4
    // sockets = 8.
    const struct {
        TWallStyle walls;
        bool group;
        const char* outline;  // the outline's name
        int pen;              // its pen width
        bool outlineInGroup;
        size_t selected;      // top-level shapes selected afterwards
    } cases[] = {
        {TWallStyle::Polyline, true, "Pomieszczenie", 4, true, 1},
        {TWallStyle::Rectangle, true, "Pomieszczenie", 1, false, 1},
        {TWallStyle::Lines, false, "Sciana0", 4, false, 4 + 4},
        {TWallStyle::Rectangle, false, "Pomieszczenie", 1, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outline + std::string(c.group ? " grouped" : " loose") + " " + std::to_string(int(c.walls)));
        // The shapes of the previous case would carry the same names, and the outline must be
        // found exactly once.
        Cad().DeleteAllShapes();
        Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
            // The enum values serve as button ids of the group, so their numbers must stay in step
            // with the wizard's buttons. Both options are set in every case, whatever the previous
            // one left behind.
            d.WallsRadioGroup->button(int(c.walls))->setChecked(true);
            d.GroupCheckBox->setChecked(c.group);
            // A grid of 0 by 0 draws no lamps although its box is checked, so the counts below are
            // about the outline and four sockets.
            RoomWithSymbols(d, 4, 0, 0);
            Finish(d);
        });
        EXPECT_MODEL_CONSISTENT(Cad());
        const auto outline = ByName(QString::fromLatin1(c.outline));
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_EQ(outline[0]->Pen().Width(), c.pen);
        // The rectangle style also produces a polyline shape, not a rectangle one; it differs from
        // the polyline style by its pen and by staying out of the group.
        EXPECT_EQ(outline[0]->ClassName(),
                  c.walls == TWallStyle::Lines ? QStringLiteral("TMyLine") : QStringLiteral("TMyPolyLine"));
        EXPECT_EQ(outline[0]->HasParentShape(), c.outlineInGroup);
        EXPECT_EQ(Cad().WorkingShapes.size(), c.selected);
        const bool outlineSelected =
            std::find(Cad().WorkingShapes.begin(), Cad().WorkingShapes.end(), outline[0]) != Cad().WorkingShapes.end();
        // A grouped outline is reached through its group and a rectangle is left out, so the
        // outline itself is selected in the loose lines case alone.
        EXPECT_EQ(outlineSelected, c.walls == TWallStyle::Lines && !c.group);
        EXPECT_EQ(SymbolsNamed(QStringLiteral("Wtykowe")).size(), 4u);
    }
}

TEST_F(DrawAssistTest, AnEarlierSelectionNeverJoinsTheGroup)
{
    StartWithStarter();
    const int before = Cad().AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("r"),
                                            {{10, 10}, {60, 10}, {60, 40}, {10, 40}}, 0, QString());
    // Adding a shape leaves it selected. The test depends on that, since grouping works on a
    // selection and this shape could slip into it.
    ASSERT_EQ(Cad().WorkingShapes.size(), 1u);
    Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
        RoomWithSymbols(d, 3, 2, 2);
        Finish(d);
    });
    EXPECT_MODEL_CONSISTENT(Cad());
    EXPECT_FALSE(Cad().GetShapeByID(before)->HasParentShape());
    ASSERT_EQ(Cad().WorkingShapes.size(), 1u);
    // Four walls, three sockets and a 2 by 2 grid make 11 children; the earlier rectangle would
    // make it 12.
    EXPECT_EQ(Cad().WorkingShapes[0]->ChildShapesNo.size(), 4u + 3u + 4u);
}

TEST_F(DrawAssistTest, AClosedLibraryOrAMissingSymbolIsReportedAndTheRestIsDrawn)
{
    // The socket library holds other symbols; the lamp library is not there at all.
    WriteStarter(QStringLiteral("Gniazda.lib"));
    Start();
    Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
        // A symbol that cannot be found leaves its button without an icon, while the text still
        // names the library and symbol that were asked for.
        EXPECT_TRUE(d.GniazdoSelectSymbolBtn->icon().isNull());
        EXPECT_TRUE(d.LampaSelectSymbolBtn->icon().isNull());
        EXPECT_EQ(d.LampaSelectSymbolBtn->text(), QStringLiteral("Oswietlenie - rzuty / Punkt pomiarowy"));
        RoomWithSymbols(d);
        Finish(d);
    });
    // Missing symbols do not count as a refusal: the wizard closes and the walls are drawn.
    EXPECT_FALSE(StillOpen);
    EXPECT_MODEL_CONSISTENT(Cad());
    EXPECT_TRUE(Symbols().empty());
    EXPECT_EQ(ByName(QStringLiteral("Sciana2")).size(), 1u);
    // Both problems arrive in a single message, and not as one message per symbol that was left
    // out.
    ASSERT_EQ(Prompter.Informed.size(), 1);
    const QString said = Prompter.Informed[0];
    EXPECT_TRUE(said.contains(QStringLiteral("w bibliotece \"Gniazda\" nie ma symbolu \"Wtykowe\""))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("biblioteka \"Oswietlenie - rzuty\" nie jest otwarta"))) << said.toStdString();
    EXPECT_TRUE(Prompter.Errors.isEmpty());
}

TEST_F(DrawAssistTest, TooManySymbolsOrNoScaleDrawNothingAndKeepTheWizardOpen)
{
    StartWithStarter();
    const int before = Cad().GetShapesCount();
    Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
        // The grid alone would be a million symbols, far over the limit of 10000 that the error
        // text names.
        RoomWithSymbols(d, 6, 1000, 1000);
        Finish(d);
        // Checked inside the step, because Run rejects a wizard that is still open and it would be
        // hidden afterwards.
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_TRUE(StillOpen);
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors[0].contains(QStringLiteral("najwyżej 10000"))) << Prompter.Errors[0].toStdString();
    EXPECT_EQ(Cad().GetShapesCount(), before);

    // A drawing whose file carried a scale of 0.
    Cad().SetRatio(0);
    for (const char* action : {"DrawAssistAction", "DrawAssistOswAction"}) {
        // The prompter collects errors across runs; clearing them lets each command be checked for
        // exactly one.
        Prompter.Errors.clear();
        Run(action, [&](TDrawAssistDlg& d) {
            // Sets the counts back to 6 sockets and a 3 by 3 grid after the oversized attempt, so
            // that the scale remains the one reason to refuse.
            RoomWithSymbols(d);
            Finish(d);
        });
        EXPECT_TRUE(StillOpen) << action;
        ASSERT_EQ(Prompter.Errors.size(), 1) << action;
        EXPECT_TRUE(Prompter.Errors[0].contains(QStringLiteral("skala rysunku (1:0)"))) << Prompter.Errors[0].toStdString();
        EXPECT_EQ(Cad().GetShapesCount(), before) << action;
    }
    EXPECT_MODEL_CONSISTENT(Cad());
}

TEST_F(DrawAssistTest, WorkstationZonesAreThreeColouredPolygonsGrouped)
{
    StartWithStarter();
    // A zoom other than 100% is chosen here because the workstation mode, unlike the room mode,
    // must leave it alone.
    Form->ZoomCmbBox->setCurrentIndex(4);
    Form->ZoomCmbBoxChange();
    const double zoom = Cad().Zoom();
    Run("DrawAssistOswAction", [&](TDrawAssistDlg& d) {
        EXPECT_EQ(d.currentPage(), d.AssistPage3);
        EXPECT_EQ(Form->WizardRunning, 0);
        // Stands in for the colour dialog, which would otherwise open a second modal window and
        // wait for a user.
        d.AskColor = [](QWidget*, const QColor&) { return std::optional<QColor>(QColor(10, 20, 30)); };
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        // The double click is sent straight to the panel, which asks for a colour and keeps it for
        // its zone. sendEvent delivers it at once and does not take ownership, so the event can
        // live on the stack.
        QApplication::sendEvent(d.PanelZadanie, &dbl);
        Finish(d);
    });
    EXPECT_DOUBLE_EQ(Cad().Zoom(), zoom);
    EXPECT_MODEL_CONSISTENT(Cad());
    ASSERT_EQ(Cad().WorkingShapes.size(), 1u);
    const TMyShape* group = Cad().WorkingShapes[0];
    EXPECT_EQ(group->ChildShapesNo.size(), 3u);
    // Listed from the outermost zone to the innermost. The first two keep their default colours;
    // the last must have the one picked above.
    const struct {
        const char* name;
        TColor color;
    } zones[] = {{"Tło", clAqua}, {"Otoczenie", clInfoBk}, {"zadanie", TColor(RGB(10, 20, 30))}};
    // Larger than a zone can be, so the first zone passes the nesting check and each later one is
    // compared with its predecessor.
    float width = 1e9f;
    for (const auto& z : zones) {
        const auto named = ByName(QString::fromUtf8(z.name));
        ASSERT_EQ(named.size(), 1u) << z.name;
        const TMyShape* s = named[0];
        EXPECT_EQ(s->ClassName(), QStringLiteral("TMyPolygon"));
        EXPECT_EQ(s->Brush().Color(), z.color) << z.name;
        EXPECT_EQ(s->Brush().Style(), TBrushStyle::bsSolid);
        EXPECT_EQ(s->ParentShapeNo, group->ShapeNo);
        // Nested: each inside the one before, all centred.
        EXPECT_LT(s->GetRightBottom().X - s->GetLeftTop().X, width);
        width = s->GetRightBottom().X - s->GetLeftTop().X;
        // Shape coordinates do not include the zoom while the page's pixel width does, so the
        // centre is multiplied by the zoom before the two are compared.
        EXPECT_NEAR((s->GetLeftTop().X + s->GetRightBottom().X) / 2 * zoom, Cad().PixelWidth() / 2.0, 0.5);
    }
}

TEST_F(DrawAssistTest, ChoosingASymbolChecksItsBoxAndShowsIt)
{
    StartWithStarter();
    Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
        // Switched off first, so that finding it checked after the click proves that choosing a
        // symbol did it.
        d.CheckBoxGniazda->setChecked(false);
        // Replaces the symbol picker: it fills in the library path and symbol name and returns
        // true, as for an accepted choice. Returning false, as further down, means cancelled.
        d.AskSymbol = [&](TAssistSymbol& choice) {
            choice = {LibPath(StarterLibraryFileName()), QStringLiteral("Gniazdo podwójne")};
            return true;
        };
        d.GniazdoSelectSymbolBtn->click();
        EXPECT_TRUE(d.CheckBoxGniazda->isChecked());
        EXPECT_EQ(d.GniazdoSelectSymbolBtn->text(), QStringLiteral("Instalacje elektryczne / Gniazdo podwójne"));
        EXPECT_FALSE(d.GniazdoSelectSymbolBtn->icon().isNull());
        // Cancelling the picker keeps the choice and the box as they are.
        d.CheckBoxLamps->setChecked(false);
        d.AskSymbol = [](TAssistSymbol&) { return false; };
        d.LampaSelectSymbolBtn->click();
        EXPECT_FALSE(d.CheckBoxLamps->isChecked());
        EXPECT_EQ(d.Lampa.Name, QStringLiteral("Punkt pomiarowy"));
        d.SpinEditGniazda->setValue(4);
        Finish(d);
        // The wizard object is used again for the next showing, so the replaced picker is taken
        // off it before the step ends.
        d.AskSymbol = nullptr;
    });
    EXPECT_EQ(SymbolsNamed(QStringLiteral("Gniazdo podwójne")).size(), 4u);
    // The lamp box was left unchecked by the cancelled pick, so no grid is drawn although a lamp
    // symbol is still chosen.
    EXPECT_TRUE(SymbolsNamed(QStringLiteral("Punkt pomiarowy")).empty());
    // The choice stays for the next showing.
    Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
        EXPECT_EQ(d.Gniazdo.Name, QStringLiteral("Gniazdo podwójne"));
        d.reject();
    });
}

TEST_F(DrawAssistTest, UndoTakesTheRoomBackStepByStep)
{
    StartWithStarter();
    const int before = Cad().GetShapesCount();
    Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
        RoomWithSymbols(d, 6, 2, 2);
        Finish(d);
    });
    ASSERT_GT(Cad().GetShapesCount(), before);
    // The bound of 200 ends the loop even if an undo step fails to lower the count. The drawing
    // must be consistent after every step, not just at the end.
    for (int guard = 0; guard < 200 && Cad().GetUndoStepsCount() > 0; ++guard) {
        Form->EditUndoExecute();
        EXPECT_MODEL_CONSISTENT(Cad());
    }
    EXPECT_EQ(Cad().GetShapesCount(), before);
}

// The drawing a large room comes out as, byte for byte: the insertion of thousands of
// symbols is tuned for speed, and that must never change what is drawn. A deliberate
// change to the wizard, to symbol insertion or to the file format gives a new value (as
// did taking a line's angle and a dimension line's length from their points, painted or
// not).
TEST_F(DrawAssistTest, ALargeRoomIsTheSameDrawingByteForByte)
{
    // The scale, the unit and the room size are all set explicitly, because each of them changes
    // coordinates and with them the hash.
    StartWithStarter();
    Cad().SetRatio(100);
    Run("DrawAssistAction", [&](TDrawAssistDlg& d) {
        d.UnitsRadioGroup->button(0)->setChecked(true);
        d.RoomWSpinEdit->setValue(20000);
        d.RoomHSpinEdit->setValue(25000);
        // 40 sockets and 50 * 50 = 2500 lamps stay under the limits of 1000 sockets and 10000
        // symbols in total.
        RoomWithSymbols(d, 40, 50, 50);
        Finish(d);
    });
    ASSERT_FALSE(StillOpen);
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();
    EXPECT_TRUE(Prompter.Informed.isEmpty()) << Prompter.Informed.join('\n').toStdString();
    // The counts are checked ahead of the hash, so a missing symbol shows up as a readable number
    // and not just as a different digest.
    EXPECT_EQ(Symbols().size(), 40u + 2500u);
    ASSERT_EQ(Cad().WorkingShapes.size(), 1u);
    EXPECT_EQ(Cad().WorkingShapes.front()->ChildShapesNo.size(), 4u + 40u + 2500u);
    QByteArray bytes;
    TFileError why;
    // Saves to memory in the program's own file format, so the hash covers whatever the format
    // stores and not the shapes' coordinates alone.
    ASSERT_TRUE(TDrawingFile::Save(Cad(), bytes, why)) << why.Text().toStdString();
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(),
              "209eb5889f25971ff2b07b3f074a512a428de4990e49ab756acc1f0c817db278");
}

} // namespace
} // namespace tarvok::testing
