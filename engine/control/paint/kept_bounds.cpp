#include "engine/control/paint/kept_bounds.h"

#include "engine/control/mycad.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/control/paint/text_bound_measurer.h"

#include "engine/shapes/link_crossings.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"
#include "engine/shapes/point_box.h"
#include "engine/shapes/rule_line.h"
#include "engine/shapes/shape_tree.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/image_canvas.h"
#include "platform/sys/side_by_side.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

std::vector<uint32_t> layerVisibilityKey(const std::vector<LayerRec>& ALayers)
{
    std::vector<uint32_t> key;
    key.reserve(ALayers.size());
    for (const LayerRec& l : ALayers)
        key.push_back(uint32_t(l.LayerId) << 1 | (l.Visible ? 1u : 0u));
    return key;
}

bool isStored(const TMyCAD& ACad, const TMyShape& s)
{
    const TShapeList& shapes = ACad.MyShapes();
    return s.ShapeNo >= 0 && size_t(s.ShapeNo) < shapes.size() && shapes[size_t(s.ShapeNo)].get() == &s;
}

// A wire about to be measured again or removed, and where its legs lay when the bounds it
// painted say so (measured, not reaching everywhere): what the crossings take to find them.
using TWireWas = TLinkCrossings::TGoneWire;

void noteWire(const TMyCAD& ACad, TPaintCache& ACache, const TMyShape& AShape, std::vector<TWireWas>& AWires)
{
    if (!ACache.CrossingsBuiltNow() || !dynamic_cast<const TMyLinkLine*>(&AShape))
        return;
    const uint32_t no = uint32_t(AShape.ShapeNo);
    const TRect was = ACache.BoundsOf(no);
    TWireWas w{no, std::nullopt};
    if (!was.IsEmpty() && int64_t(was.Right) - was.Left < (1 << 28) && int64_t(was.Bottom) - was.Top < (1 << 28)) {
        // A pixel's rounding either way, in drawing units.
        const double zoom = ACad.Zoom(), slack = 2 / zoom + 1;
        w.Was = TMyRect{float(was.Left / zoom - slack), float(was.Top / zoom - slack), float(was.Right / zoom + slack),
                        float(was.Bottom / zoom + slack)};
    }
    AWires.push_back(w);
}

// Whether s writes its information text about TextOutPoint. A text box writes its own
// lines, a dimension line its label along the line, and link points (junctions too) nothing;
// a hidden caption is not written at all.
bool writesCaptionAtTextPoint(const TMyShape& s)
{
    return s.CaptionShow() && !dynamic_cast<const TMyText*>(&s) && !dynamic_cast<const TMyRuleLine*>(&s)
           && !dynamic_cast<const TMyLinkPoint*>(&s);
}

void followWires(const TMyCAD& ACad, TPaintCache& ACache, const std::vector<TWireWas>& AWires)
{
    if (AWires.empty() || !ACache.CrossingsBuiltNow())
        return;
    // With many wires changed, or one whose legs could be anywhere, gathering the index
    // again on the next paint costs less.
    TLinkCrossings& index = ACache.Crossings();
    if (AWires.size() > 64 && AWires.size() * 8 > index.LegCount()) {
        ACache.DropCrossings();
        return;
    }
    for (const TWireWas& w : AWires)
        if (!index.Replace(ACad, w.Wire, w.Was)) {
            ACache.DropCrossings();
            return;
        }
}

