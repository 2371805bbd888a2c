#include "services/backend/backend_server.h"

// clang-format off
#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>  // before Asio: its headers of this release use std::exchange without it
// clang-format on

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cmath>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/json_record.h"
#include "services/backend/backend_core.h"
#include "services/backend/client_address.h"

namespace services::backend {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

constexpr size_t kMaxBody = 2 * 1024 * 1024;
constexpr size_t kMaxHeader = 16 * 1024;
// Events (and their bytes) a stream may hold for a reader that does not keep up; past either the stream is closed
// (one event alone always goes; the client reconnects and reads the whole answer), so a reader that never reads costs
// the server little.
constexpr size_t kMaxQueuedEvents = 512;
// Live-query answers posted to the loop and not yet taken, past which the notifier waits (50 us at a time, at most
// 10 ms per answer).
constexpr int64_t kMaxAnswersInFlight = 16;
constexpr int kMaxAnswerWaits = 200;
constexpr size_t kMaxQueuedBytes = 4 * 1024 * 1024;

Json ParseBody(const std::string& text) {
    if (engine::Json::NestsDeeperThan(text, kMaxDepth + 8)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

std::string Bearer(const http::request<http::string_body>& req) {
    auto it = req.find(http::field::authorization);
    if (it == req.end()) return "";
    std::string h(it->value());
    return h.rfind("Bearer ", 0) == 0 ? h.substr(7) : "";
}

bool ValidOp(std::string_view op) {
    if (op.empty() || op.size() > 64) return false;
    for (char c : op)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '.') return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of `name` in a URL query string, percent-decoded ("+" is a space); none when absent or malformed.
std::optional<std::string> QueryParam(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        size_t eq = pair.find('=');
        if (pair.substr(0, eq) != name) continue;
        std::string_view raw = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '+') {
                out += ' ';
            } else if (raw[i] == '%') {
                if (i + 2 >= raw.size()) return std::nullopt;
                int hi = HexValue(raw[i + 1]), lo = HexValue(raw[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
            } else {
                out += raw[i];
            }
        }
        return out;
    }
    return std::nullopt;
}

// A password hash runs at a lower priority than the loop and the request workers: on a busy machine a storm of
// sign-ups then takes its own time, not the other requests'.
void LowerHashingPriority() {
    static thread_local bool lowered = false;
    if (lowered) return;
    lowered = true;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
}

// The stream loop's threads yield to the request loop and workers too (less than hashing does): on a busy machine
// a crowd's sends then take the spare time, and a request's answer does not wait for a core behind them.
void LowerStreamPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5); }

// Refusals of slow or broken clients are logged at most once a second, so a crowd of them cannot flood the log.
void LogThrottled(const std::string& line) {
    static std::atomic<int64_t> last{0};
    int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    int64_t prev = last.load();
    if (now != prev && last.compare_exchange_strong(prev, now)) engine::Log::Warning(line);
}

}  // namespace

