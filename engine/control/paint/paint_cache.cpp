#include "engine/control/paint/paint_cache.h"

#include "platform/gdi/canvas.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

bool Meets(const TRect& a, const TRect& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Within(const TRect& inner, const TRect& outer)
{
    return inner.IsEmpty()
           || (!outer.IsEmpty() && inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right
               && inner.Bottom <= outer.Bottom);
}

int32_t Pixel(double v)
{
    return int32_t(std::clamp(v, -double(1 << 29), double(1 << 29)));
}

// A tree's points on the control at AZoom, as the shapes round them.
TRect PointsAt(const TMyRect& p, double AZoom)
{
    return TRect(Pixel(std::floor(p.Left * AZoom)), Pixel(std::floor(p.Top * AZoom)), Pixel(std::ceil(p.Right * AZoom)) + 1,
                 Pixel(std::ceil(p.Bottom * AZoom)) + 1);
}

} // namespace

TPaintKey TPaintKey::Of(const TCanvas& ACanvas, double AZoom, bool ACrossLine, int AWidth, int AHeight)
{
    TPaintKey k;
    k.Zoom = AZoom;
    k.Measurer = &ACanvas.TextMeasurer();
    k.Font = ACanvas.LogFont();
    k.Extra = ACanvas.TextCharacterExtra();
    k.Printer = ACanvas.IsPrinter();
    k.CrossLine = ACrossLine;
    k.Width = AWidth;
    k.Height = AHeight;
    return k;
}

void TPaintCache::Invalidate()
{
    m_valid = false;
    m_crossingsBuilt = false;
    DropView();
}

void TPaintCache::DropView()
{
    m_view = QImage();
    m_viewArea = TRect();
}

void TPaintCache::KeepView(const QImage& AImage, const TRect& AArea, const TGridObject& AGrid)
{
    if (!m_valid || AImage.isNull())
        return;
    if (!m_view.isNull() && m_viewGrid == AGrid
        && int64_t(AArea.Width()) * AArea.Height() < int64_t(m_viewArea.Width()) * m_viewArea.Height())
        return;
    m_viewGrid = AGrid;
    m_view = AImage.copy();
    m_viewArea = AArea;
}

bool TPaintCache::ViewCovers(const TRect& AArea) const
{
    return m_valid && !m_view.isNull() && AArea.Left >= m_viewArea.Left && AArea.Top >= m_viewArea.Top
           && AArea.Right <= m_viewArea.Right && AArea.Bottom <= m_viewArea.Bottom;
}

void TPaintCache::Rebuild(const TPaintKey& AKey, std::vector<TRect> ABounds)
{
    Rebuild(AKey, std::move(ABounds), {});
}

void TPaintCache::Rebuild(const TPaintKey& AKey, std::vector<TRect> ABounds, std::vector<TTreeExtent> AExtents)
{
    DropView();
    m_key = AKey;
    m_bounds = std::move(ABounds);
    m_valid = true;
    m_estimate.assign(m_bounds.size(), 0);
    m_reach.assign(m_bounds.size(), TReach());
    if (AExtents.size() == m_bounds.size())
        for (uint32_t i = 0; i < m_bounds.size(); ++i)
            setReach(i, m_bounds[i], AExtents[i]);
    layOut();
}

void TPaintCache::setReach(uint32_t ARoot, const TRect& ABounds, const TTreeExtent& AExtent)
{
    TReach& r = m_reach[ARoot];
    r.Extent = AExtent;
    r.Zoom = m_key.Zoom;
    r.Known = true;
    r.Left = r.Top = r.Right = r.Bottom = 0;
    if (ABounds.IsEmpty() || !AExtent.HasPoints)
        return;
    const TRect p = PointsAt(AExtent.Points, m_key.Zoom);
    r.Left = std::max(0, p.Left - ABounds.Left);
    r.Top = std::max(0, p.Top - ABounds.Top);
    r.Right = std::max(0, ABounds.Right - p.Right);
    r.Bottom = std::max(0, ABounds.Bottom - p.Bottom);
}

TRect TPaintCache::estimate(const TReach& AReach) const
{
    const TRect whole(-(1 << 29), -(1 << 29), 1 << 29, 1 << 29);
    if (!AReach.Known || !(AReach.Zoom > 0))
        return whole;
    if (!AReach.Extent.HasPoints)
        return TRect();
    const double ratio = m_key.Zoom / AReach.Zoom;
    if (AReach.Extent.SmallText && ratio > 1)
        return whole;
    // Pen reach, marks and jumps keep their pixels; text and curves grow with the zoom.
    // Twice the ratio covers a font's rounding to whole pixels and its hinting.
    const double grow = ratio > 1 ? 2 * ratio : 1;
    const auto side = [grow](int32_t v) { return Pixel(std::ceil(v * grow)) + 2; };
    const TRect p = PointsAt(AReach.Extent.Points, m_key.Zoom);
    return TRect(p.Left - side(AReach.Left), p.Top - side(AReach.Top), p.Right + side(AReach.Right),
                 p.Bottom + side(AReach.Bottom));
}

bool TPaintCache::Rescale(const TPaintKey& AKey)
{
    if (!m_valid || m_key == AKey)
        return false;
    TPaintKey same = AKey;
    same.Zoom = m_key.Zoom;
    same.Width = m_key.Width;
    same.Height = m_key.Height;
    if (!(same == m_key) || !(AKey.Zoom > 0))
        return false;
    DropView();
    m_key = AKey;
    for (uint32_t i = 0; i < m_bounds.size(); ++i) {
        if (m_bounds[i].IsEmpty() && m_reach[i].Known && !m_reach[i].Extent.HasPoints)
            continue;   // a shape with a parent, or a tree with nothing to paint
        m_bounds[i] = estimate(m_reach[i]);
        m_estimate[i] = 1;
    }
    layOut();
    return true;
}

