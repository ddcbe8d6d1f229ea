// The drawing tool that draws each shape class. The table has one row per class the shape
// factory knows; a class that no tool draws (groups and symbols come from grouping and from
// libraries) has a row without a tool.
#pragma once

#include "engine/shapes/cad_types.h"

#include <optional>
#include <span>

namespace tarvok {

struct TShapeToolRow {
    const char* ClassName;
    std::optional<TDrawTool> Tool;
};

std::span<const TShapeToolRow> ShapeToolRows();

// The exact class name the tool draws; null for a tool that draws no shape (selecting,
// turning, point editing, panning).
const char* ShapeClassOfTool(TDrawTool ATool);

} // namespace tarvok
