/*
 * Checks whether the desktop can be shared, builds the x11vnc command line, and runs the process
 * together with a small status window. Start connects the signals and the window first and then
 * launches; after that the session ends through Stop, through the process finishing, or through a
 * failed start. Two flags shared by these paths decide whether the user is told: one marks an end
 * asked for here, the other a message already given.
 */
#include "app/frame/remote_help.h"

#include "platform/sys/process_starter.h"
#include "platform/ui/prompter.h"

#include <QDialog>
#include <QLabel>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// Stop may wait this long twice, once after the polite request and once after the kill, so it can
// block for about six seconds.
constexpr int kStopWaitMs = 3000;

} // namespace

// A variable that is not set gives an empty string, which RemoteHelpDesktopProblem relies on.
TDesktopSession TDesktopSession::FromEnvironment()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    return {env.value(QStringLiteral("DISPLAY")), env.value(QStringLiteral("WAYLAND_DISPLAY")),
            env.value(QStringLiteral("XDG_SESSION_TYPE"))};
}

QStringList RemoteHelpArguments(const QString& display, const QString& host, int port, const QString& viewerCertificate)
{
    return {
        QStringLiteral("-display"), display,
        // One reverse connection; x11vnc ends when it fails or when the viewer leaves.
        QStringLiteral("-connect_or_exit"), QStringLiteral("%1:%2").arg(host).arg(port),
        QStringLiteral("-once"),
        // TLS only, to a viewer that shows the built-in certificate.
        QStringLiteral("-ssl"), QStringLiteral("TMP"), QStringLiteral("-sslonly"),
        QStringLiteral("-sslverify"), viewerCertificate,
        // No listening port of its own, on either protocol: only the viewer reaches it.
        QStringLiteral("-rfbport"), QStringLiteral("0"), QStringLiteral("-no6"), QStringLiteral("-rfbportv6"),
        QStringLiteral("-1"),
        QStringLiteral("-nopw"),
    };
}

// Wayland is tested first because such a session commonly sets DISPLAY as well, for its X11
// compatibility server. With WAYLAND_DISPLAY "wayland-0" and DISPLAY ":0" the answer is the
// Wayland message, although an X11 display seems to be there.
QString RemoteHelpDesktopProblem(const TDesktopSession& desktop)
{
    const bool wayland = !desktop.WaylandDisplay.isEmpty()
                         || desktop.SessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    if (wayland)
        return QStringLiteral("Pomoc zdalna działa tylko na pulpicie X11. Ten pulpit (Wayland) nie pozwala udostępnić "
                              "ekranu; zaloguj się do sesji X11 i spróbuj ponownie.");
    if (desktop.Display.isEmpty())
        return QStringLiteral("Pomoc zdalna działa tylko na pulpicie X11, a program nie jest uruchomiony na żadnym "
                              "ekranie X11.");
    return {};
}

TRemoteHelpSession::TRemoteHelpSession(QWidget* parent, const QString& caption, const QString& host)
    : FParent(parent), FCaption(caption), FHost(host)
{
}

TRemoteHelpSession::~TRemoteHelpSession()
{
    FReported = true; // nothing to say once the editor is going
    Stop();
    // The pointer is null if the parent window has already deleted the dialog, so it is not
    // deleted twice.
    delete FStatus;
}

// The two flags are not cleared here, so one object serves one run.
void TRemoteHelpSession::Start(TProcessStarter& starter, const QString& program, const QStringList& arguments)
{
    FProcess = std::make_unique<QProcess>();
    // Output goes to the null device because QProcess would otherwise keep unread output in memory
    // for the whole session.
    FProcess->setStandardOutputFile(QProcess::nullDevice());
    FProcess->setStandardErrorFile(QProcess::nullDevice());
    connect(FProcess.get(), &QProcess::finished, this, &TRemoteHelpSession::ProcessEnded);
    // Only a failed start is handled here, as QProcess sends no finished signal for it. A crash
    // also raises an error but is followed by finished, and is reported from there.
    connect(FProcess.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            StartFailed();
    });

    FStatus = new QDialog(FParent);
    FStatus->setObjectName(QStringLiteral("RemoteHelpStatus"));
    FStatus->setWindowTitle(FCaption);
    auto* layout = new QVBoxLayout(FStatus);
    auto* title = new QLabel(QStringLiteral("Pomoc zdalna jest aktywna"), FStatus);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Obraz ekranu widzi serwis pomocy %1.").arg(FHost), FStatus));
    auto* stop = new QPushButton(QStringLiteral("Zakończ pomoc zdalną"), FStatus);
    stop->setObjectName(QStringLiteral("StopRemoteHelpButton"));
    layout->addWidget(stop);
    connect(stop, &QPushButton::clicked, this, &TRemoteHelpSession::Stop);
    // Closing the window ends the sharing too: nothing runs that the user cannot see.
    connect(FStatus, &QDialog::finished, this, &TRemoteHelpSession::Stop);

    starter.Start(*FProcess, program, arguments);
    // A start that has failed by now leaves the process not running, and the window is not shown.
    if (FProcess && FProcess->state() != QProcess::NotRunning)
        FStatus->show();
}

bool TRemoteHelpSession::IsRunning() const
{
    return FProcess && FProcess->state() != QProcess::NotRunning;
}

// With nothing running this only hides the window, so it may be called repeatedly. The flag is set
// before terminate because the finished signal arrives inside waitForFinished, and ProcessEnded
// must already know that the end was wanted.
void TRemoteHelpSession::Stop()
{
    if (FProcess && FProcess->state() != QProcess::NotRunning) {
        FStopping = true;
        FProcess->terminate();
        if (!FProcess->waitForFinished(kStopWaitMs)) {
            FProcess->kill();
            FProcess->waitForFinished(kStopWaitMs);
        }
    }
    CloseStatus();
}

void TRemoteHelpSession::ProcessEnded(int exitCode, QProcess::ExitStatus status)
{
    CloseStatus();
    // An end asked for through Stop gives neither a message nor the Ended signal.
    if (FStopping || FReported)
        return;
    // Set before the message is shown, so that a signal arriving while it is open finds the report
    // already made.
    FReported = true;
    if (status == QProcess::NormalExit && exitCode == 0)
        CurrentPrompter().Inform(FParent, FCaption, QStringLiteral("Pomoc zdalna została zakończona."));
    else
        CurrentPrompter().ShowError(FParent, FCaption,
                                    QStringLiteral("Pomoc zdalna została przerwana: nie udało się połączyć z serwisem "
                                                   "pomocy %1 albo połączenie zostało zerwane.")
                                        .arg(FHost));
    emit Ended();
}

void TRemoteHelpSession::StartFailed()
{
    CloseStatus();
    if (FReported)
        return;
    FReported = true;
    CurrentPrompter().ShowError(FParent, FCaption,
                                QStringLiteral("Nie można uruchomić pomocy zdalnej: %1").arg(FProcess->errorString()));
    emit Ended();
}

void TRemoteHelpSession::CloseStatus()
{
    if (FStatus && FStatus->isVisible()) {
        // Hidden without its finished signal, which would stop the session again.
        const QSignalBlocker block(FStatus);
        FStatus->hide();
    }
}

} // namespace tarvok
