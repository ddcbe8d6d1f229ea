/*
 * Takes the main window from construction through show to close against an ini file, then checks
 * the helpers that parse the arguments and build the start-up windows. An ini text must be written
 * before MakeForm, because the constructor already applies the loaded settings. Show then deals
 * with the command line, and a close that no drawing window refuses writes the settings back. The
 * global MainForm is shared state: it points to the form while one exists and is null again after
 * its destruction, so the tests keep one form alive at a time.
 */
#include "frame_fixture.h"

#include "app/frame/startup.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::FrameFixture;

TEST(StartUp, TheConstructorAppliesTheSettingsItLoaded)
{
    FrameFixture fx;
    // LastOpened3 is left out on purpose: the entries 1, 2 and 4 have to close up to 1, 2 and 3.
    // ToolBarVisible=2 checks that a number other than 1 does not show the bar.
    fx.WriteIni("[General]\n"
                "ToolBarVisible=2\n"
                "StatusBarVisible=1\n"
                "LastOpened1=/d/newest.tvd\n"
                "LastOpened2=/d/older.tvd\n"
                "LastOpened4=/d/oldest.tvd\n"
                "DrawFilesDir=/d\n"
                "InitialLineWidth=5\n"
                "InitialSymbolSize=2\n");
    auto form = fx.MakeForm();
    EXPECT_EQ(MainForm, form.get());
    // The form has not been shown yet, so isVisible() would be false for both bars; isHidden()
    // tells whether the bar itself was hidden.
    EXPECT_TRUE(form->MainToolBar->isHidden());
    EXPECT_FALSE(form->StatusBar->isHidden());
    EXPECT_EQ(form->LastFolder, QString("/d"));
    EXPECT_EQ(form->LineWidthEdit->value(), 5);
    EXPECT_TRUE(form->Action("SymbolSize2Action")->isChecked());
    EXPECT_TRUE(form->Action("SetSymbolInfoAction")->isChecked());
    EXPECT_EQ(form->Settings->CurrentToolAction, form->Action("DrawSelectAction"));
    EXPECT_EQ(form->Settings->PreviousToolAction, nullptr);
    // Empty entries are skipped, the most recent comes first.
    EXPECT_EQ(form->Action("LastOpened1Action")->data().toString(), QString("/d/newest.tvd"));
    EXPECT_EQ(form->Action("LastOpened2Action")->data().toString(), QString("/d/older.tvd"));
    EXPECT_EQ(form->Action("LastOpened3Action")->data().toString(), QString("/d/oldest.tvd"));
    EXPECT_FALSE(form->Action("LastOpened4Action")->isVisible());
    // The closed-up list is also written back to the settings: the path from slot 4 now sits in
    // slot 3 and slot 4 is empty.
    EXPECT_EQ(form->Settings->LastOpened3, QString("/d/oldest.tvd"));
    EXPECT_TRUE(form->Settings->LastOpened4.isEmpty());
    // The drawing type was missing and is registered under the user's data folder.
    EXPECT_TRUE(QFileInfo::exists(fx.DataHome() + "/mime/packages/tarvokdraw.xml"));
    EXPECT_EQ(form->AutoSaveTimer->interval(), 10000);
}

TEST(StartUp, LineWidthAndSymbolSizeDefaults)
{
    FrameFixture fx;
    // Both values are outside what the window accepts. Width 0 is raised to 1 and size 7 selects
    // size 3, whereas the options dialog shows size 1 for the same 7.
    fx.WriteIni("[General]\nInitialLineWidth=0\nInitialSymbolSize=7\n");
    auto form = fx.MakeForm();
    EXPECT_EQ(form->LineWidthEdit->value(), 1);
    EXPECT_TRUE(form->Action("SymbolSize3Action")->isChecked());
}

