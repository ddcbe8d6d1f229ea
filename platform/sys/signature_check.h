// Checks a detached signature over data that arrives in pieces (a download as it comes in)
// against a public key given as PEM: SHA-256 with an EC or RSA key, the signature as
// "openssl dgst -sha256 -sign" writes it. A key that cannot be read makes every check fail.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace tarvok {

class TSignatureCheck {
public:
    explicit TSignatureCheck(const QByteArray& publicKeyPem);
    ~TSignatureCheck();
    TSignatureCheck(const TSignatureCheck&) = delete;
    TSignatureCheck& operator=(const TSignatureCheck&) = delete;

    // Empty while the check can go on; the reason once it cannot.
    const QString& Error() const { return FError; }
    void Update(const QByteArray& piece);
    // True when the signature is the key's over everything given to Update. Once only.
    bool Verify(const QByteArray& signature);

private:
    struct TState;
    std::unique_ptr<TState> FState;
    QString FError;
};

} // namespace tarvok
