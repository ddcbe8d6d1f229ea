// Painting of the drawing control: the paint notification, the off-screen picture of the
// requested area, the shapes that reach it, the selection's hot handles, and the overlay
// canvas the control draws its marks on between paints.
//
// A partial repaint paints exactly the pixels a full repaint paints there: shapes are
// chosen by the pixels they may paint (GetPaintedBounds), never by their points alone,
// and the canvas origin moves instead of the shapes, so every pixel lands where it would.
#include "engine/control/mycad.h"

#include "engine/control/paint/paint_cache.h"
#include "engine/control/paint/text_bound_measurer.h"

#include "engine/shapes/link_crossings.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/point_box.h"
#include "engine/shapes/rule_line.h"
#include "engine/shapes/text_box.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/image_canvas.h"
#include "platform/sys/printer_device.h"
#include "platform/gdi/xor_overlay.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tarvok {

namespace {

bool Intersects(const TRect& a, const TRect& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Contains(const TRect& outer, const TRect& inner)
{
    return !inner.IsEmpty() && inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right
           && inner.Bottom <= outer.Bottom;
}


std::vector<uint32_t> layerVisibilityKey(const std::vector<LayerRec>& ALayers)
{
    std::vector<uint32_t> key;
    key.reserve(ALayers.size());
    for (const LayerRec& l : ALayers)
        key.push_back(uint32_t(l.LayerId) << 1 | (l.Visible ? 1u : 0u));
    return key;
}

} // namespace

// ---- the paint notification ----

bool TMyCAD::Paint(QPainter& APainter, const TRect& AClip)
{
    if (Processing)
        return false;
    const QScopedValueRollback busy(Processing, true);
    const TRect clip = AClip.Normalized();
    if (clip.IsEmpty())
        return true;
    // A highlight the control forgot without taking its mark away (the shape was deleted,
    // the tool changed) must not stay on the screen.
    if (!mcHotLinkShape && FOverlays.ClearHotLink())
        RepaintOverlay();
    TPaintCache& cache = paintCache();
    APainter.save();
    APainter.setCompositionMode(QPainter::CompositionMode_Source);
    APainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (viewKept(clip)) {
        const TRect& v = cache.ViewArea();
        APainter.drawImage(QPoint(clip.Left, clip.Top), cache.View(),
                           QRect(clip.Left - v.Left, clip.Top - v.Top, clip.Width(), clip.Height()));
    } else {
        {
            // The screen paint normalises the shapes it reaches and keeps what it measured.
            const QScopedValueRollback screen(FScreenPaint, true);
            DrawOffscreen(clip);
        }
        APainter.drawImage(QPoint(clip.Left, clip.Top), FMytmpBitmap->Image());
        cache.KeepView(FMytmpBitmap->Image(), clip, FGridOperation);
    }
    APainter.restore();
    {
        // Handles go onto the control only, so exports and prints never show them.
        APainter.save();
        TPainterCanvas hots(APainter, clip.ToQRect());
        hots.SetTextMeasurer(FTextMeasurer);
        DrawSelectionHots(hots);
        APainter.restore();
    }
    if (OnPaint)
        OnPaint(this);
    return true;
}

void TMyCAD::DrawOffscreen(const TRect& AClip)
{
    const TRect clip = AClip.Normalized();
    // A fresh canvas each time: nothing one paint leaves in the canvas reaches the next.
    FMytmpBitmap = std::make_unique<TImageCanvas>(clip.Width(), clip.Height(), FColorOfBackGround);
    FMytmpBitmap->SetTextMeasurer(FTextMeasurer);
    FillBackground(*FMytmpBitmap);
    DrawBkBitmap(*FMytmpBitmap, -clip.Left, -clip.Top, false);
    DrawGrid(*FMytmpBitmap, clip);
    DrawAllShape(*FMytmpBitmap, clip);
}

void TMyCAD::NormalizeShapesBeforePaint()
{
    for (const auto& s : FStore.Shapes())
        s->NormalizeBeforePaint();
}

// ---- shapes ----

TRect TMyCAD::GetShapeTreePaintedBounds(const TMyShape& AShape, const TCanvas& ACanvas) const
{
    TRect r = AShape.GetPaintedBounds(ACanvas);
    if (AShape.HasChildShapes())
        for (const TMyShape* d : CollectDescendants(*this, AShape, TTreeOrder::ParentFirst))
            r = r.United(d->GetPaintedBounds(ACanvas));
    return r;
}

TRect TMyCAD::measureTree(const TMyShape& ARoot, const TCanvas& ACanvas, TTreeExtent& AExtent) const
{
    AExtent = TTreeExtent();
    TPointBox box;
    const auto add = [&](const TMyPoint& p) { box.AddFinite(p); };
    TRect r;
    const auto take = [&](const TMyShape& s) {
        r = r.United(s.GetPaintedBounds(ACanvas));
        for (const TMyPoint& p : s.ThePoints)
            add(p);
        for (const TMyPoint& p : s.LinkPoints)
            add(p);
        const bool caption = !s.Info().isEmpty() || !s.MultiInfo().isEmpty();
        if (caption)
            add(s.TextOutPoint);
        if (!AExtent.SmallText && std::abs(std::lround(double(s.Font().Size()) * FZoom)) < 4)
            AExtent.SmallText = caption || dynamic_cast<const TMyText*>(&s) || dynamic_cast<const TMyRuleLine*>(&s);
    };
    take(ARoot);
    if (ARoot.HasChildShapes())
        for (const TMyShape* d : CollectDescendants(*this, ARoot, TTreeOrder::ParentFirst))
            take(*d);
    AExtent.Points = box.Box;
    AExtent.HasPoints = box.Any;
    return r;
}

// Every top-level tree of a visible layer whose painting reaches the area, by a walk of
// the whole drawing: prints, exports and pictures, which paint once.
void TMyCAD::chooseByWalk(const TCanvas& ACanvas, const TRect& AArea)
{
    // Layers are few; remember the last one asked about.
    int lastLayer = 0;
    bool lastVisible = false, known = false;
    for (const auto& owned : FStore.Shapes()) {
        const TMyShape& s = *owned;
        if (s.HasParentShape())
            continue;
        if (!known || s.LayerId != lastLayer) {
            lastLayer = s.LayerId;
            lastVisible = IsVisibleLayerByID(lastLayer);
            known = true;
        }
        if (lastVisible && Intersects(GetShapeTreePaintedBounds(s, ACanvas), AArea))
            FWillDrawShapesNo.push_back(uint32_t(s.ShapeNo));
    }
}

// The same trees from the kept bounds. A drawing changed since they were measured is
// normalised whole and measured again; otherwise only the trees the area reaches are
// normalised, which leaves them as they were measured.
void TMyCAD::chooseFromPaintCache(const TCanvas& ACanvas, const TRect& AArea)
{
    TPaintCache& cache = paintCache();
    const TPaintKey key = screenKey(ACanvas);
    // A new zoom scales the kept bounds; the trees this paint reaches are measured below.
    const bool kept = screenCacheHolds() && (cache.IsValidFor(key) || cache.Rescale(key));
    if (!kept) {
        NormalizeShapesBeforePaint();
        rebuildPaintCache(ACanvas);
    }
    std::vector<uint32_t> hits;
    cache.Query(AArea, hits);
    int lastLayer = 0;
    bool lastVisible = false, known = false;
    for (uint32_t no : hits) {
        TMyShape* s = no < FStore.Shapes().size() ? FStore.Shapes()[no].get() : nullptr;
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
            lastVisible = IsVisibleLayerByID(lastLayer);
            known = true;
        }
        if (!lastVisible)
            continue;
        if (kept) {
            s->NormalizeBeforePaint();
            if (s->HasChildShapes())
                for (TMyShape* d : CollectDescendants(*this, *s, TTreeOrder::ParentFirst))
                    d->NormalizeBeforePaint();
        }
        // An estimate inside the area changes nothing here: the tree is drawn either way
        // (a zoom step's whole view), and measured by a paint it only partly reaches. Trees
        // whose text was never shaped are measured by any paint that reaches them.
        if (cache.IsEstimate(no) && (cache.IsTextEstimate(no) || !Contains(AArea, cache.BoundsOf(no)))) {
            TTreeExtent extent;
            const TRect exact = measureTree(*s, ACanvas, extent);
            cache.Update(no, exact, extent);
            if (!Intersects(exact, AArea))
                continue;
        }
        FWillDrawShapesNo.push_back(no);
    }
    // The jump sources and the kept picture follow the layers' visibility.
    std::vector<uint32_t> layers = layerVisibilityKey(FMyLayers);
    if (layers != cache.CrossingsLayerKey()) {
        cache.DropCrossings();
        cache.DropView();
        cache.SetCrossingsLayerKey(std::move(layers));
    }
}

