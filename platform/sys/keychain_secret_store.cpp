/*
 * Turns QtKeychain's asynchronous jobs into calls that return a result. Read, Write and Remove
 * each ask Supported first, then create one job for the service name and key and pass it to
 * RunJob, which waits in a local event loop. RunJob hands back a TJobOutcome, and the caller
 * translates it into a TSecretRead or a bool. In a build without QtKeychain, Supported is false,
 * so every call ends at that first check.
 */
#include "platform/sys/keychain_secret_store.h"

#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>

#ifdef TARVOK_HAVE_QTKEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace tarvok {

namespace {

#ifdef TARVOK_HAVE_QTKEYCHAIN
// Finished tells an answer from a time-out. Error starts as OtherError, so a job that never
// answered can't pass for a success.
struct TJobOutcome {
    bool Finished = false;
    QKeychain::Error Error = QKeychain::OtherError;
    QString ErrorText;
    QString Text;
};

// Runs one job to its end or to the time limit. The job deletes itself when it finishes;
// a late finish after a time-out reaches nothing, because the connection dies with the
// local loop.
TJobOutcome RunJob(QKeychain::Job* job, int timeoutMs)
{
    TJobOutcome out;
    job->setAutoDelete(true);
    // With the fallback off, a missing secure store is reported as an error and the secret is not
    // written as plain text.
    job->setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&out, &loop](QKeychain::Job* j) {
        out.Finished = true;
        out.Error = j->error();
        out.ErrorText = j->errorString();
        // Only a read job carries text; for write and delete jobs the cast gives null and Text
        // stays empty.
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(j))
            out.Text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job may finish inside start(). Its quit() then came before exec() and would have no
    // effect, so entering the loop would wait out the whole limit. While the loop runs, key and
    // mouse input is held back, but timers and other events are still handled.
    if (!out.Finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!out.Finished)
        out.ErrorText = QStringLiteral("the secret service did not answer in time");
    return out;
}
#endif

} // namespace

TKeychainSecretStore::TKeychainSecretStore(QString service, int timeoutMs)
    : FService(std::move(service)), FTimeoutMs(timeoutMs)
{
}

bool TKeychainSecretStore::Supported()
{
#ifdef TARVOK_HAVE_QTKEYCHAIN
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Without a session bus the library would try to start one; there is no service then.
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
#else
    return true;
#endif
#else
    return false;
#endif
}

TSecretRead TKeychainSecretStore::Read(const QString& key)
{
    TSecretRead r;
    if (!Supported()) {
        r.Status = TSecretRead::TStatus::Unavailable;
        r.Error = QStringLiteral("no secret service in this session");
        return r;
    }
#ifdef TARVOK_HAVE_QTKEYCHAIN
    auto* job = new QKeychain::ReadPasswordJob(FService);
    job->setKey(key);
    const TJobOutcome out = RunJob(job, FTimeoutMs);
    if (out.Finished && out.Error == QKeychain::NoError) {
        r.Status = TSecretRead::TStatus::Found;
        r.Value = out.Text;
    } else if (out.Finished && out.Error == QKeychain::EntryNotFound) {
        // A missing entry is an ordinary answer, so Error stays empty. A time-out or any other
        // error counts as Unavailable below.
        r.Status = TSecretRead::TStatus::NotFound;
    } else {
        r.Status = TSecretRead::TStatus::Unavailable;
        r.Error = out.ErrorText;
    }
#endif
    return r;
}

bool TKeychainSecretStore::Write(const QString& key, const QString& value)
{
    if (!Supported())
        return false;
#ifdef TARVOK_HAVE_QTKEYCHAIN
    auto* job = new QKeychain::WritePasswordJob(FService);
    job->setKey(key);
    job->setTextData(value);
    const TJobOutcome out = RunJob(job, FTimeoutMs);
    return out.Finished && out.Error == QKeychain::NoError;
#else
    Q_UNUSED(key);
    Q_UNUSED(value);
    return false;
#endif
}

bool TKeychainSecretStore::Remove(const QString& key)
{
    if (!Supported())
        return false;
#ifdef TARVOK_HAVE_QTKEYCHAIN
    auto* job = new QKeychain::DeletePasswordJob(FService);
    job->setKey(key);
    const TJobOutcome out = RunJob(job, FTimeoutMs);
    // A missing entry counts as removed, so removing the same key twice gives true both times if
    // the service answers.
    return out.Finished && (out.Error == QKeychain::NoError || out.Error == QKeychain::EntryNotFound);
#else
    Q_UNUSED(key);
    return false;
#endif
}

// Gives a store even where Supported is false; its Read then reports Unavailable, and Write and
// Remove return false.
std::unique_ptr<TSecretStore> MakeDesktopSecretStore()
{
    return std::make_unique<TKeychainSecretStore>(QStringLiteral("TarvokDraw"));
}

} // namespace tarvok
