// The control's shape commands over its store: adding (with the checks and events a
// drawing needs), creating by class name and by tool, adding from points, deleting with
// descendants, and lookups. The list and its indexes are the store's (shape_store.h).
#include "engine/control/control_host.h"
#include "engine/control/mouse/mouse_state.h"
#include "engine/control/mycad.h"
#include "engine/control/paint/kept_bounds.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/control/routing/kept_route_symbols.h"
#include "engine/control/undo/undo_list.h"

#include "engine/control/store/shape_tools.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"
#include "engine/shapes/marked_places.h"
#include "engine/shapes/picture.h"
#include "engine/shapes/shape_factory.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/rounding.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <cmath>
#include <unordered_set>

namespace tarvok {

// Structural changes are refused while the store is in the middle of one (an event
// handler deleting or adding shapes during a delete).
bool TMyCAD::storeBusy()
{
    if (!FStore.Busy())
        return false;
    FFailure = TCadError(TCadErrorCode::DrawingBusy);
    return true;
}

void TMyCAD::ShapeRenamed(TMyShape& AShape, const QString& OldName) { FStore.Renamed(AShape, OldName); }

// Ids follow the counter; one in use among the next ACount (never so in a sound
// drawing) moves the counter past every id of the drawing.
void TMyCAD::freeIdRun(int32_t ACount)
{
    for (int32_t j = 0; j < ACount; ++j) {
        if (FStore.UsesId(NextShapeId + j)) {
            NextShapeId = std::max(NextShapeId, FStore.MaxId() + 1);
            return;
        }
    }
}

// A drawing without layers cannot take shapes. The message is shown and the add refused;
// the program goes on, so no other open drawing is lost.
bool TMyCAD::checkLayerForAdd()
{
    if (!FMyLayers.empty())
        return true;
    FFailure = TCadError(TCadErrorCode::NoLayer);
    Host().ShowMessage(FFailure.Text());
    return false;
}

bool TMyCAD::storeShape(int Index, std::unique_ptr<TMyShape>& AShape, bool JoinCurrentLayer, bool UseOldShapeId)
{
    FFailure = TCadError();
    if (storeBusy())
        return false;
    if (!AShape) {
        FFailure = TCadError(TCadErrorCode::NoShape);
        return false;
    }
    if (!checkLayerForAdd())
        return false;
    if (Index < 0 || Index > GetShapesCount()) {
        FFailure = TCadError(TCadErrorCode::NoSuchPlace, Index);
        FFailure.Count = GetShapesCount();
        return false;
    }
    TMyShape* replaced = FStore.At(Index);
    // Lookups by id find one shape per id, and never one below 0.
    const TMyShape* clash = FStore.IdEntry(AShape->ShapeId);
    if (AShape->ShapeId < 0 || (clash && clash != replaced)) {
        FFailure = TCadError(TCadErrorCode::IdNotUsable, AShape->ShapeId);
        return false;
    }
    // A drawing read from a file may carry ids up to the largest the counter can pass.
    if (!UseOldShapeId && NextShapeId == INT32_MAX) {
        FFailure = TCadError(TCadErrorCode::NoShapeIds);
        return false;
    }
    if (JoinCurrentLayer)
        AShape->LayerId = FCurrentLayerId;
    if (!UseOldShapeId)
        ++NextShapeId;
    AShape->SetOwner(this);
    // A shape added at the end renumbers none, and a symbol's way is its own points: the
    // routes' symbol grid takes a symbol in and holds for any other shape.
    if (replaced)
        FRouteSymbols.Drop();
    TMyShape* raw = AShape.get();
    if (replaced) {
        FKeptBounds.Drop();
        forgetPointersTo(replaced);
    }
    FStore.Put(Index, std::move(AShape));   // the replaced shape goes here
    if (!replaced) {
        FKeptBounds.Appended(*raw);
        FRouteSymbols.Appended(*this, *raw);
    }
    return true;
}

// Appends a shape; the store owns it from then on (a refused shape is freed). Refused:
// no shape, no layer (with the message), an id below 0 or already in the drawing.
bool TMyCAD::AddShape(std::unique_ptr<TMyShape> AShape, bool UseOldLayerId, bool UseOldShapeId)
{
    return storeShape(GetShapesCount(), AShape, !UseOldLayerId, UseOldShapeId);
}

// Stores a shape at Index, replacing the shape there; Index equal to the count appends.
// The shape keeps its layer. Same refusals as AddShape.
bool TMyCAD::PutShapeAt(int Index, std::unique_ptr<TMyShape> AShape, bool UseOldShapeId)
{
    return storeShape(Index, AShape, false, UseOldShapeId);
}

// Drops the selection's and the mouse state's pointers to a shape about to go.
void TMyCAD::forgetPointersTo(const TMyShape* s)
{
    std::erase(WorkingShapes, s);
    if (WorkingShape == s)
        WorkingShape = nullptr;
    if (ChildWorkingShape == s)
        ChildWorkingShape = nullptr;
    FMouse.Forget(s);
    if (mcHotLinkShape == s) {
        mcHotLinkShape = nullptr;
        mcHotLinkId = -1;
    }
}

std::unique_ptr<TMyShape> TMyCAD::CreateShapeByClassName(const QString& AClassName, TShapeHost* AOwner)
{
    return tarvok::CreateShapeByClassName(AClassName, AOwner ? AOwner : this);
}

namespace {
// AddShapeByCode's point counts and classes; the link line, link point and picture tools
// are not built from points.
bool codeShapeAccepts(TDrawTool tool, size_t n)
{
    switch (tool) {
    case TDrawTool::SpLine:
    case TDrawTool::SpRuleLine: return n == 2;
    case TDrawTool::SpRectangle:
    case TDrawTool::SpEllipse:
    case TDrawTool::SpText: return n == 4;
    case TDrawTool::SpPolyLine:
    case TDrawTool::SpPolygon: return n >= 2;
    case TDrawTool::SpElliArc: return n == 3;
    case TDrawTool::SpPolyBezier: return n % 3 == 1;
    case TDrawTool::SpBLine: return n >= 3;
    case TDrawTool::SpLineLinkLine: return n >= 1;
    default: return false;
    }
}
} // namespace

std::unique_ptr<TMyShape> TMyCAD::CreateShapeByTool(TDrawTool ATool)
{
    const char* name = ShapeClassOfTool(ATool);
    return name ? CreateShapeByClassName(QString::fromLatin1(name), this) : nullptr;
}

TMyShape* TMyCAD::CreateAddShapeByName(const QString& MyShapeName, const TMyShape* CloneSourceShape)
{
    std::unique_ptr<TMyShape> shape = CreateShapeByClassName(MyShapeName, this);
    if (!shape)
        return nullptr;
    if (CloneSourceShape)
        shape->Assign(*CloneSourceShape);
    shape->ShapeNo = GetShapesCount();
    shape->ShapeId = NextShapeId;
    shape->SetName(QStringLiteral("Shape") + QString::number(shape->ShapeId));
    shape->SetCaption(shape->Name());
    TMyShape* raw = shape.get();
    return AddShape(std::move(shape), false, false) ? raw : nullptr;
}

int TMyCAD::AddShapeByCode(TDrawTool ShapeStyle, const QString& TheName, const std::vector<TMyPoint>& ThePoints,
                           double TheAngle, const QString& OnlyForText)
{
    if (!codeShapeAccepts(ShapeStyle, ThePoints.size()))
        return -1;
    std::vector<TMyPoint> points;
    points.reserve(ThePoints.size());
    for (const TMyPoint& p : ThePoints)
        points.push_back(GetMyPointByMode(p));
    std::unique_ptr<TMyShape> shape = CreateShapeByTool(ShapeStyle);
    if (!shape)
        return -1;
    if (ShapeStyle == TDrawTool::SpText)
        shape->SetInfo(OnlyForText);
    for (const TMyPoint& p : points)
        shape->AddPoint(p);
    shape->LinkPoints.clear();
    if (ShapeStyle == TDrawTool::SpPolygon)
        shape->AddPoint(points.front());
    if (ShapeStyle == TDrawTool::SpLineLinkLine && !points.empty())
        shape->AddPointByMouse(MyPointToPoint(points.front()));
    shape->SetName(TheName);
    shape->ShapeId = NextShapeId;
    shape->ShapeNo = GetShapesCount();
    // The centre is placed before the turn so that the shape turns about its own middle
    // (a line's centre would otherwise still be the origin).
    shape->CenterPoint = shape->ComputeCenterPoint(4);
    shape->SetAngle(float(TheAngle));
    shape->CenterPoint = shape->ComputeCenterPoint(4);
    shape->TextOutPoint = {shape->CenterPoint.X, MyPointsBounds(shape->ThePoints).Bottom + 10};
    return addSelectedByCode(std::move(shape));
}

// The common end of adding a shape from code: it joins the current layer with a new id,
// is reported, recorded as one undo step and becomes the selection. Its id, or -1.
int TMyCAD::addSelectedByCode(std::unique_ptr<TMyShape> AShape)
{
    TMyShape* raw = AShape.get();
    if (!AddShape(std::move(AShape), false, false))
        return -1;
    if (OnShapeAdded) {
        TMyShape* reported = raw;
        OnShapeAdded(reported, GetShapesCount());
    }
    TUndoStep(*this, TUndoAction::Add, {raw}).Commit();
    const int id = raw->ShapeId;
    ClearWorkingShapes();
    AddWorkingShape(raw);
    RepaintShapes({raw});
    return id;
}

int TMyCAD::AddShapeByCode2(TDrawTool ShapeStyle, const QString& TheName, TMyPoint yx, int bj, int zj1, int zj2,
                            double TheAngle, const QString& OnlyForText)
{
    // The arc is always added unturned and without text, whatever the caller passes.
    (void)TheAngle;
    (void)OnlyForText;
    const double cx = yx.X;
    const double cy = yx.Y;
    const double r = bj;
    auto pointAt = [&](int degrees) -> TMyPoint {
        // Straight up or down: tan is unbounded there, so the point is placed directly.
        switch (degrees) {
        case 90:
        case -270: return {float(cx), float(cy + r)};
        case 270:
        case -90: return {float(cx), float(cy - r)};
        default: break;
        }
        const double a = degrees * kPi / 180.0;
        const bool left = (degrees > 90 && degrees < 270) || (degrees > -270 && degrees < -90);
        const double x = cx + (left ? -1.0 : 1.0) * r * std::fabs(std::cos(a));
        const double y = cy + (x - cx) * std::tan(a);
        return {float(x), float(y)};
    };
    return AddShapeByCode(ShapeStyle, TheName, {pointAt(zj1), pointAt(zj1 - 180), pointAt(zj2)}, 0, QString());
}

// A picture shape with corner 0 at LeftTop / Zoom (control pixels, no axis mode) and the
// size of the bitmap at the current zoom; added, announced, recorded for undo, selected
// and repainted. The new shape's id, or -1 when nothing was added (an empty bitmap, or a
// refused add).
int TMyCAD::AddImageShapeByCode(const QString& TheName, TPoint LeftTop, const TBitmap24& ABitmap)
{
    FFailure = TCadError();
    // A picture without pixels would be a shape of no size that nobody can see or grab.
    if (ABitmap.Empty()) {
        FFailure = TCadError(TCadErrorCode::EmptyPicture);
        return -1;
    }
    auto image = std::make_unique<TMyImage>(this);
    const TMyPoint corner{float(LeftTop.X / FZoom), float(LeftTop.Y / FZoom)};
    image->ThePoints.assign(4, corner);
    image->SetBitmap(ABitmap);
    image->SetName(TheName);
    image->ShapeId = NextShapeId;
    image->ShapeNo = GetShapesCount();
    image->CenterPoint = image->ComputeCenterPoint(4);
    image->TextOutPoint = {image->CenterPoint.X, MyPointsBounds(image->ThePoints).Bottom + 10};
    return addSelectedByCode(std::move(image));
}

// Gives the picture shape with that id the bitmap (null: no picture) and repaints; false
// when no shape has the id or it is not exactly a picture shape.
bool TMyCAD::SetMyImage(int ShapeId, const TBitmap24* ABitmap)
{
    TMyShape* shape = GetShapeByID(ShapeId);
    // Exactly the picture class: the application tests kinds by name, never by descent.
    if (!shape || shape->ClassName() != QLatin1String("TMyImage"))
        return false;
    auto* image = dynamic_cast<TMyImage*>(shape);
    if (!image)
        return false;
    image->SetBitmap(ABitmap);
    RepaintShapes({shape});
    return true;
}

// ---- deleting ----

// Marks the shape with that id and its descendants for removal as DeleteShapeById does;
// false, and nothing marked, when it is missing, already marked or locked.
bool TMyCAD::markForDelete(int AShapeId, std::vector<char>& remove, int& marked)
{
    TMyShape* shape = GetShapeByID(AShapeId);
    if (!shape || shape->Locked() || remove[size_t(shape->ShapeNo)])
        return false;
    if (OnShapeDeleted)
        OnShapeDeleted(shape);
    // Children before the shape, deepest first; a locked descendant stays in the drawing.
    for (TMyShape* d : CollectDescendants(*this, *shape, TTreeOrder::ChildrenFirst)) {
        if (!d->Locked() && !remove[size_t(d->ShapeNo)]) {
            remove[size_t(d->ShapeNo)] = 1;
            ++marked;
        }
    }
    remove[size_t(shape->ShapeNo)] = 1;
    ++marked;
    return true;
}

// Removes the shapes marked in `remove` in one pass, renumbering every relation once.
// With ARemoved, the removed shapes are handed over instead of freed (a delete's undo
// step keeps them).
// The selection and the mouse state let go of the doomed shapes, the store removes them in
// one pass, and the undo records follow the new numbers.
void TMyCAD::removeMarked(const std::vector<char>& remove, TShapeList* ARemoved)
{
    auto doomed = [&remove](const TMyShape* s) { return s && remove[size_t(s->ShapeNo)] != 0; };
    std::erase_if(WorkingShapes, doomed);
    if (doomed(WorkingShape))
        WorkingShape = nullptr;
    if (doomed(ChildWorkingShape))
        ChildWorkingShape = nullptr;
    if (doomed(mcHotLinkShape)) {
        mcHotLinkShape = nullptr;
        mcHotLinkId = -1;
    }
    // Nearly all of the drawing going (a delete of all): the few shapes left are measured
    // again at the next paint, and the routes' symbols found again at the next route,
    // rather than walking every removed tree for the ones that keep it.
    const size_t staying = remove.size() - MarkedCount(remove);
    if (staying < remove.size() / 8) {
        FKeptBounds.DropForDelete();
        FRouteSymbols.Drop();
        FUndoList.Renumber(FStore.RemoveMarked(remove, ARemoved));
        return;
    }
    // The trees that keep a removed shape's root, and the wires that kept an end on one,
    // are measured again; the store's renumbering moves the other kept bounds.
    std::vector<TMyShape*> survivors;
    std::vector<TMyShape*> removed;
    const TShapeList& shapes = FStore.Shapes();
    ForEachMarked(remove, shapes.size(), [&](size_t i) { removed.push_back(shapes[i].get()); });
    for (TMyShape* s : removed)
        if (TMyShape* root = TopParentOf(*this, s); root && !doomed(root))
            survivors.push_back(root);
    for (TMyLinkLine* line : GetAttachedLinkLines(removed))
        if (!doomed(line))
            survivors.push_back(line);
    FKeptBounds.Removing(removed);
    // The kept bounds hold no shape: they follow while the store renumbers the shapes.
    const std::vector<int32_t>& renumbered = FStore.RemoveMarked(
        remove, ARemoved, [this](const std::vector<int32_t>& newNo) { FKeptBounds.Renumbered(newNo, FStore.Shift()); });
    FKeptBounds.Forget(survivors);
    FRouteSymbols.Renumbered(*this, renumbered, {}, FStore.Shift());
    FUndoList.Renumber(renumbered);
}

bool TMyCAD::DeleteShapeById(int AShapeId, bool NeedSaved)
{
    FFailure = TCadError();
    if (storeBusy())
        return false;
    TMyShape* shape = GetShapeByID(AShapeId);
    if (!shape || shape->Locked())
        return false;
    std::vector<char> remove(FStore.Shapes().size(), 0);
    int marked = 0;
    FStore.SetBusy(true);
    std::optional<TUndoStep> step;
    if (NeedSaved)
        step.emplace(*this, TUndoAction::Delete, std::vector<TMyShape*>{shape});
    markForDelete(AShapeId, remove, marked);
    TShapeList removed;
    removeMarked(remove, &removed);
    if (step) {
        step->TakeRemoved(removed);
        step->Commit();
    }
    FStore.SetBusy(false);
    ClearWorkingShapes();
    WorkingShape = nullptr;
    ChildWorkingShape = nullptr;
    return true;
}

bool TMyCAD::DeleteSelectedShapes()
{
    FFailure = TCadError();
    if (storeBusy())
        return false;
    for (const TMyShape* s : WorkingShapes)
        if (s->Locked())
            return false;
    // The selection in its order, then the lines that end on a selected junction, once each.
    std::vector<TMyShape*> doomed = WorkingShapes;
    // The look-up set is made only once a junction is met: a selection of a whole drawing
    // without one needs none.
    std::optional<std::unordered_set<const TMyShape*>> listed;
    for (const TMyShape* s : WorkingShapes) {
        if (!dynamic_cast<const TMyLineLinkLine*>(s))
            continue;
        if (!listed)
            listed.emplace(doomed.begin(), doomed.end());
        for (uint32_t no : s->LinkShapesNo) {
            TMyShape* line = FStore.At(no);
            if (line && listed->insert(line).second)
                doomed.push_back(line);
        }
    }
    FStore.SetBusy(true);
    TUndoStep step(*this, TUndoAction::Delete, doomed);
    std::vector<int> ids;
    ids.reserve(doomed.size());
    for (const TMyShape* s : doomed)
        ids.push_back(s->ShapeId);
    std::vector<char> remove(FStore.Shapes().size(), 0);
    int marked = 0;
    for (size_t k = 0; k < ids.size(); ++k) {
        // Ctrl+A gives a million shapes: each one's id entry and memory are asked for ahead.
        if (k + 8 < ids.size()) {
            FStore.PrefetchId(ids[k + 8]);
            __builtin_prefetch(doomed[k + 8]);
            __builtin_prefetch(&doomed[k + 8]->ShapeId);
        }
        markForDelete(ids[k], remove, marked);
    }
    // The step keeps the removed shapes themselves rather than copies of them.
    TShapeList removed;
    // The picture kept from the last paint stays, stale where the change reaches.
    FKeptBounds.Cache().SetViewFollows(true);
    // Most of the drawing going: the bounds measured before are set aside for the undo.
    FKeptBounds.SetParking(true);
    FStore.SetParking(true);
    removeMarked(remove, &removed);
    FKeptBounds.Cache().SetViewFollows(false);
    step.TakeRemoved(removed);
    step.Commit();
    FKeptBounds.SetParking(false);
    FStore.SetParking(false);
    FStore.SetBusy(false);
    ClearWorkingShapes();
    WorkingShape = nullptr;
    ChildWorkingShape = nullptr;
    // The store followed what it removed.
    RepaintShapes({});
    return true;
}

void TMyCAD::DeleteAllShapes()
{
    if (storeBusy())
        return;
    ClearWorkingShapes();
    ChildWorkingShape = nullptr;
    WorkingShape = nullptr;
    mcHotLinkShape = nullptr;
    mcHotLinkId = -1;
    FKeptBounds.Drop();
    FRouteSymbols.Drop();
    FStore.Clear();
    NextShapeId = 0;
    // Ids start again from 0: an older step would find a new shape under its id.
    ClearAllUndoStuff();
    Repaint();
}

// ---- lookups ----

TMyShape* TMyCAD::GetShapeByNo(int AShapeNo) const { return FStore.At(AShapeNo); }

// Lookups by id answer only below the counter.
TMyShape* TMyCAD::GetShapeByID(int ShapeId) const { return ShapeId < NextShapeId ? FStore.FindById(ShapeId) : nullptr; }

int TMyCAD::GetShapeNoById(int AShapeId) const
{
    const TMyShape* s = FStore.FindById(AShapeId);
    return s ? s->ShapeNo : -1;
}

TMyShape* TMyCAD::GetShapeByName(const QString& AName) const { return FStore.FindByName(AName); }

int TMyCAD::GetShapesCountInALayer(int ALayerID) const
{
    int n = 0;
    for (const auto& s : FStore.Shapes())
        n += s->LayerId == ALayerID ? 1 : 0;
    return n;
}

std::vector<TMyShape*> TMyCAD::GetShapesByLayerId(int LayerId) const
{
    std::vector<TMyShape*> out;
    if (FCurrentLayerId == -1)
        return out;
    for (const auto& s : FStore.Shapes())
        if (s->LayerId == LayerId && !s->HasParentShape())
            out.push_back(s.get());
    return out;
}

TMyRect TMyCAD::GetShapesLTRB(const std::vector<TMyShape*>& AShapes) const { return ShapesPointBounds(AShapes); }

TMyRect TMyCAD::GetShapesLTRBInZoom(const std::vector<TMyShape*>& AShapes) const
{
    const TMyRect r = GetShapesLTRB(AShapes);
    return {float(r.Left * FZoom), float(r.Top * FZoom), float(r.Right * FZoom), float(r.Bottom * FZoom)};
}

TMyShape* TMyCAD::GetTopParentShape(TMyShape* AShape) const { return TopParentOf(*this, AShape); }

void TMyCAD::RenameShapeName(const QString& OldName, const QString& NewName)
{
    if (OldName == NewName || GetShapeByName(NewName))
        return;
    if (TMyShape* shape = GetShapeByName(OldName))
        shape->SetName(NewName);
}

} // namespace tarvok
