// Remote help on an X11 desktop: the packaged x11vnc shares this display over a reverse
// TLS connection to the maker's support viewer, which must show the certificate built into
// the program, and listens on no port of its own. While it runs a small window says so and
// ends it on request; an x11vnc that ends by itself (the viewer not reachable) is reported.
#pragma once

#include "app/frame/online_setup.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class QDialog;
class QWidget;

namespace tarvok {

class TProcessStarter;

QStringList RemoteHelpArguments(const QString& display, const QString& host, int port, const QString& viewerCertificate);
// Why remote help cannot share this desktop; empty when it can.
QString RemoteHelpDesktopProblem(const TDesktopSession& desktop);

class TRemoteHelpSession : public QObject {
    Q_OBJECT
public:
    // The status window is shown over parent; a start failure is reported at once.
    TRemoteHelpSession(QWidget* parent, const QString& caption, const QString& host);
    ~TRemoteHelpSession() override; // ends the process we started

    void Start(TProcessStarter& starter, const QString& program, const QStringList& arguments);
    bool IsRunning() const;
    // Ends the process we started and closes the status window.
    void Stop();
    QDialog* StatusWindow() const { return FStatus; }
    QProcess* Process() const { return FProcess.get(); }

signals:
    void Ended();

private:
    void ProcessEnded(int exitCode, QProcess::ExitStatus status);
    void StartFailed();
    void CloseStatus();

    QWidget* FParent;
    QString FCaption;
    QPointer<QDialog> FStatus;
    std::unique_ptr<QProcess> FProcess;
    QString FHost;
    bool FStopping = false;
    bool FReported = false;
};

} // namespace tarvok
