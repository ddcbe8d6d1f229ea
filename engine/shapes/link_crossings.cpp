#include "engine/shapes/link_crossings.h"
#include "engine/shapes/shape_shift.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_host.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tarvok {

namespace {

bool IsVerticalLeg(TMyPoint A, TMyPoint B) { return TMyLinkLine::GetSegmentDirection(A, B) == 2; }

// Strictly between, whichever way round the bounds are given.
bool StrictlyBetween(double v, double a, double b) { return std::min(a, b) < v && v < std::max(a, b); }

template <typename Visit>
void ForEachVerticalLegOf(const TMyLinkLine& ALine, Visit&& visit)
{
    const TArrMyPoint& pts = ALine.ThePoints;
    for (size_t k = 0; k + 1 < pts.size(); ++k)
        if (IsVerticalLeg(pts[k], pts[k + 1]))
            visit(pts[k], pts[k + 1]);
}

// visit(A, B, wire number) for every vertical leg of every jump source, in the drawing's order.
template <typename Visit>
void ForEachVerticalLeg(const TShapeHost& AHost, Visit&& visit)
{
    const int n = AHost.GetShapesCount();
    for (int i = 0; i < n; ++i) {
        const TMyShape* s = AHost.GetShapeByNo(i);
        const TMyLinkLine* line = s ? AsJumpSource(AHost, *s) : nullptr;
        if (line)
            ForEachVerticalLegOf(*line, [&](TMyPoint A, TMyPoint B) { visit(A, B, uint32_t(i)); });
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
    ForEachVerticalLeg(AHost, [&](TMyPoint A, TMyPoint B, uint32_t) {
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
    // One walk of the drawing: in a large one, each shape it looks at is a cache miss, and
    // growing the array costs less than counting the legs first.
    std::vector<TLeg> legs;
    ForEachVerticalLeg(AHost, [&legs](TMyPoint A, TMyPoint B, uint32_t wire) {
        legs.push_back({A.X, std::min(A.Y, B.Y), std::max(A.Y, B.Y), wire});
    });
    std::stable_sort(legs.begin(), legs.end(), [](const TLeg& a, const TLeg& b) { return a.X < b.X; });
    m_legCount = legs.size();
    m_shapes = size_t(std::max(AHost.GetShapesCount(), 0));
    m_placed.clear();
    m_bands.clear();
    m_bandAt.clear();
    m_shifts.clear();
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
    std::vector<uint32_t> sizes;
    for (;; count /= 2) {
        m_bandCount = count;
        m_bandHeight = count > 1 ? (bottom - top) / double(count) : 1.0;
        sizes.assign(count + 1, 0);
        size_t copies = 0;
        for (const TLeg& l : legs) {
            const size_t first = bandOf(l.YLow), last = bandOf(l.YHigh);
            copies += last - first + 1;
            ++sizes[first];
            --sizes[last + 1];   // a difference array: summed below
        }
        if (count == 1 || copies <= kCopiesPerLeg * legs.size())
            break;
    }
    m_bands.resize(m_bandCount);
    m_bandAt.assign(m_bandCount, m_epoch);
    uint32_t running = 0;
    for (size_t b = 0; b < m_bandCount; ++b) {
        running += sizes[b];
        m_bands[b].reserve(running);
    }
    // In X order, so every band stays sorted by X with equal Xs in the drawing's order.
    for (const TLeg& l : legs)
        for (size_t b = bandOf(l.YLow), last = bandOf(l.YHigh); b <= last; ++b)
            m_bands[b].push_back(l);
}

namespace {

// Legs in the order a band keeps them: by X, then by wire, as the drawing lists them.
bool Before(float x, uint32_t wire, float otherX, uint32_t otherWire)
{
    return x < otherX || (x == otherX && wire < otherWire);
}

} // namespace

bool TLinkCrossings::legsLay(uint32_t AWire, const std::optional<TMyRect>& ASaid, std::optional<TMyRect>& AWas) const
{
    AWas.reset();
    if (const auto it = m_placed.find(AWire); it != m_placed.end())
        AWas = it->second;
    else if (AWire < m_shapes && !ASaid)
        return false;
    else if (AWire < m_shapes)
        AWas = ASaid;
    return true;
}

void TLinkCrossings::eraseLegs(uint32_t AWire, const TMyRect& AWas)
{
    if (m_bandCount == 0)
        return;
    const double low = std::min(AWas.Top, AWas.Bottom), high = std::max(AWas.Top, AWas.Bottom);
    for (size_t b = bandOf(low), last = bandOf(high); b <= last; ++b) {
        settle(b);
        std::erase_if(m_bands[b], [&](const TLeg& l) {
            if (l.Wire != AWire)
                return false;
            // Counted once, in the band of its lower end.
            m_legCount -= bandOf(l.YLow) == b;
            return true;
        });
    }
}

bool TLinkCrossings::Replace(const TShapeHost& AHost, uint32_t AWire, const std::optional<TMyRect>& AWas)
{
    std::optional<TMyRect> was;
    if (!legsLay(AWire, AWas, was))
        return false;
    if (was)
        eraseLegs(AWire, *was);
    std::optional<TMyRect>& placed = m_placed[AWire];
    placed.reset();
    const TMyShape* s = AHost.GetShapeByNo(int(AWire));
    const TMyLinkLine* line = s ? AsJumpSource(AHost, *s) : nullptr;
    if (!line)
        return true;
    ForEachVerticalLegOf(*line, [&](TMyPoint A, TMyPoint B) {
        if (m_bandCount == 0) {
            m_bandCount = 1;
            m_top = 0;
            m_bandHeight = 1;
            m_bands.assign(1, {});
            m_bandAt.assign(1, m_epoch);
        }
        const TLeg leg{A.X, std::min(A.Y, B.Y), std::max(A.Y, B.Y), AWire};
        ++m_legCount;
        const TMyRect box{leg.X, leg.YLow, leg.X, leg.YHigh};
        placed = placed ? TMyRect{std::min(placed->Left, box.Left), std::min(placed->Top, box.Top),
                                  std::max(placed->Right, box.Right), std::max(placed->Bottom, box.Bottom)}
                        : box;
        for (size_t b = bandOf(leg.YLow), last = bandOf(leg.YHigh); b <= last; ++b) {
            settle(b);
            std::vector<TLeg>& band = m_bands[b];
            // After the wire's earlier legs of the same X: they keep the wire's own order.
            const auto at = std::upper_bound(band.begin(), band.end(), leg, [](const TLeg& a, const TLeg& l) {
                return Before(a.X, a.Wire, l.X, l.Wire);
            });
            band.insert(at, leg);
        }
    });
    return true;
}

bool TLinkCrossings::Renumber(const std::vector<int32_t>& AOldToNew, size_t ACount)
{
    if (AOldToNew.size() < m_shapes)
        return false;
    std::vector<char> taken(ACount, 0);
    for (const int32_t to : AOldToNew) {
        if (to >= 0 && (size_t(to) >= ACount || taken[size_t(to)]))
            return false;
        if (to >= 0)
            taken[size_t(to)] = 1;
    }
    std::vector<uint32_t> putIn;
    for (size_t no = 0; no < ACount; ++no)
        if (!taken[no])
            putIn.push_back(uint32_t(no));
    return Renumber(AOldToNew, ACount, putIn);
}

bool TLinkCrossings::Renumber(const std::vector<int32_t>& AOldToNew, size_t ACount, const std::vector<uint32_t>& APutIn)
{
    if (AOldToNew.size() < m_shapes)
        return false;
    settleAll();
    for (size_t b = 0; b < m_bandCount; ++b) {
        std::vector<TLeg>& band = m_bands[b];
        std::erase_if(band, [&](const TLeg& l) {
            if (l.Wire < AOldToNew.size() && AOldToNew[l.Wire] >= 0)
                return false;
            m_legCount -= bandOf(l.YLow) == b;
            return true;
        });
        bool sorted = true;
        for (size_t k = 0; k < band.size(); ++k) {
            band[k].Wire = uint32_t(AOldToNew[band[k].Wire]);
            sorted = sorted && (k == 0 || !Before(band[k].X, band[k].Wire, band[k - 1].X, band[k - 1].Wire));
        }
        // A change of z-order changes the order of wires at the same X.
        if (!sorted)
            std::stable_sort(band.begin(), band.end(),
                             [](const TLeg& a, const TLeg& l) { return Before(a.X, a.Wire, l.X, l.Wire); });
    }
    std::unordered_map<uint32_t, std::optional<TMyRect>> placed;
    for (const auto& [wire, box] : m_placed)
        if (wire < AOldToNew.size() && AOldToNew[wire] >= 0)
            placed.emplace(uint32_t(AOldToNew[wire]), box);
    // Shapes put in between have no legs here yet: whoever put them there names them
    // (their legs come in then), as it names any shape added.
    for (const uint32_t no : APutIn)
        placed.emplace(no, std::nullopt);
    m_placed = std::move(placed);
    // Old shapes past the list the index was gathered from had no legs unless placed.
    m_shapes = ACount;
    return true;
}

namespace {
// Renumberings the bands may wait on before every leg is brought to the present numbers:
// a leg follows each in turn when read, so a few. A removal and its undo cancel.
constexpr size_t kBandShifts = 2;
// More removed wires than this: every leg follows at once.
constexpr size_t kGoneWires = 64;
} // namespace

int64_t TLinkCrossings::wireNow(size_t ABand, uint32_t AWire) const
{
    int64_t no = AWire;
    for (size_t k = m_shifts.size() - (m_epoch - m_bandAt[ABand]); k < m_shifts.size() && no >= 0; ++k)
        no = uint64_t(no) < m_shifts[k].OldCount ? m_shifts[k].NewOf(uint32_t(no)) : -1;
    return no;
}

void TLinkCrossings::settle(size_t ABand)
{
    if (m_bandAt[ABand] == m_epoch)
        return;
    renumberBand(ABand, [&](uint32_t AWire) { return wireNow(ABand, AWire); });
    m_bandAt[ABand] = m_epoch;
}

void TLinkCrossings::settleAll()
{
    for (size_t b = 0; b < m_bandCount; ++b)
        settle(b);
    m_shifts.clear();
}

void TLinkCrossings::followNow(const TShapeShift& AShift)
{
    for (size_t b = 0; b < m_bandCount; ++b)
        followInBand(b, AShift);
}

void TLinkCrossings::followInBand(size_t ABand, const TShapeShift& AShift)
{
    // Wires below the first place keep their numbers.
    const uint32_t first = AShift.Removed.empty() ? AShift.Inserted.front() : AShift.Removed.front();
    renumberBand(ABand, [&](uint32_t AWire) -> int64_t {
        if (AWire < first)
            return AWire;
        return AWire < AShift.OldCount ? AShift.NewOf(AWire) : -1;
    });
}

template <class F>
void TLinkCrossings::renumberBand(size_t ABand, F ANewOf)
{
    std::vector<TLeg>& band = m_bands[ABand];
    size_t out = 0;
    for (size_t k = 0; k < band.size(); ++k) {
        TLeg l = band[k];
        const int64_t to = ANewOf(l.Wire);
        if (to < 0) {
            // A leg sits in each band it crosses and is counted in the one of its lower end.
            m_legCount -= bandOf(l.YLow) == ABand;
            continue;
        }
        l.Wire = uint32_t(to);
        band[out++] = l;
    }
    band.resize(out);
}

bool TLinkCrossings::Renumber(const TShapeShift& AShift, const std::vector<TGoneWire>* AGone)
{
    if (!AShift.Holds() || AShift.OldCount < m_shapes)
        return false;
    if (AShift.Removed.empty() && AShift.Inserted.empty()) {
        m_shapes = AShift.NewCount;
        return true;
    }
    // The legs of removed wires leave now, from the bands they reach; a removed wire whose
    // legs could lie anywhere makes every band follow at once.
    bool known = (AShift.Removed.empty() || (AGone && AGone->size() <= kGoneWires)) && m_shifts.size() < kBandShifts;
    std::vector<std::pair<uint32_t, TMyRect>> gone;
    if (known && !AShift.Removed.empty())
        for (const TGoneWire& w : *AGone) {
            std::optional<TMyRect> was;
            if (!legsLay(w.Wire, w.Was, was)) {
                known = false;
                break;
            }
            if (was)
                gone.emplace_back(w.Wire, *was);
        }
    if (known) {
        for (const auto& [wire, was] : gone)
            eraseLegs(wire, was);
        if (!m_shifts.empty() && AShift.Undoes(m_shifts.back())) {
            // The undo of the removal that waits last: the two cancel for the legs that waited
            // on it, and the bands brought to the numbers after it follow this one now.
            for (size_t b = 0; b < m_bandCount; ++b)
                if (m_bandAt[b] == m_epoch) {
                    followInBand(b, AShift);
                    m_bandAt[b] = m_epoch - 1;
                }
            m_shifts.pop_back();
            --m_epoch;
        } else {
            m_shifts.push_back(AShift);
            ++m_epoch;
        }
    } else {
        settleAll();
        followNow(AShift);
    }
    std::unordered_map<uint32_t, std::optional<TMyRect>> placed;
    for (const auto& [wire, box] : m_placed)
        if (const int64_t to = wire < AShift.OldCount ? AShift.NewOf(wire) : -1; to >= 0)
            placed.emplace(uint32_t(to), box);
    for (const uint32_t no : AShift.Inserted)
        placed.emplace(no, std::nullopt);
    m_placed = std::move(placed);
    m_shapes = AShift.NewCount;
    return true;
}

std::vector<TLinkCrossings::TLeg> TLinkCrossings::legs() const
{
    std::vector<TLeg> out;
    out.reserve(m_legCount);
    for (size_t b = 0; b < m_bandCount; ++b)
        for (TLeg l : m_bands[b])
            if (bandOf(l.YLow) == b)
                if (const int64_t to = wireNow(b, l.Wire); to >= 0) {
                    l.Wire = uint32_t(to);
                    out.push_back(l);
                }
    std::sort(out.begin(), out.end(), [](const TLeg& a, const TLeg& l) {
        return std::tie(a.X, a.Wire, a.YLow, a.YHigh) < std::tie(l.X, l.Wire, l.YLow, l.YHigh);
    });
    return out;
}

bool operator==(const TLinkCrossings& a, const TLinkCrossings& b)
{
    return a.m_legCount == b.m_legCount && a.legs() == b.legs();
}

void TLinkCrossings::Collect(TMyPoint P, TMyPoint Q, std::vector<float>& Xs) const
{
    if (m_bandCount == 0)
        return;
    const std::vector<TLeg>& band = m_bands[bandOf(P.Y)];
    const auto begin = band.begin();
    const auto end = band.end();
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
