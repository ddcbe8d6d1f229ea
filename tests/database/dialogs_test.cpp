// The database dialogs as a user meets them, offscreen: the protocol selection over the
// sample, and the connect command of the main window with its dialog.
#include "data_module_fixture.h"

#include "common/shown_main_form.h"

#include "app/database/database_module.h"
#include "app/database/db_open_dlg.h"
#include "app/database/prot_list_model.h"
#include "app/database/select_meas_dlg.h"
#include "app/database/select_prot_dlg.h"
#include "app/frame/mdi_cad_child.h"
#include "platform/ui/help_service.h"
#include "platform/ui/url_opener.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenuBar>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

// Works the database dialogs through their own widgets and compares what the grid, the data module
// and the settings hold afterwards. The protocol tests share a fixture connected to a prepared
// sample with protocols 1 and 2; they set a search or a choice, show the dialog and read its
// model. The main window tests trigger menu actions instead. A modal dialog blocks the trigger
// that opens it, so its answer is queued on a timer beforehand and runs inside the dialog's own
// event loop.
struct TSelectProtFixture : TDataModuleFixture {
    TSelectProtFixture()
    {
        EXPECT_TRUE(Db.Prepare().isEmpty());
        EXPECT_TRUE(Connect(Db)) << Prompter.Errors.join('\n').toStdString();
    }
    // Reads the ids from the dialog's model row by row, so the result reflects both the search
    // filter and the sort order.
    std::vector<int> ShownIds() const
    {
        std::vector<int> ids;
        for (int r = 0; r < Dlg.Model->rowCount(); ++r)
            ids.push_back(Dlg.Model->index(r, TProtListModel::ColId).data().toInt());
        return ids;
    }
    // Both members are built before the constructor body runs, so the dialog already exists when
    // the connection is opened.
    TProtocolDb Db{TBackend::Sqlite};
    TSelectProtDlg Dlg{Data};
};

} // namespace

