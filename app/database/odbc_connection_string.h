// ODBC connection strings built from values a user typed. Every value beyond a plain name is
// braced with its closing braces doubled, so a ";" or "=" in a server name or password can't add
// attributes; the login goes inside the string, never through the driver's user and
// password fields, which Qt's ODBC driver appends unquoted.
#pragma once

#include <QList>
#include <QString>

namespace tarvok {

struct TOdbcAttribute {
    QString Key;
    QString Value;
};

// "{value}" with "}" doubled; a plain name or number (letters, digits, "_", ".", "-", "\\")
// and an empty value (giving "KEY=") stay as they are.
QString OdbcQuotedValue(const QString& value);
QString OdbcConnectionString(const QList<TOdbcAttribute>& attributes);

// Qt's ODBC driver takes any connection text holding ".dsn" as the name of a file DSN, so
// no value may hold it. Returns the first offending attribute's key, empty when none.
QString OdbcFileDsnTrap(const QList<TOdbcAttribute>& attributes);

// A SQL Server name with the local machine written as SQL Server names write it ("." or
// "(local)", alone or before "\instance") given as the loopback address, which FreeTDS
// understands; any other name as it is.
QString SqlServerHost(const QString& server);

// A SQL Server login through the named ODBC driver ("FreeTDS" on Linux).
QList<TOdbcAttribute> SqlServerOdbcAttributes(const QString& driver, const QString& server, const QString& database,
                                              const QString& user, const QString& password);

} // namespace tarvok