TPaintKey TMyCAD::screenKey(const TCanvas& ACanvas) const
{
    return TPaintKey::Of(ACanvas, FZoom, FCrossLine, FWidth, FHeight);
}

bool TMyCAD::screenCacheHolds() const { return paintCache().Count() == FStore.Shapes().size(); }

bool TMyCAD::viewKept(const TRect& AClip) const
{
    const TPaintCache& cache = paintCache();
    if (!cache.ViewCovers(AClip) || !screenCacheHolds())
        return false;
    const TPaintKey& key = cache.Key();
    return key.Zoom == FZoom && key.CrossLine == FCrossLine && key.Width == FWidth && key.Height == FHeight
           && cache.ViewGrid() == FGridOperation && cache.CrossingsLayerKey() == layerVisibilityKey(FMyLayers);
}

void TMyCAD::rebuildPaintCache(const TCanvas& ACanvas)
{
    // Shaping the text of every tree is most of what measuring a whole drawing costs, and a
    // paint shows a few of them: the trees start with bounds measured with text widths no
    // line exceeds, as estimates, and each paint measures those it reaches.
    const std::shared_ptr<const TTextMeasurer> exact = FTextMeasurer ? FTextMeasurer : DefaultTextMeasurer();
    const bool estimate = exact.get() == &ACanvas.TextMeasurer();
    TImageCanvas probe(1, 1);
    if (estimate) {
        probe.SetTextMeasurer(TTextBoundMeasurer::For(exact));
        probe.SetLogFont(ACanvas.LogFont());
        probe.SetTextCharacterExtra(ACanvas.TextCharacterExtra());
        probe.SetIsPrinter(ACanvas.IsPrinter());
    }
    const TCanvas& measuring = estimate ? probe : ACanvas;
    std::vector<TRect> bounds(FStore.Shapes().size());
    std::vector<TTreeExtent> extents(FStore.Shapes().size());
    for (size_t i = 0; i < FStore.Shapes().size(); ++i) {
        const TMyShape& s = *FStore.Shapes()[i];
        if (!s.HasParentShape())
            bounds[i] = measureTree(s, measuring, extents[i]);
    }
    paintCache().Rebuild(screenKey(ACanvas), std::move(bounds), std::move(extents));
    if (estimate)
        paintCache().MarkEstimates();
}

