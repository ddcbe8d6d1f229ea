#include "engine/control/routing/route_symbols.h"

#include "engine/shapes/shape.h"
#include "engine/shapes/shape_host.h"
#include "engine/shapes/geometry.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {
bool contains(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }
} // namespace

bool TRouteSymbols::IsSymbol(const TMyShape& AShape)
{
    return !AShape.ThePoints.empty() && AShape.ClassName() == QLatin1String("TMyCombine");
}

TRect TRouteSymbols::boundsOf(const TShapeHost& ACad, const TMyShape& AShape) const
{
    return InflateRectBy(MyRectToRect(ACad.GetShapesLTRBInZoom({const_cast<TMyShape*>(&AShape)})), kBlockMargin);
}

TRouteSymbols::TRouteSymbols(const TShapeHost& ACad) : m_zoom(ACad.Zoom())
{
    const int n = ACad.GetShapesCount();
    m_itemOfNo.assign(size_t(n), -1);
    double extent = 0;
    for (int i = 0; i < n; ++i) {
        TMyShape* s = ACad.GetShapeByNo(i);
        if (!s || !IsSymbol(*s))
            continue;
        const TRect r = boundsOf(ACad, *s);
        m_itemOfNo[size_t(i)] = int32_t(m_items.size());
        m_items.push_back({r, s});
        extent += double(r.Right - r.Left) + double(r.Bottom - r.Top);
    }
    if (m_items.empty())
        return;
    m_cell = std::clamp(extent / (2.0 * double(m_items.size())), 32.0, 4096.0);
    // Items go in in list order, so every cell's list is in list order too.
    for (size_t k = 0; k < m_items.size(); ++k)
        if (isLarge(m_items[k].Rect))
            m_large.push_back(k);
        else
            place(k);
}

int64_t TRouteSymbols::cellOf(int32_t v) const { return int64_t(std::floor(double(v) / m_cell)); }

bool TRouteSymbols::isLarge(const TRect& r) const
{
    return (cellOf(r.Right) - cellOf(r.Left) + 1) * (cellOf(r.Bottom) - cellOf(r.Top) + 1) > 64;
}

void TRouteSymbols::place(size_t k)
{
    const TRect& r = m_items[k].Rect;
    for (int64_t y = cellOf(r.Top); y <= cellOf(r.Bottom); ++y)
        for (int64_t x = cellOf(r.Left); x <= cellOf(r.Right); ++x) {
            std::vector<size_t>& cell = m_grid[key(x, y)];
            if (cell.empty() || cell.back() < k)
                cell.push_back(k);
            else
                cell.insert(std::lower_bound(cell.begin(), cell.end(), k), k);
        }
}

void TRouteSymbols::lift(size_t k)
{
    const TRect& r = m_items[k].Rect;
    if (isLarge(r)) {
        std::erase(m_large, k);
        return;
    }
    for (int64_t y = cellOf(r.Top); y <= cellOf(r.Bottom); ++y)
        for (int64_t x = cellOf(r.Left); x <= cellOf(r.Right); ++x) {
            const auto it = m_grid.find(key(x, y));
            if (it == m_grid.end())
                continue;
            std::erase(it->second, k);
            if (it->second.empty())
                m_grid.erase(it);
        }
}

TMyShape* TRouteSymbols::At(TPoint APoint) const
{
    size_t best = m_items.size();
    if (m_items.empty())
        return nullptr;
    if (auto it = m_grid.find(key(cellOf(APoint.X), cellOf(APoint.Y))); it != m_grid.end())
        for (size_t k : it->second)
            if (contains(m_items[k].Rect, APoint)) {
                best = k;
                break;   // cells list symbols in list order
            }
    for (size_t k : m_large)
        if (k < best && contains(m_items[k].Rect, APoint))
            best = k;
    return best < m_items.size() ? m_items[best].Shape : nullptr;
}

bool TRouteSymbols::Update(const TShapeHost& ACad, const TMyShape& AShape)
{
    const size_t no = size_t(AShape.ShapeNo);
    const int32_t k = no < m_itemOfNo.size() ? m_itemOfNo[no] : -1;
    if (k < 0)
        return !IsSymbol(AShape);
    if (m_items[size_t(k)].Shape != &AShape || !IsSymbol(AShape))
        return false;
    const TRect r = boundsOf(ACad, AShape);
    if (r == m_items[size_t(k)].Rect)
        return true;
    lift(size_t(k));
    m_items[size_t(k)].Rect = r;
    if (isLarge(r))
        m_large.push_back(size_t(k));
    else
        place(size_t(k));
    return true;
}

QStringList TRouteSymbols::Differences(const TRouteSymbols& AFresh) const
{
    QStringList out;
    if (AFresh.m_items.size() != m_items.size()) {
        out << QStringLiteral("route symbols: %1 kept, the drawing has %2").arg(m_items.size()).arg(AFresh.m_items.size());
        return out;
    }
    for (size_t k = 0; k < m_items.size(); ++k) {
        const Item& have = m_items[k];
        const Item& want = AFresh.m_items[k];
        if (have.Shape != want.Shape || !(have.Rect == want.Rect))
            out << QStringLiteral("route symbols: symbol %1 kept at (%2,%3,%4,%5), lies at (%6,%7,%8,%9)")
                       .arg(want.Shape ? want.Shape->ShapeNo : -1)
                       .arg(have.Rect.Left).arg(have.Rect.Top).arg(have.Rect.Right).arg(have.Rect.Bottom)
                       .arg(want.Rect.Left).arg(want.Rect.Top).arg(want.Rect.Right).arg(want.Rect.Bottom);
    }
    // The cells must list exactly what the kept bounds cover, in list order.
    std::unordered_map<int64_t, std::vector<size_t>> cells;
    std::vector<size_t> large;
    for (size_t k = 0; k < m_items.size(); ++k) {
        const TRect& r = m_items[k].Rect;
        if (isLarge(r)) {
            large.push_back(k);
            continue;
        }
        for (int64_t y = cellOf(r.Top); y <= cellOf(r.Bottom); ++y)
            for (int64_t x = cellOf(r.Left); x <= cellOf(r.Right); ++x)
                cells[key(x, y)].push_back(k);
    }
    std::vector<size_t> keptLarge = m_large;
    std::sort(keptLarge.begin(), keptLarge.end());
    if (cells != m_grid || large != keptLarge)
        out << QStringLiteral("route symbols: the grid's cells differ from the kept bounds");
    return out;
}

} // namespace tarvok
