// Printing on a printer. The page is painted in paper coordinates: the canvas origin sits at
// the sheet's corner, so shapes are drawn where they stand and never moved for the print.
// The raster canvas paints the sheet in bands of a few million pixels, each handed to the
// printer as an image, so a large sheet at printer resolution never needs one huge picture.
#include "engine/control/print/page_run.h"

#include "platform/gdi/image_canvas.h"
#include "platform/sys/printer_device.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {
constexpr int64_t kBandPixels = int64_t(1) << 23;

bool Meets(const TRect& a, const TRect& b)
{
    return !a.IsEmpty() && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
} // namespace

bool TMyCAD::Print(const TLayerFilter& ALayerIds, double UserScale, TPrinterDevice& APrinter)
{
    return TPageRun(*this, TPageRun::TSet::Filter, ALayerIds).Print(UserScale, APrinter);
}

bool TMyCAD::PrintSelectedShapes(double UserScale, TPrinterDevice& APrinter)
{
    return TPageRun(*this, TPageRun::TSet::Selection).Print(UserScale, APrinter);
}

bool TPageRun::Print(double UserScale, TPrinterDevice& APrinter)
{
    QString& error = m_cad.FLastError;
    error.clear();
    const int res = std::min(APrinter.ResolutionX(), APrinter.ResolutionY());
    const double s = UserScale * res / m_cad.PPI();
    if (!(s > 0) || !std::isfinite(s)) {
        error = QStringLiteral("The print scale is not a positive number.");
        return false;
    }
    APrinter.SetLandscape(m_cad.PageOrientation() == TPageOrientation::poLandscape);
    QPainter* painter = APrinter.BeginDoc();
    if (!painter) {
        error = APrinter.LastError();
        if (error.isEmpty())
            error = QStringLiteral("The printer did not start.");
        return false;
    }
    painter->setRenderHint(QPainter::LosslessImageRendering, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);

    // The zoom is the print scale for the run only; the control keeps its size.
    const QScopedValueRollback zoom(m_cad.FZoom, s);
    const QScopedValueRollback<const TPrinterDevice*> printing(m_cad.FPrinting, &APrinter);
    const QSize paper = APrinter.PaperPixels();
    const int W = std::max(paper.width(), 0), H = std::max(paper.height(), 0);
    const std::vector<TMyShape*> shapes = roots();
    m_cad.FWillDrawShapesNo.clear();
    reportDrawn(shapes);

    bool ok = true;
    const int bandRows = int(std::clamp<int64_t>(kBandPixels / std::max(W, 1), 1, std::max(H, 1)));
    for (int y0 = 0; y0 < H && ok; y0 += bandRows) {
        const int bh = std::min(bandRows, H - y0);
        TImageCanvas band(W, bh, clWhite);
        if (band.Image().isNull()) {
            error = QStringLiteral("Not enough memory to print the page.");
            ok = false;
            break;
        }
        band.SetTextMeasurer(m_cad.TextMeasurer());
        band.SetIsPrinter(true);
        band.SetOrigin(TPoint(0, -y0));
        const TRect area(0, y0, W, y0 + bh);
        if (m_cad.PrintBackground()) {
            TCanvasStateSaver saver(band);
            band.Brush().SetBitmap(nullptr);
            band.Brush().SetStyle(TBrushStyle::bsSolid);
            band.Brush().SetColor(m_cad.ColorOfBackGround());
            band.FillRect(TRect(0, 0, W, H));
        }
        drawPaperBackground(band, W, H, s, area);
        drawPageFrame(band, W, H, s, true);
        for (TMyShape* r : shapes)
            if (Meets(m_cad.GetShapeTreePaintedBounds(*r, band), area)) {
                // A fresh walk per root: a layer listed twice draws its shapes twice.
                m_cad.FWalk.Start(m_cad.FStore.Shapes().size());
                m_cad.drawPrintTree(band, *r);
            }
        painter->drawImage(QPoint(0, y0), band.Image());
    }
    if (!APrinter.EndDoc() && ok) {
        error = APrinter.LastError();
        ok = false;
    }
    return ok;
}

} // namespace tarvok
