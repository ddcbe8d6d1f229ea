/*
 * Runs SQL on an ODBC connection and hands the complete result over as a QSqlQuery. Open allocates
 * the environment, then the connection handle, and connects; without that, Run returns false with
 * a message. Run executes the statement, notes a kind for each column, fetches every cell as text
 * and converts it by that kind. The rows then live in a TRowsResult, so stepping through them
 * needs no ODBC handle. The handles and the connected flag sit in TImpl, which Open, Run and Close
 * share.
 */
#include "app/database/odbc_rows.h"

#include <QSqlResult>
#include <QVariant>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <vector>

namespace tarvok {

namespace {

// Reads the handle's diagnostic records from number 1 until none is left, eight at most. It has to
// be called before the handle is freed, because the records go with it.
QString Diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    QStringList parts;
    for (SQLSMALLINT i = 1; i <= 8; ++i) {
        SQLCHAR state[6] = {};
        SQLCHAR text[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // A message too long for the buffer comes back cut but still counts as success.
        if (!SQL_SUCCEEDED(SQLGetDiagRecA(type, handle, i, state, &native, text, sizeof text, &length)))
            break;
        parts << QString::fromUtf8(reinterpret_cast<const char*>(text)).trimmed();
    }
    // An empty string equals a null QString here, so blank messages drop out; with nothing left,
    // the fallback text keeps the error from being empty.
    parts.removeAll(QString());
    return parts.isEmpty() ? QStringLiteral("nieznany błąd sterownika ODBC") : parts.join(QLatin1Char(' '));
}

// Rows already read, walked forward by a QSqlQuery.
class TRowsResult : public QSqlResult {
public:
    TRowsResult(const QSqlDriver* driver, std::vector<QVariantList> rows)
        : QSqlResult(driver), FRows(std::move(rows))
    {
        setForwardOnly(true);
        // QSqlQuery steps only through a result that is active and a select. The position starts
        // before the first row, so the caller needs next() before value().
        setSelect(true);
        setActive(true);
    }

protected:
    QVariant data(int i) override
    {
        // The row isn't checked here: at() has to be a position that fetch accepted. A column
        // outside the row gives a null value.
        const QVariantList& row = FRows[size_t(at())];
        return i >= 0 && i < row.size() ? row[i] : QVariant();
    }
    bool isNull(int i) override { return data(i).isNull(); }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override
    {
        // A refused index leaves the position as it was. For an empty result fetchLast asks for
        // -1, which is refused here too.
        if (i < 0 || size_t(i) >= FRows.size())
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(FRows.size()) - 1); }
    int size() override { return int(FRows.size()); }
    int numRowsAffected() override { return -1; }

private:
    std::vector<QVariantList> FRows;
};

enum class TKind { Text, Integer, Real };

// Types not listed, dates and times among them, stay text. Decimals become doubles, and a bit
// counts as an integer.
TKind KindOf(SQLSMALLINT type)
{
    switch (type) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_BIT:
        return TKind::Integer;
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return TKind::Real;
    default:
        return TKind::Text;
    }
}

} // namespace

// Dbc is allocated from Env, so it has to be freed first. A null handle means there is nothing to
// free, and Connected is true only from a successful connect until Close.
struct TOdbcRows::TImpl {
    SQLHENV Env = SQL_NULL_HENV;
    SQLHDBC Dbc = SQL_NULL_HDBC;
    bool Connected = false;
};

TOdbcRows::TOdbcRows() : d(std::make_unique<TImpl>()) {}

TOdbcRows::~TOdbcRows()
{
    Close();
}

bool TOdbcRows::IsOpen() const
{
    return d->Connected;
}

// Undoes Open in reverse order. Each step is tested separately, so it also cleans up after an Open
// that stopped half way, and the reset to null handles lets it run twice.
void TOdbcRows::Close()
{
    if (d->Connected)
        SQLDisconnect(d->Dbc);
    d->Connected = false;
    if (d->Dbc != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, d->Dbc);
    if (d->Env != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, d->Env);
    d->Dbc = SQL_NULL_HDBC;
    d->Env = SQL_NULL_HENV;
}

