#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server for tests, listening on 127.0.0.1 only, on a port the system picks.
// Every connection is served on its own thread and closed after one response. Handlers run on
// those threads; the server keeps a log of the requests it received.
class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;                         // path and query as sent
        std::map<std::string, std::string> headers; // names lower-cased
        std::string Header(const std::string& name) const;
    };
    struct Response {
        int status = 200;
        std::string contentType = "text/html";
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        int delayMs = 0;         // before the response is sent
        bool stall = false;      // never answer; the connection stays open until Stop
        bool honourRange = true; // answer "Range: bytes=a-b" with 206 and the slice
        int trickleMs = 0;       // when set, the body goes out one byte every trickleMs
    };
    using Handler = std::function<Response(const Request&)>;

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Exact path (without query) to a fixed response or a handler; the fallback answers 404.
    void Route(const std::string& path, Response response);
    void Route(const std::string& path, Handler handler);
    void SetDelayForAll(int ms) { globalDelayMs_ = ms; }

    bool Start(); // binds and listens; false when that fails
    void Stop();  // closes the listener and every open connection, joins all threads

    int Port() const { return port_; }
    std::string Url(const std::string& path) const; // "http://127.0.0.1:<port>" + path

    std::vector<Request> Requests() const;
    int CountRequests(const std::string& path) const;
    int MaxConcurrent() const { return maxConcurrent_; }

private:
    void AcceptLoop();
    void Serve(int fd);
    Response Dispatch(const Request& request);

    int listenFd_ = -1;
    int port_ = 0;
    std::thread acceptThread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> globalDelayMs_{0};
    std::atomic<int> active_{0};
    std::atomic<int> maxConcurrent_{0};

    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    std::map<std::string, Handler> routes_;
    std::vector<Request> log_;
    std::vector<int> openFds_;
    std::vector<std::thread> workers_;
};
