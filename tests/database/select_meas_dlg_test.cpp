// The measurement dialog over the sample, offscreen: the header, the tree and its filter
// on the grid, the preselection, choosing another protocol, and what OK stores and writes.
#include "data_module_fixture.h"

#include "app/database/meas_lines_model.h"
#include "app/database/select_meas_dlg.h"
#include "app/database/select_prot_dlg.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

struct TSelectMeasFixture : TDataModuleFixture {
    explicit TSelectMeasFixture(TBackend backend = TBackend::Sqlite) : Db(backend) {}
    // False (with the reason) when the backend can't be used here.
    bool Ready(QString& skip)
    {
        skip = Db.Prepare();
        if (!skip.isEmpty())
            return false;
        EXPECT_TRUE(Connect(Db)) << Prompter.Errors.join('\n').toStdString();
        Dlg.SetDirectionActions(&Dir[0], &Dir[1], &Dir[2]);
        return true;
    }
    void Seed(int symbolProt, int symbolMeas, int lastProt = -1, int lastMeas = -1)
    {
        Dlg.SymbolProtID = symbolProt;
        Dlg.SymbolMeasID = symbolMeas;
        Dlg.LastProtID = lastProt;
        Dlg.LastMeasID = lastMeas;
    }
    QString CurrentNode() const
    {
        const QTreeWidgetItem* item = Dlg.ProtStructTreeView->currentItem();
        return item ? item->text(0) : QString();
    }
    int CurrentLine() const { return Data.CurrentLine() ? Data.CurrentLine()->id : -1; }
    QTreeWidgetItem* Node(const QString& text) const
    {
        const auto found = Dlg.ProtStructTreeView->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    TProtocolDb Db;
    QAction Dir[3] = {QAction(QStringLiteral("Automatycznie")), QAction(QStringLiteral("Z protokołu na rysunek")),
                      QAction(QStringLiteral("Z rysunku do protokół"))};
    TSelectProtDlg ProtDlg{Data};
    TSelectMeasDlg Dlg{Data, ProtDlg};
};

#define READY(fx)                                                                                                      \
    do {                                                                                                               \
        QString skip_;                                                                                                 \
        if (!(fx).Ready(skip_))                                                                                        \
            GTEST_SKIP() << skip_.toStdString();                                                                       \
    } while (false)

} // namespace

