// Printing on a printer. The page is painted in paper coordinates: the canvas origin sits at
// the sheet's corner, so shapes are drawn where they stand and never moved for the print.
// A printer (or a PDF) is given the page through the vector canvas over its own painter:
// lines, curves, fills and text go to it as they are and it renders them at its own
// resolution; only pictures are pictures. A printer that is itself a picture in memory is
// painted by the raster rules, pixel for pixel what the preview shows.
#include "engine/control/paint/walk_marks.h"
#include "engine/control/print/page_run.h"

#include "platform/gdi/image_canvas.h"
#include "platform/gdi/vector_painter_device.h"
#include "platform/sys/printer_device.h"

#include <QPaintDevice>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <memory>

namespace tarvok {

namespace {
bool MeetsSheet(const TRect& a, const TRect& b)
{
    return !a.IsEmpty() && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
} // namespace

// One page on the printer at UserScale x its resolution / the screen's pixels per inch,
// in paper coordinates: what lies at a drawing point lands at that point of the sheet.
// The drawing, the zoom and the control's size are left as they were. False, with
// LastError(), when the scale is no positive number or the printer does not start.
bool TMyCAD::Print(const TLayerFilter& ALayerIds, double UserScale, TPrinterDevice& APrinter)
{
    return TPageRun(*this, TPageRun::TSet::Filter, ALayerIds).Print(UserScale, APrinter);
}

// The same page with only the visible top-level shapes of the selection.
bool TMyCAD::PrintSelectedShapes(double UserScale, TPrinterDevice& APrinter)
{
    return TPageRun(*this, TPageRun::TSet::Selection).Print(UserScale, APrinter);
}

bool TPageRun::Print(double UserScale, TPrinterDevice& APrinter)
{
    TCadError& error = m_cad.FFailure;
    error = TCadError();
    const int res = std::min(APrinter.ResolutionX(), APrinter.ResolutionY());
    const double s = UserScale * res / m_cad.PPI();
    if (!(s > 0) || !std::isfinite(s)) {
        error = TCadError(TCadErrorCode::PrintScale);
        error.Scale = UserScale;
        return false;
    }
    APrinter.SetLandscape(m_cad.PageOrientation() == TPageOrientation::poLandscape);
    QPainter* painter = APrinter.BeginDoc();
    if (!painter) {
        error = TCadError(TCadErrorCode::PrinterNotStarted);
        error.Reason = APrinter.LastError();
        return false;
    }
    // The zoom is the print scale for the run only; the control keeps its size.
    const QScopedValueRollback zoom(m_cad.FZoom, s);
    const QScopedValueRollback<const TPrinterDevice*> printing(m_cad.FPrinting, &APrinter);
    const QSize paper = APrinter.PaperPixels();
    const int W = std::max(paper.width(), 0), H = std::max(paper.height(), 0);
    const std::vector<TMyShape*> shapes = roots();
    m_cad.FWillDrawShapesNo.clear();
    reportDrawn(shapes);

    const bool picture = painter->device() && painter->device()->devType() == QInternal::Image;
    const TRect sheet(0, 0, W, H);
    std::unique_ptr<TCanvas> canvas;
    if (picture)
        canvas = std::make_unique<TPainterCanvas>(*painter, QRect(0, 0, W, H));
    else
        canvas = std::make_unique<TVectorPainterCanvas>(*painter, QRect(0, 0, W, H));
    canvas->SetTextMeasurer(m_cad.TextMeasurer());
    canvas->SetIsPrinter(true);
    if (m_cad.PrintBackground()) {
        TCanvasStateSaver saver(*canvas);
        canvas->Brush().SetBitmap(nullptr);
        canvas->Brush().SetStyle(TBrushStyle::bsSolid);
        canvas->Brush().SetColor(m_cad.ColorOfBackGround());
        canvas->FillRect(sheet);
    }
    // A device that renders itself scales the background picture too: it is given the
    // picture once, stretched onto each tile that reaches the sheet.
    drawPaperBackground(*canvas, W, H, s, sheet, !picture);
    drawPageFrame(*canvas, W, H, s, true);
    for (TMyShape* r : shapes)
        if (MeetsSheet(m_cad.GetShapeTreePaintedBounds(*r, *canvas), sheet)) {
            // A fresh walk per root: a layer listed twice draws its shapes twice.
            m_cad.FWalk.Start(m_cad.FStore.Shapes().size());
            m_cad.FWalk.DrawTree(*canvas, m_cad.FStore.Shapes(), *r);
        }
    canvas.reset();
    if (!APrinter.EndDoc()) {
        error = TCadError(TCadErrorCode::PrinterFailed);
        error.Reason = APrinter.LastError();
        return false;
    }
    return true;
}

} // namespace tarvok
