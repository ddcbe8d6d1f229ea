// Which gesture runs for which action, and the action each tool starts in. A new gesture
// is its class and one row here.
#include "engine/control/mouse/gesture.h"

#include "engine/control/mouse/draw_shape_gesture.h"
#include "engine/control/mouse/handle_gestures.h"
#include "engine/control/mouse/move_drag_gesture.h"
#include "engine/control/mouse/point_tool_gestures.h"
#include "engine/control/mouse/select_gesture.h"

namespace tarvok {

namespace {

// Pairs an action with the function that builds its gesture. A plain function pointer lets the
// table be constexpr.
struct TGestureRow {
    TActionTools Action;
    std::unique_ptr<TGesture> (*Make)(TMyCAD&, TActionTools);
};

// Gives the gesture classes one common signature, so that a row can name them; a class needs a
// constructor taking the control and the action.
template <class T>
std::unique_ptr<TGesture> make(TMyCAD& ACad, TActionTools AAction)
{
    // The action is passed on because one class may serve several rows, as TSelectGesture does for
    // three.
    return std::make_unique<T>(ACad, AAction);
}

constexpr TGestureRow kGestures[] = {
    // Chosen by the tool.
    {TActionTools::dtSelecting, make<TSelectGesture>},
    {TActionTools::dtRotateSelecting, make<TSelectGesture>},
    {TActionTools::dtBrowse, make<TSelectGesture>},
    {TActionTools::dtDrawing, make<TDrawShapeGesture>},
    {TActionTools::dtPolylinePolygonPointAdding, make<TPointAddGesture>},
    {TActionTools::dtPolylinePolygonPointRemoving, make<TPointRemoveGesture>},
    {TActionTools::dtDragWhole, make<TDragWholeGesture>},
    // Started by a press on the selection.
    {TActionTools::dtDragging, make<TMoveDragGesture>},
    {TActionTools::dtResizing, make<THandleResizeGesture>},
    {TActionTools::dtRotating, make<THandleRotateGesture>},
    {TActionTools::dtDraggingTextoutPoint, make<TCaptionMoveGesture>},
};

} // namespace

// Takes the first row that matches. An action without a row, dtClose for one, gives null, which
// TGestureSet::Of returns without storing it.
std::unique_ptr<TGesture> MakeGesture(TActionTools AAction, TMyCAD& ACad)
{
    for (const TGestureRow& row : kGestures)
        if (row.Action == AAction)
            return row.Make(ACad, AAction);
    return nullptr;
}

// TGestureSet::SetTool takes the result and reads dtClose as no gesture. Actions that a press
// starts, such as dtResizing, do not come from here.
TActionTools ActionOfTool(TDrawTool ATool)
{
    switch (ATool) {
    case TDrawTool::SpSelecting: return TActionTools::dtSelecting;
    case TDrawTool::SpRotateSelecting: return TActionTools::dtRotateSelecting;
    case TDrawTool::SpPolylinePolygonPointAdding: return TActionTools::dtPolylinePolygonPointAdding;
    case TDrawTool::SpPolylinePolygonPointRemoving: return TActionTools::dtPolylinePolygonPointRemoving;
    case TDrawTool::SpDragWhole: return TActionTools::dtDragWhole;
    case TDrawTool::SpClose: return TActionTools::dtClose;
    case TDrawTool::SpBrowse: return TActionTools::dtBrowse;
    // A tool without a case above also lands here, so a new one that does not draw needs its own
    // case.
    default:
        // Every tool that draws a shape.
        return TActionTools::dtDrawing;
    }
}

} // namespace tarvok
