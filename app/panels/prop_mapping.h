// What the properties and parameter panels show for a value, as plain rules: the named
// colours, the pen, brush and arrow boxes' items, the shape-kind labels of the name line,
// the zoom text, the hidden parameter keys and the shape chosen to show a group's style.
// The panels hold no rule of their own, so these are checked without a window.
#pragma once

#include "engine/shapes/cad_types.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/gdi_objects.h"

#include <QString>
#include <optional>
#include <span>

namespace tarvok {

class TMyCAD;
class TMyShape;

struct TNamedColor {
    const char* Caption;
    TColor Color;
};
// The sixteen colours of both colour boxes, in their order.
std::span<const TNamedColor> StandardColors();
// The colour's place among them, -1 for any other colour.
int StandardColorIndex(TColor color);

// The pen style box: any style outside the box shows as item 0; an item outside 1..5
// gives a solid pen.
std::span<const char* const> PenStyleCaptions();
int PenStyleToItem(TPenStyle style);
TPenStyle ItemToPenStyle(int item);

// The brush style box keeps its own order of the eight hatch styles; a style outside it
// has no item, an item outside the box no style.
std::span<const char* const> BrushStyleCaptions();
std::optional<int> BrushStyleToItem(TBrushStyle style);
std::optional<TBrushStyle> ItemToBrushStyle(int item);

// The arrow box: an item other than 0, 1 or 2 gives heads at both ends.
std::span<const char* const> ArrowStyleCaptions();
int ArrowStyleToItem(TArrowStyle style);
TArrowStyle ItemToArrowStyle(int item);

// The kind of a shape in the name line, by its class name; a class without a label shows
// its own name.
QString ShapeKindLabel(const QString& className);
// "Info (Name/kind)" of the first selected shape.
QString ShapeNameLine(const TMyShape& shape);
// The zoom box text: the whole part of zoom x 100 and "%", never rounded up.
QString ZoomText(double zoom);
// Keys of a symbol's data that the parameter list never shows.
bool IsHiddenParamKey(const QString& key);
// The shape whose pen and brush colour stand for the first selected one: a symbol's or a
// group's first child, else the shape itself.
const TMyShape* RepresentativeShape(const TMyCAD& cad, const TMyShape& first);
// Whether the shape's class takes arrow heads from the panel.
bool TakesArrows(const QString& className);

} // namespace tarvok
