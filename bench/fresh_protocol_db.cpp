/*
 * Runs the SQLite schema statements one by one over a named Qt connection, then unregisters that
 * name on destruction.
 */
#include "fresh_protocol_db.h"

#include "app/database/protocol_schema.h"

#include <QSqlQuery>

namespace tarvok {

TFreshProtocolDb::TFreshProtocolDb(const QString& path, const QString& connection) : FConnection(connection)
{
    Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    Db.setDatabaseName(path);
    Db.open();
    QSqlQuery q(Db);
    for (const QString& s : ProtocolSchemaStatements(TSqlDialect::Sqlite))
        q.exec(s);
}

TFreshProtocolDb::~TFreshProtocolDb()
{
    Db.close();
    // The member must let go of the connection first; removeDatabase warns that it is still in use
    // while any handle refers to it.
    Db = QSqlDatabase();
    QSqlDatabase::removeDatabase(FConnection);
}

} // namespace tarvok