TEST(SelectProtDlg, ADigitTypedInTheGridSearchesAndTheChosenProtocolIsMarked)
{
    TSelectProtFixture fx;
    // Set before show, because the dialog places the data module on this protocol when it opens:
    // CurrentId is 2 afterwards.
    fx.Dlg.SelectedProtID = 2;
    fx.Dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(fx.ShownIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(fx.Data.sql_protlist.CurrentId(), 2);
    // The ids are 1 and 2, so row 1 is the chosen protocol. Row 0 returns no font at all, which
    // leaves the view's own font in use.
    const QModelIndex marked = fx.Dlg.Model->index(1, TProtListModel::ColClient);
    EXPECT_EQ(marked.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(marked.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(fx.Dlg.Model->index(0, TProtListModel::ColClient).data(Qt::FontRole).isValid());
    EXPECT_EQ(fx.Dlg.Model->index(0, TProtListModel::ColNumber).data().toString(), QStringLiteral("12/2021"));

    // "2" is in protocol 1's "ul. Fabryczna 12" only.
    QTest::keyClick(fx.Dlg.ProtListGrid, Qt::Key_2);
    QApplication::processEvents();
    EXPECT_EQ(fx.Dlg.ProtSearchEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(fx.ShownIds(), (std::vector<int>{1}));
    // Yellow tells the user that a search is active; it has to go again once the text is cleared,
    // as the last check of this test shows.
    EXPECT_EQ(fx.Dlg.ProtSearchEdit->palette().color(QPalette::Base), QColor(Qt::yellow));
    // Polish capitals find small letters.
    fx.Dlg.ProtSearchEdit->setText(QStringLiteral("ŹRÓDŁO"));
    EXPECT_EQ(fx.ShownIds(), (std::vector<int>{2}));
    fx.Dlg.ProtSearchEdit->clear();
    EXPECT_EQ(fx.ShownIds(), (std::vector<int>{1, 2}));
    EXPECT_NE(fx.Dlg.ProtSearchEdit->palette().color(QPalette::Base), QColor(Qt::yellow));
}

// At the dialog's own size every title shows whole, and so do the values that never wrap
// (the widths the view's header and delegates ask for, in this font and style).
TEST(SelectProtDlg, TheColumnsShowTheirTitlesAndTheNumbersAndDatesWhole)
{
    TSelectProtFixture fx;
    fx.Dlg.show();
    QApplication::processEvents();
    // Without rows the value widths below would be compared with nothing, so the test stops here
    // if the sample is not listed.
    ASSERT_EQ(fx.Dlg.Model->rowCount(), 2);
    QTableView* grid = fx.Dlg.ProtListGrid;
    for (int c = 0; c < TProtListModel::ColumnCount; ++c)
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << c;
    // The cast is needed because QTableView makes sizeHintForColumn protected, while its base
    // class has it public.
    for (const int c : {int(TProtListModel::ColId), int(TProtListModel::ColNumber), int(TProtListModel::ColDate)})
        EXPECT_GE(grid->columnWidth(c), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c)) << c;
}

TEST(SelectProtDlg, TwoTitleClicksReverseTheOrderByNumber)
{
    TSelectProtFixture fx;
    fx.Dlg.show();
    QApplication::processEvents();
    QHeaderView* header = fx.Dlg.ProtListGrid->horizontalHeader();
    // The click goes to the header's viewport, which is the widget that takes the mouse events.
    // The point lies five pixels right of the section's left edge, at half the header's height.
    const auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        QApplication::processEvents();
    };
    click(TProtListModel::ColClient);
    // The ids are copied after each click, since the second click reorders the same model.
    const std::vector<int> first = fx.ShownIds();
    click(TProtListModel::ColClient);
    const std::vector<int> second = fx.ShownIds();
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, (std::vector<int>{2, 1}));
    // The indicator is ascending after the second click although the ids now run 2, 1, so it does
    // not tell the order of the ids.
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST(SelectProtDlg, OkTakesTheCurrentRowAndAHidingSearchKeepsItsFilter)
{
    TSelectProtFixture fx;
    fx.Dlg.ProtSearchEdit->setText(QStringLiteral("Hala"));
    fx.Dlg.SelectedProtID = 2; // hidden by the search
    fx.Dlg.show();
    QApplication::processEvents();
    // The search typed before show is still in force, and the wanted protocol 2 is not brought
    // back into the list. Protocol 1 is the only row left, so it is the one OK stores.
    EXPECT_EQ(fx.ShownIds(), (std::vector<int>{1}));
    fx.Dlg.OKBtn->click();
    EXPECT_EQ(fx.Dlg.SelectedProtID, 1);
    EXPECT_EQ(fx.Dlg.result(), QDialog::Accepted);

    // A search that finds nothing leaves no row: OK stores the empty field's 0.
    fx.Dlg.show();
    fx.Dlg.ProtSearchEdit->setText(QStringLiteral("nic takiego"));
    EXPECT_TRUE(fx.ShownIds().empty());
    fx.Dlg.OKBtn->click();
    EXPECT_EQ(fx.Dlg.SelectedProtID, 0);

    // Cancel keeps the choice.
    fx.Dlg.SelectedProtID = 1;
    fx.Dlg.ProtSearchEdit->clear();
    fx.Dlg.show();
    // Moves the current row to 2 while the choice is 1, so a Cancel that stored the current row
    // would show up as 2.
    fx.Data.sql_protlist.Locate(2);
    fx.Dlg.CancelBtn->click();
    EXPECT_EQ(fx.Dlg.SelectedProtID, 1);
}

TEST(DatabaseDialogs, HelpButtonsOpenTheHelpFileLikeTheOtherDialogs)
{
    struct TRecordingOpener : TUrlOpener {
        QList<QUrl> Opened;
        bool OpenUrl(const QUrl& url) override
        {
            Opened << url;
            // Returning true reports the address as opened, and the test expects no message to the
            // user in that case.
            return true;
        }
    } opener;
    TSelectProtFixture fx;
    // The help file and the url opener are set for the whole process. The old path is kept and put
    // back at the end, and the opener is reset because it is a local object of this test.
    const QString oldHelp = ApplicationHelpFile();
    const QString help = fx.Dir.filePath(QStringLiteral("tarvokdraw.chm"));
    QFile file(help);
    // An empty file is enough, as only its path is compared.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SetApplicationHelpFile(help);
    SetCurrentUrlOpener(&opener);

    TDBOpenDlg open(&fx.Data);
    TSelectMeasDlg meas(fx.Data, fx.Dlg);
    // The first and third dialogs are never shown; clicking their buttons runs the handlers all
    // the same. Three clicks must give three equal addresses.
    for (QPushButton* button : {open.HelpBtn, fx.Dlg.HelpBtn, meas.HelpBtn})
        button->click();
    EXPECT_EQ(opener.Opened, QList<QUrl>(3, QUrl::fromLocalFile(help)));
    EXPECT_TRUE(fx.Prompter.Informed.isEmpty()) << fx.Prompter.Informed.join('\n').toStdString();

    SetCurrentUrlOpener(nullptr);
    SetApplicationHelpFile(oldHelp);
}

namespace {

// Answers the next modal dialog by clicking the named button once it is shown.
void ClickInNextModal(const QString& button, std::function<void(QWidget*)> before = {})
{
    // The button name and the callback are captured by value, because this function has returned
    // long before the timer fires.
    QTimer::singleShot(50, [button, before] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        // The callback runs before the button is looked up and clicked, so it sees the dialog
        // still open and can change its fields first.
        if (before)
            before(modal);
        auto* b = modal->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr);
        b->click();
    });
}

} // namespace

