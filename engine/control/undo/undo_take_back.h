// Taking the newest undo step back: the drawing is put as the step's records kept it. A
// change is undone in place; deleted shapes and ungrouped groups come back at their own
// places, with their ids, on their own layers; z-order changes return a shape to its place.
#pragma once

#include "engine/control/undo/undo.h"

#include <memory>
#include <utility>
#include <vector>

namespace tarvok {

class TMyCAD;
class TMyLinkLine;

class TUndoTakeBack {
public:
    explicit TUndoTakeBack(TMyCAD& ACad) : m_cad(ACad) {}

    // PopFromUndoRedoShapeList: the number of the step now newest, -1 when none is left,
    // none was there or recording is off.
    int Run();

private:
    // What a delete's undo tells the bounds parked at the delete (TKeptBounds::GiveBack):
    // whether every shape came back itself at the number it had, and the shapes that stayed.
    struct TPutBack {
        bool InPlace = true;
        std::vector<TMyShape*> Stayed;
    };
    // The live shape the record stands for, put back as the record kept it; null when gone.
    TMyShape* change(const TSavedShape& record);
    // The lines whose connections came back or that follow the restored shapes.
    std::vector<TMyLinkLine*> afterRestore(const TSavedRecords& records,
                                           const std::vector<TMyShape*>& restored,
                                           std::vector<TMyLinkLine*>* ARerouted = nullptr);
    void zOrder(const TMyShape& saved);
    void recreateSaved(const std::vector<const TMyShape*>& saved, const std::vector<const TMyShape*>& referents,
                       std::vector<std::unique_ptr<TMyShape>>* AOwned = nullptr, TPutBack* APutBack = nullptr);

    TMyCAD& m_cad;
};

} // namespace tarvok
