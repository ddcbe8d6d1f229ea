// Which names a shape or a layer may take from the panels: what the drawing files can
// hold (code page 1250, at most 255 bytes) and what keeps names telling things apart.
// Each rule gives the Polish reason for a refusal, empty when the name is fine.
#pragma once

#include <QString>

namespace tarvok {

class TMyCAD;
class TMyShape;

// A shape's component name: a non-empty identifier (a letter or "_", then letters, digits
// or "_") that no other shape of the drawing has.
QString ShapeNameProblem(const TMyCAD& cad, const TMyShape& shape, const QString& name);
// A layer's name: not empty, not the title block's "Tabelka", not another layer's.
QString LayerNameProblem(const TMyCAD& cad, const QString& name);
// A library symbol's name: not empty, and one the library file can hold (its one-byte
// length and code page 1250), so no two names meet as the same "?" text.
QString SymbolNameProblem(const QString& name);
// Whether the text reaches a drawing file unchanged: every character in code page 1250
// and at most 255 bytes.
bool FitsDrawingFile(const QString& text);

} // namespace tarvok
