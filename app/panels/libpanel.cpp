/*
 * Shows open symbol libraries as a stack of collapsible panels whose symbols can be selected,
 * renamed in place, double-clicked or dragged out. The group creates the panels, and Fill loads
 * one library into a panel's list and header. A symbol is known by its entry index, which is read
 * from the model's row when needed because a rename can move rows. Panels and lists report
 * outwards through std::function members that may be left unset. MakeLibSymbolMime and
 * ReadLibSymbolMime are two halves of one format and have to change together.
 */
#include "app/panels/libpanel.h"

#include "app/panels/lib_icons.h"
#include "engine/control/library/symbol_library.h"
#include "platform/gdi/colors.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QEvent>
#include <QIODevice>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// The least height in pixels of an open panel, header included: the list is given what the
// header's size hint leaves, for example 400 - 30 = 370.
constexpr int kPanelHeight = 400;
// Written first and compared on reading, so a drag between two running builds with different field
// layouts is refused. Raise it whenever the fields change.
constexpr quint32 kMimeVersion = 1;

// A row's size comes from the view's picture size and the row's caption, never from its
// picture, so laying out the list draws no picture: only painting a shown row does.
class TLibSymbolDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base sizeHint would fill the option through initStyleOption, which asks the model for
    // the decoration and so draws the picture. Here the option is filled by hand with the caption
    // alone; the picture's space comes from decorationSize, which the view has already set from
    // its icon size.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        opt.index = index;
        // Without HasDecoration the style would reserve no room for the picture, and without
        // HasDisplay none for the caption.
        opt.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        opt.text = index.data(Qt::DisplayRole).toString();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
    }
};

} // namespace

// Packs version, library path, entry and name in the order the reader expects. The entry is
// written as qint32 to fix its width in the stream. The caller owns the returned object until it
// hands it on.
QMimeData* MakeLibSymbolMime(const TLibSymbolRef& ref)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kMimeVersion << ref.LibFileName << qint32(ref.Entry) << ref.Name;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kLibSymbolMimeType), bytes);
    return mime;
}

// Gives nothing for a null mime, another format, cut-off data, a different version or a negative
// entry. Whether the library still has that entry is not checked here.
std::optional<TLibSymbolRef> ReadLibSymbolMime(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(kLibSymbolMimeType)))
        return std::nullopt;
    QDataStream in(mime->data(QString::fromLatin1(kLibSymbolMimeType)));
    quint32 version = 0;
    TLibSymbolRef ref;
    qint32 entry = -1;
    in >> version >> ref.LibFileName >> entry >> ref.Name;
    // The status test is needed beside the entry test: reading past the end sets the number to 0,
    // which would pass for the first entry.
    if (in.status() != QDataStream::Ok || version != kMimeVersion || entry < 0)
        return std::nullopt;
    ref.Entry = entry;
    return ref;
}

// ---- the symbol list ----

