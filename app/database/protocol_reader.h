// Reading the protocol tables into rows: the SELECTs of the columns the editor uses, with
// every value from outside bound as a parameter, and the rows converted as they come.
#pragma once

#include "app/database/db_connection.h"
#include "app/database/protocol_rows.h"

#include <QHash>

#include <vector>

namespace tarvok {

bool ReadProtListRows(TDbConnection& db, std::vector<TProtListRow>& rows, QString& error);
// One protocol's row; an empty result is not an error (the protocol was deleted).
bool ReadProtRow(TDbConnection& db, int protId, std::vector<TProtListRow>& rows, QString& error);
bool ReadKinds(TDbConnection& db, QHash<int, QString>& kinds, QString& error);
bool ReadStates(TDbConnection& db, QHash<int, std::pair<QString, QString>>& states, QString& error);
// The tree's nodes of one protocol, in order of sort (then id).
bool ReadStructRows(TDbConnection& db, int protId, std::vector<TProtStructRow>& rows, QString& error);
// The lines of one protocol with an id above 0, in order of lp (then id).
bool ReadMValueRows(TDbConnection& db, int protId, std::vector<TMValueRow>& rows, QString& error);

} // namespace tarvok
