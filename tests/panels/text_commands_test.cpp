// The text part of the properties panel in the real main window: typing into the memo
// edits the first selected shape (a text box, a symbol's designation, any shape's
// information text) or, with nothing selected, the font of the next text; the text
// commands change the memo and push it into the shape.
#include "panel_fixture.h"

#include "engine/shapes/text_box.h"

#include <QAction>
#include <QTextCursor>
#include <QToolBar>

using namespace tarvok;
using tarvok::testing::PanelTest;

namespace {

class TextCommands : public PanelTest {
protected:
    TTextMemo& Memo() { return *P->TextMemo; }

    // Replaces the memo's text as typing does: through the cursor, with the change signal.
    void Type(const QString& text)
    {
        QTextCursor c(Memo().document());
        c.select(QTextCursor::Document);
        c.insertText(text);
    }

    void Run(const char* name)
    {
        Form->UpdateActions();
        QAction* a = Form->Action(QString::fromLatin1(name));
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    bool Checked(const char* name)
    {
        Form->UpdateActions();
        return Form->Action(QString::fromLatin1(name))->isChecked();
    }

    TMyText& TextBox(const char* name)
    {
        auto& t = static_cast<TMyText&>(Add("TMyText"));
        t.SetName(QString::fromLatin1(name));
        t.SetLines({QStringLiteral("stary")});
        return t;
    }
};

} // namespace

TEST_F(TextCommands, TheToolBarHoldsTheElevenCommandsInGroupsWithSeparators)
{
    QStringList items;
    for (QAction* a : Form->TextActionToolBar->actions())
        items << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(items, (QStringList{"TextBoldAction", "TextItalicAction", "TextUnderlineAction", "|", "TextHALeftAction",
                                  "TextHACenterAction", "TextHARightAction", "|", "TextVATopAction", "TextVAMiddleAction",
                                  "TextVABottomAction", "|", "TextWrapAction", "TextFontAction"}));
    EXPECT_TRUE(Form->TextActionToolBar->isVisibleTo(Form.get()));
    for (QAction* a : Form->TextActionToolBar->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        }
    }
    EXPECT_EQ(Form->Action("TextFontAction")->text(), QStringLiteral("Formatuj tekst"));
    EXPECT_EQ(Form->Action("TextVATopAction")->toolTip(), QStringLiteral("Wyrównanie w pionie do góry"));

    // In the standard layout every button is on the bar itself, none in its overflow menu.
    QToolBar* bar = Form->TextActionToolBar;
    for (QAction* a : bar->actions()) {
        QWidget* button = bar->widgetForAction(a);
        if (a->isSeparator() || !button)
            continue;
        EXPECT_TRUE(button->isVisible()) << a->objectName().toStdString();
        EXPECT_TRUE(bar->rect().contains(QRect(button->mapTo(bar, QPoint(0, 0)), button->size())))
            << a->objectName().toStdString();
    }
}

TEST_F(TextCommands, WithNothingSelectedTheMemoSetsTheFontOfTheNextTextOnly)
{
    Select({});
    Run("TextBoldAction");
    Type(QStringLiteral("abc"));
    EXPECT_TRUE(Cad().Font().Style() & fsBold);
    EXPECT_FALSE(Child->Modified);
    EXPECT_TRUE(Checked("TextBoldAction"));
}

TEST_F(TextCommands, ASymbolsTextIsItsDesignationOnOneLine)
{
    TMyShape& symbol = Add("TMyCombine");
    symbol.UserData().AddKeyandValue(QStringLiteral("Symbol"), QStringLiteral("X"));
    symbol.UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("gniazdo"));
    Select({&symbol});
    Type(QStringLiteral("L1"));
    EXPECT_EQ(symbol.Info(), QStringLiteral("L1"));
    EXPECT_EQ(symbol.UserData().GetValueByKey(QStringLiteral("Symbol")), QStringLiteral("L1"));
    EXPECT_TRUE(Child->Modified);

    Type(QStringLiteral("L1\nG2"));
    EXPECT_EQ(symbol.MultiInfo(), (QStringList{"L1", "G2"}));
    EXPECT_EQ(symbol.Info(), QString());
    // Put back at the end of the keys, joined into one line.
    EXPECT_EQ(symbol.UserData().GetKeyByNo(1), QStringLiteral("Symbol"));
    EXPECT_EQ(symbol.UserData().GetValueByKey(QStringLiteral("Symbol")), QStringLiteral("L1-G2"));

    // Back to one line: the two lines must not come back with the next refresh.
    Type(QStringLiteral("L1"));
    EXPECT_EQ(symbol.Info(), QStringLiteral("L1"));
    EXPECT_TRUE(symbol.MultiInfo().isEmpty());
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("L1"));
    // Any other shape takes the text, its keys stay as they were.
    TMyShape& rect = Add("TMyRectangle");
    Select({&rect});
    Type(QStringLiteral("opis"));
    EXPECT_EQ(rect.Info(), QStringLiteral("opis"));
    EXPECT_EQ(rect.UserData().GetCount(), 0);
}

