// The parameter list: values written back into the selected symbol (its hidden keys kept)
// or into the window's own data, keys fixed outside symbol windows.
#include "panel_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QTableWidget>

using namespace tarvok;
using tarvok::testing::PanelTest;

namespace {

// Drives the parameter table of a shown main window by setting its cells and then reads back the
// data behind it. List() fetches the table from the form on each call and Row() finds a key's
// current row, so most values are addressed by key rather than by position. The first test writes
// into the user data of a selected symbol, the second into the data of a symbol window, where the
// key column can be edited too. Both need the panels refreshed before the cells are read.
class ParamList : public PanelTest {
protected:
    QTableWidget& List() { return *Form->Panel<TParamPanel>()->ValueListEditor; }
    // Searches column 0 for an exact match. A missing key gives -1, for which item() returns null,
    // so the key must be known to be shown before a caller writes through the result.
    int Row(const QString& key)
    {
        for (int i = 0; i < List().rowCount(); ++i)
            if (List().item(i, 0)->text() == key)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(ParamList, ValueTypedForASymbolIsKeptWithItsHiddenKeys)
{
    TMyShape& child = Add("TMyRectangle");
    TMyShape& symbol = Add("TMyCombine");
    tarvok::testing::Drawing::Group(symbol, {&child});
    symbol.UserData().AddKeyandValue(QStringLiteral("Symbol"), QStringLiteral("G1"));
    symbol.UserData().AddKeyandValue(QStringLiteral("ProtID"), QStringLiteral("7"));
    symbol.UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("gniazdo"));
    symbol.UserData().AddKeyandValue(QStringLiteral("MeasID"), QStringLiteral("12"));
    Select({&symbol});
    // Four keys went in and two rows come out: ProtID and MeasID are held back, Symbol and Opis
    // are shown.
    ASSERT_EQ(List().rowCount(), 2);
    EXPECT_FALSE(List().item(0, 0)->flags() & Qt::ItemIsEditable) << "keys are fixed in a drawing";

    List().item(Row(QStringLiteral("Symbol")), 1)->setText(QStringLiteral("G2"));
    QApplication::processEvents();
    EXPECT_EQ(symbol.UserData().GetValueByKey(QStringLiteral("Symbol")), QStringLiteral("G2"));
    EXPECT_EQ(symbol.Info(), QStringLiteral("G2"));
    EXPECT_EQ(symbol.UserData().GetValueByKey(QStringLiteral("ProtID")), QStringLiteral("7"));
    EXPECT_EQ(symbol.UserData().GetValueByKey(QStringLiteral("MeasID")), QStringLiteral("12"));
    EXPECT_TRUE(Child->Modified);
    EXPECT_TRUE(Form->Panel<TPropPanel>()->ObjNameEdit->text().startsWith(QStringLiteral("G2 (")));

    // A click that changes nothing leaves the drawing unchanged.
    Child->Modified = false;
    Form->Panel<TParamPanel>()->ValueListEditorClick();
    EXPECT_FALSE(Child->Modified);

    // Text the drawing files cannot hold arrives as they would store it.
    List().item(Row(QStringLiteral("Opis")), 1)->setText(QStringLiteral("gniazdo Ω"));
    EXPECT_EQ(symbol.UserData().GetValueByKey(QStringLiteral("Opis")), QStringLiteral("gniazdo ?"));

    Undo();
    // One step back undoes the Opis edit alone. The value is read from the shape the drawing now
    // holds under that id.
    EXPECT_EQ(Cad().GetShapeByID(symbol.ShapeId)->UserData().GetValueByKey(QStringLiteral("Opis")),
              QStringLiteral("gniazdo"));
    EXPECT_CONSISTENT(Cad());
}

TEST_F(ParamList, SymbolWindowEditsItsOwnKeys)
{
    // Child has to be moved to the new window, since SetUp() left it on the first drawing.
    Form->OpenDrawingChild(QString(), true);
    Child = Form->ActiveCADChild();
    ASSERT_TRUE(Child->SymbolMode);
    Form->RefreshPropPanels();
    ASSERT_GE(Row(QStringLiteral("Rdzeń Oznaczenia")), 0);
    EXPECT_TRUE(List().item(0, 0)->flags() & Qt::ItemIsEditable);

    List().item(Row(QStringLiteral("Rdzeń Oznaczenia")), 1)->setText(QStringLiteral("L"));
    List().item(Row(QStringLiteral("Opis")), 0)->setText(QStringLiteral("Beznumeru"));
    EXPECT_EQ(Child->DrawingData.GetValueByKey(QStringLiteral("Rdzeń Oznaczenia")), QStringLiteral("L"));
    // Opis stood at index 1, so finding the new key there shows that a rename keeps the entry's
    // place.
    EXPECT_EQ(Child->DrawingData.GetKeyByNo(1), QStringLiteral("Beznumeru"));

    // A key given twice is refused, the data stays as it was.
    List().item(1, 0)->setText(QStringLiteral("Rdzeń Oznaczenia"));
    // The refusal is reported once, and the key stays at its last accepted value, Beznumeru, not
    // at the earlier Opis.
    EXPECT_EQ(Prompter.Errors.size(), 1);
    EXPECT_EQ(Child->DrawingData.GetKeyByNo(1), QStringLiteral("Beznumeru"));
}
