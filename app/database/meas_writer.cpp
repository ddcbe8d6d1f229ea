/*
 * Stores a symbol's designation, and its circuit text if given, in one measurement line, and words
 * the outcome for the user. WriteMeasurement first rejects what needs no database work, then opens
 * a transaction, counts the locks on the protocol, updates the line and commits. Every exit after
 * the transaction has begun, other than success, goes through the fail helper, which rolls back.
 * MeasWriteMessage turns the returned status into text.
 */
#include "app/database/meas_writer.h"

#include "app/database/db_connection.h"
#include "app/database/protocol_rows.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tarvok {

TMeasWriteStatus WriteMeasurement(TDbConnection& db, const TMeasWrite& w, QString& error)
{
    // SQLite would keep a longer text whatever the column says; the server would refuse it.
    if (w.Symbol.size() > kSymbolColumnLength || (w.Circuit && w.Circuit->size() > kCircuitColumnLength))
        return TMeasWriteStatus::TooLong;
    // The length check above comes first, so a text that is too long is reported as such even
    // without a connection.
    if (!db.IsOpen()) {
        error = QStringLiteral("Brak połączenia z bazą danych.");
        return TMeasWriteStatus::Failed;
    }
    // Before the lock is read or a transaction begun: nothing starts that can't finish.
    if (db.ReadOnly())
        return TMeasWriteStatus::ReadOnly;
    QSqlDatabase sql = db.Database();
    if (!sql.transaction()) {
        error = sql.lastError().text();
        return TMeasWriteStatus::Failed;
    }
    // Use this for each early return from here on; a plain return would leave the transaction open
    // on the shared connection.
    const auto fail = [&](TMeasWriteStatus status) {
        sql.rollback();
        return status;
    };
    {
        // The block ends the lock query's life before the UPDATE is run on the same connection.
        int locks = 0;
        QSqlQuery q(sql);
        if (!db.Execute(q, QStringLiteral("SELECT COUNT(*) FROM login_lockings WHERE table_name = ? AND record_id = ?"),
                        {QStringLiteral("prot"), w.ProtId}, error))
            return fail(TMeasWriteStatus::Failed);
        if (q.next())
            locks = q.value(0).toInt();
        if (locks > 0)
            return fail(TMeasWriteStatus::Locked);
    }
    {
        QSqlQuery q(sql);
        // Two statements, so that an unset circuit leaves the column untouched instead of
        // overwriting it. Matching p_id as well as id keeps the write inside the protocol whose
        // lock was just checked.
        const bool ok = w.Circuit
                            ? db.Execute(q, QStringLiteral("UPDATE m_values SET symbol = ?, circuit = ? WHERE id = ? AND p_id = ?"),
                                         {w.Symbol, *w.Circuit, w.LineId, w.ProtId}, error)
                            : db.Execute(q, QStringLiteral("UPDATE m_values SET symbol = ? WHERE id = ? AND p_id = ?"),
                                         {w.Symbol, w.LineId, w.ProtId}, error);
        if (!ok)
            return fail(TMeasWriteStatus::Failed);
        // Zero rows means that the line is gone or belongs to another protocol; any count but one
        // is rolled back.
        if (q.numRowsAffected() != 1)
            return fail(TMeasWriteStatus::NotFound);
    }
    if (!sql.commit()) {
        // The text is taken before fail rolls back, since the rollback may replace the
        // connection's last error.
        error = sql.lastError().text();
        return fail(TMeasWriteStatus::Failed);
    }
    return TMeasWriteStatus::Written;
}

// The error text is used for Failed alone; the other statuses have fixed messages.
QString MeasWriteMessage(TMeasWriteStatus status, const QString& error)
{
    switch (status) {
    case TMeasWriteStatus::Written: return QString();
    case TMeasWriteStatus::Locked: return QStringLiteral("Protokół jest edytowany przez inną osobę!");
    case TMeasWriteStatus::NotFound:
        return QStringLiteral("Tego pomiaru nie ma już w bazie danych; oznaczenie nie zostało zapisane w protokole.");
    case TMeasWriteStatus::TooLong:
        return QStringLiteral("Oznaczenie może mieć najwyżej %1 znaki, a opis %2 znaków; nic nie zapisano w protokole.")
            .arg(kSymbolColumnLength)
            .arg(kCircuitColumnLength);
    case TMeasWriteStatus::ReadOnly:
        return QStringLiteral("Plik bazy danych mdb jest tu otwarty tylko do odczytu (sterownik MDBTools nie zapisuje "
                              "plików mdb): oznaczenie nie zostało zapisane w protokole, a rysunek pozostał bez zmian.");
    case TMeasWriteStatus::Failed:
        return QStringLiteral("Nie udało się zapisać oznaczenia w protokole:\n") + error;
    }
    // Reached only by a value outside the enumeration, as each status returns above.
    return QString();
}

} // namespace tarvok
