// One connection to the protocol database over Qt SQL: a file (the editor's own SQLite
// database or the companion program's Jet ".mdb" through ODBC) or a server. A file is opened
// only when it exists and holds the protocol tables, never created on the way; a server
// login is bounded by a time limit, so a dead address answers within seconds. Every
// statement with a value from outside binds it as a parameter; on a driver without bound
// parameters only the program's own integers go into the text.
#pragma once

#include "app/database/jet_driver.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QSqlQuery;

namespace tarvok {
class TOdbcRows;
}

namespace tarvok {

// How the server connection type reaches its server.
enum class TServerEngine {
    SqlServerOdbc,  // SQL Server through an ODBC driver (FreeTDS)
    PostgreSql,     // Qt's own PostgreSQL driver
    PostgreSqlOdbc, // PostgreSQL through its ODBC driver
};

struct TServerDriver {
    TServerEngine Engine = TServerEngine::SqlServerOdbc;
    QString OdbcDriver = QStringLiteral("FreeTDS");
    int LoginTimeoutSeconds = 10;
};

// What one connect attempt uses: type 0 is a file, 1 a server.
struct TConnectTarget {
    int Type = 0;
    QString Target; // the file's path or the server's name ("host", "host,port" or "host\instance")
    QString Database;
    QString User;
    QString Password; // the server's; for a file, the Jet file's password
};

class TDbConnection {
public:
    TDbConnection();
    ~TDbConnection();
    TDbConnection(const TDbConnection&) = delete;
    TDbConnection& operator=(const TDbConnection&) = delete;

    // Closes what is open first. False with a message for the user (Polish) when the
    // database can't be reached or is not a protocol database.
    bool Open(const TConnectTarget& target, const TServerDriver& driver, QString& error);
    void Close();
    bool IsOpen() const;
    QSqlDatabase Database() const;
    bool IsSqlite() const;
    // The Jet driver every .mdb file is opened with (the platform's unless a test sets one).
    void SetJetDriver(const TJetDriver& driver) { FJet = driver; }
    const TJetDriver& JetDriver() const { return FJet; }
    // True while the open connection can't write (an .mdb file through MDBTools): a write is
    // refused before it starts.
    bool ReadOnly() const;

    // Runs a statement with its values bound in order and hands each row to the reader.
    // False with the driver's message.
    bool Select(const QString& sql, const QVariantList& values, const std::function<void(const QSqlQuery&)>& row,
                QString& error);
    bool Execute(QSqlQuery& query, const QString& sql, const QVariantList& values, QString& error);
    // False when the server is gone although the connection still counts as open.
    bool Alive();
    // True when a connection was made and has been lost since (some drivers then say it
    // is closed, others still say open).
    bool Lost();

private:
    bool OpenFile(const TConnectTarget& target, QString& error);
    bool OpenJet(const TConnectTarget& target, QString& error);
    bool OpenServer(const TConnectTarget& target, const TServerDriver& driver, QString& error);
    bool CheckSchema(const QString& where, QString& error);

    QString FName;
    bool FSqlite = false;
    bool FJetOpen = false;
    TJetDriver FJet = PlatformJetDriver();
    // Beside the Qt connection, for a Jet driver that Qt can't run statements on.
    std::unique_ptr<TOdbcRows> FDirect;
};

} // namespace tarvok
