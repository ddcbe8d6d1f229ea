// The product's name and version, which every message box carries as its caption.
#pragma once

#include <QString>

namespace tarvok {

inline QString ApplicationTitle() { return QStringLiteral("TarvokDraw"); }
// With its leading blank, as it follows the title.
inline QString VersionText() { return QStringLiteral(" 8.22"); }
// The drawings folder looked for under the user's documents.
inline QString DrawingsFolderName() { return QStringLiteral("TarvokDraw"); }

} // namespace tarvok
