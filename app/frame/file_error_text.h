// Why a drawing, block, export or DXF file could not be read or written, in Polish: made
// from the engine's code and values, never from its sentence, with the place in the file
// where the engine names one. Every code is worded here once.
#pragma once

#include "engine/control/files/file_error.h"

#include <QString>

namespace tarvok {

// A name or path inside Polish quotation marks, as every message shows one.
QString PolishQuoted(const QString& s);

// A Polish sentence (or two) for the failure; empty for none.
QString PolishFileError(const TFileError& error);

// A byte reader's fault with the byte it stopped at (-1: none), as the middle of a Polish
// sentence.
QString PolishReadFault(const TReadFault& fault, qint64 offset);

// That the file could not be written, with the file writer's reason.
QString PolishWriteFailure(const QString& path, const QString& reason);

// Why the file cannot be opened for reading, in Polish: missing, a folder, no permission.
// Empty when it can be opened.
QString UnreadableFileReason(const QString& path);

} // namespace tarvok