TPaintCache& TMyCAD::paintCache() const
{
    if (!FPaintCache)
        FPaintCache = std::make_unique<TPaintCache>();
    return *FPaintCache;
}

const TPaintCache& TMyCAD::PaintCache() const { return paintCache(); }

void TMyCAD::repaintView() { Host().RepaintAll(); }

bool TMyCAD::paintProbe(TCanvas& AProbe) const
{
    if (!FPaintCache || !FPaintCache->IsValid() || !screenCacheHolds())
        return false;
    const TPaintKey& key = FPaintCache->Key();
    AProbe.SetTextMeasurer(FTextMeasurer);
    AProbe.SetLogFont(key.Font);
    AProbe.SetTextCharacterExtra(key.Extra);
    AProbe.SetIsPrinter(key.Printer);
    return &AProbe.TextMeasurer() == key.Measurer && key.Zoom == FZoom && key.CrossLine == FCrossLine;
}

void TMyCAD::repaintMoved(const std::vector<TMyShape*>& AMoved)
{
    TImageCanvas probe(1, 1);
    if (!paintProbe(probe)) {
        Repaint();
        return;
    }
    std::vector<TMyShape*> touched = AMoved;
    for (TMyLinkLine* line : GetAttachedLinkLines(AMoved))
        touched.push_back(line);
    std::vector<char> done(FStore.Shapes().size(), 0);
    for (TMyShape* s : touched) {
        TMyShape* root = s && isStored(*s) ? TopParentOf(*this, s) : nullptr;
        if (!root || done[size_t(root->ShapeNo)])
            continue;
        done[size_t(root->ShapeNo)] = 1;
        root->NormalizeBeforePaint();
        for (TMyShape* d : CollectDescendants(*this, *root, TTreeOrder::ParentFirst))
            d->NormalizeBeforePaint();
        TTreeExtent extent;
        const TRect bounds = measureTree(*root, probe, extent);
        FPaintCache->Update(uint32_t(root->ShapeNo), bounds, extent);
    }
    // Wires moved: their legs are gathered again on the next paint.
    FPaintCache->DropCrossings();
    Host().RepaintAll();
}

