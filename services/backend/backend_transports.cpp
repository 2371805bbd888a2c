// The two ways to reach the back end: a core inside this process, or a sandlow-backend server over HTTP.
#include <fcntl.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "services/backend/backend_app.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"
#include "services/backend/sqlite_salvage.h"
#include "services/core/service_settings.h"

namespace services::backend {
namespace {

// Completions queued during a frame run at its end, so an embedded answer lands in the frame it was asked.
class FrameEndQueue {
  public:
    FrameEndQueue() {
        hook_ = engine::Engine::AddHook(
            engine::FramePhase::EndOfFrame, [state = state_] { Drain(*state); }, 1000);
    }
    ~FrameEndQueue() { engine::Engine::RemoveHook(hook_); }
    void Post(std::function<void()> fn) { state_->pending.push_back(std::move(fn)); }

  private:
    struct State {
        std::vector<std::function<void()>> pending;
    };
    static void Drain(State& s) {
        // Completions may ask again; those wait for the next frame's end.
        auto list = std::move(s.pending);
        s.pending.clear();
        for (auto& fn : list) fn();
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
    int hook_ = 0;
};

class EmbeddedTransport : public IBackendTransport {
  public:
    explicit EmbeddedTransport(std::shared_ptr<BackendCore> core) : core_(std::move(core)) {}
    ~EmbeddedTransport() override {
        for (auto& [id, coreId] : listeners_) core_->StopListening(coreId);
    }

    engine::Task<Json> Send(const std::string& op, Json request, std::string idToken) override {
        engine::TaskCompletionSource<Json> tcs;
        Json answer = core_->Handle(op, request, idToken);
        queue_.Post([tcs, answer]() mutable { tcs.TrySetResult(answer); });
        return tcs.task();
    }

    int Listen(Json query, std::string idToken, std::function<void(const Json&)> onAnswer) override {
        int id = next_++;
        std::weak_ptr<int> alive = alive_;
        auto stopped = std::make_shared<bool>(false);
        stopped_[id] = stopped;
        auto whole = std::make_shared<LiveAnswer>();
        auto deliver = [this, alive, stopped, onAnswer, whole](Json event) {
            if (alive.expired() || *stopped) return;
            auto answer = whole->Apply(std::move(event));
            if (!answer) return;
            queue_.Post([alive, stopped, onAnswer, answer = std::move(answer)] {
                if (!alive.expired() && !*stopped) onAnswer(*answer);
            });
        };
        std::string error;
        int coreId = core_->Listen(query, idToken, deliver, error);
        if (!coreId) {
            engine::Log::Warning("Backend: listener refused: " + error);
            deliver({{"ok", false}, {"error", error}, {"code", "permission-denied"}});
            return id;
        }
        listeners_[id] = coreId;
        return id;
    }

    void StopListening(int id) override {
        if (auto it = stopped_.find(id); it != stopped_.end()) {
            *it->second = true;
            stopped_.erase(it);
        }
        if (auto it = listeners_.find(id); it != listeners_.end()) {
            core_->StopListening(it->second);
            listeners_.erase(it);
        }
    }

  private:
    std::shared_ptr<BackendCore> core_;
    FrameEndQueue queue_;
    std::map<int, int> listeners_;
    std::map<int, std::shared_ptr<bool>> stopped_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int next_ = 1;
};

Json ParseAnswer(const std::string& body) {
    if (engine::Json::NestsDeeperThan(body, kMaxDepth + 8)) return Json(Json::value_t::discarded);
    return Json::parse(body, nullptr, false);
}

// A "Retry-After" in seconds, bounded to a minute; `fallbackMs` without one.
int RetryAfterMillis(const httplib::Response& res, int fallbackMs) {
    const std::string value = res.get_header_value("Retry-After");
    if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos)
        return fallbackMs;
    return std::min(60, std::stoi(value)) * 1000;
}

// Whether a request may be sent again after `res`: a full server (429) or a front with no server behind it
// (502, 503) did not run it; a request that could not connect was never sent. Reads may also be repeated after
// any other server error, writes not (they may have landed).
bool MayRetry(const httplib::Result& res, const std::string& op) {
    if (!res) return res.error() == httplib::Error::Connection;
    const int status = res->status;
    if (status == 429 || status == 502 || status == 503) return true;
    const bool read = op == "db.get" || op == "db.query" || op == "db.count" || op == "time" || op == "auth.user";
    return read && status >= 500;
}

constexpr int kRequestAttempts = 4;

// Requests run on a few kept-alive connections at once (TCP_NODELAY, so a small request is not held back waiting
// for an acknowledgement); answers go to the main thread queue.
class HttpTransport : public IBackendTransport {
  public:
    static constexpr int kConnections = 4;

