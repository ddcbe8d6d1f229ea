// One print or preview run of the drawing control's page: the shapes it takes (a layer
// filter, the selection, or every visible shape), and what the sheet shows besides them
// (the background picture on paper, the border, the page head and foot). The control's
// print and preview commands forward here; the zoom is the run's scale for the run only.
#pragma once

#include "engine/control/mycad.h"

#include <utility>

class QImage;

namespace tarvok {

class TCanvas;
class TPrinterDevice;

class TPageRun {
public:
    // Filter: the top-level shapes of the listed layers (all for an empty list), a layer
    // listed twice drawn twice; Selection: the selection's visible top-level shapes;
    // EveryVisible: every visible shape of the listed layers in list order, children too.
    enum class TSet { Filter, Selection, EveryVisible };
    TPageRun(TMyCAD& ACad, TSet ASet, TMyCAD::TLayerFilter ALayerIds = {})
        : m_cad(ACad), m_set(ASet), m_layers(std::move(ALayerIds))
    {
    }

    bool Print(double UserScale, TPrinterDevice& APrinter);
    bool Preview(double ScaleforPreview, int MaxHeight, int MaxWidth, QImage& ABitmap);

private:
    std::vector<TMyShape*> roots() const;
    // The shapes the control reports as drawn: the roots of a filtered run.
    void reportDrawn(const std::vector<TMyShape*>& ARoots);
    // scaledByDevice: the canvas's device scales pictures itself (a printer, a PDF), so the
    // picture is never copied at the print's size.
    void drawPaperBackground(TCanvas& ACanvas, int W, int H, double s, const TRect& ABand, bool scaledByDevice);
    void drawPageFrame(TCanvas& ACanvas, int W, int H, double s, bool paper);

    TMyCAD& m_cad;
    TSet m_set;
    const TMyCAD::TLayerFilter m_layers;
};

} // namespace tarvok
