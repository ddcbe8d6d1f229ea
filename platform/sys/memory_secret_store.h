// Secrets kept in memory: the stand-in for tests, which can also make it act as a desktop
// without a secret service.
#pragma once

#include "platform/sys/secret_store.h"

#include <QHash>

namespace tarvok {

class TMemorySecretStore : public TSecretStore {
public:
    TSecretRead Read(const QString& key) override;
    bool Write(const QString& key, const QString& value) override;
    bool Remove(const QString& key) override;

    // While unavailable every call fails as a missing secret service does.
    void SetAvailable(bool available) { FAvailable = available; }
    const QHash<QString, QString>& Secrets() const { return FSecrets; }
    int WriteCount() const { return FWrites; }

private:
    QHash<QString, QString> FSecrets;
    bool FAvailable = true;
    int FWrites = 0;
};

} // namespace tarvok
