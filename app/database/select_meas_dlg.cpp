/*
 * Lets the user pick one measurement line of a protocol and links it to a drawing symbol. The
 * caller sets the symbol's ids and texts, or the ids linked last, before the dialog is shown; each
 * showing loads the protocol, builds its tree and preselects a line. Choosing a tree node moves
 * the position in the shared data object, which also holds the current line, so tree, grid and OK
 * work on the same state. OK reconciles the texts of symbol and line, writes to the database if
 * needed, and only then puts the result into the dialog's fields and accepts.
 */
#include "app/database/select_meas_dlg.h"

#include "app/database/grid_row_link.h"
#include "app/database/meas_lines_model.h"
#include "app/database/meas_reconcile.h"
#include "app/database/meas_writer.h"
#include "app/database/select_prot_dlg.h"
#include "app/database/tarvok_data.h"
#include "app/frame/app_title.h"
#include "app/frame/help_topics.h"
#include "app/panels/dialog_buttons.h"
#include "app/frame/settings.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvok {

namespace {

// Under this role a tree item keeps its index into FItems, FNodes and FTreeItems, which run in
// parallel.
constexpr int kItemRole = Qt::UserRole + 1;

} // namespace

// The dialog hooks itself into data and unhooks in its destructor, so data must outlive it.
TSelectMeasDlg::TSelectMeasDlg(TTarvokData& data, TSelectProtDlg& selectProt, QWidget* parent)
    : QDialog(parent), FData(data), FSelectProt(selectProt)
{
    setObjectName(QStringLiteral("SelectMeasDlg"));
    setWindowTitle(QStringLiteral("Wybierz pomiar z bazy danych programu pomiarowego"));
    setModal(true);
    resize(900, 560);

    SelProtBtn = new QPushButton(this);
    SelProtBtn->setObjectName(QStringLiteral("SelProtBtn"));
    SelProtBtn->setFlat(true);
    QFont headerFont = SelProtBtn->font();
    headerFont.setPointSize(14);
    SelProtBtn->setFont(headerFont);
    SelProtBtn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    StructPanel = new QWidget(this);
    StructPanel->setObjectName(QStringLiteral("StructPanel"));
    ProtStructTreeView = new QTreeWidget(StructPanel);
    ProtStructTreeView->setObjectName(QStringLiteral("ProtStructTreeView"));
    ProtStructTreeView->setHeaderHidden(true);
    ProtStructTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    ProtStructTreeView->setUniformRowHeights(true);
    auto* structLayout = new QVBoxLayout(StructPanel);
    structLayout->setContentsMargins(0, 0, 0, 0);
    structLayout->addWidget(ProtStructTreeView);

    GridPanel = new QWidget(this);
    GridPanel->setObjectName(QStringLiteral("GridPanel"));
    TableTitleLabel = new QLabel(QStringLiteral("Wyniki pomiarów"), GridPanel);
    TableTitleLabel->setObjectName(QStringLiteral("TableTitleLabel"));
    QFont titleFont(QStringLiteral("Arial"), 20);
    titleFont.setBold(true);
    TableTitleLabel->setFont(titleFont);
    MValuesClientSrc = new TMeasLinesModel(FData, this);
    MeasGrid = new QTableView(GridPanel);
    MeasGrid->setObjectName(QStringLiteral("MeasGrid"));
    MeasGrid->setModel(MValuesClientSrc);
    MeasGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MeasGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the linked line is ever written, and only through OK; a value typed into another
    // cell would never reach the protocol, so the grid offers none.
    MeasGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MeasGrid->setWordWrap(true);
    MeasGrid->verticalHeader()->hide();
    // Room for two lines of wrapped text: a line spacing of 16 gives rows of 38 pixels.
    MeasGrid->verticalHeader()->setDefaultSectionSize(2 * MeasGrid->fontMetrics().lineSpacing() + 6);
    MeasGrid->horizontalHeader()->setStretchLastSection(true);
    MeasGrid->setColumnHidden(TMeasLinesModel::ColId, true);
    MeasGrid->setColumnWidth(TMeasLinesModel::ColLp, 50);
    MeasGrid->setColumnWidth(TMeasLinesModel::ColSymbol, 80);
    MeasGrid->setColumnWidth(TMeasLinesModel::ColCircuit, 120);
    MeasGrid->setColumnWidth(TMeasLinesModel::ColResult, 80);
    // Never narrower than a column's title and its usual values in this font.
    for (const int c : {TMeasLinesModel::ColLp, TMeasLinesModel::ColSymbol, TMeasLinesModel::ColCircuit,
                        TMeasLinesModel::ColResult})
        FitColumn(*MeasGrid, *MeasGrid->horizontalHeader(), c, TMeasLinesModel::UsualTexts(c));
    auto* gridLayout = new QVBoxLayout(GridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(TableTitleLabel);
    gridLayout->addWidget(MeasGrid, 1);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->addWidget(StructPanel);
    Splitter->addWidget(GridPanel);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({280, 600});

    DirPopupMenu = new QMenu(this);
    DirPopupMenu->setObjectName(QStringLiteral("DirPopupMenu"));
    DirButton = new QToolButton(this);
    DirButton->setObjectName(QStringLiteral("DirButton"));
    DirButton->setMenu(DirPopupMenu);
    DirButton->setPopupMode(QToolButton::InstantPopup);
    DirButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("Przypisz pomiar"), QStringLiteral("Anuluj"),
                                                     QStringLiteral("Pomoc"), kHelpContext);
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;
    buttons.Row->insertWidget(1, DirButton);   // after the stretch
    buttons.Row->setContentsMargins(0, 0, 0, 0);
    ButtonsPanel = new QWidget(this);
    ButtonsPanel->setObjectName(QStringLiteral("ButtonsPanel"));
    ButtonsPanel->setLayout(buttons.Row);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SelProtBtn);
    layout->addWidget(Splitter, 1);
    layout->addWidget(ButtonsPanel);

    connect(SelProtBtn, &QPushButton::clicked, this, &TSelectMeasDlg::SelProtBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TSelectMeasDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TSelectMeasDlg::HelpBtnClick);
    // FSyncing is set while code changes the tree, so that only the user's own moves are handled
    // here.
    connect(ProtStructTreeView, &QTreeWidget::currentItemChanged, this, [this] {
        if (!FSyncing)
            ProtStructTreeViewAfterSelectionChange();
    });
    connect(MeasGrid, &QTableView::doubleClicked, this, &TSelectMeasDlg::MeasGridDblClick);
    // The current line is kept in FData, not in the grid: the two callbacks read and set it there,
    // and OKBtnClick takes it from there.
    FRowLink = new TGridRowLink(MeasGrid, TMeasLinesModel::ColLp, true,
                                {[this] { return FData.CurrentLineIndex(); }, [this](int row) { FData.SetCurrentLineIndex(row); }},
                                [this](QKeyEvent* key) { return MeasGridKeyDown(key->key(), key->modifiers()); });

    FData.OnLinesChanged = [this] { FRowLink->Reset([this] { MValuesClientSrc->Reset(); }); };
}

