// The numbering run over the selected symbols: which symbols take part and where they lie,
// their angles around the centre, the order each method and direction gives, and the new
// designations written into the drawing.
#pragma once

#include "app/panels/arrange_geometry.h"
#include "engine/shapes/geometry.h"

#include <QString>

namespace tarvok {

class TMyCAD;

// The symbols of the selection (exact class TMyCombine), in selection order, each at the
// centre of its box at the current zoom. The first symbol met is the first to number around
// the centre and every symbol widens the box, whether listed or not; a symbol with an empty
// information text is listed only with withoutInfo (or when it has no keys at all).
struct TNumberingList {
    TRefSymbolList Symbols;
    TMyPoint BoxCentre{0, 0};
    int32_t FirstSymbolId = 0; // 0: no symbol met
};
TNumberingList ListSymbolsForNumbering(const TMyCAD& cad, bool withoutInfo);

// Each AngleKey: the angle around the centre less the start angle, in 0 to 360.
void SetAngleKeys(TRefSymbolList& symbols, TMyPoint centre, float startAngle);

// The order of the designations. Rows (method 0) and columns (1): the symbols less than
// one unit from the previous along the first axis share a row (column), which then runs by
// the other axis rising; direction 1 turns the first axis round. Selection order (2) rises
// or falls. Around the centre (3): clockwise (direction 0) from the first symbol by falling
// angle, counter-clockwise by rising angle. Ties fall to the selection order.
void SortForNumbering(TRefSymbolList& symbols, int method, int direction);

// The entry at position k gets the designation of number start + step x k.
void AssignDesignations(TRefSymbolList& symbols, const QString& prefix, int start, int step, const QString& suffix,
                        int places);

// Writes each entry's Text as the "Symbol" key (moved to the end of the keys) and as the
// information text of its shape, as one undo step; shapes deleted meanwhile are skipped.
// The number of symbols changed.
int WriteDesignations(TMyCAD& cad, const TRefSymbolList& symbols);

} // namespace tarvok
