// The rules that place an inserted library symbol, apart from the windows: its designation
// and automatic number, the point its size factor moves corner 0 to, where its caption
// goes, and where a double click in the library drops the next symbol.
#pragma once

#include "engine/shapes/geometry.h"
#include "platform/gdi/gdi_types.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvok {

class TMyShape;

// "stem=next" lines. The stem is everything before the last "=", so a stem may hold "=";
// a missing, empty or non-numeric value counts as 1. Returns the number for this symbol
// and stores the one after it.
int TakeNextNumber(QStringList& nextNumbers, const QString& stem);
// The stored next number of the stem; none when it has no line.
std::optional<QString> NextNumberValue(const QStringList& nextNumbers, const QString& stem);
// Gives the stem that value, as a new line at the end when the stem has none yet.
void SetNextNumberValue(QStringList& nextNumbers, const QString& stem, const QString& value);

// Turns the library keys of a freshly inserted symbol into those of a placed one: the
// designation "Symbol" (stem plus number unless the entry takes none) and "Opis"; a
// numbered symbol shows its designation as caption (and as information text when
// numbering is on).
void AssignSymbolCaptionTo(TMyShape& symbol, QStringList& nextNumbers, bool symbolNumbering);

// Where corner 0 goes so that the symbol grows by the factor away from corner 2.
TPoint SymbolSizeTarget(TMyPoint p0, TMyPoint p2, double factor);
// The caption point by TextLocation: 0 left, 1 top, 2 right, 3 bottom, 4 centre; the
// offset keeps it off the edge.
TMyPoint SymbolCaptionPlace(TMyPoint leftTop, TMyPoint rightBottom, int location, int offset);

// The drop point of a double click in the library (control pixels): right of a selected
// symbol at its vertical middle, else the middle of the visible part of the drawing.
struct TVisibleArea {
    int Width = 0, Height = 0;          // the control
    int HPos = 0, HMax = 0, VPos = 0, VMax = 0; // the scroll bars
};
TPoint LibDoubleClickTarget(const std::optional<std::pair<TMyPoint, TMyPoint>>& selectedSymbolP0P2,
                            const TVisibleArea& view);

} // namespace tarvok