TSelectMeasDlg::~TSelectMeasDlg()
{
    // The callback captures this, and FData lives on; left in place, the next change of lines
    // would call into a destroyed dialog.
    FData.OnLinesChanged = nullptr;
}

// The order of the three actions matters: ShowDirection picks one by the number of the direction,
// 0 to 2. The actions remain the caller's, as clear() deletes only those the menu owns itself.
void TSelectMeasDlg::SetDirectionActions(QAction* autoAction, QAction* toPicAction, QAction* toProtAction)
{
    DirPopupMenu->clear();
    FDirActions[0] = autoAction;
    FDirActions[1] = toPicAction;
    FDirActions[2] = toProtAction;
    for (QAction* a : FDirActions) {
        DirPopupMenu->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { DirActionChosen(a); });
    }
    ShowDirection();
}

void TSelectMeasDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// The symbol's own protocol goes first, then the one linked last: with SymbolProtID -1 and
// LastProtID 2 the result is 2. A result below 1 means there is no protocol to show.
int TSelectMeasDlg::ShownProtID() const
{
    return SymbolProtID >= 1 ? SymbolProtID : LastProtID;
}

void TSelectMeasDlg::FormShow()
{
    MValuesClientSrc->SetMarkedId(SymbolMeasID);
    TProtList& list = FData.sql_protlist;
    // Without an open list there is nothing to load; the id -1 empties the tree, gives the header
    // its "none assigned" text and disables OK.
    if (!list.Active()) {
        BuildProtStructTree(-1);
        MeasGrid->hide();
        TableTitleLabel->clear();
        ShowDirection();
        ShowProtocolHeader(-1);
        SelProtBtn->setFocus();
        return;
    }
    const int p = ShownProtID();
    // The symbol's own protocol shows even when the last search of the protocol list hid it.
    list.SetFiltered(false);
    // Must come before BuildProtStructTree, which refuses to load when the list stands on another
    // row.
    list.Locate(p);
    if (BuildProtStructTree(p)) {
        PreselectMeasurement();
        // Preselecting may have hidden the grid for a structural node. isVisibleTo() asks about
        // the grid's own state, whether or not the dialog is on the screen yet.
        if (MeasGrid->isVisibleTo(this))
            MeasGrid->setFocus();
        else
            SelProtBtn->setFocus();
    } else {
        MeasGrid->hide();
        TableTitleLabel->clear();
        SelProtBtn->setFocus();
    }
    ShowDirection();
    ShowProtocolHeader(p);
}

