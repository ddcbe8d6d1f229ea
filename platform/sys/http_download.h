// Downloads over HTTPS only, with the certificate checked by the network manager and no
// fallback to plain HTTP, also after a redirect. A server that does not answer, stops
// sending or sends too slowly ends the transfer after its time-outs (the last one counts
// the whole transfer, so a byte now and then cannot keep it going), and a body above its
// cap is cut off, so a stalled or hostile server can neither freeze the editor nor fill the
// disk. The call returns when the transfer has ended; meanwhile a local event loop keeps
// the windows painting but takes no user input, except for a transfer that is watched
// (THttpWatch): then the caller's modal progress window takes it, and can cancel.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace tarvok {

struct THttpLimits {
    int ConnectTimeoutMs = 5000;  // until the server's answer begins, anew after each redirect
    int StallTimeoutMs = 30000;   // longest pause within the body
    qint64 MaxBytes = 64 * 1024;
    int MaxRedirects = 5;
    int TotalTimeoutMs = 0;       // the whole transfer, redirects included; 0: no such limit
};

// The codes a failed download reports beside its text. HTTP errors carry their status
// (404); the others are ours.
enum THttpError : int {
    kHttpOk = 0,
    kHttpOtherError = 1,
    kHttpNoConnection = 2,   // host not found, refused, timed out
    kHttpNotSecure = 10,     // not an https address, or a redirect away from https
    kHttpCertificate = 11,   // the server's identity could not be confirmed
    kHttpRedirects = 12,     // too many redirects
    kHttpTooLarge = 13,
    kHttpIncomplete = 14,    // the body ended before its announced length
    kHttpWriteFailed = 15,   // the receiver refused the data
    kHttpTooSlow = 16,       // the transfer took longer than its total time-out
    kHttpCancelled = 17,     // the user stopped it
};

struct THttpResult {
    bool Ok = false;
    int Code = kHttpOk;
    QString Text; // Polish, for the message; empty on success
};

// Receives the body piece by piece as it arrives; false stops the transfer as failed.
using THttpSink = std::function<bool(const QByteArray& piece)>;

// A transfer the user watches in a modal window of the caller's: told of each piece
// (total: the announced length, -1 when none), and asked often whether it was cancelled.
struct THttpWatch {
    std::function<void(qint64 received, qint64 total)> Progress;
    std::function<bool()> Cancelled;
};

THttpResult HttpGet(QNetworkAccessManager& network, const QUrl& url, const THttpLimits& limits, const THttpSink& sink,
                    const THttpWatch* watch = nullptr);
// The whole body in memory.
THttpResult HttpGetBytes(QNetworkAccessManager& network, const QUrl& url, const THttpLimits& limits, QByteArray& body);

} // namespace tarvok
