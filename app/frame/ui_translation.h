// The Polish texts of Qt's own dialogs and buttons (message boxes, file and print dialogs),
// from Qt's translation catalogue.
#pragma once

namespace tarvok {

// Installs the catalogue once per application; false when it is not found, and the
// standard dialogs then stay in English.
bool InstallPolishTranslation();

} // namespace tarvok
