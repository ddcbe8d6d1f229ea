#include "app/database/sqlite_text_columns.h"

#include <QSqlQuery>

namespace tarvok {

namespace {

// SQLite's rule for a declared type: "INT" anywhere wins, then "CHAR", "CLOB" or "TEXT".
bool HasTextAffinity(const QString& declared)
{
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT")))
        return false;
    return type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
           || type.contains(QLatin1String("TEXT"));
}

QString AsBytes(const QString& column)
{
    return QStringLiteral("CAST(%1 AS BLOB)").arg(column);
}

} // namespace

TSqliteTextColumns::TSqliteTextColumns(TDbConnection& db, const QString& table)
{
    if (!db.IsSqlite())
        return;
    QString ignored;
    // A file made as UTF-16 would hand over UTF-16 bytes.
    bool utf8 = false;
    db.Select(QStringLiteral("PRAGMA encoding"), {},
              [&utf8](const QSqlQuery& q) { utf8 = q.value(0).toString() == QLatin1String("UTF-8"); }, ignored);
    if (!utf8)
        return;
    // The table's name is ours, never the user's.
    db.Select(QStringLiteral("PRAGMA table_info(%1)").arg(table), {},
              [this](const QSqlQuery& q) {
                  FTextAffinity.insert(q.value(1).toString().toLower(), HasTextAffinity(q.value(2).toString()));
              },
              ignored);
    FUtf8 = true;
}

QString TSqliteTextColumns::Text(const QString& column) const
{
    return FUtf8 && FTextAffinity.value(column.toLower()) ? AsBytes(column) : column;
}

QString TSqliteTextColumns::Date(const QString& column) const
{
    return FUtf8 && FTextAffinity.contains(column.toLower()) ? AsBytes(column) : column;
}

} // namespace tarvok
