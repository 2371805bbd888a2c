#pragma once
// A tiny HTTP server on 127.0.0.1 (ephemeral port) for tests: fixed answers per path, delays, headers such as
// "Date", and transfers cut in the middle. Unknown paths answer 404. It runs on its own thread until destroyed.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/http.h"

namespace httplib {
class Server;
}

namespace testing_support {

// The answer for one path.
struct HttpRoute {
    int status = 200;
    std::string body;
    engine::HttpHeaders headers;  // e.g. {"Date", "Mon, 05 Feb 2024 10:00:00 GMT"}
    double delaySeconds = 0;      // wait before answering (cut short when the server stops)
    long cutAfterBytes = -1;      // >= 0: announce the whole body, send this many bytes, then drop the connection
};

class HttpTestServer {
  public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;
    // Sets the answer of `path` (path without query).
    void Set(const std::string& path, HttpRoute route);
    void Respond(const std::string& path, int status, std::string body, engine::HttpHeaders headers = {});
    // Requests seen for `path`.
    int Hits(const std::string& path) const;
    // Headers of the last request for `path`.
    engine::HttpHeaders LastRequestHeaders(const std::string& path) const;
    // Full target (path and query) of the last request for `path`.
    std::string LastTarget(const std::string& path) const;
    // Stops listening; later requests are refused.
    void Stop();

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, HttpRoute> routes_;
    std::map<std::string, int> hits_;
    std::map<std::string, engine::HttpHeaders> lastHeaders_;
    std::map<std::string, std::string> lastTarget_;
};

// Runs engine frames of `dt` until `done()` holds or `maxRealSeconds` of real time passed, waiting on the network
// between frames instead of spinning. True when `done()` held.
bool RunFramesUntil(const std::function<bool()>& done, double maxRealSeconds = 5.0, float dt = 0.02f);

}  // namespace testing_support
