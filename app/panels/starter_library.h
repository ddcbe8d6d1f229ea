// The symbol libraries that come with the program: the everyday symbols of an installation
// plan, and the socket and measuring-point symbols the drawing wizard starts with, drawn
// with the engine's own shapes, each with link points at its wire ends, its designation
// stem and its Polish description.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvok {

class TLibManager;

// The main library's file name in the program's library folder.
QString StarterLibraryFileName();
// Every starter library's file name, the main one first.
QStringList StarterLibraryFileNames();
// Appends the main library's symbols; false (with the reason) when one cannot be stored.
bool BuildStarterLibrary(TLibManager& lib, QString& error);
// Appends the symbols of the starter library of that file name; false (with the reason)
// for an unknown name or a symbol that cannot be stored.
bool BuildStarterLibraryFile(const QString& fileName, TLibManager& lib, QString& error);

} // namespace tarvok
