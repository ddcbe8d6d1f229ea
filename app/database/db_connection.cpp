/*
 * Opens, checks and queries one named Qt SQL connection. Open closes the former connection, then
 * goes to the server or looks at the file's first bytes to choose SQLite or Jet, and each way ends
 * in CheckSchema, which accepts the database only when every probe query runs. Select and Execute
 * carry all statements, the opening checks included, and the Jet flags decide whether values are
 * bound or written into the text and whether Qt or the direct ODBC rows run it. Failures come back
 * as false with a text in error, and a failed Open leaves no connection behind.
 */
#include "app/database/db_connection.h"

#include "app/database/jet_driver.h"
#include "app/database/odbc_connection_string.h"
#include "app/database/odbc_rows.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <atomic>

namespace tarvok {

namespace {

// Qt keeps connections in one registry for the whole process, and adding a name already in use
// replaces the older connection. The counter gives each object a name of its own:
// tarvok-protocols-1, then tarvok-protocols-2.
QString NewConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tarvok-protocols-%1").arg(++counter);
}

QString DriverText(const QSqlError& e)
{
    QString text = e.text().trimmed();
    return text.isEmpty() ? QStringLiteral("nieznany błąd sterownika") : text;
}

// The columns the editor reads from each table: a file or database that lacks one of them
// is no protocol database.
const char* const kSchemaProbes[] = {
    "SELECT id, print_date, nonoparse, number_text, number_sort, customer_firm, customer_address, "
    "object_description, object_address, kind_id, status_id FROM prot WHERE 1=0",
    "SELECT id, prot_id, type, description, parent_node_id, parent_node_type, sort, selected, location "
    "FROM prot_struct WHERE 1=0",
    "SELECT id, lp, p_id, struct_id, lp_txt, type_id, symbol, circuit, result, isgroup FROM m_values WHERE 1=0",
    "SELECT id, symbol FROM p_kind WHERE 1=0",
    "SELECT id, description, symbol FROM p_status WHERE 1=0",
    "SELECT table_name, record_id FROM login_lockings WHERE 1=0",
};

// The protocol tables the database lacks, by the driver's catalogue; empty when it has all
// of them or lists no tables at all (then the catalogue can't tell).
QStringList MissingTables(const QSqlDatabase& db)
{
    static const char* const kTables[] = {"prot", "prot_struct", "m_values", "p_kind", "p_status", "login_lockings"};
    const QStringList present = db.tables();
    QStringList missing;
    if (present.isEmpty())
        return missing;
    // Compared without regard to case, since catalogues differ in how they spell names: PROT
    // counts as prot.
    for (const char* table : kTables)
        if (!present.contains(QString::fromLatin1(table), Qt::CaseInsensitive))
            missing << QString::fromLatin1(table);
    return missing;
}

// What a file is by its first bytes.
enum class TFileKind { Empty, Sqlite, Jet, Other, Unreadable };

TFileKind SniffFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return TFileKind::Unreadable;
    const QByteArray head = f.read(32);
    if (head.isEmpty())
        return TFileKind::Empty;
    // The literal macro takes its length from the array, so the written zero byte belongs to the
    // comparison and 16 bytes must match.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return TFileKind::Sqlite;
    // Both names are 15 characters long and start after the first 4 bytes. A shorter file yields a
    // shorter piece, which matches neither and ends as Other.
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        return TFileKind::Jet;
    return TFileKind::Other;
}

// A host with its port after a comma, as SQL Server names write it.
std::pair<QString, int> HostAndPort(const QString& server)
{
    // Splits at the last comma, and only when a valid port follows: "db1, 1500" gives db1 and
    // 1500, while "db1,x" or "db1,70000" stays whole with -1, meaning no port was given. A comma
    // in first place is not split, as no host would be left.
    const int comma = server.lastIndexOf(QLatin1Char(','));
    if (comma > 0) {
        bool ok = false;
        const int port = server.mid(comma + 1).trimmed().toInt(&ok);
        if (ok && port > 0 && port < 65536)
            return {server.left(comma).trimmed(), port};
    }
    return {server.trimmed(), -1};
}

} // namespace

