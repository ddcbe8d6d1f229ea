/*
 * Add hashes every call, then lets one in a self-inverting mode cancel an equal call found through
 * the hash index; any other call joins the end of the list. The index holds iterators into that
 * list, so an entry has to leave both together. Add and Clear also widen the dirty rectangle and
 * raise the revision, while Replay only reads the list and TakeDirtyRect hands over the rectangle
 * and resets it.
 */
#include "platform/gdi/xor_overlay.h"

#include "platform/gdi/painter_device.h"

#include <cmath>
#include <functional>

namespace tarvok {

namespace {

void Mix(size_t& h, size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }

void MixPoint(size_t& h, QPointF p)
{
    Mix(h, std::hash<double>()(p.x()));
    Mix(h, std::hash<double>()(p.y()));
}

void MixState(size_t& h, const TDrawState& s)
{
    Mix(h, s.Pen.Rgb);
    Mix(h, size_t(s.Pen.Style));
    Mix(h, std::hash<double>()(s.Pen.Width));
    Mix(h, size_t(s.Mode));
    Mix(h, s.Brush.Rgb);
    Mix(h, size_t(s.Brush.Style));
}

// Only narrows the search in Add, where == decides, so a collision costs one more comparison. That
// is why a fill may hash just the bounds of its region.
size_t HashOf(const TDeviceCall& call)
{
    size_t h = call.index();
    std::visit([&h](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        MixState(h, c.State);
        if constexpr (std::is_same_v<T, TFigureCall>) {
            Mix(h, size_t(c.Kind));
            for (const QPointF& p : c.Points)
                MixPoint(h, p);
        } else if constexpr (std::is_same_v<T, TPathCall>) {
            for (const QPointF& p : c.Path.Points())
                MixPoint(h, p);
        } else if constexpr (std::is_same_v<T, TFillCall>) {
            const TRect b = c.Region.Bounds();
            Mix(h, size_t(b.Left) ^ (size_t(b.Top) << 16) ^ (size_t(b.Right) << 32) ^ (size_t(b.Bottom) << 48));
        } else if constexpr (std::is_same_v<T, TTextCall>) {
            Mix(h, qHash(c.Text));
            MixPoint(h, c.At);
            MixPoint(h, c.Shift);
        } else {
            Mix(h, size_t(c.Image.cacheKey()));
        }
    }, call);
    return h;
}

bool SelfInverting(const TDeviceCall& call)
{
    return std::visit([](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, TFigureCall> || std::is_same_v<T, TPathCall>)
            return IsSelfInverting(c.State.Mode);
        else if constexpr (std::is_same_v<T, TFillCall>)
            return c.UseMode && IsSelfInverting(c.State.Mode);
        else
            return false;   // text and bitmaps are copied
    }, call);
}

} // namespace

bool IsSelfInverting(TPenMode mode)
{
    return mode == TPenMode::pmXor || mode == TPenMode::pmNotXor || mode == TPenMode::pmNot;
}

void TXorOverlay::Add(const TDeviceCall& call)
{
    m_dirty = m_dirty.united(CallBounds(call));
    ++m_revision;
    const bool inverting = SelfInverting(call);
    const size_t h = HashOf(call);
    // Drawing the same XOR line three times adds it, removes it and adds it again, which leaves
    // one item, as the pixels would show. The dirty area and revision were updated above because a
    // removal changes the picture too.
    if (inverting) {
        auto [lo, hi] = m_index.equal_range(h);
        for (auto it = lo; it != hi; ++it) {
            if (it->second->Call == call) {
                m_items.erase(it->second);
                m_index.erase(it);
                return;
            }
        }
    }
    m_items.push_back({call, h});
    // List iterators stay valid while other items come and go, so the index can keep them.
    if (inverting)
        m_index.emplace(h, std::prev(m_items.end()));
}

void TXorOverlay::Clear()
{
    // The bounds must be gathered before the items go, or the host would not know which pixels to
    // restore.
    for (const Item& i : m_items)
        m_dirty = m_dirty.united(CallBounds(i.Call));
    if (!m_items.empty())
        ++m_revision;
    m_items.clear();
    m_index.clear();
}

void TXorOverlay::Replay(QPainter& painter, const QRect& bounds) const
{
    if (m_items.empty())
        return;
    painter.save();
    TPainterDevice device(painter, bounds);
    for (const Item& i : m_items)
        device.Execute(i.Call);
    painter.restore();
}

QRect TXorOverlay::TakeDirtyRect()
{
    const QRect r = m_dirty;
    m_dirty = QRect();
    return r;
}

} // namespace tarvok
