/*
 * Checks the keys of a parameter grid, either one key against the other rows or the whole grid at
 * once, and returns the refusal as text ready to show.
 */
#include "app/panels/parameter_rows.h"

#include <QSet>

namespace tarvok {

namespace {

QString BlankKeyMessage() { return QStringLiteral("Nazwa parametru nie może być pusta."); }

QString TakenKeyMessage(const QString& key)
{
    return QStringLiteral("Parametr \"%1\" występuje już na liście.").arg(key);
}

} // namespace

std::optional<QString> CheckParameterKey(const TParameterRows& rows, int row, const QString& key)
{
    if (key.trimmed().isEmpty())
        return BlankKeyMessage();
    // Skips the key's own row, so entering it again unchanged is no repeat.
    for (int i = 0; i < rows.size(); ++i)
        if (i != row && rows[i].first == key)
            return TakenKeyMessage(key);
    return std::nullopt;
}

std::optional<QString> ParameterRowsToRecords(const TParameterRows& rows, TArrUserDataRecord& records)
{
    TArrUserDataRecord taken;
    QSet<QString> keys;
    for (const auto& [key, value] : rows) {
        // Must precede the blank-key test, which would otherwise refuse an unused row.
        if (key.isEmpty() && value.isEmpty())
            continue;
        if (key.trimmed().isEmpty())
            return BlankKeyMessage();
        if (keys.contains(key))
            return TakenKeyMessage(key);
        keys.insert(key);
        taken.push_back({key, value});
    }
    // Assigned only after every row has passed; a refusal leaves the caller's records untouched.
    records = std::move(taken);
    return std::nullopt;
}

} // namespace tarvok
