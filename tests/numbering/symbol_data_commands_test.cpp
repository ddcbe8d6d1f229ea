// The counting dialog, the two numbering switches and the symbol's parameter list, worked
// through the editor's own window.
#include "numbering_fixture.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/counting_dlg.h"
#include "app/panels/key_value_grid.h"
#include "app/panels/parameters_dlg.h"
#include "app/panels/symbol_list_export_dlg.h"
#include "platform/sys/system_clipboard.h"

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>

#include <QPushButton>

using namespace tarvok;
using tarvok::testing::NumberingTest;

namespace {

using CountingCommand = NumberingTest;

// Sets the text of an existing cell, so the grid checks the change as it does typing: a duplicate
// key set this way is refused at once. The cell must already hold an item, so append a row before
// setting its cells.
void SetValue(TKeyValueGrid& grid, int row, int column, const QString& text) { grid.item(row, column)->setText(text); }

} // namespace

TEST_F(CountingCommand, UpdateCountsTheDrawingAndOkTakesTheTypedNumbers)
{
    // G1, G7 and G3 give the next number 8: one past the highest, not past the last placed (4) nor
    // the count of them (also 4). The bare 123 has no stem and gets no row.
    AddSymbol(10, 10, "G1");
    AddSymbol(40, 10, "G7");
    AddSymbol(70, 10, "G3");
    AddSymbol(100, 10, "123");
    // No symbol in the drawing uses the stem a, so its row shows that the update keeps the numbers
    // it does not find.
    Child->NextNumbers = QStringList{"a=4"};

    ASSERT_TRUE(RunWithDialogs<TCountingDlg>(
        "MeasCountingAction", {[&](TCountingDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), "Automatyczne nadawanie numerów");
            EXPECT_EQ(dlg.ValueListEditor->Rows(), (TParameterRows{{"a", "4"}}));
            dlg.GetFromCADBtn->click();
            ASSERT_EQ(dlg.ValueListEditor->Rows(), (TParameterRows{{"a", "4"}, {"G", "8"}}));
            // The stems are the drawing's; only the numbers are typed.
            EXPECT_FALSE(dlg.ValueListEditor->item(1, 0)->flags() & Qt::ItemIsEditable);

            SetValue(*dlg.ValueListEditor, 0, 1, "9");
            // Not a number, so OK must refuse the whole grid: the valid 9 in the row above is not
            // taken either.
            SetValue(*dlg.ValueListEditor, 1, 1, "dwa");
            dlg.OKBtn->click();
            EXPECT_TRUE(dlg.isVisible());
            ASSERT_EQ(Prompter.Errors.size(), 1);
            // G=8 is here already although OK was refused, because the update button stores its
            // result in the window at once; the typed values wait for an OK that passes.
            EXPECT_EQ(Child->NextNumbers, (QStringList{"a=4", "G=8"}));

            SetValue(*dlg.ValueListEditor, 1, 1, "20");
            dlg.OKBtn->click();
        }}));
    EXPECT_EQ(Child->NextNumbers, (QStringList{"a=9", "G=20"}));
    EXPECT_FALSE(Child->Modified);
}

TEST_F(CountingCommand, NumberingOfInsertedSymbolsFollowsItsSwitch)
{
    QAction* action = Form->Action("SetSymbolInfoAction");
    ASSERT_TRUE(action->isChecked());
    ASSERT_TRUE(Form->Settings->SymbolNumbering);
    action->trigger();
    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(Form->Settings->SymbolNumbering);
    action->trigger();
    EXPECT_TRUE(Form->Settings->SymbolNumbering);
}

