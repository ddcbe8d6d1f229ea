// The print preview: the page drawn into a bitmap at a preview scale, for the report that
// prints and exports the drawing and for the small preview window. The bitmap's size follows
// the page in millimetres; a scale that would pass the picture cap is lowered until the
// page fits, so a large sheet gives a coarser picture rather than none.
#include "engine/control/paint/walk_marks.h"
#include "engine/control/print/page_run.h"

#include "platform/gdi/image_canvas.h"
#include "platform/gdi/rounding.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {
int PageSide(uint32_t mm, double scale, int ppi)
{
    const double v = double(mm) * scale * ppi / 25.4;
    return std::isfinite(v) && v < double(INT32_MAX) ? Round(v) : -1;
}
} // namespace

// The preview bitmap's size at the scale, after the pixel cap.
TMyCAD::TPreviewSize TMyCAD::PreviewBitmapSize(double ScaleforPreview) const
{
    TPreviewSize out;
    if (!(ScaleforPreview > 0) || !std::isfinite(ScaleforPreview))
        return out;
    double scale = ScaleforPreview;
    int w = PageSide(FPageWidth, scale, PPI()), h = PageSide(FPageHeight, scale, PPI());
    if (w <= 0 || h <= 0)
        return out;
    const auto fits = [](int64_t a, int64_t b) { return a * b <= TBitmap24::kMaxPixels; };
    if (!fits(w, h)) {
        scale *= std::sqrt(double(TBitmap24::kMaxPixels) / (double(w) * double(h)));
        for (;;) {
            w = PageSide(FPageWidth, scale, PPI());
            h = PageSide(FPageHeight, scale, PPI());
            if (fits(w, h))
                break;
            scale *= 0.999;
        }
        if (w <= 0 || h <= 0)
            return out;
    }
    out.Width = w;
    out.Height = h;
    out.Scale = scale;
    return out;
}

// The page drawn into ABitmap (RGB32) at the preview scale: the page size in
// millimetres x scale x pixels per inch / 25.4, the scale lowered as far as needed to
// keep the picture within TBitmap24::kMaxPixels. False, with LastError() and ABitmap
// left empty, for an empty page, a scale that is no positive number or too little memory.
bool TMyCAD::PrintPreview(const TLayerFilter& ALayerIds, double ScaleforPreview, QImage& ABitmap)
{
    return TPageRun(*this, TPageRun::TSet::Filter, ALayerIds).Preview(ScaleforPreview, 0, 0, ABitmap);
}

// The same with the bitmap's sides capped (a cap of 0 or less caps nothing), drawing
// every visible shape of the list in list order, children among them.
bool TMyCAD::PrintPreviewLowMem(const TLayerFilter& ALayerIds, double ScaleforPreview, int MaxHeight, int MaxWidth,
                                QImage& ABitmap)
{
    return TPageRun(*this, TPageRun::TSet::EveryVisible, ALayerIds)
        .Preview(ScaleforPreview, MaxHeight, MaxWidth, ABitmap);
}

bool TMyCAD::PreviewSelectedShapes(QImage& ABitmap, double ScaleforPreview)
{
    return TPageRun(*this, TPageRun::TSet::Selection).Preview(ScaleforPreview, 0, 0, ABitmap);
}

bool TPageRun::Preview(double ScaleforPreview, int MaxHeight, int MaxWidth, QImage& ABitmap)
{
    TCadError& error = m_cad.FFailure;
    error = TCadError();
    ABitmap = QImage();
    if (!(ScaleforPreview > 0) || !std::isfinite(ScaleforPreview)) {
        error = TCadError(TCadErrorCode::PreviewScale);
        error.Scale = ScaleforPreview;
        return false;
    }
    const TMyCAD::TPreviewSize size = m_cad.PreviewBitmapSize(ScaleforPreview);
    if (size.Width <= 0 || size.Height <= 0) {
        error = TCadError(TCadErrorCode::PageEmpty);
        error.Scale = ScaleforPreview;
        return false;
    }
    int W = size.Width, H = size.Height;
    if (MaxWidth > 0)
        W = std::min(W, MaxWidth);
    if (MaxHeight > 0)
        H = std::min(H, MaxHeight);
    TImageCanvas canvas(W, H, m_cad.PrintBackground() ? m_cad.ColorOfBackGround() : clWhite);
    if (canvas.Image().isNull()) {
        error = TCadError(TCadErrorCode::PreviewNoMemory);
        error.Width = W;
        error.Height = H;
        return false;
    }
    canvas.SetTextMeasurer(m_cad.TextMeasurer());
    const double s = size.Scale;
    const QScopedValueRollback zoom(m_cad.FZoom, s);
    // Not scaled: the picture is copied at its own size, tiled over the bitmap.
    m_cad.DrawBkBitmapSized(canvas, 0, 0, W, H);
    drawPageFrame(canvas, W, H, s, false);
    const std::vector<TMyShape*> shapes = roots();
    if (m_set == TSet::Filter)
        m_cad.FWillDrawShapesNo.clear();
    reportDrawn(shapes);
    for (TMyShape* r : shapes) {
        if (m_set == TSet::EveryVisible) {
            TCanvasStateSaver one(canvas);
            r->Draw(canvas);
        } else {
            m_cad.FWalk.Start(m_cad.FStore.Shapes().size());
            m_cad.FWalk.DrawTree(canvas, m_cad.FStore.Shapes(), *r);
        }
    }
    ABitmap = canvas.Image();
    return true;
}

} // namespace tarvok
