/*
 * Builds ODBC connection text from key and value pairs, quoting values where needed, and prepares
 * the attributes for a SQL server. OdbcFileDsnTrap is a separate check that callers make
 * themselves; OdbcConnectionString does not run it.
 */
#include "app/database/odbc_connection_string.h"

#include <QRegularExpression>
#include <QStringList>

namespace tarvok {

QString OdbcQuotedValue(const QString& value)
{
    // Plain names and numbers go as they are: some drivers read braces only in the values
    // where they are needed (psqlODBC takes "{5432}" for a bad port number).
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.\\\\-]*$"));
    // An empty value also counts as plain and stays empty, without braces.
    if (plain.match(value).hasMatch())
        return value;
    QString doubled = value;
    // A closing brace would end the quoted value early, so it is doubled: "a}b" becomes "{a}}b}".
    doubled.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + doubled + QLatin1Char('}');
}

QString OdbcConnectionString(const QList<TOdbcAttribute>& attributes)
{
    QStringList parts;
    for (const TOdbcAttribute& a : attributes)
        parts << a.Key + QLatin1Char('=') + OdbcQuotedValue(a.Value);
    return parts.join(QLatin1Char(';')) + QLatin1Char(';');
}

QString OdbcFileDsnTrap(const QList<TOdbcAttribute>& attributes)
{
    // Returns the key of the first match, in any letter case, so the caller can name the field
    // without showing its value.
    for (const TOdbcAttribute& a : attributes)
        if (a.Value.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
            return a.Key;
    return QString();
}

QString SqlServerHost(const QString& server)
{
    // The part before the backslash is the machine and the rest the instance. ".\DEV" keeps "\DEV"
    // and has its dot replaced by the loopback address; a name that is not one of the two local
    // forms is returned unchanged.
    const qsizetype slash = server.indexOf(QLatin1Char('\\'));
    const QString machine = (slash < 0 ? server : server.left(slash)).trimmed();
    if (machine != QLatin1String(".") && machine.compare(QLatin1String("(local)"), Qt::CaseInsensitive) != 0)
        return server;
    return QStringLiteral("127.0.0.1") + (slash < 0 ? QString() : server.mid(slash));
}

QList<TOdbcAttribute> SqlServerOdbcAttributes(const QString& driver, const QString& server, const QString& database,
                                              const QString& user, const QString& password)
{
    return {
        {QStringLiteral("DRIVER"), driver},
        {QStringLiteral("SERVER"), server},
        {QStringLiteral("DATABASE"), database},
        {QStringLiteral("UID"), user},
        {QStringLiteral("PWD"), password},
    };
}

} // namespace tarvok