void TMyCAD::forgetPainted(const std::vector<TMyShape*>& AShapes)
{
    if (!FPaintCache || !FPaintCache->IsValid())
        return;
    if (!screenCacheHolds()) {
        FPaintCache->Invalidate();
        return;
    }
    std::vector<TMyShape*> touched;
    for (TMyShape* s : AShapes)
        if (s && isStored(*s))
            touched.push_back(s);
    bool wires = false;
    for (TMyLinkLine* line : GetAttachedLinkLines(touched))
        touched.push_back(line);
    for (TMyShape* s : touched) {
        wires = wires || dynamic_cast<TMyLinkLine*>(s);
        // A shape that joined a tree keeps no bounds of its own; the paint clears them.
        FPaintCache->Forget(uint32_t(s->ShapeNo));
        if (s->HasParentShape())
            if (TMyShape* root = TopParentOf(*this, s); root && root != s)
                FPaintCache->Forget(uint32_t(root->ShapeNo));
    }
    if (wires)
        FPaintCache->DropCrossings();
}

void TMyCAD::keptBoundsAppended(TMyShape& AShape)
{
    if (!FPaintCache || !FPaintCache->IsValid())
        return;
    if (FPaintCache->Count() + 1 != FStore.Shapes().size()) {
        FPaintCache->Invalidate();
        return;
    }
    FPaintCache->Grow(FStore.Shapes().size());
    forgetPainted({&AShape});
}

void TMyCAD::keptBoundsRenumbered(const std::vector<int32_t>& AOldToNew)
{
    if (FPaintCache)
        FPaintCache->Renumber(AOldToNew, FStore.Shapes().size());
}

void TMyCAD::ShapeChanged(const TMyShape& AShape)
{
    // Only a shape of this drawing is looked up; a stray one changes nothing here.
    TMyShape* s = AShape.ShapeNo >= 0 ? GetShapeByNo(AShape.ShapeNo) : nullptr;
    if (s == &AShape)
        RepaintShapes({s});
    else
        Host().RepaintAll();
}

void TMyCAD::RepaintShapes(const std::vector<TMyShape*>& AChanged)
{
    forgetPainted(AChanged);
    if (FRouteSymbols) {
        std::vector<TMyShape*> moved;
        for (TMyShape* s : AChanged)
            if (s && isStored(*s)) {
                moved.push_back(s);
                for (TMyShape* d : CollectDescendants(*this, *s, TTreeOrder::ParentFirst))
                    moved.push_back(d);
            }
        routeSymbolsFollow(moved);
    }
    Host().RepaintAll();
}

