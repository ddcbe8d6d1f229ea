// The equipment list: its tab-separated text, read back from the clipboard the way a
// spreadsheet splits a paste into rows and columns.
#include "control/drawing_fixture.h"

#include "app/panels/symbol_list_export_dlg.h"
#include "app/panels/symbol_list_text.h"
#include "engine/shapes/shape.h"
#include "platform/sys/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Drawing;

namespace {

// Rows of fields as a spreadsheet pastes them: lines end in CR LF, fields split at tabs.
QList<QStringList> PastedRows(const QString& text)
{
    EXPECT_TRUE(text.endsWith("\r\n"));
    QList<QStringList> rows;
    QStringList lines = text.split("\r\n");
    // The closing CR LF makes split give one empty piece too many: two lines come back as three,
    // the last one empty.
    lines.removeLast();
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains('\n') || line.contains('\r')) << line.toStdString();
        rows << line.split('\t');
    }
    return rows;
}

TMyShape& AddSymbol(Drawing& d, const QString& info, const QString& description, bool withDescription = true)
{
    TMyShape& s = d.Add("TMyCombine");
    s.SetInfo(info);
    s.UserData().AddKeyandValue("Symbol", info);
    // Leaving the key out is a different case from an empty description, yet its field must still
    // come out, empty.
    if (withDescription)
        s.UserData().AddKeyandValue("Opis", description);
    return s;
}

// Three symbols, one inside a group, one without a description, Polish letters.
struct ListDrawing : Drawing {
    ListDrawing()
    {
        AddSymbol(*this, "Q1", "Wyłącznik główny");
        TMyShape& inGroup = AddSymbol(*this, "G2", "Gniazdo łazienka");
        TMyShape& group = Add("TMyGroup");
        Group(group, {&inGroup});
        AddSymbol(*this, "Ż3", "", false);
        // Has an info text but is no symbol, so it must get no row; neither does the group around
        // G2.
        Add("TMyRectangle").SetInfo("not a symbol");
    }
};

const QList<QStringList> kExpected = {
    {"Symbol", "Opis", "Nazwa obiektu"},
    {"Q1", "Wyłącznik główny"},
    {"G2", "Gniazdo łazienka"},
    {"Ż3", ""},
};

} // namespace

TEST(SymbolList, EverySymbolUnderTheHeader)
{
    ListDrawing d;
    EXPECT_CONSISTENT(d.cad);
    // Joined with LF as the memo's text is, then turned into clipboard text: the dialog's path
    // without the dialog.
    EXPECT_EQ(PastedRows(SymbolListClipboardText(SymbolListLines(d.cad).join('\n'))), kExpected);
}

TEST(SymbolList, TabsAndBreaksInsideAFieldBecomeBlanks)
{
    Drawing d;
    // Each tab, CR and LF turns into one blank and nothing is trimmed, so the CR LF gives two
    // blanks and the final LF one at the end.
    AddSymbol(d, "Q\t1", "linia 1\r\nlinia\t2\n");
    EXPECT_EQ(PastedRows(SymbolListClipboardText(SymbolListLines(d.cad).join('\n'))),
              (QList<QStringList>{kExpected[0], {"Q 1", "linia 1  linia 2 "}}));
}

TEST(SymbolList, ClipboardTextEndsEveryLineWithCrLf)
{
    // Nothing in gives nothing out, not a lone CR LF. Below, a line already ending in CR LF is not
    // given a second CR, a final LF adds no blank row, and a blank line in the middle stays.
    EXPECT_EQ(SymbolListClipboardText(""), "");
    EXPECT_EQ(SymbolListClipboardText("a\tb"), "a\tb\r\n");
    EXPECT_EQ(SymbolListClipboardText("a\r\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(SymbolListClipboardText("a\n\nb"), "a\r\n\r\nb\r\n");
}

class SymbolListDialog : public ::testing::Test {
protected:
    // The dialog is declared last, so it is destroyed before the drawing and the clipboard it
    // points to.
    ListDrawing D;
    TMemorySystemClipboard Clipboard;
    TSymbolListExportDlg Dlg{nullptr, &Clipboard};
    void SetUp() override
    {
        Dlg.Drawing = [this]() -> const TMyCAD* { return &D.cad; };
    }
};

TEST_F(SymbolListDialog, GenerateAndCopyTheEditedMemo)
{
    Dlg.CreateListBtn->click();
    // A line typed after generating must reach the clipboard, so the copy takes the memo's text
    // and does not list the drawing again.
    Dlg.SymbolsMemo->appendPlainText("X9\tdopisany");
    Dlg.ToClipboard->click();
    ASSERT_EQ(Clipboard.Writes, 1);
    QList<QStringList> expected = kExpected;
    expected << QStringList{"X9", "dopisany"};
    EXPECT_EQ(PastedRows(Clipboard.Contents.Text), expected);
    EXPECT_TRUE(Clipboard.Contents.Image.isNull());
}

TEST_F(SymbolListDialog, CloseCopiesButAnEmptyMemoLeavesTheClipboard)
{
    Dlg.show();
    Dlg.OKBtn->click();
    EXPECT_FALSE(Dlg.isVisible());
    EXPECT_EQ(Clipboard.Writes, 0);

    // Showing empties the memo again.
    Dlg.SymbolsMemo->setPlainText("old");
    Dlg.show();
    EXPECT_TRUE(Dlg.SymbolsMemo->toPlainText().isEmpty());
    Dlg.CreateListBtn->click();
    Dlg.OKBtn->click();
    // Still one write in all: the first close, with an empty memo, made none.
    EXPECT_EQ(Clipboard.Writes, 1);
    EXPECT_EQ(PastedRows(Clipboard.Contents.Text), kExpected);
}

TEST_F(SymbolListDialog, WithoutADrawingGenerateListsNothing)
{
    Dlg.Drawing = [] { return nullptr; };
    Dlg.CreateListBtn->click();
    EXPECT_TRUE(Dlg.SymbolsMemo->toPlainText().isEmpty());
}

TEST(SymbolList, TheDesktopClipboardGetsPlainText)
{
    ListDrawing d;
    TSymbolListExportDlg dlg;
    dlg.Drawing = [&]() -> const TMyCAD* { return &d.cad; };
    // Known text beforehand, so a copy that did not reach the desktop clipboard would show; the
    // dialog is made without a clipboard of its own.
    QGuiApplication::clipboard()->setText("what the user had");
    dlg.CreateListBtn->click();
    dlg.ToClipboard->click();
    EXPECT_EQ(PastedRows(QGuiApplication::clipboard()->text()), kExpected);
}
