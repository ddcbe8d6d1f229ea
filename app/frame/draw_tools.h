// What each drawing-tool command sets in every drawing window: the control's tool (the pan
// command keeps the current one), its cursor (the editor's own cursors by number, or the
// platform's cross-hair and hand) and whether the control changes the cursor over shapes.
#pragma once

#include "engine/shapes/cad_types.h"

#include <QStringView>

#include <optional>
#include <span>

namespace tarvok {

struct TDrawToolCommand {
    const char* Action;
    std::optional<TDrawTool> Tool; // none: the tool stays, the windows pan
    TCursor Cursor;
    bool MouseEffect;
};

std::span<const TDrawToolCommand> DrawToolCommands();
// The command of that action name; null for a name that is not a drawing-tool command.
const TDrawToolCommand* DrawToolCommandOf(QStringView action);

} // namespace tarvok
