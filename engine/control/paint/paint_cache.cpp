#include "engine/control/paint/paint_cache.h"

#include "platform/gdi/canvas.h"
#include "platform/sys/side_by_side.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace tarvok {

namespace {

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

// The bounds of a tree nobody has measured yet: they meet every area.
const TRect kEverywhere(-(1 << 29), -(1 << 29), 1 << 29, 1 << 29);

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
    m_stale = TRect();
    m_pending.clear();
}

namespace {
// More changed trees than this in one picture: drawing the view again costs less than
// following them.
constexpr size_t kStaleTrees = 256;
// Bounds this wide reach everywhere, or were never measured.
// Measured in 64 bits: a damaged drawing's bounds may span the whole 32-bit range.
bool reachesFar(const TRect& r)
{
    return int64_t(r.Right) - r.Left >= (1 << 28) || int64_t(r.Bottom) - r.Top >= (1 << 28);
}
} // namespace

void TPaintCache::staleBefore(uint32_t ASlot, bool AMeasuredLater)
{
    if (m_view.isNull())
        return;
    if (!m_viewFollows || m_pending.size() >= kStaleTrees) {
        DropView();
        return;
    }
    // A tree never measured since it was forgotten or put in was on no picture kept since
    // (every paint that reaches it measures it).
    const TRect was = boundsAt(ASlot);
    if (!reachesFar(was))
        m_stale = m_stale.United(was);
    if (AMeasuredLater)
        m_pending.push_back(ASlot);
}

void TPaintCache::staleAfter(const TRect& ABounds)
{
    if (m_view.isNull())
        return;
    if (reachesFar(ABounds))
        DropView();
    else
        m_stale = m_stale.United(ABounds);
}

void TPaintCache::AddStale(const TRect& AArea) { staleAfter(AArea); }

std::vector<uint32_t> TPaintCache::StaleUnmeasured() const
{
    std::vector<uint32_t> out;
    for (const uint32_t slot : m_pending)
        if (m_no[slot] != kNoShape && reachesFar(boundsAt(slot)))
            out.push_back(numberOf(slot));
    return out;
}

void TPaintCache::PatchView(const QImage& AImage, const TRect& AArea)
{
    if (m_view.isNull())
        return;
    // Only the part of the stale area on the picture need be drawn.
    const TRect need = m_stale.Intersected(m_viewArea);
    const bool covered = AArea.Holds(need);
    if (!covered || !StaleUnmeasured().empty()) {
        DropView();
        return;
    }
    if (!AImage.isNull() && !AArea.IsEmpty()) {
        QPainter p(&m_view);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(AArea.Left - m_viewArea.Left, AArea.Top - m_viewArea.Top), AImage);
    }
    m_stale = TRect();
    m_pending.clear();
}

void TPaintCache::KeepView(const QImage& AImage, const TRect& AArea, const TGridObject& AGrid)
{
    if (!m_valid || AImage.isNull())
        return;
    if (!m_view.isNull() && m_viewGrid == AGrid
        && int64_t(AArea.Width()) * AArea.Height() < int64_t(m_viewArea.Width()) * m_viewArea.Height())
        return;
    m_viewGrid = AGrid;
    // Shared, not copied: an image canvas ends its painter whenever its image is read, so
    // painting on after this writes into a copy of its own.
    m_view = AImage;
    m_viewArea = AArea;
    m_stale = TRect();
    m_pending.clear();
}

bool TPaintCache::ViewCovers(const TRect& AArea) const
{
    return m_valid && !m_view.isNull() && !ViewStale() && AArea.Left >= m_viewArea.Left && AArea.Top >= m_viewArea.Top
           && AArea.Right <= m_viewArea.Right && AArea.Bottom <= m_viewArea.Bottom;
}

void TPaintCache::Rebuild(const TPaintKey& AKey, std::vector<TRect> ABounds)
{
    Rebuild(AKey, std::move(ABounds), {});
}

void TPaintCache::Rebuild(const TPaintKey& AKey, std::vector<TRect> ABounds, std::vector<TTreeExtent> AExtents)
{
    const bool extents = AExtents.size() == ABounds.size();
    startRebuild(AKey, ABounds.size());
    for (uint32_t i = 0; i < ABounds.size(); ++i) {
        m_bounds[i] = ABounds[i];
        if (extents)
            setReach(i, m_bounds[i], AExtents[i]);
    }
    layOut();
}