TEST_F(CountingCommand, NoNumberMarksTheSymbolUnderEditAndTakesTheMarkAway)
{
    QAction* action = Form->Action("MeasNoNumberAction");
    EXPECT_FALSE(action->isEnabled()); // a drawing, not a symbol

    TMDICADChild* symbol = NewSymbolWindow();
    symbol->DrawingData.SetUserDataRecord({{"Rdzeń Oznaczenia", "G"}});
    // The check mark and the enabling are worked out from the active window here, so the record
    // has to be set first; with no Beznumeru key the mark is off.
    Form->UpdateActions();
    ASSERT_TRUE(action->isEnabled());
    EXPECT_FALSE(action->isChecked());

    action->trigger();
    // The mark is the key itself with an empty value, added after the keys already there, so test
    // for its presence and not for a value.
    EXPECT_EQ(symbol->DrawingData.UserDataRecord(),
              (TArrUserDataRecord{{"Rdzeń Oznaczenia", "G"}, {"Beznumeru", ""}}));
    EXPECT_TRUE(symbol->Modified);
    // The mark stays through the next update of the commands.
    Form->UpdateActions();
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(Form->Panel<TParamPanel>()->ValueListEditor->rowCount(), 2);

    action->trigger();
    Form->UpdateActions();
    EXPECT_EQ(symbol->DrawingData.UserDataRecord(), (TArrUserDataRecord{{"Rdzeń Oznaczenia", "G"}}));
    EXPECT_FALSE(action->isChecked());
    symbol->Modified = false;
}

using Parameters = NumberingTest;

TEST_F(Parameters, OkTakesTheGridRowsInTheirOrderAndCancelKeepsTheList)
{
    // In the "Biblioteka" menus but never shown there, and usable only while a symbol window
    // is active.
    QAction* action = Form->Action("SymbolParametrsEditAction");
    QMenu* mainMenu = nullptr;
    for (QAction* menu : Form->menuBar()->actions())
        if (menu->menu() && menu->text().remove('&') == "Biblioteka")
            mainMenu = menu->menu();
    ASSERT_TRUE(mainMenu);
    QMenu* libMenu = Form->Action("LibMenuAction")->menu();
    ASSERT_TRUE(libMenu);
    EXPECT_TRUE(mainMenu->actions().contains(action));
    EXPECT_TRUE(libMenu->actions().contains(action));
    const auto expectNotShown = [&](const char* where) {
        for (QMenu* menu : {mainMenu, libMenu}) {
            // Opened for real and given its events, so anything the menu changes while showing has
            // happened before the checks. An action without a row has an empty geometry.
            menu->popup(QPoint(10, 10));
            QApplication::processEvents();
            EXPECT_FALSE(action->isVisible()) << where;
            EXPECT_TRUE(menu->actionGeometry(action).isEmpty()) << where << ": a row in " << qPrintable(menu->title());
            menu->hide();
        }
    };
    expectNotShown("drawing window");

    TMDICADChild* symbol = NewSymbolWindow();
    // Repeated because a symbol window makes the command usable, and that must not bring it into
    // the menus.
    expectNotShown("symbol window");
    const TArrUserDataRecord before{{"Rdzeń Oznaczenia", "G"}, {"Opis", "Gniazdo"}};
    symbol->DrawingData.SetUserDataRecord(before);

    // A disabled action ignores trigger(), and then no dialog would come and the step would stay
    // undone, so a true result also proves the command is enabled for a symbol window.
    ASSERT_TRUE(RunWithDialogs<TParametersDlg>("SymbolParametrsEditAction", {[&](TParametersDlg& dlg) {
        SetValue(*dlg.ValueListEditor, 0, 1, "zmieniony");
        dlg.CancelBtn->click();
    }}));
    EXPECT_EQ(symbol->DrawingData.UserDataRecord(), before);
    EXPECT_FALSE(symbol->Modified);

    ASSERT_TRUE(RunWithDialogs<TParametersDlg>("SymbolParametrsEditAction", {[&](TParametersDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Lista parametrów symbolu");
        EXPECT_EQ(dlg.ValueListEditor->horizontalHeaderItem(0)->text(), "Parametr");
        EXPECT_EQ(dlg.ValueListEditor->Rows(), (TParameterRows{{"Rdzeń Oznaczenia", "G"}, {"Opis", "Gniazdo"}}));
        // Renaming a key keeps its row and its value: Opis in row 1 becomes Opis skrócony, still
        // with Gniazdo. The appended row is number 2, counted from 0.
        SetValue(*dlg.ValueListEditor, 1, 0, "Opis skrócony");
        dlg.ValueListEditor->AppendRow();
        SetValue(*dlg.ValueListEditor, 2, 0, "Moc");
        SetValue(*dlg.ValueListEditor, 2, 1, "2 kW");
        dlg.OKBtn->click();
    }}));
    EXPECT_EQ(symbol->DrawingData.UserDataRecord(),
              (TArrUserDataRecord{{"Rdzeń Oznaczenia", "G"}, {"Opis skrócony", "Gniazdo"}, {"Moc", "2 kW"}}));
    EXPECT_TRUE(symbol->Modified);
    symbol->Modified = false;
}

