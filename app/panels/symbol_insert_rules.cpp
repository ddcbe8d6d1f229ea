/*
 * Numbers, captions and places inserted symbols, without keeping any state of its own between
 * calls. The counters live in the caller's list of lines, which the number functions search
 * through LineOf. AssignSymbolCaptionTo draws its number from there and changes the symbol in
 * place, while the placement functions only compute a point from their arguments.
 */
#include "app/panels/symbol_insert_rules.h"

#include "engine/shapes/shape.h"
#include "platform/gdi/rounding.h"

#include <cmath>
#include <limits>

namespace tarvok {

namespace {

const QString kSymbolKey = QStringLiteral("Symbol");
const QString kStemKey = QStringLiteral("Rdzeń Oznaczenia");
const QString kNoNumberKey = QStringLiteral("Beznumeru");
const QString kDescriptionKey = QStringLiteral("Opis");

// The line of the stem; -1 when none.
qsizetype LineOf(const QStringList& lines, const QString& stem)
{
    // The first matching line wins and lines without "=" are passed over. The line "A=B=5" belongs
    // to the stem "A=B", not to "A".
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].lastIndexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(lines[i]).left(eq) == stem)
            return i;
    }
    return -1;
}

// Half the distance between two values of a pixel axis, truncated as the integer
// arithmetic of the scroll position does.
int ScrollOffset(int size, int pos, int max)
{
    // A scroll bar without a range gives no offset, which also keeps the division below from
    // dividing by zero.
    if (max <= 0)
        return 0;
    // The product is formed in 64 bits so that it cannot overflow. Size 800, position 75 and
    // maximum 100 give 800 * 25 / 100 = 200; position 50 gives 0.
    return int((int64_t(size) * (int64_t(pos) - max / 2)) / max);
}

} // namespace

std::optional<QString> NextNumberValue(const QStringList& nextNumbers, const QString& stem)
{
    const qsizetype i = LineOf(nextNumbers, stem);
    // No line and a line with nothing after "=" differ: the second returns an empty string.
    if (i < 0)
        return std::nullopt;
    return nextNumbers[i].mid(nextNumbers[i].lastIndexOf(QLatin1Char('=')) + 1);
}

void SetNextNumberValue(QStringList& nextNumbers, const QString& stem, const QString& value)
{
    const QString line = stem + QLatin1Char('=') + value;
    const qsizetype i = LineOf(nextNumbers, stem);
    if (i < 0)
        nextNumbers << line;
    else
        nextNumbers[i] = line;
}

int TakeNextNumber(QStringList& nextNumbers, const QString& stem)
{
    qsizetype i = LineOf(nextNumbers, stem);
    bool ok = false;
    int n = 0;
    if (i >= 0)
        n = nextNumbers[i].mid(nextNumbers[i].lastIndexOf(QLatin1Char('=')) + 1).trimmed().toInt(&ok);
    // The largest int also restarts at 1, because n + 1 below would overflow. "G=7" returns 7 and
    // leaves "G=8"; "G=x" returns 1 and leaves "G=2".
    if (!ok || n < 1 || n == std::numeric_limits<int>::max())
        n = 1;
    SetNextNumberValue(nextNumbers, stem, QString::number(n + 1));
    return n;
}

void AssignSymbolCaptionTo(TMyShape& symbol, QStringList& nextNumbers, bool symbolNumbering)
{
    TUserData& data = symbol.UserData();
    // Must be read before the key is deleted on the next step.
    const bool noNumber = [&] {
        for (const TUserDataRecord& r : data.UserDataRecord())
            if (r.Key == kNoNumberKey)
                return true;
        return false;
    }();
    data.DeleteRecordByKey(kNoNumberKey);
    QString designation = data.GetValueByKey(kSymbolKey);
    if (designation.isEmpty())
        designation = data.GetValueByKey(kStemKey);
    data.AddKeyandValue(kSymbolKey, designation);
    data.DeleteRecordByKey(kStemKey);
    if (!noNumber) {
        // The designation without its number is the counter's stem: "G" with the line "G=3"
        // becomes "G3", and the line becomes "G=4".
        designation += QString::number(TakeNextNumber(nextNumbers, designation));
        symbol.SetCaptionShow(true);
        if (symbolNumbering)
            symbol.SetInfo(designation);
        symbol.SetCaption(designation);
    }
    data.ChangeValueByKey(kSymbolKey, designation);
    data.AddKeyandValue(kDescriptionKey, QString());
}

TPoint SymbolSizeTarget(TMyPoint p0, TMyPoint p2, double factor)
{
    // Corner 2 stays put. With corner 0 at 10, corner 2 at 30 and factor 1.5 the result is 10 -
    // 0.5 * 20 = 0, so the width grows from 20 to 30.
    const double k = factor - 1;
    return {Round(p0.X - k * (double(p2.X) - p0.X)), Round(p0.Y - k * (double(p2.Y) - p0.Y))};
}

TMyPoint SymbolCaptionPlace(TMyPoint lt, TMyPoint rb, int location, int offset)
{
    const float mx = lt.X + (rb.X - lt.X) / 2;
    const float my = lt.Y + (rb.Y - lt.Y) / 2;
    const float d = float(offset);
    switch (location) {
    case 0: return {lt.X - d, my};
    case 1: return {mx, lt.Y - d};
    case 2: return {rb.X + d, my};
    case 3: return {mx, rb.Y + d};
    // Any other location also means the centre, where the offset is not applied.
    default: return {mx, my};
    }
}

TPoint LibDoubleClickTarget(const std::optional<std::pair<TMyPoint, TMyPoint>>& sel, const TVisibleArea& v)
{
    if (sel) {
        const auto [p0, p2] = *sel;
        // Half a width beyond corner 2: corners (100, 100) and (140, 120) give (160, 110).
        const double x = p2.X + (double(p2.X) - p0.X) / 2;
        const double y = p0.Y + (double(p2.Y) - p0.Y) / 2;
        // A point that is not positive, not finite or too large for the conversion is dropped in
        // favour of the visible middle.
        if (x > 0 && y > 0 && std::isfinite(x) && std::isfinite(y) && x < 1e9 && y < 1e9)
            return {int32_t(std::trunc(x)), int32_t(std::trunc(y))};
    }
    return {v.Width / 2 + ScrollOffset(v.Width, v.HPos, v.HMax), v.Height / 2 + ScrollOffset(v.Height, v.VPos, v.VMax)};
}

} // namespace tarvok