TEST(StartUp, ShowOpensTheCommandLineDrawingOrStartsANewOne)
{
    FrameFixture fx;
    QDir(fx.Dir.path()).mkpath("my plans");
    const QString spaced = fx.Dir.filePath("my plans/plan a.tvd");
    // Empty files are enough, because the test looks at which path is opened and not at the
    // contents. Each QFile closes when it leaves the loop body.
    for (const QString& p : {spaced, fx.Dir.filePath("CAPS.TVD")}) {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
    }
    const QString base = fx.Dir.path();
    // An empty `opened` means that no drawing may be opened and a new one has to be started
    // instead.
    struct Case { QStringList args; QString opened; };
    // CAPS.TVD exists on disk and is still not opened, so the extension is matched with its case.
    // missing.tvd has the right extension but no file. Both end like a start without arguments.
    const Case cases[] = {
        // The shell splits a path with blanks; the arguments are joined back.
        {{"tarvokdraw", base + "/my", "plans/plan", "a.tvd"}, spaced},
        {{"tarvokdraw", base + "/CAPS.TVD"}, {}},
        {{"tarvokdraw", base + "/missing.tvd"}, {}},
        {{"tarvokdraw"}, {}},
    };
    for (const Case& c : cases) {
        auto form = fx.MakeForm(c.args);
        int newDrawings = 0;
        // Bound before Show, because showing the form is what triggers the command; a later
        // binding would leave the count at 0.
        form->BindAction("FileNewAction", [&] { ++newDrawings; });
        // Any value other than 1 will do here: the check after Show then proves that the show
        // handler changed it.
        form->Settings->SnapFactor = 5;
        FrameFixture::Show(*form);
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(form->Opened.empty()) << c.args.join(' ').toStdString();
            EXPECT_EQ(newDrawings, 1);
        } else {
            // Fatal on purpose, since the next lines index Opened[0].
            ASSERT_EQ(form->Opened.size(), 1u);
            EXPECT_EQ(form->Opened[0].first, c.opened);
            EXPECT_FALSE(form->Opened[0].second);
            EXPECT_EQ(newDrawings, 0);
        }
        // The show handler runs the snap command "1:1".
        EXPECT_EQ(form->Settings->SnapFactor, 1);
        EXPECT_TRUE(form->Action("SnapFactor1Action")->isChecked());
        form->close();
    }
}

TEST(StartUp, ClosingSavesTheSettingsUnlessADrawingWindowRefuses)
{
    // Ignoring the close event is how a Qt widget refuses to close; the main window's own close()
    // must then return false.
    struct Refusing : QWidget {
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    FrameFixture fx;
    {
        auto form = fx.MakeForm();
        FrameFixture::Show(*form);
        auto* child = form->MdiArea->addSubWindow(new Refusing);
        child->show();
        form->Settings->UserName1 = "Jan";
        EXPECT_FALSE(form->close());
        // The settings are written only when the close goes through, so the refused attempt must
        // leave no trace of the new name in the ini.
        EXPECT_FALSE(fx.IniText().contains("UserName1"));
        // Deleting the subwindow takes the refusing widget inside it along, so nothing objects to
        // the second close.
        delete child;
        EXPECT_TRUE(form->close());
    }
    EXPECT_TRUE(fx.IniText().contains("UserName1=Jan"));
}

TEST(StartUp, TheRefreshTimerTicksAfterTenSecondsThenEveryTenMinutes)
{
    FrameFixture fx;
    auto form = fx.MakeForm();
    EXPECT_TRUE(form->AutoSaveTimer->isActive());
    // Calls the timer's handler directly instead of waiting ten seconds. The interval goes from
    // 10000 ms, set at construction, to 600000 ms with the first tick.
    form->AutoSaveTimerTimer();
    EXPECT_EQ(form->AutoSaveTimer->interval(), 600000);
}

TEST(StartUp, StartupWindowsAndArguments)
{
    InitApplication();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString("TarvokDraw"));
    EXPECT_EQ(ApplicationHelpFile(), QCoreApplication::applicationDirPath() + "/tarvokdraw.chm");

    struct Case { QStringList in; QString shot; QStringList args; };
    // The option counts only directly after the program name and with a path behind it. In the
    // first row both words are taken out, leaving {"t", "x.tvd"}; in the other two the list passes
    // through unchanged and the path stays empty.
    const Case cases[] = {
        {{"t", "--screenshot", "/tmp/a.png", "x.tvd"}, "/tmp/a.png", {"t", "x.tvd"}},
        {{"t", "x.tvd", "--screenshot", "b.png"}, {}, {"t", "x.tvd", "--screenshot", "b.png"}},
        {{"t", "--screenshot"}, {}, {"t", "--screenshot"}},
    };
    for (const Case& c : cases) {
        const TStartupOptions o = ParseStartupArguments(c.in);
        EXPECT_EQ(o.ScreenshotPath, c.shot);
        EXPECT_EQ(o.Arguments, c.args);
    }

    FrameFixture fx;
    TMainFormSetup setup;
    setup.Store = std::make_unique<TSettingsStore>(fx.Ini());
    setup.Secrets = std::make_unique<TMemorySecretStore>();
    setup.Arguments = {"tarvokdraw"};
    // The setup is moved from, so everything in it has to be filled in before this call.
    TStartupWindows windows = CreateStartupWindows(std::move(setup));
    ASSERT_TRUE(windows.MainForm);
    EXPECT_EQ(MainForm, windows.MainForm.get());
    windows.MainForm.reset();
    EXPECT_EQ(MainForm, nullptr);
}
