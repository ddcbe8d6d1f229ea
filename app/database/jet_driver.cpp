/*
 * Describes the Jet driver of the platform as a set of capabilities and builds what depends on
 * them. JetConnectionString turns a path and password into connection text according to those
 * flags, and JetDriverMissing tells an absent driver from other connection errors.
 * InlineIntegerValues stands in for bound parameters by writing integers into the statement. The
 * functions keep no state; the two that can refuse their input put a message for the user into the
 * error argument.
 */
#include "app/database/jet_driver.h"

#include "app/database/odbc_connection_string.h"

#include <QDir>
#include <QMetaType>

namespace tarvok {

TJetDriver PlatformJetDriver()
{
    TJetDriver d;
#ifdef Q_OS_WIN
    // The capability flags keep their struct defaults on this platform: writable, bound
    // parameters, password taken, values braced.
    d.OdbcDriver = QStringLiteral("Microsoft Access Driver (*.mdb, *.accdb)");
    d.MissingText = QStringLiteral("Brak sterownika ODBC „%1”. Zainstaluj Microsoft Access Database Engine "
                                   "w tej samej wersji (32- albo 64-bitowej) co ten program i spróbuj ponownie.")
                        .arg(d.OdbcDriver);
#else
    d.OdbcDriver = QStringLiteral("MDBTools");
    d.ReadOnly = true;
    d.BoundParameters = false;
    // MDBTools reads a protected file without its password.
    d.TakesPassword = false;
    d.BracedValues = false;
    d.QtStatements = false;
    d.MissingText = QStringLiteral("Brak sterownika ODBC „MDBTools” do odczytu plików mdb. Zainstaluj pakiety "
                                   "odbc-mdbtools i libqt6sql6-odbc (apt-get install odbc-mdbtools libqt6sql6-odbc) "
                                   "i spróbuj ponownie.");
#endif
    return d;
}

QString JetConnectionString(const TJetDriver& driver, const QString& file, const QString& password, QString& error)
{
    const QString path = QDir::toNativeSeparators(file);
    // DRIVER has to stay first, because the check below skips one entry to leave the driver's name
    // out.
    QList<TOdbcAttribute> attributes{{QStringLiteral("DRIVER"), driver.OdbcDriver}, {QStringLiteral("DBQ"), path}};
    if (driver.TakesPassword) {
        // Opened shared, as the companion program may have the file open at the same time.
        attributes.push_back({QStringLiteral("Exclusive"), QStringLiteral("0")});
        // An empty password adds no PWD attribute at all, so the driver is not handed a blank one.
        if (!password.isEmpty())
            attributes.push_back({QStringLiteral("PWD"), password});
    }
    // Only the path and, where it is used, the password are searched for ".dsn"; the key that
    // comes back selects the message, so a password is never shown in it.
    if (const QString key = OdbcFileDsnTrap(attributes.mid(1)); !key.isEmpty()) {
        error = key == QLatin1String("PWD")
                    ? QStringLiteral("Hasło pliku bazy danych nie może zawierać tekstu „.dsn”.")
                    : QStringLiteral("Ścieżka pliku bazy danych nie może zawierać tekstu „.dsn”:\n%1").arg(file);
        return QString();
    }
    if (driver.BracedValues)
        return OdbcConnectionString(attributes);
    // This driver takes each value up to the next ";" as it stands, braces included.
    if (path.contains(QLatin1Char(';')) || path.startsWith(QLatin1Char('{')) || path.trimmed() != path) {
        // Without braces a ";" would end the path early, so "/a;b.mdb" would reach the driver as
        // "/a". Such a path is refused instead of opening some other file.
        error = QStringLiteral("Sterownik „%1” nie otworzy pliku, którego ścieżka zawiera znak „;” albo zaczyna się "
                               "lub kończy odstępem lub nawiasem „{”. Przenieś plik w inne miejsce:\n%2")
                    .arg(driver.OdbcDriver, file);
        return QString();
    }
    // The driver manager reads the driver's name, braces and all.
    return QStringLiteral("DRIVER=%1;DBQ=%2;").arg(OdbcQuotedValue(driver.OdbcDriver), path);
}

bool JetDriverMissing(const QSqlError& e)
{
    // The three parts are searched as one text, so it does not matter which of them carries the
    // driver manager's code or message.
    const QString all = e.nativeErrorCode() + QLatin1Char(' ') + e.driverText() + QLatin1Char(' ') + e.databaseText();
    // IM002: no such driver registered; unixODBC's "Can't open lib": registered or named,
    // but its library is not there.
    return all.contains(QLatin1String("IM002")) || all.contains(QLatin1String("Can't open lib"))
           || all.contains(QLatin1String("Data source name not found"));
}

// Copies the statement character by character, replacing marks in order: "a = ? AND b = '?'" with
// the value 7 gives "a = 7 AND b = '?'". On false, out may hold a partly built statement and must
// not be run.
bool InlineIntegerValues(const QString& sql, const QVariantList& values, QString& out, QString& error)
{
    out.clear();
    out.reserve(sql.size() + 16 * values.size());
    qsizetype next = 0;
    // Null while outside quotes, otherwise the character that will close the quoted part. A
    // doubled quote inside a text closes and reopens it at once, so the state comes out right.
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            continue;
        }
        if (c != QLatin1Char('?')) {
            out += c;
            continue;
        }
        if (next >= values.size()) {
            error = QStringLiteral("Zapytanie ma więcej miejsc na wartości niż podano wartości.");
            return false;
        }
        const QVariant& v = values[next++];
        // Only signed integer types pass; a bool, a double, an unsigned number or a null value of
        // another type is refused.
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            out += QString::number(v.toLongLong());
            break;
        default:
            error = QStringLiteral("Ten sterownik bazy danych przyjmuje w zapytaniu tylko liczby całkowite programu.");
            return false;
        }
    }
    // Catches left-over values; too few values are caught at the mark that lacks one.
    if (next != values.size()) {
        error = QStringLiteral("Zapytanie ma mniej miejsc na wartości niż podano wartości.");
        return false;
    }
    return true;
}

} // namespace tarvok
