/*
 * Lets the user search, sort and step through the protocol list held by the data module, and hands
 * back the id of the row chosen. The dialog keeps no rows of its own: typing, title clicks and
 * navigator buttons change sql_protlist, which calls back through OnChanged and OnCurrentChanged
 * so that the grid is redrawn. SelectedProtID goes in before a showing, where FormShow marks and
 * looks up that protocol, and only OKBtnClick writes it again, so a cancelled dialog leaves it
 * alone. The data module must outlive the dialog, whose destructor still reaches into the list.
 */
#include "app/database/select_prot_dlg.h"

#include "app/database/grid_row_link.h"
#include "app/database/prot_list_model.h"
#include "app/database/tarvok_data.h"
#include "app/frame/help_topics.h"
#include "app/panels/dialog_buttons.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace tarvok {

namespace {

// Pixel widths for one column. kWidths is indexed by the model's column number, so it needs an
// entry for each of the ColumnCount columns, in the same order.
struct TColumnWidth {
    int Width, Min, Max;
};
// Widths of the grid's columns; 0 means no bound.
constexpr TColumnWidth kWidths[] = {{50, 50, 50}, {60, 50, 100}, {60, 40, 100}, {100, 0, 0},
                                    {60, 0, 0},   {100, 0, 0},   {60, 0, 0}};

} // namespace

