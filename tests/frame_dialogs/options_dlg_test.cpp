// "Opcje programu" through the main window's command: what the dialog shows for the
// settings, what OK, cancel and "Baza danych" leave in them.
#include "../frame/frame_fixture.h"
#include "modal_step.h"

#include "app/database/db_open_dlg.h"
#include "app/frame/folder_edit.h"
#include "app/frame/options_dlg.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::FrameFixture;
using tarvok::testing::TModalStep;

namespace {

// Gives each test a shown main window and a scripted prompter in place of real message boxes.
// Tests change the settings through S(), open the dialog with Run() and look at the settings again
// afterwards. Form is declared last, so even without TearDown it would be destroyed before the
// prompter and the fixture it was made from.
class OptionsCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the form is made, so that anything asked during construction or show
        // already reaches the scripted prompter.
        SetCurrentPrompter(&Prompter);
        Form = Fx.MakeForm();
        FrameFixture::Show(*Form);
    }
    void TearDown() override
    {
        // The form goes first: whatever it might ask while being destroyed still finds the
        // prompter, and the global pointer is cleared before Prompter itself is destroyed.
        Form.reset();
        SetCurrentPrompter(nullptr);
    }
    // Runs the command from its menu row; the step answers the dialog.
    void Run(const std::function<void(TOptionsDlg&)>& step)
    {
        // Created before the trigger, which blocks until the dialog closes, and kept alive until
        // after it, because its timers answer the dialog. Each step must therefore close the
        // dialog itself; otherwise only the ten-second guard does.
        TModalStep<TOptionsDlg> answer(step);
        Form->Action(QStringLiteral("FileOptions"))->trigger();
        EXPECT_TRUE(answer.Seen);
    }
    TSettings& S() { return *Form->Settings; }

    FrameFixture Fx;
    TScriptedPrompter Prompter;
    std::unique_ptr<tarvok::testing::TRecordingMainForm> Form;
};

} // namespace

