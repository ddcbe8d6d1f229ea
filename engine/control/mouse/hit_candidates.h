// The top-level trees a click or a snap need ask, from the painted bounds the paint cache
// keeps, so that a press on a large drawing costs what lies near it. A shape answers a
// click only well within what it paints, and its points lie within its painted bounds.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <cstdint>
#include <vector>

namespace tarvok {

class TMyCAD;
class TMyShape;

// Far above any click tolerance of a shape (its hot handles included).
int ClickMargin(const TMyCAD& ACad);
// The roots (ascending shape numbers) whose kept bounds come within ClickMargin of APoint,
// or meet AArea; false when the kept bounds do not hold and the caller walks the drawing.
bool KeptRootsNear(const TMyCAD& ACad, TPoint APoint, std::vector<uint32_t>& AOut);
bool KeptRootsIn(const TMyCAD& ACad, const TRect& AArea, std::vector<uint32_t>& AOut);
// Every shape of those roots' trees, in ascending shape numbers.
std::vector<TMyShape*> TreesOf(const TMyCAD& ACad, const std::vector<uint32_t>& ARoots);

} // namespace tarvok
