/*
 * Shows a modeless or modal preview of the active drawing's page, scaled to the window's width
 * inside a scroll area. Showing the window, resizing it and returning from the page settings all
 * lead to the same redraw, which renders the drawing afresh, places the picture and sizes the
 * canvas. Commands are not carried out here: the print button borrows the main window's action and
 * the settings button runs one by name.
 */
#include "app/frame/preview_form.h"
#include "app/frame/command_names.h"

#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "engine/control/mycad.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tarvok {

TPreviewForm::TPreviewForm(TMainForm* mainForm) : QDialog(mainForm), FMain(mainForm)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(610, 429);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    ToolButton4 = button("ToolButton4", QStringLiteral("&Ustawienia strony"));
    // The caption stays empty because the default action brings its own text, enabled state and
    // trigger.
    ToolButton2 = button("ToolButton2", QString());
    if (FMain)
        ToolButton2->setDefaultAction(FMain->Action(cmd::FilePrintAction));
    ToolButton1 = button("ToolButton1", QStringLiteral("&Zamknij"));
    connect(ToolButton4, &QToolButton::clicked, this, &TPreviewForm::ToolButton4Click);
    connect(ToolButton1, &QToolButton::clicked, this, &QDialog::reject);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The canvas keeps the size given to it by the redraw; scroll bars appear when that is larger
    // than the viewport.
    ScrollBox1->setWidgetResizable(false);
    auto* canvas = new QWidget;
    Image1 = new QLabel(canvas);
    Image1->setObjectName(QStringLiteral("Image1"));
    ScrollBox1->setWidget(canvas);
    layout->addWidget(ScrollBox1, 1);
    // Esc closes the window, as the dialog's own cancel does.
}

// Without an active drawing, or when rendering fails, the previous picture stays. The page is 60
// pixels narrower than the viewport, and its height follows the drawing's proportions. A viewport
// of 600 x 400 and a drawing of 2000 x 1000 give a page of 540 x 270 placed at 65 from the top, on
// a canvas of 600 x 350.
void TPreviewForm::PreviewZoomCmbBoxChange()
{
    TMDICADChild* child = FMain ? FMain->ActiveCADChild() : nullptr;
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    if (cad.PixelWidth() <= 0 || cad.PixelHeight() <= 0)
        return;
    const int boxW = ScrollBox1->viewport()->width(), boxH = ScrollBox1->viewport()->height();
    const int w = std::max(1, boxW - 60);
    const int h = std::max(1, int(double(w) * cad.PixelHeight() / cad.PixelWidth()));
    const int top = h < boxH + 40 ? std::max(0, (boxH - h) / 2) : 15;
    // Dividing by the zoom gives the drawing's width at zoom 1, so the preview does not depend on
    // how far the editor is zoomed in.
    const double scale = w / (cad.PixelWidth() / cad.Zoom());
    QImage page;
    if (!cad.PrintPreview(cad.VisibleLayerFilter(), scale, page))
        return;
    // Fits the rendered image to exactly w x h, which takes up rounding differences.
    Image1->setPixmap(QPixmap::fromImage(page.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    Image1->setGeometry(30, top, w, h);
    ScrollBox1->widget()->resize(w + 60, top + h + 15);
}

void TPreviewForm::ToolButton4Click()
{
    if (FMain && FMain->IsBound(cmd::FilePageSettingsActions))
        FMain->RunAction(cmd::FilePageSettingsActions);
    // Redrawn even if nothing ran, since the settings may have changed the page's size.
    PreviewZoomCmbBoxChange();
}

void TPreviewForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ToolButton4->setEnabled(FMain && FMain->IsBound(cmd::FilePageSettingsActions));
    PreviewZoomCmbBoxChange();
}

void TPreviewForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Before the window is visible the redraw is left to showEvent.
    if (isVisible())
        PreviewZoomCmbBoxChange();
}

// One notch of a usual wheel is 120 units, so it moves the bar by 120; the bar keeps the value
// within its range. Ctrl turns the movement sideways.
void TPreviewForm::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = (event->modifiers() & Qt::ControlModifier) ? ScrollBox1->horizontalScrollBar()
                                                                 : ScrollBox1->verticalScrollBar();
    bar->setValue(bar->value() - event->angleDelta().y());
    event->accept();
}

} // namespace tarvok
