// The control's side of text entry: it asks only when somebody can answer.
#include "engine/control/mouse/text_entry.h"

#include "engine/control/mycad.h"

namespace tarvok {

// Asks for lines; true with ALines set on OK, false (ALines untouched) on cancel or
// when nobody can ask.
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