namespace {

// The slots a rebuild for ACount shapes keeps room for. The arrays are as long as the
// drawing: were they sized exactly, the first shape appended after an open (a symbol
// dropped) would move every one of them, a copy of the whole drawing's entries into pages
// new to the process. Room only reserved costs no memory until a slot is taken in it.
size_t paintSlotRoom(size_t ACount) { return ACount + std::max<size_t>(ACount / 8, 1024); }

// Room for ARoom entries in an array whose entries are all written afresh next: the old
// ones are dropped first instead of copied.
template <class V>
void reserveFresh(V& AArray, size_t ARoom)
{
    if (AArray.capacity() >= ARoom)
        return;
    V().swap(AArray);
    AArray.reserve(ARoom);
}

} // namespace

size_t TPaintCache::Room() const
{
    return std::min({m_slot.capacity(), m_no.capacity(), m_noAt.capacity(), m_bounds.capacity(), m_reach.capacity(),
                     m_estimate.capacity(), m_at.capacity(), m_isLoose.capacity(), m_seen.capacity()});
}

void TPaintCache::startRebuild(const TPaintKey& AKey, size_t ACount)
{
    DropView();
    m_key = AKey;
    m_valid = true;
    const size_t room = paintSlotRoom(ACount);
    reserveFresh(m_bounds, room);
    reserveFresh(m_estimate, room);
    reserveFresh(m_at, room);
    reserveFresh(m_reach, room);
    reserveFresh(m_slot, room);
    reserveFresh(m_no, room);
    reserveFresh(m_noAt, room);
    // Written by the lay-out that ends the rebuild.
    reserveFresh(m_isLoose, room);
    reserveFresh(m_seen, room);
    m_bounds.assign(ACount, TRect());
    m_estimate.assign(ACount, 0);
    m_at.assign(ACount, m_key.Zoom);
    m_reach.assign(ACount, TReach());
    // Shape i in slot i.
    m_slot.resize(ACount);
    std::iota(m_slot.begin(), m_slot.end(), uint32_t(0));
    m_no.assign(m_slot.begin(), m_slot.end());
    m_noAt.assign(ACount, 0);
    m_epoch = 0;
    m_shifts.clear();
    m_free.clear();
}

void TPaintCache::measureInParts(size_t ACount, size_t AParts, const std::function<bool(size_t, uint32_t)>& AMeasure)
{
    const size_t parts = std::max<size_t>(1, std::min(AParts, ACount));
    std::vector<std::vector<uint32_t>> refused(parts);
    const auto walk = [&](size_t part) {
        const uint32_t from = uint32_t(ACount * part / parts), to = uint32_t(ACount * (part + 1) / parts);
        for (uint32_t i = from; i < to; ++i)
            if (!AMeasure(part, i) && part != 0)
                refused[part].push_back(i);
    };
    RunSideBySide(parts, walk);
    for (const std::vector<uint32_t>& part : refused)
        for (const uint32_t i : part)
            AMeasure(0, i);
}

uint32_t TPaintCache::takeSlot()
{
    uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = uint32_t(m_bounds.size());
        m_bounds.push_back(TRect());
        m_estimate.push_back(0);
        m_at.push_back(0);
        m_reach.push_back(TReach());
        m_no.push_back(kNoShape);
        m_noAt.push_back(m_epoch);
        m_isLoose.push_back(0);
        m_seen.push_back(0);
    }
    unmeasure(slot);
    m_isLoose[slot] = 0;
    return slot;
}

void TPaintCache::unmeasure(uint32_t ASlot)
{
    m_bounds[ASlot] = kEverywhere;
    m_estimate[ASlot] = 1;
    m_at[ASlot] = m_key.Zoom;
    m_reach[ASlot] = TReach();
}

void TPaintCache::freeSlot(uint32_t ASlot)
{
    m_no[ASlot] = kNoShape;
    m_bounds[ASlot] = TRect();
    m_estimate[ASlot] = 0;
    m_at[ASlot] = m_key.Zoom;
    m_reach[ASlot] = TReach();
    m_isLoose[ASlot] = 0;
    m_free.push_back(ASlot);
}

void TPaintCache::MarkEstimates()
{
    if (m_valid)
        for (size_t slot = 0; slot < m_estimate.size(); ++slot)
            m_estimate[slot] = m_no[slot] == kNoShape ? 0 : kTextEstimate;
}

