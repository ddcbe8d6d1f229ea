// A new SQLite file holding the empty protocol tables, open under its own connection name
// while the object lives; the benchmarks fill it with the rows they measure.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace tarvok {

class TFreshProtocolDb {
public:
    TFreshProtocolDb(const QString& path, const QString& connection);
    ~TFreshProtocolDb();
    TFreshProtocolDb(const TFreshProtocolDb&) = delete;
    TFreshProtocolDb& operator=(const TFreshProtocolDb&) = delete;

    // Queries on it must be gone before the object is.
    QSqlDatabase Db;

private:
    QString FConnection;
};

} // namespace tarvok
