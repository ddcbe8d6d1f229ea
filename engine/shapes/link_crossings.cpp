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

} // namespace

const TMyLinkLine* AsJumpSource(const TShapeHost& AHost, const TMyShape& AShape)
{
    if (AShape.HasParentShape() || !AShape.Visible() || !AHost.IsVisibleLayerByID(AShape.LayerId))
        return nullptr;
    return dynamic_cast<const TMyLinkLine*>(&AShape);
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

void TLinkCrossings::Build(const TShapeHost& AHost)
{
    m_legs.clear();
    ForEachVerticalLeg(AHost, [this](TMyPoint A, TMyPoint B) {
        m_legs.push_back({A.X, std::min(A.Y, B.Y), std::max(A.Y, B.Y)});
    });
    std::stable_sort(m_legs.begin(), m_legs.end(), [](const TLeg& a, const TLeg& b) { return a.X < b.X; });
}

void TLinkCrossings::Collect(TMyPoint P, TMyPoint Q, std::vector<float>& Xs) const
{
    const float lo = std::min(P.X, Q.X);
    const float hi = std::max(P.X, Q.X);
    auto it = std::upper_bound(m_legs.begin(), m_legs.end(), lo, [](float x, const TLeg& l) { return x < l.X; });
    for (; it != m_legs.end() && it->X < hi; ++it)
        if (it->YLow < P.Y && P.Y < it->YHigh)
            Xs.push_back(it->X);
}

const TLinkCrossings& TLinkCrossingCache::Get(const TShapeHost& AHost) const
{
    if (!m_valid) {
        m_index.Build(AHost);
        m_valid = true;
    }
    return m_index;
}

} // namespace tarvok
