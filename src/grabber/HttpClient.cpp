#include "grabber/HttpClient.h"

#include "grabber/HostGate.h"
#include "grabber/PictureHeader.h"
#include "grabber/WebUrl.h"
#include "shared/PictureKind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace grabber {
namespace {

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

// Easy handles kept between transfers, so that the next request to a server reuses the open
// connection the last one left (each handle keeps its own connections). A handle is used by one
// transfer at a time; pages and pictures keep separate pools, so that a picture request never
// carries what a page request left in its handle (cookies).
class HandlePool {
public:
    CURL* Take(bool* fresh) {
        *fresh = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!idle_.empty()) {
                CURL* c = idle_.back();
                idle_.pop_back();
                curl_easy_reset(c); // options back to defaults; connections stay
                return c;
            }
        }
        *fresh = true;
        return curl_easy_init();
    }
    void Give(CURL* c) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (idle_.size() < kKept) {
                idle_.push_back(c);
                return;
            }
        }
        curl_easy_cleanup(c);
    }

private:
    // More than the download threads and page loads that can run at once.
    static constexpr size_t kKept = 24;
    std::mutex mutex_;
    std::vector<CURL*> idle_;
};

HandlePool& PicturePool() {
    static HandlePool* pool = new HandlePool; // lives to the process's end, as libcurl does
    return *pool;
}

HandlePool& PagePool() {
    static HandlePool* pool = new HandlePool;
    return *pool;
}

// A handle taken from a pool for one transfer, given back when it goes out of scope.
class CurlHandle {
public:
    explicit CurlHandle(HandlePool& pool) : pool_(pool), c_(pool.Take(&fresh_)) {}
    ~CurlHandle() {
        if (c_) {
            // The transfer's buffers and lists are its own: nothing may point at them later.
            curl_easy_setopt(c_, CURLOPT_HTTPHEADER, nullptr);
            curl_easy_setopt(c_, CURLOPT_ERRORBUFFER, nullptr);
            curl_easy_setopt(c_, CURLOPT_COOKIEFILE, nullptr); // the list a reset would drop
            pool_.Give(c_);
        }
    }
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;
    CURL* get() const { return c_; }
    explicit operator bool() const { return c_ != nullptr; }
    bool Fresh() const { return fresh_; } // made for this transfer, not taken from the pool

private:
    HandlePool& pool_;
    bool fresh_ = false;
    CURL* c_;
};

// Where a response body goes: a file, a buffer or a callback, never more than limit bytes.
struct Sink {
    FILE* file = nullptr;                             // file mode
    QByteArray* buffer = nullptr;                     // memory mode
    std::function<bool(const char*, size_t)> consume; // callback mode; false stops
    qint64 limit = 0;
    qint64 written = 0;
    bool overLimit = false;
    bool writeFailed = false;
    bool stopped = false; // the callback wanted no more
    QByteArray head;      // file mode: the first bytes, which must announce a picture
};

// The headers of the latest response of a transfer (a redirect or a 100 starts a new one).
struct Answer {
    long status = 0;
    QByteArray contentType;
    QByteArray retryAfter;
    QByteArray location;
    QByteArray refresh;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t bytes = size * count;
    if (sink->written + static_cast<qint64>(bytes) > sink->limit) {
        sink->overLimit = true;
        bytes = size_t(sink->limit - sink->written);
        if (sink->buffer) sink->buffer->append(data, qsizetype(bytes));
        if (sink->consume) sink->consume(data, bytes);
        sink->written = sink->limit;
        return 0; // ends the transfer
    }
    if (sink->consume) {
        if (!sink->consume(data, bytes)) {
            sink->stopped = true;
            return 0;
        }
    } else if (sink->buffer) {
        sink->buffer->append(data, static_cast<qsizetype>(bytes));
    } else if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
        sink->writeFailed = true;
        return 0;
    } else if (sink->head.size() < kPictureKindHeadBytes) {
        sink->head.append(
            data, std::min<qsizetype>(qsizetype(bytes), kPictureKindHeadBytes - sink->head.size()));
    }
    sink->written += static_cast<qint64>(bytes);
    return bytes;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* answer = static_cast<Answer*>(user);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        *answer = Answer();
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() > 1) answer->status = parts[1].toLong();
        return size * count;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) {
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-type") answer->contentType = value;
        if (name == "retry-after") answer->retryAfter = value;
        if (name == "location") answer->location = value;
        if (name == "refresh") answer->refresh = value;
    }
    return size * count;
}

