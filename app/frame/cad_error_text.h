// Why the drawing control refused a shape, a layer, a symbol, a print or a preview, in
// Polish: made from the engine's code and values, never from its sentence. Every code is
// worded here once.
#pragma once

#include "engine/control/cad_error.h"

#include <QString>

namespace tarvok {

// A Polish sentence for the failure; empty for none.
QString PolishCadError(const TCadError& error);

} // namespace tarvok