TEST_F(TextCommands, TypingKeepsTheCaretAndTheMemosUndo)
{
    TMyText& box = TextBox("t");
    Select({&box});
    QTextCursor c = Memo().textCursor();
    c.setPosition(2); // "st|ary"
    Memo().setTextCursor(c);
    Memo().insertPlainText(QStringLiteral("X"));
    EXPECT_EQ(box.Lines(), QStringList{"stXary"});
    EXPECT_EQ(Memo().textCursor().position(), 3);
    EXPECT_TRUE(Memo().document()->isUndoAvailable());
    Memo().undo();
    EXPECT_EQ(box.Lines(), QStringList{"stary"});
}

TEST_F(TextCommands, TheTitleBlocksNumberIsMirroredIntoTheWindowsTexts)
{
    TMyShape* number = Cad().GetShapeByName(QStringLiteral("Number"));
    ASSERT_NE(number, nullptr);
    ASSERT_EQ(number->ClassName(), QStringLiteral("TMyText"));
    Select({number});
    // Outside code page 1250 too: the file writer, not the memo, turns it into "?".
    Type(QStringLiteral("Nr 7/2024 ✓"));
    EXPECT_EQ(static_cast<TMyText*>(number)->Lines(), QStringList{"Nr 7/2024 ✓"});
    EXPECT_EQ(Child->TableTexts.Number, QStringLiteral("Nr 7/2024 ✓"));
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("Nr 7/2024 ✓"));
}

TEST_F(TextCommands, StyleAlignmentAndWrapGoIntoTheTextBoxAndShowAsChecks)
{
    TMyText& box = TextBox("t");
    box.SetHAlignment(TAlignment::taLeftJustify);
    box.SetVAlignment(TVAlignment::vaTop);
    Select({&box});
    EXPECT_TRUE(Checked("TextHALeftAction"));
    EXPECT_TRUE(Checked("TextVATopAction"));

    Run("TextItalicAction");
    Run("TextUnderlineAction");
    Run("TextHARightAction");
    Run("TextVABottomAction");
    Run("TextWrapAction");
    EXPECT_EQ(box.Font().Style(), fsItalic | fsUnderline);
    EXPECT_EQ(box.HAlignment(), TAlignment::taRightJustify);
    EXPECT_EQ(box.VAlignment(), TVAlignment::vaBottom);
    EXPECT_TRUE(box.WordWrap());
    EXPECT_EQ(box.Lines(), QStringList{"stary"});
    EXPECT_TRUE(Child->Modified);
    for (const char* on : {"TextItalicAction", "TextUnderlineAction", "TextHARightAction", "TextVABottomAction", "TextWrapAction"})
        EXPECT_TRUE(Checked(on)) << on;
    for (const char* off : {"TextBoldAction", "TextHALeftAction", "TextHACenterAction", "TextVATopAction", "TextVAMiddleAction"})
        EXPECT_FALSE(Checked(off)) << off;

    // A second press turns a switch off again.
    Run("TextItalicAction");
    Run("TextWrapAction");
    EXPECT_EQ(box.Font().Style(), fsUnderline);
    EXPECT_FALSE(box.WordWrap());
}

TEST_F(TextCommands, VerticalAlignmentIsForTextBoxesOnly)
{
    TMyShape& symbol = Add("TMyCombine");
    Select({&symbol});
    const int before = Form->TextVAlign;
    Run("TextVATopAction");
    EXPECT_EQ(Form->TextVAlign, before);
    EXPECT_FALSE(Checked("TextVATopAction"));
    EXPECT_FALSE(Child->Modified);
}

TEST_F(TextCommands, TheFontDialogSetsEverySelectedShapeWhileTheMemoEditsTheFirst)
{
    TMyText& a = TextBox("a");
    TMyText& b = TextBox("b");
    b.Font().SetColor(TColor(0x0000FF));
    Select({&a, &b});
    Type(QStringLiteral("nowy"));
    EXPECT_EQ(a.Lines(), QStringList{"nowy"});
    EXPECT_EQ(b.Lines(), QStringList{"stary"});

    Child->Modified = false;
    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    Form->AskFont = [chosen](QWidget*) { return std::optional<QFont>(chosen); };
    Run("TextFontAction");
    for (TMyText* t : {&a, &b}) {
        EXPECT_EQ(t->Font().Name(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(t->Font().Size(), 14);
        EXPECT_EQ(t->Font().Style(), fsBold);
    }
    EXPECT_EQ(b.Font().Color(), TColor(0x0000FF)); // the dialog chooses no colour
    EXPECT_EQ(Memo().DrawingFont().Name(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(Checked("TextBoldAction"));
    EXPECT_TRUE(Child->Modified);

    // Cancelled: nothing changes.
    Child->Modified = false;
    Form->AskFont = [](QWidget*) { return std::optional<QFont>(); };
    Run("TextFontAction");
    EXPECT_EQ(a.Font().Size(), 14);
    EXPECT_FALSE(Child->Modified);
}
