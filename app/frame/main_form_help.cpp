// The help menu: the program's help, the update check with the download and start of a
// signed installer, remote help and the product's web page. Every download is HTTPS with
// time-outs and caps; nothing downloaded runs unless its signature is the maker's.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/app_title.h"
#include "app/frame/remote_help.h"
#include "app/frame/update_check.h"
#include "app/frame/busy_cursor.h"
#include "platform/sys/file_writer.h"
#include "platform/sys/paths.h"
#include "platform/sys/process_starter.h"
#include "platform/sys/signature_check.h"
#include "platform/ui/help_service.h"
#include "platform/ui/prompter.h"
#include "platform/ui/url_opener.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QProgressDialog>

#include <algorithm>
#include <climits>

namespace tarvok {

// The web page's address comes from the setup, so its tool tip and status tip are filled in here.
// Action() is used unchecked, so the web page's action must exist before this runs.
void TMainForm::BindHelpActions()
{
    BindAction(cmd::HelpIndexAction, [this] { HelpIndexActionExecute(); });
    BindAction(cmd::HelpUpdateAct, [this] { HelpUpdateActExecute(); });
    BindAction(cmd::HelpVNCAct1, [this] { HelpVNCAct1Execute(); });
    BindAction(cmd::HelpOpenTarvokWWW, [this] { HelpOpenTarvokWWWExecute(); });
    QAction* web = Action(cmd::HelpOpenTarvokWWW);
    web->setToolTip(FSetup.Online.WebPage.toString());
    web->setStatusTip(FSetup.Online.WebPage.toString());
}

// A manager given in the setup takes precedence and stays the property of whoever supplied it.
// Otherwise one is created at the first call and reused; as a child of the form it is deleted with
// it.
QNetworkAccessManager& TMainForm::Network()
{
    if (FSetup.Online.Network)
        return *FSetup.Online.Network;
    if (!FNetwork)
        FNetwork = new QNetworkAccessManager(this);
    return *FNetwork;
}

// The choice between the setup's starter and the system one is made once, at the first call. A
// starter put into the setup later has no effect.
TProcessStarter& TMainForm::Starter()
{
    if (!FStarter)
        FStarter = FSetup.Online.Starter ? FSetup.Online.Starter : std::make_shared<TSystemProcessStarter>();
    return *FStarter;
}

// Returns an empty string when the folder cannot be had. The user has been told by then, so
// callers just stop.
QString TMainForm::PrivateDownloadDir()
{
    const QString dir = FSetup.Online.CacheDir.isEmpty() ? UserCacheDir() : FSetup.Online.CacheDir;
    // This text serves the case of an empty folder name: the test below then skips
    // EnsurePrivateDir, and nothing else would fill in the reason.
    QString error = QStringLiteral("system nie wskazuje folderu na pliki tymczasowe użytkownika");
    if (dir.isEmpty() || !EnsurePrivateDir(dir, error)) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), QStringLiteral("Nie można przygotować folderu na pobrane pliki: ") + error);
        return {};
    }
    return dir;
}

// Without a progress text the download runs under a busy cursor and cannot be cancelled; with one
// it shows a dialog with a cancel button. Errors are reported here, so callers need not report
// them again. After a false result the sink may already hold part of the data, which the caller
// must discard.
bool TMainForm::DownloadFile(QWidget* owner, const QUrl& url, const THttpLimits& limits, const THttpSink& sink,
                             const QString& progressText)
{
    THttpResult result;
    if (progressText.isEmpty()) {
        const TBusyCursor wait;
        result = HttpGet(Network(), url, limits, sink);
    } else {
        // The range 0 to 0 makes Qt show a busy bar until the total size is known.
        QProgressDialog progress(progressText, QStringLiteral("Anuluj"), 0, 0, owner);
        progress.setWindowTitle(ApplicationTitle());
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        // Left on, these two would let Qt reset and hide the dialog by itself once the value
        // reached the maximum. Its end is the close() after HttpGet returns.
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        progress.setValue(0);
        THttpWatch watch;
        watch.Progress = [&progress, &progressText](qint64 received, qint64 total) {
            // The bar counts KiB, so that a file of some hundred megabytes fits its int.
            if (total > 0)
                progress.setMaximum(int(std::min<qint64>(total / 1024 + 1, INT_MAX)));
            // With an unknown total the maximum stays 0 and only the label counts. With a total of
            // 10000 bytes the maximum is 9 + 1 = 10 and the last value is 9, so a complete
            // download stays just below the end of the bar.
            if (progress.maximum() > 0)
                progress.setValue(int(std::min<qint64>(received / 1024, progress.maximum())));
            // The second arg() also searches the text put in by the first, so progressText must
            // contain no place marker such as %1.
            progress.setLabelText(QStringLiteral("%1\nPobrano %2 KiB.").arg(progressText).arg(received / 1024));
        };
        watch.Cancelled = [&progress] { return progress.wasCanceled(); };
        result = HttpGet(Network(), url, limits, sink, &watch);
        progress.close();
        // Closing a QProgressDialog counts as cancelling it, so wasCanceled() says nothing after
        // close(); the result code does. Cancelling is the user's own choice and brings no error
        // message.
        if (result.Code == kHttpCancelled)
            return false;
    }
    if (!result.Ok)
        CurrentPrompter().ShowError(owner, ApplicationTitle(),
                                    QStringLiteral("Wystąpił błąd połączenie internetowego: ") + result.Text
                                        + QStringLiteral(" (") + QString::number(result.Code) + QStringLiteral(")"));
    return result.Ok;
}

