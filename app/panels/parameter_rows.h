// The rows of a key/value grid taken back as user data: keys must be given and unique, so
// no row is dropped without a word.
#pragma once

#include "engine/shapes/user_data.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tarvok {

using TParameterRows = QList<std::pair<QString, QString>>;

// Whether the key may stand in row `row` of the grid: not blank, and no other row holds it.
// The message for a refused key; none when it is fine.
std::optional<QString> CheckParameterKey(const TParameterRows& rows, int row, const QString& key);

// The records in grid order; rows with neither key nor value are left out. A row with a
// blank key or a key given twice is refused with its message.
std::optional<QString> ParameterRowsToRecords(const TParameterRows& rows, TArrUserDataRecord& records);

} // namespace tarvok
