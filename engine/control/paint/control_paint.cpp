// Painting of the drawing control: the paint notification, the off-screen picture of the
// requested area, the shapes that reach it, the selection's hot handles, and the overlay
// canvas the control draws its marks on between paints.
//
// A partial repaint paints exactly the pixels a full repaint paints there: shapes are
// chosen by the pixels they may paint (GetPaintedBounds), never by their points alone,
// and the canvas origin moves instead of the shapes, so every pixel lands where it would.
#include "engine/control/control_host.h"
#include "engine/control/mycad.h"
#include "engine/control/paint/control_overlays.h"
#include "engine/control/paint/kept_bounds.h"
#include "engine/control/paint/walk_marks.h"
#include "engine/control/routing/kept_route_symbols.h"

#include "engine/control/mouse/hit_candidates.h"
#include "engine/control/paint/paint_cache.h"

#include "engine/shapes/link_crossings.h"
#include "engine/shapes/link_line.h"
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

// RepaintShapes for a list that names most of the drawing (an undo of a delete of all
// names every shape, each child twice and each wire twice): every tree it names and every
// wire on one tidied once, in one flag per place, rather than gathering the trees and the
// wires on them into lists each shape appears in more than once. Returns the shapes
// named, each once, in their first order.
std::vector<TMyShape*> normalizeEachOnce(const TMyCAD& ACad, const std::vector<TMyShape*>& AChanged)
{
    const TShapeList& shapes = ACad.MyShapes();
    std::vector<char> done(shapes.size(), 0);
    std::vector<TMyShape*> changed;
    changed.reserve(std::min(AChanged.size(), shapes.size()));
    const auto take = [&](TMyShape* s) {
        if (std::exchange(done[size_t(s->ShapeNo)], char(1)))
            return;
        s->NormalizeBeforePaint();
        changed.push_back(s);
    };
    for (TMyShape* s : AChanged)
        if (s && s->ShapeNo >= 0 && size_t(s->ShapeNo) < shapes.size() && shapes[size_t(s->ShapeNo)].get() == s) {
            take(s);
            for (TMyShape* d : CollectDescendants(ACad, *s, TTreeOrder::ParentFirst))
                take(d);
        }
    // The wires on them: a line is tidied once, whether named or attached.
    for (size_t i = 0, named = changed.size(); i < named; ++i)
        for (uint32_t no : changed[i]->LinkShapesNo)
            if (auto* line = dynamic_cast<TMyLinkLine*>(ACad.GetShapeByNo(int(no))); line && !done[no]) {
                done[no] = 1;
                line->NormalizeBeforePaint();
            }
    return changed;
}

// Every top-level tree of a visible layer whose painting reaches the area, by a walk of
// the whole drawing: prints, exports and pictures, which paint once.
void chooseByWalk(const TMyCAD& ACad, const TCanvas& ACanvas, const TRect& AArea, TMyShapeNo& AOut)
{
    // Layers are few; remember the last one asked about.
    int lastLayer = 0;
    bool lastVisible = false, known = false;
    for (const auto& owned : ACad.MyShapes()) {
        const TMyShape& s = *owned;
        if (s.HasParentShape())
            continue;
        if (!known || s.LayerId != lastLayer) {
            lastLayer = s.LayerId;
            lastVisible = ACad.IsVisibleLayerByID(lastLayer);
            known = true;
        }
        if (lastVisible && ACad.GetShapeTreePaintedBounds(s, ACanvas).Intersects(AArea))
            AOut.push_back(uint32_t(s.ShapeNo));
    }
}

// Whether a shape's handles may reach the area: they lie on its points, within its painted
// bounds (unless it paints nothing), and its caption's mark on the text anchor, which a
// hidden caption leaves out of the bounds.
bool hotsMayReach(const TMyShape& AShape, const TRect& ABounds, const TRect& AArea)
{
    if (ABounds.IsEmpty() || ABounds.Intersects(AArea))
        return true;
    if (AShape.Info().isEmpty() && AShape.MultiInfo().isEmpty())
        return false;
    const TMyPoint mark = AShape.PointToZoom(AShape.TextOutPoint);
    const bool inside = mark.X >= AArea.Left && mark.X < AArea.Right && mark.Y >= AArea.Top && mark.Y < AArea.Bottom;
    return inside || !std::isfinite(mark.X) || !std::isfinite(mark.Y);
}

} // namespace

// ---- the paint notification ----

