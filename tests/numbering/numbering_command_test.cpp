// "Numeruj symbole" in a real drawing window: the dialog filled from the settings, the
// designations given on OK, the settings kept, and the picks of a centre and a first
// symbol made in the drawing window, also when that window goes away during a pick.
#include "numbering_fixture.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/numbers_dlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>

using namespace tarvok;
using tarvok::testing::NumberingTest;

namespace {

class NumberingCommand : public NumberingTest {
protected:
    // Runs the given step whenever the command waits for a pick, once per wait.
    void WhilePicking(std::function<void()> pick)
    {
        FPick = std::move(pick);
        FPickPoll.setInterval(10);
        QObject::connect(&FPickPoll, &QTimer::timeout, [this] {
            if (Form->Picking() && !FPicked) {
                // No other command may run under the pick.
                EXPECT_FALSE(Form->Action("FileNewAction")->isEnabled());
                FPick();
                // A pick that lands ends the wait at once; the next wait may start before
                // another tick comes, so it must not be taken for this one.
                FPicked = Form->Picking();
            } else if (!Form->Picking()) {
                FPicked = false;
            }
        });
        FPickPoll.start();
    }

    // Control pixels of a drawing point.
    int Px(double v) { return int(v * Cad().Zoom()); }

    QTimer FPickPoll;
    std::function<void()> FPick;
    bool FPicked = false;
};

} // namespace

TEST_F(NumberingCommand, RowsFromTheTopWithTheSettingsKept)
{
    QAction* action = Form->Action("NumbersAction");
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+M"));
    TMyShape& line = Add("TMyLine", {{0, 0}, {5, 5}});
    TMyShape& a = AddSymbol(10, 100);
    TMyShape& b = AddSymbol(50, 100.5f);
    TMyShape& c = AddSymbol(30, 100);
    TMyShape& top = AddSymbol(90, 20);
    Select({&line, &a, &b, &c, &top});
    Form->UpdateActions();
    ASSERT_TRUE(action->isEnabled());

    ASSERT_TRUE(RunWithDialogs<TNumbersDlg>("NumbersAction", {[&](TNumbersDlg& dlg) {
        EXPECT_EQ(dlg.SelectedLabel->text(), "Liczba wybranych symboli: 4");
        // The stored defaults.
        EXPECT_EQ(dlg.FormatPrefixEdit->text(), "P");
        EXPECT_EQ(dlg.FormatStartSpinEdit->value(), 1);
        EXPECT_EQ(dlg.MethodButtons->checkedId(), 0);
        EXPECT_EQ(dlg.DirectionButtons->button(0)->text(), "Od góry");
        EXPECT_FALSE(dlg.ClockPointsGroupBox->isVisible());
        // The listed symbols are highlighted behind the dialog.
        EXPECT_EQ(Cad().GetSelectedShapesCount(), 4);

        dlg.LeadingZerosCheckBox->setChecked(true);
        EXPECT_EQ(dlg.SampleEdit->text(), "P001, P002, P003, P004, P005, ...");
        dlg.FormatSufixEdit->setText("-1");
        dlg.OKBtn->click();
    }}));
    EXPECT_EQ(Designation(top), "P001-1");
    EXPECT_EQ(Designation(a), "P002-1");
    EXPECT_EQ(Designation(c), "P003-1");
    EXPECT_EQ(Designation(b), "P004-1");
    EXPECT_EQ(b.Info(), "P004-1");
    EXPECT_TRUE(Child->Modified);
    EXPECT_EQ(Cad().GetUndoStepsCount(), 1);
    EXPECT_TRUE(Form->Settings->NumbersLeadingZeros);
    EXPECT_EQ(Form->Settings->NumbersSufix, "-1");
    // The symbols stay selected, the line does not.
    EXPECT_EQ(Cad().GetSelectedShapesCount(), 4);
    EXPECT_CONSISTENT(Cad());
}

TEST_F(NumberingCommand, CancelAndASelectionWithoutSymbolsChangeNothing)
{
    TMyShape& s = AddSymbol(10, 10, "Q7");
    Select({&s});
    ASSERT_TRUE(RunWithDialogs<TNumbersDlg>("NumbersAction", {[&](TNumbersDlg& dlg) {
        dlg.FormatPrefixEdit->setText("Z");
        dlg.CancelBtn->click();
    }}));
    EXPECT_EQ(Designation(s), "Q7");
    EXPECT_EQ(Form->Settings->NumbersPrefix, "P");
    EXPECT_FALSE(Child->Modified);

    TMyShape& line = Add("TMyLine", {{0, 0}, {5, 5}});
    Select({&line});
    ASSERT_TRUE(RunWithDialogs<TNumbersDlg>("NumbersAction", {[&](TNumbersDlg& dlg) {
        EXPECT_EQ(dlg.SelectedLabel->text(), "Liczba wybranych symboli: 0");
        dlg.OKBtn->click();
    }}));
    EXPECT_EQ(Cad().GetUndoStepsCount(), 0);
    EXPECT_EQ(Designation(s), "Q7");
}

