/*
 * Holds the rules for "stem=number" lines, with the caller's list as the one store. CountingRows
 * turns the lines into grid rows and ApplyCountingRows writes edited rows back. SymbolDesignations
 * collects names from a drawing, and CountDesignations splits each with SplitDesignation to raise
 * the numbers.
 */
#include "app/panels/counting_rules.h"

#include "app/panels/symbol_insert_rules.h"
#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"

#include <algorithm>
#include <limits>

namespace tarvok {

namespace {

// QChar::isDigit would also accept the digits of other scripts, so the range is compared directly.
bool IsDecimalDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The stem of a "stem=value" line: everything before its last "=".
QString StemOf(const QString& line)
{
    // The last "=" divides the line, so a stem may contain one: "A=B=5" has the stem "A=B" and the
    // value "5". ValueOf must split at the same place.
    const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

QString ValueOf(const QString& line)
{
    const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

} // namespace

// Walks back from the end over the digits: "K12" gives "K" and 12, "K1A" stays whole with -1, and
// "12" has an empty stem.
TDesignationParts SplitDesignation(const QString& designation)
{
    qsizetype start = designation.size();
    while (start > 0 && IsDecimalDigit(designation[start - 1]))
        --start;
    TDesignationParts parts;
    parts.Stem = designation.left(start);
    const QStringView digits = QStringView(designation).mid(start);
    if (digits.isEmpty())
        return parts;
    // A long run would wrap as a 32-bit number; it counts as none at all.
    bool ok = false;
    // Eighteen digits fit a 64-bit number, so the conversion itself cannot overflow.
    const qlonglong n = digits.size() <= 18 ? digits.toLongLong(&ok) : 0;
    // The largest int is refused too, because CountDesignations adds 1 to the number.
    if (ok && n < std::numeric_limits<int>::max())
        parts.Number = int(n);
    return parts;
}

TCountingRows CountingRows(QStringList& nextNumbers)
{
    // The sort is stable, so lines whose stems differ only in case keep their order.
    std::stable_sort(nextNumbers.begin(), nextNumbers.end(), [](const QString& a, const QString& b) {
        return QString::compare(StemOf(a), StemOf(b), Qt::CaseInsensitive) < 0;
    });
    TCountingRows rows;
    for (const QString& line : nextNumbers)
        rows.append({StemOf(line), ValueOf(line)});
    return rows;
}

void CountDesignations(QStringList& nextNumbers, const QStringList& designations)
{
    for (const QString& designation : designations) {
        const TDesignationParts parts = SplitDesignation(designation);
        if (parts.Stem.isEmpty())
            continue;
        // The value is dereferenced below, so the stem needs a line first. A designation without
        // digits therefore still gets its stem listed.
        if (!NextNumberValue(nextNumbers, parts.Stem))
            SetNextNumberValue(nextNumbers, parts.Stem, QStringLiteral("1"));
        bool ok = false;
        int next = NextNumberValue(nextNumbers, parts.Stem)->trimmed().toInt(&ok);
        if (!ok)
            next = 1;
        // With a next number of 5, "K7" raises it to 8, and a later "K3" changes nothing.
        if (parts.Number >= next)
            SetNextNumberValue(nextNumbers, parts.Stem, QString::number(parts.Number + 1));
    }
}

QStringList SymbolDesignations(const TMyCAD& cad)
{
    QStringList designations;
    // Only shapes of the class TMyCombine count as symbols here; the rest are passed over.
    for (const auto& shape : cad.MyShapes())
        if (shape->ClassName() == QLatin1String("TMyCombine"))
            designations << shape->UserData().GetValueByKey(QStringLiteral("Symbol"));
    return designations;
}

std::optional<QString> ApplyCountingRows(QStringList& nextNumbers, const TCountingRows& rows)
{
    // Accepted rows wait here until all are checked; storing them in the first loop would make the
    // message's promise of no change untrue.
    QList<std::pair<QString, QString>> taken;
    for (const auto& [stem, value] : rows) {
        const QString typed = value.trimmed();
        if (typed.isEmpty())
            continue;
        bool ok = false;
        const int n = typed.toInt(&ok);
        if (!ok)
            return QStringLiteral("Wartość \"%1\" grupy \"%2\" nie jest liczbą całkowitą.\nNie zapisano żadnej zmiany.")
                .arg(value, stem);
        // Zero and negative numbers pass the check but are not stored. The trimmed text is passed
        // on, not the number, so "007" goes over as typed.
        if (n > 0)
            taken.append({stem, typed});
    }
    for (const auto& [stem, value] : taken)
        SetNextNumberValue(nextNumbers, stem, value);
    return std::nullopt;
}

} // namespace tarvok
