#pragma once
#include "desktopbackground.h"

#include <QByteArray>
#include <QRgb>

namespace platform {

// A plain X11 root window: the picture is drawn centred on a root-sized pixmap filled with the
// desktop colour, the pixmap becomes the root's background and is named by _XROOTPMAP_ID and
// ESETROOT_PMAP_ID so that terminals and panels can find it. The pixmap outlives the connection
// (RetainPermanent); the pixmap of the previous setter, named the same way, is freed.
class X11RootDesktopBackground : public DesktopBackground {
public:
    // `display` empty: the DISPLAY environment variable.
    explicit X11RootDesktopBackground(QRgb desktopColour = qRgb(0, 0, 0),
                                      QByteArray display = QByteArray());
    bool SetCentredPicture(const QString& bmpPath, const QImage& picture) override;

private:
    QRgb desktopColour_;
    QByteArray display_;
};

} // namespace platform
