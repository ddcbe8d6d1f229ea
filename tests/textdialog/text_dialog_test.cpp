/*
 * Drives the text entry dialog at three levels: its fixed layout, the lines and count it derives
 * from typed keys, and the round trip through a drawing control. Keys go in as synthetic press and
 * release events. The control asks an entry object, which shows the dialog modally and blocks, so
 * a test queues its step on the dialog before making the call. The return value and the caller's
 * list then tell how the dialog ended.
 */
#include "engine/control/mycad.h"
#include "engine/control/mouse/text_entry.h"
#include "engine/control/widgets/strs_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace tarvok;

namespace {

// Types into the widget as the keyboard would; "\n" presses Return.
void Type(QWidget* w, const QString& text)
{
    // Letters all carry the code Key_A; the editor inserts the event's text, so the real character
    // travels there.
    for (const QChar ch : text) {
        const bool ret = ch == QLatin1Char('\n');
        const int key = ret ? Qt::Key_Return : Qt::Key_A;
        const QString t = ret ? QStringLiteral("\r") : QString(ch);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QApplication::sendEvent(w, &release);
    }
}

// Runs `act` on the dialog once it is shown modally.
void WhenShown(std::function<void(TfrmStrings&)> act)
{
    // The timer fires only once an event loop runs, here the dialog's own, so this must be called
    // before the blocking call. The step is captured by copy because it runs after this function
    // has returned.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<TfrmStrings*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

} // namespace

TEST(TextDialog, FormLayout)
{
    TfrmStrings f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Dodawanie tekstu"));
    EXPECT_EQ(f.size(), QSize(413, 261));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_EQ(f.redStrings->geometry(), QRect(8, 8, 393, 201));
    EXPECT_EQ(f.lblCount->geometry(), QRect(8, 4, 23, 13));
    EXPECT_EQ(f.lblCount->text(), QStringLiteral("0 linii"));
    // The dialog was never shown, so isHidden is true only because the label itself was hidden
    // explicitly.
    EXPECT_TRUE(f.lblCount->isHidden());
    EXPECT_EQ(f.btnOK->geometry(), QRect(244, 228, 77, 25));
    EXPECT_EQ(f.btnOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(f.btnOK->isDefault());
    EXPECT_EQ(f.btnCancel->geometry(), QRect(328, 228, 77, 25));
    EXPECT_EQ(f.btnCancel->text(), QStringLiteral("Anuluj"));
}

TEST(TextDialog, LinesAndTheirCount)
{
    struct Row {
        const char* typed;
        QStringList lines;
        const char* count;
    };
    const Row rows[] = {
        {"", {}, "0 lines"},
        {"ab", {"ab"}, "1 line"},
        {"ab\n", {"ab"}, "1 line"},
        {"ab\ncd", {"ab", "cd"}, "2 lines"},
        {"\n\n", {"", ""}, "2 lines"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        TfrmStrings f;
        // Setting and clearing a text forces a change first; without it the empty row would still
        // read the initial "0 linii".
        f.redStrings->setPlainText(QStringLiteral("x"));
        f.redStrings->clear();
        Type(f.redStrings, QString::fromLatin1(row.typed));
        EXPECT_EQ(f.Strings(), row.lines);
        EXPECT_EQ(f.lblCount->text(), QString::fromLatin1(row.count));
    }
    TfrmStrings f;
    Type(f.redStrings, QStringLiteral("ab"));
    f.btnClearClick();
    EXPECT_TRUE(f.Strings().isEmpty());
}

TEST(TextDialog, TypedLinesReachTheCallerAndCancelChangesNothing)
{
    TMyCAD cad;
    TDialogTextEntry entry;
    QStringList lines{QStringLiteral("old")};
    // Without an entry the control never asks.
    EXPECT_FALSE(cad.AskForText(lines));
    cad.SetTextEntry(&entry);

    WhenShown([](TfrmStrings& d) {
        Type(d.redStrings, QStringLiteral("Zaklad\nL1"));
        d.btnOK->click();
    });
    EXPECT_TRUE(cad.AskForText(lines));
    // The typed lines replace "old" rather than follow it.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Zaklad"), QStringLiteral("L1")}));

    WhenShown([](TfrmStrings& d) {
        Type(d.redStrings, QStringLiteral("lost"));
        d.btnCancel->click();
    });
    EXPECT_FALSE(cad.AskForText(lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Zaklad"), QStringLiteral("L1")}));

    // Esc cancels too; OK on an empty text gives no lines.
    WhenShown([](TfrmStrings& d) {
        Type(d.redStrings, QStringLiteral("lost"));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
    });
    EXPECT_FALSE(cad.AskForText(lines));
    EXPECT_EQ(lines.size(), 2);
    WhenShown([](TfrmStrings& d) { d.btnOK->click(); });
    EXPECT_TRUE(cad.AskForText(lines));
    // An accepted empty text returns true, so callers tell it from a cancel by the result and not
    // by the empty list.
    EXPECT_TRUE(lines.isEmpty());
}