// The metrics of the fonts a sample of the drawing's trees is measured in, noted while they
// are measured through the bound measurer on the caller's thread.
class TSampledFonts : public TTextMeasurer {
public:
    static constexpr size_t kMostFonts = 16;
    explicit TSampledFonts(const TTextMeasurer& ABound) : m_bound(ABound) {}
    TTextMetrics Metrics(const TLogFont& font) const override
    {
        const TTextMetrics m = m_bound.Metrics(font);
        if (Fonts.size() <= kMostFonts
            && std::none_of(Fonts.begin(), Fonts.end(), [&](const auto& f) { return f.first == font; }))
            Fonts.emplace_back(font, m);
        return m;
    }
    TSize Extent(const TLogFont& font, const QString& text, int32_t charExtra) const override
    {
        if (const std::optional<TSize> bound = TTextBoundMeasurer::BoundOf(Metrics(font), text, charExtra))
            return *bound;
        return m_bound.Extent(font, text, charExtra);
    }
    QPainterPath Outline(const TLogFont& font, const QString& text, int32_t charExtra) const override
    {
        return m_bound.Outline(font, text, charExtra);
    }
    std::optional<QFont> QtFont(const TLogFont& font, int32_t charExtra) const override
    {
        return m_bound.QtFont(font, charExtra);
    }
    bool Estimates() const override { return true; }

    // More than kMostFonts when the drawing has more.
    mutable std::vector<std::pair<TLogFont, TTextMetrics>> Fonts;

private:
    const TTextMeasurer& m_bound;
};

// What the bound measurer gives, from the sampled fonts alone, for a helper thread of a
// rebuild: the real measurer's fonts are not the helpers' to use. A tree that asks for
// anything else (another font, a line of other glyphs, an outline) is missed, and measured
// on the caller's thread afterwards.
class TSampledFontsOnly : public TTextMeasurer {
public:
    explicit TSampledFontsOnly(const std::vector<std::pair<TLogFont, TTextMetrics>>& AFonts) : m_fonts(AFonts) {}
    TTextMetrics Metrics(const TLogFont& font) const override
    {
        for (const auto& f : m_fonts)
            if (f.first == font)
                return f.second;
        Missed = true;
        return {};
    }
    TSize Extent(const TLogFont& font, const QString& text, int32_t charExtra) const override
    {
        const TTextMetrics m = Metrics(font);
        const std::optional<TSize> bound = TTextBoundMeasurer::BoundOf(m, text, charExtra);
        Missed = Missed || !bound;
        return bound.value_or(TSize{});
    }
    QPainterPath Outline(const TLogFont&, const QString&, int32_t) const override
    {
        Missed = true;
        return {};
    }
    std::optional<QFont> QtFont(const TLogFont&, int32_t) const override
    {
        Missed = true;
        return std::nullopt;
    }
    std::optional<QList<QGlyphRun>> GlyphRuns(const TLogFont&, const QString&, int32_t) const override
    {
        Missed = true;
        return std::nullopt;
    }
    bool Estimates() const override { return true; }

    mutable bool Missed = false;

private:
    const std::vector<std::pair<TLogFont, TTextMetrics>> m_fonts;
};

// A canvas that measures as AModel does, through AMeasurer.
std::unique_ptr<TImageCanvas> measuringLike(const TCanvas& AModel, std::shared_ptr<const TTextMeasurer> AMeasurer)
{
    auto c = std::make_unique<TImageCanvas>(1, 1);
    c->SetTextMeasurer(std::move(AMeasurer));
    c->SetLogFont(AModel.LogFont());
    c->SetTextCharacterExtra(AModel.TextCharacterExtra());
    c->SetIsPrinter(AModel.IsPrinter());
    return c;
}

} // namespace

TKeptBounds::TKeptBounds(const TMyCAD& ACad) : m_cad(ACad) {}

TKeptBounds::~TKeptBounds() = default;

TPaintCache& TKeptBounds::make() const
{
    m_cache = std::make_unique<TPaintCache>();
    return *m_cache;
}

void TKeptBounds::Drop() const
{
    if (m_cache)
        m_cache->Invalidate();
}

void TKeptBounds::SetParking(bool AOn)
{
    m_parking = AOn;
    // A parked set no step took is of no use.
    if (!AOn && m_parked && !m_parkedFor)
        DropParked();
}