void TPaintCache::setReach(uint32_t ASlot, const TRect& ABounds, const TTreeExtent& AExtent)
{
    TReach& r = m_reach[ASlot];
    r.Extent = AExtent;
    r.Zoom = m_key.Zoom;
    r.Known = true;
    r.Left = r.Top = r.Right = r.Bottom = 0;
    if (ABounds.IsEmpty() || !AExtent.HasPoints)
        return;
    const TRect p = PointsAt(AExtent.Points, m_key.Zoom);
    // Each margin in 64 bits, kept within the 32-bit range: damaged points lie anywhere.
    const auto margin = [](int32_t outer, int32_t inner) {
        return int32_t(std::clamp<int64_t>(int64_t(outer) - inner, 0, INT32_MAX));
    };
    r.Left = margin(p.Left, ABounds.Left);
    r.Top = margin(p.Top, ABounds.Top);
    r.Right = margin(ABounds.Right, p.Right);
    r.Bottom = margin(ABounds.Bottom, p.Bottom);
}

TRect TPaintCache::estimate(const TReach& AReach) const
{
    const TRect& whole = kEverywhere;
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

TRect TPaintCache::BoundsOf(uint32_t ARoot) const
{
    return ARoot < m_slot.size() ? boundsAt(m_slot[ARoot]) : TRect();
}

TRect TPaintCache::boundsAt(uint32_t ASlot) const
{
    if (m_no[ASlot] == kNoShape)
        return TRect();
    return m_at[ASlot] == m_key.Zoom ? m_bounds[ASlot] : estimate(m_reach[ASlot]);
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
    // Nothing is estimated here: a tree's bounds at the new zoom are made when a query
    // reaches it (BoundsOf), and the grid answers through its own zoom.
    DropView();
    m_key = AKey;
    return true;
}

int TPaintCache::cellX(int x) const { return std::clamp(x / m_cell - (x < 0 && x % m_cell != 0), 0, m_cols - 1); }

int TPaintCache::cellY(int y) const { return std::clamp(y / m_cell - (y < 0 && y % m_cell != 0), 0, m_rows - 1); }

namespace {

// Beyond this reach a tree is looked at by every query instead of widening them all.
constexpr int32_t kGridReach = 96;

} // namespace

void TPaintCache::layOut()
{
    const size_t n = m_bounds.size();
    // Every tree is kept at the zoom the grid is laid out for.
    for (uint32_t i = 0; i < n; ++i)
        if (m_at[i] != m_key.Zoom && m_no[i] != kNoShape) {
            m_bounds[i] = estimate(m_reach[i]);
            m_estimate[i] = 1;
            m_at[i] = m_key.Zoom;
        }
    m_gridZoom = m_key.Zoom;
    m_gridReach = 0;
    m_gridReachZoom = 0;
    // About two trees per cell over the control; shapes off the control land in the edge
    // cells, where the bounds test sorts them out.
    const double w = std::max(1, m_key.Width), h = std::max(1, m_key.Height);
    const double cells = std::max(1.0, double(m_slot.size()) / 2);
    const int byCount = std::max(16, int(std::ceil(std::sqrt(w * h / cells))));
    m_wide.clear();
    m_far.clear();
    m_unknownReach.clear();
    m_loose.clear();
    m_isLoose.assign(n, 0);
    m_seen.assign(n, 0);
    m_stamp = 0;
    TRect box;
    // The measured trees' mean size, each side taken at most a few cells of the count's.
    const double most = 16.0 * byCount;
    double sumW = 0, sumH = 0;
    size_t measured = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const TPlace where = place(i, box);
        if (where == TPlace::Far)
            m_far.push_back(i);
        if (where != TPlace::Cells)
            continue;
        const TReach& reach = m_reach[i];
        if (!reach.Known || !(reach.Zoom > 0)) {
            m_unknownReach.push_back(i);
        } else if (reach.Extent.HasPoints) {
            m_gridReach = std::max({m_gridReach, reach.Left, reach.Top, reach.Right, reach.Bottom});
            m_gridReachZoom = m_gridReachZoom > 0 ? std::min(m_gridReachZoom, reach.Zoom) : reach.Zoom;
            sumW += std::min(most, double(box.Width()));
            sumH += std::min(most, double(box.Height()));
            ++measured;
        }
    }
    // Cells smaller than the trees list each tree in many of them (a zoomed-in drawing of a
    // million small shapes: thirty cells a tree); cells about a tree's size list it in a few.
    const double side = measured ? std::ceil(std::sqrt(sumW / double(measured) * sumH / double(measured))) : 0.0;
    const int bySize = int(std::min(side, double(1 << 30)));
    m_cell = std::max(byCount, bySize);
    m_cols = std::clamp(int(std::ceil(w / m_cell)), 1, 2048);
    m_rows = std::clamp(int(std::ceil(h / m_cell)), 1, 2048);
    m_cell = std::max(m_cell, int(std::ceil(std::max(w / m_cols, h / m_rows))));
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
        if (place(i, box) != TPlace::Cells)
            continue;
        if (span(box, x0, y0, x1, y1) >= kMaxCells) {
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
        if (place(i, box) != TPlace::Cells || span(box, x0, y0, x1, y1) >= kMaxCells)
            continue;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                m_items[fill[size_t(y) * size_t(m_cols) + size_t(x)]++] = i;
    }
}