TDbConnection::TDbConnection() : FName(NewConnectionName()), FDirect(std::make_unique<TOdbcRows>()) {}

TDbConnection::~TDbConnection()
{
    Close();
}

QSqlDatabase TDbConnection::Database() const
{
    // The false keeps Qt from opening a closed connection merely because someone asked for its
    // handle; IsOpen and Lost depend on that.
    return QSqlDatabase::database(FName, false);
}

bool TDbConnection::IsOpen() const
{
    return QSqlDatabase::contains(FName) && Database().isOpen();
}

bool TDbConnection::IsSqlite() const
{
    return FSqlite;
}

bool TDbConnection::ReadOnly() const
{
    return FJetOpen && FJet.ReadOnly && IsOpen();
}

void TDbConnection::Close()
{
    FDirect->Close();
    if (!QSqlDatabase::contains(FName))
        return;
    {
        // The handle lives in its own block because Qt wants no copy of the connection left when
        // removeDatabase runs; otherwise it warns that the connection is still in use.
        QSqlDatabase db = Database();
        db.close();
    }
    QSqlDatabase::removeDatabase(FName);
    FJetOpen = false;
}

bool TDbConnection::Open(const TConnectTarget& target, const TServerDriver& driver, QString& error)
{
    // The old connection goes even if the new attempt then fails; there is no return to it.
    Close();
    FJetOpen = false;
    const bool ok = target.Type == 1 ? OpenServer(target, driver, error) : OpenFile(target, error);
    // A failure after addDatabase leaves the name registered. Closing removes it, so Lost does not
    // take a refused attempt for a connection that broke.
    if (!ok)
        Close();
    return ok;
}

bool TDbConnection::OpenFile(const TConnectTarget& target, QString& error)
{
    FSqlite = true;
    const QString& path = target.Target;
    const QFileInfo info(path);
    if (path.isEmpty()) {
        error = QStringLiteral("Nie wybrano pliku bazy danych.");
        return false;
    }
    if (!info.exists() || !info.isFile()) {
        error = QStringLiteral("Plik bazy danych nie istnieje:\n%1").arg(path);
        return false;
    }
    // The content decides, not the extension: an SQLite database named .mdb is opened as SQLite.
    // Only the Sqlite case goes on below the switch.
    switch (SniffFile(path)) {
    case TFileKind::Unreadable:
        error = QStringLiteral("Nie można odczytać pliku bazy danych:\n%1").arg(path);
        return false;
    case TFileKind::Empty:
        error = QStringLiteral("Plik bazy danych jest pusty:\n%1").arg(path);
        return false;
    case TFileKind::Jet:
        FSqlite = false;
        return OpenJet(target, error);
    case TFileKind::Other:
        error = QStringLiteral("Plik %1 nie jest bazą danych protokołów.").arg(path);
        return false;
    case TFileKind::Sqlite:
        break;
    }
    // The mode bits too: the superuser may write anything, yet a file marked read-only stays so.
    const QFile::Permissions writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!info.isWritable() || !(info.permissions() & writeBits)) {
        error = QStringLiteral("Plik bazy danych jest tylko do odczytu:\n%1").arg(path);
        return false;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FName);
    // "mode=rw": a file that vanished since the checks above is reported, not made anew.
    QUrl uri = QUrl::fromLocalFile(info.absoluteFilePath());
    // The mode takes effect only through the QSQLITE_OPEN_URI option set below. Full encoding
    // keeps a question mark in the file's name from starting the query part: "a?b.db" becomes
    // "a%3Fb.db".
    uri.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        error = QStringLiteral("Nie można otworzyć pliku bazy danych %1:\n%2").arg(path, DriverText(db.lastError()));
        return false;
    }
    // A damaged file opens fine and fails only on the pages a query reaches: check it whole.
    QString why;
    QString verdict;
    // Two ways to fail: the query itself breaks and fills why, or it runs and verdict holds the
    // first problem found. No row at all leaves verdict empty, which is refused as well.
    if (!Select(QStringLiteral("PRAGMA quick_check(1)"), {},
                [&verdict](const QSqlQuery& q) { verdict = q.value(0).toString(); }, why)
        || verdict != QLatin1String("ok")) {
        error = QStringLiteral("Plik bazy danych %1 jest uszkodzony:\n%2").arg(path, why.isEmpty() ? verdict : why);
        return false;
    }
    return CheckSchema(path, error);
}

