// "Dokonaj transformacji": the selection gets an exact real size or a percentage of its
// own, about a fixed reference point of its frame.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"
#include "engine/control/mycad.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/transform_apply.h"
#include "app/panels/transform_dlg.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/shape.h"
#include "platform/ui/prompter.h"

#include <vector>

namespace tarvok {

void TMainForm::BindModifyActions()
{
    BindAction(cmd::TransformAction, [this] { TransformActionExecute(); });
}

TTransformDlg* TMainForm::TransformDlg()
{
    if (!FTransformDlg)
        FTransformDlg = new TTransformDlg(this);
    return FTransformDlg;
}

void TMainForm::TransformActionExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    const std::vector<TMyShape*> selection = cad.GetSelectedShapes();
    if (selection.empty())
        return;
    // Ids, not pointers: grouping and ungrouping renumber the list.
    std::vector<int> ids;
    for (const TMyShape* s : selection)
        ids.push_back(s->ShapeId);

    // A symbol resizes as it is; anything else is resized as one temporary group. The group
    // is no step of its own: the one step of the command is the change of the shapes.
    // Making and dissolving the temporary group is no change of the drawing.
    const bool wasModified = child->Modified;
    TMyShape* target = selection.front();
    const bool wrap = selection.size() > 1 || target->ClassName() != QLatin1String("TMyCombine");
    if (wrap) {
        const int groupId = cad.GroupShapes(selection, false);
        target = groupId < 0 ? nullptr : cad.GetShapeByID(groupId);
        if (!target) {
            CurrentPrompter().ShowError(this, QStringLiteral("Transformacja"),
                                        QStringLiteral("Zaznaczonych obiektów nie można przekształcić razem: "
                                                       "muszą leżeć na jednej warstwie i nie należeć do grupy."));
            return;
        }
    }

    const double mmPerUnit = TransformMillimetresPerUnit(cad.Ratio(), cad.Zoom(), cad.PageWidth(), cad.PixelWidth());
    const TMyRect frame = TransformOwnFrame(*target);
    TTransformDlg* dlg = TransformDlg();
    dlg->Prepare(float((frame.Right - frame.Left) * mmPerUnit), float((frame.Bottom - frame.Top) * mmPerUnit),
                 cad.Ratio());
    const bool accepted = dlg->exec() == QDialog::Accepted;

    bool changed = false;
    if (accepted && (dlg->ScaleX() != 1 || dlg->ScaleY() != 1)) {
        if (target->Locked() || !target->ResizeEnable()) {
            CurrentPrompter().ShowError(this, dlg->windowTitle(),
                                        QStringLiteral("Zaznaczonego obiektu nie można przeskalować."));
        } else {
            std::vector<TMyShape*> shapes;
            for (int id : ids)
                if (TMyShape* s = cad.GetShapeByID(id))
                    shapes.push_back(s);
            // A transform that changes nothing leaves no step behind.
            TUndoStep step(cad, TUndoAction::Change, shapes);
            changed = TransformShapeTree(cad, *target, dlg->ScaleX(), dlg->ScaleY(), dlg->ReferenceItem());
            if (changed)
                step.Commit();
        }
    }
    if (wrap)
        cad.UnGroupShape(target, false);
    // The user goes on with the shapes selected as before.
    cad.ClearWorkingShapes();
    std::vector<TMyShape*> transformed;
    for (int id : ids)
        if (TMyShape* s = cad.GetShapeByID(id)) {
            cad.AddWorkingShape(s);
            transformed.push_back(s);
        }
    child->Modified = changed || wasModified;
    cad.RepaintShapes(transformed);
    RefreshPropPanels();
}

} // namespace tarvok