TEST(SelectMeasDlg, ShowsTheSymbolsLineUnderItsKindAndATreeClickFiltersTheGrid)
{
    TSelectMeasFixture fx;
    READY(fx);
    fx.Settings.MeasDirection = 1;
    fx.Seed(1, 5);
    fx.Dlg.show();
    QApplication::processEvents();

    EXPECT_EQ(fx.Dlg.SelProtBtn->text(),
              QStringLiteral("Wybrany protokół nr  12\n Zakład Usług Elektrycznych Łęgowski, ul. Polna 3, Gdańsk\n"
                             " Hala produkcyjna, ul. Fabryczna 12, Gdańsk"));
    EXPECT_TRUE(fx.Dlg.OKBtn->isEnabled());
    EXPECT_EQ(fx.Dlg.ProtStructTreeView->topLevelItemCount(), 1);
    EXPECT_TRUE(fx.Node(QStringLiteral("Rozdzielnica RG"))->isExpanded());
    // Line 5 is of kind 1 in the switchboard: its kind's node is current, the line marked.
    EXPECT_EQ(fx.CurrentNode(), QStringLiteral("Impedancja pętli zwarcia"));
    EXPECT_EQ(fx.Dlg.TableTitleLabel->text(), QStringLiteral("Impedancja pętli zwarcia"));
    EXPECT_EQ(fx.VisibleIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(fx.CurrentLine(), 5);
    EXPECT_EQ(fx.Dlg.MeasGrid->currentIndex().row(), 4);
    EXPECT_TRUE(fx.Dlg.MeasGrid->hasFocus());
    EXPECT_EQ(fx.Dlg.DirButton->text(), QStringLiteral("Z protokołu na rysunek"));
    const auto cell = [&](int row, int column) { return fx.Dlg.MValuesClientSrc->index(row, column); };
    EXPECT_EQ(cell(4, TMeasLinesModel::ColSymbol).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(cell(0, TMeasLinesModel::ColCircuit).data(Qt::FontRole).value<QFont>().bold()); // a heading
    EXPECT_FALSE(cell(1, TMeasLinesModel::ColCircuit).data(Qt::FontRole).isValid());
    EXPECT_TRUE(fx.Dlg.MeasGrid->isColumnHidden(TMeasLinesModel::ColId));

    // A click on another kind shows its lines only; a structural node hides the grid.
    QTreeWidgetItem* insulation = fx.Node(QStringLiteral("Rezystancja izolacji"));
    QTest::mouseClick(fx.Dlg.ProtStructTreeView->viewport(), Qt::LeftButton, {},
                      fx.Dlg.ProtStructTreeView->visualItemRect(insulation).center());
    EXPECT_EQ(fx.VisibleIds(), (std::vector<int>{6}));
    EXPECT_EQ(fx.Dlg.TableTitleLabel->text(), QStringLiteral("Rezystancja izolacji"));
    fx.Dlg.ProtStructTreeView->setCurrentItem(fx.Node(QStringLiteral("Rozdzielnica RG")));
    EXPECT_FALSE(fx.Dlg.MeasGrid->isVisible());
    EXPECT_TRUE(fx.Dlg.TableTitleLabel->text().isEmpty());
    // OK with no line shown links nothing.
    fx.Dlg.OKBtn->click();
    EXPECT_TRUE(fx.Dlg.isVisible());
    EXPECT_EQ(fx.Prompter.Informed.size(), 1);

    // Enter in the grid confirms: the protocol's circuit becomes the description.
    fx.Dlg.ProtStructTreeView->setCurrentItem(insulation);
    fx.Dlg.Designation = QStringLiteral("G7");
    QTest::keyClick(fx.Dlg.MeasGrid, Qt::Key_Return);
    EXPECT_EQ(fx.Dlg.result(), QDialog::Accepted);
    EXPECT_EQ(fx.Dlg.SymbolProtID, 1);
    EXPECT_EQ(fx.Dlg.SymbolMeasID, 6);
    EXPECT_EQ(fx.Dlg.Designation, QStringLiteral("G7")); // the line has no symbol
    EXPECT_EQ(fx.Dlg.Description, QStringLiteral("WLZ"));
}

// At the dialog's own size every title shows whole ("Nazwa obwodu lub urządzenia" among
// them), and so do the numbers, designations and results of the lines shown.
TEST(SelectMeasDlg, TheColumnsShowTheirTitlesAndShortValuesWhole)
{
    TSelectMeasFixture fx;
    READY(fx);
    fx.Seed(1, 5);
    fx.Dlg.show();
    QApplication::processEvents();
    ASSERT_GT(fx.Data.VisibleLineCount(), 0);
    QTableView* grid = fx.Dlg.MeasGrid;
    for (const int c : {TMeasLinesModel::ColLp, TMeasLinesModel::ColSymbol, TMeasLinesModel::ColCircuit,
                        TMeasLinesModel::ColResult}) {
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << c;
        if (c != TMeasLinesModel::ColCircuit) {
            EXPECT_GE(grid->columnWidth(c), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c)) << c;
        }
    }
}

TEST(SelectMeasDlg, ASymbolWithoutALineIsOfferedTheLineAfterTheLastPassingHeadings)
{
    TSelectMeasFixture fx;
    READY(fx);
    struct TCase {
        int SymbolMeas, LastMeas, Expected;
    };
    const TCase cases[] = {
        {-1, 2, 3},  // the next line
        {-1, 3, 5},  // line 4 is a heading
        {-1, 7, 7},  // the last line of its kind stays
        {2, 5, 2},   // a symbol's own line is shown as it is
    };
    for (const TCase& c : cases) {
        fx.Seed(-1, c.SymbolMeas, 1, c.LastMeas);
        fx.Dlg.FormShow();
        EXPECT_EQ(fx.CurrentLine(), c.Expected) << c.SymbolMeas << " " << c.LastMeas;
        EXPECT_EQ(fx.Dlg.MValuesClientSrc->MarkedId(), c.SymbolMeas);
    }
    // No protocol at all: nothing to choose.
    fx.Seed(-1, -1);
    fx.Dlg.FormShow();
    EXPECT_EQ(fx.Dlg.SelProtBtn->text(), QStringLiteral("Nie przypisano protkołu"));
    EXPECT_FALSE(fx.Dlg.OKBtn->isEnabled());
    EXPECT_FALSE(fx.Dlg.MeasGrid->isVisibleTo(&fx.Dlg));
    EXPECT_EQ(fx.Dlg.ProtStructTreeView->topLevelItemCount(), 0);
}

namespace {

// Runs `inside` on the next modal dialog once it is shown, then closes it with `button`.
void InNextModal(const QString& button, std::function<void(QWidget*)> inside = {})
{
    QTimer::singleShot(50, [button, inside] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        if (inside)
            inside(modal);
        auto* b = modal->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr);
        b->click();
    });
}

} // namespace