std::string HttpDate(int64_t unixSeconds) {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday % 7], tm.tm_mday,
                  months[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

struct BackendServer::Impl {
    std::shared_ptr<BackendCore> core;
    ServerOptions options;
    std::atomic<int> hashesQueued{0};
    std::atomic<bool> stopping{false};
    std::atomic<int> connections{0};
    // Live-query answers posted to their streams and not yet taken, shared with the listeners' callbacks (which
    // the core may still call while this server goes).
    struct AnswersInFlight {
        std::atomic<int64_t> count{0};
        std::atomic<bool> stopped{false};  // the loop takes no more: nobody waits for it
    };
    std::shared_ptr<AnswersInFlight> answersInFlight = std::make_shared<AnswersInFlight>();
    // Set when the server speaks TLS (its certificate and key from the options).
    std::unique_ptr<net::ssl::context> tls;

    // Open connections per address.
    std::mutex addressMutex;
    std::map<std::string, int> connectionsPerAddress;
    bool AddConnection(const std::string& address) {
        // A trusted front carries many clients on its connections; each is limited by its own address per request.
        const auto& fronts = options.trustedFronts;
        if (std::find(fronts.begin(), fronts.end(), address) != fronts.end()) return true;
        std::lock_guard lock(addressMutex);
        int& n = connectionsPerAddress[address];
        if (n >= options.maxConnectionsPerAddress) {
            if (n == 0) connectionsPerAddress.erase(address);
            return false;
        }
        ++n;
        return true;
    }
    void RemoveConnection(const std::string& address) {
        std::lock_guard lock(addressMutex);
        auto it = connectionsPerAddress.find(address);
        if (it != connectionsPerAddress.end() && --it->second <= 0) connectionsPerAddress.erase(it);
    }

    // Sign-ups per address: a bucket of `signupsPerAddress` that refills as many a minute. Answers 0 when one more
    // may go, else the seconds to wait.
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point at;
    };
    std::map<std::string, Bucket> signups;
    int TakeSignup(const std::string& address) {
        const int most = std::max(1, options.signupsPerAddress);
        const double perSecond = most / 60.0;
        auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(addressMutex);
        if (signups.size() > 100000) {
            // Full buckets hold nothing worth keeping.
            for (auto it = signups.begin(); it != signups.end();)
                it = it->second.tokens + std::chrono::duration<double>(now - it->second.at).count() * perSecond >= most
                         ? signups.erase(it)
                         : std::next(it);
        }
        auto [it, added] = signups.try_emplace(address, Bucket{static_cast<double>(most), now});
        Bucket& b = it->second;
        b.tokens = std::min<double>(most, b.tokens + std::chrono::duration<double>(now - b.at).count() * perSecond);
        b.at = now;
        if (b.tokens >= 1) {
            b.tokens -= 1;
            return 0;
        }
        return std::max(1, static_cast<int>(std::ceil((1 - b.tokens) / perSecond)));
    }

    // Open streams: overall, per account (or address when signed out), per address, and the core's listener ids.
    std::mutex streamMutex;
    int streams = 0;
    std::map<std::string, int> streamsPerKey;
    std::map<std::string, int> streamsPerAddress;
    std::set<int> listenerIds;

    // On a worker: the account's bound is also asked of the database when the core shares it with other servers.
    bool ReserveStream(const std::string& key, const std::string& address) {
        {
            std::lock_guard lock(streamMutex);
            if (streams >= options.maxStreams) return false;
            if (streamsPerKey[key] >= options.maxStreamsPerAccount) return false;
            if (streamsPerAddress[address] >= options.maxStreamsPerAddress) return false;
            ++streams;
            ++streamsPerKey[key];
            ++streamsPerAddress[address];
        }
        if (core->ReserveSharedStream(key, options.maxStreamsPerAccount)) return true;
        ReleaseLocal(key, address);
        return false;
    }
    // From any thread: the database's count is released on a worker, never on the loop.
    void ReleaseStream(const std::string& key, const std::string& address) {
        ReleaseLocal(key, address);
        if (core->SharesStreamBounds()) net::post(*workers, [c = core, key] { c->ReleaseSharedStream(key); });
    }
    void ReleaseLocal(const std::string& key, const std::string& address) {
        std::lock_guard lock(streamMutex);
        --streams;
        if (--streamsPerKey[key] <= 0) streamsPerKey.erase(key);
        if (--streamsPerAddress[address] <= 0) streamsPerAddress.erase(address);
    }

    std::string Now() const { return HttpDate(SystemNowNanos() / 1'000'000'000); }

    // Requests the loop's own threads may run at once (the loop runs that many threads beyond `ioThreads`).
    std::atomic<int> inlineSlots{0};
    bool TakeInlineSlot() {
        int free = inlineSlots.load();
        while (free > 0)
            if (inlineSlots.compare_exchange_weak(free, free - 1)) return true;
        return false;
    }

    void Accept();
    void WatchStop();

    // Last, so destroyed first: the connections still waiting in the loops at the end give their counts back to
    // the members above as the loops go. Live-query streams are written on a loop of their own (`streamLoop`), so
    // a crowd's thousands of sends never stand between a request and its answer.
    net::io_context streamLoop;
    net::io_context ioc;
    tcp::acceptor acceptor{ioc};
    std::unique_ptr<net::thread_pool> workers;
    std::unique_ptr<net::thread_pool> hashers;
    net::steady_timer stopCheck{ioc};
    net::steady_timer acceptPause{ioc};
};

namespace {

// One client's connection, over plain TCP or TLS (`Stream`).
template <class Stream>
class Connection : public std::enable_shared_from_this<Connection<Stream>> {
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

  public:
    // `address` holds one of its address's connections (AddConnection), given back when this one goes; `tls` is
    // the server's TLS context for a TLS stream.
    template <class... Tls>
    Connection(tcp::socket socket, std::string address, BackendServer::Impl& server, Tls&... tls)
        : stream_(std::move(socket), tls...),
          server_(server),
          address_(std::move(address)),
          ping_(stream_.get_executor()) {
        peer_ = address_;
        ++server_.connections;
    }
    ~Connection() {
        --server_.connections;
        server_.RemoveConnection(peer_);
        EndStream();
    }

    void Start() {
        if constexpr (kTls) {
            // The handshake counts as the first request's wait: a client that never finishes it is closed.
            Tcp().expires_after(server_.options.firstRequestTimeout);
            stream_.async_handshake(
                net::ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code ec) {
                    if (ec) {
                        LogThrottled("Backend: a TLS handshake failed (" + self->address_ + "): " + ec.message());
                        return self->Close();
                    }
                    self->WaitForRequest();
                });
        } else {
            WaitForRequest();
        }
    }

  private:
    using Request = http::request<http::string_body>;

    beast::tcp_stream& Tcp() { return beast::get_lowest_layer(stream_); }

    // Waits (up to the idle time) for the first byte of the next request; the request deadline runs from there.
    void WaitForRequest() {
        if (buffer_.size() > 0) return ReadRequest();
        Tcp().expires_after(served_ ? server_.options.idleTimeout : server_.options.firstRequestTimeout);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = this->shared_from_this()](beast::error_code ec, size_t n) {
                                    if (ec) return self->Close();
                                    self->buffer_.commit(n);
                                    self->ReadRequest();
                                });
    }

    void ReadRequest() {
        parser_.emplace();
        parser_->header_limit(kMaxHeader);
        parser_->body_limit(kMaxBody);
        Tcp().expires_after(server_.options.requestDeadline);
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code ec, size_t) { self->OnRequest(ec); });
    }

    void OnRequest(beast::error_code ec) {
        if (ec == http::error::body_limit) {
            LogThrottled("Backend: refused a request body over 2 MiB");
            return Answer(http::status::payload_too_large, Refusal("The request is too large.", "invalid-argument"),
                          false);
        }
        if (ec == beast::error::timeout) {
            LogThrottled("Backend: a request did not arrive whole in time; connection closed (" + address_ + ")");
            return Close();
        }
        if (ec) return Close();
        Request req = parser_->release();
        address_ = ForwardedClient(peer_, std::string(req["X-Forwarded-For"]), server_.options.trustedFronts);
        served_ = true;
        Tcp().expires_never();
        keepAlive_ = req.keep_alive();
        std::string_view target(req.target().data(), req.target().size());
        if (req.method() == http::verb::post && target.rfind("/v1/", 0) == 0 && ValidOp(target.substr(4)))
            return RunOperation(std::string(target.substr(4)), req);
        if (req.method() == http::verb::get && (target == "/v1/listen" || target.rfind("/v1/listen?", 0) == 0))
            return OpenStream(target.size() > 11 ? target.substr(11) : std::string_view(), req);
        Answer(http::status::not_found, Refusal("Unknown operation.", "not-found"), keepAlive_);
    }

    static Json Refusal(const std::string& error, const std::string& code) {
        return {{"ok", false}, {"error", error}, {"code", code}};
    }

    // Operations that hash or check a password (a link names the password provider in its body).
    static bool HashesPassword(const std::string& op, const std::string& body) {
        return op == "auth.emailSignIn" || op == "auth.emailCreate" ||
               (op == "auth.link" && body.find("password") != std::string::npos);
    }

    void RunOperation(std::string op, Request& req) {
        // The clock is answered here: a front's health check never waits for a worker.
        if (op == "time") return Answer(http::status::ok, server_.core->Handle(op, Json::object(), ""), keepAlive_);
        const bool hashing = HashesPassword(op, req.body());
        if (hashing && server_.hashesQueued.load() >= server_.options.maxQueuedHashes) {
            LogThrottled("Backend: refused " + op + ": too many password checks waiting");
            return Answer(http::status::too_many_requests,
                          Refusal("The server is busy; try again shortly.", "too-many-requests"), keepAlive_, 1);
        }
        if (op == "auth.anonymous" || op == "auth.emailCreate") {
            if (int wait = server_.TakeSignup(address_)) {
                LogThrottled("Backend: refused a sign-up: too many from " + address_);
                return Answer(http::status::too_many_requests,
                              Refusal("Too many new accounts from this address; try again later.", "too-many-requests"),
                              keepAlive_, wait);
            }
        }
        // The loop thread that read the request runs it while fewer than `workers` run so: the loop has that many
        // threads more than it needs, and a hand-off to a worker and back cost two wake-ups per request. Past
        // that a request waits in the workers' queue.
        if (!hashing && server_.TakeInlineSlot()) {
            Json answer;
            {
                struct Slot {
                    std::atomic<int>& free;
                    ~Slot() { ++free; }
                } slot{server_.inlineSlots};
                answer = Run(op, req.body(), Bearer(req), address_, &server_);
            }
            return Answer(StatusOf(answer), answer, keepAlive_);
        }
        auto work = [self = this->shared_from_this(), op = std::move(op), body = std::move(req.body()),
                     token = Bearer(req)]() mutable {
            Json answer = Run(op, body, token, self->address_, &self->server_);
            auto status = StatusOf(answer);
            net::post(self->stream_.get_executor(),
                      [self, status, answer = std::move(answer)] { self->Answer(status, answer, self->keepAlive_); });
        };
        if (!hashing) return net::post(*server_.workers, std::move(work));
        ++server_.hashesQueued;
        net::post(*server_.hashers, [work = std::move(work), &server = server_]() mutable {
            LowerHashingPriority();
            work();
            --server.hashesQueued;
        });
    }

    static Json Run(const std::string& op, const std::string& body, const std::string& token,
                    const std::string& address, BackendServer::Impl* server) {
        Json request = ParseBody(body);
        if (request.is_discarded()) {
            engine::Log::Warning("Backend: refused " + op + ": malformed or too deeply nested JSON");
            return Refusal("The request is not valid JSON or nests too deeply.", "invalid-argument");
        }
        return server->core->Handle(op, request, token, address);
    }
    static http::status StatusOf(const Json& answer) {
        return answer.value("ok", false) || answer.value("code", "") != "invalid-argument" ? http::status::ok
                                                                                           : http::status::bad_request;
    }

    void Answer(http::status status, const Json& answer, bool keepAlive, int retryAfterSeconds = 0) {
        auto res = std::make_shared<http::response<http::string_body>>(status, 11);
        res->set(http::field::date, server_.Now());
        if (retryAfterSeconds > 0) res->set(http::field::retry_after, std::to_string(retryAfterSeconds));
        res->set(http::field::content_type, "application/json");
        res->keep_alive(keepAlive);
        res->body() = answer.dump();
        res->prepare_payload();
        Tcp().expires_after(server_.options.requestDeadline);
        http::async_write(stream_, *res, [self = this->shared_from_this(), res](beast::error_code ec, size_t) {
            if (ec) return self->Close();
            if (!res->keep_alive()) return self->Linger();
            self->WaitForRequest();
        });
    }

    // Closes after the answer without a reset: what the client still sends (a refused body) is read and dropped
    // while it keeps coming (a pause of 2 s or 64 MiB ends it), so that it gets to read the answer. A fixed
    // deadline cut a slow sender off mid-body on a busy machine, and the reset lost it the answer.
    void Linger() {
        beast::error_code ec;
        Tcp().socket().shutdown(tcp::socket::shutdown_send, ec);
        drained_ = 0;
        DrainInput();
    }
    void DrainInput() {
        constexpr size_t kMaxDrained = 64u * 1024 * 1024;
        buffer_.clear();
        Tcp().expires_after(std::chrono::seconds(2));
        stream_.async_read_some(buffer_.prepare(16384),
                                [self = this->shared_from_this()](beast::error_code ec, size_t n) {
                                    self->drained_ += n;
                                    if (ec || self->drained_ > kMaxDrained) return self->Close();
                                    self->DrainInput();
                                });
    }

    // --- Live queries.

    void OpenStream(std::string_view queryString, Request& req) {
        auto q = QueryParam(queryString, "q");
        Json query = q ? ParseBody(*q) : Json(Json::value_t::discarded);
        if (!query.is_object()) {
            LogThrottled("Backend: listener refused: the query is not valid JSON");
            return Answer(http::status::bad_request, Refusal("The query is not valid JSON.", "invalid-argument"),
                          false);
        }
        MoveToStreamLoop();
        auto work = [self = this->shared_from_this(), query = std::move(query), token = Bearer(req)] {
            auto& server = self->server_;
            auto caller = server.core->CallerOf(token);
            if (!caller) {
                engine::Log::Warning("Backend: listener refused: expired or forged identity token");
                return self->PostRefusal(http::status::unauthorized,
                                         Refusal("The identity token is expired or invalid.", "unauthenticated"));
            }
            std::string key = caller->empty() ? "address:" + self->address_ : "uid:" + *caller;
            if (!server.ReserveStream(key, self->address_)) {
                LogThrottled("Backend: listener refused: too many open streams (" + key + ")");
                return self->PostRefusal(http::status::too_many_requests,
                                         Refusal("Too many open live queries.", "resource-exhausted"));
            }
            std::weak_ptr<Connection> weak = self;
            auto executor = self->stream_.get_executor();
            std::string error, code;
            int id = server.core->Listen(
                query, token,
                [weak, executor, inFlight = server.answersInFlight](const BackendCore::ListenAnswer& answer) {
                    // One text for every stream the answer is the same for.
                    auto event = answer.Event();
                    bool last = !answer.value().value("ok", false);
                    // The notifier hands a crowd's answers over at the pace the loop takes them: a burst of
                    // thousands queued at once kept every request's answer waiting behind it. The changes
                    // meanwhile gather into the next pass.
                    for (int waited = 0; inFlight->count.load() >= kMaxAnswersInFlight && !inFlight->stopped &&
                                         waited < kMaxAnswerWaits;
                         ++waited)
                        std::this_thread::sleep_for(std::chrono::microseconds(50));
                    ++inFlight->count;
                    net::post(executor, [weak, event = std::move(event), last, inFlight]() mutable {
                        if (auto c = weak.lock()) c->PushEvent(std::move(event), last);
                        --inFlight->count;
                    });
                },
                error, &code);
            if (!id) {
                server.ReleaseStream(key, self->address_);
                engine::Log::Warning("Backend: listener refused: " + error);
                // A store that cannot answer now is no refusal of the query: the client tries again.
                return self->PostRefusal(code == "unauthenticated"    ? http::status::unauthorized
                                         : code == "invalid-argument" ? http::status::bad_request
                                         : code == "unavailable"      ? http::status::service_unavailable
                                                                      : http::status::forbidden,
                                         Refusal(error, code.empty() ? "permission-denied" : code));
            }
            {
                std::lock_guard lock(server.streamMutex);
                server.listenerIds.insert(id);
            }
            net::post(executor, [self, id, key] { self->StartStream(id, key); });
        };
        net::post(*server_.workers, std::move(work));
    }

    // From here on this connection is a stream: its socket goes to the stream loop, on a strand of its own there.
    // Over TLS the session stays where it is (its state cannot be handed over).
    void MoveToStreamLoop() {
        if constexpr (!kTls) {
            beast::error_code ec;
            auto protocol = Tcp().socket().local_endpoint(ec).protocol();
            if (ec) return;
            tcp::socket moved(net::make_strand(server_.streamLoop));
            // Made before the old one is let go: a failure here leaves the connection on its loop.
            Stream fresh(std::move(moved));
            int fd = Tcp().socket().release(ec);
            if (ec) return;
            fresh.socket().assign(protocol, fd, ec);
            if (ec) {
                ::close(fd);
                return Close();
            }
            std::destroy_at(&stream_);
            std::construct_at(&stream_, std::move(fresh));
            ping_ = net::steady_timer(stream_.get_executor());
        }
    }

    void PostRefusal(http::status status, Json answer) {
        net::post(stream_.get_executor(), [self = this->shared_from_this(), status, answer = std::move(answer)] {
            self->Answer(status, answer, false);
        });
    }

    void StartStream(int listenerId, std::string key) {
        listenerId_ = listenerId;
        streamKey_ = std::move(key);
        auto res = std::make_shared<http::response<http::empty_body>>(http::status::ok, 11);
        res->set(http::field::date, server_.Now());
        res->set(http::field::content_type, "text/event-stream");
        res->set(http::field::cache_control, "no-cache");
        res->chunked(true);
        auto sr = std::make_shared<http::response_serializer<http::empty_body>>(*res);
        writing_ = true;
        Tcp().expires_after(server_.options.requestDeadline);
        http::async_write_header(stream_, *sr,
                                 [self = this->shared_from_this(), res, sr](beast::error_code ec, size_t) {
                                     self->writing_ = false;
                                     if (ec) return self->Close();
                                     self->streaming_ = true;
                                     // The watch for the client's close has no deadline: over TLS it is a read,
                                     // which would take this write's and cut the stream when it passed.
                                     self->Tcp().expires_never();
                                     self->WatchForClose();
                                     self->Ping();
                                     self->Drain();
                                 });
    }

    void PushEvent(std::shared_ptr<const std::string> event, bool last) {
        if (closed_ || ending_) return;
        if (events_.size() >= kMaxQueuedEvents ||
            (!events_.empty() && queuedBytes_ + event->size() > kMaxQueuedBytes)) {
            LogThrottled("Backend: a live query's reader fell behind; stream closed");
            return Close();
        }
        queuedBytes_ += event->size();
        events_.push_back(std::move(event));
        if (last) ending_ = true;
        Drain();
    }

    void Drain() {
        if (!streaming_ || writing_ || closed_) return;
        if (events_.empty()) {
            if (ending_) {
                writing_ = true;
                net::async_write(stream_, http::make_chunk_last(),
                                 [self = this->shared_from_this()](beast::error_code, size_t) { self->Close(); });
            }
            return;
        }
        // What queued up meanwhile goes in one write; a lone event is written from its shared text.
        current_ = std::move(events_.front());
        events_.pop_front();
        if (!events_.empty() && current_->size() < 256 * 1024) {
            auto joined = std::make_shared<std::string>(*current_);
            while (!events_.empty() && joined->size() < 256 * 1024) {
                *joined += *events_.front();
                events_.pop_front();
            }
            current_ = std::move(joined);
        }
        queuedBytes_ = 0;
        for (const auto& e : events_) queuedBytes_ += e->size();
        writing_ = true;
        Tcp().expires_after(server_.options.requestDeadline);
        net::async_write(stream_, http::make_chunk(net::buffer(*current_)),
                         [self = this->shared_from_this()](beast::error_code ec, size_t) {
                             self->writing_ = false;
                             if (ec) return self->Close();
                             self->Drain();
                         });
    }

    static std::shared_ptr<const std::string> KeepAlive() {
        static const auto text = std::make_shared<const std::string>(": keep-alive\n\n");
        return text;
    }

    void Ping() {
        ping_.expires_after(server_.options.keepAlivePing);
        ping_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
            if (ec || self->closed_) return;
            if (!self->writing_ && self->events_.empty()) self->events_.push_back(KeepAlive());
            self->Drain();
            self->Ping();
        });
    }

    // A stream's client sends nothing more: readable means it closed (or broke the protocol).
    void WatchForClose() {
        if constexpr (kTls) {
            // Over TLS the bytes are records to decrypt: what arrives is read through the stream and dropped.
            stream_.async_read_some(net::buffer(watched_),
                                    [self = this->shared_from_this()](beast::error_code ec, size_t n) {
                                        if (self->closed_) return;
                                        if (ec || n == 0) return self->Close();
                                        self->WatchForClose();
                                    });
            return;
        }
        // The read must not wait: a readiness can be stale (an edge left from the request's own read), and a
        // waiting read held this connection's strand and one of the loop's threads until the client went.
        beast::error_code ignored;
        Tcp().socket().non_blocking(true, ignored);
        Tcp().socket().async_wait(tcp::socket::wait_read, [self = this->shared_from_this()](beast::error_code ec) {
            if (self->closed_) return;
            if (ec) return self->Close();
            char scratch[512];
            beast::error_code rec;
            size_t n = self->Tcp().socket().read_some(net::buffer(scratch), rec);
            if (rec == net::error::would_block || rec == net::error::try_again) return self->WatchForClose();
            if (rec || n == 0) return self->Close();
            self->WatchForClose();
        });
    }

    void EndStream() {
        // When the server stops, its destructor stops the listeners still registered.
        if (!listenerId_ || server_.stopping) return;
        int id = listenerId_;
        listenerId_ = 0;
        {
            std::lock_guard lock(server_.streamMutex);
            server_.listenerIds.erase(id);
        }
        server_.ReleaseStream(streamKey_, address_);
        // Handed to the core's notifier: the loop never waits for answers being computed.
        server_.core->StopListeningSoon(id);
    }

    void Close() {
        if (closed_) return;
        closed_ = true;
        ping_.cancel();
        EndStream();
        beast::error_code ec;
        Tcp().socket().shutdown(tcp::socket::shutdown_both, ec);
        Tcp().close();
    }

    Stream stream_;
    BackendServer::Impl& server_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string address_;
    std::string peer_;     // the socket's own peer (a front, or the client)
    bool served_ = false;  // a request arrived
    bool keepAlive_ = true;
    // Stream state.
    net::steady_timer ping_;
    int listenerId_ = 0;
    std::string streamKey_;
    std::deque<std::shared_ptr<const std::string>> events_;
    size_t queuedBytes_ = 0;
    std::shared_ptr<const std::string> current_;
    bool streaming_ = false;
    bool writing_ = false;
    bool ending_ = false;
    bool closed_ = false;
    size_t drained_ = 0;  // bytes read and dropped after a closing answer
    std::array<char, 512> watched_{};
};

}  // namespace

