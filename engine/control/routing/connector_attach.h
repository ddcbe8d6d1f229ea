// The two steps every part that joins wires to symbols takes: putting a line's end on a
// link point with both sides of the connection changing together, and making a line for
// the drawing. The routing, the splits, the mouse and the undo of connections share them.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace tarvok {

class TMyCAD;
class TMyLinkLine;

// Puts the start (or the end) of ALine on link point SpPtId of shape SpNo (-1: frees it). A
// line in the drawing is listed once by the shape it leaves and once by the shape it joins.
void AttachLineEnd(TMyCAD& ACad, TMyLinkLine& ALine, bool AtStart, int32_t SpNo, int32_t SpPtId);

// A line with the drawing's next id, its place at the end of the list and the current layer,
// named AName, or "Shape" + id for a null name; not yet in the drawing.
std::unique_ptr<TMyLinkLine> NewLinkLine(TMyCAD& ACad, const QString& AName);

} // namespace tarvok