// Returns false with an empty tree when there is no such protocol or it cannot be loaded. On
// success no node has been handled as selected yet, so the callers go on to PreselectMeasurement.
bool TSelectMeasDlg::BuildProtStructTree(int protId)
{
    // Clearing can change the current item, and the handler would then work with nodes that are
    // about to go.
    FSyncing = true;
    ProtStructTreeView->clear();
    FSyncing = false;
    FItems.clear();
    FNodes.clear();
    FTreeItems.clear();
    // LoadProtocol takes no id, so the list must already stand on protId.
    if (protId <= 0 || FData.sql_protlist.CurrentId() != protId)
        return false;
    // The protocol is read afresh on every showing, so a change made elsewhere (or one the
    // lock held back) never lingers.
    if (!FData.LoadProtocol())
        return false;
    const std::vector<TProtStructRow>& rows = FData.prot_struct_client();
    FItems = BuildProtStructItems(rows);
    FNodes.reserve(FItems.size());
    FTreeItems.reserve(FItems.size());
    QList<QTreeWidgetItem*> top;
    // A parent has to come before its children in FItems, because FTreeItems[it.Parent] must exist
    // by the time a child is attached.
    for (int i = 0; i < static_cast<int>(FItems.size()); ++i) {
        const TProtStructItem& it = FItems[i];
        FNodes.push_back(MakeProtStructNode(rows[it.Row]));
        auto* item = new QTreeWidgetItem(QStringList{rows[it.Row].description});
        item->setData(0, kItemRole, i);
        FTreeItems.push_back(item);
        if (it.Parent >= 0)
            FTreeItems[it.Parent]->addChild(item);
        else
            top.push_back(item);
    }
    // The finished tree is put in at once and silently; SelectTreeItem later makes the one
    // selection that counts.
    FSyncing = true;
    ProtStructTreeView->addTopLevelItems(top);
    ProtStructTreeView->expandAll();
    FSyncing = false;
    return true;
}

int TSelectMeasDlg::CurrentTreeItem() const
{
    const QTreeWidgetItem* item = ProtStructTreeView->currentItem();
    return item ? item->data(0, kItemRole).toInt() : -1;
}

// The pointer goes into FNodes and is valid only until the tree is built again; an item of -1
// gives null.
const ProtStructNode* TSelectMeasDlg::NodeOfItem(int item) const
{
    return item >= 0 && item < static_cast<int>(FNodes.size()) ? &FNodes[item] : nullptr;
}

// The signal is held back and the handler called by hand, so it runs exactly once, even when the
// item is already current and the tree would send no signal.
void TSelectMeasDlg::SelectTreeItem(int item)
{
    if (item < 0 || item >= static_cast<int>(FTreeItems.size()))
        return;
    FSyncing = true;
    ProtStructTreeView->setCurrentItem(FTreeItems[item]);
    FSyncing = false;
    ProtStructTreeViewAfterSelectionChange();
}

