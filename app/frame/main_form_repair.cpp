// "Napraw rysunek": removes the shapes that reach left of or above the page origin, where
// they cannot be seen, picked or printed.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"
#include "engine/control/mycad.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/arrange_geometry.h"
#include "engine/shapes/shape.h"

#include <vector>

namespace tarvok {

void TMainForm::ToolsRepairActionExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    cad.SelectAllShapes();
    // Ids, not pointers: every deletion may free other shapes and clears the selection.
    std::vector<int> ids;
    for (const TMyShape* s : cad.GetSelectedShapes())
        ids.push_back(s->ShapeId);
    bool changed = false;
    std::vector<int> hiddenIds;
    for (int id : ids) {
        TMyShape* s = cad.GetShapeByID(id);
        if (!s)
            continue;
        // Some point lies left of or above the origin.
        const TMyPoint least = ShapeMinPoint(*s);
        if (least.X >= 0 && least.Y >= 0)
            continue;
        if (!cad.DeleteShapeById(id, true)) {
            // A shape that cannot be removed (a locked one) is at least hidden.
            if (TMyShape* still = cad.GetShapeByID(id)) {
                still->SetVisible(false);
                hiddenIds.push_back(id);
            }
        }
        changed = true;
    }
    cad.ClearWorkingShapes();
    if (changed)
        child->Modified = true;
    // The store followed the shapes it removed; those hidden are named.
    std::vector<TMyShape*> hidden;
    for (int id : hiddenIds)
        if (TMyShape* s = cad.GetShapeByID(id))
            hidden.push_back(s);
    cad.RepaintShapes(hidden);
    RunAction(cmd::LayersRefreshAction);
    RefreshPropPanels();
}

} // namespace tarvok
