// Opening a web address or a local file with the desktop's own program (the browser, the
// help viewer). Tests set a recording opener so nothing leaves the test.
#pragma once

#include <QUrl>

namespace tarvok {

class TUrlOpener {
public:
    virtual ~TUrlOpener() = default;
    // False when the desktop has no program for it or could not start one.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

class TDesktopUrlOpener : public TUrlOpener {
public:
    bool OpenUrl(const QUrl& url) override;
};

// The opener the windows use; the desktop's unless another is set.
TUrlOpener& CurrentUrlOpener();
void SetCurrentUrlOpener(TUrlOpener* opener); // null: back to the desktop's

} // namespace tarvok
