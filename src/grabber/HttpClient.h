#pragma once
#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>

namespace grabber {

// What every picture request carries, copied from the download settings when a download starts.
struct HttpOptions {
    QString userName; // sent as HTTP credentials when not empty, to the address's own host only
    QString password;
    QString proxyHost;                  // the proxy is used only when host and port are both given
    QString proxyPort;                  // decimal; 80 when it is not a number
    qint64 maxBytes = qint64(64) << 20; // a larger picture fails
    int connectTimeoutSeconds = 30;
    int stallSeconds = 60; // a transfer that moves no byte for this long fails
    // A transfer slower on average than minAverageBytesPerSecond once averageAfterSeconds have
    // passed fails, and so does one that takes longer than maxSeconds; 0 turns a limit off.
    int minAverageBytesPerSecond = 1024;
    int averageAfterSeconds = 30;
    int maxSeconds = 600;
    const std::atomic<bool>* abort = nullptr; // when set and true, the transfer ends at once
};

// The header values of every picture request.
inline constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
inline constexpr const char* kAccept = "text/html, */*";

// Initialises libcurl for the process; called on the window thread before any transfer starts.
void EnsureHttpReady();

// True when the address is an http or https address, the only ones fetched.
bool IsWebAddress(const QString& url);

// A Content-Type's media type without its parameters, in lower case ("text/html").
QByteArray MediaTypeEssence(const QByteArray& contentType);

// Every request below passes through HostGate::Shared(): it waits for a place at its host, and
// a 429 or 503 answer with Retry-After pauses that host for the time asked (at most five
// minutes) and is then asked once more. No other failure is retried.

// GET of url into the file savePath, which must lie directly inside folder. The body goes to a
// temporary file beside the target that replaces the target only on success and is removed on
// failure, so a failed download leaves no half-written picture. An answer whose first bytes are
// not a picture kind the programs read (an error or log-in page sent with status 200) fails too.
// HTTP/1.1; redirects followed to http and https only. Returns an empty string on success, else
// the reason.
QString DownloadToFile(const QString& url, const QString& savePath, const QString& folder,
                       const HttpOptions& options);

// Saves picture, a whole answer already read (a followed link that answered with a picture), as
// DownloadToFile saves a download: only directly inside folder, through a temporary file that
// replaces savePath when complete, and only when its first bytes announce a picture kind the
// programs read. Returns an empty string on success, else the reason, in DownloadToFile's words.
QString SavePictureBytes(const QByteArray& picture, const QString& savePath, const QString& folder);
// Renames a picture already written whole (see PictureSpool) into place as savePath, under the
// same folder rule; the spooled file is removed when that fails.
QString SaveSpooledPicture(const QString& spoolPath, const QString& savePath,
                           const QString& folder);

// True when path is one of the temporary files DownloadToFile writes for savePath.
bool IsDownloadTempOf(const QString& path, const QString& savePath);

// The first maxBytes of the resource at url (a ranged GET; a server that ignores the range is cut
// off after maxBytes). Empty with *error set on failure.
QByteArray FetchLeadingBytes(const QString& url, int maxBytes, const HttpOptions& options,
                             QString* error = nullptr);

// The answer to a page request.
struct PageResponse {
    QString error;          // why no answer came (empty when one did)
    long status = 0;        // the HTTP status of the last answer
    QString url;            // the address that answered, after redirects
    QByteArray contentType; // its Content-Type
    QByteArray refresh;     // its Refresh header
    bool html = false;      // text/html: the body went to the body callback
    bool picture = false;   // a picture type (image/*, SVG aside): its first bytes are in head
    QByteArray pictureHead; // the first kPictureHeaderBytes of a picture answer, or all of it
    QByteArray pictureBody; // the whole picture, when it was kept (see FetchPage)
    bool truncated = false; // the body reached maxBytes and was cut there
};

// GET of a web page as a browser asks for it: no credentials, cookies kept for the process,
// compressed bodies accepted, redirects (at most 20, to http and https only) followed and each
// new address reported to onAddress. The body of an HTML answer goes to onBody as it arrives
// (at most maxBytes), with the answer's Content-Type. Of a picture answer only the head is read,
// unless keepPicture accepts it (asked with the address and the head): then the whole picture is
// read, and kept in pictureBody when it came complete with status 200 within maxBytes, so that it
// need not be fetched again. The body of any other answer is not read.
using KeepPicture = std::function<bool(const QString& url, const QByteArray& head)>;
PageResponse
FetchPage(const QString& url, const HttpOptions& options, qint64 maxBytes,
          const std::function<void(const QByteArray& contentType, const char*, size_t)>& onBody,
          const std::function<void(const QString&)>& onAddress = {},
          const KeepPicture& keepPicture = {});

} // namespace grabber
