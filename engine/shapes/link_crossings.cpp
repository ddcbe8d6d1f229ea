#include "engine/shapes/link_crossings.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_host.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

bool IsVerticalLeg(TMyPoint A, TMyPoint B) { return TMyLinkLine::GetSegmentDirection(A, B) == 2; }

// Strictly between, whichever way round the bounds are given.
bool StrictlyBetween(double v, double a, double b) { return std::min(a, b) < v && v < std::max(a, b); }

template <typename Visit>
void ForEachVerticalLeg(const TShapeHost& AHost, Visit&& visit)
{
    const int n = AHost.GetShapesCount();
    for (int i = 0; i < n; ++i) {
        const TMyShape* s = AHost.GetShapeByNo(i);
        const TMyLinkLine* line = s ? AsJumpSource(AHost, *s) : nullptr;
        if (!line)
            continue;
        const TArrMyPoint& pts = line->ThePoints;
        for (size_t k = 0; k + 1 < pts.size(); ++k)
            if (IsVerticalLeg(pts[k], pts[k + 1]))
                visit(pts[k], pts[k + 1]);
    }
}

// Bands are about as many as the square root of the legs; a drawing of long legs gets
// fewer, so that copies of a leg in the bands it crosses stay a few per leg.
constexpr size_t kMaxBands = 4096;
constexpr size_t kCopiesPerLeg = 8;

} // namespace

const TMyLinkLine* AsJumpSource(const TShapeHost& AHost, const TMyShape& AShape)
{
    if (AShape.HasParentShape() || !AShape.Visible())
        return nullptr;
    const auto* line = dynamic_cast<const TMyLinkLine*>(&AShape);
    return line && AHost.IsVisibleLayerByID(AShape.LayerId) ? line : nullptr;
}

void CollectLinkCrossings(const TShapeHost& AHost, TMyPoint P, TMyPoint Q, std::vector<float>& Xs)
{
    const size_t first = Xs.size();
    ForEachVerticalLeg(AHost, [&](TMyPoint A, TMyPoint B) {
        if (StrictlyBetween(P.Y, A.Y, B.Y) && StrictlyBetween(A.X, P.X, Q.X))
            Xs.push_back(A.X);
    });
    std::stable_sort(Xs.begin() + std::ptrdiff_t(first), Xs.end());
}

size_t TLinkCrossings::bandOf(double y) const
{
    const double b = std::floor((y - m_top) / m_bandHeight);
    if (!(b > 0))
        return 0;
    return std::min(size_t(b), m_bands.size() - 1);
}

void TLinkCrossings::Build(const TShapeHost& AHost)
{
    std::vector<TLeg> legs;
    ForEachVerticalLeg(AHost, [&legs](TMyPoint A, TMyPoint B) {
        legs.push_back({A.X, std::min(A.Y, B.Y), std::max(A.Y, B.Y)});
    });
    std::stable_sort(legs.begin(), legs.end(), [](const TLeg& a, const TLeg& b) { return a.X < b.X; });
    m_legCount = legs.size();
    m_bands.clear();
    if (legs.empty())
        return;
    double top = legs[0].YLow, bottom = legs[0].YHigh;
    for (const TLeg& l : legs) {
        top = std::min(top, double(l.YLow));
        bottom = std::max(bottom, double(l.YHigh));
    }
    size_t count = std::clamp(size_t(std::sqrt(double(legs.size()))), size_t(1), kMaxBands);
    if (!(bottom > top))
        count = 1;
    m_top = top;
    for (;; count /= 2) {
        m_bands.assign(count, {});
        m_bandHeight = count > 1 ? (bottom - top) / double(count) : 1.0;
        if (count == 1)
            break;
        size_t copies = 0;
        for (const TLeg& l : legs)
            copies += bandOf(l.YHigh) - bandOf(l.YLow) + 1;
        if (copies <= kCopiesPerLeg * legs.size())
            break;
    }
    // In X order, so every band stays sorted by X with equal Xs in the drawing's order.
    for (const TLeg& l : legs)
        for (size_t b = bandOf(l.YLow), last = bandOf(l.YHigh); b <= last; ++b)
            m_bands[b].push_back(l);
}

void TLinkCrossings::Collect(TMyPoint P, TMyPoint Q, std::vector<float>& Xs) const
{
    if (m_bands.empty())
        return;
    const std::vector<TLeg>& band = m_bands[bandOf(P.Y)];
    const float lo = std::min(P.X, Q.X);
    const float hi = std::max(P.X, Q.X);
    auto it = std::upper_bound(band.begin(), band.end(), lo, [](float x, const TLeg& l) { return x < l.X; });
    for (; it != band.end() && it->X < hi; ++it)
        if (it->YLow < P.Y && P.Y < it->YHigh)
            Xs.push_back(it->X);
}

TLinkCrossingScope::TLinkCrossingScope(TShapeHost& AHost) : m_host(AHost), m_outer(AHost.m_crossingScope)
{
    AHost.m_crossingScope = this;
}

TLinkCrossingScope::~TLinkCrossingScope() { m_host.m_crossingScope = m_outer; }

const TLinkCrossings& TLinkCrossingScope::Index() const
{
    if (!m_built) {
        m_index.Build(m_host);
        m_built = true;
    }
    return m_index;
}

const TLinkCrossings* TShapeHost::LinkCrossings() const
{
    return m_crossingScope ? &m_crossingScope->Index() : nullptr;
}

} // namespace tarvok