TPaintCache::TPlace TPaintCache::place(uint32_t ASlot, TRect& ABox) const
{
    // A tree covers its bounds and its points: an estimate at another zoom grows from them.
    const TRect& r = m_bounds[ASlot];
    if (r.IsEmpty() || m_no[ASlot] == kNoShape)
        return TPlace::None;
    const TReach& reach = m_reach[ASlot];
    // Bounds at this zoom only (at any other they reach everywhere), or nothing to paint at
    // another zoom.
    if (!reach.Known || !(reach.Zoom > 0) || !reach.Extent.HasPoints) {
        ABox = r;
        return TPlace::Cells;
    }
    if (reach.Extent.SmallText || std::max({reach.Left, reach.Top, reach.Right, reach.Bottom}) > kGridReach)
        return TPlace::Far;
    ABox = r.United(PointsAt(reach.Extent.Points, m_gridZoom));
    return TPlace::Cells;
}

void TPaintCache::Update(uint32_t ARoot, const TRect& ABounds)
{
    if (!m_valid || ARoot >= m_slot.size())
        return;
    Update(ARoot, ABounds, TTreeExtent());
    const uint32_t slot = m_slot[ARoot];
    m_reach[slot].Known = false;
    makeLoose(slot);
}

void TPaintCache::Update(uint32_t ARoot, const TRect& ABounds, const TTreeExtent& AExtent)
{
    if (!m_valid || ARoot >= m_slot.size())
        return;
    const uint32_t slot = m_slot[ARoot];
    staleBefore(slot, false);
    staleAfter(ABounds);
    // Bounds that shrank, at the grid's zoom and over the points they had, stay inside
    // the cells the grid gave them.
    const TReach& was = m_reach[slot];
    const bool inside = !m_isLoose[slot] && m_key.Zoom == m_gridZoom && m_at[slot] == m_gridZoom && was.Known
                        && AExtent.HasPoints && m_bounds[slot].Holds(ABounds)
                        && m_bounds[slot].Holds(PointsAt(AExtent.Points, m_gridZoom));
    m_bounds[slot] = ABounds;
    m_estimate[slot] = 0;
    m_at[slot] = m_key.Zoom;
    setReach(slot, ABounds, AExtent);
    const TReach& now = m_reach[slot];
    const bool reachHolds = std::max({now.Left, now.Top, now.Right, now.Bottom}) <= m_gridReach && !AExtent.SmallText;
    // Many moved trees make every query scan them; lay the grid out afresh instead.
    if (!(inside && reachHolds) && !ABounds.IsEmpty())
        makeLoose(slot);
    else if (inside)
        m_gridReachZoom = m_gridReachZoom > 0 ? std::min(m_gridReachZoom, m_key.Zoom) : m_key.Zoom;
}

void TPaintCache::makeLoose(uint32_t ASlot)
{
    if (!m_isLoose[ASlot]) {
        m_isLoose[ASlot] = 1;
        m_loose.push_back(ASlot);
    }
    if (m_loose.size() > 1024 && m_loose.size() * 8 > m_slot.size())
        layOut();
}

void TPaintCache::Forget(uint32_t ARoot)
{
    if (!m_valid || ARoot >= m_slot.size())
        return;
    const uint32_t slot = m_slot[ARoot];
    staleBefore(slot, true);
    unmeasure(slot);
    makeLoose(slot);
}

