/*
 * Serves the names from a static array, so the returned span never dangles.
 */
#include "app/frame/actions_not_built.h"

namespace tarvok {

namespace {
const char* const kNotBuilt[] = {
    "FilePageSettingsActions",
    "HelpAbout1",
};
} // namespace

std::span<const char* const> NotBuiltActions() { return kNotBuilt; }

} // namespace tarvok
