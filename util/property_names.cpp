/*
 * Converts stored integers for colours, cursors, character sets and shortcuts to names and back,
 * and supplies the lists of names to choose from. Small tables pair values with names; a value
 * without a name is written as a number, and colours, cursors and character sets read such numbers
 * back through TextToInteger. Names are matched without regard to case. A failed conversion
 * returns false and leaves the caller's value as it was, which lets the lookups be tried one after
 * another.
 */
#include "util/property_names.h"

#include <iterator>
#include <limits>

namespace tarvok {

namespace {
struct TNamedValue {
    qint64 Value;
    const char* Name;
};

// Sign-extended to -2147483648, so OR with an index gives the negative 32-bit form of a system
// colour.
constexpr qint64 kSystemColor = qint64(int32_t(0x80000000u));

const TNamedValue kStandardColors[] = {
    {0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"}, {0x008080, "clOlive"},
    {0x800000, "clNavy"}, {0x800080, "clPurple"}, {0x808000, "clTeal"}, {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"}, {0x00FF00, "clLime"}, {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"}, {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"}, {0xFFFFFF, "clWhite"},
};

// System colour indexes that have names (25 has none).
const TNamedValue kSystemColors[] = {
    {0, "clScrollBar"}, {1, "clBackground"}, {2, "clActiveCaption"}, {3, "clInactiveCaption"},
    {4, "clMenu"}, {5, "clWindow"}, {6, "clWindowFrame"}, {7, "clMenuText"}, {8, "clWindowText"},
    {9, "clCaptionText"}, {10, "clActiveBorder"}, {11, "clInactiveBorder"}, {12, "clAppWorkSpace"},
    {13, "clHighlight"}, {14, "clHighlightText"}, {15, "clBtnFace"}, {16, "clBtnShadow"},
    {17, "clGrayText"}, {18, "clBtnText"}, {19, "clInactiveCaptionText"}, {20, "clBtnHighlight"},
    {21, "cl3DDkShadow"}, {22, "cl3DLight"}, {23, "clInfoText"}, {24, "clInfoBk"}, {26, "clHotLight"},
    {27, "clGradientActiveCaption"}, {28, "clGradientInactiveCaption"}, {29, "clMenuHighlight"},
    {30, "clMenuBar"},
};

// Converted in both directions but not offered by ColorNames.
const TNamedValue kOtherColors[] = {{0x1FFFFFFF, "clNone"}, {0x20000000, "clDefault"}};

const TNamedValue kCursors[] = {
    {0, "crDefault"}, {-1, "crNone"}, {-2, "crArrow"}, {-3, "crCross"}, {-4, "crIBeam"},
    {-6, "crSizeNESW"}, {-7, "crSizeNS"}, {-8, "crSizeNWSE"}, {-9, "crSizeWE"}, {-10, "crUpArrow"},
    {-11, "crHourGlass"}, {-12, "crDrag"}, {-13, "crNoDrop"}, {-14, "crHSplit"}, {-15, "crVSplit"},
    {-16, "crMultiDrag"}, {-17, "crSQLWait"}, {-18, "crNo"}, {-19, "crAppStart"}, {-20, "crHelp"},
    {-21, "crHandPoint"}, {-22, "crSizeAll"},
};

const TNamedValue kCharsets[] = {
    {0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "SYMBOL_CHARSET"}, {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"}, {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"}, {162, "TURKISH_CHARSET"},
    {163, "VIETNAMESE_CHARSET"}, {177, "HEBREW_CHARSET"}, {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"}, {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

// The modifier bits lie above the low byte, which holds the key code.
constexpr qint64 kShift = 0x2000, kCtrl = 0x4000, kAlt = 0x8000;

// Key codes with names; letters and digits are their own characters.
const TNamedValue kKeys[] = {
    {0x08, "BkSp"}, {0x09, "Tab"}, {0x0D, "Enter"}, {0x1B, "Esc"}, {0x20, "Space"}, {0x21, "PgUp"},
    {0x22, "PgDn"}, {0x23, "End"}, {0x24, "Home"}, {0x25, "Left"}, {0x26, "Up"}, {0x27, "Right"},
    {0x28, "Down"}, {0x2D, "Ins"}, {0x2E, "Del"},
};

template <size_t N>
const char* NameOf(const TNamedValue (&table)[N], qint64 value)
{
    for (const TNamedValue& e : table)
        if (e.Value == value)
            return e.Name;
    return nullptr;
}

// The whole name must match and blanks around it are not trimmed, so " clRed" is not found. The
// value is written only on a match.
template <size_t N>
bool ValueOf(const TNamedValue (&table)[N], const QString& name, qint64& value)
{
    for (const TNamedValue& e : table)
        if (name.compare(QLatin1String(e.Name), Qt::CaseInsensitive) == 0) {
            value = e.Value;
            return true;
        }
    return false;
}

template <size_t N>
void AppendNames(QStringList& out, const TNamedValue (&table)[N])
{
    for (const TNamedValue& e : table)
        out << QString::fromLatin1(e.Name);
}

QString KeyName(qint64 key)
{
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return QString(QChar(char16_t(key)));
    // Codes 0x70 to 0x87 are F1 to F24; 0x7B gives 11 + 1, so F12.
    if (key >= 0x70 && key <= 0x87)
        return QStringLiteral("F%1").arg(key - 0x70 + 1);
    if (const char* n = NameOf(kKeys, key))
        return QString::fromLatin1(n);
    return QString();
}

bool KeyOf(const QString& name, qint64& key)
{
    // A single character is a letter or digit key, so "f" is the F key; function keys need at
    // least two characters.
    if (name.size() == 1) {
        const QChar c = name[0].toUpper();
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            key = c.unicode();
            return true;
        }
    }
    if (name.size() >= 2 && (name[0] == QLatin1Char('F') || name[0] == QLatin1Char('f'))) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        // Comparing with the number written anew refuses spellings such as "F05" and "F+5", which
        // toInt would accept.
        if (ok && n >= 1 && n <= 24 && name.mid(1) == QString::number(n)) {
            key = 0x70 + n - 1;
            return true;
        }
    }
    return ValueOf(kKeys, name, key);
}
} // namespace

bool TextToInteger(const QString& Text, qint64& Value)
{
    QString t = Text.trimmed();
    bool negative = false;
    // The sign comes before the base prefix: "-$10" gives -16, while "$-10" is refused below.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t[0] == QLatin1Char('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    // Refuses a doubled sign and blanks after the sign or prefix, as in "- 5", because the Qt
    // conversion skips leading blanks itself.
    if (t.isEmpty() || t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-') || t[0].isSpace())
        return false;
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return false;
    // The limit applies to the magnitude for both signs, so the negation below cannot overflow;
    // the lowest qint64 is refused with it.
    if (magnitude > qulonglong(std::numeric_limits<qint64>::max()))
        return false;
    Value = negative ? -qint64(magnitude) : qint64(magnitude);
    return true;
}

QString ColorToString(qint64 Color)
{
    if (const char* n = NameOf(kStandardColors, Color))
        return QString::fromLatin1(n);
    if (const char* n = NameOf(kOtherColors, Color))
        return QString::fromLatin1(n);
    // Takes the negative and the unsigned form of the pattern, but not lower 64-bit values that
    // merely share its low 32 bits. -2147483640 is 0x80000008, index 8, so clWindowText; the
    // unnamed index 25 falls through to "$80000019".
    if (Color >= std::numeric_limits<int32_t>::min() && (quint32(Color) & 0xFFFFFF00u) == 0x80000000u)
        if (const char* n = NameOf(kSystemColors, Color & 0xFF))
            return QString::fromLatin1(n);
    // Writes the low 32 bits as eight digits: 0x123456 gives "$00123456".
    return QStringLiteral("$%1").arg(quint32(Color), 8, 16, QLatin1Char('0')).toUpper();
}

bool StringToColor(const QString& Text, qint64& Color)
{
    if (ValueOf(kStandardColors, Text, Color) || ValueOf(kOtherColors, Text, Color))
        return true;
    if (ValueOf(kSystemColors, Text, Color)) {
        // The table holds bare indexes: clWindowText is 8 and becomes -2147483640, the value that
        // "$80000008" also yields.
        Color |= kSystemColor;
        return true;
    }
    if (!TextToInteger(Text, Color))
        return false;
    // "$80000008" is how a system colour is written: the 32-bit pattern, not a big number.
    if (Color > 0x7FFFFFFF && Color <= 0xFFFFFFFFll)
        Color = qint64(int32_t(uint32_t(Color)));
    return true;
}

QStringList ColorNames()
{
    QStringList out;
    AppendNames(out, kStandardColors);
    AppendNames(out, kSystemColors);
    return out;
}

QString CursorToString(qint64 Cursor)
{
    const char* n = NameOf(kCursors, Cursor);
    // An unnamed value such as -5 gives "-5", which StringToCursor reads back.
    return n ? QString::fromLatin1(n) : QString::number(Cursor);
}

bool StringToCursor(const QString& Text, qint64& Cursor)
{
    return ValueOf(kCursors, Text, Cursor) || TextToInteger(Text, Cursor);
}

QStringList CursorNames()
{
    QStringList out;
    AppendNames(out, kCursors);
    return out;
}

QString CharsetToString(qint64 Charset)
{
    const char* n = NameOf(kCharsets, Charset);
    return n ? QString::fromLatin1(n) : QString::number(Charset);
}

bool StringToCharset(const QString& Text, qint64& Charset)
{
    // Numbers are taken without a range check, so a value outside the table is kept as given.
    return ValueOf(kCharsets, Text, Charset) || TextToInteger(Text, Charset);
}

QStringList CharsetNames()
{
    QStringList out;
    AppendNames(out, kCharsets);
    return out;
}

QString ShortCutToText(qint64 ShortCut)
{
    if (ShortCut == 0)
        return QStringLiteral("(None)");
    const QString key = KeyName(ShortCut & 0xFF);
    // An unnamed key, or a bit outside the key and the three modifiers, cannot be shown in words,
    // so the whole value is written in decimal: 0x4000, Ctrl with no key, gives "16384".
    if (key.isEmpty() || (ShortCut & ~(kShift | kCtrl | kAlt | 0xFF)) != 0)
        return QString::number(ShortCut);
    QString text;
    if (ShortCut & kShift)
        text += QLatin1String("Shift+");
    if (ShortCut & kCtrl)
        text += QLatin1String("Ctrl+");
    if (ShortCut & kAlt)
        text += QLatin1String("Alt+");
    return text + key;
}

bool TextToShortCut(const QString& Text, qint64& ShortCut)
{
    const QString t = Text.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("(None)"), Qt::CaseInsensitive) == 0) {
        ShortCut = 0;
        return true;
    }
    qint64 modifiers = 0;
    // This is a view into t, so t must stay unchanged while prefixes are taken off.
    QStringView rest(t);
    // Modifiers may come in any order and repeat, since their bits are combined with OR:
    // "alt+shift+f4" gives 0xA073. Blanks around a plus sign are not accepted.
    for (;;) {
        auto take = [&rest](const char* prefix) {
            const QLatin1String p(prefix);
            if (!rest.startsWith(p, Qt::CaseInsensitive))
                return false;
            rest = rest.mid(p.size());
            return true;
        };
        if (take("Shift+"))
            modifiers |= kShift;
        else if (take("Ctrl+"))
            modifiers |= kCtrl;
        else if (take("Alt+"))
            modifiers |= kAlt;
        else
            break;
    }
    qint64 key = 0;
    if (!KeyOf(rest.toString(), key))
        return false;
    ShortCut = modifiers | key;
    return true;
}

QStringList ShortCutNames()
{
    // The entries after "(None)" go through ShortCutToText, so a listed text equals the one shown
    // for its value. The groups add up to 1 + 26 + 48 + 6 + 2 = 83 entries.
    QStringList out{QStringLiteral("(None)")};
    for (char c = 'A'; c <= 'Z'; ++c)
        out << ShortCutToText(kCtrl | c);
    for (const qint64 mods : {qint64(0), kCtrl, kShift, kShift | kCtrl})
        for (int f = 0; f < 12; ++f)
            out << ShortCutToText(mods | (0x70 + f));
    for (const qint64 key : {qint64(0x2D), qint64(0x2E)})
        for (const qint64 mods : {qint64(0), kShift, kCtrl})
            out << ShortCutToText(mods | key);
    out << ShortCutToText(kAlt | 0x08) << ShortCutToText(kShift | kAlt | 0x08);
    return out;
}

} // namespace tarvok
