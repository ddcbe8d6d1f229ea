// The drawing control's previews (rubber bands, drag, rotation and resize outlines) are
// drawn in XOR between two paints. Here they become a list of drawn items instead of
// pixels: an item drawn in a self-inverting mode (XOR, not-XOR, invert) that is drawn
// again removes the first one, exactly as drawing it twice erases it, and the widget
// replays the list over the off-screen picture after every blit, with the same raster
// operations and antialiasing off. Items in other modes stay until the list is cleared.
#pragma once

#include "platform/gdi/canvas.h"

#include <QPainter>
#include <QRect>
#include <list>
#include <unordered_map>

namespace tarvok {

// Whether drawing in the mode twice gives back what was there.
bool IsSelfInverting(TPenMode mode);

class TXorOverlay {
public:
    // Adds a drawn item, or removes the equal self-inverting item already there.
    void Add(const TDeviceCall& call);
    void Clear();
    bool IsEmpty() const { return m_items.empty(); }
    size_t Count() const { return m_items.size(); }

    // Draws every item in order onto the painter (device pixels within bounds).
    void Replay(QPainter& painter, const QRect& bounds) const;

    // The device pixels that changed since the last call (added or removed items); empty when none.
    QRect TakeDirtyRect();
    // Grows with every change, so a host can tell whether to repaint.
    uint64_t Revision() const { return m_revision; }

private:
    struct Item {
        TDeviceCall Call;
        size_t Hash;
    };
    using List = std::list<Item>;
    List m_items;
    std::unordered_multimap<size_t, List::iterator> m_index;   // self-inverting items only
    QRect m_dirty;
    uint64_t m_revision = 0;
};

// The device of an overlay canvas: every call becomes an overlay item.
class TOverlayDevice : public TCanvasDevice {
public:
    TOverlayDevice(TXorOverlay& overlay, const QRect& bounds) : m_overlay(overlay), m_bounds(bounds) {}
    QRect Bounds() const override { return m_bounds; }
    void SetBounds(const QRect& bounds) { m_bounds = bounds; }
    void Execute(const TDeviceCall& call) override { m_overlay.Add(call); }

private:
    TXorOverlay& m_overlay;
    QRect m_bounds;
};

namespace detail {
struct TOverlaySurface {
    TOverlaySurface(TXorOverlay& o, const QRect& b) : Surface(o, b) {}
    TOverlayDevice Surface;
};
} // namespace detail

// The control's canvas between paints: what is drawn on it goes into the overlay.
class TOverlayCanvas : private detail::TOverlaySurface, public TCanvas {
public:
    TOverlayCanvas(TXorOverlay& overlay, const QRect& bounds) : detail::TOverlaySurface(overlay, bounds), TCanvas(Surface) {}
    void SetBounds(const QRect& bounds) { Surface.SetBounds(bounds); }
};

} // namespace tarvok
