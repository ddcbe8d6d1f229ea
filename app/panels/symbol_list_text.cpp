/*
 * Turns the combined shapes of a drawing into lines of text, and separately brings text that may
 * have been edited since into the form the clipboard gets.
 */
#include "app/panels/symbol_list_text.h"

#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"

#include <QRegularExpression>

namespace tarvok {

namespace {

// Replaces one character by one blank, so a CR LF pair becomes two blanks and the length stays the
// same.
QString Field(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

} // namespace

QStringList SymbolListLines(const TMyCAD& cad)
{
    QStringList lines{QStringLiteral("Symbol\tOpis\tNazwa obiektu")};
    for (const auto& shape : cad.MyShapes())
        if (shape->ClassName() == QLatin1String("TMyCombine"))
            lines << Field(shape->Info()) + QLatin1Char('\t') + Field(shape->UserData().GetValueByKey(QStringLiteral("Opis")));
    return lines;
}

QString SymbolListClipboardText(const QString& memoText)
{
    if (memoText.isEmpty())
        return QString();
    // CR LF comes first in the pattern so that the pair counts as one break; otherwise it would
    // yield an extra empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n|\u2029|\u2028"));
    QStringList lines = memoText.split(breaks);
    // A text that already ends with a break gets no empty line after it.
    if (lines.last().isEmpty())
        lines.removeLast();
    // "A\nB" and "A\nB\n" thus give the same result, and blank lines inside the text are kept.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace tarvok