// The time limits of one transfer, checked at every progress report (at least once a second).
struct Pace {
    const HttpOptions* options = nullptr;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    QString failure; // set when a limit ended the transfer
};

int Progress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    auto* pace = static_cast<Pace*>(user);
    const HttpOptions& o = *pace->options;
    if (o.abort && o.abort->load()) return 1;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pace->start).count();
    if (o.maxSeconds > 0 && seconds > o.maxSeconds) {
        pace->failure =
            QCoreApplication::translate("HttpClient", "The picture took longer than %1 seconds.")
                .arg(o.maxSeconds);
        return 1;
    }
    if (o.minAverageBytesPerSecond > 0 && seconds > std::max(o.averageAfterSeconds, 1) &&
        double(received) < o.minAverageBytesPerSecond * seconds) {
        pace->failure =
            QCoreApplication::translate("HttpClient",
                                        "The picture came too slowly: less than %1 bytes a second "
                                        "on average after %2 seconds.")
                .arg(o.minAverageBytesPerSecond)
                .arg(qint64(seconds));
        return 1;
    }
    return 0;
}

// Cookies that pages set, kept for the process as a browser keeps them for its session.
CURLSH* PageCookies() {
    static std::mutex locks[CURL_LOCK_DATA_LAST];
    static CURLSH* share = [] {
        CURLSH* s = curl_share_init();
        curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(
            s, CURLSHOPT_LOCKFUNC,
            +[](CURL*, curl_lock_data data, curl_lock_access, void*) { locks[data].lock(); });
        curl_share_setopt(
            s, CURLSHOPT_UNLOCKFUNC,
            +[](CURL*, curl_lock_data data, void*) { locks[data].unlock(); });
        return s;
    }();
    return share;
}

// The options shared by every request: schemes, headers, proxy, limits, the header reader.
HeaderList Configure(CURL* c, const QByteArray& url, const HttpOptions& o, Sink* sink,
                     Answer* answer, Pace* pace, QByteArray* keep) {
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_UNRESTRICTED_AUTH, 0L); // credentials never follow to another host
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(o.connectTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(o.stallSeconds));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, sink);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, answer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    pace->options = &o;
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, pace);
    // The proxy setting names the proxy for every scheme; environment proxies are not consulted.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    if (!o.proxyHost.isEmpty() && !o.proxyPort.isEmpty()) {
        bool ok = false;
        const int port = o.proxyPort.toInt(&ok);
        keep[0] = o.proxyHost.toUtf8();
        curl_easy_setopt(c, CURLOPT_PROXY, keep[0].constData());
        curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(ok && port > 0 ? port : 80));
    }
    if (!o.userName.isEmpty() || !o.password.isEmpty()) {
        keep[1] = o.userName.toUtf8();
        keep[2] = o.password.toUtf8();
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERNAME, keep[1].constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, keep[2].constData());
    }
    HeaderList headers(curl_slist_append(nullptr, (QByteArray("Accept: ") + kAccept).constData()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    return headers;
}

QString Describe(CURLcode code, const Sink& sink, const Pace& pace, const char* detail,
                 long status) {
    if (!pace.failure.isEmpty()) return pace.failure;
    if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        return QCoreApplication::translate("HttpClient",
                                           "The picture is larger than the size limit.");
    if (sink.writeFailed)
        return QCoreApplication::translate("HttpClient",
                                           "The picture could not be written to disk.");
    if (code == CURLE_HTTP_RETURNED_ERROR)
        return QCoreApplication::translate("HttpClient", "The server answered HTTP %1.")
            .arg(status);
    return QString::fromUtf8(detail[0] ? detail : curl_easy_strerror(code));
}

QString EffectiveUrl(CURL* c, const QString& fallback) {
    char* effective = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective);
    return effective ? QString::fromUtf8(effective) : fallback;
}