    HttpTransport(std::string host, int port, HttpTls tls) : host_(std::move(host)), port_(port), tls_(std::move(tls)) {
        for (int i = 0; i < kConnections; ++i) workers_.emplace_back([this] { Work(); });
    }
    ~HttpTransport() override {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        cv_.notify_all();
        for (auto& w : workers_) w.join();
        for (auto& [id, l] : listeners_) l->stop = true;
        for (auto& [id, l] : listeners_)
            if (l->thread.joinable()) l->thread.join();
        for (auto& l : stopped_)
            if (l->thread.joinable()) l->thread.join();
    }

    engine::Task<Json> Send(const std::string& op, Json request, std::string idToken) override {
        engine::TaskCompletionSource<Json> tcs;
        std::lock_guard lock(mutex_);
        jobs_.push_back(
            [op, request, idToken, tcs, alive = std::weak_ptr<int>(alive_)](httplib::Client& client) mutable {
                httplib::Headers headers;
                if (!idToken.empty()) headers.emplace("Authorization", "Bearer " + idToken);
                const std::string body = request.dump();
                auto res = client.Post("/v1/" + op, headers, body, "application/json");
                // Tried again after a pause growing from 0.2 s (or what the server asks), spread a little.
                thread_local std::minstd_rand jitter(std::random_device{}());
                for (int attempt = 1; attempt < kRequestAttempts && MayRetry(res, op); ++attempt) {
                    const int backoffMs = 200 << (attempt - 1);
                    int waitMs = backoffMs / 2 + std::uniform_int_distribution<int>(0, backoffMs / 2)(jitter);
                    if (res && (res->status == 429 || res->status == 503))
                        waitMs = std::max(waitMs, std::min(RetryAfterMillis(*res, 0), 5000));
                    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
                    res = client.Post("/v1/" + op, headers, body, "application/json");
                }
                Json answer;
                if (!res) {
                    answer = {{"ok", false}, {"error", "The back end cannot be reached."}, {"code", "unavailable"}};
                } else {
                    answer = ParseAnswer(res->body);
                    if (!answer.is_object())
                        answer = {{"ok", false}, {"error", "The back end answered badly."}, {"code", "unavailable"}};
                }
                engine::MainThreadQueue::I().Enqueue([tcs, answer, alive]() mutable {
                    if (!alive.expired()) tcs.TrySetResult(answer);
                });
            });
        cv_.notify_one();
        return tcs.task();
    }

