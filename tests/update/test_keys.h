// Keys and certificates the tests make for themselves: a TLS certificate for 127.0.0.1
// that only the tests' own network manager trusts, and a signing key pair standing in for
// the maker's.
#pragma once

#include <QByteArray>

namespace tarvok::testing {

struct TPemPair {
    QByteArray PrivateKey; // PEM
    QByteArray Public;     // PEM: the public key, or the certificate
};

// A self-signed certificate for 127.0.0.1 and localhost with its EC key.
TPemPair MakeServerCertificate();
// An EC P-256 key pair.
TPemPair MakeSigningKey();
// The detached SHA-256 signature of data, as "openssl dgst -sha256 -sign" makes it.
QByteArray SignData(const QByteArray& data, const QByteArray& privateKeyPem);

} // namespace tarvok::testing
