/*
 * Checks the Help menu of a real main window: its items and keys, and what its help file and web
 * page commands do. Commands run through RunAction, and the fixture's recording opener and
 * prompter show what was opened and what the user was told. Setting Opener.Succeeds to false plays
 * a desktop that cannot open the target.
 */
#include "online_fixture.h"

#include "platform/ui/help_service.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

class HelpMenu : public OnlineFixture {
protected:
    // The help file path is set for the whole process, so the value read before the test body ran
    // is put back for the tests that follow.
    ~HelpMenu() override { SetApplicationHelpFile(FHelpFile); }

private:
    QString FHelpFile = ApplicationHelpFile();
};

} // namespace

TEST_F(HelpMenu, HoldsTheHelpCommandsInOrder)
{
    auto form = MakeForm(Online());
    QMenu* help = nullptr;
    for (QAction* a : form->menuBar()->actions())
        if (a->text() == QStringLiteral("P&omoc"))
            help = a->menu();
    // Has to end the test here, since the loop over the help items uses the pointer.
    ASSERT_NE(help, nullptr);
    // Each menu of the bar opens with its own Alt key.
    QHash<QChar, QString> keys;
    for (QAction* a : form->menuBar()->actions()) {
        const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << qPrintable(a->text());
        // For "P&omoc" amp is 1 and the key is 'o'. Lower case makes "&O" and "&o" count as the
        // same key.
        const QChar key = a->text().at(amp + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << qPrintable(a->text()) << " and " << qPrintable(keys.value(key));
        keys.insert(key, a->text());
    }
    QStringList items;
    for (QAction* a : help->actions())
        items << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(items, (QStringList{"Pomoc programu", "|", "Aktualizacja", "Pomoc zdalna", "|",
                                  "Internetowa strona programu...", "&O programie..."}));
    EXPECT_EQ(form->Action("HelpIndexAction")->shortcut(), QKeySequence(Qt::Key_F1));
    for (const char* name : {"HelpIndexAction", "HelpUpdateAct", "HelpVNCAct1", "HelpOpenTarvokWWW"})
        EXPECT_TRUE(form->Action(name)->isEnabled()) << name;
    EXPECT_EQ(form->Action("HelpOpenTarvokWWW")->statusTip(), QStringLiteral("https://www.example.org/tarvokdraw"));
}

TEST_F(HelpMenu, ProgramHelpOpensTheHelpFileOrSaysItIsMissing)
{
    auto form = MakeForm(Online());
    const QString file = Dir.filePath(QStringLiteral("tarvokdraw.chm"));
    SetApplicationHelpFile(file);
    form->RunAction(QStringLiteral("HelpIndexAction"));
    EXPECT_TRUE(Opener.Opened.isEmpty());
    ASSERT_EQ(Prompter.Informed.size(), 1);
    EXPECT_TRUE(Prompter.Informed[0].contains(QStringLiteral("tarvokdraw.chm")));

    // The same form and path are used again: only the file's existence turns the message into an
    // opened file.
    QFile chm(file);
    chm.open(QIODevice::WriteOnly);
    chm.write("ITSF");
    chm.close();
    form->RunAction(QStringLiteral("HelpIndexAction"));
    EXPECT_EQ(Opener.Opened, QList<QUrl>{QUrl::fromLocalFile(file)});

    // A desktop without a viewer for it says so.
    Opener.Succeeds = false;
    form->RunAction(QStringLiteral("HelpIndexAction"));
    // A missing file is reported as information and a failed opening as an error, so the two
    // earlier runs add nothing to this count.
    EXPECT_EQ(Prompter.Errors.size(), 1);
}

TEST_F(HelpMenu, TheWebPageOpensInTheBrowser)
{
    auto form = MakeForm(Online());
    form->RunAction(QStringLiteral("HelpOpenTarvokWWW"));
    EXPECT_EQ(Opener.Opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.org/tarvokdraw"))});
    Opener.Succeeds = false;
    form->RunAction(QStringLiteral("HelpOpenTarvokWWW"));
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors[0].contains(QStringLiteral("https://www.example.org/tarvokdraw")));
}