void TKeptBounds::DropForDelete()
{
    if (!m_parking || !m_cache || !m_cache->IsValid() || !holds()) {
        Drop();
        return;
    }
    m_parked = std::move(m_cache);
    m_parkedFor = nullptr;
    // The picture and the crossings are of the drawing before the delete: an undo measures
    // the wires again at its paint.
    m_parked->DropView();
    m_parked->DropCrossings();
    m_parked->SetViewFollows(false);
}

void TKeptBounds::StepCommitted(const void* AStep)
{
    if (!m_parked)
        return;
    if (m_parking && !m_parkedFor && AStep)
        m_parkedFor = AStep;
    else
        DropParked();
}

void TKeptBounds::DropParked()
{
    KeepRoom(std::move(m_parked));
    m_parkedFor = nullptr;
}

void TKeptBounds::KeepRoom(std::unique_ptr<TPaintCache> AParked)
{
    // Bounds of a drawing larger than the one kept now keep their room for the paint that
    // measures it again (a million trees' arrays are costly to fetch anew): they take the
    // place of kept ones that no longer hold, or wait for the next paint that measures the
    // whole drawing.
    if (!AParked || (m_cache && m_cache->IsValid() && m_cache->Count() >= AParked->Count()))
        return;
    AParked->Invalidate();
    if (!m_cache || !m_cache->IsValid())
        m_cache = std::move(AParked);
    else
        m_spare = std::move(AParked);
}

std::unique_ptr<TPaintCache> TKeptBounds::TakeParked(const void* AStep)
{
    if (!m_parked || !AStep || m_parkedFor != AStep) {
        DropParked();
        return nullptr;
    }
    m_parkedFor = nullptr;
    return std::move(m_parked);
}

bool TKeptBounds::GiveBack(std::unique_ptr<TPaintCache> AParked, const std::vector<TMyShape*>& AChanged)
{
    if (!AParked || !AParked->IsValid() || AParked->Count() != m_cad.MyShapes().size()) {
        KeepRoom(std::move(AParked));
        return false;
    }
    m_cache = std::move(AParked);
    Forget(AChanged);
    return m_cache->IsValid();
}

bool TKeptBounds::holds() const { return Cache().Count() == m_cad.MyShapes().size(); }

TPaintKey TKeptBounds::key(const TCanvas& ACanvas) const
{
    return TPaintKey::Of(ACanvas, m_cad.Zoom(), m_cad.CrossLine(), m_cad.PixelWidth(), m_cad.PixelHeight());
}

TRect TKeptBounds::measureTree(const TMyShape& ARoot, const TCanvas& ACanvas, TTreeExtent& AExtent) const
{
    AExtent = TTreeExtent();
    TPointBox box;
    const auto add = [&](const TMyPoint& p) { box.AddFinite(p); };
    TRect r;
    const double zoom = m_cad.Zoom();
    const auto take = [&](const TMyShape& s) {
        r = r.United(s.GetPaintedBounds(ACanvas));
        for (const TMyPoint& p : s.ThePoints)
            add(p);
        for (const TMyPoint& p : s.LinkPoints)
            add(p);
        const bool caption = !s.Info().isEmpty() || !s.MultiInfo().isEmpty();
        // Only a point the tree paints about: an estimate at another zoom grows the box by
        // the pixels the tree reached beyond it, and a box side taken from a point nothing
        // is painted at moves with the zoom while the ticks, heads and pen by the outline
        // keep their pixels, so the estimate would leave them out.
        if (caption && writesCaptionAtTextPoint(s))
            add(s.TextOutPoint);
        if (!AExtent.SmallText && std::abs(std::lround(double(s.Font().Size()) * zoom)) < 4)
            AExtent.SmallText = caption || dynamic_cast<const TMyText*>(&s) || dynamic_cast<const TMyRuleLine*>(&s);
    };
    take(ARoot);
    if (ARoot.HasChildShapes())
        for (const TMyShape* d : CollectDescendants(m_cad, ARoot, TTreeOrder::ParentFirst))
            take(*d);
    AExtent.Points = box.Box;
    AExtent.HasPoints = box.Any;
    return r;
}

