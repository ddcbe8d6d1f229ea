// The commands of the tables that no handler is bound to yet. Every other row of the tables
// has a handler once the main window stands; a command leaves this list when it is built.
#pragma once

#include <span>

namespace tarvok {

std::span<const char* const> NotBuiltActions();

} // namespace tarvok
