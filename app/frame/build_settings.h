// The addresses and keys the editor is built with: where it asks for the newest version and
// fetches the installer, whom remote help shares the screen with, and the keys that prove
// both are the maker's. A release build replaces the keys below with the maker's own; the
// installer must come with "<installer>.sig", the detached signature made with the private
// half of UpdatePublicKeyPem over SHA-256 (as "openssl dgst -sha256 -sign key.pem").
#pragma once

#include <QByteArray>
#include <QString>

namespace tarvok::build {

// The product as the version service and its version file name it (the INI section is
// this in capitals).
inline QString ProductName() { return QStringLiteral("TarvokDraw"); }
// The installed version times 100.
inline constexpr int kInstalledVersion = 822;

inline QString DownloadService() { return QStringLiteral("https://www.kelvarion.pl"); }
inline QString VersionServiceUrl() { return DownloadService() + QStringLiteral("/download/lastver.php?soft=") + ProductName(); }
inline QString InstallerFolderUrl() { return DownloadService() + QStringLiteral("/pub/"); }
#ifdef Q_OS_WIN
inline QString InstallerName() { return QStringLiteral("TarvokDrawSetup.exe"); }
#else
inline QString InstallerName() { return QStringLiteral("TarvokDrawSetup.run"); }
#endif
inline QString WebPageUrl() { return QStringLiteral("https://www.kelvarion.pl/tarvokdraw"); }

// EC P-256 or RSA public key, PEM.
inline QByteArray UpdatePublicKeyPem()
{
    return QByteArrayLiteral("-----BEGIN PUBLIC KEY-----\n"
                             "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAE2C7FXyWl7ehSd92IxdhpPfBmYsIu\n"
                             "zKh+ZZkhmPBWg4OgSQS8NGPKDaxKVOqTvJ0N4Vrg7nO8gtb1MKQD+TkSgQ==\n"
                             "-----END PUBLIC KEY-----\n");
}

// The maker's support viewer waits for the reverse connection of remote help here and
// must show this certificate.
inline QString RemoteHelpHost() { return QStringLiteral("pomoc.kelvarion.pl"); }
inline constexpr int kRemoteHelpPort = 5500;
inline QByteArray RemoteHelpViewerCertificatePem()
{
    return QByteArrayLiteral("-----BEGIN CERTIFICATE-----\n"
                             "MIIBtjCCAV2gAwIBAgIUeZ0XaKIp/OI9TAUR+JuY23DXEFEwCgYIKoZIzj0EAwIw\n"
                             "MTEbMBkGA1UEAwwScG9tb2Mua2VsdmFyaW9uLnBsMRIwEAYDVQQKDAlLZWx2YXJp\n"
                             "b24wHhcNMjYxMjE2MDcyOTE3WhcNMzYxMjEzMDcyOTE3WjAxMRswGQYDVQQDDBJw\n"
                             "b21vYy5rZWx2YXJpb24ucGwxEjAQBgNVBAoMCUtlbHZhcmlvbjBZMBMGByqGSM49\n"
                             "AgEGCCqGSM49AwEHA0IABKsmNTX+aGsh6mjNJMURoX8+5jF7q/sxfBbtOiJaNWce\n"
                             "pEpN2WoVIvIAjpO5DmdjxbvGc08STezlVmJTLCWWsZijUzBRMB0GA1UdDgQWBBTO\n"
                             "uMIvsoAPpNFECs3cLRU3c/frHjAfBgNVHSMEGDAWgBTOuMIvsoAPpNFECs3cLRU3\n"
                             "c/frHjAPBgNVHRMBAf8EBTADAQH/MAoGCCqGSM49BAMCA0cAMEQCIAi9qZA3Bwbs\n"
                             "Xd6/wv+pZucKbJOMzs9KQle2PAlxMabYAiBC+buusKp8y4yq52Ycgdg3IFd3gqVt\n"
                             "MDExHYPgjNpbjQ==\n"
                             "-----END CERTIFICATE-----\n");
}
// The screen-sharing program of the distribution's package, never one found elsewhere.
inline QString RemoteHelpProgram() { return QStringLiteral("/usr/bin/x11vnc"); }

} // namespace tarvok::build
