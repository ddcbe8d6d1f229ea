// A key that two commands answer to runs neither of them, and a key the drawing window
// handles itself would never reach it once a command took it as its shortcut.
#include "form_fixture.h"

#include "app/frame/action_table.h"
#include "app/frame/command_state.h"

#include <QAction>
#include <QHash>
#include <QShortcut>

using namespace tarvok;
using tarvok::testing::CommandStateForm;

namespace {

// The keys the drawing window acts on itself: Esc, Space, the arrows (alone, with Shift
// or Ctrl they move the selection, with Alt they scroll) and Ctrl+PgUp/PgDown.
const char* const kDrawingWindowKeys =
    "Esc;Space;Left;Right;Up;Down;Shift+Left;Shift+Right;Shift+Up;Shift+Down;Ctrl+Left;Ctrl+Right;Ctrl+Up;"
    "Ctrl+Down;Alt+Left;Alt+Right;Alt+Up;Alt+Down;Ctrl+PgUp;Ctrl+PgDown";

} // namespace

TEST(Shortcuts, NoKeyOfTheCommandTablesIsTakenTwiceOrIsTheDrawingWindowsOwn)
{
    TShortcutClaims claims;
    ASSERT_EQ(claims.Claim(QStringLiteral("drawing window"), QString::fromLatin1(kDrawingWindowKeys)).size(), 20);
    int keys = 0;
    for (const auto& table : AllActionTables())
        for (const TActionSpec& spec : table)
            keys += int(claims.Claim(QString::fromLatin1(spec.Name), QString::fromUtf8(spec.Shortcut)).size());
    EXPECT_TRUE(claims.Conflicts().isEmpty()) << claims.Conflicts().join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(keys, 13); // the tables do carry shortcuts
}

TEST(Shortcuts, TheFirstClaimKeepsAKeyAndLaterOnesAreRecorded)
{
    TShortcutClaims claims;
    EXPECT_EQ(claims.Claim("EditDelete", "Del;F8"), (QList<QKeySequence>{QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_F8)}));
    // The same key however it is spelt; the free key of the same command still goes to it.
    EXPECT_EQ(claims.Claim("Other", "f8; Ctrl+Q"), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)});
    EXPECT_TRUE(claims.Claim("Third", "ctrl+q").isEmpty());
    EXPECT_TRUE(claims.Claim("Typo", "Ctrl+Shfit+Q").isEmpty());
    EXPECT_EQ(claims.Conflicts(), (QStringList{"F8: EditDelete, Other", "Ctrl+Q: Other, Third",
                                               "Ctrl+Shfit+Q: Typo: not a key"}));
}

// Whatever the main window and its drawing windows register beyond the tables (the MDI
// windows' own menus, the window's commands) must not share a key either.
TEST_F(CommandStateForm, NoTwoLiveShortcutsShareAKey)
{
    Form->NewDrawingChild(false);
    Form->NewDrawingChild(true);
    QHash<QKeySequence, QString> owners;
    QStringList clashes;
    const auto claim = [&](const QString& who, const QList<QKeySequence>& keys) {
        for (const QKeySequence& key : keys) {
            const auto it = owners.constFind(key);
            if (it != owners.constEnd() && *it != who)
                clashes << key.toString() + QStringLiteral(": ") + *it + QStringLiteral(", ") + who;
            owners.insert(key, who);
        }
    };
    // Commands are gathered once each, though several menus and bars show them.
    QList<QAction*> actions = Form->findChildren<QAction*>();
    for (QAction* a : Form->actions())
        if (!actions.contains(a))
            actions << a;
    for (QAction* a : actions) {
        // A widget's own shortcut only works while that widget has the focus.
        if (a->shortcutContext() == Qt::WidgetShortcut || a->shortcuts().isEmpty())
            continue;
        claim(a->objectName().isEmpty() ? a->text() : a->objectName(), a->shortcuts());
    }
    for (QShortcut* s : Form->findChildren<QShortcut*>())
        if (s->context() != Qt::WidgetShortcut)
            claim(s->objectName(), s->keys());
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(owners.value(QKeySequence(QStringLiteral("Ctrl+S"))), QString("FileSave"));
}
