/*
 * Start binds a listening socket on the loopback address and starts AcceptLoop, which gives each
 * accepted socket its own Serve thread, recorded in workers_ and openFds_. Serve reads one request
 * head, logs it, asks Dispatch for the routed response, waits out any delay or stall, then writes
 * the reply (sliced for a byte range when asked) and closes the socket. mutex_ guards routes, log,
 * open sockets and workers and is also the lock behind stopCv_, so Stop can wake every waiting
 * worker at once. The destructor calls Stop, so threads are joined before the object goes away.
 */
#include "httpserver.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Unlisted codes get the generic phrase "Status", so a handler may return any number.
const char* ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Serve stores header names through this and Request::Header looks them up through it, so "Range"
// and "range" find the same entry.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// send may write only part of the data, hence the loop; an error or closed peer ends it silently,
// and MSG_NOSIGNAL stops a vanished client from raising SIGPIPE.
void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

} // namespace

std::string TestHttpServer::Request::Header(const std::string& name) const {
    const auto it = headers.find(Lower(name));
    return it == headers.end() ? std::string() : it->second;
}

TestHttpServer::TestHttpServer() = default;

TestHttpServer::~TestHttpServer() {
    Stop();
}

// The fixed response is copied into the handler and returned unchanged for every request.
void TestHttpServer::Route(const std::string& path, Response response) {
    Route(path, [response](const Request&) { return response; });
}

void TestHttpServer::Route(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Routing the same path again replaces the earlier handler.
    routes_[path] = std::move(handler);
}

bool TestHttpServer::Start() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) return false;
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back the one it chose.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void TestHttpServer::Stop() {
    // Returns at once when never started or already stopped, so the destructor after an explicit
    // Stop does nothing.
    if (listenFd_ < 0) return;
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    if (acceptThread_.joinable()) acceptThread_.join();
    ::close(listenFd_);
    listenFd_ = -1;
    // Workers are swapped out under the lock but joined after it is released, because each Serve
    // takes mutex_ on its way out and would block forever otherwise.
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Shutting down each open socket unblocks workers waiting in recv or send.
        for (int fd : openFds_)
            ::shutdown(fd, SHUT_RDWR);
        workers.swap(workers_);
    }
    stopCv_.notify_all();
    for (auto& t : workers)
        t.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

int TestHttpServer::CountRequests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const Request& r) {
        // The query is cut off first, so "/a?x=1" counts for "/a"; a proxy-style full address is
        // compared whole.
        return r.target.substr(0, r.target.find('?')) == path;
    }));
}

void TestHttpServer::AcceptLoop() {
    while (!stopping_) {
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        // A failed accept is retried unless Stop shut the listener.
        if (fd < 0) {
            if (stopping_) return;
            continue;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // The socket is recorded before its worker starts, so Stop can shut it down even if Serve
        // has not begun.
        openFds_.push_back(fd);
        workers_.emplace_back([this, fd] { Serve(fd); });
    }
}

TestHttpServer::Response TestHttpServer::Dispatch(const Request& request) {
    std::string path = request.target.substr(0, request.target.find('?'));
    if (path.rfind("http://", 0) == 0) { // a proxy request names the whole address
        const size_t slash = path.find('/', 7);
        path = slash == std::string::npos ? "/" : path.substr(slash);
    }
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = routes_.find(path);
        if (it != routes_.end()) handler = it->second;
    }
    // The handler runs outside the lock, so it may itself call Route or Requests.
    if (handler) return handler(request);
    Response notFound;
    notFound.status = 404;
    notFound.body = "<html><body>not found</body></html>";
    return notFound;
}