void TMainForm::HelpIndexActionExecute()
{
    ShowHelpContents(this, ApplicationTitle());
}

// The version text is collected in memory and parsed only after a complete download. The result of
// InstallUpdate is not needed, as it reports its own failures.
void TMainForm::HelpUpdateActExecute()
{
    const TOnlineSetup& online = FSetup.Online;
    QByteArray body;
    const bool fetched = DownloadFile(this, online.VersionUrl, online.VersionLimits, [&body](const QByteArray& piece) {
        body += piece;
        return true;
    });
    if (!fetched)
        return;
    const int version = ParseLastVersion(body, online.Product.toUpper());
    const QLocale locale;
    if (!IsNewerVersion(version, online.InstalledVersion)) {
        CurrentPrompter().Inform(this, ApplicationTitle(), CurrentVersionText(online.InstalledVersion, version, locale));
        return;
    }
    if (CurrentPrompter().AskYesNo(this, ApplicationTitle(), NewVersionQuestion(online.InstalledVersion, version, locale)))
        InstallUpdate();
}

// Fetches the signature, then the installer, checks one against the other, and only then names,
// starts and makes way for the installer. True means that the installer was started, even if the
// user then keeps the program open when asked about changed drawings.
bool TMainForm::InstallUpdate()
{
    const TOnlineSetup& online = FSetup.Online;
    const QString dir = PrivateDownloadDir();
    if (dir.isEmpty())
        return false;
    const QString path = JoinPath(dir, online.InstallerName);
    // An installer left from an earlier try is never the one started.
    QFile::remove(path);

    // Fetched first, so that a missing signature ends the attempt before the installer's download
    // begins.
    QByteArray signature;
    QUrl signatureUrl = online.InstallerUrl;
    // The suffix goes on the path alone, so a query in the address stays behind it: /a/setup
    // becomes /a/setup.sig.
    signatureUrl.setPath(signatureUrl.path() + QStringLiteral(".sig"));
    const bool signatureFetched = DownloadFile(this, signatureUrl, online.SignatureLimits, [&signature](const QByteArray& piece) {
        signature += piece;
        return true;
    });
    if (!signatureFetched)
        return false;

    // The installer reaches its name only once the whole of it has passed the check.
    TSignatureCheck check(online.UpdatePublicKeyPem);
    // Through the checked writer: a full disk may fail only the last buffered write, which a
    // bare commit would not report, and the checked installer would be started cut short.
    TFileWriter file(path);
    // Shared by a failed Open and a failed Commit. The writer is captured by reference, so
    // Reason() is read at the moment of the failure; the false lets the caller return the call
    // directly.
    const auto unwritable = [&] {
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    QStringLiteral("Nie można zapisać instalatora %1: %2")
                                        .arg(QDir::toNativeSeparators(path), file.Reason()));
        return false;
    };
    if (!file.Open())
        return unwritable();
    const bool fetched = DownloadFile(
        this, online.InstallerUrl, online.InstallerLimits,
        [&](const QByteArray& piece) {
            // The check and the file take the same pieces in the same order, so the signature is
            // tested against the very bytes written. A failed write is passed on as the sink's
            // answer.
            check.Update(piece);
            return file.Write(piece);
        },
        QStringLiteral("Pobieranie instalatora nowej wersji programu..."));
    // DownloadFile has already reported an error, or the user has cancelled; only the unfinished
    // file is left to drop.
    if (!fetched) {
        file.Cancel();
        return false;
    }
    if (!check.Verify(signature)) {
        file.Cancel();
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    QStringLiteral("Pobrany instalator nie ma prawidłowego podpisu producenta (%1). "
                                                   "Instalator został usunięty i nie zostanie uruchomiony.")
                                        .arg(check.Error()));
        return false;
    }
    if (!file.Commit())
        return unwritable();
    // Comes after Commit, since the file has its final name only from then on. The owner's execute
    // right is what lets it be started.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString error;
    // Detached, because the installer must outlive this program, which closes right after. If the
    // start fails, the file is removed so that no unused installer stays in the folder.
    if (!Starter().StartDetached(path, {}, dir, error)) {
        QFile::remove(path);
        CurrentPrompter().ShowError(this, ApplicationTitle(), QStringLiteral("Nie można uruchomić instalatora: ") + error);
        return false;
    }
    // The installer replaces the program, which closes as on exit (asking about changed drawings).
    close();
    return true;
}

