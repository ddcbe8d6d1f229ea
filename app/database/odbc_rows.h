// Statements on an ODBC driver through the driver manager's narrow entry points, the rows
// handed over as a QSqlQuery. For a driver that Qt's ODBC driver opens but can't run a
// statement on: MDBTools has no SQLSetStmtAttr, and unixODBC passes the wide call Qt makes
// on to no older one, so every Qt query there fails before it starts.
#pragma once

#include <QSqlQuery>
#include <QString>

#include <memory>

namespace tarvok {

class TOdbcRows {
public:
    TOdbcRows();
    ~TOdbcRows();
    TOdbcRows(const TOdbcRows&) = delete;
    TOdbcRows& operator=(const TOdbcRows&) = delete;

    // False with the driver's message.
    bool Open(const QString& connection, QString& error);
    void Close();
    bool IsOpen() const;

    // Runs the statement and gives its rows, read to the end, as a forward-only query over
    // the driver (texts, whole numbers as 64-bit integers, real numbers as doubles, NULL as
    // a null value). False with the driver's message.
    bool Run(const QSqlDriver* driver, const QString& sql, QSqlQuery& rows, QString& error);

private:
    struct TImpl;
    std::unique_ptr<TImpl> d;
};

} // namespace tarvok
