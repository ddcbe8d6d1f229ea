/*
 * Runs HttpGetBytes and HttpGet against an HTTPS server inside the test process and compares the
 * result code, the text and the bytes handed back. The server's certificate goes to the network
 * manager that Get uses, so its fetches pass the certificate check; one test uses a default
 * manager to see the refusal. A test sets its routes before it fetches, because the server answers
 * an unknown target with 404.
 */
#include "https_test_server.h"

#include "platform/sys/http_download.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

// Short enough that a test of a silent server ends in a few seconds, long enough for a
// loaded two-core machine to make the TLS connection and answer well within it.
THttpLimits Quick(qint64 cap = 1024)
{
    // The default cap of 1024 bytes lets the 1000-byte body of the first test through and is
    // exceeded by the 5000 and 3000 bytes of the two over-the-cap cases.
    return {2000, 2000, cap, 3};
}

struct DownloadCase {
    const char* Name;
    const char* Target;
    TRoute Route;
    int Code;
};

class Download : public ::testing::Test {
protected:
    THttpsTestServer Server;
    // Must stay below Server: members are built in order of declaration, and this one reads the
    // server's certificate.
    TTrustingNetwork Network{Server.CertificatePem()};

    THttpResult Get(const QUrl& url, QByteArray& body, const THttpLimits& limits = Quick())
    {
        return HttpGetBytes(Network, url, limits, body);
    }
};

} // namespace

TEST_F(Download, BodyOfATrustedServerArrivesWhole)
{
    const QByteArray body(1000, 'x');
    Server.Route("/v", {THttpsTestServer::Ok(body)});
    QByteArray got;
    const THttpResult r = Get(Server.Url("/v"), got);
    EXPECT_TRUE(r.Ok) << qPrintable(r.Text);
    EXPECT_EQ(got, body);
}

TEST_F(Download, EveryFailureEndsWithItsCodeAndHandsNothingOn)
{
    // Each size is chosen so that one rule alone can fail. "abc" announced as 5000 bytes breaks
    // the cap by its header only, while the 3000 unsized bytes can be caught only by counting. The
    // short body has 100 of 900 bytes, both under 1024, so it is incomplete and not too large. The
    // http redirect must be refused for its scheme; trying to connect would give another code.
    const DownloadCase cases[] = {
        {"not found", "/a", {THttpsTestServer::Status(404, "Not Found", "<html>404</html>")}, 404},
        {"server error", "/b", {THttpsTestServer::Status(500, "Internal Server Error", "oops")}, 500},
        {"announced over the cap", "/c", {THttpsTestServer::WithLength("abc", 5000)}, kHttpTooLarge},
        {"unsized over the cap", "/d", {THttpsTestServer::Unsized(QByteArray(3000, 'y'))}, kHttpTooLarge},
        {"cut short", "/e", {THttpsTestServer::WithLength(QByteArray(100, 'z'), 900)}, kHttpIncomplete},
        {"never answers", "/f", {{}, true}, kHttpNoConnection},
        {"redirect loop", "/loop", {THttpsTestServer::Redirect("/loop")}, kHttpRedirects},
        {"redirect down to http", "/g", {THttpsTestServer::Redirect("http://127.0.0.1:1/plain")}, kHttpNotSecure},
    };
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString target = QString::fromLatin1(c.Target);
        Server.Route(target, c.Route);
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        const THttpResult r = Get(Server.Url(target), got);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Code, c.Code) << qPrintable(r.Text);
        EXPECT_FALSE(r.Text.isEmpty());
        // Holds for the short body too, where 100 good bytes had come in before the failure.
        EXPECT_TRUE(got.isEmpty());
        // Ends at its time-out at the latest: one that never came would take the whole run.
        EXPECT_LT(clock.elapsed(), 30000);
    }
}

TEST_F(Download, NoConnectionIsCodeTwo)
{
    QByteArray got;
    const THttpResult r = Get(QUrl(QStringLiteral("https://127.0.0.1:%1/v").arg(ClosedPort())), got);
    EXPECT_EQ(r.Code, kHttpNoConnection);
    // The wording is pinned because the update command shows it to the user, followed by the code
    // in brackets.
    EXPECT_EQ(r.Text, QStringLiteral("brak połączenia"));
}

TEST_F(Download, PlainHttpIsRefusedBeforeAnyRequest)
{
    Server.Route("/v", {THttpsTestServer::Ok("x")});
    QByteArray got;
    QUrl url = Server.Url("/v");
    // Host and port still belong to the running server, so the refusal has to come from the
    // scheme.
    url.setScheme(QStringLiteral("http"));
    EXPECT_EQ(Get(url, got).Code, kHttpNotSecure);
    EXPECT_TRUE(Server.Requests.isEmpty());
}

TEST_F(Download, AServerNoOneVouchesForIsRefused)
{
    // The default network manager does not know the tests' certificate.
    Server.Route("/v", {THttpsTestServer::Ok("x")});
    // Route and server are as in the trusted case; only the manager differs.
    QNetworkAccessManager plain;
    QByteArray got;
    const THttpResult r = HttpGetBytes(plain, Server.Url("/v"), Quick(), got);
    EXPECT_EQ(r.Code, kHttpCertificate);
    EXPECT_TRUE(got.isEmpty());
}

TEST_F(Download, ARedirectToAnotherHttpsTargetIsFollowed)
{
    Server.Route("/old", {THttpsTestServer::Redirect(Server.Url("/new").toEncoded())});
    Server.Route("/new", {THttpsTestServer::Ok("fresh")});
    QByteArray got;
    EXPECT_TRUE(Get(Server.Url("/old"), got).Ok);
    EXPECT_EQ(got, "fresh");
}

TEST_F(Download, EachAddressOfARedirectChainHasTheWholeTimeOut)
{
    // Three answers of 1.2 s each: more than the time-out together, well within it apiece.
    const THttpLimits limits {3000, 3000, 1024, 3};
    Server.Route("/1", {THttpsTestServer::Redirect("/2"), false, 1200});
    Server.Route("/2", {THttpsTestServer::Redirect("/3"), false, 1200});
    Server.Route("/3", {THttpsTestServer::Ok("end"), false, 1200});
    QByteArray got;
    const THttpResult r = Get(Server.Url("/1"), got, limits);
    EXPECT_TRUE(r.Ok) << qPrintable(r.Text);
    EXPECT_EQ(got, "end");
    // A redirect to an address that never answers still ends after the time-out.
    Server.Route("/4", {THttpsTestServer::Redirect("/5")});
    // The request is read and the socket stays open, so nothing but the client's own time-out can
    // end this fetch.
    Server.Route("/5", {{}, true});
    EXPECT_EQ(Get(Server.Url("/4"), got, limits).Code, kHttpNoConnection);
}

TEST_F(Download, ASinkThatRefusesStopsTheTransfer)
{
    Server.Route("/v", {THttpsTestServer::Ok(QByteArray(500, 'a'))});
    // The 500 bytes are under the cap, so the refusing sink is the only reason to fail.
    const THttpResult r = HttpGet(Network, Server.Url("/v"), Quick(), [](const QByteArray&) { return false; });
    EXPECT_EQ(r.Code, kHttpWriteFailed);
}