TEST(SelectMeasDlg, AnotherProtocolIsLoadedAndACancelledChoiceKeepsTheLoadedOnesIds)
{
    TSelectMeasFixture fx;
    READY(fx);
    fx.Seed(1, 2);
    fx.Dlg.show();
    QApplication::processEvents();

    InNextModal(QStringLiteral("OKBtn"), [&](QWidget* modal) {
        EXPECT_EQ(modal, &fx.ProtDlg);
        EXPECT_EQ(fx.ProtDlg.SelectedProtID, 1);
        fx.Data.sql_protlist.Locate(2);
    });
    fx.Dlg.SelProtBtn->click();
    EXPECT_EQ(fx.Dlg.SymbolProtID, 2);
    EXPECT_EQ(fx.Data.LoadedProtID(), 2);
    EXPECT_TRUE(fx.Dlg.SelProtBtn->text().startsWith(QStringLiteral("Wybrany protokół nr  PO/7/2023\n")));
    EXPECT_EQ(fx.Dlg.ProtStructTreeView->topLevelItem(0)->text(0), QStringLiteral("Protokół PO/7/2023"));

    // Back to protocol 1; then a search in the list that hides it, and Cancel: what shows
    // and what OK stores stay protocol 1's.
    InNextModal(QStringLiteral("OKBtn"), [&](QWidget*) { fx.Data.sql_protlist.Locate(1); });
    fx.Dlg.SelProtBtn->click();
    fx.Dlg.ProtStructTreeView->setCurrentItem(fx.Node(QStringLiteral("Impedancja pętli zwarcia")));
    fx.Data.LocateLine(3);
    InNextModal(QStringLiteral("CancelBtn"), [&](QWidget*) {
        fx.ProtDlg.ProtSearchEdit->setText(QStringLiteral("Źródło"));
        EXPECT_EQ(fx.Data.sql_protlist.CurrentId(), 2);
    });
    fx.Dlg.SelProtBtn->click();
    EXPECT_EQ(fx.Data.LoadedProtID(), 1);
    EXPECT_TRUE(fx.Dlg.SelProtBtn->text().startsWith(QStringLiteral("Wybrany protokół nr  12\n")));
    fx.Dlg.OKBtn->click();
    EXPECT_EQ(fx.Dlg.result(), QDialog::Accepted);
    EXPECT_EQ(fx.Dlg.SymbolProtID, 1);
    EXPECT_EQ(fx.Dlg.SymbolMeasID, 3);
}

namespace {

class MeasDialogWrite : public ::testing::TestWithParam<TBackend> {};

QVariant LineColumn(TTarvokData& data, int id, const char* column)
{
    QVariant out;
    QString error;
    EXPECT_TRUE(data.ADOConnection.Select(QStringLiteral("SELECT %1 FROM m_values WHERE id = ?").arg(QLatin1String(column)),
                                          {id}, [&out](const QSqlQuery& q) { out = q.value(0); }, error))
        << error.toStdString();
    return out;
}

} // namespace