// The pause a 429 or 503 answer asks for with Retry-After, when the request will be made again
// after it: only after a first attempt.
std::optional<int> RetryPause(const Answer& answer, int attempt) {
    if (attempt > 0 || (answer.status != 429 && answer.status != 503)) return std::nullopt;
    return RetryAfterSeconds(QString::fromLatin1(answer.retryAfter));
}

// Runs the configured transfer, at most twice: an answer of 429 or 503 with Retry-After pauses
// the answering host and the request is made once more when the pause is over. reset(attempt)
// readies the sink before each attempt.
CURLcode PerformPolitely(CURL* c, const QString& url, const HttpOptions& o, Answer& answer,
                         const std::function<void(int attempt)>& reset) {
    for (int attempt = 0;; ++attempt) {
        std::optional<HostGate::Slot> slot = HostGate::Shared().Enter(url, o.abort);
        if (!slot) return CURLE_ABORTED_BY_CALLBACK;
        reset(attempt);
        answer = Answer();
        const CURLcode code = curl_easy_perform(c);
        slot.reset();
        const auto pause = RetryPause(answer, attempt);
        if (!pause) return code;
        HostGate::Shared().Pause(EffectiveUrl(c, url), *pause);
    }
}

bool IsRedirect(const Answer& answer) {
    const long s = answer.status;
    return (s == 301 || s == 302 || s == 303 || s == 307 || s == 308) && !answer.location.isEmpty();
}

// True when path names a file directly inside folder (no other folder, no "." or "..").
bool InsideFolder(const QString& path, const QString& folder) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || name == "." || name == ".." || folder.isEmpty()) return false;
    return QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QDir(folder).absolutePath());
}

bool IsHtmlType(const QByteArray& contentType) {
    return MediaTypeEssence(contentType) == "text/html";
}

// A type the browser shows as a picture document; SVG is a document of its own.
bool IsPictureType(const QByteArray& contentType) {
    const QByteArray essence = MediaTypeEssence(contentType);
    return essence.startsWith("image/") && essence != "image/svg+xml";
}

// Creates the temporary file a picture for savePath is written to: "." + name + ".part", then a
// number when that name is taken; never an existing file. Null when none can be made.
FILE* CreatePictureTemp(const QString& savePath, QString* tempPath) {
    const QFileInfo target(savePath);
    const QString temp = QDir(target.absolutePath()).filePath("." + target.fileName() + ".part");
    FILE* file = nullptr;
    for (int n = 0; n < 1000 && !file; ++n) {
        *tempPath = n == 0 ? temp : temp + QString::number(n);
        file = std::fopen(QFile::encodeName(*tempPath).constData(), "wbx");
        if (!file && errno != EEXIST) break;
    }
    return file;
}

QString NotAPicture(const QByteArray& head) {
    return head.isEmpty()
               ? QCoreApplication::translate("HttpClient",
                                             "The server sent no picture (an empty answer).")
               : QCoreApplication::translate("HttpClient",
                                             "The server sent no picture: the answer is not in a "
                                             "picture format the programs read.");
}

// Moves a complete temporary file over savePath; the reason when it cannot.
QString ReplaceWithTemp(const QString& tempPath, const QString& savePath) {
    if (std::rename(QFile::encodeName(tempPath).constData(),
                    QFile::encodeName(savePath).constData()) == 0)
        return {};
    return QCoreApplication::translate("HttpClient", "Unable to create %1.").arg(savePath);
}

} // namespace

