// Construction, layout and the view mechanics of a drawing window.
#include "app/frame/mdi_cad_child.h"
#include "app/frame/command_names.h"

#include "app/frame/cad_design_values.h"
#include "app/frame/drawing_window_host.h"
#include "app/frame/settings.h"
#include "app/frame/ruler.h"
#include "engine/control/mycad.h"
#include "platform/sys/printer_info.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace tarvok {

namespace {

// Builds a drawing window and keeps its control, scroll bars and rulers in step. The constructor
// lays out the widgets, fills the control from the design values and then the settings, connects
// the events and the menu, and fits the view last. AdjustScrollBars takes the ranges of the bars
// from the control's size, and the two scroll handlers turn a bar's value into the control's
// position and the ruler's start. Settings, commands and the zoom box are reached through FMain,
// which may be null.
constexpr int kRulerSize = 37;
constexpr int kBarSize = 20;

TUnits UnitFromSetting(int unit)
{
    switch (unit) {
    case 1: return TUnits::cm;
    case 2: return TUnits::m;
    case 3: return TUnits::inch;
    // Any number outside 1 to 3 counts as millimetres.
    default: return TUnits::mm;
    }
}

QScrollBar* MakeBar(Qt::Orientation o, QWidget* parent)
{
    auto* bar = new QScrollBar(o, parent);
    // These ranges only serve until the first AdjustScrollBars, which replaces the maximum and the
    // single step; the minimum of 0 and the page step stay.
    bar->setRange(0, 1000);
    bar->setValue(500);
    bar->setSingleStep(50);
    bar->setPageStep(100);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

} // namespace

TMDICADChild::TMDICADChild(TDrawingWindowHost* host, QWidget* parent) : QWidget(parent), FMain(host)
{
    // Closing the window also frees it, so a pointer kept elsewhere must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    BuildLayout();
    TMyCAD& cad = Cad();
    // The design values go in first, so that the settings applied below can override them.
    ApplyDrawingWindowValues(cad);

    if (FMain)
        cad.SetShapeTool(TDrawTool(FMain->NewWindowTool()));
    const TSettings* s = FMain ? FMain->WindowSettings() : nullptr;
    if (s) {
        PageTable = s->DrawPageTable;
        PageFrame = s->DrawPageFrame;
    }
    SymbolSizeKind = 1;
    if (s)
        cad.SetZoom(s->InitialZoom);
    LastProtID = LastMeasID = -1;
    SavedTool = kNoTool;

    const TPrinterInfo& printer = CurrentPrinterInfo();
    const int mx = DeviceOffsetToMillimetres(printer.PhysicalOffsetX(), printer.ResolutionX());
    const int my = DeviceOffsetToMillimetres(printer.PhysicalOffsetY(), printer.ResolutionY());
    // There is one offset for each axis, so both opposite edges get the same value.
    PrinterOffsetX = {mx, mx};
    PrinterOffsetY = {my, my};

    if (s) {
        TableTexts = {s->tableTitle, s->tablePerformer, s->tableInspector, s->tableNumber};
        cad.SetTheUNIT(UnitFromSetting(s->TheUnit));
        // A ratio of 0 or less is ignored and the control keeps the one it has.
        if (s->Ratio > 0)
            cad.SetRatio(s->Ratio);
    }
    if (cad.GetLayerIdByName(QStringLiteral("Layer0")) >= 0)
        cad.SetLayerNameByName(QStringLiteral("Warstwa 1"), QStringLiteral("Layer0"));
    // The events are connected only now, so the changes made to the control above do not reach
    // this window's handlers.
    WireControlEvents();
    BuildPopupMenu();
    RunMain(cmd::LayersRefreshAction);
    FormResize();
    FormCreate();
}

TMDICADChild::~TMDICADChild()
{
    // The control reports its shapes going as it is freed; that must reach a whole window,
    // not one that QWidget's destructor is taking apart.
    delete TarvokCAD;
    // Deleting the control also removes it from its parent's children, so Qt does not free it a
    // second time.
    TarvokCAD = nullptr;
}

void TMDICADChild::BuildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    RulerXPanel = new QWidget(this);
    RulerXPanel->setFixedHeight(kRulerSize);
    auto* top = new QHBoxLayout(RulerXPanel);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    Panel1 = new QLabel(QStringLiteral("cm"), RulerXPanel);
    // The corner square is as wide as the left ruler, so the top ruler starts exactly above the
    // view panel.
    Panel1->setFixedSize(kRulerSize, kRulerSize);
    Panel1->setAlignment(Qt::AlignCenter);
    frxRulerX = new TRuler(Qt::Horizontal, RulerXPanel);
    top->addWidget(Panel1);
    top->addWidget(frxRulerX, 1);
    outer->addWidget(RulerXPanel);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    frxRulerY = new TRuler(Qt::Vertical, this);
    frxRulerY->setFixedWidth(kRulerSize);
    middle->addWidget(frxRulerY);

    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto* grid = new QGridLayout(MainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    ViewPanel = new QWidget(MainPanel);
    ViewPanel->setBackgroundRole(QPalette::Dark);
    ViewPanel->setAutoFillBackground(true);
    ViewPanel->installEventFilter(this);
    // The control sits in ViewPanel without a layout: a layout would put it back each time the
    // scroll handlers move it. The panel clips what reaches past its edges.
    TarvokCAD = new TCadWidget(ViewPanel);
    TarvokCAD->installEventFilter(this);
    VertScrollBar = MakeBar(Qt::Vertical, MainPanel);
    VertScrollBar->setFixedWidth(kBarSize);
    HorizScrollBar = MakeBar(Qt::Horizontal, MainPanel);
    HorizScrollBar->setFixedHeight(kBarSize);
    auto* corner = new QWidget(MainPanel);
    corner->setFixedSize(kBarSize, kBarSize);
    grid->addWidget(ViewPanel, 0, 0);
    grid->addWidget(VertScrollBar, 0, 1);
    grid->addWidget(HorizScrollBar, 1, 0);
    grid->addWidget(corner, 1, 1);
    middle->addWidget(MainPanel, 1);
    outer->addLayout(middle, 1);

    // Only a finished scroll moves the control: a released thumb or a step.
    const auto wire = [this](QScrollBar* bar, void (TMDICADChild::*handler)(int)) {
        connect(bar, &QScrollBar::sliderReleased, this, [this, bar, handler] { (this->*handler)(bar->value()); });
        connect(bar, &QScrollBar::valueChanged, this, [this, bar, handler](int v) {
            // valueChanged also fires while the thumb is dragged; those values are dropped, and
            // sliderReleased delivers the last one.
            if (!bar->isSliderDown())
                (this->*handler)(v);
        });
    };
    wire(VertScrollBar, &TMDICADChild::VertScrollBarScroll);
    wire(HorizScrollBar, &TMDICADChild::HorizScrollBarScroll);
}

void TMDICADChild::BuildPopupMenu()
{
    // The menu is created even without a main window, so PopupMenu1 is not null there, merely
    // empty.
    PopupMenu1 = new QMenu(this);
    if (!FMain)
        return;
    static const char* const items[] = {cmd::TransformAction, cmd::NumbersAction, cmd::MeasAddAction, "|",
                                        cmd::EditUndo, cmd::EditCut1, cmd::EditCopy1, cmd::EditPaste1, cmd::EditDelete, "|",
                                        cmd::BringToFront, cmd::SendToBack, "|", cmd::Group,
                                        cmd::UnGroup, "|", cmd::DrawAddSymbolAction, "|", cmd::FilePageSettingsActions,
                                        cmd::PrintPreviewAction, cmd::FilePrintAction};
    for (const char* name : items) {
        if (name[0] == '|') {
            // No separator opens the menu or follows another, even when the commands between two
            // of them are not available.
            if (!PopupMenu1->isEmpty() && !PopupMenu1->actions().last()->isSeparator())
                PopupMenu1->addSeparator();
        } else if (QAction* a = FMain->Command(QString::fromLatin1(name))) {
            PopupMenu1->addAction(a);
        }
    }
}

void TMDICADChild::SetFileName(const QString& name)
{
    // Only the name and the caption change; HasFileName is left to the caller.
    FileName = name;
    setWindowTitle(name);
}

// Gives the first entry that is not below the zoom: 0.3 gives 1, 1.2 gives 3, and anything above 8
// gives 7.
int TMDICADChild::ZoomIndexOf(double z)
{
    // A NaN compares false with every limit and would otherwise end up as 7.
    if (std::isnan(z))
        return -1;
    static const double limits[] = {0.25, 0.5, 1, 1.5, 2, 4, 8};
    for (int i = 0; i < 7; ++i)
        if (z <= limits[i])
            return i;
    return 7;
}

void TMDICADChild::FormCreate()
{
    const int i = ZoomIndexOf(Cad().Zoom());
    if (FMain && i >= 0)
        FMain->ShowZoomIndex(i);
}

void TMDICADChild::FormActivate()
{
    TMyCAD& cad = Cad();
    // Reports the selection afresh for the newly active window: the shape when exactly one is
    // selected, null for none or several.
    TarvokCADShapeSelected(nullptr, cad.GetSelectedShapesCount() == 1 ? cad.GetSelectedShape() : nullptr);
    FormCreate();
    if (FMain)
        FMain->RefreshPanels();
    RunMain(cmd::LayersRefreshAction);
}

void TMDICADChild::AdjustScrollBars(bool keep, double v, double h)
{
    // The range is the control's size plus the thickness of the other bar, and at least 100.
    const int V = std::max(100, TarvokCAD->height() + HorizScrollBar->height());
    const int H = std::max(100, TarvokCAD->width() + VertScrollBar->width());
    if (keep) {
        // The old maximum has to be read before the new one is set below; the lower limit of 1
        // avoids a division by zero.
        const int vmax = std::max(1, VertScrollBar->maximum());
        const int hmax = std::max(1, HorizScrollBar->maximum());
        // Keeps the relative place: a value of 500 out of 1000 becomes 700 when the new maximum is
        // 1400.
        v = double(V) / vmax * VertScrollBar->value();
        if (v > V)
            v = V / 2;
        h = double(H) / hmax * HorizScrollBar->value();
        if (h > H)
            h = H / 2;
    }
    // Setting a maximum or a value can emit valueChanged and move the control halfway through, so
    // the bars stay silent and the handlers are called directly.
    const QSignalBlocker bv(VertScrollBar), bh(HorizScrollBar);
    VertScrollBar->setMaximum(V);
    VertScrollBar->setSingleStep(V / 20);
    HorizScrollBar->setMaximum(H);
    HorizScrollBar->setSingleStep(H / 20);
    frxRulerX->SetScale(Cad().Zoom());
    frxRulerY->SetScale(Cad().Zoom());
    VertScrollBar->setValue(int(std::trunc(v)));
    // Reads the value back from the bar, which has limited it to its range. The call is needed
    // even for an unchanged value, as the panel's size may have changed.
    VertScrollBarScroll(VertScrollBar->value());
    HorizScrollBar->setValue(int(std::trunc(h)));
    HorizScrollBarScroll(HorizScrollBar->value());
}

void TMDICADChild::CenterScrollBars()
{
    VertScrollBar->setValue((VertScrollBar->maximum() - VertScrollBar->minimum()) / 2);
    // setValue emits nothing when the bar already stands in the middle, so the handler is called
    // in any case.
    VertScrollBarScroll(VertScrollBar->value());
    HorizScrollBar->setValue((HorizScrollBar->maximum() - HorizScrollBar->minimum()) / 2);
    HorizScrollBarScroll(HorizScrollBar->value());
}

void TMDICADChild::VertScrollBarScroll(int position)
{
    // The position is the point of the control shown at the middle of the panel. With a panel 600
    // high, position 700 puts the top at -400 and starts the ruler at 400.
    const int top = ViewPanel->height() / 2 - position;
    TarvokCAD->move(TarvokCAD->x(), top);
    frxRulerY->SetStart(-top);
}

void TMDICADChild::HorizScrollBarScroll(int position)
{
    // Works as the vertical handler does: with a panel 800 wide, position 100 puts the left edge
    // at 300 and the ruler's start at -300.
    const int left = ViewPanel->width() / 2 - position;
    TarvokCAD->move(left, TarvokCAD->y());
    frxRulerX->SetStart(-left);
}

void TMDICADChild::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The position depends on the panel's size, so the view is fitted again whenever the window is
    // shown.
    FormResize();
}

void TMDICADChild::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void TMDICADChild::Refresh()
{
    if (FMain && !FMain->WizardShown())
        FMain->RefreshPanels();
}

void TMDICADChild::RunMain(const char* action)
{
    if (FMain)
        FMain->RunCommand(QString::fromLatin1(action));
}

} // namespace tarvok
