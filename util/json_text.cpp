/*
 * Writes strings, numbers and date-times in their JSON form and reads date-times back. Values that
 * have no such form raise EJsonError on writing, whereas reading a malformed date-time just
 * returns false. Numbers rely on FloatToText for locale-free digits. The offset of a date-time
 * travels beside it in minutes and is never added to or taken from the clock fields.
 */
#include "util/json_text.h"

#include "util/float_text.h"
#include "util/json_error.h"

#include <cmath>
#include <cstdio>

namespace tarvok {

namespace {
const char kHex[] = "0123456789ABCDEF";

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// Returns -1 if any character is not a digit, signs and blanks included. The caller must make sure
// that at + count lies within the text.
int DigitsAt(QStringView t, qsizetype at, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = t[at + i];
        if (!IsDigit(c))
            return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}
} // namespace

void AppendJsonString(TStringBuilder& Out, QStringView Value)
{
    Out.Append(QLatin1Char('"'));
    // Start of the characters not yet written. Those that need no escape are only passed over and
    // go out in one piece before the next escape or at the end.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const char16_t c = Value[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < Value.size() && QChar::isLowSurrogate(Value[i + 1].unicode())) {
            ++i;   // a whole pair is one character, written as it is
            continue;
        }
        // A surrogate without its partner has no UTF-8 form (it would become "?"): the
        // escape keeps it, and is valid JSON.
        const bool lone = QChar::isSurrogate(c);
        if (c >= 32 && c != '"' && c != '\\' && !lone)
            continue;
        Out.Append(Value.mid(runStart, i - runStart));
        runStart = i + 1;
        if (lone) {
            const char esc[] = {'\\', 'u', kHex[c >> 12], kHex[(c >> 8) & 0xF], kHex[(c >> 4) & 0xF], kHex[c & 0xF], 0};
            Out.Append(QLatin1StringView(esc));
            continue;
        }
        switch (c) {
        case '"': Out.Append(QLatin1StringView("\\\"")); break;
        case '\\': Out.Append(QLatin1StringView("\\\\")); break;
        case '\b': Out.Append(QLatin1StringView("\\b")); break;
        case '\t': Out.Append(QLatin1StringView("\\t")); break;
        case '\n': Out.Append(QLatin1StringView("\\n")); break;
        case '\f': Out.Append(QLatin1StringView("\\f")); break;
        case '\r': Out.Append(QLatin1StringView("\\r")); break;
        default: {
            const char esc[] = {'\\', 'u', '0', '0', kHex[(c >> 4) & 0xF], kHex[c & 0xF], 0};
            Out.Append(QLatin1StringView(esc));
        }
        }
    }
    Out.Append(Value.mid(runStart));
    Out.Append(QLatin1Char('"'));
}

QString JsonStringText(QStringView Value)
{
    // Room for the text and its two quotes, which is exact when nothing is escaped.
    TStringBuilder sb(Value.size() + 2);
    AppendJsonString(sb, Value);
    return sb.Text();
}

QString JsonNumberText(double Value)
{
    // JSON has no form for infinity or NaN, and FloatToText requires a finite value.
    if (!std::isfinite(Value))
        throw EJsonError(QStringLiteral("Number is not finite"));
    return FloatToText(Value);
}

QString JsonDateTimeText(const QDateTime& Value, int Offset)
{
    const QDate d = Value.date();
    const QTime t = Value.time();
    // The year must fit the four digits of the format.
    if (!d.isValid() || !t.isValid() || d.year() < 1 || d.year() > 9999)
        throw EJsonError(QStringLiteral("Incorrect date-time value"));
    if (Offset <= -24 * 60 || Offset >= 24 * 60)
        throw EJsonError(QStringLiteral("Incorrect time zone offset"));
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%.4d-%.2d-%.2dT%.2d:%.2d:%.2d", d.year(), d.month(), d.day(), t.hour(),
                          t.minute(), t.second());
    if (t.msec() != 0)
        n += std::snprintf(buf + n, sizeof buf - size_t(n), ".%.3d", t.msec());
    // The sign is written apart from the digits, so -30 gives "-00:30", where the hours alone
    // could not carry it.
    const int a = std::abs(Offset);
    std::snprintf(buf + n, sizeof buf - size_t(n), "%s%.2d:%.2d", Offset < 0 ? "-" : "+", a / 60, a % 60);
    return QString::fromLatin1(buf);
}

bool ParseJsonDateTime(QStringView Text, QDateTime* DateTime, int* Offset)
{
    // Cleared before any test, so after a failure the caller finds an invalid date-time and 0.
    // Either pointer may be null.
    if (DateTime)
        *DateTime = QDateTime();
    if (Offset)
        *Offset = 0;
    const QStringView t = Text;
    // 19 characters of date and time and at least one of zone. The fixed positions read below
    // depend on this.
    if (t.size() < 20)
        return false;
    const int year = DigitsAt(t, 0, 4), month = DigitsAt(t, 5, 2), day = DigitsAt(t, 8, 2);
    const int hour = DigitsAt(t, 11, 2), minute = DigitsAt(t, 14, 2), second = DigitsAt(t, 17, 2);
    const QChar sep = t[10];
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || t[4] != QLatin1Char('-')
        || t[7] != QLatin1Char('-') || t[13] != QLatin1Char(':') || t[16] != QLatin1Char(':')
        || (sep != QLatin1Char('T') && sep != QLatin1Char('t') && sep != QLatin1Char(' ')))
        return false;
    qsizetype at = 19;
    int msec = 0;
    if (t[at] == QLatin1Char('.')) {
        ++at;
        if (at >= t.size() || !IsDigit(t[at]))
            return false;
        // Digits after the third add nothing, as scale has reached 0: ".5" gives 500 and ".1239"
        // gives 123, cut and not rounded.
        int scale = 100;
        while (at < t.size() && IsDigit(t[at])) {
            msec += (t[at].unicode() - '0') * scale;
            scale /= 10;
            ++at;
        }
    }
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, msec))
        return false;
    // The zone is required and must end the text: one letter Z, or six characters such as
    // "-01:30", which gives -90.
    const QStringView zone = t.mid(at);
    int offset = 0;
    if (zone.size() == 1) {
        if (zone[0] != QLatin1Char('Z') && zone[0] != QLatin1Char('z'))
            return false;
    } else if (zone.size() == 6) {
        const int zh = DigitsAt(zone, 1, 2), zm = DigitsAt(zone, 4, 2);
        if ((zone[0] != QLatin1Char('+') && zone[0] != QLatin1Char('-')) || zone[3] != QLatin1Char(':') || zh < 0
            || zh > 23 || zm < 0 || zm > 59)
            return false;
        offset = (zh * 60 + zm) * (zone[0] == QLatin1Char('-') ? -1 : 1);
    } else {
        return false;
    }
    // Holds the clock fields as written, merely labelled UTC; a caller who wants the instant must
    // apply Offset.
    if (DateTime)
        *DateTime = QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
    if (Offset)
        *Offset = offset;
    return true;
}

} // namespace tarvok
