#include "platform/sys/keychain_secret_store.h"
#include "platform/sys/memory_secret_store.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace tarvok;

TEST(SecretStore, MemoryStoreKeepsRemovesAndCanActUnavailable)
{
    TMemorySecretStore store;
    EXPECT_EQ(store.Read("k").Status, TSecretRead::TStatus::NotFound);
    EXPECT_TRUE(store.Write("k", "v"));
    EXPECT_EQ(store.Read("k").Value, QString("v"));
    EXPECT_TRUE(store.Remove("k"));
    EXPECT_TRUE(store.Remove("k"));
    store.SetAvailable(false);
    EXPECT_EQ(store.Read("k").Status, TSecretRead::TStatus::Unavailable);
    EXPECT_FALSE(store.Write("k", "v"));
}

TEST(SecretStore, WithoutASessionBusTheDesktopStoreSaysUnavailableAtOnce)
{
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A store that waited for its answer would wait its whole two minutes: the bound below
    // is far beyond what answering at once takes on any machine, and far short of that.
    TKeychainSecretStore store(QStringLiteral("TarvokDraw-test"), 120000);
    QElapsedTimer t;
    t.start();
    const TSecretRead r = store.Read("SQLPassword");
    EXPECT_EQ(r.Status, TSecretRead::TStatus::Unavailable);
    EXPECT_FALSE(r.Error.isEmpty());
    EXPECT_FALSE(store.Write("SQLPassword", "x"));
    EXPECT_LT(t.elapsed(), 60000);
    if (!saved.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
}
