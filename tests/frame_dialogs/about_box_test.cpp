// "O programie TarvokDraw": reached from the help menu, its labels, and the rules behind
// the system and memory lines.
#include "../frame/frame_fixture.h"
#include "modal_step.h"

#include "app/frame/about_box.h"
#include "platform/sys/system_memory.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::FrameFixture;
using tarvok::testing::TModalStep;

TEST(AboutBox, OpensFromTheHelpMenuWithItsLabels)
{
    FrameFixture fx;
    auto form = fx.MakeForm();
    FrameFixture::Show(*form);
    QAction* action = form->Action(QStringLiteral("HelpAbout1"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "&O programie...");
    form->UpdateActions();
    EXPECT_TRUE(action->isEnabled());
    // The last row of the help menu.
    QMenu* help = nullptr;
    // The menu is found by its visible text, and the ampersand that marks the shortcut letter is
    // part of that text. A renamed menu leaves `help` null and stops at the assertion below.
    for (QAction* top : form->menuBar()->actions())
        if (top->text() == QLatin1String("P&omoc"))
            help = top->menu();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->actions().back(), action);

    // Has to exist before trigger(), which does not return until the modal dialog is closed. The
    // step's timer fires inside the dialog's own event loop, and the click on OK at its end lets
    // trigger() return.
    TModalStep<TAboutBox> answer([](TAboutBox& box) {
        EXPECT_EQ(box.windowTitle(), "O programie TarvokDraw");
        EXPECT_EQ(box.ProductName->text(), "TarvokDraw 8.22");
        EXPECT_TRUE(box.ProductName->font().bold());
        EXPECT_TRUE(box.LegalNotice->isReadOnly());
        EXPECT_EQ(box.WinVerLabel->text(), "System operacyjny: " + QSysInfo::prettyProductName());
        // Only the start and the end of the two memory lines are compared, because the figures
        // between them depend on the machine.
        EXPECT_TRUE(box.PhysMem->text().startsWith(QStringLiteral("Pamięć fizyczna dostępna dla systemu Windows: ")));
        EXPECT_TRUE(box.PhysMem->text().endsWith(QStringLiteral(" KB")));
        EXPECT_TRUE(box.FreeRes->text().startsWith(QStringLiteral("Wykorzystanie pamięci: ")));
        EXPECT_TRUE(box.FreeRes->text().endsWith(QStringLiteral(" %")));
        EXPECT_EQ(box.OKButton->text(), "&OK");
        EXPECT_TRUE(box.OKButton->isDefault());
        box.OKButton->click();
    });
    action->trigger();
    EXPECT_TRUE(answer.Seen);
}

TEST(AboutBox, WindowsNamesByPlatformAndVersion)
{
    struct Case {
        int platform, major, minor;
        const char* service;
        const char* name;
    };
    // Platform 2 covers the NT line and platform 1 the 95/98 line; a version without a row, such
    // as 2/6.4 or 1/4.90, gives "Nieznany". Other platform numbers give an empty name, even with a
    // known version such as 3/10.0. The service text is compared with its blanks: " A " makes 4.10
    // "Windows 98SE", while "A" leaves it "Windows 98".
    const Case cases[] = {
        {2, 3, 51, "", "Windows NT"},     {2, 4, 0, "", "Windows NT"},   {2, 5, 0, "", "Windows 2000"},
        {2, 5, 1, "", "Windows XP"},      {2, 5, 2, "", "Windows Server 2003"}, {2, 6, 0, "", "Windows Vista"},
        {2, 6, 1, "", "Windows 7"},       {2, 6, 2, "", "Windows 8"},    {2, 6, 3, "", "Windows 8.1"},
        {2, 10, 0, "", "Windows 10"},     {2, 6, 4, "", "Nieznany"},     {2, 11, 0, "", "Nieznany"},
        {1, 4, 0, "", "Windows 95"},      {1, 4, 10, " A ", "Windows 98SE"}, {1, 4, 10, "A", "Windows 98"},
        {1, 4, 10, "", "Windows 98"},     {1, 4, 90, "", "Nieznany"},    {0, 4, 0, "", ""},
        {3, 10, 0, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowsVersionName(c.platform, c.major, c.minor, QString::fromLatin1(c.service)),
                  QString::fromLatin1(c.name))
            << c.platform << " " << c.major << "." << c.minor << " '" << c.service << "'";
}

TEST(AboutBox, MemoryLinesAreGroupedInPolishAndReadFromMeminfo)
{
    // Polish number formatting separates thousands with a no-break space, so 16384000 becomes 16
    // 384 000. It is built from its code because it looks like an ordinary blank in the source;
    // 512 has no group and needs none.
    const QChar nbsp(0x00A0);
    EXPECT_EQ(PhysicalMemoryText(16384000),
              QStringLiteral("Pamięć fizyczna dostępna dla systemu Windows: 16") + nbsp + "384" + nbsp + "000 KB");
    EXPECT_EQ(PhysicalMemoryText(512), QStringLiteral("Pamięć fizyczna dostępna dla systemu Windows: 512 KB"));
    EXPECT_EQ(MemoryLoadText(37), QStringLiteral("Wykorzystanie pamięci: 37 %"));

    const auto status = MemoryStatusFromMeminfo("MemTotal:       16000000 kB\n"
                                                "MemFree:         1000000 kB\n"
                                                "MemAvailable:    4000000 kB\n");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->TotalKB, 16000000u);
    // The load is the share that is not available: (16000000 - 4000000) / 16000000 = 75 %.
    // Counting MemFree instead would give about 94 %, so this figure also shows which line is
    // used.
    EXPECT_EQ(status->LoadPercent, 75);
    // More available than there is, no available line, no total, garbage: never past 100 %.
    EXPECT_EQ(MemoryStatusFromMeminfo("MemTotal: 100 kB\nMemAvailable: 500 kB\n")->LoadPercent, 0);
    // A missing MemAvailable counts as nothing available, hence 100 %; in the line above, 500
    // available of 100 is held at 0 % and does not go negative.
    EXPECT_EQ(MemoryStatusFromMeminfo("MemTotal: 100 kB\n")->LoadPercent, 100);
    EXPECT_FALSE(MemoryStatusFromMeminfo("MemFree: 100 kB\n"));
    // The total is the divisor, so a total of zero gives no status at all, just like a missing
    // one.
    EXPECT_FALSE(MemoryStatusFromMeminfo("MemTotal: 0 kB\n"));
    // The length is passed explicitly because the text starts with a zero byte; without it
    // QByteArray would stop there and the parser would see an empty input.
    EXPECT_FALSE(MemoryStatusFromMeminfo(QByteArray("\0\xff:::\n", 6)));
    // This machine answers.
    const auto here = SystemMemoryStatus();
    ASSERT_TRUE(here);
    EXPECT_GT(here->TotalKB, 0u);
    EXPECT_LE(here->LoadPercent, 100);
}
