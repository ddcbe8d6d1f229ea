#include "app/database/protocol_rows.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace tarvok {

namespace {

std::optional<int> InRange(qlonglong n)
{
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

} // namespace

std::optional<int> IntegerOf(const QVariant& value)
{
    const int type = value.typeId();
    // SQLite hands every integer over as 64 bits: read it as a number, not through text.
    if (type == QMetaType::LongLong)
        return value.isNull() ? std::nullopt : InRange(*static_cast<const qlonglong*>(value.constData()));
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toInt();
    case QMetaType::Long:
    case QMetaType::UInt:
        return InRange(value.toLongLong());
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
    return ok ? InRange(n) : std::nullopt;
}

QString TextOf(const QVariant& value)
{
    // A null variant of either type holds an empty value.
    switch (value.typeId()) {
    case QMetaType::QString:
        return *static_cast<const QString*>(value.constData());
    case QMetaType::QByteArray: // a text read as its UTF-8 bytes, or a blob
        return QString::fromUtf8(*static_cast<const QByteArray*>(value.constData()));
    default:
        break;
    }
    if (value.isNull() || !value.isValid())
        return QString();
    return value.toString();
}

namespace {

// Over QStringView or, for a text that came as its bytes, QLatin1String: only ASCII
// digits and signs count, so reading bytes one by one is safe for UTF-8.
template <typename View>
int Digits(View text, qsizetype from, qsizetype count)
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
template <typename View>
QDate PlainIsoDate(View text)
{
    if (text.size() < 10 || text[4].unicode() != u'-' || text[7].unicode() != u'-')
        return QDate();
    if (text.size() > 10) {
        const char16_t gap = text[10].unicode();
        if (gap != u' ' && gap != u'T')
            return QDate();
        if (text.size() >= 13 && text[11].unicode() == u'2' && text[12].unicode() == u'4')
            return QDate();
    }
    const int y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

QDate DateOfText(const QString& raw)
{
    const QString text = raw.trimmed();
    if (const QDate plain = PlainIsoDate(QStringView(text)); plain.isValid())
        return plain;
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid())
        return dt.date();
    return QDate::fromString(text.left(10), Qt::ISODate);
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
    // The plain shape starts at the first character, so it needs no trimming; any other
    // text takes the full way.
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (const QDate plain = PlainIsoDate(QStringView(text)); plain.isValid())
            return plain;
        return DateOfText(text);
    }
    case QMetaType::QByteArray: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(value.constData());
        if (const QDate plain = PlainIsoDate(QLatin1String(bytes)); plain.isValid())
            return plain;
        return DateOfText(QString::fromUtf8(bytes));
    }
    default:
        return DateOfText(value.toString());
    }
}

QString NumberCalc(const TProtListRow& row)
{
    if (row.nonoparse == 1)
        return row.number_text;
    const int year = row.print_date.isValid() ? row.print_date.year() : 1899;
    return row.number_text + QLatin1Char('/') + QString::number(static_cast<unsigned>(year));
}

} // namespace tarvok