void BackendServer::Impl::Accept() {
    // Each connection's handlers run on a strand of its own, so the loop's threads never run one connection at once.
    acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted) return;
        if (ec == net::error::no_descriptors || ec == net::error::no_buffer_space || ec == net::error::no_memory) {
            // Out of descriptors: the waiting connection stays queued, so accepting again at once would spin.
            LogThrottled("Backend: cannot accept a connection (" + ec.message() + "); pausing 100 ms");
            acceptPause.expires_after(std::chrono::milliseconds(100));
            acceptPause.async_wait([this](beast::error_code e) {
                if (!e) Accept();
            });
            return;
        }
        // The next connection is taken at once, on another loop thread, while this one is set up.
        Accept();
        if (ec) return;
        beast::error_code ignored;
        auto endpoint = socket.remote_endpoint(ignored);
        std::string address = ignored ? "unknown" : endpoint.address().to_string();
        if (connections.load() >= options.maxConnections) {
            LogThrottled("Backend: connection refused: too many open connections");
            socket.close(ignored);
        } else if (!AddConnection(address)) {
            LogThrottled("Backend: connection refused: too many open connections from " + address);
            socket.close(ignored);
        } else {
            socket.set_option(tcp::no_delay(true), ignored);
            if (tls)
                std::make_shared<Connection<beast::ssl_stream<beast::tcp_stream>>>(std::move(socket),
                                                                                   std::move(address), *this, *tls)
                    ->Start();
            else
                std::make_shared<Connection<beast::tcp_stream>>(std::move(socket), std::move(address), *this)->Start();
        }
    });
}