TEST_P(MeasDialogWrite, OkWritesTheDesignationAskingWhenBothSidesDifferAndALockHoldsItBack)
{
    TSelectMeasFixture fx(GetParam());
    READY(fx);
    // Ask, both sides differ: the buttons carry the two values; "No" keeps the drawing's,
    // which then goes into the line (its circuit is set, so it stays).
    fx.Settings.MeasDirection = 0;
    fx.Seed(1, 5);
    fx.Dlg.Designation = QStringLiteral("G1");
    fx.Dlg.Description = QStringLiteral("Opis rysunku");
    fx.Dlg.FormShow();
    fx.Prompter.Answers = {TPromptAnswer::No};
    fx.Dlg.OKBtnClick();
    EXPECT_EQ(fx.Prompter.ChoiceCaptions, QStringList{QStringLiteral("F3|G1")});
    EXPECT_EQ(fx.Dlg.result(), QDialog::Accepted);
    EXPECT_EQ(fx.Dlg.Designation, QStringLiteral("G1"));
    EXPECT_EQ(LineColumn(fx.Data, 5, "symbol").toString(), QStringLiteral("G1"));
    EXPECT_EQ(LineColumn(fx.Data, 5, "circuit").toString(), QStringLiteral("Oświetlenie hali"));

    // To the protocol, a NULL circuit gets the description; while someone else edits the
    // protocol nothing is written and the symbol keeps its own values.
    ASSERT_TRUE(fx.Db.Exec({QStringLiteral("INSERT INTO login_lockings (table_name, record_id) VALUES ('prot', 1)")}));
    fx.Settings.MeasDirection = 2;
    fx.Seed(1, 3);
    fx.Dlg.Designation = QStringLiteral("G2");
    fx.Dlg.FormShow();
    fx.Dlg.OKBtnClick();
    EXPECT_EQ(fx.Prompter.Errors, QStringList{QStringLiteral("Protokół jest edytowany przez inną osobę!")});
    EXPECT_EQ(fx.Dlg.SymbolMeasID, 3);
    EXPECT_EQ(fx.Dlg.Designation, QStringLiteral("G2"));
    EXPECT_TRUE(LineColumn(fx.Data, 3, "symbol").isNull());
    EXPECT_TRUE(LineColumn(fx.Data, 3, "circuit").isNull());
    ASSERT_TRUE(fx.Db.Exec({QStringLiteral("DELETE FROM login_lockings")}));
    fx.Dlg.FormShow();
    fx.Dlg.OKBtnClick();
    EXPECT_EQ(LineColumn(fx.Data, 3, "symbol").toString(), QStringLiteral("G2"));
    EXPECT_EQ(LineColumn(fx.Data, 3, "circuit").toString(), QStringLiteral("Opis rysunku"));
    EXPECT_EQ(fx.Data.CurrentLine()->symbol, QStringLiteral("G2")); // the grid shows it too

    // A line deleted elsewhere: a message, no link.
    fx.Prompter.Errors.clear();
    fx.Seed(1, 2);
    fx.Dlg.Designation = QStringLiteral("G3");
    fx.Dlg.FormShow();
    ASSERT_TRUE(fx.Db.Exec({QStringLiteral("DELETE FROM m_values WHERE id = 2")}));
    fx.Dlg.setResult(QDialog::Rejected);
    fx.Dlg.OKBtnClick();
    ASSERT_EQ(fx.Prompter.Errors.size(), 1);
    EXPECT_EQ(fx.Dlg.result(), QDialog::Rejected);
    EXPECT_EQ(fx.Dlg.Designation, QStringLiteral("G3"));
}

INSTANTIATE_TEST_SUITE_P(Engines, MeasDialogWrite,
                         ::testing::Values(TBackend::Sqlite, TBackend::PostgreSql),
                         [](const auto& info) { return std::string(BackendName(info.param)); });
