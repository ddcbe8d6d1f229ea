// A library of many entries in a shown main window: its rows are listed whole, but only the
// rows shown get a picture and the pictures held stay bounded; a caption kept after an edit
// in place moves its row to its sorted place with the row's entry and selection.
#include "libpanel_fixture.h"
#include "tests/common/empty_lib_entries.h"

#include <QListView>
#include <QScrollBar>

#include <algorithm>

using namespace tarvok;
using tarvok::testing::LibPanelTest;

namespace {

QByteArray EmptyEntries(int n)
{
    QByteArray out = tarvok::testing::EmptyLibEntries(n);
    EXPECT_FALSE(out.isEmpty());
    return out;
}

int RowsShown(const QListView& list)
{
    int shown = 0;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        if (list.visualRect(list.model()->index(row, 0)).intersects(list.viewport()->rect()))
            ++shown;
    return shown;
}

using ManyEntries = LibPanelTest;

TEST_F(ManyEntries, OnlyTheRowsShownGetAPicture)
{
    constexpr int kEntries = 20000;
    WriteBytes(QStringLiteral("duza.lib"), EmptyEntries(kEntries));
    Start(QString(), QSize(1600, 1000));
    TLibCategoryPanel* panel = PanelOf(QStringLiteral("duza.lib"));
    ASSERT_NE(panel, nullptr);
    TLibSymbolModel& model = *panel->ListView->Model();
    ASSERT_EQ(model.rowCount(), kEntries);
    // Listed, sorted and laid out, collapsed: no picture drawn yet.
    EXPECT_EQ(model.PicturesDrawn(), 0);
    EXPECT_TRUE(panel->HasHeaderPicture());

    ASSERT_EQ(Form->ExpandLibPanelByFile(panel->LibFileName), panel);
    QApplication::processEvents();
    TLibSymbolList& list = *panel->ListView;
    ASSERT_TRUE(list.isVisible());
    const int shown = RowsShown(list);
    ASSERT_GT(shown, 0);
    EXPECT_LT(shown, 500);
    EXPECT_GT(model.PicturesDrawn(), 0);
    EXPECT_LE(model.PicturesDrawn(), shown);

    // Scrolled through to the end, a page at a time: each page draws its own rows once,
    // and the cache keeps no more than its bytes allow.
    QScrollBar* bar = list.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    int pages = 0;
    for (int v = 0; v < bar->maximum() && pages < 40; v += bar->pageStep(), ++pages) {
        bar->setValue(v);
        list.viewport()->repaint();
    }
    bar->setValue(bar->maximum());
    list.viewport()->repaint();
    EXPECT_LE(model.PicturesDrawn(), (pages + 2) * shown);
    EXPECT_LE(qsizetype(model.PicturesHeld()) * 32 * 32 * 4, TLibSymbolModel::kPictureBytes);

    // The last entry still selects, inserts by its own entry and drags with its name.
    list.SelectEntry(kEntries - 1);
    EXPECT_EQ(list.SelectedEntry(), kEntries - 1);
    EXPECT_EQ(list.SelectedName(), QStringLiteral("Symbol %1").arg(kEntries - 1));
}

TEST_F(ManyEntries, AKeptRenameMovesTheRowToItsSortedPlace)
{
    WriteBytes(QStringLiteral("a.lib"), EmptyEntries(30));
    Start();
    TLibCategoryPanel* panel = PanelOf(QStringLiteral("a.lib"));
    ASSERT_NE(panel, nullptr);
    TLibSymbolModel& model = *panel->ListView->Model();
    TLibManager& lib = *panel->LibManager;
    const auto listed = [&] {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row) {
            names << model.NameAt(row);
            EXPECT_EQ(model.RowOfEntry(model.EntryAt(row)), row);
            EXPECT_EQ(lib.GetCmbShapesNameByID(model.EntryAt(row)), model.NameAt(row));
        }
        return names;
    };
    struct TCase {
        int Entry;
        const char* NewName;
    } const cases[] = {
        {17, "A pierwszy"},   // to the front
        {3, "Symbol 3a"},     // stays where it is
        {0, "Z ostatni"},     // to the end
        {25, "Symbol 10a"},   // into the middle, upwards
        {12, "Symbol 29a"},   // into the middle, downwards
    };
    for (const TCase& c : cases) {
        const QString name = QString::fromUtf8(c.NewName);
        panel->ListView->SelectEntry(c.Entry);
        ASSERT_TRUE(model.setData(model.index(model.RowOfEntry(c.Entry)), name)) << c.NewName;
        const QStringList names = listed();
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(names, sorted) << c.NewName;
        EXPECT_EQ(lib.GetCmbShapesNameByID(c.Entry), name);
        EXPECT_EQ(panel->ListView->SelectedEntry(), c.Entry) << c.NewName;
        EXPECT_EQ(panel->ListView->SelectedName(), name) << c.NewName;
    }
    // A refused name leaves the row as it was.
    const int row = model.RowOfEntry(5);
    EXPECT_FALSE(model.setData(model.index(row), QStringLiteral("Z ostatni")));
    EXPECT_EQ(model.NameAt(row), QStringLiteral("Symbol 5"));
    EXPECT_EQ(Prompter.Informed.size(), 1);
}

} // namespace
