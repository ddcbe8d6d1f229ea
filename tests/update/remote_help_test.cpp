/*
 * Drives the remote help command through the main form and checks when it asks, starts a program,
 * reports a failure and stops. The first form tests work with harmless programs in place of
 * x11vnc; the last two run the real x11vnc against a private X server and a local TLS listener.
 * There the command goes from the form's action to the process, which connects out to the
 * listener's port, and the listener's handshake count is the evidence. Answers for the prompter
 * must be set before the action runs.
 */
#include "online_fixture.h"

#include "app/frame/remote_help.h"

#include <QDialog>
#include <QDir>
#include <QSet>
#include <QFileInfo>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QStandardPaths>

using namespace tarvok;
using namespace tarvok::testing;

namespace {


// A support viewer stand-in: a TLS listener that counts the handshakes it completes.
class TViewerListener {
public:
    explicit TViewerListener(const TPemPair& certificate)
    {
        Server.setSslConfiguration(ServerTls(certificate));
        // Port 0 lets the system pick a free port; RealX11vnc() reads it back with serverPort().
        Server.listen(QHostAddress::LocalHost, 0);
        // QSslServer offers a connection here only after its handshake has completed, so a client
        // that rejects the certificate never raises the count.
        QObject::connect(&Server, &QSslServer::pendingConnectionAvailable, &Server, [this] {
            while (QTcpSocket* socket = Server.nextPendingConnection()) {
                ++Encrypted;
                Sockets.push_back(socket);
            }
        });
    }
    QSslServer Server;
    int Encrypted = 0;
    // The server is the parent of these sockets and deletes them; the pointers here own nothing.
    std::vector<QTcpSocket*> Sockets; // kept open, as a viewer would
};

// A private X server for the length of a test.
class TXvfb {
public:
    TXvfb()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // With -displayfd 1 the server picks a free display number itself and writes it to
        // standard output, so no fixed number can clash with a running server.
        Process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("640x480x24")});
        if (!Process.waitForStarted(5000))
            return;
        // A server that dies early ends the wait too, instead of costing the full ten seconds.
        WaitFor([this] { return Process.canReadLine() || Process.state() == QProcess::NotRunning; }, 10000);
        // A line such as "99" becomes ":99"; a dead or silent server gives an empty line and
        // leaves Display empty.
        const QByteArray number = Process.readLine().trimmed();
        if (!number.isEmpty())
            Display = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~TXvfb()
    {
        // A polite stop first; a server that still runs after three seconds is killed by the
        // destructor of QProcess.
        Process.terminate();
        Process.waitForFinished(3000);
    }
    QProcess Process;
    QString Display; // empty: none could be started
};

class RemoteHelp : public OnlineFixture {
protected:
    // The default session has an X display and neither a Wayland display nor a session type, which
    // RemoteHelpDesktopProblem() accepts.
    TOnlineSetup WithDesktop(const QString& program, const TDesktopSession& desktop = {QStringLiteral(":99"), {}, {}})
    {
        TOnlineSetup online = Online();
        online.RemoteHelp.Program = program;
        online.RemoteHelp.Host = QStringLiteral("127.0.0.1");
        online.RemoteHelp.Desktop = desktop;
        return online;
    }
    // The packaged x11vnc on a private X server, sending to the listener and trusting the
    // certificate given.
    bool X11vncReady()
    {
        // False lets the caller skip its test instead of failing where x11vnc or Xvfb is not
        // installed.
        if (!QFileInfo(kX11vnc).isExecutable())
            return false;
        Xvfb = std::make_unique<TXvfb>();
        return !Xvfb->Display.isEmpty();
    }
    // Call it only after X11vncReady() returned true: it dereferences Xvfb. The trusted
    // certificate is separate from the listener's own, so a test can make the two differ.
    TOnlineSetup RealX11vnc(const TViewerListener& viewer, const QByteArray& trusted)
    {
        TOnlineSetup online = WithDesktop(kX11vnc, {Xvfb->Display, {}, QStringLiteral("x11")});
        online.RemoteHelp.Port = viewer.Server.serverPort();
        online.RemoteHelp.ViewerCertificatePem = trusted;
        online.Starter = std::make_shared<TSystemProcessStarter>();
        return online;
    }
    const QString kX11vnc = QStringLiteral("/usr/bin/x11vnc");
    // Held by the fixture, so the X server outlives the form and listener that are local to a
    // test.
    std::unique_ptr<TXvfb> Xvfb;
};