void TPaintCache::Grow(size_t ACount)
{
    if (!m_valid || ACount <= m_slot.size())
        return;
    while (m_slot.size() < ACount) {
        const uint32_t slot = takeSlot();
        setNumber(slot, uint32_t(m_slot.size()));
        m_slot.push_back(slot);
        staleBefore(slot, true);
        makeLoose(slot);
    }
}

namespace {

// Checks that AOldToNew takes the old shapes to distinct numbers below ACount, and finds
// the numbers none took (ascending) and how many were kept. A map that keeps the order (a
// delete, an insert) is checked by that order alone, without a table of the numbers taken;
// ADown says that no kept shape moved up, AUp that none moved down.
bool readRenumbering(const std::vector<int32_t>& AOldToNew, size_t ACount, std::vector<uint32_t>& APutIn,
                     size_t& AKept, bool& ADown, bool& AUp)
{
    APutIn.clear();
    AKept = 0;
    ADown = AUp = true;
    size_t next = 0;
    bool ordered = true;
    for (size_t i = 0; i < AOldToNew.size(); ++i) {
        const int32_t to = AOldToNew[i];
        if (to < 0)
            continue;
        if (size_t(to) >= ACount)
            return false;
        ++AKept;
        ADown = ADown && size_t(to) <= i;
        AUp = AUp && size_t(to) >= i;
        if (size_t(to) < next) {
            ordered = false;
            break;
        }
        for (; next < size_t(to); ++next)
            APutIn.push_back(uint32_t(next));
        next = size_t(to) + 1;
    }
    if (ordered) {
        for (; next < ACount; ++next)
            APutIn.push_back(uint32_t(next));
        return true;
    }
    ADown = AUp = false;
    APutIn.clear();
    AKept = 0;
    std::vector<char> taken(ACount, 0);
    for (const int32_t to : AOldToNew) {
        if (to < 0)
            continue;
        if (size_t(to) >= ACount || taken[size_t(to)])
            return false;
        taken[size_t(to)] = 1;
        ++AKept;
    }
    for (size_t no = 0; no < ACount; ++no)
        if (!taken[no])
            APutIn.push_back(uint32_t(no));
    return true;
}

} // namespace

void TPaintCache::Renumber(const std::vector<int32_t>& AOldToNew, size_t ACount, const TShapeShift* AShift,
                           const std::vector<TLinkCrossings::TGoneWire>* AGone)
{
    if (!m_valid)
        return;
    if (AOldToNew.size() != m_slot.size()) {
        Invalidate();
        return;
    }
    if (AShift && AShift->Holds() && AShift->OldCount == m_slot.size() && AShift->NewCount == ACount) {
        shift(*AShift, AGone);
        return;
    }
    // The numbers are written below for the trees that move.
    settleNumbers();
    std::vector<uint32_t> putIn;
    size_t kept = 0;
    bool down = false, up = false;
    if (!readRenumbering(AOldToNew, ACount, putIn, kept, down, up)) {
        Invalidate();
        return;
    }
    // Most of the list put in at once (an undo of a delete of all): measuring the drawing
    // again at the next paint costs less than following it here.
    if (putIn.size() > 4096 && putIn.size() * 4 > ACount) {
        Invalidate();
        return;
    }
    // A map that keeps the order leaves the kept picture stale where removed trees were and
    // new ones will be; another changes which tree paints over which.
    if (!down && !up)
        DropView();
    // The crossings follow the new numbers.
    if (m_crossingsBuilt && !m_crossings.Renumber(AOldToNew, ACount, putIn))
        DropCrossings();
    // No tree's bounds change: each kept tree takes its slot to its new number, the slots of
    // removed ones are given up, and the shapes put in between get fresh ones and wait, as
    // appended ones do, for whoever put them there to name them. A delete or an insert
    // moves the slots in place, and only the shapes that moved are told their number.
    bool freed = false;
    const auto follow = [&](size_t i) {
        const uint32_t slot = m_slot[i];
        if (const int32_t to = AOldToNew[i]; to < 0) {
            staleBefore(slot, false);
            freeSlot(slot);
            freed = true;
        } else if (size_t(to) != i) {
            m_slot[size_t(to)] = slot;
            m_no[slot] = uint32_t(to);
        }
    };
    const size_t old = m_slot.size();
    if (down) {
        for (size_t i = 0; i < old; ++i)
            follow(i);
        m_slot.resize(ACount, kNoShape);
    } else if (up) {
        if (ACount > old)
            m_slot.resize(ACount, kNoShape);
        for (size_t i = old; i-- > 0;)
            follow(i);
        m_slot.resize(ACount);
    } else {
        TPerShape<uint32_t> nextSlot;
        nextSlot.reserve(paintSlotRoom(ACount));
        nextSlot.assign(ACount, kNoShape);
        for (size_t i = 0; i < old; ++i) {
            if (const int32_t to = AOldToNew[i]; to >= 0) {
                nextSlot[size_t(to)] = m_slot[i];
                m_no[m_slot[i]] = uint32_t(to);
            } else {
                freeSlot(m_slot[i]);
                freed = true;
            }
        }
        m_slot.swap(nextSlot);
    }
    if (freed)
        for (std::vector<uint32_t>* list : {&m_wide, &m_far, &m_unknownReach, &m_loose})
            std::erase_if(*list, [this](uint32_t slot) { return m_no[slot] == kNoShape; });
    placeAdded(slotsFor(putIn), ACount);
}