bool TOdbcRows::Open(const QString& connection, QString& error)
{
    // An earlier connection is dropped first, so it is gone even when the new one fails.
    Close();
    // The chain stops at the first failure and its order matters: the ODBC version must be set
    // before a connection handle can be allocated.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &d->Env))
        || !SQL_SUCCEEDED(SQLSetEnvAttr(d->Env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))
        || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, d->Env, &d->Dbc))) {
        error = QStringLiteral("Nie można przygotować połączenia ODBC.");
        Close();
        return false;
    }
    QByteArray text = connection.toUtf8();
    // With SQL_DRIVER_NOPROMPT the driver shows no dialog, so the string has to hold everything
    // the login needs.
    if (!SQL_SUCCEEDED(SQLDriverConnectA(d->Dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQLSMALLINT(text.size()),
                                         nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
        // The message is read before Close frees the handle that holds it.
        error = Diagnostics(SQL_HANDLE_DBC, d->Dbc);
        Close();
        return false;
    }
    d->Connected = true;
    return true;
}

bool TOdbcRows::Run(const QSqlDriver* driver, const QString& sql, QSqlQuery& rows, QString& error)
{
    if (!d->Connected) {
        error = QStringLiteral("Brak połączenia z bazą danych.");
        return false;
    }
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, d->Dbc, &st))) {
        error = Diagnostics(SQL_HANDLE_DBC, d->Dbc);
        return false;
    }
    // Failures after the statement is allocated leave through here: the message is read first,
    // then the statement is freed. The caller's query keeps its former content, since it is
    // assigned only at the end.
    const auto fail = [&] {
        error = Diagnostics(SQL_HANDLE_STMT, st);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return false;
    };
    QByteArray text = sql.toUtf8();
    const SQLRETURN run = SQLExecDirectA(st, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()));
    if (!SQL_SUCCEEDED(run) && run != SQL_NO_DATA)
        return fail();
    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(st, &columns)))
        return fail();
    std::vector<TKind> kinds;
    for (SQLSMALLINT c = 1; c <= columns; ++c) {
        SQLCHAR name[256];
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        // Only the type is used, so a column name cut to the buffer does no harm.
        if (!SQL_SUCCEEDED(SQLDescribeColA(st, c, name, sizeof name, &nameLength, &type, &size, &digits, &nullable)))
            return fail();
        kinds.push_back(KindOf(type));
    }
    std::vector<QVariantList> read;
    for (;;) {
        const SQLRETURN r = SQLFetch(st);
        if (r == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(r))
            return fail();
        QVariantList row;
        row.reserve(columns);
        for (SQLSMALLINT c = 1; c <= columns; ++c) {
            // Long texts come in parts; each call gives the next one, up to a bound in case a
            // driver gives the same part again.
            QByteArray value;
            bool null = false;
            // At 4095 bytes a part, 256 parts keep at most 1,048,320 bytes of one cell.
            for (int parts = 0; parts < 256; ++parts) {
                char part[4096];
                SQLLEN length = 0;
                const SQLRETURN g = SQLGetData(st, SQLUSMALLINT(c), SQL_C_CHAR, part, sizeof part, &length);
                if (g == SQL_NO_DATA)
                    break;
                if (!SQL_SUCCEEDED(g))
                    return fail();
                // Tested before the length is used, because SQL_NULL_DATA is a negative marker and
                // not a size.
                if (length == SQL_NULL_DATA) {
                    null = true;
                    break;
                }
                // The length reported is what was left before this call, not what the buffer
                // received; a part that doesn't fit fills 4095 bytes plus the closing zero. A text
                // of 10000 bytes reports 10000, 5905 and 1810, and appends 4095, 4095 and 1810.
                const qsizetype got = (length == SQL_NO_TOTAL || length >= SQLLEN(sizeof part)) ? qsizetype(sizeof part) - 1
                                                                                               : qsizetype(length);
                value.append(part, got);
                // Plain success marks the last part; success with info means the text was cut and
                // more follows.
                if (g == SQL_SUCCESS)
                    break;
            }
            const TKind kind = kinds[size_t(c - 1)];
            if (null) {
                row << QVariant();
            } else if (kind == TKind::Integer) {
                bool ok = false;
                // Text that isn't a whole number in the 64-bit range stays text instead of turning
                // into 0.
                const qlonglong n = value.trimmed().toLongLong(&ok);
                row << (ok ? QVariant(n) : QVariant(QString::fromUtf8(value)));
            } else if (kind == TKind::Real) {
                bool ok = false;
                // The parsing ignores the locale and expects a decimal point, so "12,5" would stay
                // text.
                const double x = value.trimmed().toDouble(&ok);
                row << (ok ? QVariant(x) : QVariant(QString::fromUtf8(value)));
            } else {
                // Decoded only once the parts are joined, so a UTF-8 character split between two
                // parts comes out whole.
                row << QString::fromUtf8(value);
            }
        }
        read.push_back(std::move(row));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    // The query takes ownership of the result object.
    rows = QSqlQuery(new TRowsResult(driver, std::move(read)));
    return true;
}

} // namespace tarvok
