#pragma once
#include "DesktopBackground.h"
#include "Monitors.h"

#include <QByteArray>
#include <QRgb>
#include <functional>
#include <future>
#include <memory>

struct xcb_connection_t;

namespace platform {

// A picture and the area of the root it is centred on.
struct X11Placement {
    QRect area;
    QImage picture;
};

// A plain X11 root window: the picture is drawn centred on a root-sized pixmap filled with the
// desktop colour, the pixmap becomes the root's background and is named by _XROOTPMAP_ID and
// ESETROOT_PMAP_ID so that terminals and panels can find it. The pixmap outlives the connection
// (RetainPermanent); the pixmap of the previous setter, named the same way, is freed.
class X11RootDesktopBackground : public DesktopBackground {
public:
    // `display` empty: the DISPLAY environment variable.
    explicit X11RootDesktopBackground(QRgb desktopColour = qRgb(0, 0, 0),
                                      QByteArray display = QByteArray());
    ~X11RootDesktopBackground() override;
    bool SetCentredPicture(const QString& bmpPath, const QImage& picture) override;
    // Uploads the picture while the file is written; the root shows it once the file is there.
    bool SetCentredPictureWhenWritten(const QString& bmpPath, const QImage& picture,
                                      const std::function<bool()>& fileWritten) override;
    // Each monitor's picture centred on its monitor, on one root pixmap.
    bool SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                            const QString& spanningBmpPath, const QImage& spanning,
                            const std::function<bool()>& filesWritten) override;
    // Connects to the X server on a worker thread; the next change uses that connection.
    void Prepare() override;

private:
    struct Disconnect {
        void operator()(xcb_connection_t* c) const;
    };
    // A connection to the X server and the number of its default screen.
    struct Link {
        std::unique_ptr<xcb_connection_t, Disconnect> connection;
        int screenNumber = 0;
        bool listsMonitors = false; // RandR 1.5
    };
    bool Apply(const QString& bmpPath, const QImage& given,
               const std::function<bool()>* fileWritten);
    // The pictures to show and where, given the monitors the server lists.
    using PlacementsFor =
        std::function<std::vector<X11Placement>(const std::vector<Monitor>& monitors)>;
    // Draws the pictures on a new root pixmap and makes it the background once fileWritten
    // (when given) reports the files written.
    bool Show(const PlacementsFor& placementsFor, const std::function<bool()>* fileWritten);
    Link Connect();

    QRgb desktopColour_;
    QByteArray display_;
    std::future<Link> prepared_;
};

} // namespace platform
