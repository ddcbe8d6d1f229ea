/*
 * One constant table pairs class names with tools, and is either handed out whole or scanned for a
 * tool's class.
 */
#include "engine/control/store/shape_tools.h"

namespace tarvok {

namespace {
using T = TDrawTool;

// Keep each tool in one row: the scan stops at its first match.
constexpr TShapeToolRow kRows[] = {
    {"TMyLinkLine", T::SpLinkLine},
    {"TMyLine", T::SpLine},
    {"TMyRuleLine", T::SpRuleLine},
    {"TMyPolyLine", T::SpPolyLine},
    {"TMyRectangle", T::SpRectangle},
    {"TMyLinkPoint", T::SpLinkPoint},
    {"TMyLineLinkLine", T::SpLineLinkLine},
    {"TMyEllipse", T::SpEllipse},
    {"TMyText", T::SpText},
    {"TMyImage", T::SpImage},
    {"TMyPolygon", T::SpPolygon},
    {"TMyPolyBezier", T::SpPolyBezier},
    {"TMyElliArc", T::SpElliArc},
    {"TMyFreeLine", T::SpFreeLine},
    {"TMyBLine", T::SpBLine},
    {"TMyCombine", std::nullopt},
    {"TMyGroup", std::nullopt},
};
} // namespace

// The view stays valid throughout, as the table is static.
std::span<const TShapeToolRow> ShapeToolRows() { return kRows; }

const char* ShapeClassOfTool(TDrawTool ATool)
{
    // An empty optional equals no tool, so TMyCombine and TMyGroup never match.
    for (const TShapeToolRow& row : kRows)
        if (row.Tool == ATool)
            return row.ClassName;
    return nullptr;
}

} // namespace tarvok
