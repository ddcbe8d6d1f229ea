// The internal clipboard of a drawing (copies of the selection with their trees), pasting
// them back as new shapes 4 units right of and below the originals, taking over another
// drawing's copies, and the pictures of the selection for the desktop's clipboard.
#include "engine/control/clipboard/clipboard.h"

#include "engine/control/clipboard/clipboard_copies.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/bitmap24.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/rounding.h"
#include "platform/gdi/svg_canvas.h"
#include "platform/sys/system_clipboard.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace tarvok {

// ---- pictures ----

void DrawShapesForPicture(TCanvas& ACanvas, const std::vector<TMyShape*>& AShapes)
{
    for (TMyShape* s : AShapes)
        s->Draw(ACanvas);
}

namespace {
bool pictureSizeOk(const TRect& area)
{
    return !area.IsEmpty() && int64_t(area.Width()) * area.Height() <= TBitmap24::kMaxPixels;
}

// The selection in the order it is copied and painted: each selected shape, then its
// descendants depth first.
std::vector<TMyShape*> selectionTrees(const TMyCAD& cad, const std::vector<TMyShape*>& selection)
{
    std::vector<TMyShape*> out;
    for (TMyShape* s : selection) {
        out.push_back(s);
        for (TMyShape* d : CollectDescendants(cad, *s, TTreeOrder::ParentFirst))
            out.push_back(d);
    }
    return out;
}

// Zoomed bounds rounded to whole pixels and grown by `margin`; none when they do not fit
// into 32-bit pixel coordinates.
std::optional<TRect> pictureArea(const TMyRect& b, int margin, int lastPixel)
{
    const int64_t l = Round64(b.Left) - margin;
    const int64_t t = Round64(b.Top) - margin;
    const int64_t r = Round64(b.Right) + margin + lastPixel;
    const int64_t bo = Round64(b.Bottom) + margin + lastPixel;
    constexpr int64_t kLimit = int64_t(1) << 30;
    if (l < -kLimit || t < -kLimit || r > kLimit || bo > kLimit)
        return std::nullopt;
    return TRect(int32_t(l), int32_t(t), int32_t(r), int32_t(bo));
}

} // namespace

QImage RenderShapesPicture(const std::vector<TMyShape*>& AShapes, const TRect& AArea)
{
    if (!pictureSizeOk(AArea))
        return {};
    TImageCanvas canvas(AArea.Width(), AArea.Height(), clWhite);
    canvas.SetOrigin({-AArea.Left, -AArea.Top});
    DrawShapesForPicture(canvas, AShapes);
    return canvas.Image();
}

QByteArray RenderShapesSvg(const std::vector<TMyShape*>& AShapes, const TRect& AArea)
{
    if (!pictureSizeOk(AArea))
        return {};
    return RenderSvg(AArea.Width(), AArea.Height(), [&](TCanvas& canvas) {
        canvas.SetOrigin({-AArea.Left, -AArea.Top});
        DrawShapesForPicture(canvas, AShapes);
    });
}

QByteArray RenderShapesEmf(const std::vector<TMyShape*>& AShapes, const TRect& AArea)
{
    if (!pictureSizeOk(AArea))
        return {};
    return RenderEmf(AArea.Width(), AArea.Height(), [&](TCanvas& canvas) {
        canvas.SetOrigin({-AArea.Left, -AArea.Top});
        DrawShapesForPicture(canvas, AShapes);
    });
}

// ---- the control's clipboard ----

TSystemClipboard& TMyCAD::SystemClipboard() const { return FClipboard.System(); }

// The internal clipboard: copies owned by this control, not in the drawing, keeping
// their sources' numbers; relations among them are resolved when they are pasted.
const TShapeList& TMyCAD::MemShapes() const { return FClipboard.Shapes(); }

int TMyCAD::GetMemShapesCount() const { return FClipboard.Count(); }

// Where Copy puts its picture; none given: the desktop's clipboard.
void TMyCAD::SetSystemClipboard(TSystemClipboard* AClipboard) { FClipboard.SetSystem(AClipboard); }