// Finds the tree node and the grid line to start on, from the symbol's link or, without one, from
// the link made last. It relies on the tree and the lines of the shown protocol being loaded.
void TSelectMeasDlg::PreselectMeasurement()
{
    const int p = ShownProtID();
    const int m = SymbolMeasID >= 1 ? SymbolMeasID : LastMeasID;
    int found = -1;
    if (p >= 1 && m >= 1 && FData.LoadedProtID() == p) {
        // The lines of the loaded protocol are all in memory: the line's node and kind
        // come from there rather than from another query.
        int typeId = 0, structId = 0;
        for (const TMValueRow& line : FData.m_values_all())
            if (line.id == m && line.p_id == p) {
                typeId = line.type_id.value_or(0);
                structId = line.struct_id.value_or(0);
                break;
            }
        found = FindStructItem(FItems, FData.prot_struct_client(), structId);
        if (found >= 0) {
            const int kind = FindKindChild(FItems, FData.prot_struct_client(), found, typeId);
            if (kind >= 0)
                found = kind;
        }
    }
    // Falls back to the first item; an empty tree selects nothing. This has to precede LocateLine,
    // because the selection handler moves the position in FData.
    SelectTreeItem(found >= 0 ? found : 0);
    if (p >= 1 && m >= 1 && FData.LocateLine(m) && SymbolMeasID < 0) {
        // A symbol without a link of its own is offered the line after the one linked last,
        // passing over group headings.
        int index = FData.CurrentLineIndex() + 1;
        while (index < FData.VisibleLineCount() && FData.VisibleLine(index).IsGroup())
            ++index;
        FData.SetCurrentLineIndex(index);
    }
    FRowLink->ShowCurrentRow();
    ShowProtocolHeader(p);
}

// Moves the data to the chosen node, then shows or hides the grid to suit it.
void TSelectMeasDlg::ProtStructTreeViewAfterSelectionChange()
{
    const ProtStructNode* node = NodeOfItem(CurrentTreeItem());
    if (!node)
        return;
    FData.LocateStructNode(node->NodeId);
    // Types from 1000 up are structural, like the sample's root (1000) and switchboard (1001), and
    // show no results; its kinds are 1 to 3. Hiding the grid also makes OKBtnClick refuse, as it
    // takes no line from a hidden grid.
    if (node->NodeType > 999) {
        MeasGrid->hide();
        TableTitleLabel->clear();
    } else {
        MeasGrid->show();
        TableTitleLabel->setText(node->ResultTable ? node->ResultTable->Caption : QString());
    }
}

void TSelectMeasDlg::ShowProtocolHeader(int protId)
{
    QString text;
    if (protId < 1) {
        text = QStringLiteral("Nie przypisano protkołu");
    } else {
        // The row of the protocol asked for, not whatever row the list dialog left current.
        TProtListRow row;
        for (const TProtListRow& r : FData.sql_protlist.AllRows())
            if (r.id == protId)
                row = r;
        text = QStringLiteral("Wybrany protokół nr ") + QStringLiteral(" ") + row.number_text + QStringLiteral("\n ")
               + row.customer_firm + QStringLiteral(", ") + row.customer_address + QStringLiteral("\n ")
               + row.object_description + QStringLiteral(", ") + row.object_address;
    }
    SelProtBtn->setText(text);
    // OK depends on the protocol alone; whether a line is chosen is checked in OKBtnClick.
    OKBtn->setEnabled(protId >= 1);
}

void TSelectMeasDlg::SelProtBtnClick()
{
    const int p = SymbolProtID > 0 ? SymbolProtID : LastProtID;
    if (p != FSelectProt.SelectedProtID) {
        FSelectProt.SelectedProtID = p;
        SymbolMeasID = -1;
    }
    // The list dialog works on the same sql_protlist, so its row and filter may have changed even
    // after a cancel.
    const bool chosen = FSelectProt.exec() == QDialog::Accepted;
    if (chosen && FSelectProt.SelectedProtID >= 1) {
        SymbolProtID = FSelectProt.SelectedProtID;
        MValuesClientSrc->SetMarkedId(SymbolMeasID);
        if (BuildProtStructTree(SymbolProtID)) {
            PreselectMeasurement();
        } else {
            MeasGrid->hide();
            TableTitleLabel->clear();
        }
    } else if (FData.LoadedProtID() > 0) {
        // Cancelled: the list goes back to the protocol whose lines show.
        FData.sql_protlist.SetFiltered(false);
        FData.sql_protlist.Locate(FData.LoadedProtID());
    }
    ShowProtocolHeader(ShownProtID());
}

