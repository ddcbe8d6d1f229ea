/*
 * Runs a streaming SHA-256 signature check on OpenSSL: the constructor parses the key and opens a
 * digest context, Update feeds it piece by piece, and Verify closes it. FError is the switch they
 * share: once a step sets it, it stays set, Update does nothing and Verify returns false.
 */
#include "platform/sys/signature_check.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace tarvok {

struct TSignatureCheck::TState {
    EVP_PKEY* Key = nullptr;
    EVP_MD_CTX* Context = nullptr;
    bool Done = false;
    ~TState()
    {
        // Both free functions accept null, so a state left half built by an early return in the
        // constructor is released the same way.
        EVP_MD_CTX_free(Context);
        EVP_PKEY_free(Key);
    }
};

TSignatureCheck::TSignatureCheck(const QByteArray& publicKeyPem) : FState(std::make_unique<TState>())
{
    // The BIO reads straight from the array's memory without a copy, so it is freed before the
    // constructor returns.
    BIO* bio = BIO_new_mem_buf(publicKeyPem.constData(), int(publicKeyPem.size()));
    if (bio) {
        FState->Key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
    }
    if (!FState->Key) {
        FError = QStringLiteral("nie można odczytać klucza publicznego");
        return;
    }
    const int type = EVP_PKEY_get_base_id(FState->Key);
    // Ed25519 and the like sign the whole message at once and cannot check it in pieces.
    if (type != EVP_PKEY_EC && type != EVP_PKEY_RSA && type != EVP_PKEY_RSA_PSS) {
        FError = QStringLiteral("nieobsługiwany rodzaj klucza publicznego");
        return;
    }
    FState->Context = EVP_MD_CTX_new();
    if (!FState->Context || EVP_DigestVerifyInit(FState->Context, nullptr, EVP_sha256(), nullptr, FState->Key) != 1)
        FError = QStringLiteral("nie można rozpocząć sprawdzania podpisu");
}

TSignatureCheck::~TSignatureCheck() = default;

void TSignatureCheck::Update(const QByteArray& piece)
{
    // The FError test also keeps a null Context from OpenSSL, since every constructor path that
    // leaves it null sets FError.
    if (!FError.isEmpty() || FState->Done || piece.isEmpty())
        return;
    if (EVP_DigestVerifyUpdate(FState->Context, piece.constData(), size_t(piece.size())) != 1)
        FError = QStringLiteral("błąd sprawdzania podpisu");
}

bool TSignatureCheck::Verify(const QByteArray& signature)
{
    if (!FError.isEmpty())
        return false;
    if (FState->Done) {
        FError = QStringLiteral("podpis został już sprawdzony");
        return false;
    }
    // Set before the signature is looked at, so an empty or wrong one uses up the single attempt
    // too.
    FState->Done = true;
    if (signature.isEmpty()) {
        FError = QStringLiteral("brak podpisu");
        return false;
    }
    const int ok = EVP_DigestVerifyFinal(FState->Context, reinterpret_cast<const unsigned char*>(signature.constData()),
                                         size_t(signature.size()));
    // OpenSSL gives 0 for a mismatch and may give a negative value for other failures; only 1
    // counts as valid.
    if (ok != 1) {
        FError = QStringLiteral("podpis jest nieprawidłowy");
        return false;
    }
    return true;
}

} // namespace tarvok