void TKeptBounds::Choose(const TCanvas& ACanvas, const TRect& AArea, TMyShapeNo& AOut)
{
    TPaintCache& cache = Cache();
    const TShapeList& shapes = m_cad.MyShapes();
    const TPaintKey paintKey = key(ACanvas);
    // A new zoom scales the kept bounds; the trees this paint reaches are measured below.
    const bool kept = holds() && (cache.IsValidFor(paintKey) || cache.Rescale(paintKey));
    if (!kept) {
        for (const auto& s : shapes)
            s->NormalizeBeforePaint();
        if (m_spare && m_spare->Count() > cache.Count())
            std::swap(cache, *m_spare);
        m_spare.reset();
        rebuild(ACanvas);
    }
    std::vector<uint32_t> hits;
    cache.Query(AArea, hits);
    int lastLayer = 0;
    bool lastVisible = false, known = false;
    for (uint32_t no : hits) {
        TMyShape* s = no < shapes.size() ? shapes[no].get() : nullptr;
        if (!s)
            continue;
        if (s->HasParentShape()) {
            // Forgotten, then joined to a tree: its painting is its root's now.
            if (kept && cache.IsEstimate(no))
                cache.Update(no, TRect(), TTreeExtent());
            continue;
        }
        if (!known || s->LayerId != lastLayer) {
            lastLayer = s->LayerId;
            lastVisible = m_cad.IsVisibleLayerByID(lastLayer);
            known = true;
        }
        if (!lastVisible)
            continue;
        if (kept) {
            s->NormalizeBeforePaint();
            if (s->HasChildShapes())
                for (TMyShape* d : CollectDescendants(m_cad, *s, TTreeOrder::ParentFirst))
                    d->NormalizeBeforePaint();
        }
        // An estimate inside the area changes nothing here: the tree is drawn either way
        // (a zoom step's whole view), and measured by a paint it only partly reaches. Trees
        // whose text was never shaped are measured by any paint that reaches them.
        if (cache.IsEstimate(no) && (cache.IsTextEstimate(no) || cache.BoundsOf(no).IsEmpty() || !AArea.Holds(cache.BoundsOf(no)))) {
            TTreeExtent extent;
            const TRect exact = measureTree(*s, ACanvas, extent);
            cache.Update(no, exact, extent);
            if (!exact.Intersects(AArea))
                continue;
        }
        AOut.push_back(no);
    }
    // The jump sources and the kept picture follow the layers' visibility.
    std::vector<uint32_t> layers = layerVisibilityKey(m_cad.MyLayers());
    if (layers != cache.CrossingsLayerKey()) {
        cache.DropCrossings();
        cache.DropView();
        cache.SetCrossingsLayerKey(std::move(layers));
    }
}

bool TKeptBounds::ViewKept(const TRect& AClip) const { return Cache().ViewCovers(AClip) && viewKeyHolds(); }

bool TKeptBounds::viewKeyHolds() const
{
    const TPaintCache& cache = Cache();
    if (!holds())
        return false;
    const TPaintKey& kept = cache.Key();
    return kept.Zoom == m_cad.Zoom() && kept.CrossLine == m_cad.CrossLine() && kept.Width == m_cad.PixelWidth()
           && kept.Height == m_cad.PixelHeight() && cache.ViewGrid() == m_cad.GridOperation()
           && cache.CrossingsLayerKey() == layerVisibilityKey(m_cad.MyLayers());
}

