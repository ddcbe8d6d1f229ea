// Secrets in the desktop's secret store (Secret Service or KWallet on Linux, the credential
// store on Windows) through QtKeychain. Its jobs are asynchronous; each call here waits for
// its job with a time limit, so a hanging service can't freeze the editor.
#pragma once

#include "platform/sys/secret_store.h"

#include <memory>

namespace tarvok {

class TKeychainSecretStore : public TSecretStore {
public:
    explicit TKeychainSecretStore(QString service, int timeoutMs = 5000);

    TSecretRead Read(const QString& key) override;
    bool Write(const QString& key, const QString& value) override;
    bool Remove(const QString& key) override;

    // Built with QtKeychain and, on Linux, inside a desktop session with a message bus.
    static bool Supported();

private:
    QString FService;
    int FTimeoutMs;
};

// The secret store of the running desktop.
std::unique_ptr<TSecretStore> MakeDesktopSecretStore();

} // namespace tarvok
