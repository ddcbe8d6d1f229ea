// The document information dictionary of a finished PDF, set through qpdf: entries the PDF
// writer cannot write itself (the author) go into the file's own dictionary, where every
// viewer looks, and the file is written again by the library, never patched byte by byte.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace tarvok {

// One entry: the key without its slash ("Author") and its text.
using TPdfInfoEntry = std::pair<QByteArray, QString>;

// Sets the entries in the information dictionary of the PDF in pdf (made when missing) and
// replaces pdf by the file written anew; streams are copied as they are. False, with the
// library's reason, when the bytes are not a PDF the library can read; pdf is then left as
// it was.
bool SetPdfInfo(QByteArray& pdf, const std::vector<TPdfInfoEntry>& entries, QString& reason);

} // namespace tarvok
