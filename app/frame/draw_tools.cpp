#include "app/frame/draw_tools.h"

#include "app/frame/app_cursors.h"

namespace tarvok {

namespace {

using T = TDrawTool;

const TDrawToolCommand kCommands[] = {
    {"DrawSelectAction", T::SpSelecting, crCross, true},
    {"DrawLineAction", T::SpLine, 1000, false},
    {"DrawPolilineAction", T::SpPolyLine, 1001, false},
    {"DrawElliArcAction", T::SpElliArc, 1002, false},
    {"DrawEllipseAction", T::SpEllipse, 1003, false},
    {"DrawRectangleAction", T::SpRectangle, 1004, false},
    {"DrawImageAction", T::SpImage, 1004, false},
    {"DrawPolygonAction", T::SpPolygon, 1005, false},
    {"DrawRuleLineAction", T::SpRuleLine, 1006, false},
    {"DrawTextAction", T::SpText, 1007, false},
    {"DrawLinkLineAction", T::SpLinkLine, 1008, false},
    {"DrawLineLinkLineAction", T::SpLineLinkLine, 1010, false},
    {"DrawLinkPointAction", T::SpLinkPoint, 1010, false},
    {"DrawPolyBezierAction", T::SpPolyBezier, 1011, false},
    {"DrawPolyPointAddAction", T::SpPolylinePolygonPointAdding, crCross, false},
    {"DrawPolyPointRemAction", T::SpPolylinePolygonPointRemoving, crCross, false},
    {"DrawRotateSelecting", T::SpRotateSelecting, crCross, true},
    {"DrawDragAction", std::nullopt, kPanCursor, false},
};

} // namespace

std::span<const TDrawToolCommand> DrawToolCommands() { return kCommands; }

const TDrawToolCommand* DrawToolCommandOf(QStringView action)
{
    for (const TDrawToolCommand& c : kCommands)
        if (action == QLatin1String(c.Action))
            return &c;
    return nullptr;
}

} // namespace tarvok
