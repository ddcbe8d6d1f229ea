/*
 * Checks that a signature is accepted for the right key and data and refused for a range of wrong
 * or damaged input. Keys are made afresh in each test and SignData() signs; a TSignatureCheck then
 * takes the public key, the data through Update() and last the signature through Verify().
 */
#include "test_keys.h"

#include "platform/sys/signature_check.h"

#include <gtest/gtest.h>

using namespace tarvok;
using namespace tarvok::testing;

TEST(SignatureCheck, AcceptsTheKeysSignatureOverDataGivenInPieces)
{
    const TPemPair key = MakeSigningKey();
    const QByteArray data = QByteArray(100000, 'i') + "installer";
    TSignatureCheck check(key.Public);
    // The 100009 bytes go in as 24 pieces of 4096 and a last one of 1705, which mid() cuts short
    // at the end.
    for (qsizetype at = 0; at < data.size(); at += 4096)
        check.Update(data.mid(at, 4096));
    EXPECT_TRUE(check.Verify(SignData(data, key.PrivateKey))) << qPrintable(check.Error());
}

TEST(SignatureCheck, RefusesEverythingElse)
{
    const TPemPair key = MakeSigningKey();
    const TPemPair other = MakeSigningKey();
    const QByteArray data = "installer bytes";
    const QByteArray good = SignData(data, key.PrivateKey);
    QByteArray flipped = good;
    // One changed bit keeps the length, so only the verification itself can notice it.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 1);
    struct Case {
        const char* Name;
        QByteArray Key;
        QByteArray Data;
        QByteArray Signature;
    } cases[] = {
        {"changed data", key.Public, data + "!", good},
        {"truncated data", key.Public, data.left(5), good},
        {"another key's signature", key.Public, data, SignData(data, other.PrivateKey)},
        {"damaged signature", key.Public, data, flipped},
        {"no signature", key.Public, data, {}},
        {"an html page for a signature", key.Public, data, "<html>404</html>"},
        {"no key", {}, data, good},
        {"a damaged key", key.Public.left(40), data, good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty or damaged key is reported by Verify() and Error(), like the other refusals.
        TSignatureCheck check(c.Key);
        check.Update(c.Data);
        EXPECT_FALSE(check.Verify(c.Signature));
        EXPECT_FALSE(check.Error().isEmpty());
    }
}