void TMyCAD::dropPaintCache() const
{
    if (FPaintCache)
        FPaintCache->Invalidate();
}

QStringList TMyCAD::paintCacheProblems() const
{
    QStringList out;
    if (!FPaintCache || !FPaintCache->IsValid())
        return out;
    const TPaintCache& cache = *FPaintCache;
    TImageCanvas probe(1, 1);
    if (!paintProbe(probe))
        return out;   // measured with another measurer: not used again
    for (size_t i = 0; i < FStore.Shapes().size(); ++i) {
        const TMyShape& s = *FStore.Shapes()[i];
        const TRect want = s.HasParentShape() ? TRect() : GetShapeTreePaintedBounds(s, probe);
        const TRect have = cache.BoundsOf(uint32_t(i));
        // An estimate after a zoom need only hold what the tree paints.
        const bool within = want.IsEmpty()
                            || (!have.IsEmpty() && want.Left >= have.Left && want.Top >= have.Top
                                && want.Right <= have.Right && want.Bottom <= have.Bottom);
        if (cache.IsEstimate(uint32_t(i)) ? !within : !(want == have) && !(want.IsEmpty() && have.IsEmpty()))
            out << QStringLiteral("paint cache: shape %1 kept as (%2,%3,%4,%5), paints (%6,%7,%8,%9)")
                       .arg(i).arg(have.Left).arg(have.Top).arg(have.Right).arg(have.Bottom)
                       .arg(want.Left).arg(want.Top).arg(want.Right).arg(want.Bottom);
    }
    if (FPaintCache->CrossingsBuiltNow() && FPaintCache->CrossingsLayerKey() == layerVisibilityKey(FMyLayers)) {
        TLinkCrossings fresh;
        fresh.Build(*this);
        if (!(fresh == FPaintCache->Crossings()))
            out << QStringLiteral("paint cache: the kept wire crossings differ from the drawing's");
    }
    return out;
}

void TMyCAD::DrawAllShape(TCanvas& MyCanvas, const TRect& ARect)
{
    FWillDrawShapesNo.clear();
    const TRect area = ARect.Normalized();
    if (area.IsEmpty())
        return;
    TCanvasStateSaver whole(MyCanvas);
    if (FScreenPaint)
        chooseFromPaintCache(MyCanvas, area);
    else
        chooseByWalk(MyCanvas, area);
    // Wires find the legs they hop over in one index: for a screen paint the one kept
    // with the bounds, for the others one gathered for this paint.
    TPaintCache& cache = paintCache();
    std::optional<TLinkCrossingScope> crossings;
    if (FScreenPaint)
        crossings.emplace(*this, cache.Crossings(), cache.CrossingsBuilt());
    else
        crossings.emplace(*this);
    const TPoint origin = MyCanvas.Origin();
    MyCanvas.SetOrigin(TPoint(origin.X - area.Left, origin.Y - area.Top));

    // Figures: a hidden shape hides its descendants; children paint before their parent.
    FWalk.Start(FStore.Shapes().size());
    for (uint32_t no : FWillDrawShapesNo)
        if (TMyShape* root = GetShapeByNo(int(no)); root && root->Visible())
            drawPrintTree(MyCanvas, *root);

    // Link-point marks of every kept shape and its descendants, hidden ones too.
    FWalk.Start(FStore.Shapes().size());
    struct Frame {
        TMyShape* Shape;
        size_t Next;
    };
    std::vector<Frame> stack;
    for (uint32_t no : FWillDrawShapesNo) {
        TMyShape* root = GetShapeByNo(int(no));
        if (!root || !FWalk.FirstVisit(root->ShapeNo))
            continue;
        TCanvasStateSaver one(MyCanvas);
        root->DrawLinkPoints(MyCanvas);
        stack.assign(1, {root, 0});
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.Next >= top.Shape->ChildShapesNo.size()) {
                stack.pop_back();
                continue;
            }
            const uint32_t childNo = top.Shape->ChildShapesNo[top.Next++];
            TMyShape* child = childNo < FStore.Shapes().size() ? FStore.Shapes()[childNo].get() : nullptr;
            if (child && FWalk.FirstVisit(child->ShapeNo)) {
                child->DrawLinkPoints(MyCanvas);
                stack.push_back({child, 0});
            }
        }
    }
}

