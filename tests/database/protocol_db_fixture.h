// Protocol databases for the tests: the sample as an SQLite file, or the same tables on the
// private PostgreSQL server that CTest starts (read from TARVOK_PG_DIR), reached through
// Qt's PostgreSQL driver or through psqlODBC with a private ODBC driver list.
#pragma once

#include "app/database/db_connection.h"
#include "app/database/protocol_schema.h"
#include "app/database/sample_database.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace tarvok::testing {

struct TPgServer {
    QString SkipReason; // empty when the server runs
    int Port = 0;
    QString User, Password, BinDir, Data, Dir;

    // The server CTest started, or the one at dir.
    static TPgServer FromDir(const QString& dir)
    {
        TPgServer s;
        s.Dir = dir;
        if (dir.isEmpty()) {
            s.SkipReason = QStringLiteral("TARVOK_PG_DIR is not set: run through CTest");
            return s;
        }
        QFile skip(dir + QStringLiteral("/skip"));
        if (skip.open(QIODevice::ReadOnly)) {
            s.SkipReason = QString::fromUtf8(skip.readAll()).trimmed();
            return s;
        }
        QFile env(dir + QStringLiteral("/server.env"));
        if (!env.open(QIODevice::ReadOnly)) {
            s.SkipReason = QStringLiteral("no PostgreSQL server was started in ") + dir;
            return s;
        }
        for (const QByteArray& line : env.readAll().split('\n')) {
            const int eq = line.indexOf('=');
            if (eq < 0)
                continue;
            const QByteArray key = line.left(eq);
            const QString value = QString::fromUtf8(line.mid(eq + 1));
            if (key == "PORT") s.Port = value.toInt();
            else if (key == "USER") s.User = value;
            else if (key == "PASSWORD") s.Password = value;
            else if (key == "BINDIR") s.BinDir = value;
            else if (key == "DATA") s.Data = value;
        }
        return s;
    }
    static TPgServer Shared() { return FromDir(qEnvironmentVariable("TARVOK_PG_DIR")); }
    bool Running() const { return SkipReason.isEmpty(); }
    QString Address() const { return QStringLiteral("127.0.0.1,%1").arg(Port); }
};

// Runs the server script ("start", "stop" or "kill") on a folder of this test's own.
inline bool RunPgScript(const QString& action, const QString& dir)
{
    const QByteArray command = QByteArray(TARVOK_PG_SCRIPT) + ' ' + action.toUtf8() + " '" + dir.toUtf8() + "'";
    return std::system(command.constData()) == 0;
}

// Statements on a fresh connection of its own to one database of the server.
inline bool PgExec(const TPgServer& s, const QString& database, const QStringList& statements, QString* error = nullptr)
{
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(s.Port);
        db.setUserName(s.User);
        db.setPassword(s.Password);
        db.setDatabaseName(database);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString& st : statements) {
            if (!ok)
                break;
            ok = q.exec(st);
        }
        if (!ok && error)
            *error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The name under which the tests register psqlODBC in their own driver list.
inline QString OdbcTestDriver()
{
    static const QString name = [] {
        static QTemporaryDir dir;
        QString library;
        for (const char* candidate : {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so", "/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so",
                                      "/usr/lib/odbc/psqlodbcw.so"})
            if (QFile::exists(QString::fromLatin1(candidate)))
                library = QString::fromLatin1(candidate);
        // The list replaces the system's for the whole process, so it keeps the system's
        // drivers (the Jet and SQL Server tests need theirs) and adds the tests' own.
        QFile system(QStringLiteral("/etc/odbcinst.ini"));
        QByteArray drivers = system.open(QIODevice::ReadOnly) ? system.readAll() + "\n" : QByteArray();
        drivers += QStringLiteral("[TarvokTestPostgreSQL]\nDriver=%1\n").arg(library).toUtf8();
        QFile ini(dir.filePath(QStringLiteral("odbcinst.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(drivers);
        ini.close();
        QFile(dir.filePath(QStringLiteral("odbc.ini"))).open(QIODevice::WriteOnly);
        qputenv("ODBCSYSINI", dir.path().toLocal8Bit());
        qputenv("ODBCINI", dir.filePath(QStringLiteral("odbc.ini")).toLocal8Bit());
        return library.isEmpty() ? QString() : QStringLiteral("TarvokTestPostgreSQL");
    }();
    return name;
}

enum class TBackend { Sqlite, PostgreSql, PostgreSqlOdbc };

inline const char* BackendName(TBackend b)
{
    switch (b) {
    case TBackend::Sqlite: return "Sqlite";
    case TBackend::PostgreSql: return "PostgreSql";
    case TBackend::PostgreSqlOdbc: return "PostgreSqlOdbc";
    }
    return "";
}

// One protocol database with the sample in it, removed again when the object goes.
class TProtocolDb {
public:
    explicit TProtocolDb(TBackend backend) : Backend(backend) {}
    ~TProtocolDb()
    {
        if (!FPgName.isEmpty())
            PgExec(Server, QStringLiteral("postgres"), {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(FPgName)});
    }

    // Empty when ready; otherwise why the backend can't be used here (the test skips).
    QString Prepare(bool withSample = true)
    {
        if (Backend == TBackend::Sqlite) {
            Target.Type = 0;
            Target.Target = FDir.filePath(QStringLiteral("protokoly.sqlite"));
            QString error;
            if (withSample && !CreateSampleDatabase(Target.Target, error))
                ADD_FAILURE() << error.toStdString();
            return QString();
        }
        Server = TPgServer::Shared();
        if (!Server.Running())
            return Server.SkipReason;
        FPgName = QStringLiteral("tarvok_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(16));
        QString error;
        if (!PgExec(Server, QStringLiteral("postgres"), {QStringLiteral("CREATE DATABASE %1").arg(FPgName)}, &error)) {
            ADD_FAILURE() << error.toStdString();
            return QString();
        }
        QStringList statements = ProtocolSchemaStatements(TSqlDialect::PostgreSql);
        if (withSample)
            statements += SampleDataStatements();
        if (!PgExec(Server, FPgName, statements, &error))
            ADD_FAILURE() << error.toStdString();
        Target = {1, Server.Address(), FPgName, Server.User, Server.Password};
        if (Backend == TBackend::PostgreSql) {
            Driver.Engine = TServerEngine::PostgreSql;
        } else {
            Driver.Engine = TServerEngine::PostgreSqlOdbc;
            Driver.OdbcDriver = OdbcTestDriver();
            if (Driver.OdbcDriver.isEmpty())
                return QStringLiteral("psqlODBC (odbc-postgresql) is not installed");
        }
        Driver.LoginTimeoutSeconds = 5;
        return QString();
    }

    // Statements straight on the database, beside the editor's connection.
    bool Exec(const QStringList& statements)
    {
        if (Backend != TBackend::Sqlite)
            return PgExec(Server, FPgName, statements);
        const QString name = QUuid::createUuid().toString();
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(Target.Target);
            ok = db.open();
            QSqlQuery q(db);
            for (const QString& st : statements)
                if (ok && !q.exec(st)) {
                    ADD_FAILURE() << q.lastError().text().toStdString();
                    ok = false;
                }
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    TBackend Backend;
    TPgServer Server;
    TConnectTarget Target;
    TServerDriver Driver;

private:
    QTemporaryDir FDir;
    QString FPgName;
};

} // namespace tarvok::testing