QByteArray MediaTypeEssence(const QByteArray& contentType) {
    return contentType.split(';').value(0).trimmed().toLower();
}

void EnsureHttpReady() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        PageCookies();
    });
}

bool IsWebAddress(const QString& url) {
    const QString scheme = QUrl(url.trimmed()).scheme().toLower();
    return scheme == "http" || scheme == "https";
}

QString SavePictureBytes(const QByteArray& picture, const QString& savePath,
                         const QString& folder) {
    if (!InsideFolder(savePath, folder))
        return QCoreApplication::translate("HttpClient",
                                           "The path %1 lies outside the pictures folder.")
            .arg(savePath);
    if (PictureKindFromContent(picture.left(kPictureKindHeadBytes)) == PictureKind::Unknown)
        return NotAPicture(picture.left(kPictureKindHeadBytes));
    QString tempPath;
    FILE* file = CreatePictureTemp(savePath, &tempPath);
    if (!file)
        return QCoreApplication::translate("HttpClient", "Unable to create %1.").arg(savePath);
    const bool written =
        std::fwrite(picture.constData(), 1, size_t(picture.size()), file) == size_t(picture.size());
    const bool closed = std::fclose(file) == 0;
    QString error = written && closed
                        ? ReplaceWithTemp(tempPath, savePath)
                        : QCoreApplication::translate("HttpClient",
                                                      "The picture could not be written to disk.");
    if (!error.isEmpty()) QFile::remove(tempPath);
    return error;
}

QString SaveSpooledPicture(const QString& spoolPath, const QString& savePath,
                           const QString& folder) {
    QString error;
    if (!InsideFolder(savePath, folder))
        error = QCoreApplication::translate("HttpClient",
                                            "The path %1 lies outside the pictures folder.")
                    .arg(savePath);
    else
        error = ReplaceWithTemp(spoolPath, savePath);
    if (!error.isEmpty()) QFile::remove(spoolPath);
    return error;
}

QString DownloadToFile(const QString& url, const QString& savePath, const QString& folder,
                       const HttpOptions& options) {
    if (!IsWebAddress(url))
        return QCoreApplication::translate("HttpClient",
                                           "Only http and https addresses are fetched.");
    if (!InsideFolder(savePath, folder))
        return QCoreApplication::translate("HttpClient",
                                           "The path %1 lies outside the pictures folder.")
            .arg(savePath);
    QString tempPath;
    FILE* file = CreatePictureTemp(savePath, &tempPath);
    if (!file)
        return QCoreApplication::translate("HttpClient", "Unable to create %1.").arg(savePath);

    Sink sink;
    sink.file = file;
    sink.limit = options.maxBytes;
    Answer answer;
    Pace pace;
    char detail[CURL_ERROR_SIZE] = {};
    QByteArray keep[3];
    CurlHandle c(PicturePool());
    CURLcode code = CURLE_FAILED_INIT;
    if (c) {
        const QByteArray encoded = QUrl(url.trimmed()).toEncoded();
        const HeaderList headers =
            Configure(c.get(), encoded, options, &sink, &answer, &pace, keep);
        curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, detail);
        code = PerformPolitely(c.get(), url, options, answer, [&](int attempt) {
            // A second attempt starts the file afresh. The first finds it just created and
            // empty: truncating it then would make closing it wait for a write-back on some
            // file systems.
            if (attempt == 0) return;
            std::rewind(file);
            if (ftruncate(fileno(file), 0) != 0) sink.writeFailed = true;
            sink.written = 0;
            sink.overLimit = false;
            sink.head.clear();
        });
    }
    const bool closed = std::fclose(file) == 0;
    QString error;
    if (code != CURLE_OK || !closed) {
        error = code == CURLE_OK ? QCoreApplication::translate(
                                       "HttpClient", "The picture could not be written to disk.")
                                 : Describe(code, sink, pace, detail, answer.status);
    } else if (PictureKindFromContent(sink.head) == PictureKind::Unknown) {
        // An error or log-in page served in place of the picture is no picture.
        error = NotAPicture(sink.head);
    } else {
        error = ReplaceWithTemp(tempPath, savePath);
    }
    if (!error.isEmpty()) QFile::remove(tempPath);
    return error;
}