TLibSymbolList::TLibSymbolList(QWidget* parent) : QListView(parent)
{
    FModel = new TLibSymbolModel(this);
    setModel(FModel);
    setItemDelegate(new TLibSymbolDelegate(this));
    // The view measures one item and reuses its size, so laying out a very long list does not call
    // sizeHint for each row.
    setUniformItemSizes(true);
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWrapping(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Has to follow setMovement: QListView turns dragging off when the movement is Static.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setEditTriggers(QAbstractItemView::SelectedClicked);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    setFont(font);

    // The list style's one column: a header over the list.
    FHeader = new QLabel(QStringLiteral("Nazwa symbolu"), this);
    // The label is a child of the list itself and in no layout, so SetReportStyle and resizeEvent
    // place it by hand.
    FHeader->setObjectName(QStringLiteral("SymbolColumnHeader"));
    FHeader->setFrameShape(QFrame::StyledPanel);
    FHeader->hide();

    // A kept rename moves its row to its sorted place; the row stays the current one.
    connect(FModel, &QAbstractItemModel::rowsMoved, this, [this](const QModelIndex&, int, int, const QModelIndex&, int) {
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    });
}

// Reads the selection, not the current index; under SingleSelection the first index is the only
// one.
int TLibSymbolList::SelectedEntry() const
{
    const QModelIndexList sel = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (sel.isEmpty())
        return -1;
    return FModel->EntryAt(sel.first().row());
}

QString TLibSymbolList::SelectedName() const
{
    const QModelIndexList sel = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    return sel.isEmpty() ? QString() : FModel->NameAt(sel.first().row());
}

// An entry that no row lists leaves the selection as it was.
void TLibSymbolList::SelectEntry(int entry)
{
    const int row = FModel->RowOfEntry(entry);
    if (row >= 0)
        setCurrentIndex(FModel->index(row, 0));
}

// Switches the layout and makes room for the column header above the rows. The movement and
// dragging are set again after the view mode, in that order, because setMovement(Static) disables
// dragging.
void TLibSymbolList::SetReportStyle(bool report)
{
    FReport = report;
    setViewMode(report ? QListView::ListMode : QListView::IconMode);
    setWrapping(!report);
    setFlow(report ? QListView::TopToBottom : QListView::LeftToRight);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setDragEnabled(true);
    FHeader->setVisible(report);
    // In the icon style the height is 0, which takes the top margin away again. The margins are
    // set before the header is placed, as its width is read from the viewport.
    const int h = report ? FHeader->sizeHint().height() : 0;
    setViewportMargins(0, h, 0, 0);
    FHeader->setGeometry(frameWidth(), frameWidth(), viewport()->width(), h);
}

void TLibSymbolList::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    if (FReport)
        FHeader->setGeometry(frameWidth(), frameWidth(), viewport()->width(), FHeader->sizeHint().height());
}

