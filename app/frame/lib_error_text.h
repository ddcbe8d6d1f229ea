// Why a symbol library could not be read, changed or saved, or a symbol of it placed in a
// drawing, in Polish: made from the engine's code and values, never from its sentence.
#pragma once

#include "engine/control/library/lib_error.h"

#include <QString>

namespace tarvok {

// A Polish sentence (or two) for the failure; empty for none.
QString PolishLibError(const TLibError& error);

} // namespace tarvok
