// The control's side of text entry: it asks only when somebody can answer.
#include "engine/control/mouse/text_entry.h"

#include "engine/control/mycad.h"

namespace tarvok {

bool TMyCAD::AskForText(QStringList& ALines)
{
    if (!FTextEntry)
        return false;
    QStringList typed;
    if (!FTextEntry->EnterText(typed))
        return false;
    ALines = typed;
    return true;
}

} // namespace tarvok
