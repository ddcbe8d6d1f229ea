/*
 * Lets the user pick one symbol from a tree of libraries. Every showing rebuilds the tree in
 * FormShow, which looks for the stored choice among the new nodes and hands the node it found to
 * LibTreeViewChange. Later moves of the current item reach that same method through the tree's
 * signal, so the label, the OK button and the stored choice are updated in one place. The choice
 * is written as soon as a symbol node becomes current, not when OK is pressed.
 */
#include "app/panels/select_symbol_dlg.h"

#include "app/frame/main_form.h"
#include "app/panels/dialog_buttons.h"
#include "app/panels/dialog_parts.h"
#include "app/panels/lib_files.h"
#include "app/panels/lib_icons.h"
#include "engine/control/library/symbol_library.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvok {

TSelectSymbolDlg* SelectSymbolDlg = nullptr;

namespace {

} // namespace

// The pointers are borrowed: MainForm's LibManagers keep owning the libraries, so the result must
// not be kept beyond their closing.
std::vector<TLibManager*> OpenLibraries()
{
    std::vector<TLibManager*> out;
    if (MainForm)
        for (const auto& lib : MainForm->LibManagers)
            out.push_back(lib.get());
    return out;
}

TSelectSymbolDlg::TSelectSymbolDlg(QWidget* parent) : QDialog(parent), Libraries(OpenLibraries)
{
    setObjectName(QStringLiteral("SelectSymbolDlg"));
    setWindowTitle(QStringLiteral("Wybierz symbol"));
    setModal(true);

    LibTreeView = new QTreeWidget(this);
    LibTreeView->setObjectName(QStringLiteral("LibTreeView"));
    LibTreeView->setHeaderHidden(true);
    LibTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LibTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    LibTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The whole row is the node, as in a list.
    LibTreeView->setAllColumnsShowFocus(true);
    LibTreeView->setIndentation(35);
    LibTreeView->setIconSize(QSize(kIconSize, kIconSize));
    LibTreeView->setUniformRowHeights(true);
    // An unfocused tree shows its selection in the same colours as a focused one.
    QPalette pal = LibTreeView->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    LibTreeView->setPalette(pal);

    auto* labels = new QWidget(this);
    auto* labelsLayout = new QHBoxLayout(labels);
    labelsLayout->setContentsMargins(0, 0, 0, 0);
    labelsLayout->addWidget(BoldLabel(QStringLiteral("Wybrany symobl:"), labels));
    SelectedSymbolLabel = BoldLabel(QString(), labels);
    SelectedSymbolLabel->setObjectName(QStringLiteral("SelectedSymbolLabel"));
    labelsLayout->addWidget(SelectedSymbolLabel, 1);

    const TDialogButtons buttons =
        MakeDialogButtons(this, QStringLiteral("OK"), QStringLiteral("Anuluj"), QStringLiteral("Pomoc"));
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LibTreeView, 1);
    layout->addWidget(labels);
    layout->addLayout(buttons.Row);
    resize(420, 520);

    // Taken once and shared by every library node, while the symbol pictures are drawn again at
    // each showing.
    FLibraryIcon = style()->standardIcon(QStyle::SP_DirIcon);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The handler writes to the label and the OK button, so both must exist before the tree can
    // report a change.
    connect(LibTreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node, QTreeWidgetItem*) { LibTreeViewChange(node); });
    connect(LibTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { LibTreeViewDblClick(); });
}

TSelectSymbolDlg::~TSelectSymbolDlg()
{
    // Only the instance the global points to clears it; destroying another picker leaves the
    // global alone.
    if (SelectSymbolDlg == this)
        SelectSymbolDlg = nullptr;
}

void TSelectSymbolDlg::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TSelectSymbolDlg::FormShow()
{
    // The pictures belong to one showing: kept, they would grow with every showing.
    LibTreeView->clear();
    LibImageList.clear();
    const QColor blank = LibTreeView->palette().color(QPalette::Base);
    QTreeWidgetItem* both = nullptr;     // library and name as chosen last
    QTreeWidgetItem* byName = nullptr;   // the name alone, the last such node
    QList<QTreeWidgetItem*> tops;
    for (TLibManager* lib : Libraries ? Libraries() : std::vector<TLibManager*>()) {
        if (!lib)
            continue;
        const QString file = lib->LibFileName();
        const QString shortName = LibDisplayName(file);
        auto* top = new QTreeWidgetItem(QStringList{shortName});
        top->setIcon(0, FLibraryIcon);
        const int n = lib->cmbShapesCount();
        QList<QTreeWidgetItem*> children;
        children.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QString name = lib->GetCmbShapesNameByID(i);
            bool drawn = false;
            LibImageList.append(QIcon(RenderLibEntryIcon(*lib, name, kIconSize, clWindow, blank, drawn)));
            auto* node = new QTreeWidgetItem(QStringList{name});
            node->setData(0, DataRole, QVariant::fromValue(TLibSymbol{name, shortName, file}));
            // The append above made this picture the last entry, and the index runs on over all
            // libraries: after a library of 3 symbols, the first symbol of the next one gets index
            // 3.
            node->setData(0, ImageRole, int(LibImageList.size() - 1));
            node->setIcon(0, LibImageList.back());
            children << node;
            // A match of both file and name wins, and the first such node is kept. byName is
            // overwritten at each match, so if the remembered library is not open and two others
            // hold the name, the node of the later one is chosen.
            if (name == SelectedSymbol) {
                byName = node;
                if (file == SelectedLibFile && !both)
                    both = node;
            }
        }
        top->addChildren(children);
        tops << top;
    }
    // One insertion for all libraries: node by node the tree would lay itself out each time.
    LibTreeView->addTopLevelItems(tops);
    QTreeWidgetItem* chosen = both ? both : byName;
    {
        // The tree's signal is held back because the handler is called directly below. It then
        // runs exactly once, also when nothing was found and the current item does not change.
        const QSignalBlocker quiet(LibTreeView);
        LibTreeView->setCurrentItem(chosen);
    }
    if (chosen)
        LibTreeView->scrollToItem(chosen);
    LibTreeViewChange(chosen);
}

void TSelectSymbolDlg::LibTreeViewChange(QTreeWidgetItem* node)
{
    // Begins with the state for no choice; only a node that carries a symbol gets to the end and
    // enables OK.
    SelectedSymbolLabel->setText(QStringLiteral("Wybierz symbol."));
    OKBtn->setEnabled(false);
    // No node leaves SelectedSymbol and SelectedLibFile as they were, so emptying the tree does
    // not lose the choice FormShow is about to look for.
    if (!node)
        return;
    node->setExpanded(true);
    // Library nodes are given no DataRole value, so they stop here: they unfold, but OK stays
    // disabled and the stored choice is kept.
    const QVariant data = node->data(0, DataRole);
    if (!data.canConvert<TLibSymbol>())
        return;
    const TLibSymbol symbol = data.value<TLibSymbol>();
    SelectedLibFile = symbol.LibFile;
    SelectedSymbol = symbol.Name;
    SelectedSymbolLabel->setText(node->text(0));
    OKBtn->setEnabled(true);
}

void TSelectSymbolDlg::LibTreeViewDblClick()
{
    // The press has already made the node current, so the button's state tells whether it is a
    // symbol. On a library node a double click therefore accepts nothing.
    if (OKBtn->isEnabled())
        OKBtn->click();
}

} // namespace tarvok
