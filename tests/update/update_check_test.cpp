/*
 * Checks how the server's answer is turned into a version number and how versions are compared and
 * shown to the user. A version is held as a whole number of hundredths, so 823 is 8.23. The tests
 * call plain functions on fixed input and need no network or window.
 */
#include "app/frame/update_check.h"

#include <gtest/gtest.h>

using namespace tarvok;

// 0 stands for an answer without a usable number, whether the section, the key or the digits are
// missing or the value does not fit. A negative number is passed on as it is.
TEST(UpdateCheck, VersionFromTheAnswer)
{
    struct Case {
        const char* Name;
        QByteArray Body;
        int Version;
    } cases[] = {
        {"current", "[TARVOKDRAW]\nVersion=822\n", 822},
        {"newer", "[TARVOKDRAW]\nVersion=823\n", 823},
        {"CRLF and blanks", "[TARVOKDRAW]\r\n Version = 900 \r\n", 900},
        {"byte order mark", "\xEF\xBB\xBF[TARVOKDRAW]\nVersion=823\n", 823},
        {"names without regard to case", "[tarvokdraw]\nversion=823\n", 823},
        {"another product's section first", "[OTHER]\nVersion=999\n[TARVOKDRAW]\nVersion=823\n", 823},
        {"no section", "[OTHER]\nVersion=999\n", 0},
        {"no key", "[TARVOKDRAW]\nBuild=823\n", 0},
        {"not a number", "[TARVOKDRAW]\nVersion=abc\n", 0},
        {"beyond 32 bits", "[TARVOKDRAW]\nVersion=1099511627776\n", 0},
        {"negative", "[TARVOKDRAW]\nVersion=-5\n", -5},
        {"an html page", "<html><body>Error</body></html>", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLastVersion(c.Body, QStringLiteral("TARVOKDRAW")), c.Version) << c.Name;
}

// 822 splits into 8 and 22, joined by the locale's decimal sign. A zero fraction is dropped with
// its sign, and thousands are not grouped.
TEST(UpdateCheck, VersionsInTheUsersLocale)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    EXPECT_EQ(FormatProgramVersion(822, polish), QStringLiteral("8,22"));
    EXPECT_EQ(FormatProgramVersion(800, polish), QStringLiteral("8"));
    EXPECT_EQ(FormatProgramVersion(0, polish), QStringLiteral("0"));
    EXPECT_EQ(FormatProgramVersion(123456, polish), QStringLiteral("1234,56"));
    EXPECT_EQ(FormatProgramVersion(823, QLocale::c()), QStringLiteral("8.23"));
}

TEST(UpdateCheck, MessagesNameBothVersions)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // A last version of 0, as ParseLastVersion() gives for an unreadable answer, is shown as plain
    // 0.
    EXPECT_EQ(CurrentVersionText(822, 0, polish),
              QStringLiteral("Twoja wersja programu jest aktualna.\nZainstalowana wersja to: 8,22.\n"
                             "W internecie dostępna jest wersja: 0."));
    EXPECT_TRUE(NewVersionQuestion(822, 823, polish)
                    .endsWith(QStringLiteral("\nZainstalowana wersja to: 8,22.\nW internecie dostępna jest wersja: 8,23."
                                             "\nCzy chcesz skopiować i zainstalować nową wersję?\n\n")));
    // Equal versions do not count as newer.
    EXPECT_FALSE(IsNewerVersion(822, 822));
    EXPECT_TRUE(IsNewerVersion(823, 822));
}
