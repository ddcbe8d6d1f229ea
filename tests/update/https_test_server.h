// A small HTTPS server of the tests' own on 127.0.0.1: each request target is answered
// with the bytes set for it (or not at all), and a network manager that trusts the
// server's certificate while every other manager refuses it.
#pragma once

#include "test_keys.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QSslServer>
#include <QStringList>
#include <QUrl>

namespace tarvok::testing {

// A server's TLS settings with the certificate and its key.
QSslConfiguration ServerTls(const TPemPair& certificate);

struct TRoute {
    QByteArray Response; // the whole answer, from the status line on
    bool Silent = false; // takes the request and never answers
    int DelayMs = 0;     // waits this long before answering
    // Sends the answer's first DripAfter bytes at once, then one byte every DripEveryMs, at
    // most DripBytes of them, then closes: a server slow enough to hold a reader forever.
    int DripEveryMs = 0;
    int DripAfter = 0;
    int DripBytes = 0;
};

class THttpsTestServer : public QObject {
public:
    THttpsTestServer();
    QUrl Url(const QString& target) const;
    void Route(const QString& target, TRoute route) { FRoutes.insert(target, std::move(route)); }
    const QByteArray& CertificatePem() const { return FCertificate.Public; }

    static QByteArray Ok(const QByteArray& body);
    // Announces a length but sends only what body holds.
    static QByteArray WithLength(const QByteArray& body, qint64 announced);
    // No length: the body ends when the server closes.
    static QByteArray Unsized(const QByteArray& body);
    static QByteArray Status(int code, const QByteArray& reason, const QByteArray& body);
    static QByteArray Redirect(const QByteArray& location);

    QStringList Requests; // the targets asked for, in order

private:
    void Serve(QTcpSocket* socket);

    TPemPair FCertificate;
    QSslServer FServer;
    QHash<QString, TRoute> FRoutes;
};

class TTrustingNetwork : public QNetworkAccessManager {
public:
    explicit TTrustingNetwork(const QByteArray& certificatePem);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override;

private:
    QSslConfiguration FTls;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

} // namespace tarvok::testing