bool TKeptBounds::StaleViewArea(TRect& AArea)
{
    TPaintCache& cache = Cache();
    if (!cache.ViewStale())
        return false;
    TImageCanvas canvas(1, 1);
    if (!probe(canvas) || !viewKeyHolds()) {
        cache.DropView();
        return false;
    }
    // The trees forgotten or put in are measured as the paint would: normalised first, a
    // shape that joined a tree painting nothing of its own.
    const TShapeList& shapes = m_cad.MyShapes();
    cache.SetViewFollows(true);
    for (const uint32_t no : cache.StaleUnmeasured()) {
        TMyShape* s = no < shapes.size() ? shapes[no].get() : nullptr;
        if (!s)
            continue;
        if (s->HasParentShape()) {
            cache.Update(no, TRect(), TTreeExtent());
            continue;
        }
        if (!m_cad.IsVisibleLayerByID(s->LayerId))
            continue;
        s->NormalizeBeforePaint();
        if (s->HasChildShapes())
            for (TMyShape* d : CollectDescendants(m_cad, *s, TTreeOrder::ParentFirst))
                d->NormalizeBeforePaint();
        TTreeExtent extent;
        const TRect bounds = measureTree(*s, canvas, extent);
        cache.Update(no, bounds, extent);
    }
    // A wire hops over the wires it crosses, and close hops merge: one that crosses a
    // changed wire may paint anew anywhere along it.
    if (m_cad.CrossLine() && cache.ViewStale()) {
        std::vector<uint32_t> near;
        cache.Query(cache.StaleArea(), near);
        for (const uint32_t no : near)
            if (no < shapes.size() && dynamic_cast<const TMyLinkLine*>(shapes[no].get()))
                cache.AddStale(cache.BoundsOf(no));
    }
    cache.SetViewFollows(false);
    if (!cache.ViewStale() || !cache.StaleUnmeasured().empty()) {
        cache.DropView();
        return false;
    }
    AArea = cache.StaleArea().Intersected(cache.ViewArea());
    return true;
}

void TKeptBounds::rebuild(const TCanvas& ACanvas)
{
    // Shaping the text of every tree is most of what measuring a whole drawing costs, and a
    // paint shows a few of them: the trees start with bounds measured with text widths no
    // line exceeds, as estimates, and each paint measures those it reaches.
    const std::shared_ptr<const TTextMeasurer> exact =
        m_cad.TextMeasurer() ? m_cad.TextMeasurer() : DefaultTextMeasurer();
    const bool estimate = exact.get() == &ACanvas.TextMeasurer();
    TImageCanvas probe(1, 1);
    if (estimate) {
        probe.SetTextMeasurer(TTextBoundMeasurer::For(exact));
        probe.SetLogFont(ACanvas.LogFont());
        probe.SetTextCharacterExtra(ACanvas.TextCharacterExtra());
        probe.SetIsPrinter(ACanvas.IsPrinter());
    }
    const TCanvas& measuring = estimate ? probe : ACanvas;
    const TShapeList& shapes = m_cad.MyShapes();
    if (estimate && rebuildInParts(ACanvas, probe))
        return;
    Cache().Rebuild(key(ACanvas), shapes.size(), [&](uint32_t i, TTreeExtent& extent) {
        const TMyShape& s = *shapes[i];
        return s.HasParentShape() ? TRect() : measureTree(s, measuring, extent);
    });
    if (estimate)
        Cache().MarkEstimates();
}

