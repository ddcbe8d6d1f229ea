// The drawing's layers: named, with ids that grow from 0 and are never reused while the
// drawing is open. Ids are compared whole (the files store them as 32-bit numbers); the
// drawing holds at most kMaxLayers layers. Showing or hiding a layer changes no shape: the
// paint chooses by the layers' visibility, and what was measured of the shapes is kept.
#include "engine/control/mycad.h"

#include "engine/control/undo/undo_step.h"
#include "engine/shapes/shape_tree.h"

#include <climits>

namespace tarvok {

// Adds a layer at the end of the list and makes it current. A name already taken, a full list or a
// used-up id counter is refused with -1 and the reason in FFailure.
int TMyCAD::NewLayer(const QString& ALayerName, bool aVisible)
{
    FFailure = TCadError();
    for (const LayerRec& l : FMyLayers) {
        if (l.LayerName == ALayerName) {
            FFailure = TCadError(TCadErrorCode::LayerExists);
            FFailure.Name = ALayerName;
            return -1;
        }
    }
    // The id test keeps the increment below from overflowing a 32-bit counter.
    if (FMyLayers.size() >= size_t(kMaxLayers) || FNextLayerId == INT32_MAX) {
        FFailure = TCadError(TCadErrorCode::TooManyLayers, kMaxLayers);
        return -1;
    }
    const int32_t id = FNextLayerId;
    FMyLayers.push_back({ALayerName, id, aVisible});
    FCurrentLayerId = id;
    if (OnNewLayer)
        OnNewLayer(id, ALayerName, aVisible);
    ++FNextLayerId;
    return id;
}

// Deletes a layer with its shapes. The selection is cleared even when the id turns out to be
// unknown or the store is busy.
bool TMyCAD::DeleteLayerByID(int ALayerID)
{
    ClearWorkingShapes();
    WorkingShape = nullptr;
    const int no = GetLayerNoById(ALayerID);
    if (no < 0)
        return false;
    if (storeBusy())
        return false;
    // The layer's top-level shapes go, each with its own undo step, descendants with them
    // whatever their layer; locks do not keep them.
    const std::vector<TMyShape*> tops = GetShapesByLayerId(ALayerID);
    // markForDelete refuses a locked shape and leaves locked descendants in the drawing, so the
    // locks come off first, before the undo steps are made.
    for (TMyShape* top : tops) {
        for (TMyShape* d : CollectDescendants(*this, *top, TTreeOrder::ChildrenFirst))
            if (d->Locked())
                d->SetLocked(false);
        top->SetLocked(false);
    }
    bool result = true;
    if (!tops.empty()) {
        std::vector<int> ids;
        ids.reserve(tops.size());
        for (const TMyShape* s : tops)
            ids.push_back(s->ShapeId);
        // The marks are indexed by ShapeNo, which holds because the shapes keep their numbers
        // until removeMarked takes them all out in one pass.
        std::vector<char> remove(FStore.Shapes().size(), 0);
        int marked = 0;
        // markForDelete calls OnShapeDeleted; while the flag is set, a handler that adds or
        // deletes shapes is turned away by storeBusy.
        FStore.SetBusy(true);
        for (int id : ids) {
            // The step is committed while the shape is still in the store; removeMarked later
            // renumbers the undo list to match.
            if (TMyShape* s = GetShapeByID(id); s && !remove[size_t(s->ShapeNo)])
                TUndoStep(*this, TUndoAction::Delete, {s}).Commit();
            result = markForDelete(id, remove, marked);
        }
        removeMarked(remove);
        FStore.SetBusy(false);
        ClearWorkingShapes();
        WorkingShape = nullptr;
        ChildWorkingShape = nullptr;
    }
    if (result) {
        // Copied because the erase destroys the entry and the event still needs its values.
        const LayerRec removed = FMyLayers[size_t(no)];
        FMyLayers.erase(FMyLayers.begin() + no);
        if (OnDeleteLayer)
            OnDeleteLayer(removed.LayerId, removed.LayerName, removed.Visible);
        FCurrentLayerId = FMyLayers.empty() ? -1 : FMyLayers.front().LayerId;
    }
    // The store followed the shapes it removed; the rest are as they were.
    RepaintShapes({});
    return result;
}

bool TMyCAD::DeleteLayerByName(const QString& ALayerName)
{
    for (const LayerRec& l : FMyLayers)
        if (l.LayerName == ALayerName)
            return DeleteLayerByID(l.LayerId);
    return false;
}

bool TMyCAD::DeleteAllLayers()
{
    // The ids are copied first, since each DeleteLayerByID erases from the list being walked.
    std::vector<int32_t> ids;
    for (const LayerRec& l : FMyLayers)
        ids.push_back(l.LayerId);
    bool result = true;
    for (int32_t id : ids)
        result = DeleteLayerByID(id);
    // Ids start from 0 again here. A drawing without layers also takes this path, as result starts
    // out true.
    if (result) {
        FCurrentLayerId = -1;
        FNextLayerId = 0;
    }
    return result;
}

// Moves the shapes of LayerId2 into LayerId1, child shapes included, so the closing delete finds
// no shapes there and drops just the layer entry.
bool TMyCAD::MergeLayers(int LayerId1, int LayerId2)
{
    if (LayerId1 == LayerId2 || GetLayerNoById(LayerId1) < 0 || GetLayerNoById(LayerId2) < 0)
        return false;
    for (const auto& s : FStore.Shapes())
        if (s->LayerId == LayerId2)
            s->LayerId = LayerId1;
    FCurrentLayerId = LayerId1;
    return DeleteLayerByID(LayerId2);
}

int TMyCAD::GetLayerIdByNo(int ALayerNo) const
{
    return ALayerNo >= 0 && size_t(ALayerNo) < FMyLayers.size() ? FMyLayers[size_t(ALayerNo)].LayerId : -1;
}

// Searches from the end, while GetLayerNoByName searches from the front. If layers 0 and 1 are
// both renamed "A", this gives id 1 and the other gives place 0.
int TMyCAD::GetLayerIdByName(const QString& ALayerName) const
{
    for (auto it = FMyLayers.rbegin(); it != FMyLayers.rend(); ++it)
        if (it->LayerName == ALayerName)
            return it->LayerId;
    return -1;
}

int TMyCAD::GetLayerNoById(int ALayerID) const
{
    // Testing before the decrement lets the unsigned index stop at 0: three layers are visited as
    // 2, 1, 0.
    for (size_t i = FMyLayers.size(); i-- > 0;)
        if (FMyLayers[i].LayerId == ALayerID)
            return int(i);
    return -1;
}

// An unknown name gives 255, not -1, so a test for a negative result does not catch it.
int TMyCAD::GetLayerNoByName(const QString& ALayerName) const
{
    for (size_t i = 0; i < FMyLayers.size(); ++i)
        if (FMyLayers[i].LayerName == ALayerName)
            return int(i);
    return 255;
}

// An unknown id gives an empty string.
QString TMyCAD::GetLayerNameByID(int ALayerID) const
{
    const int no = GetLayerNoById(ALayerID);
    return no < 0 ? QString() : FMyLayers[size_t(no)].LayerName;
}

// Reads the last entry, relying on NewLayer appending growing ids. With layers 0, 1, 2 and 2
// deleted it gives 1, though the next new layer gets 3.
int TMyCAD::GetMaxLayerId() const { return FMyLayers.empty() ? -1 : FMyLayers.back().LayerId; }

// An unknown id counts as hidden.
bool TMyCAD::IsVisibleLayerByID(int LayerId) const
{
    for (const LayerRec& l : FMyLayers)
        if (l.LayerId == LayerId)
            return l.Visible;
    return false;
}

void TMyCAD::VisibleLayerByID(int LayerId)
{
    for (LayerRec& l : FMyLayers)
        if (l.LayerId == LayerId)
            l.Visible = true;
    RepaintView();
}

void TMyCAD::InVisibleLayerByID(int LayerId)
{
    for (LayerRec& l : FMyLayers)
        if (l.LayerId == LayerId)
            l.Visible = false;
    RepaintView();
}

// Each layer carrying the name is shown, since renaming can give several layers the same one.
void TMyCAD::VisibleLayerByName(const QString& LayerName)
{
    for (LayerRec& l : FMyLayers)
        if (l.LayerName == LayerName)
            l.Visible = true;
    RepaintView();
}

void TMyCAD::InVisibleLayerByName(const QString& LayerName)
{
    for (LayerRec& l : FMyLayers)
        if (l.LayerName == LayerName)
            l.Visible = false;
    RepaintView();
}

void TMyCAD::VisibleAllLayer()
{
    for (LayerRec& l : FMyLayers)
        l.Visible = true;
    RepaintView();
}

// Unlike NewLayer, this does not check whether the name is taken.
void TMyCAD::SetLayerNameByID(const QString& NewLayerName, int ALayerID)
{
    for (LayerRec& l : FMyLayers)
        if (l.LayerId == ALayerID)
            l.LayerName = NewLayerName;
}

void TMyCAD::SetLayerNameByName(const QString& NewLayerName, const QString& OldLayerName)
{
    for (LayerRec& l : FMyLayers)
        if (l.LayerName == OldLayerName)
            l.LayerName = NewLayerName;
}

} // namespace tarvok
