// What the update check and remote help work with: the build's addresses and keys, the
// limits of each download, where downloads go, and the network, program starter and
// desktop they use. The defaults are the build's and the desktop's; tests give their own.
#pragma once

#include "app/frame/build_settings.h"
#include "platform/sys/http_download.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace tarvok {

class TProcessStarter;

// The desktop session remote help would share, as the environment describes it.
struct TDesktopSession {
    QString Display;        // the X display; empty: none
    QString WaylandDisplay;
    QString SessionType;    // "x11", "wayland", ...
    static TDesktopSession FromEnvironment();
};

struct TRemoteHelpSetup {
    QString Program = build::RemoteHelpProgram();
    QString Host = build::RemoteHelpHost();
    int Port = build::kRemoteHelpPort;
    QByteArray ViewerCertificatePem = build::RemoteHelpViewerCertificatePem();
    std::optional<TDesktopSession> Desktop; // none: the environment's at the time of the command
};

struct TOnlineSetup {
    QString Product = build::ProductName();
    int InstalledVersion = build::kInstalledVersion;
    QUrl VersionUrl = QUrl(build::VersionServiceUrl());
    QString InstallerName = build::InstallerName();
    QUrl InstallerUrl = QUrl(build::InstallerFolderUrl() + build::InstallerName());
    QByteArray UpdatePublicKeyPem = build::UpdatePublicKeyPem();
    QUrl WebPage = QUrl(build::WebPageUrl());
    // The version file and the signature are a few hundred bytes: each has 30 s in all, so
    // a server that sends a byte now and then cannot hold the editor. The installer is
    // watched in a progress window that can cancel it.
    THttpLimits VersionLimits{5000, 30000, 64 * 1024, 5, 30000};
    THttpLimits SignatureLimits{5000, 30000, 64 * 1024, 5, 30000};
    THttpLimits InstallerLimits{5000, 30000, qint64(512) * 1024 * 1024, 5};
    // Where the installer and the viewer's certificate are kept, private to the user;
    // empty: the user's cache folder.
    QString CacheDir;
    QNetworkAccessManager* Network = nullptr;   // not owned; null: the window's own
    std::shared_ptr<TProcessStarter> Starter;   // null: the system's
    TRemoteHelpSetup RemoteHelp;
};

} // namespace tarvok
