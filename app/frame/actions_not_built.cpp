#include "app/frame/actions_not_built.h"

namespace tarvok {

namespace {
const char* const kNotBuilt[] = {
    "FilePageSettingsActions",
    "MeasAddAction",
    "EditUndo",
    "EditCut1",
    "EditCopy1",
    "EditPaste1",
    "EditDuplicate",
    "EditDelete",
    "EditSelectAll",
    "LayersRefreshAction",
    "HelpAbout1",
};
} // namespace

std::span<const char* const> NotBuiltActions() { return kNotBuilt; }

} // namespace tarvok