TEST_F(OptionsCommand, IsAlwaysEnabledInTheFileMenu)
{
    QAction* action = Form->Action(QStringLiteral("FileOptions"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "Opcje programu");
    Form->UpdateActions();
    EXPECT_TRUE(action->isEnabled()); // no drawing window is needed
    EXPECT_EQ(action->property("Category").toString(), "Plik");
}

TEST_F(OptionsCommand, ZoomListShowsTheItemAboveTheZoomAndStoresItsOwnZoom)
{
    struct Case {
        float zoom;
        QString shown; // empty: no item
        float stored;
    };
    // The list shows the first item that is not below the stored zoom: 0.3 lies between 25% and
    // 50% and shows 50%, while 0.25 matches exactly. 12.0 is above the last item, so nothing is
    // selected, and OK then stores 1.0.
    const Case cases[] = {
        {0.1f, "25%", 0.25f}, {0.25f, "25%", 0.25f}, {0.3f, "50%", 0.5f}, {1.0f, "100%", 1.0f},
        {1.2f, "150%", 1.5f}, {3.0f, "400%", 4.0f},  {8.0f, "800%", 8.0f}, {12.0f, "", 1.0f},
    };
    for (const Case& c : cases) {
        S().InitialZoom = c.zoom;
        Run([&](TOptionsDlg& dlg) {
            EXPECT_EQ(dlg.InitialZoomCmbBox->currentText(), c.shown) << c.zoom;
            // OK is pressed without touching the list, so the stored zoom changes just by opening
            // and confirming: 1.2 becomes 1.5.
            dlg.OKBtn->click();
        });
        EXPECT_FLOAT_EQ(S().InitialZoom, c.stored) << c.zoom;
    }
}

TEST_F(OptionsCommand, CaptionPlaceAndSymbolSizeRoundTripWithUnknownValuesFallingBack)
{
    struct Case {
        int location;
        const char* button;
        int storedLocation;
        int size;
        const char* sizeButton;
        int storedSize;
    };
    // Caption place and symbol size are independent and share rows only to save runs. An unknown
    // place (9) falls back to the top, 1; the sizes 0, 7 and -1 all fall back to 1. OK stores the
    // fallback, so the unknown number is gone from the settings afterwards.
    const Case cases[] = {
        {0, "TextLocLeftBtn", 0, 1, "InitialSymbolSizeBtn1", 1},
        {1, "TextLocTopBtn", 1, 2, "InitialSymbolSizeBtn2", 2},
        {2, "TextLocRightBtn", 2, 3, "InitialSymbolSizeBtn3", 3},
        {3, "TextLocBottomBtn", 3, 0, "InitialSymbolSizeBtn1", 1},
        {4, "TextLocCenterBtn", 4, 7, "InitialSymbolSizeBtn1", 1},
        {9, "TextLocTopBtn", 1, -1, "InitialSymbolSizeBtn1", 1},
    };
    for (const Case& c : cases) {
        S().TextLocation = c.location;
        S().InitialSymbolSize = c.size;
        Run([&](TOptionsDlg& dlg) {
            // The buttons are looked up by object name, so renaming one in the dialog makes
            // findChild return null here.
            EXPECT_TRUE(dlg.findChild<QRadioButton*>(c.button)->isChecked()) << c.location;
            EXPECT_TRUE(dlg.findChild<QToolButton*>(c.sizeButton)->isChecked()) << c.size;
            dlg.OKBtn->click();
        });
        EXPECT_EQ(S().TextLocation, c.storedLocation);
        EXPECT_EQ(S().InitialSymbolSize, c.storedSize);
    }
}

TEST_F(OptionsCommand, OkCopiesEveryControlBackAndShowsTheBarsAtOnce)
{
    // Both bars start switched on, so that unchecking them below is a real change.
    S().ToolBarVisible = true;
    S().StatusBarVisible = true;
    Form->Settings->LibFilesDir = QStringLiteral("/old/libs");
    Run([](TOptionsDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Opcje programu");
        EXPECT_EQ(dlg.size(), QSize(634, 384));
        EXPECT_EQ(dlg.PageControl->currentIndex(), 0);
        EXPECT_EQ(dlg.LibsFilesEdit->text(), "/old/libs");
        // The fourth page is there but cannot be reached; it tells the connection's state.
        ASSERT_EQ(dlg.PageControl->count(), 3);
        EXPECT_EQ(dlg.PageControl->tabText(2), "Wstawianie symboli");
        EXPECT_FALSE(dlg.ProtocolsPage->isVisible());
        EXPECT_EQ(dlg.ConnectedLabel->text(), "Połączenie jest nieaktywne.");
        dlg.ToolBarCheckBox->setChecked(false);
        dlg.StatusBarCheckBox->setChecked(false);
        dlg.DrawFilesEdit->Edit->setText(QStringLiteral("/home/u/rysunki/"));
        dlg.LibsFilesEdit->Edit->setText(QStringLiteral("/home/u/biblioteki/"));
        dlg.BlocksFilesEdit->Edit->setText(QStringLiteral("/home/u/bloki/"));
        dlg.DrawPageTableCheckBox->setChecked(false);
        dlg.DrawPageFrameCheckBox->setChecked(false);
        dlg.PreviewScaleEdit->setValue(2.5);
        dlg.InitialLineWidthEdit->setValue(3);
        dlg.TextOffsetEdit->setValue(-20);
        dlg.OKBtn->click();
    });
    EXPECT_FALSE(S().ToolBarVisible);
    EXPECT_FALSE(S().StatusBarVisible);
    // isVisible() is meaningful here because SetUp has shown the form.
    EXPECT_FALSE(Form->MainToolBar->isVisible());
    EXPECT_FALSE(Form->StatusBar->isVisible());
    EXPECT_EQ(S().DrawFilesDir, "/home/u/rysunki/");
    // The drawings folder also becomes the window's LastFolder at once, the same link that the
    // constructor makes from DrawFilesDir in the ini.
    EXPECT_EQ(Form->LastFolder, "/home/u/rysunki/");
    EXPECT_EQ(S().LibFilesDir, "/home/u/biblioteki"); // without its trailing separator
    EXPECT_EQ(S().BlocksFilesDir, "/home/u/bloki/");  // as typed
    EXPECT_FALSE(S().DrawPageTable);
    EXPECT_FALSE(S().DrawPageFrame);
    EXPECT_FLOAT_EQ(S().PreviewScale, 2.5f);
    EXPECT_EQ(S().InitialLineWidth, 3);
    EXPECT_EQ(S().TextOffset, -20);

    // And back on: the bars show again without a restart.
    Run([](TOptionsDlg& dlg) {
        EXPECT_FALSE(dlg.ToolBarCheckBox->isChecked());
        dlg.ToolBarCheckBox->setChecked(true);
        dlg.StatusBarCheckBox->setChecked(true);
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(Form->MainToolBar->isVisible());
    EXPECT_TRUE(Form->StatusBar->isVisible());
}

TEST_F(OptionsCommand, SpinRangesHoldTheirLimits)
{
    Run([](TOptionsDlg& dlg) {
        // Values outside the range are held at the nearest limit and not rejected: 9 becomes 7 and
        // 0.1 becomes 0.5.
        dlg.PreviewScaleEdit->setValue(9);
        EXPECT_DOUBLE_EQ(dlg.PreviewScaleEdit->value(), 7);
        dlg.PreviewScaleEdit->setValue(0.1);
        EXPECT_DOUBLE_EQ(dlg.PreviewScaleEdit->value(), 0.5);
        // Qt asks for ten steps on Page Up. The single step is 0.5, so a plain spin box would go
        // from 0.5 to 5.5; this one goes to 1.5, and the single step after it to 2.0.
        dlg.PreviewScaleEdit->stepBy(10); // the large step is one whole unit
        EXPECT_DOUBLE_EQ(dlg.PreviewScaleEdit->value(), 1.5);
        dlg.PreviewScaleEdit->stepBy(1);
        EXPECT_DOUBLE_EQ(dlg.PreviewScaleEdit->value(), 2.0);
        dlg.TextOffsetEdit->setValue(5000);
        EXPECT_EQ(dlg.TextOffsetEdit->value(), 1000);
        dlg.TextOffsetEdit->setValue(-5000);
        EXPECT_EQ(dlg.TextOffsetEdit->value(), -1000);
        dlg.CancelBtn->click();
    });
}

TEST_F(OptionsCommand, CancelAndTheDatabaseButtonCopyNothingBack)
{
    S().TextOffset = 10;
    S().InitialZoom = 2.0f;
    // Both controls are changed before cancelling, so the unchanged settings below show that
    // nothing is copied while the dialog is open either.
    Run([](TOptionsDlg& dlg) {
        dlg.TextOffsetEdit->setValue(99);
        dlg.InitialZoomCmbBox->setCurrentIndex(0);
        dlg.CancelBtn->click();
    });
    EXPECT_EQ(S().TextOffset, 10);
    EXPECT_FLOAT_EQ(S().InitialZoom, 2.0f);

    // "Baza danych" closes the options and opens the database connection's dialog.
    TModalStep<TDBOpenDlg> database([](TDBOpenDlg& dlg) { dlg.CloseAppBtn->click(); });
    Run([](TOptionsDlg& dlg) {
        dlg.TextOffsetEdit->setValue(99);
        EXPECT_EQ(dlg.DatabaseBtn->text(), "Baza danych");
        dlg.DatabaseBtn->click();
    });
    EXPECT_TRUE(database.Seen);
    EXPECT_EQ(S().TextOffset, 10);
}
