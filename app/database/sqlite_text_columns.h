// Reading many texts from an SQLite file fast. Qt's SQLite driver has SQLite turn every text
// into UTF-16 by a slow loop of its own with an allocation per value; a text cast to a blob
// comes over as its stored UTF-8 bytes instead, which TextOf and DateOf decode with Qt's
// much faster decoder. The cast is used only where it changes no value: in a file that
// stores UTF-8, on a column of text affinity (SQLite keeps every value there as text or
// blob, and a blob comes over as a blob anyway), or on a column read only as a date (a
// number there is no date however it is written).
#pragma once

#include "app/database/db_connection.h"

#include <QHash>
#include <QString>

namespace tarvok {

class TSqliteTextColumns {
public:
    // Learns the file's encoding and the table's declared column types; on another engine,
    // or when either can't be read, every column is named as it is.
    TSqliteTextColumns(TDbConnection& db, const QString& table);

    // The column as a SELECT should name it.
    QString Text(const QString& column) const;
    QString Date(const QString& column) const;

private:
    bool FUtf8 = false;
    QHash<QString, bool> FTextAffinity; // by column name in lower case
};

} // namespace tarvok
