/*
 * Makes short-lived EC keys and a certificate with OpenSSL and signs data with them. Both makers
 * take a key from NewKey(), write the public part to a memory BIO and return PEM texts, so callers
 * handle no OpenSSL objects and have nothing to free. SignData() reads such a private PEM back.
 */
#include "test_keys.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace tarvok::testing {

namespace {

// Takes over the BIO and frees it. The text must be copied first, since data points into the BIO's
// own buffer.
QByteArray BioText(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray text(data, int(size));
    BIO_free(bio);
    return text;
}

QByteArray PrivatePem(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher is given, so the PEM is unencrypted and SignData() can read it without a
    // passphrase.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    return BioText(bio);
}

// The caller owns the key and must free it.
EVP_PKEY* NewKey()
{
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    if (!key)
        throw std::runtime_error("no EC key");
    return key;
}

void AddExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject here, because it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    // The certificate stores its own copy, so the extension is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

} // namespace

TPemPair MakeServerCertificate()
{
    EVP_PKEY* key = NewKey();
    X509* cert = X509_new();
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // Signing comes last, because the signature covers every field set above.
    X509_sign(cert, key, EVP_sha256());
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    TPemPair pair{PrivatePem(key), BioText(bio)};
    X509_free(cert);
    EVP_PKEY_free(key);
    return pair;
}

TPemPair MakeSigningKey()
{
    EVP_PKEY* key = NewKey();
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    TPemPair pair{PrivatePem(key), BioText(bio)};
    EVP_PKEY_free(key);
    return pair;
}

QByteArray SignData(const QByteArray& data, const QByteArray& privateKeyPem)
{
    BIO* bio = BIO_new_mem_buf(privateKeyPem.constData(), int(privateKeyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t size = 0;
    EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
    EVP_DigestSignUpdate(ctx, data.constData(), size_t(data.size()));
    // The first call only reports the largest possible size. An ECDSA signature varies in length,
    // so the second call sets the real size and the buffer is cut to it.
    EVP_DigestSignFinal(ctx, nullptr, &size);
    QByteArray signature(int(size), '\0');
    EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size);
    signature.resize(int(size));
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return signature;
}

} // namespace tarvok::testing
