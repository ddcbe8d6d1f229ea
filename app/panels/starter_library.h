// The symbol library that comes with the program: the everyday symbols of an installation
// plan drawn with the engine's own shapes, each with link points at its wire ends, its
// designation stem and its Polish description.
#pragma once

#include <QString>

namespace tarvok {

class TLibManager;

// The library's file name in the program's library folder.
QString StarterLibraryFileName();
// Appends the symbols to the library; false (with the reason) when one cannot be stored.
bool BuildStarterLibrary(TLibManager& lib, QString& error);

} // namespace tarvok