// Checks the desktop and the helper program, asks for consent, writes the certificate and starts
// the session, in that order; a failed step ends the command. Nothing is written or started before
// the user agrees.
void TMainForm::HelpVNCAct1Execute()
{
    // Only one session runs at a time: while it does, the command just brings its status window,
    // if there is one, to the front.
    if (FRemoteHelp && FRemoteHelp->IsRunning()) {
        if (QDialog* status = FRemoteHelp->StatusWindow()) {
            status->show();
            status->raise();
        }
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const TRemoteHelpSetup& setup = FSetup.Online.RemoteHelp;
    // A desktop given in the setup replaces the one described by the environment.
    const TDesktopSession desktop = setup.Desktop.value_or(TDesktopSession::FromEnvironment());
    const QString problem = RemoteHelpDesktopProblem(desktop);
    if (!problem.isEmpty()) {
        CurrentPrompter().Inform(this, ApplicationTitle(), problem);
        return;
    }
    // Also false for a file that does not exist, so one message covers both cases. QFileInfo does
    // not search PATH, so the setup must give the program's path and not its bare name.
    if (!QFileInfo(setup.Program).isExecutable()) {
        CurrentPrompter().Inform(this, ApplicationTitle(),
                                 QStringLiteral("Pomoc zdalna wymaga programu x11vnc z pakietu x11vnc, który nie jest "
                                                "zainstalowany. Zainstaluj pakiet x11vnc i spróbuj ponownie."));
        return;
    }
    const QString question =
        QStringLiteral("Pomoc zdalna udostępni obraz Twojego ekranu oraz sterowanie myszą i klawiaturą serwisowi "
                       "pomocy %1. Połączenie jest szyfrowane i trwa, dopóki go nie zakończysz.\n"
                       "Czy chcesz rozpocząć pomoc zdalną?")
            .arg(setup.Host);
    if (!CurrentPrompter().AskYesNo(this, ApplicationTitle(), question))
        return;
    const QString dir = PrivateDownloadDir();
    if (dir.isEmpty())
        return;
    const QString certificate = JoinPath(dir, QStringLiteral("pomoc-zdalna.pem"));
    QString error;
    // Written anew for each session, so the file always matches the setup; the program is given
    // only its path.
    if (!WriteFileAtomically(certificate, setup.ViewerCertificatePem, error)) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), error);
        return;
    }
    // Ends the old session object before the new one is built; the assignment alone would create
    // the new one while the old still existed.
    FRemoteHelp.reset();
    FRemoteHelp = std::make_unique<TRemoteHelpSession>(this, ApplicationTitle(), setup.Host);
    const TBusyCursor wait;
    FRemoteHelp->Start(Starter(), setup.Program, RemoteHelpArguments(desktop.Display, setup.Host, setup.Port, certificate));
#else
    CurrentPrompter().Inform(this, ApplicationTitle(), QStringLiteral("Pomoc zdalna nie jest dostępna w tej wersji programu."));
#endif
}

void TMainForm::HelpOpenTarvokWWWExecute()
{
    const QUrl& page = FSetup.Online.WebPage;
    if (!CurrentUrlOpener().OpenUrl(page))
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    QStringLiteral("Nie można otworzyć strony %1 w przeglądarce.").arg(page.toString()));
}

} // namespace tarvok
