// The internal clipboard of a drawing (copies of the selection with their trees), pasting
// them back as new shapes 4 units right of and below the originals, taking over another
// drawing's copies, and the pictures of the selection for the desktop's clipboard.
#include "engine/control/clipboard/clipboard.h"

#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_factory.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/bitmap24.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/rounding.h"
#include "platform/gdi/svg_canvas.h"
#include "platform/sys/system_clipboard.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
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

void dedupe(TMyShapeNo& numbers)
{
    std::unordered_set<uint32_t> seen;
    std::erase_if(numbers, [&seen](uint32_t no) { return !seen.insert(no).second; });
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

TSystemClipboard& TMyCAD::SystemClipboard() const { return FSystemClipboard ? *FSystemClipboard : DesktopClipboard(); }

// A copy of every field, owned by this drawing. A click handler belongs to the window of
// the shape it was set on, so it does not travel with the copy.
std::unique_ptr<TMyShape> TMyCAD::clipboardCopy(const TMyShape& Source) const
{
    std::unique_ptr<TMyShape> copy = CloneShape(Source);
    if (copy) {
        copy->SetOwner(const_cast<TMyCAD*>(this));
        copy->OnClick = nullptr;
        copy->SelectedHotId = -1;
    }
    return copy;
}

void TMyCAD::Copy()
{
    if (WorkingShapes.empty())
        return;
    const std::vector<TMyShape*> order = selectionTrees(*this, WorkingShapes);
    FMemShapes.clear();
    for (const TMyShape* s : order)
        if (std::unique_ptr<TMyShape> copy = clipboardCopy(*s))
            FMemShapes.push_back(std::move(copy));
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
    if (&AMyCAD != this && !AMyCAD.FMemShapes.empty()) {
        FMemShapes.clear();
        for (const auto& s : AMyCAD.FMemShapes)
            if (std::unique_ptr<TMyShape> copy = clipboardCopy(*s))
                FMemShapes.push_back(std::move(copy));
    }
    Paste();
}

void TMyCAD::Paste()
{
    FLastError.clear();
    if (storeBusy())
        return;
    ClearWorkingShapes();
    WorkingShape = nullptr;
    ChildWorkingShape = nullptr;
    if (FMemShapes.empty()) {
        Repaint();
        return;
    }
    if (!checkLayerForAdd())
        return;

    // Staged: every new shape is made and its relations settled before the first is added.
    // The last copy comes first and gets the current count as its number.
    const int32_t count = GetShapesCount();
    std::vector<const TMyShape*> sources;
    std::vector<std::unique_ptr<TMyShape>> fresh;
    for (auto it = FMemShapes.rbegin(); it != FMemShapes.rend(); ++it) {
        if (std::unique_ptr<TMyShape> s = clipboardCopy(**it)) {
            sources.push_back(it->get());
            fresh.push_back(std::move(s));
        }
    }
    const int32_t m = int32_t(fresh.size());
    std::unordered_map<int32_t, int32_t> newNoOf;
    for (int32_t j = 0; j < m; ++j)
        newNoOf[sources[size_t(j)]->ShapeNo] = count + j;
    // A number that names no copy becomes none.
    auto mapped = [&newNoOf](int64_t old) -> int32_t {
        const auto it = old >= 0 ? newNoOf.find(int32_t(old)) : newNoOf.end();
        return it == newNoOf.end() ? -1 : it->second;
    };
    auto remap = [&mapped](TMyShapeNo& numbers) {
        size_t out = 0;
        for (uint32_t no : numbers)
            if (const int32_t n = mapped(no); n >= 0)
                numbers[out++] = uint32_t(n);
        numbers.resize(out);
        dedupe(numbers);
    };
    auto at = [&fresh, count, m](int64_t no) -> TMyShape* {
        return no >= count && no < int64_t(count) + m ? fresh[size_t(no - count)].get() : nullptr;
    };

    // Ids follow the counter; one in use (never so in a sound drawing) moves the counter past all.
    for (int32_t j = 0; j < m; ++j) {
        if (FById.contains(NextShapeId + j)) {
            for (auto it = FById.cbegin(); it != FById.cend(); ++it)
                NextShapeId = std::max(NextShapeId, it.key() + 1);
            break;
        }
    }
    for (int32_t j = 0; j < m; ++j) {
        TMyShape& s = *fresh[size_t(j)];
        s.OffsetBy(4, 4);
        s.ShapeId = NextShapeId + j;
        s.SetName(QStringLiteral("Shape") + QString::number(s.ShapeId));
        s.CenterPoint = s.ComputeCenterPoint(4);
        if (s.ParentShapeNo >= 0)
            s.ParentShapeNo = mapped(s.ParentShapeNo);
        remap(s.ChildShapesNo);
        remap(s.LinkShapesNo);
        if (auto* line = dynamic_cast<TMyLinkLine*>(&s)) {
            const int32_t start = line->StartSpNo() >= 0 ? mapped(line->StartSpNo()) : -1;
            const int32_t end = line->EndSpNo() >= 0 ? mapped(line->EndSpNo()) : -1;
            line->SetStart(start, start >= 0 ? line->StartSpPtId() : -1);
            line->SetEnd(end, end >= 0 ? line->EndSpPtId() : -1);
        }
        s.ShapeNo = count + j;
    }

    // Relations are kept where both sides agree, so no copy names a shape that does not
    // name it back.
    for (int32_t j = 0; j < m; ++j) {
        TMyShape& x = *fresh[size_t(j)];
        const int32_t no = count + j;
        if (const TMyShape* p = at(x.ParentShapeNo); !p || !ListsShapeNo(p->ChildShapesNo, no))
            x.ParentShapeNo = -1;
        std::erase_if(x.ChildShapesNo, [&at, no](uint32_t c) {
            const TMyShape* child = at(c);
            return !child || child->ParentShapeNo != no;
        });
    }
    // A parent chain longer than the copies is a cycle; it is cut where it was found.
    for (int32_t j = 0; j < m; ++j) {
        TMyShape* x = fresh[size_t(j)].get();
        TMyShape* s = x;
        int steps = 0;
        while (s && s->ParentShapeNo >= 0 && steps <= m) {
            s = at(s->ParentShapeNo);
            ++steps;
        }
        if (steps > m) {
            if (TMyShape* p = at(x->ParentShapeNo))
                std::erase(p->ChildShapesNo, uint32_t(count + j));
            x->ParentShapeNo = -1;
        }
    }
    for (int32_t j = 0; j < m; ++j) {
        auto* line = dynamic_cast<TMyLinkLine*>(fresh[size_t(j)].get());
        if (!line)
            continue;
        auto settle = [&](int32_t spNo, int32_t ptId, bool start) {
            TMyShape* target = at(spNo);
            if (spNo < 0)
                return;
            if (!target || target == line || ptId < 0 || ptId >= target->GetLinkPointsCount()) {
                start ? line->RemoveSrcLink() : line->RemoveDestLink();
                return;
            }
            target->AddLinkShapeNo(uint32_t(count + j));
        };
        settle(line->StartSpNo(), line->StartSpPtId(), true);
        settle(line->EndSpNo(), line->EndSpPtId(), false);
    }
    for (int32_t j = 0; j < m; ++j) {
        const int32_t no = count + j;
        std::erase_if(fresh[size_t(j)]->LinkShapesNo, [&at, no](uint32_t l) {
            const auto* line = dynamic_cast<const TMyLinkLine*>(at(l));
            return !line || (line->StartSpNo() != no && line->EndSpNo() != no);
        });
    }

    std::vector<int32_t> ids;
    ids.reserve(size_t(m));
    for (auto& s : fresh) {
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
        RecordUndoStep(TUndoAction::Add, tops);
    Repaint();
}

} // namespace tarvok
