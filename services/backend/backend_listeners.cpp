// Live queries: which listeners a commit can affect (by collection, equality filters and the documents of their
// last answer), their answers (inline, or on the notifier thread so that the commit does not wait), and their end
// when the caller's token expires; the per-account stream bound held across the servers of one database.
#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "services/backend/attempt_limiter.h"
#include "services/backend/auth_service.h"
#include "services/backend/backend_core.h"
#include "services/backend/backend_rules.h"
#include "services/backend/wire_value.h"

namespace services::backend {
namespace {

Json Ended(const std::string& why) { return {{"ok", false}, {"error", why}, {"code", "unauthenticated"}}; }

// Whether `doc` can belong to the query's answer by its equality filters.
bool MatchesEqualities(const StoreQuery& q, const Json& doc) {
    for (const auto& f : q.filters) {
        if (f.op != FilterOp::Equal) continue;
        const Json* v = FindField(doc, f.field);
        if (!v || *v != f.value) return false;
    }
    return true;
}

// The text of a checked query (after the rules' restrictions).
std::string QueryKey(const StoreQuery& q) {
    Json key = {q.collection, Json::array(), Json::array(), q.limit, q.onlyId ? Json(*q.onlyId) : Json()};
    for (const auto& f : q.filters) key[1].push_back({f.field, static_cast<int>(f.op), f.value});
    for (const auto& o : q.orders) key[2].push_back({o.field, o.descending});
    if (q.startAfter) key.push_back({q.startAfter->id, q.startAfter->data});
    return key.dump();
}

}  // namespace

void BackendCore::SetNotifyOffThread(bool on) {
    std::lock_guard lock(mutex_);
    notifyOffThread_ = on;
    if (on && !notifier_.joinable()) notifier_ = std::thread([this] { NotifierLoop(); });
}

int BackendCore::Listen(const Json& query, const std::string& idToken, ListenFn fn, std::string& error,
                        std::string* code) {
    std::lock_guard lock(mutex_);
    try {
        Caller caller;
        int64_t expires = 0;
        if (!idToken.empty()) {
            auto uid = auth_.VerifyIdToken(idToken, &expires);
            if (!uid) throw BackendError("The identity token is expired or invalid.", "unauthenticated");
            caller.uid = *uid;
        }
        StoreQuery q = ParseQuery(query, caller);
        int id = nextListener_++;
        Listener& l = listeners_[id];
        l.uid = caller.uid;
        l.expires = expires;
        l.key = QueryKey(q);
        l.query = std::move(q);
        l.fn = std::move(fn);
        listenersByCollection_[l.query.collection].insert(id);
        try {
            Answer(l);
        } catch (...) {
            ForgetListener(listeners_.find(id));
            throw;
        }
        return id;
    } catch (const BackendError& e) {
        error = e.what();
        if (code) *code = e.code();
    } catch (const StoreUnavailable&) {
        error = "The database is unavailable.";
        if (code) *code = "unavailable";
    } catch (const Json::exception&) {
        error = "A value has the wrong type.";
        if (code) *code = "invalid-argument";
    }
    return 0;
}

void BackendCore::WatchOtherServers() {
    store_->WatchChanges(
        [this](const std::vector<std::pair<std::string, std::string>>& keys) {
            std::vector<DocumentWrite> changed;
            for (const auto& [collection, id] : keys) changed.push_back({WriteKind::Set, collection, id, Json()});
            std::lock_guard lock(mutex_);
            NotifyListeners(changed);
        },
        [this] {
            std::lock_guard lock(mutex_);
            std::set<int> all;
            for (const auto& [id, l] : listeners_) all.insert(id);
            AnswerAll(all);
        });
}

void BackendCore::StopListening(int id) {
    std::lock_guard lock(mutex_);
    ForgetListener(listeners_.find(id));
}

void BackendCore::ForgetListener(std::map<int, Listener>::iterator it) {
    if (it == listeners_.end()) return;
    if (auto c = listenersByCollection_.find(it->second.query.collection); c != listenersByCollection_.end()) {
        c->second.erase(it->first);
        if (c->second.empty()) listenersByCollection_.erase(c);
    }
    listeners_.erase(it);
}

void BackendCore::Answer(Listener& l, QueryRuns* runs) {
    Json answer;
    if (runs) {
        auto it = runs->find(l.key);
        if (it == runs->end()) it = runs->emplace(l.key, store_->Query(l.query)).first;
        answer = VisibleDocs(it->second, Caller{l.uid});
    } else {
        answer = RunQuery(l.query, Caller{l.uid});
    }
    std::string text = answer.dump();
    if (text == l.last) return;
    l.last = std::move(text);
    l.ids.clear();
    for (const auto& d : answer["docs"]) l.ids.insert(d.value("id", ""));
    answer["ok"] = true;
    l.fn(answer);
}

void BackendCore::EndListener(std::map<int, Listener>::iterator it, const std::string& why) {
    it->second.fn(Ended(why));
    ForgetListener(it);
}

void BackendCore::NotifyListeners(const std::vector<DocumentWrite>& writes) {
    if (listeners_.empty()) return;
    // The state of each written document after the commit, read once and only when a listener needs it.
    std::map<std::pair<std::string, std::string>, std::optional<StoredDocument>> after;
    std::set<std::string> teamsChanged, collections;
    for (const auto& w : writes) {
        after.emplace(std::make_pair(w.collection, w.id), std::nullopt);
        collections.insert(w.collection);
        if (w.collection == "UserGuild") teamsChanged.insert(w.id);
    }
    // Only listeners of a written collection can be affected, and chat listeners when a team changed.
    std::set<int> candidates;
    for (const auto& collection : collections)
        if (auto c = listenersByCollection_.find(collection); c != listenersByCollection_.end())
            candidates.insert(c->second.begin(), c->second.end());
    if (!teamsChanged.empty())
        for (const auto& [collection, ids] : listenersByCollection_)
            if (TopCollection(collection) == "UserChat") candidates.insert(ids.begin(), ids.end());
    std::set<std::string> loaded;
    std::set<int> affected;
    for (int id : candidates) {
        auto found = listeners_.find(id);
        if (found == listeners_.end()) continue;
        Listener& l = found->second;
        bool hit = false;
        for (auto& [key, doc] : after) {
            if (key.first != l.query.collection) continue;
            if (key.second.empty()) {
                hit = true;  // another server's commit too large to name its documents
                break;
            }
            if (l.ids.count(key.second)) {
                hit = true;  // it was in the answer: changed or gone
                break;
            }
            std::string k = key.first + "/" + key.second;
            if (!loaded.count(k)) {
                doc = store_->Get(key.first, key.second);
                loaded.insert(k);
            }
            if (doc && MatchesEqualities(l.query, doc->data)) {
                hit = true;
                break;
            }
        }
        // A team's membership decides who reads its channel.
        if (!hit && !teamsChanged.empty() && TopCollection(l.query.collection) == "UserChat")
            for (const auto& f : l.query.filters)
                if (f.field == "channel" && f.value.is_string() && teamsChanged.count(f.value.get<std::string>()))
                    hit = true;
        if (hit) affected.insert(id);
    }
    if (affected.empty()) return;
    if (notifyOffThread_) {
        {
            std::lock_guard lock(pendingMutex_);
            pending_.insert(affected.begin(), affected.end());
        }
        pendingCv_.notify_one();
        return;
    }
    ExpireListeners();
    AnswerAll(affected);
}

void BackendCore::AnswerAll(const std::set<int>& ids) {
    // Listeners of one query (a chat channel's) share one run of it; each sees what it may.
    QueryRuns runs;
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        try {
            Answer(it->second, &runs);
        } catch (const StoreUnavailable&) {
            engine::Log::Error("Backend: a live query could not be answered: the database is unavailable");
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Backend: a live query could not be answered: ") + e.what());
        }
    }
}

