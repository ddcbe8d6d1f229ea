/*
 * HttpGet starts one request and waits in a local event loop, while handlers for the reply and the
 * timers count the body, pass it to the sink and enforce the limits. They share three locals: the
 * first failure found here, whether the final answer has begun, and the bytes received. A limit
 * that is hit records its reason and aborts the reply, which ends the loop. Afterwards the
 * recorded failure, the HTTP status, the reply's error and the announced length are judged in that
 * order. HttpGetBytes is the same transfer with a sink that appends to memory.
 */
#include "platform/sys/http_download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>
#include <optional>

namespace tarvok {

namespace {

bool IsNoConnection(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer time-out ends a reply so
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::RemoteHostClosedError:
        return true;
    default:
        return false;
    }
}

THttpResult Failure(int code, const QString& text)
{
    return {false, code, text};
}

THttpResult NoConnection()
{
    return Failure(kHttpNoConnection, QStringLiteral("brak połączenia"));
}

THttpResult TooLarge(qint64 cap)
{
    return Failure(kHttpTooLarge, QStringLiteral("plik jest większy niż dopuszczalne %1 KiB").arg(cap / 1024));
}

// Gives 0 when the reply has no HTTP status, for example when no server answered.
int StatusOf(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

// The sink may already have received pieces when the transfer fails, so its owner must discard
// them unless the result is Ok.
THttpResult HttpGet(QNetworkAccessManager& network, const QUrl& url, const THttpLimits& limits, const THttpSink& sink,
                    const THttpWatch* watch)
{
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return Failure(kHttpNotSecure, QStringLiteral("adres %1 nie jest zabezpieczonym adresem https").arg(url.toDisplayString()));

    QNetworkRequest request(url);
    // A redirect may go on to another https address, never down to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.MaxRedirects);
    request.setTransferTimeout(limits.StallTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    // Declared before the loop and therefore destroyed after it: the handlers tied to the loop are
    // disconnected before the reply goes.
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QEventLoop loop;
    QTimer answerTimer;
    answerTimer.setSingleShot(true);
    // The stall time-out starts anew with every byte; this one does not.
    QTimer totalTimer;
    totalTimer.setSingleShot(true);
    // How often a watched transfer asks whether it was cancelled.
    QTimer cancelPoll;

    std::optional<THttpResult> failure;
    bool answered = false;
    qint64 received = 0;
    // A reply that has already failed keeps its own reason: its error and its end arrive as
    // separate events, and a time-out or a cap met in between must not replace the error
    // (nor abort the reply a second time, which Qt reports as an internal problem).
    auto fail = [&](THttpResult why) {
        if (reply->error() != QNetworkReply::NoError)
            return;
        // The first reason wins. It is stored before abort(), which can emit finished at once and
        // sets an error of its own on the reply.
        if (!failure)
            failure = std::move(why);
        reply->abort();
    };
    auto take = [&] {
        const QByteArray piece = reply->readAll();
        if (piece.isEmpty() || failure)
            return;
        const int status = StatusOf(*reply);
        if (status < 200 || status > 299)
            return; // an error page is never handed on
        // Counted before the piece is handed on, so the sink never gets more than the cap: with
        // MaxBytes 65536 and 65000 bytes taken, a piece of 1000 makes 66000 and is refused whole.
        received += piece.size();
        if (received > limits.MaxBytes)
            fail(TooLarge(limits.MaxBytes));
        else if (!sink(piece))
            fail(Failure(kHttpWriteFailed, QStringLiteral("nie można zapisać pobieranych danych")));
        else if (watch && watch->Progress) {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            watch->Progress(received, length.isValid() ? length.toLongLong() : -1);
        }
    };

    QObject::connect(&answerTimer, &QTimer::timeout, &loop, [&] {
        if (!answered)
            fail(NoConnection());
    });
    // Every address of a redirect chain gets the whole time-out to begin its answer, so a
    // chain of slow but answering servers is not taken for no connection; the redirect cap
    // bounds the total.
    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&] {
        if (!answered)
            answerTimer.start(limits.ConnectTimeoutMs);
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const int status = StatusOf(*reply);
        if (status >= 300 && status < 400)
            return; // a redirect: the answer is still to come
        // From here the answer timer has no effect even if it fires, and a redirect no longer
        // restarts it. An announced length above the cap is refused at once, before the body is
        // fetched; without one, take() enforces the cap as pieces arrive.
        answered = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (status >= 200 && status < 300 && length.isValid() && length.toLongLong() > limits.MaxBytes)
            fail(TooLarge(limits.MaxBytes));
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&totalTimer, &QTimer::timeout, &loop, [&] {
        // Rounded up to whole seconds: 1500 ms gives (1500 + 999) / 1000 = 2.
        fail(Failure(kHttpTooSlow, QStringLiteral("serwer nie przesłał danych w ciągu %1 s").arg((limits.TotalTimeoutMs + 999) / 1000)));
    });
    // Only a watch with Cancelled lets user input into the loop below; one with Progress alone is
    // still told of each piece.
    const bool watched = watch && watch->Cancelled;
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
        if (watched && watch->Cancelled())
            fail(Failure(kHttpCancelled, QStringLiteral("pobieranie zostało przerwane")));
    });
    answerTimer.start(limits.ConnectTimeoutMs);
    if (limits.TotalTimeoutMs > 0)
        totalTimer.start(limits.TotalTimeoutMs);
    if (watched)
        cancelPoll.start(50);
    // A reply that is already finished may have no signal left to quit the loop, so waiting for it
    // could hang.
    if (!reply->isFinished())
        loop.exec(watched ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    answerTimer.stop();
    totalTimer.stop();
    cancelPoll.stop();
    // Picks up bytes that no readyRead has delivered. This can still exceed the cap or be refused
    // by the sink, so failure is tested only after it.
    if (!failure && reply->error() == QNetworkReply::NoError)
        take();
    // Must come before the reply's own error: after abort() that is OperationCanceledError, which
    // would be reported as no connection and hide a cap, a refusal by the sink or a cancel.
    if (failure)
        return *failure;

    const int status = StatusOf(*reply);
    // Qt also turns HTTP error statuses into network errors, so the status is looked at first to
    // keep the server's own code, such as 404.
    if (status >= 400)
        return Failure(status, QStringLiteral("serwer odpowiedział: %1 %2")
                                   .arg(status)
                                   .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                                   .trimmed());
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::SslHandshakeFailedError:
        return Failure(kHttpCertificate, QStringLiteral("nie można potwierdzić tożsamości serwera (certyfikat nie został przyjęty)"));
    case QNetworkReply::InsecureRedirectError:
        return Failure(kHttpNotSecure, QStringLiteral("serwer przekierował na niezabezpieczony adres"));
    case QNetworkReply::TooManyRedirectsError:
        return Failure(kHttpRedirects, QStringLiteral("zbyt wiele przekierowań"));
    default:
        // The same error means two things: a connection closed after the answer began is a cut
        // transfer, while one closed earlier falls through to no connection.
        if (answered && reply->error() == QNetworkReply::RemoteHostClosedError)
            return Failure(kHttpIncomplete, QStringLiteral("transfer został przerwany"));
        if (IsNoConnection(reply->error()))
            return NoConnection();
        return Failure(kHttpOtherError, reply->errorString());
    }
    if (status < 200 || status > 299)
        return Failure(kHttpOtherError, QStringLiteral("nieoczekiwana odpowiedź serwera (%1)").arg(status));
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // An announced 1000 bytes with 900 received is incomplete even though Qt reported no error.
    // Without an announced length there is nothing to compare, and the end of the reply is
    // accepted.
    if (length.isValid() && length.toLongLong() != received)
        return Failure(kHttpIncomplete, QStringLiteral("transfer został przerwany"));
    return {true, kHttpOk, {}};
}

THttpResult HttpGetBytes(QNetworkAccessManager& network, const QUrl& url, const THttpLimits& limits, QByteArray& body)
{
    body.clear();
    const THttpResult result = HttpGet(network, url, limits, [&body](const QByteArray& piece) {
        body += piece;
        return true;
    });
    // A failed transfer may have left the first pieces here; the caller gets an empty body
    // instead.
    if (!result.Ok)
        body.clear();
    return result;
}

} // namespace tarvok
