// The picture of a library entry as the library panel and the library dialogs show it: the
// entry drawn centred in a square on a background colour. An entry that cannot be drawn
// gets a blank square of the same size, so it stays listed and can still be chosen.
#pragma once

#include "platform/gdi/colors.h"

#include <QColor>
#include <QPixmap>
#include <QString>

namespace tarvok {

class TLibManager;

// ok tells whether the entry itself was drawn; blank fills the square when it was not.
QPixmap RenderLibEntryIcon(TLibManager& lib, const QString& name, int size, TColor background, const QColor& blank,
                           bool& ok);

} // namespace tarvok