// A tree not yet visited in the current walk: visible children first, each once. The
// caller starts the walk, once for a paint, once per root for a print.
void TMyCAD::drawPrintTree(TCanvas& ACanvas, TMyShape& ARoot)
{
    if (!FWalk.FirstVisit(ARoot.ShapeNo))
        return;
    // Each shape starts from the same canvas state, whatever was drawn before it.
    TCanvasStateSaver one(ACanvas);
    struct Frame {
        TMyShape* Shape;
        size_t Next;
    };
    std::vector<Frame> stack{{&ARoot, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.Next < top.Shape->ChildShapesNo.size()) {
            const uint32_t childNo = top.Shape->ChildShapesNo[top.Next++];
            TMyShape* child = childNo < FStore.Shapes().size() ? FStore.Shapes()[childNo].get() : nullptr;
            if (child && child->Visible() && FWalk.FirstVisit(child->ShapeNo))
                stack.push_back({child, 0});
            continue;
        }
        TMyShape* done = top.Shape;
        stack.pop_back();
        done->Draw(ACanvas);
    }
}

void TMyCAD::DrawSelectionHots(TCanvas& ACanvas)
{
    if (!FHotShow)
        return;
    if (ChildWorkingShape) {
        if (isStored(*ChildWorkingShape) && ChildWorkingShape->Visible())
            ChildWorkingShape->DrawHots(ACanvas);
        return;
    }
    for (TMyShape* s : WorkingShapes)
        if (s && isStored(*s) && IsVisibleLayerByID(s->LayerId) && s->Visible())
            s->DrawHots(ACanvas);
}

bool TMyCAD::IsMonochromePrinter() const
{
    // While a print runs, the printer under way answers; otherwise the host does.
    return FPrinting ? FPrinting->Monochrome() : Host().IsMonochromePrinter();
}

void TMyCAD::SetTextMeasurer(std::shared_ptr<const TTextMeasurer> AMeasurer)
{
    dropPaintCache();
    FTextMeasurer = std::move(AMeasurer);
    FOverlays.SetTextMeasurer(FTextMeasurer);
}

// ---- the control's canvas between paints ----

TXorOverlay& TMyCAD::Overlay() { return FOverlays.Preview(); }

TXorOverlay& TMyCAD::HotLinkOverlay() { return FOverlays.HotLink(); }

TCanvas* TMyCAD::ControlCanvas()
{
    return FOverlays.PreviewCanvas(QRect(0, 0, std::max(FWidth, 0), std::max(FHeight, 0)), FTextMeasurer);
}

TCanvas* TMyCAD::HotLinkCanvas()
{
    return FOverlays.HotLinkCanvas(QRect(0, 0, std::max(FWidth, 0), std::max(FHeight, 0)), FTextMeasurer);
}

void TMyCAD::ReplayOverlays(QPainter& APainter) const
{
    FOverlays.Replay(APainter, QRect(0, 0, std::max(FWidth, 0), std::max(FHeight, 0)));
}

void TMyCAD::RepaintOverlay()
{
    const QRect r = FOverlays.TakeDirtyRect();
    if (!r.isEmpty())
        Host().RepaintRect(TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
}

void TMyCAD::SetHotLink(TMyShape* AShape, int AId)
{
    mcHotLinkShape = AShape;
    mcHotLinkId = AShape ? AId : -1;
}

} // namespace tarvok