std::vector<uint32_t> TPaintCache::slotsFor(const std::vector<uint32_t>& APutIn)
{
    std::vector<uint32_t> added;
    added.reserve(APutIn.size());
    for (const uint32_t no : APutIn) {
        const uint32_t slot = takeSlot();
        m_slot[no] = slot;
        setNumber(slot, no);
        staleBefore(slot, true);
        added.push_back(slot);
    }
    return added;
}

void TPaintCache::placeAdded(const std::vector<uint32_t>& AAdded, size_t ACount)
{
    // Many shapes put in at once: one lay-out costs less than scanning them at every query.
    if (AAdded.size() > 1024 && AAdded.size() * 8 > ACount) {
        layOut();
        return;
    }
    for (const uint32_t slot : AAdded)
        makeLoose(slot);
}

void TPaintCache::settleNumbers()
{
    if (!m_shifts.empty())
        writeNumbers();
}

void TPaintCache::writeNumbers()
{
    for (size_t no = 0; no < m_slot.size(); ++no)
        m_no[m_slot[no]] = uint32_t(no);
    std::fill(m_noAt.begin(), m_noAt.end(), m_epoch);
    m_shifts.clear();
}

namespace {
// Renumberings whose numbers wait in the cache before they are written out, and the most
// places they may hold together: a lookup applies each, and a paint looks up thousands.
constexpr size_t kWaitingShifts = 32;
constexpr size_t kWaitingPlaces = 1024;
} // namespace

void TPaintCache::shift(const TShapeShift& AShift, const std::vector<TLinkCrossings::TGoneWire>* AGone)
{
    const std::vector<uint32_t>& gone = AShift.Removed;
    const std::vector<uint32_t>& putIn = AShift.Inserted;
    const size_t count = AShift.NewCount;
    // Most of the list put in at once (an undo of a delete of all): measuring the drawing
    // again at the next paint costs less than following it here.
    if (putIn.size() > 4096 && putIn.size() * 4 > count) {
        Invalidate();
        return;
    }
    if (m_crossingsBuilt && !m_crossings.Renumber(AShift, AGone))
        DropCrossings();
    if (!gone.empty()) {
        for (const uint32_t no : gone) {
            const uint32_t slot = m_slot[no];
            staleBefore(slot, false);
            freeSlot(slot);
        }
        // The slots between two removed places move down by the places below them.
        size_t to = gone.front();
        for (size_t k = 0; k < gone.size(); ++k) {
            const size_t from = size_t(gone[k]) + 1, end = k + 1 < gone.size() ? size_t(gone[k + 1]) : m_slot.size();
            std::memmove(m_slot.data() + to, m_slot.data() + from, (end - from) * sizeof(uint32_t));
            to += end - from;
        }
        m_slot.resize(count);
        for (std::vector<uint32_t>* list : {&m_wide, &m_far, &m_unknownReach, &m_loose})
            std::erase_if(*list, [this](uint32_t slot) { return m_no[slot] == kNoShape; });
    }
    // Every other tree's number follows when asked for; after a large change, or many
    // small ones, they are written out at once.
    const bool wait = m_shifts.size() < kWaitingShifts && gone.size() + putIn.size() <= kWaitingPlaces;
    if (wait && !m_numberedSince && !m_shifts.empty() && AShift.Undoes(m_shifts.back())) {
        // The undo of the removal that waits last, no number written since: the two cancel.
        m_shifts.pop_back();
        --m_epoch;
    } else if (wait) {
        m_shifts.push_back(AShift);
        ++m_epoch;
        m_numberedSince = false;
    }
    if (!putIn.empty()) {
        // From the top, the slots between two places put in move up by the places below.
        m_slot.resize(count, kNoShape);
        size_t end = count;
        for (size_t j = putIn.size(); j-- > 0;) {
            const size_t from = size_t(putIn[j]) + 1;
            std::memmove(m_slot.data() + from, m_slot.data() + from - (j + 1), (end - from) * sizeof(uint32_t));
            end = putIn[j];
        }
        const std::vector<uint32_t> added = slotsFor(putIn);
        if (!wait)
            writeNumbers();
        placeAdded(added, count);
        return;
    }
    if (!wait)
        writeNumbers();
}

