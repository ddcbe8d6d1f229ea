// Passwords the editor keeps for the user (database logins). They live in the desktop's
// secret store, never in the settings file; the interface lets tests use memory instead.
#pragma once

#include <QString>

namespace tarvok {

struct TSecretRead {
    enum class TStatus { Found, NotFound, Unavailable };
    TStatus Status = TStatus::NotFound;
    QString Value;
    QString Error; // the store's own words when it is unavailable
};

class TSecretStore {
public:
    virtual ~TSecretStore() = default;
    virtual TSecretRead Read(const QString& key) = 0;
    // False when the secret could not be stored; the caller keeps it for the run only.
    virtual bool Write(const QString& key, const QString& value) = 0;
    // Removing a secret that is not there succeeds.
    virtual bool Remove(const QString& key) = 0;
};

} // namespace tarvok
