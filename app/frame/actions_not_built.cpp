#include "app/frame/actions_not_built.h"

namespace tarvok {

// Every command of the tables is built; a new row that is not lands here until it is.
std::span<const char* const> NotBuiltActions() { return {}; }

} // namespace tarvok