TSelectProtDlg::TSelectProtDlg(TTarvokData& data, QWidget* parent) : QDialog(parent), FData(data)
{
    setObjectName(QStringLiteral("SelectProtDlg"));
    setWindowTitle(QStringLiteral("Wybierz protokół z bazy danych programu pomiarowego"));
    setModal(true);
    resize(760, 480);

    auto* filterPanel = new QWidget(this);
    filterPanel->setObjectName(QStringLiteral("FilterPanel"));
    FilterLabel = new QLabel(QStringLiteral("Wyszukiwanie protokołu: "), filterPanel);
    FilterLabel->setObjectName(QStringLiteral("FilterLabel"));
    ProtSearchEdit = new QLineEdit(filterPanel);
    ProtSearchEdit->setObjectName(QStringLiteral("ProtSearchEdit"));
    ProtSearchEdit->setAutoFillBackground(true);
    ProtListNavigator = new QToolBar(filterPanel);
    ProtListNavigator->setObjectName(QStringLiteral("ProtListNavigator"));
    struct TNavButton {
        const char* Name;
        QStyle::StandardPixmap Icon;
        const char* Hint;
        void (TProtList::*Step)();
    };
    const TNavButton buttons[] = {
        {"NavFirst", QStyle::SP_MediaSkipBackward, "Pierwszy", &TProtList::First},
        {"NavPrior", QStyle::SP_MediaSeekBackward, "Poprzedni", &TProtList::Prior},
        {"NavNext", QStyle::SP_MediaSeekForward, "Następny", &TProtList::Next},
        {"NavLast", QStyle::SP_MediaSkipForward, "Ostatni", &TProtList::Last},
        {"NavRefresh", QStyle::SP_BrowserReload, "Odśwież", nullptr},
    };
    for (const TNavButton& b : buttons) {
        QAction* a = ProtListNavigator->addAction(style()->standardIcon(b.Icon), QString::fromUtf8(b.Hint));
        a->setObjectName(QString::fromLatin1(b.Name));
        // Copied out of the table, because the lambda runs long after this local array is gone.
        // Null marks the button that has no step and only refreshes.
        const auto step = b.Step;
        connect(a, &QAction::triggered, this, [this, step] {
            if (step)
                (FData.sql_protlist.*step)();
            ProtListNavigatorClick();
        });
    }
    auto* filterRow = new QHBoxLayout(filterPanel);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->addWidget(FilterLabel);
    filterRow->addWidget(ProtSearchEdit, 1);
    filterRow->addWidget(ProtListNavigator);

    Model = new TProtListModel(FData.sql_protlist, this);
    ProtListGrid = new QTableView(this);
    ProtListGrid->setObjectName(QStringLiteral("ProtListGrid"));
    ProtListGrid->setModel(Model);
    ProtListGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ProtListGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ProtListGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ProtListGrid->setWordWrap(true);
    ProtListGrid->setAlternatingRowColors(true);
    QPalette pal = ProtListGrid->palette();
    pal.setColor(QPalette::AlternateBase, InfoBackgroundColor());
    ProtListGrid->setPalette(pal);
    ProtListGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Room for three wrapped lines of text; a line spacing of 16 gives rows of 54 pixels.
    ProtListGrid->verticalHeader()->setDefaultSectionSize(3 * ProtListGrid->fontMetrics().lineSpacing() + 6);
    ProtListGrid->verticalHeader()->hide();
    QHeaderView* header = ProtListGrid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 shows the marker on no column until the first title click.
    header->setSortIndicator(-1, Qt::DescendingOrder);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    // Each column at least as wide as its title and a usual value in this font; the widest
    // a user may drag it to never cuts either.
    std::array<int, TProtListModel::ColumnCount> fitted{};
    // Runs before sectionResized is connected, so these first widths don't pass through the clamp
    // below.
    for (int c = 0; c < TProtListModel::ColumnCount; ++c) {
        ProtListGrid->setColumnWidth(c, kWidths[c].Width);
        fitted[c] = FitColumn(*ProtListGrid, *header, c, TProtListModel::UsualTexts(c));
    }
    connect(header, &QHeaderView::sectionClicked, this, &TSelectProtDlg::ProtGridTitleClick);
    // The fitted widths are captured by value, since the array ends with the constructor.
    connect(header, &QHeaderView::sectionResized, this, [this, fitted](int c, int, int size) {
        // Hold a column inside its bounds as the user drags it.
        const TColumnWidth w = kWidths[c];
        // A stated maximum gives way to a wider fitted width: for column 0 (50, 50, 50) fitted to
        // 64, a drag to 80 is held at 64 and one to 30 at 50. A zero minimum becomes 1 pixel, a
        // zero maximum 100000.
        const int held = std::clamp(size, w.Min > 0 ? w.Min : 1, w.Max > 0 ? std::max(w.Max, fitted[c]) : 100000);
        // setColumnWidth raises sectionResized again; the second pass finds the size already
        // within bounds and stops there.
        if (held != size)
            ProtListGrid->setColumnWidth(c, held);
    });
    connect(ProtListGrid, &QTableView::doubleClicked, this, &TSelectProtDlg::ProtGridCellDblClick);
    TProtList& list = FData.sql_protlist;
    FRowLink = new TGridRowLink(ProtListGrid, TProtListModel::ColNumber, false,
                                {[&list] { return list.CurrentIndex(); }, [&list](int row) { list.SetCurrentIndex(row); }},
                                [this](QKeyEvent* key) { return ProtListGridKeyDown(key->key(), key->modifiers(), key->text()); });

    const TDialogButtons dialogButtons = MakeDialogButtons(this, QStringLiteral("Przypisz protokół"),
                                                           QStringLiteral("Anuluj"), QStringLiteral("Pomoc"), kHelpContext);
    OKBtn = dialogButtons.OK;
    CancelBtn = dialogButtons.Cancel;
    HelpBtn = dialogButtons.Help;
    dialogButtons.Row->setContentsMargins(0, 0, 0, 0);
    auto* buttonsPanel = new QWidget(this);
    buttonsPanel->setObjectName(QStringLiteral("ButtonsPanel"));
    buttonsPanel->setLayout(dialogButtons.Row);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filterPanel);
    layout->addWidget(ProtListGrid, 1);
    layout->addWidget(buttonsPanel);

    connect(ProtSearchEdit, &QLineEdit::textChanged, this, &TSelectProtDlg::ProtSearchEditChange);
    connect(OKBtn, &QPushButton::clicked, this, &TSelectProtDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TSelectProtDlg::HelpBtnClick);

    // Set last, when Model and FRowLink both exist. The model's reset runs inside the row link's
    // Reset. Assigning replaces the callbacks set before, so a list serves one such dialog at a
    // time.
    FData.sql_protlist.OnChanged = [this] { FRowLink->Reset([this] { Model->Reset(); }); };
    FData.sql_protlist.OnCurrentChanged = [this] { FRowLink->ShowCurrentRow(); };
}