// The TCP sockets the process listens on, from /proc.
int ListeningSockets(qint64 pid)
{
    // Collects the socket inodes among the process's descriptors, then counts the listening rows
    // of the kernel's tables that carry one of them. A process that is gone gives 0 as well, so
    // the caller first asserts that it still runs.
    QSet<QString> inodes;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // The links point to names that are no real files, and QDir lists such links only with the
    // System filter.
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        // The target comes back as a path, for example "/proc/123/fd/socket:[4567]". The last
        // section is "socket:[4567]", and dropping 8 characters in front and 1 behind leaves
        // "4567".
        const QString target = fd.symLinkTarget().section(QLatin1Char('/'), -1);
        if (target.startsWith(QLatin1String("socket:[")))
            inodes.insert(target.mid(8).chopped(1));
    }
    int listening = 0;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            // Field 3 is the state, where 0A means listening, and field 9 is the inode. The header
            // row fails the state test and the empty last line the size test.
            if (fields.size() > 9 && fields[3] == "0A" && inodes.contains(QString::fromLatin1(fields[9])))
                ++listening;
        }
    }
    return listening;
}

} // namespace

// The result is a text that names the obstacle, empty when there is none. A missing session type
// does not count against an X display, while the type "wayland" alone is enough to refuse.
TEST(RemoteHelpDesktop, OnlyAnX11DesktopCanBeShared)
{
    EXPECT_TRUE(RemoteHelpDesktopProblem({":0", {}, "x11"}).isEmpty());
    EXPECT_TRUE(RemoteHelpDesktopProblem({":1", {}, {}}).isEmpty());
    // Under Wayland an X display only shows the X programs, not the desktop.
    EXPECT_TRUE(RemoteHelpDesktopProblem({":0", "wayland-0", "wayland"}).contains(QStringLiteral("Wayland")));
    EXPECT_TRUE(RemoteHelpDesktopProblem({":0", {}, "wayland"}).contains(QStringLiteral("Wayland")));
    EXPECT_FALSE(RemoteHelpDesktopProblem({{}, {}, "tty"}).isEmpty());
}

