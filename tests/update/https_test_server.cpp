/*
 * Answers HTTPS requests on the local machine with bytes set beforehand, and gives clients a
 * network manager that accepts the server's certificate. A new connection goes to Serve, which
 * gathers the request, notes its target, looks up the route and then stays silent, drips or sends
 * the whole answer. All of it is driven by signals, so the event loop must turn while a test
 * waits. The response builders announce "Connection: close", which matches a server that hangs up
 * after one answer.
 */
#include "https_test_server.h"

#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <memory>

namespace tarvok::testing {

QSslConfiguration ServerTls(const TPemPair& certificate)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certificate.Public));
    // The algorithm must match the key in the PEM text, or the QSslKey is null and no handshake
    // succeeds.
    tls.setPrivateKey(QSslKey(certificate.PrivateKey, QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

THttpsTestServer::THttpsTestServer() : FCertificate(MakeServerCertificate())
{
    FServer.setSslConfiguration(ServerTls(FCertificate));
    // Port 0 lets the system pick a free one; Url reads the number back, so it is useful only
    // after this call.
    FServer.listen(QHostAddress::LocalHost, 0);
    connect(&FServer, &QSslServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = FServer.nextPendingConnection())
            Serve(socket);
    });
    // A client that refuses the certificate leaves the handshake; that is no test failure.
    connect(&FServer, &QSslServer::sslErrors, this, [](QSslSocket*, const QList<QSslError>&) {});
}

QUrl THttpsTestServer::Url(const QString& target) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(target));
}

void THttpsTestServer::Serve(QTcpSocket* socket)
{
    // A request can arrive in several reads, so its bytes must outlive this call. Both handlers
    // share the buffer, and the disconnect frees it.
    auto* request = new QByteArray;
    connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
        delete request;
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        *request += socket->readAll();
        if (!request->contains("\r\n\r\n"))
            return;
        // "GET /v HTTP/1.1" splits into three parts and the second is the target, query included.
        // A line without a second part gives an empty target.
        const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
        request->clear();
        const QString target = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
        // Noted before the lookup, so unknown and silent targets are listed too.
        Requests << target;
        const auto it = FRoutes.constFind(target);
        // A copy, so the timers below keep their answer even if the test sets the route again
        // meanwhile.
        const TRoute route = it == FRoutes.constEnd() ? TRoute{Status(404, "Not Found", "<html>brak</html>")} : *it;
        if (route.Silent)
            return;
        if (route.DripEveryMs > 0) {
            socket->write(route.Response.left(route.DripAfter));
            auto* drip = new QTimer(socket);
            // The count is shared because a lambda's own copies are const. The timer belongs to
            // the socket and goes with it.
            auto sent = std::make_shared<int>(0);
            connect(drip, &QTimer::timeout, socket, [socket, drip, sent, route] {
                // With DripAfter 60 and 3 bytes dripped, the next is byte 63. The drip ends at
                // DripBytes or at the end of the answer, whichever comes first.
                const int at = route.DripAfter + *sent;
                if (*sent >= route.DripBytes || at >= route.Response.size()) {
                    drip->stop();
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(route.Response.mid(at, 1));
                ++*sent;
            });
            drip->start(route.DripEveryMs);
            return;
        }
        // The socket is the context, so a client that leaves during the delay cancels the answer.
        // disconnectFromHost sends what is still queued before it closes.
        QTimer::singleShot(route.DelayMs, socket, [socket, response = route.Response] {
            socket->write(response);
            socket->disconnectFromHost();
        });
    });
}

QByteArray THttpsTestServer::Ok(const QByteArray& body)
{
    return WithLength(body, body.size());
}

QByteArray THttpsTestServer::WithLength(const QByteArray& body, qint64 announced)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
           + QByteArray::number(announced) + "\r\n\r\n" + body;
}

QByteArray THttpsTestServer::Unsized(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + body;
}

QByteArray THttpsTestServer::Status(int code, const QByteArray& reason, const QByteArray& body)
{
    return "HTTP/1.1 " + QByteArray::number(code) + " " + reason + "\r\nContent-Type: text/html\r\nConnection: close\r\n"
           + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray THttpsTestServer::Redirect(const QByteArray& location)
{
    return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
}

TTrustingNetwork::TTrustingNetwork(const QByteArray& certificatePem) : FTls(QSslConfiguration::defaultConfiguration())
{
    // Replaces the default list instead of adding to it, so this manager accepts no other
    // authority.
    FTls.setCaCertificates({QSslCertificate(certificatePem)});
}

QNetworkReply* TTrustingNetwork::createRequest(Operation op, const QNetworkRequest& request, QIODevice* data)
{
    // The request passed in is const, so the TLS settings go into a copy.
    QNetworkRequest trusted(request);
    trusted.setSslConfiguration(FTls);
    return QNetworkAccessManager::createRequest(op, trusted, data);
}

int ClosedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    // The system chose a free port for the probe; closing it leaves a number where a connection is
    // refused.
    probe.close();
    return port;
}

} // namespace tarvok::testing
