#include "services/backend/backend_server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/core/log.h"
#include "engine/io/json_record.h"
#include "services/backend/backend_core.h"

namespace services::backend {
namespace {

constexpr size_t kMaxBody = 2 * 1024 * 1024;

std::string Bearer(const httplib::Request& req) {
    std::string h = req.get_header_value("Authorization");
    return h.rfind("Bearer ", 0) == 0 ? h.substr(7) : "";
}

Json ParseBody(const std::string& text) {
    if (engine::Json::NestsDeeperThan(text, kMaxDepth + 8)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

// The events of one live query, handed from the committing thread to the stream's thread.
struct Stream {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::string> events;
};

}  // namespace

struct BackendServer::Impl {
    std::shared_ptr<BackendCore> core;
    httplib::Server server;
    // Set by Stop: open streams end at their next beat, so the workers can be joined.
    std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);
};

BackendServer::BackendServer(std::shared_ptr<BackendCore> core) : impl_(std::make_unique<Impl>()) {
    impl_->core = std::move(core);
    auto& svr = impl_->server;
    svr.set_payload_max_length(kMaxBody);
    // Each live query holds a worker for as long as its stream is open.
    svr.new_task_queue = [] { return new httplib::ThreadPool(64); };
    svr.set_read_timeout(10, 0);
    svr.set_write_timeout(10, 0);
    // Small answers on a kept-alive connection must not wait for the next packet's acknowledgement (Nagle).
    svr.set_tcp_nodelay(true);
    BackendCore* core_ = impl_->core.get();

    svr.Post(R"(/v1/([a-zA-Z.]+))", [core_](const httplib::Request& req, httplib::Response& res) {
        std::string op = req.matches[1];
        Json request = ParseBody(req.body);
        Json answer;
        if (request.is_discarded()) {
            engine::Log::Warning("Backend: refused " + op + ": malformed or too deeply nested JSON");
            answer = {{"ok", false},
                      {"error", "The request is not valid JSON or nests too deeply."},
                      {"code", "invalid-argument"}};
        } else {
            answer = core_->Handle(op, request, Bearer(req));
        }
        res.status = answer.value("ok", false) ? 200 : (answer.value("code", "") == "invalid-argument" ? 400 : 200);
        res.set_content(answer.dump(), "application/json");
    });

    auto stopping = impl_->stopping;
    svr.Get("/v1/listen", [core_, stopping](const httplib::Request& req, httplib::Response& res) {
        Json query = ParseBody(req.get_param_value("q"));
        auto stream = std::make_shared<Stream>();
        std::string error;
        int id = query.is_object() ? core_->Listen(
                                         query, Bearer(req),
                                         [stream](const Json& answer) {
                                             std::lock_guard lock(stream->mutex);
                                             stream->events.push_back("data: " + answer.dump() + "\n\n");
                                             stream->cv.notify_all();
                                         },
                                         error)
                                   : 0;
        if (!id) {
            if (error.empty()) error = "The query is not valid JSON.";
            engine::Log::Warning("Backend: listener refused: " + error);
            res.status = 403;
            res.set_content(Json{{"ok", false}, {"error", error}, {"code", "permission-denied"}}.dump(),
                            "application/json");
            return;
        }
        res.set_header("Cache-Control", "no-cache");
        res.set_chunked_content_provider(
            "text/event-stream",
            [stream, stopping](size_t, httplib::DataSink& sink) {
                if (*stopping) return false;
                std::unique_lock lock(stream->mutex);
                stream->cv.wait_for(lock, std::chrono::seconds(1), [&] { return !stream->events.empty(); });
                if (stream->events.empty()) {
                    static const std::string keepAlive = ": keep-alive\n\n";
                    return sink.write(keepAlive.data(), keepAlive.size());
                }
                while (!stream->events.empty()) {
                    std::string e = std::move(stream->events.front());
                    stream->events.pop_front();
                    if (!sink.write(e.data(), e.size())) return false;
                }
                return true;
            },
            [core_, id](bool) { core_->StopListening(id); });
    });
}

BackendServer::~BackendServer() = default;

int BackendServer::Bind(const ServerOptions& options) {
    if (options.port == 0) return impl_->server.bind_to_any_port(options.bind);
    return impl_->server.bind_to_port(options.bind, options.port) ? options.port : -1;
}

void BackendServer::Serve() { impl_->server.listen_after_bind(); }
void BackendServer::Stop() {
    *impl_->stopping = true;
    impl_->server.stop();
}

}  // namespace services::backend