bool IsDownloadTempOf(const QString& path, const QString& savePath) {
    // "." + name + ".part", then a number when that name was taken.
    const QFileInfo target(savePath);
    const QFileInfo candidate(path);
    if (candidate.absolutePath() != target.absolutePath()) return false;
    const QString stem = "." + target.fileName() + ".part";
    const QString name = candidate.fileName();
    if (!name.startsWith(stem)) return false;
    for (qsizetype i = stem.size(); i < name.size(); ++i)
        if (!name[i].isDigit()) return false;
    return true;
}

QByteArray FetchLeadingBytes(const QString& url, int maxBytes, const HttpOptions& options,
                             QString* error) {
    QByteArray data;
    if (!IsWebAddress(url)) {
        if (error)
            *error = QCoreApplication::translate("HttpClient",
                                                 "Only http and https addresses are fetched.");
        return data;
    }
    Sink sink;
    sink.buffer = &data;
    sink.limit = maxBytes;
    Answer answer;
    Pace pace;
    char detail[CURL_ERROR_SIZE] = {};
    QByteArray keep[3];
    CurlHandle c(PicturePool());
    if (!c) return data;
    HttpOptions o = options;
    o.maxBytes = std::max<qint64>(o.maxBytes, maxBytes);
    const QByteArray encoded = QUrl(url.trimmed()).toEncoded();
    const HeaderList headers = Configure(c.get(), encoded, o, &sink, &answer, &pace, keep);
    curl_easy_setopt(c.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(0));
    const QByteArray range = "0-" + QByteArray::number(maxBytes - 1);
    curl_easy_setopt(c.get(), CURLOPT_RANGE, range.constData());
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, detail);
    const CURLcode code = PerformPolitely(c.get(), url, o, answer, [&](int) {
        data.clear();
        sink.written = 0;
        sink.overLimit = false;
    });
    if (code != CURLE_OK && !sink.overLimit) {
        if (error) *error = Describe(code, sink, pace, detail, answer.status);
        data.clear();
    }
    return data;
}

