// The desktop's clipboard as the editor uses it: one call replaces the whole contents with
// a raster picture, plain text, or both, and further forms under their MIME types. The Qt
// implementation talks to the desktop; the in-memory one lets tests run without one.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace tarvok {

struct TClipboardContents {
    // A raster picture; other programs get it as PNG and the platform's bitmap forms.
    QImage Image;
    // Plain text; other programs get it as UTF-8 "text/plain". Empty: none.
    QString Text;
    // Further forms, each under its MIME type ("image/svg+xml", "image/x-emf", ...).
    std::vector<std::pair<QString, QByteArray>> Formats;

    QByteArray Format(const QString& AMimeType) const;
};

class TSystemClipboard {
public:
    virtual ~TSystemClipboard() = default;
    // Clears the clipboard and gives it the contents; false when it cannot be reached.
    virtual bool SetContents(const TClipboardContents& AContents) = 0;
};

// The desktop's clipboard through Qt; refuses when no GUI application runs.
class TQtSystemClipboard : public TSystemClipboard {
public:
    bool SetContents(const TClipboardContents& AContents) override;
};

class TMemorySystemClipboard : public TSystemClipboard {
public:
    bool SetContents(const TClipboardContents& AContents) override
    {
        Contents = AContents;
        ++Writes;
        return true;
    }
    TClipboardContents Contents;
    int Writes = 0;
};

// The one desktop clipboard of the process.
TSystemClipboard& DesktopClipboard();

} // namespace tarvok