bool TDbConnection::OpenJet(const TConnectTarget& target, QString& error)
{
    const QString& path = target.Target;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
        error = FJet.MissingText;
        return false;
    }
    const QString text = JetConnectionString(FJet, QFileInfo(path).absoluteFilePath(), target.Password, error);
    if (text.isEmpty())
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), FName);
    db.setDatabaseName(text);
    // Connection options count only when set before open.
    if (FJet.ReadOnly)
        db.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        if (JetDriverMissing(e)) {
            error = FJet.MissingText;
        } else {
            QString why = DriverText(e);
            // The driver's message never carries the file's password on to the user (a very
            // short one would blot out letters of the message instead).
            if (target.Password.size() >= 4)
                why.replace(target.Password, QStringLiteral("***"));
            error = QStringLiteral("Nie można otworzyć pliku bazy danych mdb %1:\n%2").arg(path, why);
        }
        return false;
    }
    // A second connection with the same text, for a driver on which Qt can't run statements.
    // Execute picks it whenever it is open, while the Qt connection still answers IsOpen.
    if (!FJet.QtStatements) {
        QString why;
        if (!FDirect->Open(text, why)) {
            error = QStringLiteral("Nie można otworzyć pliku bazy danych mdb %1:\n%2").arg(path, why);
            return false;
        }
    }
    // Must be set before CheckSchema: its probes pass through Execute, which reads this flag to
    // choose between inlined and bound values.
    FJetOpen = true;
    return CheckSchema(path, error);
}

bool TDbConnection::OpenServer(const TConnectTarget& target, const TServerDriver& driver, QString& error)
{
    FSqlite = false;
    const auto [host, port] = HostAndPort(target.Target);
    // At least one second, because PostgreSQL's client and ODBC both read a limit of 0 as waiting
    // without end.
    const QString timeout = QString::number(std::max(1, driver.LoginTimeoutSeconds));
    QSqlDatabase db;
    if (driver.Engine == TServerEngine::PostgreSql) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), FName);
        db.setHostName(host);
        if (port > 0)
            db.setPort(port);
        db.setDatabaseName(target.Database);
        db.setUserName(target.User);
        db.setPassword(target.Password);
        db.setConnectOptions(QStringLiteral("connect_timeout=") + timeout);
    } else {
        // Both ODBC engines come this way; the driver name tells them apart.
        QList<TOdbcAttribute> attributes
            = SqlServerOdbcAttributes(driver.OdbcDriver, SqlServerHost(host), target.Database, target.User, target.Password);
        // The port becomes the third attribute, so the list must already hold at least two.
        if (port > 0)
            attributes.insert(2, {QStringLiteral("PORT"), QString::number(port)});
        // Qt's ODBC driver takes a connection text containing ".dsn" for a file data source, so
        // such a value is refused before a connection is registered.
        if (const QString key = OdbcFileDsnTrap(attributes); !key.isEmpty()) {
            error = QStringLiteral("Wartość pola %1 nie może zawierać tekstu „.dsn”.").arg(key);
            return false;
        }
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), FName);
        db.setDatabaseName(OdbcConnectionString(attributes));
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(timeout));
    }
    // A Qt driver that isn't installed shows here, as addDatabase itself reports no failure to the
    // caller.
    if (!db.isValid()) {
        error = QStringLiteral("Brak sterownika bazy danych dla tego połączenia.");
        return false;
    }
    if (!db.open()) {
        error = QStringLiteral("Nie można połączyć się z serwerem %1:\n%2").arg(target.Target, DriverText(db.lastError()));
        return false;
    }
    return CheckSchema(target.Database.isEmpty() ? target.Target : target.Database, error);
}

