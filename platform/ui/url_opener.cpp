/*
 * Hands out the opener last set, a bare pointer never deleted here, or the static desktop one
 * while that pointer is null.
 */
#include "platform/ui/url_opener.h"

#include <QDesktopServices>

namespace tarvok {

namespace {
TDesktopUrlOpener gDesktop;
TUrlOpener* gOpener = nullptr;
} // namespace

bool TDesktopUrlOpener::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

TUrlOpener& CurrentUrlOpener()
{
    return gOpener ? *gOpener : gDesktop;
}

void SetCurrentUrlOpener(TUrlOpener* opener)
{
    gOpener = opener;
}

} // namespace tarvok