bool TKeptBounds::rebuildInParts(const TCanvas& ACanvas, const TCanvas& AProbe)
{
    // Measuring reads the shapes and writes only what each shape keeps of its own measures,
    // so trees can be measured side by side; with text widths estimated from a few fonts'
    // metrics, no helper needs the real measurer. Below this many shapes a thread costs
    // more than the waiting it saves.
    constexpr size_t kPart = size_t(1) << 15;
    const TShapeList& shapes = m_cad.MyShapes();
    const size_t parts = PartsFor(shapes.size(), kPart, 4);
    if (parts <= 1)
        return false;
    // The fonts of the drawing, from trees spread over it.
    const auto sampled = std::make_shared<TSampledFonts>(AProbe.TextMeasurer());
    {
        const std::unique_ptr<TImageCanvas> sampling = measuringLike(AProbe, sampled);
        const size_t step = std::max<size_t>(1, shapes.size() / 512);
        for (size_t i = 0; i < shapes.size() && sampled->Fonts.size() <= TSampledFonts::kMostFonts; i += step)
            if (!shapes[i]->HasParentShape()) {
                TTreeExtent extent;
                measureTree(*shapes[i], *sampling, extent);
            }
    }
    if (sampled->Fonts.size() > TSampledFonts::kMostFonts)
        return false;
    std::vector<std::unique_ptr<TImageCanvas>> canvases(parts);
    std::vector<const TSampledFontsOnly*> measurers(parts, nullptr);
    for (size_t part = 1; part < parts; ++part) {
        const auto only = std::make_shared<TSampledFontsOnly>(sampled->Fonts);
        measurers[part] = only.get();
        canvases[part] = measuringLike(AProbe, only);
    }
    Cache().Rebuild(key(ACanvas), shapes.size(), parts, [&](size_t part, uint32_t i, TTreeExtent& extent) -> std::optional<TRect> {
        const TMyShape& s = *shapes[i];
        if (s.HasParentShape())
            return TRect();
        if (part == 0)
            return measureTree(s, AProbe, extent);
        measurers[part]->Missed = false;
        const TRect bounds = measureTree(s, *canvases[part], extent);
        if (measurers[part]->Missed)
            return std::nullopt;
        return bounds;
    });
    Cache().MarkEstimates();
    return true;
}

bool TKeptBounds::probe(TCanvas& AProbe) const
{
    if (!m_cache || !m_cache->IsValid() || !holds())
        return false;
    const TPaintKey& kept = m_cache->Key();
    AProbe.SetTextMeasurer(m_cad.TextMeasurer());
    AProbe.SetLogFont(kept.Font);
    AProbe.SetTextCharacterExtra(kept.Extra);
    AProbe.SetIsPrinter(kept.Printer);
    return &AProbe.TextMeasurer() == kept.Measurer && kept.Zoom == m_cad.Zoom() && kept.CrossLine == m_cad.CrossLine();
}

bool TKeptBounds::Remeasure(const std::vector<TMyShape*>& AMoved)
{
    TImageCanvas canvas(1, 1);
    if (!probe(canvas))
        return false;
    std::vector<TMyShape*> touched = AMoved;
    for (TMyLinkLine* line : m_cad.GetAttachedLinkLines(AMoved))
        touched.push_back(line);
    std::vector<char> done(m_cad.MyShapes().size(), 0);
    std::vector<TWireWas> wires;
    for (TMyShape* s : touched) {
        TMyShape* root = s && isStored(m_cad, *s) ? TopParentOf(m_cad, s) : nullptr;
        if (!root || done[size_t(root->ShapeNo)])
            continue;
        done[size_t(root->ShapeNo)] = 1;
        const uint32_t no = uint32_t(root->ShapeNo);
        noteWire(m_cad, *m_cache, *root, wires);
        root->NormalizeBeforePaint();
        for (TMyShape* d : CollectDescendants(m_cad, *root, TTreeOrder::ParentFirst))
            d->NormalizeBeforePaint();
        TTreeExtent extent;
        const TRect bounds = measureTree(*root, canvas, extent);
        m_cache->Update(no, bounds, extent);
    }
    followWires(m_cad, *m_cache, wires);
    return true;
}

