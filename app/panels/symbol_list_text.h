// The equipment list: one tab-separated line per symbol of a drawing under a fixed header,
// in the form a spreadsheet splits into columns when it is pasted.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvok {

class TMyCAD;

// "Symbol", "Opis", "Nazwa obiektu", then per symbol (nested ones too, in the order of the
// shape list) its shown designation and its "Opis", the third column left empty. A tab or
// line break inside a field would shift the columns and becomes a blank.
QStringList SymbolListLines(const TMyCAD& cad);

// The memo's text for the clipboard: every line ended by CR LF, whatever breaks it had.
QString SymbolListClipboardText(const QString& memoText);

} // namespace tarvok