// F2 is handled here because the edit triggers include only a click on a selected row. While a
// caption is being edited the keys go to the base class, so Enter does not start a second edit.
void TLibSymbolList::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) && currentIndex().isValid() &&
        state() != QAbstractItemView::EditingState) {
        edit(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void TLibSymbolList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click inserts; it never starts editing the caption.
    if (OnDblClick)
        OnDblClick();
    event->accept();
}

// Replaces the base drag, which would take its data from the model, with our own MIME data. Only
// copying is offered, so a drag never asks for the symbol to be removed from the library.
void TLibSymbolList::startDrag(Qt::DropActions)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(MakeLibSymbolMime({LibFileName, FModel->EntryAt(index.row()), FModel->NameAt(index.row())}));
    // This may draw the picture now if the cache has dropped it; with a null picture the drag
    // still runs, only without setting one.
    const QPixmap picture = FModel->Picture(index.row());
    if (!picture.isNull())
        drag->setPixmap(picture);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

// ---- one library's panel ----

TLibCategoryPanel::TLibCategoryPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FHeader = new QToolButton(this);
    FHeader->setObjectName(QStringLiteral("LibPanelHeader"));
    FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FHeader->setCheckable(true);
    FHeader->setAutoRaise(true);
    layout->addWidget(FHeader);
    ListView = new TLibSymbolList(this);
    ListView->setObjectName(QStringLiteral("SymbolList"));
    ListView->setMinimumHeight(kPanelHeight - FHeader->sizeHint().height());
    layout->addWidget(ListView);
    ListView->hide();
    ListView->installEventFilter(this);
    FHeader->installEventFilter(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    // One handler serves the panel and its list, and sender() tells which of them asked. FPopup is
    // read at each request, so the menu can be set after construction.
    const auto popup = [this](const QPoint& at) {
        if (FPopup)
            FPopup->popup(static_cast<QWidget*>(sender())->mapToGlobal(at));
    };
    connect(this, &QWidget::customContextMenuRequested, this, popup);
    connect(ListView, &QWidget::customContextMenuRequested, this, popup);
    // clicked comes from the user, not from setChecked, so SetExpanded called by code runs neither
    // callback. Opening runs OnExpand; closing, or opening with no OnExpand set, runs OnEnter.
    connect(FHeader, &QToolButton::clicked, this, [this](bool on) {
        SetExpanded(on);
        if (on && OnExpand)
            OnExpand(this);
        else if (OnEnter)
            OnEnter(this);
    });
}

QString TLibCategoryPanel::Caption() const { return FHeader->text(); }

// The object name follows the caption, so a lookup by name has to use the present caption.
void TLibCategoryPanel::SetCaption(const QString& caption)
{
    FHeader->setText(caption);
    setObjectName(QStringLiteral("LibCategoryPanel_") + caption);
}

bool TLibCategoryPanel::HasHeaderPicture() const { return FHasPicture; }

void TLibCategoryPanel::SetExpanded(bool expanded)
{
    FExpanded = expanded;
    FHeader->setChecked(expanded);
    FHeader->setArrowType(Qt::NoArrow);
    ListView->setVisible(expanded);
}

// The rows' pictures are drawn later, so the result holds at most one name, that of the first
// entry when its header picture fails. The model keeps a pointer to the library for that later
// drawing.
QStringList TLibCategoryPanel::Fill(TLibManager& lib, int symbolSize, int headerSize)
{
    QStringList failed;
    ListView->setIconSize(QSize(symbolSize, symbolSize));
    // The cell leaves space around the picture and for the caption: size 24 gives 56 x 52, where
    // the minimum width applies, and size 48 gives 72 x 76.
    ListView->setGridSize(QSize(std::max(symbolSize + 24, 56), symbolSize + 28));
    ListView->Model()->Reset(&lib, symbolSize, palette().color(QPalette::Base));
    if (lib.cmbShapesCount() > 0) {
        bool headerOk = false;
        const QString name = lib.GetCmbShapesNameByID(0);
        const QPixmap head = RenderLibEntryIcon(lib, name, headerSize, clBtnFace, palette().color(QPalette::Button), headerOk);
        if (!headerOk)
            failed << name;
        FHeader->setIcon(QIcon(head));
        FHeader->setIconSize(QSize(headerSize, headerSize));
        FHasPicture = true;
    } else {
        // Clears the picture of an earlier fill when the library is now empty.
        FHeader->setIcon(QIcon());
        FHasPicture = false;
    }
    // The list needs the path for its drags, so LibFileName has to be set on the panel before
    // Fill.
    ListView->LibFileName = LibFileName;
    return failed;
}

// Focus reaching the list or the header reports this panel as entered. The event is only observed
// and goes on to the base class.
bool TLibCategoryPanel::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == ListView || watched == FHeader) && event->type() == QEvent::FocusIn && OnEnter)
        OnEnter(this);
    return QWidget::eventFilter(watched, event);
}

// ---- the group ----

TLibCategoryPanelGroup::TLibCategoryPanelGroup(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("LibCategoryPanelGroup"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    FBody = new QWidget(this);
    FLayout = new QVBoxLayout(FBody);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(1);
    // This stretch stays the last item and pushes the panels to the top.
    FLayout->addStretch(1);
    setWidget(FBody);
}

TLibCategoryPanel* TLibCategoryPanelGroup::AddPanel()
{
    auto* panel = new TLibCategoryPanel(FBody);
    // Inserts before the stretch: with two panels the layout counts 3 items, so the third panel
    // goes in at index 2. FBody owns the panel; FPanels only lists it.
    FLayout->insertWidget(FLayout->count() - 1, panel);
    FPanels.push_back(panel);
    return panel;
}

// A null keep collapses every open panel. SetExpanded runs no callbacks, so this can be called
// from OnExpand without looping.
void TLibCategoryPanelGroup::CollapseOthers(const TLibCategoryPanel* keep)
{
    for (TLibCategoryPanel* p : FPanels)
        if (p != keep && p->Expanded())
            p->SetExpanded(false);
}

} // namespace tarvok