void TestHttpServer::Serve(int fd) {
    const int now = ++active_;
    int seen = maxConcurrent_;
    // Raises maxConcurrent_ to this count; compare_exchange_weak reloads seen on failure, so the
    // loop ends once the stored maximum is at least now.
    while (now > seen && !maxConcurrent_.compare_exchange_weak(seen, now)) {
    }

    std::string buffer;
    char chunk[4096];
    // Reads until the blank line ending the head, 64 KiB, or the peer closes; without a complete
    // head nothing is logged or answered, and any request body is never read.
    while (buffer.find("\r\n\r\n") == std::string::npos && buffer.size() < 65536) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    const size_t end = buffer.find("\r\n\r\n");
    if (end != std::string::npos) {
        Request request;
        size_t lineEnd = buffer.find("\r\n");
        const std::string first = buffer.substr(0, lineEnd);
        const size_t sp1 = first.find(' ');
        const size_t sp2 = first.find(' ', sp1 + 1);
        request.method = first.substr(0, sp1);
        // For "GET /a?b HTTP/1.1", method is "GET" and target is "/a?b".
        request.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t pos = lineEnd + 2;
        while (pos < end) {
            lineEnd = buffer.find("\r\n", pos);
            const std::string line = buffer.substr(pos, lineEnd - pos);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                // Only leading spaces are stripped; a repeated header name keeps its last value.
                request.headers[Lower(line.substr(0, colon))] = value;
            }
            pos = lineEnd + 2;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            log_.push_back(request);
        }
        Response response = Dispatch(request);
        // The longer of the response's own delay and the delay set for all responses wins.
        const int delay = std::max(response.delayMs, globalDelayMs_.load());
        std::unique_lock<std::mutex> lock(mutex_);
        if (response.stall) {
            // A stall waits only for Stop; the timed wait below also ends early when Stop
            // notifies.
            stopCv_.wait(lock, [this] { return stopping_.load(); });
        } else if (delay > 0) {
            stopCv_.wait_for(lock, std::chrono::milliseconds(delay),
                             [this] { return stopping_.load(); });
        }
        lock.unlock();
        // After Stop, nothing is sent and the socket is just closed.
        if (!stopping_) {
            std::string body = response.body;
            int status = response.status;
            std::string extra;
            const std::string range = request.Header("range");
            // Only 200 responses are sliced. With a 10-byte body, "bytes=2-5" gives bytes 2 to 5,
            // "Content-Range: bytes 2-5/10" and 206; "bytes=4-" keeps to at 9; a start at or past
            // 10 leaves a plain 200.
            if (response.honourRange && status == 200 && range.rfind("bytes=", 0) == 0) {
                const size_t dash = range.find('-');
                const size_t from = std::stoul(range.substr(6, dash - 6));
                size_t to = body.empty() ? 0 : body.size() - 1;
                if (dash + 1 < range.size()) to = std::min(to, std::stoul(range.substr(dash + 1)));
                if (from < body.size()) {
                    extra = "Content-Range: bytes " + std::to_string(from) + "-" +
                            std::to_string(to) + "/" + std::to_string(body.size()) + "\r\n";
                    body = body.substr(from, to - from + 1);
                    status = 206;
                }
            }
            std::string head = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) +
                               "\r\nContent-Type: " + response.contentType +
                               "\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n" + extra;
            for (const auto& [name, value] : response.headers)
                head += name + ": " + value + "\r\n";
            head += "\r\n";
            // For HEAD the Content-Length above still gives the full body length, but no body is
            // sent.
            if (request.method == "HEAD") body.clear();
            if (response.trickleMs <= 0) {
                SendAll(fd, head + body);
            } else {
                SendAll(fd, head);
                // One byte at a time, each followed by a wait on stopCv_, so Stop cuts a slow
                // transfer short.
                for (size_t i = 0; i < body.size() && !stopping_; ++i) {
                    if (::send(fd, body.data() + i, 1, MSG_NOSIGNAL) != 1) break;
                    std::unique_lock<std::mutex> wait(mutex_);
                    stopCv_.wait_for(wait, std::chrono::milliseconds(response.trickleMs),
                                     [this] { return stopping_.load(); });
                }
            }
        }
    }
    ::shutdown(fd, SHUT_WR);
    {
        // Removed before close, so Stop never shuts down a descriptor number the system has
        // reused.
        std::lock_guard<std::mutex> lock(mutex_);
        openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    }
    ::close(fd);
    --active_;
}