TEST_F(NumberingCommand, AroundAPickedCentreFromAPickedFirstSymbol)
{
    // Right of, below and left of (200, 200), each a little off the axes through it.
    TMyShape& right = AddSymbol(240, 190);
    TMyShape& below = AddSymbol(185, 245);
    TMyShape& left = AddSymbol(140, 200);
    Select({&right, &below, &left});

    std::vector<std::function<void()>> picks = {
        [&] {
            Child->TarvokCADMouseDown(Qt::LeftButton, Px(200), Px(200));
            Child->TarvokCADClick();
        },
        [&] {
            Cad().SelectShapeByCode(left.ShapeId, true);
            Child->TarvokCADClick();
        },
    };
    size_t pick = 0;
    WhilePicking([&] { picks.at(pick++)(); });

    ASSERT_TRUE(RunWithDialogs<TNumbersDlg>(
        "NumbersAction", {[&](TNumbersDlg& dlg) {
                              dlg.MethodButtons->button(3)->setChecked(true);
                              EXPECT_TRUE(dlg.ClockPointsGroupBox->isVisible());
                              EXPECT_EQ(dlg.DirectionButtons->button(1)->text(), "Przeciwnie do ruchu zegara");
                              dlg.ClockCenterButton->click();
                          },
                          [&](TNumbersDlg& dlg) {
                              EXPECT_EQ(dlg.Centre, (TMyPoint{float(Px(200)), float(Px(200))}));
                              dlg.ClockFirstButton->click();
                          },
                          [&](TNumbersDlg& dlg) {
                              EXPECT_EQ(dlg.FirstSymbolId, left.ShapeId);
                              EXPECT_EQ(dlg.MethodButtons->checkedId(), 3);
                              dlg.DirectionButtons->button(1)->setChecked(true);
                              dlg.OKBtn->click();
                          }}));
    EXPECT_EQ(pick, 2u);
    // Counter-clockwise on the screen from the left: below, then right.
    EXPECT_EQ(Designation(left), "P1");
    EXPECT_EQ(Designation(below), "P2");
    EXPECT_EQ(Designation(right), "P3");
    EXPECT_EQ(Form->Settings->NumbersMethod, 3);
    EXPECT_EQ(Form->Settings->NumbersDirection, 1);
    EXPECT_FALSE(Form->Picking());
    EXPECT_TRUE(Form->Action("FileNewAction")->isEnabled());
}

TEST_F(NumberingCommand, AroundTheCentreSymbolsOnItsAxesKeepTheSelectionOrder)
{
    // Right of, below, left of and above the centre of their box, (200, 200): each on an
    // axis through it, so each is at the angle 0, the one on the right as the one below.
    TMyShape& f = AddSymbol(240, 195, "F");
    TMyShape& g = AddSymbol(190, 245, "G");
    TMyShape& h = AddSymbol(140, 195, "H");
    TMyShape& w = AddSymbol(190, 145, "W");
    for (int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        Select({&f, &g, &h, &w});
        ASSERT_TRUE(RunWithDialogs<TNumbersDlg>("NumbersAction", {[&](TNumbersDlg& dlg) {
            dlg.MethodButtons->button(3)->setChecked(true);
            dlg.DirectionButtons->button(direction)->setChecked(true);
            EXPECT_NEAR(dlg.Centre.X, 200 * Cad().Zoom(), 0.01);
            EXPECT_NEAR(dlg.Centre.Y, 200 * Cad().Zoom(), 0.01);
            dlg.OKBtn->click();
        }}));
        EXPECT_EQ(Designation(f), "P1");
        EXPECT_EQ(Designation(g), "P2");
        EXPECT_EQ(Designation(h), "P3");
        EXPECT_EQ(Designation(w), "P4");
    }
}

TEST_F(NumberingCommand, EscDuringThePickKeepsTheCentreOfTheSymbols)
{
    TMyShape& a = AddSymbol(100, 100);
    TMyShape& b = AddSymbol(300, 100);
    Select({&a, &b});
    WhilePicking([&] { Child->FormKeyDown(Qt::Key_Escape, Qt::NoModifier); });
    ASSERT_TRUE(RunWithDialogs<TNumbersDlg>("NumbersAction", {[&](TNumbersDlg& dlg) {
                                                                   dlg.MethodButtons->button(3)->setChecked(true);
                                                                   dlg.ClockCenterButton->click();
                                                               },
                                                               [&](TNumbersDlg& dlg) {
                                                                   EXPECT_EQ(dlg.Centre, Form->SymbolsCentre);
                                                                   EXPECT_FLOAT_EQ(dlg.Centre.X, Px(210));
                                                                   dlg.CancelBtn->click();
                                                               }}));
    EXPECT_FALSE(Form->Picking());
}

TEST_F(NumberingCommand, ClosingTheWindowEndsThePickAndTheCommand)
{
    TMyShape& a = AddSymbol(100, 100, "A1");
    Select({&a});
    Child->Modified = false;
    QPointer<TMDICADChild> window = Child;
    WhilePicking([&] {
        qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
    });
    ASSERT_TRUE(RunWithDialogs<TNumbersDlg>("NumbersAction", {[&](TNumbersDlg& dlg) {
        dlg.MethodButtons->button(3)->setChecked(true);
        dlg.ClockCenterButton->click();
    }}));
    QApplication::processEvents();
    EXPECT_FALSE(window);
    EXPECT_FALSE(Form->Picking());
    EXPECT_EQ(Form->PickingChild, nullptr);
    EXPECT_TRUE(Form->Action("FileNewAction")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The dialog keeps no symbol of the gone window.
    EXPECT_TRUE(Form->NumbersDlg()->Symbols.empty());
    Child = nullptr;
}