TEST(DBConnectAction, ConnectingToTheSampleFromTheToolsMenuChecksTheCommand)
{
    QTemporaryDir dir;
    auto form = ShownMainForm(dir);
    TScriptedPrompter prompter;
    SetCurrentPrompter(&prompter);
    form->Database->Data->ShowWaitForm = false;
    QAction* connect = form->Action(QStringLiteral("DBConnectAction"));
    ASSERT_NE(connect, nullptr);
    EXPECT_TRUE(connect->isEnabled());
    EXPECT_FALSE(connect->isChecked());
    // Reached from "Narzędzia".
    bool inTools = false;
    // The menu text includes the ampersand of its keyboard shortcut, so the comparison has to
    // include it too.
    for (QAction* menu : form->menuBar()->actions())
        if (menu->text() == QStringLiteral("&Narzędzia") && menu->menu()->actions().contains(connect))
            inTools = true;
    EXPECT_TRUE(inTools);

    // The default file place is empty: the sample is made there.
    TDBOpenDlg& dlg = form->Database->DBOpenDialog();
    ClickInNextModal(QStringLiteral("ReconectBtn"), [&](QWidget* modal) {
        EXPECT_EQ(modal, &dlg);
        EXPECT_EQ(dlg.TypePageControl->currentIndex(), 0);
        EXPECT_EQ(dlg.DataFileEdit->text(), form->Settings->DefaultDataFile());
        EXPECT_EQ(dlg.ServerNameComboBox->count(), 1);
        EXPECT_FALSE(dlg.ServerMorePanel->isVisible());
        EXPECT_EQ(dlg.ConnectedLabel->text(), QStringLiteral("Aktualny status: połączenie nie aktywne."));
        EXPECT_FALSE(dlg.CloseBtn->isEnabled());
        // Ticked here and read back from the settings as ProtConnection after the connection is
        // made.
        dlg.ProtCheckBox->setChecked(true);
    });
    // Returns only after the dialog has closed, so the checks that follow see the finished
    // connection.
    connect->trigger();
    EXPECT_TRUE(prompter.Errors.isEmpty()) << prompter.Errors.join('\n').toStdString();
    // The action states are refreshed by hand before the check mark is read, here and after the
    // database is closed.
    form->UpdateActions();
    EXPECT_TRUE(connect->isChecked());
    EXPECT_TRUE(form->Settings->ProtConnection);
    EXPECT_EQ(form->Database->Data->sql_protlist.Count(), 2);

    // "Zamknij bazę" in the dialog, then "Zamknij okno".
    ClickInNextModal(QStringLiteral("CloseAppBtn"), [&](QWidget*) {
        EXPECT_EQ(dlg.ConnectedLabel->text(), QStringLiteral("Aktualny status: połączenie aktywne."));
        dlg.CloseBtn->click();
        EXPECT_FALSE(dlg.CloseBtn->isEnabled());
    });
    connect->trigger();
    form->UpdateActions();
    EXPECT_FALSE(connect->isChecked());
    SetCurrentPrompter(nullptr);
}

TEST(MeasCommands, RemovingALinkAndTheDirectionMenuWorkFromTheToolsMenu)
{
    QTemporaryDir dir;
    auto form = ShownMainForm(dir);
    TMDICADChild* child = form->ActiveCADChild();
    // A drawing must be open here, so that the commands found disabled below lack a selection or a
    // database and not a drawing.
    ASSERT_NE(child, nullptr);
    // The direction menu checks one item and keeps the choice in the settings.
    form->Action(QStringLiteral("DirToProtAction"))->trigger();
    EXPECT_EQ(form->Settings->MeasDirection, 2);
    EXPECT_TRUE(form->Action(QStringLiteral("DirToProtAction"))->isChecked());
    EXPECT_FALSE(form->Action(QStringLiteral("DirAutoAction"))->isChecked());
    // Choosing another direction replaces the stored 2 with 1.
    form->Action(QStringLiteral("DirToPicAction"))->trigger();
    EXPECT_EQ(form->Settings->MeasDirection, 1);

    QAction* del = form->Action(QStringLiteral("MeasDelMeasAction"));
    form->UpdateActions();
    EXPECT_FALSE(del->isEnabled()); // nothing selected
    // The command keeps its place on the toolbar while it is disabled.
    EXPECT_TRUE(form->MeasActionToolBar->actions().contains(del));
    EXPECT_FALSE(form->Action(QStringLiteral("MeasAddAction"))->isEnabled()); // no database
}
