/*
 * FillDatabase runs the schema and the sample rows over a connection of its own, and
 * CreateSampleDatabase gives it the temporary file and moves the result to the target. The
 * connection has to be closed before the move, so that no open handle holds the file. Both return
 * false with a text in error.
 */
#include "app/database/sample_database.h"

#include "app/database/protocol_schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

namespace tarvok {

namespace {

bool FillDatabase(const QString& file, QString& error)
{
    const QString name = QStringLiteral("tarvok-sample-") + file;
    bool ok = false;
    {
        // db and q must be destroyed at the end of this block: removeDatabase() below expects that
        // nothing uses the connection any more.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) {
            error = db.lastError().text();
        } else if (!db.transaction()) {
            error = db.lastError().text();
        } else {
            ok = true;
            QSqlQuery q(db);
            for (const QString& statement : ProtocolSchemaStatements(TSqlDialect::Sqlite) + SampleDataStatements()) {
                if (!q.exec(statement)) {
                    error = q.lastError().text();
                    ok = false;
                    break;
                }
            }
            // SQLite can refuse a commit while a statement is still active.
            q.finish();
            if (ok && !db.commit()) {
                error = db.lastError().text();
                ok = false;
            }
            if (!ok)
                db.rollback();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

bool CreateSampleDatabase(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (info.exists()) {
        error = QStringLiteral("Plik już istnieje: %1").arg(path);
        return false;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        error = QStringLiteral("Nie można utworzyć folderu %1").arg(info.absolutePath());
        return false;
    }
    // In the target's folder, so the rename stays on one volume.
    QTemporaryFile temp(info.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        error = temp.errorString();
        return false;
    }
    const QString tempPath = temp.fileName();
    temp.close();
    if (!FillDatabase(tempPath, error))
        return false;
    // rename() never replaces a file that appeared meanwhile.
    if (!QFile::rename(tempPath, info.absoluteFilePath())) {
        error = QStringLiteral("Nie można zapisać pliku %1").arg(path);
        return false;
    }
    // Until here every return deletes the temporary file; now its content belongs to the target.
    temp.setAutoRemove(false);
    return true;
}

} // namespace tarvok
