// Painting of the drawing control: the paint notification, the off-screen picture of the
// requested area, the shapes that reach it, the selection's hot handles, and the overlay
// canvas the control draws its marks on between paints.
//
// A partial repaint paints exactly the pixels a full repaint paints there: shapes are
// chosen by the pixels they may paint (GetPaintedBounds), never by their points alone,
// and the canvas origin moves instead of the shapes, so every pixel lands where it would.
#include "engine/control/mycad.h"

#include "engine/shapes/link_crossings.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/image_canvas.h"
#include "platform/sys/printer_device.h"
#include "platform/gdi/xor_overlay.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>

namespace tarvok {

namespace {

bool Intersects(const TRect& a, const TRect& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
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
    if (!mcHotLinkShape && FHotLinkOverlay && !FHotLinkOverlay->IsEmpty()) {
        FHotLinkOverlay->Clear();
        RepaintOverlay();
    }
    NormalizeShapesBeforePaint();
    DrawOffscreen(clip);
    APainter.save();
    APainter.setCompositionMode(QPainter::CompositionMode_Source);
    APainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    APainter.drawImage(QPoint(clip.Left, clip.Top), FMytmpBitmap->Image());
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

uint32_t TMyCAD::nextWalk()
{
    if (m_walkMark.size() != FStore.Shapes().size())
        m_walkMark.assign(FStore.Shapes().size(), 0);
    if (++m_walk == 0) {
        std::fill(m_walkMark.begin(), m_walkMark.end(), 0);
        m_walk = 1;
    }
    return m_walk;
}

bool TMyCAD::firstVisit(const TMyShape& s)
{
    const int no = s.ShapeNo;
    if (no < 0 || size_t(no) >= m_walkMark.size() || m_walkMark[size_t(no)] == m_walk)
        return false;
    m_walkMark[size_t(no)] = m_walk;
    return true;
}

TRect TMyCAD::GetShapeTreePaintedBounds(const TMyShape& AShape, const TCanvas& ACanvas) const
{
    TRect r = AShape.GetPaintedBounds(ACanvas);
    if (AShape.HasChildShapes())
        for (const TMyShape* d : CollectDescendants(*this, AShape, TTreeOrder::ParentFirst))
            r = r.United(d->GetPaintedBounds(ACanvas));
    return r;
}

void TMyCAD::DrawAllShape(TCanvas& MyCanvas, const TRect& ARect)
{
    FWillDrawShapesNo.clear();
    const TRect area = ARect.Normalized();
    if (area.IsEmpty())
        return;
    TCanvasStateSaver whole(MyCanvas);
    // Wires find the legs they hop over in one index for the whole paint.
    TLinkCrossingScope crossings(*this);
    const TPoint origin = MyCanvas.Origin();
    MyCanvas.SetOrigin(TPoint(origin.X - area.Left, origin.Y - area.Top));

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
        if (lastVisible && Intersects(GetShapeTreePaintedBounds(s, MyCanvas), area))
            FWillDrawShapesNo.push_back(uint32_t(s.ShapeNo));
    }

    // Figures: a hidden shape hides its descendants; children paint before their parent.
    nextWalk();
    for (uint32_t no : FWillDrawShapesNo)
        if (TMyShape* root = GetShapeByNo(int(no)); root && root->Visible())
            drawPrintTree(MyCanvas, *root);

    // Link-point marks of every kept shape and its descendants, hidden ones too.
    nextWalk();
    struct Frame {
        TMyShape* Shape;
        size_t Next;
    };
    std::vector<Frame> stack;
    for (uint32_t no : FWillDrawShapesNo) {
        TMyShape* root = GetShapeByNo(int(no));
        if (!root || !firstVisit(*root))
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
            if (child && firstVisit(*child)) {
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
    if (!firstVisit(ARoot))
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
            if (child && child->Visible() && firstVisit(*child))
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
    FTextMeasurer = std::move(AMeasurer);
    for (TOverlayCanvas* c : {FOverlayCanvas.get(), FHotLinkCanvas.get()})
        if (c)
            c->SetTextMeasurer(FTextMeasurer);
}

// ---- the control's canvas between paints ----

TXorOverlay& TMyCAD::Overlay()
{
    if (!FOverlay)
        FOverlay = std::make_unique<TXorOverlay>();
    return *FOverlay;
}

TXorOverlay& TMyCAD::HotLinkOverlay()
{
    if (!FHotLinkOverlay)
        FHotLinkOverlay = std::make_unique<TXorOverlay>();
    return *FHotLinkOverlay;
}

TCanvas* TMyCAD::overlayCanvas(std::unique_ptr<TXorOverlay>& overlay, std::unique_ptr<TOverlayCanvas>& canvas)
{
    if (!overlay)
        overlay = std::make_unique<TXorOverlay>();
    const QRect bounds(0, 0, std::max(FWidth, 0), std::max(FHeight, 0));
    if (!canvas) {
        canvas = std::make_unique<TOverlayCanvas>(*overlay, bounds);
        canvas->SetTextMeasurer(FTextMeasurer);
    } else {
        canvas->SetBounds(bounds);
    }
    return canvas.get();
}

TCanvas* TMyCAD::ControlCanvas() { return overlayCanvas(FOverlay, FOverlayCanvas); }

TCanvas* TMyCAD::HotLinkCanvas() { return overlayCanvas(FHotLinkOverlay, FHotLinkCanvas); }

void TMyCAD::ReplayOverlays(QPainter& APainter) const
{
    const QRect bounds(0, 0, std::max(FWidth, 0), std::max(FHeight, 0));
    if (FOverlay)
        FOverlay->Replay(APainter, bounds);
    if (FHotLinkOverlay)
        FHotLinkOverlay->Replay(APainter, bounds);
}

void TMyCAD::RepaintOverlay()
{
    QRect r;
    if (FOverlay)
        r = r.united(FOverlay->TakeDirtyRect());
    if (FHotLinkOverlay)
        r = r.united(FHotLinkOverlay->TakeDirtyRect());
    if (!r.isEmpty())
        Host().RepaintRect(TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
}

void TMyCAD::SetHotLink(TMyShape* AShape, int AId)
{
    mcHotLinkShape = AShape;
    mcHotLinkId = AShape ? AId : -1;
}

} // namespace tarvok