void TKeptBounds::Forget(const std::vector<TMyShape*>& AShapes)
{
    if (!m_cache || !m_cache->IsValid())
        return;
    if (!holds()) {
        m_cache->Invalidate();
        return;
    }
    // Most of the drawing changed (an undo of a delete of all): measuring it again at the
    // next paint costs less than forgetting each tree and laying the grid out again.
    if (AShapes.size() > 4096 && AShapes.size() * 4 > m_cad.MyShapes().size()) {
        m_cache->Invalidate();
        return;
    }
    std::vector<TMyShape*> touched;
    for (TMyShape* s : AShapes)
        if (s && isStored(m_cad, *s))
            touched.push_back(s);
    for (TMyLinkLine* line : m_cad.GetAttachedLinkLines(touched))
        touched.push_back(line);
    // Each once: a wire is noted where it painted before it is forgotten.
    std::sort(touched.begin(), touched.end(), [](const TMyShape* a, const TMyShape* b) { return a->ShapeNo < b->ShapeNo; });
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    // The wires among them leave the crossing index from where they were, as they painted
    // before they changed.
    std::vector<TWireWas> wires;
    for (TMyShape* s : touched) {
        noteWire(m_cad, *m_cache, *s, wires);
        // A shape that joined a tree keeps no bounds of its own; the paint clears them.
        m_cache->Forget(uint32_t(s->ShapeNo));
        if (s->HasParentShape())
            if (TMyShape* root = TopParentOf(m_cad, s); root && root != s)
                m_cache->Forget(uint32_t(root->ShapeNo));
    }
    followWires(m_cad, *m_cache, wires);
}

void TKeptBounds::Appended(TMyShape& AShape)
{
    if (!m_cache || !m_cache->IsValid())
        return;
    if (m_cache->Count() + 1 != m_cad.MyShapes().size()) {
        m_cache->Invalidate();
        return;
    }
    m_cache->Grow(m_cad.MyShapes().size());
    Forget({&AShape});
}

void TKeptBounds::Removing(const std::vector<TMyShape*>& AShapes)
{
    m_goneWires.clear();
    m_goneNoted = false;
    if (!m_cache || !m_cache->IsValid() || !m_cache->CrossingsBuiltNow())
        return;
    for (const TMyShape* s : AShapes)
        if (s)
            noteWire(m_cad, *m_cache, *s, m_goneWires);
    m_goneNoted = true;
}

void TKeptBounds::Renumbered(const std::vector<int32_t>& AOldToNew, const TShapeShift* AShift)
{
    const bool noted = std::exchange(m_goneNoted, false);
    if (m_cache)
        m_cache->Renumber(AOldToNew, m_cad.MyShapes().size(), AShift, noted ? &m_goneWires : nullptr);
}

QStringList TKeptBounds::Problems() const
{
    QStringList out;
    if (!m_cache || !m_cache->IsValid())
        return out;
    const TPaintCache& cache = *m_cache;
    TImageCanvas canvas(1, 1);
    if (!probe(canvas))
        return out;   // measured with another measurer: not used again
    const TShapeList& shapes = m_cad.MyShapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
        const TMyShape& s = *shapes[i];
        const TRect want = s.HasParentShape() ? TRect() : m_cad.GetShapeTreePaintedBounds(s, canvas);
        const TRect have = cache.BoundsOf(uint32_t(i));
        // An estimate after a zoom need only hold what the tree paints.
        const bool within = have.Holds(want);
        if (cache.IsEstimate(uint32_t(i)) ? !within : !(want == have) && !(want.IsEmpty() && have.IsEmpty()))
            out << QStringLiteral("paint cache: shape %1 kept as (%2,%3,%4,%5), paints (%6,%7,%8,%9)")
                       .arg(i).arg(have.Left).arg(have.Top).arg(have.Right).arg(have.Bottom)
                       .arg(want.Left).arg(want.Top).arg(want.Right).arg(want.Bottom);
    }
    if (cache.CrossingsBuiltNow() && cache.CrossingsLayerKey() == layerVisibilityKey(m_cad.MyLayers())) {
        TLinkCrossings fresh;
        fresh.Build(m_cad);
        if (!(fresh == m_cache->Crossings()))
            out << QStringLiteral("paint cache: the kept wire crossings differ from the drawing's");
    }
    return out;
}

} // namespace tarvok
