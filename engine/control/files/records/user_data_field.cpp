/*
 * Moves user data pairs between a record's bytes and the object holding them; reading gathers them
 * in a local copy, so a failed read leaves the object's list unchanged.
 */
#include "engine/control/files/records/user_data_field.h"

#include "engine/control/files/byte_stream.h"
#include "engine/shapes/user_data.h"

#include <QSet>
#include <algorithm>

namespace tarvok {

bool AppendUserDataFromStream(TByteReader& r, TUserData& data)
{
    const int32_t n = r.Count("user data count", 8);
    if (r.Failed())
        return false;
    if (n == 0)
        return true;
    TArrUserDataRecord records = data.UserDataRecord();
    records.reserve(records.size() + size_t(n));
    // A few pairs are compared in place; many go through a set, so that a record with a
    // huge count costs no more than its size.
    constexpr size_t kLinearLimit = 16;
    QSet<QString> keys;
    auto present = [&](const QString& key) {
        if (records.size() <= kLinearLimit)
            return std::any_of(records.begin(), records.end(), [&](const TUserDataRecord& u) { return u.Key == key; });
        // Built once: with 16 pairs held, the next key is still compared in place; the lookup
        // after 17 are held fills the set from them.
        if (keys.isEmpty())
            for (const TUserDataRecord& u : records)
                keys.insert(u.Key);
        return keys.contains(key);
    };
    for (int32_t i = 0; i < n; ++i) {
        QString key = r.CountedText("user data key");
        QString value = r.CountedText("user data value");
        if (r.Failed())
            return false;
        // Both texts are already consumed, so skipping a duplicate leaves the reader at the next
        // pair.
        if (present(key))
            continue;
        // Must precede the move below, which gives the key's text away.
        if (!keys.isEmpty())
            keys.insert(key);
        records.push_back({std::move(key), std::move(value)});
    }
    data.SetUserDataRecord(records);
    return true;
}

void WriteUserDataToStream(TByteWriter& w, const TUserData& data)
{
    const TArrUserDataRecord& records = data.UserDataRecord();
    // An empty list writes just a zero count, which reads back as success.
    w.Int32(int32_t(records.size()));
    for (const TUserDataRecord& u : records) {
        w.CountedText(u.Key);
        w.CountedText(u.Value);
    }
}

} // namespace tarvok
