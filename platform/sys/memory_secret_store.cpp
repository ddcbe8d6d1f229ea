/*
 * Keeps secrets in a hash. Each call checks FAvailable first, so switching it off makes calls fail
 * while the stored entries stay for later.
 */
#include "platform/sys/memory_secret_store.h"

namespace tarvok {

TSecretRead TMemorySecretStore::Read(const QString& key)
{
    TSecretRead r;
    if (!FAvailable) {
        r.Status = TSecretRead::TStatus::Unavailable;
        r.Error = QStringLiteral("no secret service");
        return r;
    }
    const auto it = FSecrets.constFind(key);
    // A fresh TSecretRead already says NotFound.
    if (it == FSecrets.constEnd())
        return r;
    r.Status = TSecretRead::TStatus::Found;
    r.Value = *it;
    return r;
}

bool TMemorySecretStore::Write(const QString& key, const QString& value)
{
    if (!FAvailable)
        return false;
    FSecrets.insert(key, value);
    // Counts each successful write, even one that overwrites the same key.
    ++FWrites;
    return true;
}

bool TMemorySecretStore::Remove(const QString& key)
{
    if (!FAvailable)
        return false;
    FSecrets.remove(key);
    return true;
}

} // namespace tarvok