void BackendCore::ExpireListeners() {
    std::lock_guard lock(mutex_);
    int64_t nowSeconds = now_() / 1'000'000'000;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        auto next = std::next(it);
        if (it->second.expires > 0 && it->second.expires <= nowSeconds) {
            engine::Log::Info("Backend: a live query ended: its identity token expired");
            EndListener(it, "The identity token expired.");
        }
        it = next;
    }
}

void BackendCore::EndListenersOf(const std::string& uid) {
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        auto next = std::next(it);
        if (it->second.uid == uid) EndListener(it, "The account was deleted.");
        it = next;
    }
}

// ---- stream bounds across servers ----

namespace {

constexpr char kStreamLeases[] = "_streamLeases";
// A server's share lapses a minute after its last renewal; the notifier renews every 20 s.
constexpr int64_t kLeaseMillis = 60'000;
constexpr int64_t kRenewMillis = 20'000;
constexpr int kLeaseAttempts = 5;

}  // namespace

void BackendCore::ShareStreamBounds(bool on) {
    std::lock_guard lock(mutex_);
    if (on && streamTag_.empty()) streamTag_ = RandomHex(8);
    shareStreams_ = on;
}

bool BackendCore::ReserveSharedStream(const std::string& key, int limit) {
    if (!shareStreams_) return true;
    std::lock_guard lock(mutex_);
    if (!WriteStreamLease(key, +1, limit)) return false;
    ++ownStreams_[key];
    return true;
}

