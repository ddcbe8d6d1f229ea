// How the drawing control asks the user for the lines of a new text. The control itself
// shows no window: the application hands it an entry (the dialog of the widgets library)
// and tests hand it a scripted one.
#pragma once

#include <QStringList>

namespace tarvok {

class TTextEntry {
public:
    virtual ~TTextEntry() = default;
    // Shows the entry modally. True on OK with ALines holding the typed lines (none for an
    // empty text); false on cancel, ALines left as they were.
    virtual bool EnterText(QStringList& ALines) = 0;
};

} // namespace tarvok
