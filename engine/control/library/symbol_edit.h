// The drawing side of making and editing library symbols: which shapes a selection stores,
// the nominal size an entry gets, copies whose relations name their places in the stored
// list, and an entry's shapes brought back into a drawing with relations in its numbers.
// Relations are shape numbers, so neither direction may take them over as they stand.
#pragma once

#include "engine/control/library/lib_error.h"
#include "engine/control/store/shape_store.h"
#include "engine/shapes/shape.h"

#include <QString>
#include <vector>

namespace tarvok {

class TMyCAD;

// Each selected shape, then the descendants of the listed shapes, walking the growing list
// from its start; every shape once, so shared or circular child lists end.
std::vector<TMyShape*> SymbolShapesOfSelection(const TMyCAD& ACad);

// The standard size: the longer side becomes 20, the other follows in proportion with
// truncating integer division; equal sides give 20 x 20.
struct TSymbolSize {
    int Width = 0;
    int Height = 0;
};
TSymbolSize StandardSymbolSize(TSymbolSize AActual);

struct TSymbolBaseSize {
    TSymbolSize Size;
    bool HasBody = false;   // some shape other than a link point spans the box
    bool TooLarge = false;  // a side beyond what a library entry may hold
};
// The union of the point boxes of every shape but the link points, each side truncated
// towards zero; SizeKind 0 then takes the standard size, 1 keeps it.
TSymbolBaseSize SymbolBaseSize(const std::vector<TMyShape*>& AShapes, int SizeKind);

// Copies of the shapes for a library entry: relations renumbered to the copies' places in
// the list; relations to shapes outside it (wires to other symbols, a parent left out) are
// dropped. The copies belong to the shapes' drawing.
TShapeList SymbolCopiesForLibrary(const std::vector<TMyShape*>& AShapes);

// Appends an entry's shapes, as the library read them, moved by dx, dy: new ids and names,
// relations renumbered from entry places to the drawing's numbers, then any relation that
// does not hold from both sides dropped (entries of older programs carry the numbers of
// the drawing they were made in). Nothing is recorded for undo. False, with the reason and
// the drawing as it was, when a shape cannot be added (the caller names the symbol in it).
bool AddSymbolEntryShapes(TMyCAD& ACad, TShapeList& AShapes, double dx, double dy, TLibError& AWhy);

} // namespace tarvok
