// The consistency rules of a drawing's model, checked in one place: numbering, relations
// in range and symmetric, no parent cycles, unique ids, indexes in step, selection and
// layers sound. Tests run it after every change; a damaged-file reader can run it too.
#pragma once

#include <QStringList>

namespace tarvok {

class TMyCAD;

// One line per broken rule; empty when the drawing is consistent.
QStringList CheckInvariants(const TMyCAD& ACad);

} // namespace tarvok
