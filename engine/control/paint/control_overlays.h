// The two canvases the control draws on between paints. Each collects what is drawn on it
// in an overlay that the host replays after every paint: the previews of the gesture under
// way (rubber bands, outlines) and the mark of the highlighted link point, which a paint
// drops once no point is highlighted. Both are made on first use.
#pragma once

#include <QRect>
#include <memory>

class QPainter;

namespace tarvok {

class TCanvas;
class TOverlayCanvas;
class TTextMeasurer;
class TXorOverlay;

class TControlOverlays {
public:
    TControlOverlays();
    ~TControlOverlays();
    TControlOverlays(const TControlOverlays&) = delete;
    TControlOverlays& operator=(const TControlOverlays&) = delete;

    TXorOverlay& Preview() { return m_preview.Overlay(); }
    TXorOverlay& HotLink() { return m_hotLink.Overlay(); }
    // The canvases over a control of ABounds (control pixels), measuring text with AMeasurer
    // when they are made.
    TCanvas* PreviewCanvas(const QRect& ABounds, const std::shared_ptr<const TTextMeasurer>& AMeasurer)
    {
        return m_preview.Canvas(ABounds, AMeasurer);
    }
    TCanvas* HotLinkCanvas(const QRect& ABounds, const std::shared_ptr<const TTextMeasurer>& AMeasurer)
    {
        return m_hotLink.Canvas(ABounds, AMeasurer);
    }
    void SetTextMeasurer(const std::shared_ptr<const TTextMeasurer>& AMeasurer);
    // Empties that overlay; true when it held something the screen still shows.
    bool ClearPreview() { return m_preview.Clear(); }
    bool ClearHotLink() { return m_hotLink.Clear(); }
    void Replay(QPainter& APainter, const QRect& ABounds) const;
    // What both overlays changed since the last call.
    QRect TakeDirtyRect();

private:
    class TLayer {
    public:
        TLayer();
        ~TLayer();
        TXorOverlay& Overlay();
        TCanvas* Canvas(const QRect& ABounds, const std::shared_ptr<const TTextMeasurer>& AMeasurer);
        bool Clear();
        void SetTextMeasurer(const std::shared_ptr<const TTextMeasurer>& AMeasurer);
        void Replay(QPainter& APainter, const QRect& ABounds) const;
        QRect TakeDirtyRect();

    private:
        std::unique_ptr<TXorOverlay> m_overlay;
        std::unique_ptr<TOverlayCanvas> m_canvas;
    };
    TLayer m_preview;
    TLayer m_hotLink;
};

} // namespace tarvok
