// Writing a designation into a protocol's measurement line: the lock check and one
// parameterised UPDATE of that line alone in a single transaction, so a protocol another
// user edits is never touched and a failed write leaves nothing half done.
#pragma once

#include <QString>

#include <optional>

namespace tarvok {

class TDbConnection;

struct TMeasWrite {
    int LineId = 0;
    int ProtId = 0;
    QString Symbol;
    std::optional<QString> Circuit; // written only when set
};

enum class TMeasWriteStatus { Written, Locked, NotFound, TooLong, ReadOnly, Failed };

TMeasWriteStatus WriteMeasurement(TDbConnection& db, const TMeasWrite& write, QString& error);

// The message for the user; empty for Written.
QString MeasWriteMessage(TMeasWriteStatus status, const QString& error);

} // namespace tarvok