// Runs in a fixed order: check the choice, reconcile the texts, write the line if asked, then
// store the link. A return before the end leaves the dialog open with Designation and Description
// unchanged.
void TSelectMeasDlg::OKBtnClick()
{
    // The ids stored are those of the protocol whose lines show and of the line chosen among
    // them; without both there is nothing to link.
    const int prot = FData.LoadedProtID();
    const TMValueRow* current = MeasGrid->isVisibleTo(this) ? FData.CurrentLine() : nullptr;
    if (prot < 1 || !current) {
        CurrentPrompter().Inform(this, windowTitle(), QStringLiteral("Wybierz pomiar z tabeli wyników."));
        return;
    }
    // A copy, so the values stay the same through the questions and UpdateLine, whatever happens
    // to the rows in FData.
    const TMValueRow line = *current;
    TReconcileInput in;
    in.Direction = FData.Settings().MeasDirection;
    in.ProtSymbol = line.symbol;
    in.ProtCircuit = line.circuit;
    in.Designation = Designation;
    in.Description = Description;
    // The question is put only if Reconcile calls back; every answer other than No is passed on as
    // true.
    const TReconcileResult r = Reconcile(in, [this](const QString& protocolValue, const QString& drawingValue) {
        return CurrentPrompter().AskBetween(this, ApplicationTitle(), ReconcileQuestionText(), protocolValue, drawingValue)
               != TPromptAnswer::No;
    });
    // With nothing to write, the database is not touched and only the symbol is linked.
    if (r.Write) {
        QString error;
        const TMeasWriteStatus status =
            WriteMeasurement(FData.ADOConnection, {line.id, prot, r.WriteSymbol, r.WriteCircuit}, error);
        switch (status) {
        case TMeasWriteStatus::Written: {
            // The line in memory follows what was written, so the grid need not load the protocol
            // again. Without a WriteCircuit the circuit stays as it was read.
            TMValueRow written = line;
            written.symbol = r.WriteSymbol;
            if (r.WriteCircuit)
                written.circuit = *r.WriteCircuit;
            FData.UpdateLine(written);
            break;
        }
        case TMeasWriteStatus::Locked:
        case TMeasWriteStatus::TooLong:
            // The protocol stays as it is; the symbol is linked with its own values.
            CurrentPrompter().ShowError(this, ApplicationTitle(), MeasWriteMessage(status, error));
            break;
        case TMeasWriteStatus::NotFound:
        case TMeasWriteStatus::ReadOnly:
        case TMeasWriteStatus::Failed:
            // The line is gone or the database failed: the symbol is left as it was.
            if (status == TMeasWriteStatus::Failed)
                FData.ReportFault(MeasWriteMessage(status, error));
            else
                CurrentPrompter().ShowError(this, ApplicationTitle(), MeasWriteMessage(status, error));
            // Without a connection no other line could be chosen, so the dialog closes as
            // cancelled; otherwise it stays open for another choice.
            if (!FData.Connected())
                reject();
            return;
        }
    }
    // Reached after a write, with nothing to write, or when the line was locked or the text too
    // long.
    SymbolProtID = prot;
    SymbolMeasID = line.id;
    Designation = r.Designation;
    Description = r.Description;
    accept();
}

void TSelectMeasDlg::MeasGridDblClick()
{
    // Goes through the button because click() does nothing while OK is disabled.
    OKBtn->click();
}

// True means the key is used up. Enter, also the one on the keypad, acts as OK; with Ctrl it is
// left to the grid.
bool TSelectMeasDlg::MeasGridKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & Qt::ControlModifier)) {
        OKBtn->click();
        return true;
    }
    return false;
}

void TSelectMeasDlg::HelpBtnClick()
{
    ShowHelpTopic(this, kHelpContext);
}

// Only changes the button's face; a null action or one outside the three leaves it as it is.
void TSelectMeasDlg::DirActionChosen(QAction* action)
{
    // The button names the direction; its own click only opens the menu.
    if (action && std::find(std::begin(FDirActions), std::end(FDirActions), action) != std::end(FDirActions)) {
        DirButton->setText(action->text());
        DirButton->setToolTip(action->toolTip());
    }
}

// Reads the stored setting each time, so a direction changed elsewhere shows at the next opening.
void TSelectMeasDlg::ShowDirection()
{
    DirActionChosen(FDirActions[static_cast<int>(MeasDirectionOf(FData.Settings().MeasDirection))]);
}

} // namespace tarvok
