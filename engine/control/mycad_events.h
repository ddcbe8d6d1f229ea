// The drawing control's events: the callbacks a window or a panel sets on TMyCAD, which
// inherits them from TMyCADEvents. An event nobody set is not fired; a reference parameter
// is one the handler may change.
#pragma once

#include "engine/shapes/cad_types.h"
#include "engine/control/mouse/mouse_input.h"
#include "platform/gdi/gdi_types.h"

#include <QString>
#include <functional>

namespace tarvok {

class TMyCAD;
class TMyShape;

using TShapeAdded = std::function<void(TMyShape*& AShape, int ShapeCount)>;
using TShapeDeleted = std::function<void(TMyShape* AShape)>;
using TShapeSelected = std::function<void(TMyShape* LastSelectedShape, TMyShape* SelectedShape)>;
using TChildhapeSelected = std::function<void(TMyShape* SelectedChildShape, bool& AcceptSelect)>;
using TActionToolToSelecting = std::function<void()>;
using TNodeAdded = std::function<void(TMyShape*& AShape, int NewPointIndex)>;
using TNodeDeleted = std::function<void(TMyShape*& AShape, int DeletedPointIndex)>;
using TShapeMouseDraggingSizingRotating = std::function<void(TMyShape* AShape, TPoint FromPoint, TPoint& ToPoint)>;
using TShapeCodeDraggingSizing = std::function<void(TMyShape* AShape, float dx, float dy)>;
using TShapeCodeRotating = std::function<void(TMyShape* AShape, float AAngle)>;
using TWholeDragOperation = std::function<void()>;
using TEnterLeaveShape = std::function<void(TMyShape* AShape)>;
using TLayerOp = std::function<void(int LayerId, const QString& LayerName, bool Visible)>;
using TNotifyEvent = std::function<void(TMyCAD* Sender)>;

struct TMyCADEvents {
    TShapeAdded OnShapeAdded;
    TShapeDeleted OnShapeDeleted;
    TShapeSelected OnShapeSelected;
    TChildhapeSelected OnChildShapeSelected;
    TActionToolToSelecting OnActionToolToSelecting;
    TNodeAdded OnNodeAdded;
    TNodeDeleted OnNodeDeleted;
    TShapeMouseDraggingSizingRotating OnShapeMouseDragging;
    TShapeMouseDraggingSizingRotating OnShapeMouseDragged;
    TShapeMouseDraggingSizingRotating OnShapeMouseResizing;
    TShapeMouseDraggingSizingRotating OnShapeMouseResized;
    TShapeMouseDraggingSizingRotating OnShapeMouseResizeFinished;
    TShapeMouseDraggingSizingRotating OnShapeMouseRotating;
    TShapeMouseDraggingSizingRotating OnShapeMouseRotated;
    TShapeCodeDraggingSizing OnShapeCodeDragging;
    TShapeCodeRotating OnShapeCodeRotating;
    TWholeDragOperation OnWholeDragged;
    TEnterLeaveShape OnMouseEnterShape;
    TEnterLeaveShape OnMouseLeaveShape;
    TLayerOp OnNewLayer;
    TLayerOp OnDeleteLayer;
    TNotifyEvent OnPaint;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    // Host events of the mouse itself, fired by TMyCAD::MouseDown, MouseMove (both first)
    // and MouseUp (after all editing), in control pixels.
    std::function<void(TMyCAD* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;
    std::function<void(TMyCAD* Sender, TShiftState Shift, int X, int Y)> OnMouseMove;
    std::function<void(TMyCAD* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseUp;
};

} // namespace tarvok