TEST_F(Parameters, ADuplicateOrBlankKeyIsRefusedAndNothingIsLost)
{
    TMDICADChild* symbol = NewSymbolWindow();
    const TArrUserDataRecord before{{"Rdzeń Oznaczenia", "G"}, {"Opis", "Gniazdo"}};
    symbol->DrawingData.SetUserDataRecord(before);

    ASSERT_TRUE(RunWithDialogs<TParametersDlg>("SymbolParametrsEditAction", {[&](TParametersDlg& dlg) {
        // Typed: refused at once, the old key comes back.
        SetValue(*dlg.ValueListEditor, 1, 0, "Rdzeń Oznaczenia");
        EXPECT_EQ(dlg.ValueListEditor->item(1, 0)->text(), "Opis");
        SetValue(*dlg.ValueListEditor, 0, 0, "  ");
        EXPECT_EQ(dlg.ValueListEditor->item(0, 0)->text(), "Rdzeń Oznaczenia");
        EXPECT_EQ(Prompter.Errors.size(), 2);

        // A new row with a value but no key stops OK; a blank new row does not.
        dlg.ValueListEditor->AppendRow();
        // Rows 0 and 1 hold the old keys, so the new ones are 2 and 3. Row 2 stays blank to the
        // end, while row 3 gets a value without a key.
        dlg.ValueListEditor->AppendRow();
        SetValue(*dlg.ValueListEditor, 3, 1, "bez klucza");
        dlg.OKBtn->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(Prompter.Errors.size(), 3);
        EXPECT_EQ(symbol->DrawingData.UserDataRecord(), before);

        // With its key given, row 3 passes; the blank row 2 is left out, so three pairs are
        // written and not four.
        SetValue(*dlg.ValueListEditor, 3, 0, "Uwagi");
        dlg.OKBtn->click();
    }}));
    EXPECT_EQ(symbol->DrawingData.UserDataRecord(),
              (TArrUserDataRecord{{"Rdzeń Oznaczenia", "G"}, {"Opis", "Gniazdo"}, {"Uwagi", "bez klucza"}}));
    symbol->Modified = false;
}

using EquipmentList = NumberingTest;

TEST_F(EquipmentList, ListsTheWindowActiveWhenTheCommandStarted)
{
    TMemorySystemClipboard clipboard;
    Form->ListClipboard = &clipboard;
    // Q1 is placed in the first window's drawing, so finding it in the list tells which window was
    // read.
    AddSymbol(10, 10, "Q1").UserData().AddKeyandValue("Opis", "Wyłącznik");
    TMDICADChild* first = Child;
    // A second window, opened later, then the first one made active again.
    Form->OpenDrawingChild(QString(), false);
    TMDICADChild* second = Form->ActiveCADChild();
    ASSERT_NE(second, first);
    // A drawing window sits inside a QMdiSubWindow, and the MDI area activates that wrapper, so
    // the parent is passed and not the window itself.
    Form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    ASSERT_EQ(Form->ActiveCADChild(), first);

    ASSERT_TRUE(RunWithDialogs<TSymbolListExportDlg>("SymbolsListAction", {[&](TSymbolListExportDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Zestawienie symboli");
        dlg.CreateListBtn->click();
        dlg.OKBtn->click();
    }}));
    EXPECT_EQ(clipboard.Contents.Text, "Symbol\tOpis\tNazwa obiektu\r\nQ1\tWyłącznik\r\n");
    second->Modified = false;
}
