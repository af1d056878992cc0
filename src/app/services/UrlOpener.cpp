/*
 * Passes the address to the desktop and ignores whether opening succeeded.
 */
#include "app/services/UrlOpener.h"

#include <QDesktopServices>

namespace pw::app {

void TDesktopUrlOpener::Open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

} // namespace pw::app