// A missing program or a Wayland desktop is told to the user without a question; only where help
// could work is consent asked for.
TEST_F(RemoteHelp, NothingStartsWithoutConsentOrWhereItCannotWork)
{
    struct Case {
        const char* Name;
        TOnlineSetup Online;
        bool Asks;
    } cases[] = {
        {"consent refused", WithDesktop(QStringLiteral("/bin/true")), true},
        {"x11vnc not installed", WithDesktop(Dir.filePath(QStringLiteral("no-x11vnc"))), false},
        {"Wayland desktop", WithDesktop(QStringLiteral("/bin/true"), {":0", "wayland-0", "wayland"}), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Questions and messages would otherwise add up from case to case and spoil the counts
        // below.
        Prompter = {};
        Prompter.Answers = {TPromptAnswer::No};
        auto form = MakeForm(c.Online);
        form->RunAction(QStringLiteral("HelpVNCAct1"));
        EXPECT_EQ(Prompter.Asked.size(), c.Asks ? 1 : 0);
        EXPECT_EQ(Prompter.Informed.size(), c.Asks ? 0 : 1);
        EXPECT_EQ(form->RemoteHelp(), nullptr);
    }
    // Checked once after the loop, because the starter's record covers all three cases.
    EXPECT_TRUE(Starter->Started.empty());
}

TEST_F(RemoteHelp, AProgramThatEndsAtOnceIsReportedAndItsWindowCloses)
{
    Starter->Substitute = QStringLiteral("/bin/false");
    auto form = MakeForm(WithDesktop(QStringLiteral("/bin/true")));
    Prompter.Answers = {TPromptAnswer::Yes};
    form->RunAction(QStringLiteral("HelpVNCAct1"));
    ASSERT_NE(form->RemoteHelp(), nullptr);
    ASSERT_EQ(Starter->Started.size(), 1u);
    // The packaged program with the built-in viewer certificate written beside the downloads.
    const QStringList& args = Starter->Started[0].Arguments;
    const qsizetype verify = args.indexOf(QStringLiteral("-sslverify"));
    // Must stop the test: an index of -1 would make the next line look at argument 0.
    ASSERT_GE(verify, 0);
    EXPECT_TRUE(QFileInfo(args[verify + 1]).isFile());
    // The end of the program is noticed some time after the action returned, so both the stopped
    // state and the message are waited for.
    EXPECT_TRUE(WaitFor([&] { return !form->RemoteHelp()->IsRunning() && !Prompter.Errors.isEmpty(); }, 30000));
    EXPECT_EQ(Prompter.Errors.size(), 1);
    EXPECT_FALSE(form->RemoteHelp()->StatusWindow()->isVisible());
}

TEST_F(RemoteHelp, X11vncReverseConnectsOverTlsToTheViewerAndStopsOnRequest)
{
    if (!X11vncReady())
        GTEST_SKIP() << "no x11vnc or no virtual X server";
    const TPemPair viewer = MakeServerCertificate();
    TViewerListener listener(viewer);
    // The listener's own certificate is also the trusted one, so x11vnc's verification succeeds.
    auto form = MakeForm(RealX11vnc(listener, viewer.Public));
    Prompter.Answers = {TPromptAnswer::Yes};
    form->RunAction(QStringLiteral("HelpVNCAct1"));
    ASSERT_NE(form->RemoteHelp(), nullptr);
    QDialog* status = form->RemoteHelp()->StatusWindow();
    ASSERT_TRUE(status && status->isVisible());

    // Also ends when x11vnc gives up, so a failure shows at once and not after 30 seconds; the
    // next checks tell the two outcomes apart.
    ASSERT_TRUE(WaitFor([&] { return listener.Encrypted > 0 || !form->RemoteHelp()->IsRunning(); }, 30000));
    EXPECT_EQ(listener.Encrypted, 1);
    ASSERT_TRUE(form->RemoteHelp()->IsRunning());
    // The shared screen is reachable only through the connection it made itself.
    EXPECT_EQ(ListeningSockets(form->RemoteHelp()->Process()->processId()), 0);
    // The stop takes effect within the click: the checks that follow do not wait. Unlike a program
    // that ends by itself, it reports no error.
    status->findChild<QPushButton*>(QStringLiteral("StopRemoteHelpButton"))->click();
    EXPECT_FALSE(form->RemoteHelp()->IsRunning());
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << qPrintable(Prompter.Errors.join('\n'));
}

TEST_F(RemoteHelp, AViewerWithoutTheBuiltInCertificateGetsNothing)
{
    if (!X11vncReady())
        GTEST_SKIP() << "no x11vnc or no virtual X server";
    TViewerListener impostor(MakeServerCertificate());
    // Both certificates are made for the same address, so only the key behind them differs and a
    // comparison of names could not tell them apart.
    auto form = MakeForm(RealX11vnc(impostor, MakeServerCertificate().Public));
    Prompter.Answers = {TPromptAnswer::Yes};
    form->RunAction(QStringLiteral("HelpVNCAct1"));
    ASSERT_NE(form->RemoteHelp(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return !form->RemoteHelp()->IsRunning(); }, 40000));
    // x11vnc breaks off the handshake, so the connection never reaches the listener's queue.
    EXPECT_EQ(impostor.Encrypted, 0);
    EXPECT_EQ(Prompter.Errors.size(), 1);
    EXPECT_FALSE(form->RemoteHelp()->StatusWindow()->isVisible());
}
