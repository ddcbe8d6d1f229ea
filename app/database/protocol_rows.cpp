#include "app/database/protocol_rows.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace tarvok {

std::optional<int> IntegerOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toInt();
    // SQLite hands every integer over as 64 bits: read it as a number, not through text.
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::UInt: {
        const qlonglong n = value.toLongLong();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(n);
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const qulonglong n = value.toULongLong();
        if (n > qulonglong(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(n);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min()
            || d > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(d);
    }
    default:
        break;
    }
    bool ok = false;
    const qlonglong n = value.toString().trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

QString TextOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    return value.toString();
}

namespace {

int Digits(QStringView text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The usual shape of a stored date, "yyyy-MM-dd" alone or before a time of day, read
// without a parse of the whole text; an invalid date when the text has another shape.
// A time of 24:00 means the next day's midnight, so that text takes the full parse.
QDate PlainIsoDate(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return QDate();
    if (text.size() > 10 && ((text[10] != u' ' && text[10] != u'T') || text.mid(11, 2) == u"24"))
        return QDate();
    const int y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

} // namespace

QDate DateOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QDate();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QDate:
        return value.toDate();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (const QDate plain = PlainIsoDate(text); plain.isValid())
        return plain;
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid())
        return dt.date();
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QString NumberCalc(const TProtListRow& row)
{
    if (row.nonoparse == 1)
        return row.number_text;
    const int year = row.print_date.isValid() ? row.print_date.year() : 1899;
    return row.number_text + QLatin1Char('/') + QString::number(static_cast<unsigned>(year));
}

} // namespace tarvok
