// The companion program's Jet ".mdb" file through Qt's ODBC driver: the platform's Jet
// driver and what it can do, chosen here alone. On Windows the Access ODBC driver reads and
// writes and takes the file's password; on Linux Debian's MDBTools driver only reads, runs
// forward-only cursors and has no bound parameters, so the program's own integers go into
// the statement text and every write is refused before it starts.
#pragma once

#include <QSqlError>
#include <QString>
#include <QVariantList>

namespace tarvok {

struct TJetDriver {
    QString OdbcDriver;          // the ODBC driver's registered name
    bool ReadOnly = false;       // writes are refused before they start
    bool BoundParameters = true; // false: integers are written into the statement
    bool TakesPassword = true;   // the file's password goes into the connection
    bool BracedValues = true;    // values may be braced; else a value must hold no ";"
    bool QtStatements = true;    // false: statements go to the driver manager directly
    QString MissingText;         // what to install when the driver is not there
};

TJetDriver PlatformJetDriver();

// The connection text for the file, or empty with the reason when the path can't be given
// to this driver.
QString JetConnectionString(const TJetDriver& driver, const QString& file, const QString& password, QString& error);

// True when the driver manager could not find or load the driver at all.
bool JetDriverMissing(const QSqlError& e);

// The statement with each "?" outside quotes replaced by the integer bound to it, written by
// the program in decimal. False when a value is not an integer (a text never goes into a
// statement) or the count of values and marks differ.
bool InlineIntegerValues(const QString& sql, const QVariantList& values, QString& out, QString& error);

} // namespace tarvok
