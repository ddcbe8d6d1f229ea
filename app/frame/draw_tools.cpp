/*
 * Holds the fixed table that ties each drawing-tool command to a tool, a cursor and the
 * mouse-effect flag, and finds a row by its action name. The table has static storage, so the span
 * and the row pointers handed out stay valid while the program runs.
 */
#include "app/frame/draw_tools.h"
#include "app/frame/command_names.h"

#include "app/frame/app_cursors.h"

namespace tarvok {

namespace {

using T = TDrawTool;

// Rows may share a cursor, as the rectangle and image rows share 1004, so a row is known by its
// action name and not by its cursor.
const TDrawToolCommand kCommands[] = {
    {cmd::DrawSelectAction, T::SpSelecting, crCross, true},
    {cmd::DrawLineAction, T::SpLine, 1000, false},
    {cmd::DrawPolilineAction, T::SpPolyLine, 1001, false},
    {cmd::DrawElliArcAction, T::SpElliArc, 1002, false},
    {cmd::DrawEllipseAction, T::SpEllipse, 1003, false},
    {cmd::DrawRectangleAction, T::SpRectangle, 1004, false},
    {cmd::DrawImageAction, T::SpImage, 1004, false},
    {cmd::DrawPolygonAction, T::SpPolygon, 1005, false},
    {cmd::DrawRuleLineAction, T::SpRuleLine, 1006, false},
    {cmd::DrawTextAction, T::SpText, 1007, false},
    {cmd::DrawLinkLineAction, T::SpLinkLine, 1008, false},
    {cmd::DrawLineLinkLineAction, T::SpLineLinkLine, 1010, false},
    {cmd::DrawLinkPointAction, T::SpLinkPoint, 1010, false},
    {cmd::DrawPolyBezierAction, T::SpPolyBezier, 1011, false},
    {cmd::DrawPolyPointAddAction, T::SpPolylinePolygonPointAdding, crCross, false},
    {cmd::DrawPolyPointRemAction, T::SpPolylinePolygonPointRemoving, crCross, false},
    {cmd::DrawRotateSelecting, T::SpRotateSelecting, crCross, true},
    {cmd::DrawDragAction, std::nullopt, kPanCursor, false},
};

} // namespace

std::span<const TDrawToolCommand> DrawToolCommands() { return kCommands; }

const TDrawToolCommand* DrawToolCommandOf(QStringView action)
{
    // The comparison is exact and case-sensitive, and the first matching row wins.
    for (const TDrawToolCommand& c : kCommands)
        if (action == QLatin1String(c.Action))
            return &c;
    return nullptr;
}

} // namespace tarvok