bool TDbConnection::CheckSchema(const QString& where, QString& error)
{
    // The condition 1=0 returns no rows, yet the tables and columns must exist for the statement
    // to run. The catalogue is asked only after a failure, to name the missing tables; if it finds
    // none missing, as with a lacking column, the driver's own message is shown.
    for (const char* probe : kSchemaProbes) {
        QString why;
        if (!Select(QString::fromLatin1(probe), {}, {}, why)) {
            const QStringList missing = MissingTables(Database());
            if (!missing.isEmpty())
                error = QStringLiteral("%1 nie jest bazą danych protokołów: brak w niej tabel %2.")
                            .arg(where, missing.join(QStringLiteral(", ")));
            else
                error = QStringLiteral("%1 nie jest bazą danych protokołów albo jest uszkodzona:\n%2").arg(where, why);
            return false;
        }
    }
    return true;
}

bool TDbConnection::Execute(QSqlQuery& query, const QString& sql, const QVariantList& values, QString& error)
{
    // Set before the statement runs, as Qt requires. Rows can then be read only once and in order,
    // and need not be cached.
    query.setForwardOnly(true);
    if (FJetOpen && !FJet.BoundParameters) {
        // A driver without bound parameters gets the finished text; when the values can't be
        // written into it, nothing is run.
        QString text;
        if (!InlineIntegerValues(sql, values, text, error))
            return false;
        // The direct connection runs the text and hands its rows over through query, so Select
        // reads them like those of Qt's own statements.
        if (FDirect->IsOpen())
            return FDirect->Run(Database().driver(), text, query, error);
        if (!query.exec(text)) {
            error = DriverText(query.lastError());
            return false;
        }
        return true;
    }
    if (!query.prepare(sql)) {
        error = DriverText(query.lastError());
        return false;
    }
    // Bound by position: the order of values must follow the placeholders in the statement.
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec()) {
        error = DriverText(query.lastError());
        return false;
    }
    return true;
}

bool TDbConnection::Select(const QString& sql, const QVariantList& values,
                           const std::function<void(const QSqlQuery&)>& row, QString& error)
{
    if (!IsOpen()) {
        error = QStringLiteral("Brak połączenia z bazą danych.");
        return false;
    }
    QSqlQuery query(Database());
    if (!Execute(query, sql, values, error))
        return false;
    // The rows are walked to the end even without a reader, so that an error arriving late is
    // still noticed by the check below.
    while (query.next())
        if (row)
            row(query);
    // A connection lost in the middle of the rows ends the loop with an error, not quietly.
    if (query.lastError().isValid()) {
        error = DriverText(query.lastError());
        return false;
    }
    return true;
}

bool TDbConnection::Lost()
{
    // Never opened or properly closed means no registered name, hence not lost. A registered name
    // that reads as closed is lost at once; otherwise Alive decides.
    return QSqlDatabase::contains(FName) && (!IsOpen() || !Alive());
}

bool TDbConnection::Alive()
{
    // MDBTools runs no statement without a table; and a file can't go away as a server can.
    if (FJetOpen)
        return IsOpen();
    QString why;
    // Only success matters, so the row is dropped. SQLite files are asked too, not just servers.
    return Select(QStringLiteral("SELECT 1"), {}, {}, why);
}

} // namespace tarvok
