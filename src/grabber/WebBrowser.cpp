/*
 * Turns an HTTP status of 400 or more into a translated page-failure message, and any other status
 * into an empty string.
 */
#include "grabber/WebBrowser.h"

#include <QCoreApplication>

namespace grabber {

QString HttpStatusFailure(long status) {
    return status >= 400 ? QCoreApplication::translate("WebBrowser",
                                                       "the server answered with HTTP status %1")
                               .arg(status)
                         : QString();
}

} // namespace grabber
