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
    return std::min(size_t(b), m_bandCount - 1);
}

void TLinkCrossings::Build(const TShapeHost& AHost)
{
    size_t n = 0;
    ForEachVerticalLeg(AHost, [&n](TMyPoint, TMyPoint) { ++n; });
    std::vector<TLeg> legs;
    legs.reserve(n);
    ForEachVerticalLeg(AHost, [&legs](TMyPoint A, TMyPoint B) {
        legs.push_back({A.X, std::min(A.Y, B.Y), std::max(A.Y, B.Y)});
    });
    std::stable_sort(legs.begin(), legs.end(), [](const TLeg& a, const TLeg& b) { return a.X < b.X; });
    m_legCount = legs.size();
    m_legs.clear();
    m_bandStart.clear();
    m_bandCount = 0;
    m_top = 0;
    m_bandHeight = 1;
    if (legs.empty())
        return;
    double top = legs[0].YLow, bottom = legs[0].YHigh;
    for (const TLeg& l : legs) {
        top = std::min(top, double(l.YLow));
        bottom = std::max(bottom, double(l.YHigh));
    }
    m_top = top;
    size_t count = std::clamp(size_t(std::sqrt(double(legs.size()))), size_t(1), kMaxBands);
    if (!(bottom > top))
        count = 1;
    for (;; count /= 2) {
        m_bandCount = count;
        m_bandHeight = count > 1 ? (bottom - top) / double(count) : 1.0;
        m_bandStart.assign(count + 1, 0);
        size_t copies = 0;
        for (const TLeg& l : legs) {
            const size_t first = bandOf(l.YLow), last = bandOf(l.YHigh);
            copies += last - first + 1;
            ++m_bandStart[first];
            --m_bandStart[last + 1];   // a difference array: summed below
        }
        if (count == 1 || copies <= kCopiesPerLeg * legs.size())
            break;
    }
    // The difference array becomes each band's count, then the bands' starting offsets.
    uint32_t running = 0, offset = 0;
    for (size_t b = 0; b < m_bandCount; ++b) {
        running += m_bandStart[b];
        m_bandStart[b] = offset;
        offset += running;
    }
    m_bandStart[m_bandCount] = offset;
    m_legs.resize(offset);
    std::vector<uint32_t> fill(m_bandStart.begin(), m_bandStart.end() - 1);
    // In X order, so every band stays sorted by X with equal Xs in the drawing's order.
    for (const TLeg& l : legs)
        for (size_t b = bandOf(l.YLow), last = bandOf(l.YHigh); b <= last; ++b)
            m_legs[fill[b]++] = l;
}

void TLinkCrossings::Collect(TMyPoint P, TMyPoint Q, std::vector<float>& Xs) const
{
    if (m_bandCount == 0)
        return;
    const size_t b = bandOf(P.Y);
    const auto begin = m_legs.begin() + std::ptrdiff_t(m_bandStart[b]);
    const auto end = m_legs.begin() + std::ptrdiff_t(m_bandStart[b + 1]);
    const float lo = std::min(P.X, Q.X);
    const float hi = std::max(P.X, Q.X);
    auto it = std::upper_bound(begin, end, lo, [](float x, const TLeg& l) { return x < l.X; });
    for (; it != end && it->X < hi; ++it)
        if (it->YLow < P.Y && P.Y < it->YHigh)
            Xs.push_back(it->X);
}

TLinkCrossingScope::TLinkCrossingScope(TShapeHost& AHost) : m_host(AHost), m_outer(AHost.m_crossingScope)
{
    AHost.m_crossingScope = this;
}

TLinkCrossingScope::TLinkCrossingScope(TShapeHost& AHost, TLinkCrossings& AKept, bool& AKeptBuilt)
    : TLinkCrossingScope(AHost)
{
    m_kept = &AKept;
    m_keptBuilt = &AKeptBuilt;
}

TLinkCrossingScope::~TLinkCrossingScope() { m_host.m_crossingScope = m_outer; }

const TLinkCrossings& TLinkCrossingScope::Index() const
{
    if (m_kept) {
        if (!*m_keptBuilt) {
            m_kept->Build(m_host);
            *m_keptBuilt = true;
        }
        return *m_kept;
    }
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
