/*
 * Decides whether a name may be given to a shape, a library symbol or a layer. Each rule runs its
 * tests in order and returns the message of the first that fails, so one problem is reported at a
 * time. Tests of the text alone come before any lookup in the drawing.
 */
#include "app/panels/name_rules.h"

#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"
#include "platform/gdi/cp1250.h"

namespace tarvok {

namespace {

constexpr int kMaxFileText = 255;

// Only ASCII letters count: "R1" and "_a" pass, while "1R", "R 1" and "Ł1" fail.
bool IsIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

} // namespace

// Code page 1250 uses one byte per character, so size() can be held against the byte limit. A '?'
// from the conversion means a lost character unless the text has '?' there itself.
bool FitsDrawingFile(const QString& text)
{
    if (text.size() > kMaxFileText)
        return false;
    for (QChar ch : text)
        if (UnicodeToCp1250(ch.unicode()) == '?' && ch != QLatin1Char('?'))
            return false;
    return true;
}

QString ShapeNameProblem(const TMyCAD& cad, const TMyShape& shape, const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Nazwa obiektu nie może być pusta.");
    if (!IsIdentifier(name))
        return QStringLiteral("Niepoprawna nazwa obiektu: \"%1\".\nNazwa może zawierać tylko litery bez znaków "
                              "narodowych, cyfry i znak _ i nie może zaczynać się od cyfry.")
            .arg(name);
    // An identifier is plain ASCII by now, so only its length is left to check.
    if (name.size() > kMaxFileText)
        return QStringLiteral("Nazwa obiektu może mieć najwyżej %1 znaków.").arg(kMaxFileText);
    const TMyShape* other = cad.GetShapeByName(name);
    // Finding the shape itself is no clash, so it may keep its present name.
    if (other && other != &shape)
        return QStringLiteral("Nazwa \"%1\" należy już do innego obiektu rysunku.").arg(name);
    return {};
}

QString SymbolNameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Nazwa symbolu nie może być pusta.");
    if (!FitsDrawingFile(name))
        return QStringLiteral("Nazwa symbolu może mieć najwyżej 255 znaków i zawierać tylko znaki "
                              "środkowoeuropejskiego zestawu znaków.");
    return {};
}

QString LayerNameProblem(const TMyCAD& cad, const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Nazwa warstwy nie może być pusta.");
    // The comparison is exact, so "tabelka" is not caught here.
    if (name == QLatin1String("Tabelka"))
        return QStringLiteral("Nazwa \"Tabelka\" jest zarezerwowana dla tabelki rysunku.");
    if (!FitsDrawingFile(name))
        return QStringLiteral("Nazwa warstwy może mieć najwyżej 255 znaków i zawierać tylko znaki "
                              "środkowoeuropejskiego zestawu znaków.");
    // No layer is exempt, so a layer's own present name is refused too.
    if (cad.GetLayerIdByName(name) >= 0)
        return QStringLiteral("Warstwa o nazwie \"%1\" już istnieje.").arg(name);
    return {};
}

} // namespace tarvok