std::unique_ptr<TMyShape> TMyCAD::clipboardCopy(const TMyShape& Source) const { return FClipboard.CopyOf(Source); }
std::unique_ptr<TMyShape> TMyCAD::clipboardAdopt(std::unique_ptr<TMyShape> Source) const
{
    return FClipboard.Adopt(std::move(Source));
}

void TMyCAD::Copy()
{
    if (WorkingShapes.empty())
        return;
    const std::vector<TMyShape*> order = selectionTrees(*this, WorkingShapes);
    FClipboard.Take(order);
    // A selection too large for a bitmap still copies; the desktop's clipboard is then
    // emptied so that it does not offer an older picture.
    TClipboardContents contents;
    if (const std::optional<TRect> area = pictureArea(GetShapesLTRBInZoom(WorkingShapes), 2, 0))
        contents.Image = RenderShapesPicture(order, *area);
    SystemClipboard().SetContents(contents);
}

void TMyCAD::Cut()
{
    Copy();
    DeleteSelectedShapes();
}

// The vector picture goes as an enhanced metafile (what desktop office programs take) and
// as SVG, with a raster beside it; the right and bottom pixels of the bounds are inside the
// picture, so a horizontal or vertical line still shows.
void TMyCAD::CopyToClipBoardAsWmf()
{
    if (WorkingShapes.empty())
        return;
    const std::vector<TMyShape*> order = selectionTrees(*this, WorkingShapes);
    TClipboardContents contents;
    if (const std::optional<TRect> area = pictureArea(GetShapesLTRBInZoom(WorkingShapes), 0, 1)) {
        contents.Image = RenderShapesPicture(order, *area);
        const QByteArray emf = RenderShapesEmf(order, *area);
        if (!emf.isEmpty())
            contents.Formats.emplace_back(QString::fromLatin1(kEmfMimeType), emf);
        const QByteArray svg = RenderShapesSvg(order, *area);
        if (!svg.isEmpty())
            contents.Formats.emplace_back(QString::fromLatin1(kSvgMimeType), svg);
    }
    SystemClipboard().SetContents(contents);
}

void TMyCAD::PasteFromMyCAD(const TMyCAD& AMyCAD)
{
    FClipboard.TakeFrom(AMyCAD.FClipboard);
    Paste();
}

void TMyCAD::Paste()
{
    FFailure = TCadError();
    if (storeBusy())
        return;
    ClearWorkingShapes();
    WorkingShape = nullptr;
    ChildWorkingShape = nullptr;
    if (FClipboard.Empty()) {
        RepaintView();
        return;
    }
    if (!checkLayerForAdd())
        return;

    // Staged: every new shape is made and its relations settled before the first is added.
    // The last copy comes first and gets the current count as its number.
    const int32_t count = GetShapesCount();
    TClipboardCopies::TStaged staged = FClipboard.Stage();
    const int32_t m = int32_t(staged.Shapes.size());
    freeIdRun(m);
    TClipboardCopies::Settle(staged, count, NextShapeId);

    std::vector<int32_t> ids;
    ids.reserve(size_t(m));
    for (auto& s : staged.Shapes) {
        ids.push_back(s->ShapeId);
        if (!AddShape(std::move(s), false, false))
            return;
    }
    // Handlers may change the drawing; each shape is looked up again by its id.
    for (int32_t id : ids) {
        if (TMyShape* s = GetShapeByID(id); s && OnShapeAdded) {
            TMyShape* reported = s;
            OnShapeAdded(reported, s->ShapeNo + 1);
        }
    }
    // The pasted tops become the selection; a set keeps each once without searching the
    // list for every shape of a large paste.
    std::vector<TMyShape*> tops;
    std::unordered_set<const TMyShape*> selected(WorkingShapes.begin(), WorkingShapes.end());
    for (int32_t id : ids) {
        if (TMyShape* s = GetShapeByID(id); s && !s->HasParentShape()) {
            if (selected.insert(s).second)
                WorkingShapes.push_back(s);
            tops.push_back(s);
        }
    }
    if (!tops.empty())
        TUndoStep(*this, TUndoAction::Add, tops).Commit();
    std::vector<TMyShape*> pasted;
    for (int32_t id : ids)
        if (TMyShape* s = GetShapeByID(id))
            pasted.push_back(s);
    RepaintShapes(pasted);
}

} // namespace tarvok