PageResponse
FetchPage(const QString& url, const HttpOptions& options, qint64 maxBytes,
          const std::function<void(const QByteArray& contentType, const char*, size_t)>& onBody,
          const std::function<void(const QString&)>& onAddress, const KeepPicture& keepPicture) {
    PageResponse response;
    response.url = url;
    HttpOptions o = options;
    o.userName.clear(); // a browser sends credentials to no page unasked
    o.password.clear();
    o.maxBytes = 0;
    o.minAverageBytesPerSecond = 0; // the time limits are a picture's; pages have their own waits
    o.maxSeconds = 0;
    const auto first = ParseWebUrl(url.toStdString(), nullptr);
    constexpr int kMaxRedirects = 20;
    for (int hop = 0;; ++hop) {
        const auto parsed = ParseWebUrl(response.url.toStdString(), nullptr);
        if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) {
            response.error = QCoreApplication::translate(
                "HttpClient", "Only http and https addresses are loaded.");
            return response;
        }
        Answer answer;
        Pace pace;
        Sink sink;
        sink.limit = maxBytes;
        int attempt = 0;
        enum class Keep { Undecided, Yes, No };
        Keep keeping = keepPicture ? Keep::Undecided : Keep::No;
        sink.consume = [&](const char* data, size_t bytes) {
            // The headers are all in by the first piece of the body. The bodies of redirects,
            // of answers asked again and of anything but HTML and pictures are not read.
            if (IsRedirect(answer) || RetryPause(answer, attempt)) return false;
            if (IsPictureType(answer.contentType)) {
                // Enough of a picture to tell its size; the rest only when it is kept, else the
                // download thread fetches it.
                response.picture = true;
                const qsizetype room = kPictureHeaderBytes - response.pictureHead.size();
                if (room > 0) response.pictureHead.append(data, std::min(qsizetype(bytes), room));
                if (keeping != Keep::No) response.pictureBody.append(data, qsizetype(bytes));
                if (keeping == Keep::Undecided &&
                    response.pictureHead.size() >= kPictureHeaderBytes)
                    keeping =
                        keepPicture(response.url, response.pictureHead) ? Keep::Yes : Keep::No;
                if (keeping != Keep::No) return true;
                response.pictureBody.clear();
                return response.pictureHead.size() < kPictureHeaderBytes;
            }
            if (!IsHtmlType(answer.contentType)) return false;
            response.html = true;
            onBody(answer.contentType, data, bytes);
            return true;
        };
        char detail[CURL_ERROR_SIZE] = {};
        QByteArray keep[3];
        CurlHandle c(PagePool());
        if (!c) {
            response.error =
                QCoreApplication::translate("HttpClient", "The page could not be requested.");
            return response;
        }
        const QByteArray encoded = QByteArray::fromStdString(parsed->Serialize(false));
        const HeaderList headers = Configure(c.get(), encoded, o, &sink, &answer, &pace, keep);
        curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c.get(), CURLOPT_FAILONERROR, 0L);
        curl_easy_setopt(c.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(c.get(), CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(c.get(), CURLOPT_SHARE, PageCookies());
        // Turns the cookie engine on; a handle keeps it on when it is taken again.
        if (c.Fresh()) curl_easy_setopt(c.get(), CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, detail);
        response.html = false;
        response.picture = false;
        response.pictureHead.clear();
        response.pictureBody.clear();
        const CURLcode code = PerformPolitely(c.get(), response.url, o, answer, [&](int which) {
            attempt = which;
            response.picture = false;
            response.pictureHead.clear();
            response.pictureBody.clear();
            keeping = keepPicture ? Keep::Undecided : Keep::No;
            sink.written = 0;
            sink.overLimit = false;
            sink.stopped = false;
        });
        response.status = answer.status;
        response.contentType = answer.contentType;
        response.refresh = answer.refresh;
        if (IsRedirect(answer)) {
            if (hop >= kMaxRedirects) {
                response.error =
                    QCoreApplication::translate("HttpClient", "The page redirects too often.");
                return response;
            }
            auto next = ParseWebUrl(
                std::string_view(answer.location.constData(), size_t(answer.location.size())),
                &*parsed);
            if (!next || (next->scheme != "http" && next->scheme != "https")) {
                response.error = QCoreApplication::translate(
                    "HttpClient", "The page redirects to an address not loaded.");
                return response;
            }
            // A redirect without a fragment keeps the one the page was asked for with.
            if (!next->fragment && first) next->fragment = first->fragment;
            response.url = QString::fromStdString(next->Serialize());
            if (onAddress) onAddress(response.url);
            continue;
        }
        if (code != CURLE_OK && !sink.stopped && !sink.overLimit) {
            if (answer.status == 0) {
                response.error = QString::fromUtf8(detail[0] ? detail : curl_easy_strerror(code));
                return response;
            }
            // The answer broke off part-way: what came is the page, as far as it loaded.
            response.truncated = true;
        }
        response.truncated = response.truncated || sink.overLimit;
        // A picture shorter than its head is judged once it has all come.
        if (keeping == Keep::Undecided && response.picture)
            keeping = keepPicture(response.url, response.pictureHead) ? Keep::Yes : Keep::No;
        if (keeping != Keep::Yes || code != CURLE_OK || response.truncated || answer.status != 200)
            response.pictureBody.clear();
        return response;
    }
}

} // namespace grabber