void BackendCore::ReleaseSharedStream(const std::string& key) {
    if (!shareStreams_) return;
    std::lock_guard lock(mutex_);
    auto it = ownStreams_.find(key);
    if (it == ownStreams_.end()) return;
    WriteStreamLease(key, -1, 0);
    if (--it->second <= 0) ownStreams_.erase(it);
}

void BackendCore::ReleaseAllSharedStreams() {
    if (!shareStreams_) return;
    std::lock_guard lock(mutex_);
    for (const auto& [key, count] : ownStreams_) WriteStreamLease(key, -count, 0);
    ownStreams_.clear();
}

// Writes this server's share of `key` changed by `delta` (0: renewed); false when one more would pass `limit`
// across the servers. The caller holds the lock.
bool BackendCore::WriteStreamLease(const std::string& key, int delta, int limit) {
    const std::string id = HashedKeyId(key);
    auto own = ownStreams_.find(key);
    const int before = own == ownStreams_.end() ? 0 : own->second;
    const int mine = std::max(0, before + delta);
    try {
        for (int attempt = 0; attempt < kLeaseAttempts; ++attempt) {
            const int64_t nowMillis = now_() / 1'000'000;
            auto doc = store_->Get(kStreamLeases, id);
            Json servers = Json::object();
            int others = 0;
            int64_t last = nowMillis + kLeaseMillis;
            if (doc && doc->data.contains("servers") && doc->data["servers"].is_object())
                for (const auto& [tag, share] : doc->data["servers"].items()) {
                    if (tag == streamTag_ || !share.is_object()) continue;
                    const int64_t until = share.value("until", int64_t{0});
                    const int count = share.value("count", 0);
                    if (until <= nowMillis || count <= 0) continue;  // a stopped or killed server's share
                    servers[tag] = share;
                    others += count;
                    last = std::max(last, until);
                }
            if (delta > 0 && others + mine > limit) return false;
            if (mine > 0) servers[streamTag_] = {{"count", mine}, {"until", nowMillis + kLeaseMillis}};
            DocumentWrite w = servers.empty()
                                  ? DocumentWrite{WriteKind::Delete, kStreamLeases, id, Json::object()}
                                  : DocumentWrite{WriteKind::Set,
                                                  kStreamLeases,
                                                  id,
                                                  {{"servers", servers}, {"ttl", TimestampWire(last * 1'000'000)}}};
            CommitResult r = store_->Commit({{kStreamLeases, id, doc ? doc->version : 0}}, {w}, now_());
            if (r.ok()) return true;
            if (r.status != CommitStatus::Conflict) {
                engine::Log::Warning("Backend: stream count not stored (" + r.error + "), this server's count serves");
                break;
            }
        }
    } catch (const StoreUnavailable& e) {
        engine::Log::Warning(std::string("Backend: stream count unreadable (") + e.what() +
                             "), this server's count serves");
    }
    return delta <= 0 || mine <= limit;
}

void BackendCore::RenewStreamLeases() {
    if (!shareStreams_) return;
    std::lock_guard lock(mutex_);
    const int64_t nowMillis = now_() / 1'000'000;
    if (nowMillis - leasesRenewedMillis_ < kRenewMillis) return;
    leasesRenewedMillis_ = nowMillis;
    for (const auto& [key, count] : ownStreams_) WriteStreamLease(key, 0, 0);
}

void BackendCore::NotifierLoop() {
    auto lastExpiry = std::chrono::steady_clock::now();
    while (true) {
        std::set<int> batch;
        {
            std::unique_lock lock(pendingMutex_);
            pendingCv_.wait_for(lock, std::chrono::seconds(1), [this] { return quit_ || !pending_.empty(); });
            if (quit_) return;
            batch.swap(pending_);
        }
        auto now = std::chrono::steady_clock::now();
        if (now - lastExpiry >= std::chrono::seconds(1)) {
            ExpireListeners();
            RenewStreamLeases();
            lastExpiry = now;
        }
        std::lock_guard lock(mutex_);
        AnswerAll(batch);
    }
}

}  // namespace services::backend