void BackendServer::Impl::WatchStop() {
    stopCheck.expires_after(std::chrono::milliseconds(50));
    stopCheck.async_wait([this](beast::error_code ec) {
        if (ec) return;
        if (stopping) {
            beast::error_code ignored;
            acceptor.close(ignored);
            answersInFlight->stopped = true;
            streamLoop.stop();
            ioc.stop();
            return;
        }
        WatchStop();
    });
}

BackendServer::BackendServer(std::shared_ptr<BackendCore> core) : impl_(std::make_unique<Impl>()) {
    impl_->core = std::move(core);
}

BackendServer::~BackendServer() {
    impl_->answersInFlight->stopped = true;
    if (!impl_->workers) return;
    impl_->workers->join();
    impl_->hashers->join();
    // Listeners still registered would post into a loop that is going away.
    std::set<int> ids;
    {
        std::lock_guard lock(impl_->streamMutex);
        ids.swap(impl_->listenerIds);
    }
    for (int id : ids) impl_->core->StopListening(id);
    impl_->core->FinishStops();
}

int BackendServer::Bind(const ServerOptions& options) {
    impl_->options = options;
    beast::error_code ec;
    if (!options.tlsCertificate.empty() || !options.tlsKey.empty()) {
        auto tls = std::make_unique<net::ssl::context>(net::ssl::context::tls_server);
        SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
        tls->use_certificate_chain_file(options.tlsCertificate, ec);
        if (ec) {
            engine::Log::Error("Backend: cannot read the TLS certificate " + options.tlsCertificate + ": " +
                               ec.message());
            return -1;
        }
        tls->use_private_key_file(options.tlsKey, net::ssl::context::pem, ec);
        if (ec) {
            // The key's path is named, never what it holds.
            engine::Log::Error("Backend: cannot read the TLS key " + options.tlsKey + ": " + ec.message());
            return -1;
        }
        impl_->tls = std::move(tls);
    }
    auto address = net::ip::make_address(options.bind == "localhost" ? "127.0.0.1" : options.bind, ec);
    if (ec) return -1;
    tcp::endpoint endpoint(address, static_cast<unsigned short>(options.port));
    auto& a = impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    if (!ec) a.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) a.bind(endpoint, ec);
    if (!ec) a.listen(net::socket_base::max_listen_connections, ec);
    if (ec) {
        a.close(ec);
        return -1;
    }
    impl_->workers = std::make_unique<net::thread_pool>(static_cast<size_t>(std::max(1, options.workers)));
    impl_->hashers = std::make_unique<net::thread_pool>(static_cast<size_t>(std::max(1, options.hashWorkers)));
    return a.local_endpoint().port();
}

