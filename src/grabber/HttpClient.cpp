#include "grabber/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace grabber {
namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

struct Sink {
    FILE* file = nullptr;         // file mode
    QByteArray* buffer = nullptr; // memory mode
    qint64 limit = 0;
    qint64 written = 0;
    bool overLimit = false;
    bool writeFailed = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->written + static_cast<qint64>(bytes) > sink->limit) {
        sink->overLimit = true;
        if (sink->buffer) sink->buffer->append(data, sink->limit - sink->written);
        sink->written = sink->limit;
        return 0; // ends the transfer
    }
    if (sink->buffer) {
        sink->buffer->append(data, static_cast<qsizetype>(bytes));
    } else if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
        sink->writeFailed = true;
        return 0;
    }
    sink->written += static_cast<qint64>(bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abort = static_cast<const std::atomic<bool>*>(user);
    return abort && abort->load() ? 1 : 0;
}

// The options shared by every request: schemes, redirects, headers, proxy, credentials, limits.
HeaderList Configure(CURL* c, const QByteArray& url, const HttpOptions& o, Sink* sink,
                     QByteArray* keep) {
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
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(o.connectTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(o.stallSeconds));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, sink);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(o.abort));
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

QString Describe(CURLcode code, const Sink& sink, const char* detail, CURL* c) {
    if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        return QStringLiteral("The picture is larger than the size limit.");
    if (sink.writeFailed) return QStringLiteral("The picture could not be written to disk.");
    if (code == CURLE_HTTP_RETURNED_ERROR) {
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        return QStringLiteral("The server answered HTTP %1.").arg(status);
    }
    return QString::fromUtf8(detail[0] ? detail : curl_easy_strerror(code));
}

// True when path names a file directly inside folder (no other folder, no "." or "..").
bool InsideFolder(const QString& path, const QString& folder) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || name == "." || name == ".." || folder.isEmpty()) return false;
    return QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace

void EnsureHttpReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsWebAddress(const QString& url) {
    const QString scheme = QUrl(url.trimmed()).scheme().toLower();
    return scheme == "http" || scheme == "https";
}

QString DownloadToFile(const QString& url, const QString& savePath, const QString& folder,
                       const HttpOptions& options) {
    if (!IsWebAddress(url)) return QStringLiteral("Only http and https addresses are fetched.");
    if (!InsideFolder(savePath, folder))
        return QStringLiteral("The path %1 lies outside the pictures folder.").arg(savePath);
    const QFileInfo target(savePath);
    const QString temp = QDir(target.absolutePath()).filePath("." + target.fileName() + ".part");
    QString tempPath = temp;
    FILE* file = nullptr;
    for (int n = 0; n < 1000 && !file; ++n) {
        tempPath = n == 0 ? temp : temp + QString::number(n);
        file = std::fopen(QFile::encodeName(tempPath).constData(), "wbx"); // never an existing one
        if (!file && errno != EEXIST) break;
    }
    if (!file) return QStringLiteral("Unable to create %1.").arg(savePath);

    Sink sink;
    sink.file = file;
    sink.limit = options.maxBytes;
    char detail[CURL_ERROR_SIZE] = {};
    QByteArray keep[3];
    CurlHandle c(curl_easy_init());
    CURLcode code = CURLE_FAILED_INIT;
    if (c) {
        const QByteArray encoded = QUrl(url.trimmed()).toEncoded();
        const HeaderList headers = Configure(c.get(), encoded, options, &sink, keep);
        curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, detail);
        code = curl_easy_perform(c.get());
    }
    const bool closed = std::fclose(file) == 0;
    QString error;
    if (code != CURLE_OK || !closed) {
        error = code == CURLE_OK ? QStringLiteral("The picture could not be written to disk.")
                                 : Describe(code, sink, detail, c.get());
    } else if (std::rename(QFile::encodeName(tempPath).constData(),
                           QFile::encodeName(savePath).constData()) != 0) {
        error = QStringLiteral("Unable to create %1.").arg(savePath);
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
        if (error) *error = QStringLiteral("Only http and https addresses are fetched.");
        return data;
    }
    Sink sink;
    sink.buffer = &data;
    sink.limit = maxBytes;
    char detail[CURL_ERROR_SIZE] = {};
    QByteArray keep[3];
    CurlHandle c(curl_easy_init());
    if (!c) return data;
    HttpOptions o = options;
    o.maxBytes = std::max<qint64>(o.maxBytes, maxBytes);
    const QByteArray encoded = QUrl(url.trimmed()).toEncoded();
    const HeaderList headers = Configure(c.get(), encoded, o, &sink, keep);
    curl_easy_setopt(c.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(0));
    const QByteArray range = "0-" + QByteArray::number(maxBytes - 1);
    curl_easy_setopt(c.get(), CURLOPT_RANGE, range.constData());
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, detail);
    const CURLcode code = curl_easy_perform(c.get());
    if (code != CURLE_OK && !sink.overLimit) {
        if (error) *error = Describe(code, sink, detail, c.get());
        data.clear();
    }
    return data;
}

} // namespace grabber
