// The drawing engine says why a file could not be read or written in its own words; the user
// is told in Polish, with the place in the file where the engine names one. Every such reason
// is turned into Polish here.
#pragma once

#include "engine/control/files/file_error.h"

#include <QString>

namespace tarvok {

// The engine's reason as a Polish sentence (or two). A reason not known here still gives a
// Polish sentence, with the place in the file when the reason names one; empty stays empty.
QString PolishFileError(const QString& engineText);

// A byte reader's reason ("<field>: <why>") with the byte it stopped at (-1: none), as the
// middle of a Polish sentence.
QString PolishReadReason(const QString& reason, qint64 offset);

// Why a drawing could not be loaded, from its code and place in the file; empty for none.
QString PolishLoadError(const TFileError& error);

// Why the file cannot be opened for reading, in Polish: missing, a folder, no permission.
// Empty when it can be opened.
QString UnreadableFileReason(const QString& path);

} // namespace tarvok