void BackendServer::Serve() {
    if (!impl_->workers) return;
    impl_->Accept();
    impl_->WatchStop();
    // A handler that throws drops its connection, not the server.
    auto runLoop = [](net::io_context& loop) {
        while (!loop.stopped()) {
            try {
                loop.run();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Backend: a connection failed: ") + e.what());
            }
        }
    };
    // The stream loop waits for streams until the server stops.
    auto streamWork = net::make_work_guard(impl_->streamLoop);
    std::vector<std::thread> more;
    for (int i = 0; i < std::max(1, impl_->options.ioThreads); ++i)
        more.emplace_back([this, runLoop] {
            LowerStreamPriority();
            runLoop(impl_->streamLoop);
        });
    // Beside its own threads the loop has one for each request it may run itself (`TakeInlineSlot`).
    const int loopThreads = std::max(1, impl_->options.ioThreads) + std::max(1, impl_->options.workers);
    impl_->inlineSlots = std::max(1, impl_->options.workers);
    for (int i = 1; i < loopThreads; ++i) more.emplace_back([this, runLoop] { runLoop(impl_->ioc); });
    runLoop(impl_->ioc);
    for (auto& t : more) t.join();
}

void BackendServer::Stop() { impl_->stopping = true; }

}  // namespace services::backend