bool TPaintCache::Near(TPoint APoint, int AMargin, double AZoom, size_t AShapes, std::vector<uint32_t>& AOut) const
{
    if (!m_valid || m_slot.size() != AShapes || m_key.Zoom != AZoom)
        return false;
    Query(TRect(APoint.X - AMargin, APoint.Y - AMargin, APoint.X + AMargin + 1, APoint.Y + AMargin + 1), AOut);
    return true;
}

int32_t TPaintCache::gridMargin() const
{
    if (m_key.Zoom == m_gridZoom || !(m_gridZoom > 0))
        return 0;
    // A grid tree's bounds at the kept zoom are its points there widened by its reach
    // (grown on zoom-in as estimate() grows it); seen at the grid's zoom they lie within
    // its points there widened by that reach in the grid's pixels and the rounding of both.
    const double k = m_gridZoom / m_key.Zoom;
    const double ratio = m_gridReachZoom > 0 ? m_key.Zoom / m_gridReachZoom : 1;
    const double side = std::ceil(m_gridReach * (ratio > 1 ? 2 * ratio : 1)) + 2;
    return Pixel(std::ceil(side * k + 2 * k + 2));
}

void TPaintCache::collect(const TRect& AArea, std::vector<uint32_t>& AOut) const
{
    const auto take = [&](uint32_t slot) {
        if (m_seen[slot] != m_stamp) {
            m_seen[slot] = m_stamp;
            if (boundsAt(slot).Intersects(AArea))
                AOut.push_back(numberOf(slot));
        }
    };
    // The area as the grid's cells see it.
    TRect inGrid = AArea;
    if (m_key.Zoom != m_gridZoom) {
        const double k = m_gridZoom / m_key.Zoom;
        const int32_t margin = gridMargin();
        inGrid = TRect(Pixel(std::floor(AArea.Left * k)) - margin, Pixel(std::floor(AArea.Top * k)) - margin,
                       Pixel(std::ceil(AArea.Right * k)) + margin, Pixel(std::ceil(AArea.Bottom * k)) + margin);
    }
    const int x0 = cellX(inGrid.Left), y0 = cellY(inGrid.Top);
    const int x1 = cellX(inGrid.Right - 1), y1 = cellY(inGrid.Bottom - 1);
    // An area over most of the grid: one pass over the bounds is cheaper and in order.
    if (int64_t(x1 - x0 + 1) * (y1 - y0 + 1) * 2 >= int64_t(m_cols) * m_rows) {
        for (uint32_t no = 0; no < m_slot.size(); ++no)
            if (boundsAt(m_slot[no]).Intersects(AArea))
                AOut.push_back(no);
        return;
    }
    for (int y = y0; y <= y1; ++y) {
        const size_t row = size_t(y) * size_t(m_cols);
        for (uint32_t k = m_cellStart[row + size_t(x0)], end = m_cellStart[row + size_t(x1) + 1]; k < end; ++k)
            take(m_items[k]);
    }
    for (const std::vector<uint32_t>* list : {&m_wide, &m_far, &m_loose})
        for (uint32_t i : *list)
            take(i);
    if (m_key.Zoom != m_gridZoom)
        for (uint32_t i : m_unknownReach)
            take(i);
    std::sort(AOut.begin(), AOut.end());
}

void TPaintCache::Query(const TRect& AArea, std::vector<uint32_t>& AOut) const
{
    AOut.clear();
    if (!m_valid || AArea.IsEmpty())
        return;
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    collect(AArea, AOut);
}

} // namespace tarvok