    int Listen(Json query, std::string idToken, std::function<void(const Json&)> onAnswer) override {
        int id = next_++;
        auto l = std::make_shared<ListenState>();
        std::weak_ptr<int> alive = alive_;
        {
            std::lock_guard lock(tokenMutex_);
            if (!idToken.empty()) token_ = idToken;
        }
        l->thread = std::thread([this, l, query, onAnswer, alive, signedIn = !idToken.empty()] {
            auto made = MakeClient();
            httplib::Client& client = *made;
            client.set_connection_timeout(3, 0);
            client.set_read_timeout(3, 0);
            client.set_tcp_nodelay(true);
            std::string buffer;
            LiveAnswer whole;  // each connection's first event is the whole answer
            auto deliver = [alive, l, onAnswer](std::shared_ptr<const Json> answer) {
                engine::MainThreadQueue::I().Enqueue([alive, l, onAnswer, answer = std::move(answer)] {
                    if (!alive.expired() && !l->stop) onAnswer(*answer);
                });
            };
            // The server keeps the stream open and sends a comment every second; reconnect after a break, waiting
            // longer after each failed attempt (0.2 s doubling to 30 s, spread a little so that a crowd cut off at
            // once does not come back at once). The server answers the query's current result first on every
            // connection, so nothing missed while away is lost. Only a refusal no later attempt can change (a bad
            // query, one the caller may not make) ends the stream; a full server (429), a front without a server
            // (5xx) or an expired token (401) are tried again, however long it takes.
            bool broken = false;
            int failures = 0;
            thread_local std::minstd_rand jitter(std::random_device{}());
            while (!l->stop) {
                bool answered = false;
                int leastWaitMs = 0;
                // Each (re)connection sends the newest token: one refreshed since the stream began, or after the
                // server ended the stream at its expiry.
                httplib::Headers headers;
                if (signedIn) headers.emplace("Authorization", "Bearer " + CurrentToken());
                auto res = client.Get("/v1/listen?q=" + httplib::detail::encode_query_param(query.dump()), headers,
                                      [&](const char* data, size_t len) {
                                          buffer.append(data, len);
                                          size_t end;
                                          while ((end = buffer.find("\n\n")) != std::string::npos) {
                                              std::string event = buffer.substr(0, end);
                                              buffer.erase(0, end + 2);
                                              if (event.rfind("data: ", 0) == 0) {
                                                  Json parsed = ParseAnswer(event.substr(6));
                                                  if (!parsed.is_object()) continue;
                                                  auto answer = whole.Apply(std::move(parsed));
                                                  if (!answer) continue;
                                                  if (!answered && broken)
                                                      engine::MainThreadQueue::I().Enqueue(
                                                          [] { engine::GameTrace::Emit("backend_stream_resumed"); });
                                                  answered = true;
                                                  deliver(std::move(answer));
                                              }
                                          }
                                          return !l->stop.load();
                                      });
                if (l->stop) break;
                if (res && res->status != 200) {
                    const bool final = res->status == 400 || res->status == 403 || res->status == 404;
                    if (final || res->status == 401) {
                        // The refusal's body went to the stream's reader.
                        Json answer = ParseAnswer(res->body.empty() ? buffer : res->body);
                        deliver(std::make_shared<const Json>(
                            answer.is_object() ? answer : Json{{"ok", false}, {"error", "Listener refused."}}));
                    }
                    if (final) break;
                    // An expired token is refreshed by the client meanwhile; a full server says when to come back.
                    leastWaitMs = res->status == 401 ? 1000 : 0;
                    if (res->status == 429 || res->status == 503) leastWaitMs = RetryAfterMillis(*res, 1000);
                }
                buffer.clear();
                broken = true;
                failures = answered ? 0 : failures + 1;
                const int backoffMs = std::min(30000, 200 << std::min(failures, 8));
                const int waitMs =
                    std::max(leastWaitMs, backoffMs / 2 + std::uniform_int_distribution<int>(0, backoffMs / 2)(jitter));
                for (int waited = 0; waited < waitMs && !l->stop; waited += 50)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            l->ended = true;
        });
        listeners_[id] = l;
        return id;
    }

    void SetIdToken(const std::string& token) override {
        std::lock_guard lock(tokenMutex_);
        token_ = token;
    }

    void StopListening(int id) override {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) return;
        it->second->stop = true;
        // The thread ends at its next read, which a server gone away can hold for its timeouts: it is joined once it
        // has ended (here at a later stop, or at the end), never waited for on the game's thread.
        stopped_.push_back(std::move(it->second));
        listeners_.erase(it);
        for (size_t i = stopped_.size(); i-- > 0;) {
            if (!stopped_[i]->ended) continue;
            if (stopped_[i]->thread.joinable()) stopped_[i]->thread.join();
            stopped_.erase(stopped_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

  private:
    struct ListenState {
        std::atomic<bool> stop{false};
        std::atomic<bool> ended{false};
        std::thread thread;
    };
    std::vector<std::shared_ptr<ListenState>> stopped_;

    std::string CurrentToken() {
        std::lock_guard lock(tokenMutex_);
        return token_;
    }

    // A client of the server; over TLS it checks the certificate against the CA file and the host's name, and a
    // connection that fails the check is no connection (the request fails as an unreachable server would).
    std::unique_ptr<httplib::Client> MakeClient() const {
        if (!tls_.on) return std::make_unique<httplib::Client>(host_, port_);
        auto client = std::make_unique<httplib::Client>("https://" + host_ + ":" + std::to_string(port_));
        client->enable_server_certificate_verification(true);
        if (!tls_.caFile.empty()) client->set_ca_cert_path(tls_.caFile.c_str());
        return client;
    }

    void Work() {
        auto made = MakeClient();
        httplib::Client& client = *made;
        client.set_connection_timeout(3, 0);
        client.set_read_timeout(30, 0);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        while (true) {
            std::function<void(httplib::Client&)> job;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
                if (quit_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job(client);
        }
    }

    std::string host_;
    int port_;
    HttpTls tls_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void(httplib::Client&)>> jobs_;
    bool quit_ = false;
    std::map<int, std::shared_ptr<ListenState>> listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int next_ = 1;
    std::mutex tokenMutex_;
    std::string token_;
    std::vector<std::thread> workers_;
};

// The back end switched off in services.json: every request fails as an unreachable server would, at the frame's
// end, so callers take their offline paths.
class OffTransport : public IBackendTransport {
  public:
    engine::Task<Json> Send(const std::string&, Json, std::string) override {
        engine::TaskCompletionSource<Json> tcs;
        queue_.Post([tcs]() mutable { tcs.TrySetResult(Refusal()); });
        return tcs.task();
    }
    int Listen(Json, std::string, std::function<void(const Json&)> onAnswer) override {
        const int id = next_++;
        std::weak_ptr<int> alive = alive_;
        queue_.Post([alive, onAnswer] {
            if (!alive.expired()) onAnswer(Refusal());
        });
        return id;
    }
    void StopListening(int) override {}

  private:
    static Json Refusal() {
        return {{"ok", false}, {"error", "The back end is switched off."}, {"code", "unavailable"}};
    }
    FrameEndQueue queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int next_ = 1;
};

}  // namespace

std::shared_ptr<IBackendTransport> MakeEmbeddedTransport(std::shared_ptr<BackendCore> core) {
    return std::make_shared<EmbeddedTransport>(std::move(core));
}

std::shared_ptr<IBackendTransport> MakeHttpTransport(const std::string& host, int port, HttpTls tls) {
    return std::make_shared<HttpTransport>(host, port, std::move(tls));
}

namespace {

constexpr size_t kKeyHexDigits = 64;  // the 32 random bytes a new key file holds, in hex
constexpr uint64_t kMaxKeyFileBytes = 64 * 1024;

// A key this function made is 64 hex digits and nothing else (half of one would still look like a key); a server's
// operator may have put a key of their own, 32 to 64 letters without spaces, which a server takes as it stands.
bool IsKeyText(std::string_view key, KeyDamage mode) {
    if (mode == KeyDamage::Replace)
        return key.size() == kKeyHexDigits &&
               std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    return key.size() >= 32 && key.size() <= kKeyHexDigits &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

// The key a damaged file still holds: the text without surrounding whitespace, else its one run of exactly 64 hex
// digits. None when it holds no single one (a key guessed wrong would sign nothing the old one signed).
std::optional<std::string> RecoverKey(std::string_view text, KeyDamage mode) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0 || c == '\0'; };
    size_t b = 0, e = text.size();
    while (b < e && space(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && space(static_cast<unsigned char>(text[e - 1]))) --e;
    if (IsKeyText(text.substr(b, e - b), mode)) return std::string(text.substr(b, e - b));
    std::optional<std::string> found;
    for (size_t i = 0; i < text.size();) {
        size_t j = i;
        while (j < text.size() && std::isxdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j - i == kKeyHexDigits) {
            if (found) return std::nullopt;
            found = std::string(text.substr(i, j - i));
        }
        i = j == i ? i + 1 : j;
    }
    return found;
}

bool WriteNewKey(const std::string& path, const std::string& key) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) engine::Log::Error("Backend: cannot write the key file " + path);
    return ok;
}

}  // namespace

std::optional<std::string> LoadOrCreateSecretKey(const std::string& path, KeyDamage onDamage) {
    // The safe reader: a pipe, device or folder in its place is never waited on, a huge file never read.
    engine::FileError error;
    auto text = engine::Files::ReadText(path, &error, kMaxKeyFileBytes);
    if (!text && error.kind == engine::FileErrorKind::NotFound) {
        std::string key = RandomHex(kKeyHexDigits / 2);
        return WriteNewKey(path, key) ? std::optional<std::string>(key) : std::nullopt;
    }
    if (text && IsKeyText(*text, onDamage)) return text;
    std::string reason = text ? "not a key" : error.message.substr(error.message.rfind(": ") + 2);
    std::optional<std::string> recovered = text ? RecoverKey(*text, onDamage) : std::nullopt;
    if (!text && error.kind == engine::FileErrorKind::TooLarge)  // the key may still stand at its start
        if (auto head = engine::Files::ReadPrefix(path, 4096)) recovered = RecoverKey(*head, onDamage);
    if (!recovered && onDamage == KeyDamage::Refuse) {
        engine::Log::Error("Backend: the key file " + path + " is unreadable (" + reason +
                           "); it is left in place and the back end stays closed");
        return std::nullopt;
    }
    std::string aside = engine::Files::MoveAside(path);
    if (aside.empty()) {
        engine::Log::Error("Backend: the key file " + path + " is unreadable (" + reason +
                           ") and cannot be moved aside; the back end stays closed");
        return std::nullopt;
    }
    std::string key = recovered ? *recovered : RandomHex(kKeyHexDigits / 2);
    engine::Log::Error(
        "Backend: the key file " + path + " is unreadable (" + reason + "), moved to " + aside + "; " +
        (recovered ? "the key in it was recovered" : "a new key is made (what the old one signed needs it put back)"));
    return WriteNewKey(path, key) ? std::optional<std::string>(key) : std::nullopt;
}

std::shared_ptr<BackendCore> OpenEmbeddedCore(double timeOffsetSeconds) {
    engine::DataFolder::CreateDirectory("backend");
    auto dir = engine::DataFolder::Join("backend");
    if (!dir) return nullptr;
    auto key = LoadOrCreateSecretKey(*dir + "/secret_key");
    if (!PrepareSqliteDocumentFile(*dir + "/backend.db", "backend/backend.db")) return nullptr;
    auto store = OpenSqliteStore(*dir + "/backend.db");
    if (!key || !store) return nullptr;
    AuthSettings auth;
    auth.secretKey = *key;
    auth.providerKeys = ServiceSettings::Read<BackendSettings>("backend").providerKeys;
    auth.storeKey = StorePublicKey(EmbeddedStoreKey().value_or(""));
    auth.minLevelSeconds = 0;  // only its own player reaches it
    const auto offset = static_cast<int64_t>(timeOffsetSeconds * 1e9);
    if (offset != 0)
        engine::Log::Info("Backend: embedded clock moved by " +
                          std::to_string(static_cast<int64_t>(timeOffsetSeconds)) + " s");
    // In the game the embedded back end shares the device: a shifted device clock (a scripted `clock`) shifts it too.
    return std::make_shared<BackendCore>(std::move(store), auth, [offset] {
        return SystemNowNanos() + offset + engine::Clock::SystemShift().Ticks() * 100;
    });
}

std::optional<std::string> EmbeddedStoreKey() {
    auto settings = ServiceSettings::Read<BackendSettings>("backend");
    if (settings.mode != "embedded") return std::nullopt;
    if (!settings.storeKey.empty()) return settings.storeKey;
    engine::DataFolder::CreateDirectory("backend");
    auto dir = engine::DataFolder::Join("backend");
    return dir ? LoadOrCreateSecretKey(*dir + "/store_key") : std::nullopt;
}

bool LoadKeySet(const std::string& path, AuthSettings& auth) {
    std::ifstream in(path);
    Json j = in ? Json::parse(in, nullptr, false) : Json();
    auto text = [&](const Json& v) { return v.is_string() && v.get<std::string>().size() >= 32; };
    bool ok = j.is_object() && text(j.value("secret", Json())) && j.contains("keys") && j["keys"].is_object() &&
              j.value("active", Json()).is_string() && j["keys"].contains(j["active"].get<std::string>());
    if (ok)
        for (const auto& [id, key] : j["keys"].items()) ok = ok && !id.empty() && id.size() <= 32 && text(key);
    if (!ok) {
        engine::Log::Error("Backend: the key file " + path +
                           " is not {\"secret\", \"active\", \"keys\"} with keys of at least 32 bytes");
        return false;
    }
    auth.secretKey = j["secret"].get<std::string>();
    auth.activeKeyId = j["active"].get<std::string>();
    auth.signingKeys.clear();
    for (const auto& [id, key] : j["keys"].items()) auth.signingKeys[id] = key.get<std::string>();
    return true;
}

std::map<std::string, std::string> LoadProviderKeys(const std::string& path) {
    std::map<std::string, std::string> keys;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return keys;
    std::ifstream in(path);
    Json j = Json::parse(in, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error("Backend: provider_keys.json is not a map of provider id to key; provider sign-in is off");
        return keys;
    }
    for (const auto& [id, key] : j.items())
        if (key.is_string()) keys[id] = key.get<std::string>();
    return keys;
}

std::shared_ptr<BackendClient> BackendClient::CreateFromSettings() {
    auto settings = ServiceSettings::Read<BackendSettings>("backend");
    if (settings.mode == "server") {
        // Tokens, passwords and guest secrets cross this connection: beyond this machine only inside TLS.
        const bool loopback = settings.host == "127.0.0.1" || settings.host == "localhost" || settings.host == "::1";
        HttpTls tls{settings.tls || !loopback, settings.caFile};
        if (tls.on && !settings.tls)
            engine::Log::Info("Backend: the server " + settings.host + " is reached over TLS (not this machine)");
        return std::make_shared<BackendClient>(MakeHttpTransport(settings.host, settings.port, tls));
    }
    if (settings.mode == "off") {
        engine::Log::Info("Backend: switched off in services.json; every request fails");
        return std::make_shared<BackendClient>(std::make_shared<OffTransport>());
    }
    if (settings.mode != "embedded")
        engine::Log::Warning("Backend: unknown mode \"" + settings.mode + "\", embedded used");
    auto core = OpenEmbeddedCore(settings.timeOffsetSeconds);
    if (!core) {
        engine::Log::Error("Backend: the embedded back end cannot open its database");
        return nullptr;
    }
    return std::make_shared<BackendClient>(MakeEmbeddedTransport(core));
}

std::shared_ptr<BackendClient> BackendClient::CreateLocal() {
    if (auto client = CreateFromSettings()) return client;
    engine::Log::Error("Backend: running on a database in memory; nothing is kept after this run");
    AuthSettings auth;
    auth.secretKey = RandomHex(32);
    auto core = std::make_shared<BackendCore>(OpenSqliteStore(":memory:"), auth);
    return std::make_shared<BackendClient>(MakeEmbeddedTransport(core));
}

}  // namespace services::backend
