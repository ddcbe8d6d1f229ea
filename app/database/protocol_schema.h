// The six tables of the protocol database as SQL, and a small sample protocol set, so a
// new user can try the link without the measurement program's database. The same text
// builds the test databases on SQLite and on a PostgreSQL server.
#pragma once

#include <QStringList>

namespace tarvok {

enum class TSqlDialect { Sqlite, PostgreSql };

QStringList ProtocolSchemaStatements(TSqlDialect dialect);
// Two protocols: one with a tree of a root, a structural node and kinds under both, group
// headings and lines; one printed without a parsed number. Kinds and states too.
QStringList SampleDataStatements();

} // namespace tarvok
