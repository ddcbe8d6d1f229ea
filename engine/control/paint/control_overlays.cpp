/*
 * Passes each call on to two layers, the preview first and the link mark after it. A layer makes
 * its overlay when first asked for it, and its canvas is built on that same overlay. Replaying,
 * clearing or taking the dirty area of an unused layer makes nothing.
 */
#include "engine/control/paint/control_overlays.h"

#include "platform/gdi/xor_overlay.h"

namespace tarvok {

TControlOverlays::TControlOverlays() = default;
TControlOverlays::~TControlOverlays() = default;
TControlOverlays::TLayer::TLayer() = default;
// Defined here, where both types held by unique_ptr are complete. The canvas, declared last, is
// destroyed before the overlay it was built on.
TControlOverlays::TLayer::~TLayer() = default;

void TControlOverlays::SetTextMeasurer(const std::shared_ptr<const TTextMeasurer>& AMeasurer)
{
    m_preview.SetTextMeasurer(AMeasurer);
    m_hotLink.SetTextMeasurer(AMeasurer);
}

void TControlOverlays::Replay(QPainter& APainter, const QRect& ABounds) const
{
    m_preview.Replay(APainter, ABounds);
    m_hotLink.Replay(APainter, ABounds);
}

QRect TControlOverlays::TakeDirtyRect() { return m_preview.TakeDirtyRect().united(m_hotLink.TakeDirtyRect()); }

TXorOverlay& TControlOverlays::TLayer::Overlay()
{
    if (!m_overlay)
        m_overlay = std::make_unique<TXorOverlay>();
    return *m_overlay;
}

TCanvas* TControlOverlays::TLayer::Canvas(const QRect& ABounds, const std::shared_ptr<const TTextMeasurer>& AMeasurer)
{
    if (!m_canvas) {
        m_canvas = std::make_unique<TOverlayCanvas>(Overlay(), ABounds);
        m_canvas->SetTextMeasurer(AMeasurer);
    } else {
        // AMeasurer is not applied to a canvas that already exists; a new one reaches it through
        // SetTextMeasurer.
        m_canvas->SetBounds(ABounds);
    }
    return m_canvas.get();
}

bool TControlOverlays::TLayer::Clear()
{
    if (!m_overlay || m_overlay->IsEmpty())
        return false;
    m_overlay->Clear();
    return true;
}

void TControlOverlays::TLayer::SetTextMeasurer(const std::shared_ptr<const TTextMeasurer>& AMeasurer)
{
    if (m_canvas)
        m_canvas->SetTextMeasurer(AMeasurer);
}

void TControlOverlays::TLayer::Replay(QPainter& APainter, const QRect& ABounds) const
{
    if (m_overlay)
        m_overlay->Replay(APainter, ABounds);
}

QRect TControlOverlays::TLayer::TakeDirtyRect() { return m_overlay ? m_overlay->TakeDirtyRect() : QRect(); }

} // namespace tarvok