int TPaintCache::cellX(int x) const { return std::clamp(x / m_cell - (x < 0 && x % m_cell != 0), 0, m_cols - 1); }

int TPaintCache::cellY(int y) const { return std::clamp(y / m_cell - (y < 0 && y % m_cell != 0), 0, m_rows - 1); }

void TPaintCache::layOut()
{
    const size_t n = m_bounds.size();
    // About two trees per cell over the control; shapes off the control land in the edge
    // cells, where the bounds test sorts them out.
    const double w = std::max(1, m_key.Width), h = std::max(1, m_key.Height);
    const double cells = std::max(1.0, double(n) / 2);
    m_cell = std::max(16, int(std::ceil(std::sqrt(w * h / cells))));
    m_cols = std::clamp(int(std::ceil(w / m_cell)), 1, 2048);
    m_rows = std::clamp(int(std::ceil(h / m_cell)), 1, 2048);
    m_cell = std::max(m_cell, int(std::ceil(std::max(w / m_cols, h / m_rows))));
    m_wide.clear();
    m_loose.clear();
    m_isLoose.assign(n, 0);
    m_seen.assign(n, 0);
    m_stamp = 0;
    m_cellStart.assign(size_t(m_cols) * size_t(m_rows) + 1, 0);
    const auto span = [&](const TRect& r, int& x0, int& y0, int& x1, int& y1) {
        x0 = cellX(r.Left);
        y0 = cellY(r.Top);
        x1 = cellX(r.Right - 1);
        y1 = cellY(r.Bottom - 1);
        return int64_t(x1 - x0 + 1) * (y1 - y0 + 1);
    };
    int x0, y0, x1, y1;
    for (uint32_t i = 0; i < n; ++i) {
        const TRect& r = m_bounds[i];
        if (r.IsEmpty())
            continue;
        if (span(r, x0, y0, x1, y1) >= kMaxCells) {
            m_wide.push_back(i);
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                ++m_cellStart[size_t(y) * size_t(m_cols) + size_t(x)];
    }
    uint32_t offset = 0;
    for (uint32_t& c : m_cellStart) {
        const uint32_t count = c;
        c = offset;
        offset += count;
    }
    m_items.assign(offset, 0);
    std::vector<uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (uint32_t i = 0; i < n; ++i) {
        const TRect& r = m_bounds[i];
        if (r.IsEmpty() || span(r, x0, y0, x1, y1) >= kMaxCells)
            continue;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                m_items[fill[size_t(y) * size_t(m_cols) + size_t(x)]++] = i;
    }
}

void TPaintCache::Update(uint32_t ARoot, const TRect& ABounds)
{
    if (!m_valid || ARoot >= m_bounds.size())
        return;
    Update(ARoot, ABounds, TTreeExtent());
    m_reach[ARoot].Known = false;
}

void TPaintCache::Update(uint32_t ARoot, const TRect& ABounds, const TTreeExtent& AExtent)
{
    if (!m_valid || ARoot >= m_bounds.size())
        return;
    DropView();
    // Bounds that shrank stay inside the cells the grid gave them.
    const bool inside = !m_isLoose[ARoot] && Within(ABounds, m_bounds[ARoot]);
    m_bounds[ARoot] = ABounds;
    m_estimate[ARoot] = 0;
    setReach(ARoot, ABounds, AExtent);
    if (!inside && !m_isLoose[ARoot]) {
        m_isLoose[ARoot] = 1;
        m_loose.push_back(ARoot);
    }
    // Many moved trees make every query scan them; lay the grid out afresh instead.
    if (m_loose.size() > 1024 && m_loose.size() * 8 > m_bounds.size())
        layOut();
}

bool TPaintCache::Near(TPoint APoint, int AMargin, double AZoom, size_t AShapes, std::vector<uint32_t>& AOut) const
{
    if (!m_valid || m_bounds.size() != AShapes || m_key.Zoom != AZoom)
        return false;
    Query(TRect(APoint.X - AMargin, APoint.Y - AMargin, APoint.X + AMargin + 1, APoint.Y + AMargin + 1), AOut);
    return true;
}

void TPaintCache::Query(const TRect& AArea, std::vector<uint32_t>& AOut) const
{
    AOut.clear();
    if (!m_valid || AArea.IsEmpty())
        return;
    const size_t n = m_bounds.size();
    const int x0 = cellX(AArea.Left), y0 = cellY(AArea.Top);
    const int x1 = cellX(AArea.Right - 1), y1 = cellY(AArea.Bottom - 1);
    // An area over most of the grid: one pass over the bounds is cheaper and in order.
    if (int64_t(x1 - x0 + 1) * (y1 - y0 + 1) * 2 >= int64_t(m_cols) * m_rows) {
        for (uint32_t i = 0; i < n; ++i)
            if (Meets(m_bounds[i], AArea))
                AOut.push_back(i);
        return;
    }
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    const auto take = [&](uint32_t i) {
        if (m_seen[i] != m_stamp) {
            m_seen[i] = m_stamp;
            if (Meets(m_bounds[i], AArea))
                AOut.push_back(i);
        }
    };
    for (int y = y0; y <= y1; ++y) {
        const size_t row = size_t(y) * size_t(m_cols);
        for (uint32_t k = m_cellStart[row + size_t(x0)], end = m_cellStart[row + size_t(x1) + 1]; k < end; ++k)
            take(m_items[k]);
    }
    for (uint32_t i : m_wide)
        take(i);
    for (uint32_t i : m_loose)
        take(i);
    std::sort(AOut.begin(), AOut.end());
}

} // namespace tarvok
