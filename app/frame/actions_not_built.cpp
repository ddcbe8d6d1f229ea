#include "app/frame/actions_not_built.h"

namespace tarvok {

namespace {
const char* const kNotBuilt[] = {
    "FileImportDXF",
    "MeasAddAction",
    "EditUndo",
    "EditCut1",
    "EditCopy1",
    "EditPaste1",
    "EditDuplicate",
    "EditDelete",
    "EditSelectAll",
    "LayersRefreshAction",
    "CreateNewSymbolAction",
    "EditSymbolAction",
    "DrawAddSymbolAction",
    "DrawDelSymbolAction",
};
} // namespace

std::span<const char* const> NotBuiltActions() { return kNotBuilt; }

} // namespace tarvok