// The callbacks capture this dialog, and the list would go on calling them after its end if they
// weren't cleared here.
TSelectProtDlg::~TSelectProtDlg()
{
    FData.sql_protlist.OnChanged = nullptr;
    FData.sql_protlist.OnCurrentChanged = nullptr;
}

// Runs at every showing, so a dialog kept between uses picks up the SelectedProtID set since the
// last one.
void TSelectProtDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSelectProtDlg::FormShow()
{
    Model->SetMarkedId(SelectedProtID);
    // Called by hand because textChanged stays silent when the box still holds the text of the
    // last showing.
    ProtSearchEditChange();
    TProtList& list = FData.sql_protlist;
    // A protocol that is found is shown in the whole list: the filter goes off, and the second
    // Locate sets the current row again after that change. When the id isn't found, the filter
    // stays as the search box left it.
    if (list.Locate(SelectedProtID)) {
        list.SetFiltered(false);
        list.Locate(SelectedProtID);
    }
    FRowLink->ShowCurrentRow();
    ProtListGrid->setFocus();
}

// Runs on each edit and from FormShow. A yellow field tells the user that a search text is in
// force; an empty one gets the application's normal colour back.
void TSelectProtDlg::ProtSearchEditChange()
{
    const QString text = ProtSearchEdit->text();
    QPalette pal = ProtSearchEdit->palette();
    pal.setColor(QPalette::Base, text.isEmpty() ? QApplication::palette().color(QPalette::Base) : QColor(Qt::yellow));
    ProtSearchEdit->setPalette(pal);
    FData.sql_protlist.SetFilterText(text);
}

void TSelectProtDlg::OKBtnClick()
{
    // Takes the list's current row, not the grid's selection, so the two have to agree by now. An
    // empty list is accepted as well, with whatever CurrentId returns then.
    SelectedProtID = FData.sql_protlist.CurrentId();
    accept();
}

void TSelectProtDlg::ProtGridCellDblClick()
{
    OKBtnClick();
}

// The column decides only where the marker stands; the list is sorted by the same key whichever
// title is clicked. FSortDown starts false, so the first click sorts descending and the next one
// ascending, even on another column.
void TSelectProtDlg::ProtGridTitleClick(int column)
{
    // The marker toggles with every click; pointing down sorts the highest numbers first.
    FSortDown = !FSortDown;
    ProtListGrid->horizontalHeader()->setSortIndicator(column, FSortDown ? Qt::DescendingOrder : Qt::AscendingOrder);
    FData.sql_protlist.Sort(FSortDown);
}

bool TSelectProtDlg::ProtListGridKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Drops flags such as the keypad's, so that Enter on the number pad counts as pressed without
    // modifiers.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // The Tab is queued and arrives after the present key is dealt with; the event queue owns
        // and deletes it. False leaves the Enter itself unclaimed.
        QCoreApplication::postEvent(ProtListGrid, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return false;
    }
    const bool letterOrDigit = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    if (letterOrDigit && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // End goes first, so the character is added after the text already there instead of
        // replacing a selection: with 12 in the box, pressing 3 in the grid gives 123. Focus stays
        // in the grid, and the next key comes through here again.
        QCoreApplication::postEvent(ProtSearchEdit, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier));
        QCoreApplication::postEvent(ProtSearchEdit, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
        return true;
    }
    return false;
}

// Comes after the button's own step. The default refresh reads the list anew but returns to the
// current id, so the step isn't lost; an OnRefresh that is set replaces it entirely.
void TSelectProtDlg::ProtListNavigatorClick()
{
    if (OnRefresh)
        OnRefresh();
    else
        FData.ProtListRefreshExecute();
}

void TSelectProtDlg::HelpBtnClick()
{
    ShowHelpTopic(this, kHelpContext);
}

} // namespace tarvok