// The platform's paint notification. APainter draws on the control: its device pixels
// are control pixels. Paints AClip off-screen (background, picture, grid, shapes),
// copies it, draws the selection's hot handles over it and fires OnPaint. False, with
// nothing painted, for a paint that arrives while the control is busy.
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
    TPaintCache& cache = FKeptBounds.Cache();
    if (cache.ViewStale())
        patchKeptView(clip);
    APainter.save();
    APainter.setCompositionMode(QPainter::CompositionMode_Source);
    APainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (FKeptBounds.ViewKept(clip)) {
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

// A delete of a few shapes, or its undo, leaves the picture kept from the last paint stale
// only where the trees it changed painted and paint now, and along the wires that hop over
// them: that part is drawn again into it, and the paint is copied from it as before. A
// paint of less than that draws what it shows itself, and the picture waits.
void TMyCAD::patchKeptView(const TRect& AClip)
{
    TPaintCache& cache = FKeptBounds.Cache();
    TRect area;
    if (!FKeptBounds.StaleViewArea(area))
        return;
    if (!AClip.Holds(area))
        return;
    if (area.IsEmpty()) {
        cache.PatchView(QImage(), area);
        return;
    }
    // Trees this draw measures for the first time change no pixel, but would drop the picture.
    cache.SetViewFollows(true);
    {
        const QScopedValueRollback screen(FScreenPaint, true);
        DrawOffscreen(area);
    }
    cache.SetViewFollows(false);
    cache.PatchView(FMytmpBitmap->Image(), area);
}

// Fills MytmpBitmap with the area AClip of the drawing.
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

// Runs each shape's normalising step: the last step of an edit that may have changed
// any shape (Repaint runs it); a paint finds nothing left to do.
void TMyCAD::NormalizeShapesBeforePaint()
{
    for (const auto& s : FStore.Shapes())
        s->NormalizeBeforePaint();
}

// ---- shapes ----

// The control pixels a top-level shape and its descendants may paint on the canvas.
TRect TMyCAD::GetShapeTreePaintedBounds(const TMyShape& AShape, const TCanvas& ACanvas) const
{
    TRect r = AShape.GetPaintedBounds(ACanvas);
    if (AShape.HasChildShapes())
        for (const TMyShape* d : CollectDescendants(*this, AShape, TTreeOrder::ParentFirst))
            r = r.United(d->GetPaintedBounds(ACanvas));
    return r;
}

// The bounds and crossings kept between screen paints (paint/paint_cache.h).
const TPaintCache& TMyCAD::PaintCache() const { return FKeptBounds.Cache(); }

void TMyCAD::ShapeChanged(const TMyShape& AShape)
{
    // Only a shape of this drawing is looked up; a stray one changes nothing here.
    TMyShape* s = AShape.ShapeNo >= 0 ? GetShapeByNo(AShape.ShapeNo) : nullptr;
    if (s == &AShape)
        RepaintShapes({s});
    else
        Host().RepaintAll();
}

// Repaints after the named shapes changed (added, restored, edited in place): their
// trees and the wires on them are measured again at the next paint, the rest of what
// was measured is kept. Shapes that left the drawing are not named: the store follows
// its own changes.
void TMyCAD::RepaintShapes(const std::vector<TMyShape*>& AChanged)
{
    if (AChanged.size() > 4096 && AChanged.size() * 2 > FStore.Shapes().size()) {
        shapesChanged(normalizeEachOnce(*this, AChanged));
        Host().RepaintAll();
        return;
    }
    std::vector<TMyShape*> changed;
    for (TMyShape* s : AChanged)
        if (s && isStored(*s)) {
            changed.push_back(s);
            for (TMyShape* d : CollectDescendants(*this, *s, TTreeOrder::ParentFirst))
                changed.push_back(d);
        }
    // The edit's last step: what derives from the changed geometry is brought up to date
    // before any paint, on the shapes and on the wires that follow them; what is kept beside
    // the drawing then follows the tidied shapes.
    for (TMyShape* s : changed)
        s->NormalizeBeforePaint();
    for (TMyLinkLine* line : GetAttachedLinkLines(changed))
        line->NormalizeBeforePaint();
    shapesChanged(changed);
    Host().RepaintAll();
}

// The one notice of shapes whose points changed (each descendant named too): what is
// kept beside the drawing follows. The route symbols are brought up to date; the
// trees and the wires on them are measured again by the next paint, and the wire
// crossings gathered again. Every edit that moves points ends in RerouteLinkLines or
// RepaintShapes, both of which give it.
void TMyCAD::shapesChanged(const std::vector<TMyShape*>& AChanged)
{
    FKeptBounds.Forget(AChanged);
    FRouteSymbols.Follow(*this, AChanged);
}

// Draws every visible shape of a visible layer whose painting reaches ARect (control
// pixels), with the link-point marks, ARect's top-left at the canvas origin. The canvas
// is moved, never the shapes: every point keeps its bits.
void TMyCAD::DrawAllShape(TCanvas& MyCanvas, const TRect& ARect)
{
    FWillDrawShapesNo.clear();
    const TRect area = ARect.Normalized();
    if (area.IsEmpty())
        return;
    TCanvasStateSaver whole(MyCanvas);
    if (FScreenPaint)
        FKeptBounds.Choose(MyCanvas, area, FWillDrawShapesNo);
    else
        chooseByWalk(*this, MyCanvas, area, FWillDrawShapesNo);
    // Wires find the legs they hop over in one index: for a screen paint the one kept
    // with the bounds, for the others one gathered for this paint.
    TPaintCache& cache = FKeptBounds.Cache();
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
            FWalk.DrawTree(MyCanvas, FStore.Shapes(), *root);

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

void TMyCAD::DrawSelectionHots(TCanvas& ACanvas)
{
    if (!FHotShow)
        return;
    if (ChildWorkingShape) {
        if (isStored(*ChildWorkingShape) && ChildWorkingShape->Visible())
            ChildWorkingShape->DrawHots(ACanvas);
        return;
    }
    // A shape's handles lie within its painted bounds widened by the click margin: a paint
    // of part of the control draws those of the shapes that reach it.
    const TRect clip = ACanvas.ClipRect();
    const TPaintCache& cache = FKeptBounds.Cache();
    const bool cull = !clip.IsEmpty() && cache.IsValid() && cache.Count() == FStore.Shapes().size()
                      && cache.Key().Zoom == Zoom();
    const int margin = ClickMargin(*this);
    const TRect reach(clip.Left - margin, clip.Top - margin, clip.Right + margin, clip.Bottom + margin);
    for (TMyShape* s : WorkingShapes) {
        if (!s || !isStored(*s) || !IsVisibleLayerByID(s->LayerId) || !s->Visible())
            continue;
        if (cull && !s->HasParentShape() && !hotsMayReach(*s, cache.BoundsOf(uint32_t(s->ShapeNo)), reach))
            continue;
        s->DrawHots(ACanvas);
    }
}

bool TMyCAD::IsMonochromePrinter() const
{
    // While a print runs, the printer under way answers; otherwise the host does.
    return FPrinting ? FPrinting->Monochrome() : Host().IsMonochromePrinter();
}

// Text metrics of every canvas the control makes (null: the installed fonts).
void TMyCAD::SetTextMeasurer(std::shared_ptr<const TTextMeasurer> AMeasurer)
{
    FKeptBounds.Drop();
    FTextMeasurer = std::move(AMeasurer);
    FOverlays.SetTextMeasurer(FTextMeasurer);
}

// ---- the control's canvas between paints ----

TXorOverlay& TMyCAD::Overlay() { return FOverlays.Preview(); }

TXorOverlay& TMyCAD::HotLinkOverlay() { return FOverlays.HotLink(); }

// Between paints the control draws its previews on this canvas; they collect in the
// overlay, which the host replays after every paint. The link-point highlight has an
// overlay of its own, dropped by a paint once the control no longer highlights a point.
TCanvas* TMyCAD::ControlCanvas()
{
    return FOverlays.PreviewCanvas(QRect(0, 0, std::max(FWidth, 0), std::max(FHeight, 0)), FTextMeasurer);
}

TCanvas* TMyCAD::HotLinkCanvas()
{
    return FOverlays.HotLinkCanvas(QRect(0, 0, std::max(FWidth, 0), std::max(FHeight, 0)), FTextMeasurer);
}

// Draws both overlays over what the painter shows (device pixels are control pixels).
void TMyCAD::ReplayOverlays(QPainter& APainter) const
{
    FOverlays.Replay(APainter, QRect(0, 0, std::max(FWidth, 0), std::max(FHeight, 0)));
}

// Asks the host to repaint what the overlays changed since the last call.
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
