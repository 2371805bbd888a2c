/*
 * Serves canned GET responses on loopback from a background thread, and steps the engine while a
 * test waits for a result. Tests fill the route table and read back hits and last requests by
 * path, while the handler uses the same maps on the server's threads, so mutex_ guards them all.
 * The constructor returns once the server accepts connections or its wait runs out; Stop wakes
 * delayed handlers before joining the thread.
 */
#include "http_test_server.h"

#include <httplib.h>

#include <chrono>

#include "engine/core/engine.h"

namespace testing_support {

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        HttpRoute route;
        bool found = false;
        {
            std::unique_lock lock(mutex_);
            // Counted before the lookup, so requests answered with 404 count too. The key has no
            // query: /a?x=1 and /a share one entry, and only lastTarget_ keeps the query.
            hits_[req.path]++;
            engine::HttpHeaders seen;
            for (const auto& [k, v] : req.headers) seen.emplace_back(k, v);
            lastHeaders_[req.path] = std::move(seen);
            lastTarget_[req.path] = req.target;
            auto it = routes_.find(req.path);
            if (it != routes_.end()) {
                // A copy, so the response is built without the lock and a Set during the delay
                // changes only later requests.
                route = it->second;
                found = true;
            }
            // The wait releases mutex_, so other requests and the test's calls go on meanwhile.
            // Stop cuts the delay short, and the response is still prepared.
            if (found && route.delaySeconds > 0)
                stopped_.wait_for(lock, std::chrono::duration<double>(route.delaySeconds),
                                  [this] { return stopping_; });
        }
        if (!found) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.status = route.status;
        for (const auto& [k, v] : route.headers) res.set_header(k, v);
        if (route.cutAfterBytes < 0) {
            res.set_content(route.body, "application/octet-stream");
            return;
        }
        // The provider runs after this handler has returned, when route is gone, so the lambda
        // shares ownership of the body.
        auto body = std::make_shared<std::string>(route.body);
        size_t cut = static_cast<size_t>(route.cutAfterBytes);
        // The full size is announced even when less is sent. With a 10-byte body and a cut of 4,
        // the first call writes 4 bytes and the next, at offset 4, fails, so the client sees a
        // broken transfer. A cut at or past the end sends the whole body.
        res.set_content_provider(body->size(), "application/octet-stream",
                                 [body, cut](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset >= cut) return false;  // drop the connection mid-body
                                     sink.write(body->data() + offset, std::min(cut, body->size()) - offset);
                                     return true;
                                 });
    });
    // One request per connection, so stopping never waits for an idle keep-alive connection.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stop() only works once the accept loop runs.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (port_ > 0 && !server_->is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
}

HttpTestServer::~HttpTestServer() { Stop(); }

void HttpTestServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a handler about to wait cannot miss the wake-up.
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    // The joinable check lets the destructor call Stop again after a test already has.
    if (thread_.joinable()) thread_.join();
}

std::string HttpTestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpTestServer::Set(const std::string& path, HttpRoute route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

void HttpTestServer::Respond(const std::string& path, int status, std::string body, engine::HttpHeaders headers) {
    HttpRoute r;
    r.status = status;
    r.body = std::move(body);
    r.headers = std::move(headers);
    Set(path, std::move(r));
}

int HttpTestServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

engine::HttpHeaders HttpTestServer::LastRequestHeaders(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = lastHeaders_.find(path);
    return it == lastHeaders_.end() ? engine::HttpHeaders{} : it->second;
}

std::string HttpTestServer::LastTarget(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = lastTarget_.find(path);
    return it == lastTarget_.end() ? std::string() : it->second;
}

bool RunFramesUntil(const std::function<bool()>& done, double maxRealSeconds, float dt) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxRealSeconds);
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // tick, and the last tick's effect still counts. The limit is real time, while dt is what each
    // tick is given, however long it took.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        engine::Http::WaitForActivity(5);
        engine::Engine::Tick(dt);
    }
    return true;
}

}  // namespace testing_support
