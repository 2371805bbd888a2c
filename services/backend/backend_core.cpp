#include "services/backend/backend_core.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "services/backend/backend_rules.h"
#include "services/backend/read_routing.h"

namespace services::backend {
namespace {

std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

FilterOp ParseOp(const std::string& op) {
    static const std::map<std::string, FilterOp> ops = {
        {"whereEqualTo", FilterOp::Equal},       {"WhereNotEqualTo", FilterOp::NotEqual},
        {"WhereGreaterThan", FilterOp::Greater}, {"WhereGreaterThanOrEqualTo", FilterOp::GreaterOrEqual},
        {"WhereLessThan", FilterOp::Less},       {"WhereLessThanOrEqualTo", FilterOp::LessOrEqual}};
    auto it = ops.find(op);
    if (it == ops.end()) throw BackendError("Unknown filter \"" + op + "\".", "invalid-argument");
    return it->second;
}

WriteKind ParseKind(const std::string& kind) {
    if (kind == "set") return WriteKind::Set;
    if (kind == "merge") return WriteKind::Merge;
    if (kind == "update") return WriteKind::Update;
    if (kind == "delete") return WriteKind::Delete;
    throw BackendError("Unknown write \"" + kind + "\".", "invalid-argument");
}

// "collection/id" split at its last "/".
std::pair<std::string, std::string> SplitDocPath(const std::string& path) {
    if (!IsDocumentPath(path)) throw BackendError("Bad document path.", "invalid-argument");
    auto slash = path.rfind('/');
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// Runs of a function that loses to other connections' commits (a team's document, written by many members at once).
constexpr int kFunctionAttempts = 10;

// Commits this thread made in the request it runs (a function that wrote may not run again).
int& ThreadCommits() {
    static thread_local int commits = 0;
    return commits;
}

// The request on this thread checks its commit outside the core's lock and gathers its store commit with others'.
bool& ThreadGathersCommits() {
    static thread_local bool gathers = false;
    return gathers;
}

// Commits and functions that touch only the store; the others (accounts, listeners) keep the core's lock.
bool RunsOnWriterPool(const std::string& op, const Json& request) {
    if (op == "db.commit") return true;
    if (op != "fn.call") return false;
    std::string name = Text(request, "name");
    return name != "deleteAccount" && name != "checkUserProvider" && name != "generateAccessToken";
}

}  // namespace

int64_t SystemNowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

BackendCore::BackendCore(std::unique_ptr<IDocumentStore> store, AuthSettings auth, std::function<int64_t()> nowNanos)
    : store_(std::make_unique<ReadRouting>(std::move(store))),
      now_(std::move(nowNanos)),
      auth_(*store_, std::move(auth), now_) {
    auto& routing = static_cast<ReadRouting&>(*store_);
    routing.onCommitted = [this](const std::vector<DocumentWrite>& writes) {
        for (const auto& w : writes) {
            ranks_.MarkChanged(w.collection, w.id);
            if (w.collection == "_Auth") auth_.AccountChanged(w.id);
        }
    };
    routing.onSwept = [this](int64_t nowNanos) { ranks_.Expire(nowNanos); };
    // Failed sign-ins count in the database, so every server of one deployment holds the same limit.
    accountAttempts_.UseStore(store_.get(), "_signinAttempts");
    addressAttempts_.UseStore(store_.get(), "_signinAttempts");
    accountCreations_.UseStore(store_.get(), "_signinAttempts");
}

void BackendCore::Fill(StorePool& pool, int count, bool writers) {
    std::lock_guard lock(pool.mutex);
    while (static_cast<int>(pool.all.size()) < count) {
        auto connection = writers ? store_->OpenWriter() : store_->OpenReader();
        if (!connection) break;
        pool.free.push_back(connection.get());
        pool.all.push_back(std::move(connection));
    }
    if (!pool.all.empty())
        engine::Log::Info(std::string("Backend: ") + (writers ? "commits" : "reads") + " run on " +
                          std::to_string(pool.all.size()) + " connections of their own");
}

void BackendCore::EnableReaders(int count) { Fill(readers_, count, false); }

void BackendCore::EnableWriters(int count) { Fill(writers_, count, true); }

// Runs `body` with a connection of `pool` routed to this thread through `slot`.
Json BackendCore::Pooled(StorePool& pool, IDocumentStore*& slot, const std::function<Json()>& body) {
    IDocumentStore* connection = nullptr;
    {
        std::unique_lock lock(pool.mutex);
        pool.cv.wait(lock, [&] { return !pool.free.empty(); });
        connection = pool.free.back();
        pool.free.pop_back();
    }
    struct Lease {
        StorePool& pool;
        IDocumentStore*& slot;
        IDocumentStore* connection;
        ~Lease() {
            slot = nullptr;
            {
                std::lock_guard lock(pool.mutex);
                pool.free.push_back(connection);
            }
            pool.cv.notify_one();
        }
    } lease{pool, slot, connection};
    slot = connection;
    return body();
}

BackendCore::~BackendCore() {
    store_->StopWatching();  // its thread calls into this core
    {
        std::lock_guard lock(pendingMutex_);
        quit_ = true;
    }
    pendingCv_.notify_all();
    leaseCv_.notify_all();
    if (notifier_.joinable()) notifier_.join();
    if (leaseRenewer_.joinable()) leaseRenewer_.join();
}

Json BackendCore::Guarded(const std::string& op, const std::function<Json()>& body) {
    try {
        Json answer = body();
        answer["ok"] = true;
        return answer;
    } catch (const BackendError& e) {
        return {{"ok", false}, {"error", e.what()}, {"code", e.code()}};
    } catch (const StoreUnavailable&) {
        engine::Log::Error("Backend: " + op + " failed: the database is unavailable");
        return {{"ok", false}, {"error", "The database is unavailable."}, {"code", "unavailable"}};
    } catch (const Json::exception&) {
        engine::Log::Warning("Backend: refused " + op + ": wrong value types");
        return {{"ok", false}, {"error", "A value has the wrong type."}, {"code", "invalid-argument"}};
    } catch (const std::exception& e) {
        engine::Log::Error("Backend: " + op + " failed: " + e.what());
        return {{"ok", false}, {"error", "The back end failed."}, {"code", "internal"}};
    }
}

BackendCore::Caller BackendCore::CallerOrThrow(const std::string& op, const std::string& idToken) {
    Caller caller;
    if (idToken.empty()) return caller;
    auto uid = auth_.VerifyIdToken(idToken);
    if (!uid) {
        engine::Log::Warning("Backend: refused " + op + ": expired or forged identity token");
        throw BackendError("The identity token is expired or invalid.", "unauthenticated");
    }
    caller.uid = *uid;
    return caller;
}

Json BackendCore::Handle(const std::string& op, const Json& request, const std::string& idToken,
                         const std::string& address) {
    return Guarded(op, [&]() -> Json {
        if (!request.is_object()) throw BackendError("The request is not a map.", "invalid-argument");
        // The clock needs no lock: a front's health check of a busy server is not kept waiting behind live-query
        // answers and their database reads.
        if (op == "time") return Dispatch(op, request, Caller{});
        bool passwordLink = op == "auth.link" && request.contains("credential") && request["credential"].is_object() &&
                            request["credential"].value("providerId", "") == "password";
        if (op == "auth.anonymous" || op == "auth.emailCreate") LimitAccountCreation(address);
        if (op == "auth.emailSignIn" || op == "auth.emailCreate" || passwordLink)
            return PasswordOperation(op, request, idToken, address);
        if ((op == "db.get" || op == "db.query" || op == "db.count") && !readers_.all.empty()) {
            // A read touches only the store (through this thread's reader) and the rules: it waits for no commit.
            return Pooled(readers_, ReadRouting::ThreadReader(),
                          [&] { return Dispatch(op, request, CallerOrThrow(op, idToken)); });
        }
        if (op == "db.commit" && writers_.all.empty() && !readers_.all.empty()) {
            // One writer connection (SQLite): the token, the rules and the quota read on a reader, beside other
            // requests; only the store commit waits for the writer, gathered with the others waiting for it.
            return Pooled(readers_, ReadRouting::ThreadReader(), [&] {
                struct Gathers {
                    Gathers() { ThreadGathersCommits() = true; }
                    ~Gathers() { ThreadGathersCommits() = false; }
                } gathers;
                return Dispatch(op, request, CallerOrThrow(op, idToken));
            });
        }
        if (!writers_.all.empty() && RunsOnWriterPool(op, request)) {
            return Pooled(writers_, ReadRouting::ThreadWriter(), [&] {
                for (int attempt = 1;; ++attempt) {
                    ThreadCommits() = 0;
                    try {
                        return Dispatch(op, request, CallerOrThrow(op, idToken));
                    } catch (const BackendError& e) {
                        // A function whose reads another commit changed runs again, unless it wrote something;
                        // a short random pause keeps its rivals from meeting it again.
                        if (op != "fn.call" || e.code() != "aborted" || ThreadCommits() > 0 ||
                            attempt >= kFunctionAttempts)
                            throw;
                        thread_local std::minstd_rand jitter(std::random_device{}());
                        std::this_thread::sleep_for(
                            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 500 * attempt)(jitter)));
                    }
                }
            });
        }
        std::lock_guard lock(mutex_);
        return Dispatch(op, request, CallerOrThrow(op, idToken));
    });
}

std::optional<std::string> BackendCore::CallerOf(const std::string& idToken) {
    if (idToken.empty()) return std::string();
    std::lock_guard lock(mutex_);
    try {
        return auth_.VerifyIdToken(idToken);
    } catch (const StoreUnavailable&) {
        return std::nullopt;
    }
}

// Argon2id takes tens of milliseconds and much memory: it runs outside the lock, so other requests go on, and
// failures slow down further guesses per account and per address.
Json BackendCore::PasswordOperation(const std::string& op, const Json& req, const std::string& idToken,
                                    const std::string& address) {
    auto text = [&](const Json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    int64_t nowMillis = now_() / 1'000'000;
    if (op == "auth.emailSignIn") {
        std::string email = text(req, "email"), password = text(req, "password");
        std::string accountKey = "email:" + NormalEmail(email);  // the account's own key, whatever its case
        std::string addressKey = "address:" + address;
        {
            std::lock_guard lock(mutex_);  // the limiter reads and writes the store
            int64_t waitMs = std::max(accountAttempts_.WaitMillis(accountKey, nowMillis),
                                      address.empty() ? 0 : addressAttempts_.WaitMillis(addressKey, nowMillis));
            if (waitMs > 0) {
                int64_t wait = (waitMs + 999) / 1000;
                engine::Log::Warning("Backend: refused auth.emailSignIn: too many failed attempts (address " +
                                     (address.empty() ? std::string("local") : address) + ", wait " +
                                     std::to_string(wait) + " s)");
                throw BackendError("Too many attempts; try again in " + std::to_string(wait) + " seconds.",
                                   "too-many-requests");
            }
        }
        std::pair<std::string, std::string> account;
        {
            std::lock_guard lock(mutex_);
            account = auth_.PasswordHashOf(email);
        }
        if (!AuthService::PasswordMatches(account.second, password)) {
            std::lock_guard lock(mutex_);  // the limiter reads and writes the store
            accountAttempts_.Failed(accountKey, nowMillis);
            if (!address.empty()) addressAttempts_.Failed(addressKey, nowMillis);
            throw BackendError("The email or the password is wrong.", "wrong-password");
        }
        {
            std::lock_guard lock(mutex_);  // the limiter reads and writes the store
            accountAttempts_.Succeeded(accountKey);
        }
        std::lock_guard lock(mutex_);
        return SessionAnswer(auth_.SessionFor(account.first));
    }
    if (op == "auth.emailCreate") {
        std::string email = auth_.CheckNewEmailUser(text(req, "email"), text(req, "password"));
        std::string hash = auth_.HashPassword(text(req, "password"));
        std::lock_guard lock(mutex_);
        return SessionAnswer(auth_.CreateEmailUserWithHash(email, hash));
    }
    // Linking an e-mail and password to the signed-in account.
    Caller caller;
    {
        std::lock_guard lock(mutex_);
        caller = CallerOrThrow(op, idToken);
    }
    if (caller.uid.empty()) Refuse(op + " without sign-in", caller);
    const Json& credential = req["credential"];
    std::string email = auth_.CheckNewEmailUser(text(credential, "email"), text(credential, "password"));
    std::string hash = auth_.HashPassword(text(credential, "password"));
    std::lock_guard lock(mutex_);
    return {{"user", auth_.LinkPasswordWithHash(caller.uid, email, hash)}};
}

Json BackendCore::SessionAnswer(const AuthSession& s) {
    return {{"idToken", s.idToken}, {"refreshToken", s.refreshToken}, {"user", s.user}};
}

void BackendCore::Refuse(const std::string& why, const Caller& caller) {
    engine::Log::Warning("Backend: refused " + why + " (caller " + (caller.uid.empty() ? "signed out" : caller.uid) +
                         ")");
    throw BackendError("Permission denied: " + why + ".", "permission-denied");
}

Json BackendCore::Dispatch(const std::string& op, const Json& req, const Caller& caller) {
    auto needUser = [&] {
        if (caller.uid.empty()) Refuse(op + " without sign-in", caller);
    };
    if (op == "time") return {{"nanos", now_()}};
    if (op == "auth.anonymous") return SessionAnswer(auth_.SignInAnonymously());
    if (op == "auth.customToken") return SessionAnswer(auth_.SignInWithCustomToken(Text(req, "token")));
    if (op == "auth.emailCreate")
        return SessionAnswer(auth_.CreateEmailUser(Text(req, "email"), Text(req, "password")));
    if (op == "auth.emailSignIn")
        return SessionAnswer(auth_.SignInWithEmail(Text(req, "email"), Text(req, "password")));
    if (op == "auth.provider") return SessionAnswer(auth_.SignInWithProvider(req));
    if (op == "auth.refresh") return SessionAnswer(auth_.Refresh(Text(req, "refreshToken")));
    if (op == "auth.user") {
        needUser();
        return {{"user", auth_.User(caller.uid)}};
    }
    if (op == "auth.link") {
        needUser();
        return {{"user", auth_.Link(caller.uid, req.value("credential", Json::object()))}};
    }
    if (op == "auth.unlink") {
        needUser();
        return {{"user", auth_.Unlink(caller.uid, Text(req, "providerId"))}};
    }
    if (op == "auth.updateProfile") {
        needUser();
        return {{"user", auth_.UpdateDisplayName(caller.uid, Text(req, "displayName"))}};
    }
    if (op == "db.get") return Get(req, caller);
    if (op == "db.query") return RunQuery(ParseQuery(req, caller), caller);
    if (op == "db.count") return {{"count", CountQuery(ParseQuery(req, caller), caller)}};
    if (op == "store.record") return RecordPurchase(req);
    if (op == "db.commit") return Commit(req, caller);
    if (op == "fn.call")
        return {{"result", CallFunction(Text(req, "name"), req.value("data", Json::object()), caller)}};
    engine::Log::Warning("Backend: refused unknown operation");
    throw BackendError("Unknown operation.", "not-found");
}

Json BackendCore::DocumentAnswer(const StoredDocument& doc, Json visible) {
    // Member by member: a braced list would copy the data once more.
    Json out = Json::object();
    out["id"] = doc.id;
    out["collection"] = doc.collection;
    out["exists"] = true;
    out["data"] = std::move(visible);
    out["version"] = doc.version;
    return out;
}

Json BackendCore::Get(const Json& req, const Caller& caller) {
    auto [collection, id] = SplitDocPath(Text(req, "path"));
    if (collection[0] == '_') Refuse("read of " + collection, caller);
    auto doc = store_->Get(collection, id);
    if (!doc) return {{"doc", {{"id", id}, {"collection", collection}, {"exists", false}, {"version", 0}}}};
    TeamCache teams;
    auto visible = Visible(*doc, caller, teams);
    if (!visible) Refuse("read of " + collection + "/" + id, caller);
    Json answer = Json::object();
    answer["doc"] = DocumentAnswer(*doc, std::move(*visible));
    return answer;
}

StoreQuery BackendCore::ParseQuery(const Json& req, const Caller& caller) {
    StoreQuery q;
    q.collection = Text(req, "collection");
    if (!IsCollectionPath(q.collection)) throw BackendError("Bad collection path.", "invalid-argument");
    if (TopCollection(q.collection)[0] == '_') Refuse("query of " + q.collection, caller);
    const Json& filters = req.value("filters", Json::array());
    const Json& orders = req.value("orders", Json::array());
    if (!filters.is_array() || !orders.is_array())
        throw BackendError("Filters and orders must be lists.", "invalid-argument");
    for (const auto& f : filters)
        q.filters.push_back(
            {f.at("field").get<std::string>(), ParseOp(f.at("op").get<std::string>()), f.value("value", Json())});
    for (const auto& o : orders) q.orders.push_back({o.at("field").get<std::string>(), o.value("descending", false)});
    if (auto it = req.find("limit"); it != req.end() && !it->is_null()) {
        // Integers in range only: a float, a bool or a huge number would be converted, not refused.
        bool integer = it->is_number_integer() &&
                       (it->is_number_unsigned() ? it->get<uint64_t>() <= INT32_MAX
                                                 : it->get<int64_t>() >= -1 && it->get<int64_t>() <= INT32_MAX);
        if (!integer) throw BackendError("The limit must be a whole number from -1 to 2147483647.", "invalid-argument");
        q.limit = it->get<int>();
    }
    if (req.contains("startAfter") && req["startAfter"].is_object()) {
        const Json& s = req["startAfter"];
        q.startAfter = StoredDocument{q.collection, Text(s, "id"), s.value("data", Json::object()), 0};
    }
    // An inequality orders by its field first, as the clients' document database does.
    std::string inequality;
    for (const auto& f : q.filters) {
        if (f.op == FilterOp::Equal) continue;
        if (!inequality.empty() && inequality != f.field)
            throw BackendError("Inequality filters must all name one field.", "invalid-argument");
        inequality = f.field;
    }
    if (!inequality.empty()) {
        if (q.orders.empty())
            q.orders.push_back({inequality, false});
        else if (q.orders.front().field != inequality)
            throw BackendError("A query with an inequality on \"" + inequality + "\" must order by it first.",
                               "invalid-argument");
    }
    if (auto fault = CheckQuery(q); !fault.empty()) {
        engine::Log::Warning("Backend: refused query of " + q.collection + ": " + fault);
        throw BackendError("Bad query: " + fault + ".", "invalid-argument");
    }
    CheckQueryRights(q, caller);
    return q;
}

Json BackendCore::RunQuery(const StoreQuery& query, const Caller& caller) {
    return VisibleDocs(store_->Query(query), caller);
}

Json BackendCore::VisibleDocs(const std::vector<StoredDocument>& found, const Caller& caller) {
    Json docs = Json::array();
    TeamCache teams;
    for (const auto& d : found)
        if (auto v = Visible(d, caller, teams)) docs.push_back(DocumentAnswer(d, std::move(*v)));
    return {{"docs", docs}};
}

int64_t BackendCore::CountQuery(const StoreQuery& query, const Caller& caller) {
    // Collections readable as a whole are counted by the engine; the others count what the caller may read.
    if (!PerDocumentRights(query.collection)) return store_->Count(query);
    return static_cast<int64_t>(RunQuery(query, caller)["docs"].size());
}

Json BackendCore::Commit(const Json& req, const Caller& caller) {
    // The rules read each written document and the commit requires it unchanged; another connection's write in
    // between (commits on PostgreSQL run side by side) is a conflict the caller did not cause: checked again and
    // committed anew. A version the caller named that no longer holds fails each time and answers "aborted".
    for (int attempt = 1;; ++attempt) {
        bool settled = false;
        try {
            return CommitChecked(req, caller, settled);
        } catch (const BackendError& e) {
            if (e.code() != "aborted" || settled || attempt >= kFunctionAttempts) throw;
            // A random pause, longer each time (up to 50 ms, about a commit on a busy disk), lets the rival's commit
            // land before this one meets it again.
            thread_local std::minstd_rand jitter(std::random_device{}());
            const int most = std::min(50'000, 1000 << attempt);
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, most)(jitter)));
        }
    }
}

Json BackendCore::CommitChecked(const Json& req, const Caller& caller, bool& settled) {
    RequestReads reads;
    std::vector<Precondition> pre;
    TeamCache teams;
    // The documents the checks below read one by one (the named ones, each write's, the caller's level-design
    // quota record) are read together first: on PostgreSQL one round trip instead of one each.
    {
        std::vector<IDocumentStore::DocumentKey> keys;
        const Json& named = req.value("preconditions", Json::array());
        const Json& written = req.value("writes", Json::array());
        for (const Json* list : {&named, &written}) {
            if (!list->is_array() || list->size() > kMaxBatchWrites) continue;
            for (const auto& w : *list) {
                if (!w.is_object() || !w.contains("path") || !w["path"].is_string() ||
                    !IsDocumentPath(w["path"].get<std::string>()))
                    continue;
                auto [c, id] = SplitDocPath(w["path"].get<std::string>());
                if (c.empty() || id.empty()) continue;
                if (c == "LevelDesign" && !caller.uid.empty()) keys.emplace_back("_quota", caller.uid);
                keys.emplace_back(std::move(c), std::move(id));
            }
        }
        static_cast<ReadRouting&>(*store_).Prefetch(std::move(keys));
    }
    for (const auto& p : req.value("preconditions", Json::array())) {
        auto [c, id] = SplitDocPath(p.at("path").get<std::string>());
        // A precondition answers by existence and version: only on what the caller may read.
        if (TopCollection(c)[0] == '_') Refuse("precondition on " + c, caller);
        auto doc = store_->Get(c, id);
        if (doc && !Visible(*doc, caller, teams)) Refuse("precondition on " + c + "/" + id, caller);
        pre.push_back({c, id, p.value("version", int64_t{0})});
        // A version the caller named that the store no longer holds is the caller's to retry, not this loop's.
        if ((doc ? doc->version : 0) != pre.back().version) {
            settled = true;
            throw BackendError("The documents changed meanwhile.", "aborted");
        }
    }
    const Json& list = req.value("writes", Json::array());
    if (!list.is_array()) throw BackendError("Writes must be a list.", "invalid-argument");
    if (list.size() > kMaxBatchWrites) throw BackendError("A batch holds at most 400 writes.", "invalid-argument");
    std::vector<DocumentWrite> raw;
    for (const auto& w : list) {
        auto [c, id] = SplitDocPath(w.at("path").get<std::string>());
        raw.push_back({ParseKind(w.at("kind").get<std::string>()), c, id, w.value("data", Json::object())});
    }
    if (auto fault = CheckWrites(raw); !fault.empty())
        throw BackendError("Bad write: " + fault + ".", "invalid-argument");
    // Each write is checked against the document as it will be; later writes of one batch see earlier ones through
    // the checked form, so a batch writing one document twice keeps only the last.
    std::vector<DocumentWrite> checked;
    std::vector<Precondition> seen;
    for (const auto& w : raw) checked.push_back(CheckWrite(w, caller, seen, checked));
    for (const auto& s : seen) {
        bool named = false;
        for (const auto& p : pre) named = named || (p.collection == s.collection && p.id == s.id);
        if (!named) pre.push_back(s);
    }
    ChargeQuota(caller, pre, checked);
    CommitOrThrow(pre, checked);
    return Json::object();
}

void BackendCore::SetQuota(int64_t documents, int64_t bytes) {
    quotaDocuments_ = documents;
    quotaBytes_ = bytes;
}

void BackendCore::ChargeQuota(const Caller& caller, std::vector<Precondition>& pre,
                              std::vector<DocumentWrite>& writes) {
    static const std::string kQuota = "_quota", kCounted = "LevelDesign";
    int64_t documents = 0, bytes = 0;
    bool touched = false;
    for (const auto& w : writes) {
        if (w.collection != kCounted) continue;
        touched = true;
        auto before = store_->Get(w.collection, w.id);
        const bool exists = w.kind != WriteKind::Delete;
        documents += (exists ? 1 : 0) - (before ? 1 : 0);
        bytes += (exists ? static_cast<int64_t>(w.data.dump().size()) : 0) -
                 (before ? static_cast<int64_t>(before->data.dump().size()) : 0);
    }
    if (!touched) return;
    auto record = store_->Get(kQuota, caller.uid);
    int64_t haveDocuments = 0, haveBytes = 0;
    const bool kept = record && record->data.value("documents", Json()).is_number_integer() &&
                      record->data.value("bytes", Json()).is_number_integer();
    if (kept) {
        haveDocuments = record->data["documents"].get<int64_t>();
        haveBytes = record->data["bytes"].get<int64_t>();
    } else {
        // The first count of an account (or of one whose record was lost) is made from what it holds.
        for (const auto& d : store_->Query({kCounted, {{"uid", FilterOp::Equal, caller.uid}}})) {
            ++haveDocuments;
            haveBytes += static_cast<int64_t>(d.data.dump().size());
        }
    }
    const int64_t nowDocuments = std::max<int64_t>(0, haveDocuments + documents);
    const int64_t nowBytes = std::max<int64_t>(0, haveBytes + bytes);
    if ((documents > 0 && nowDocuments > quotaDocuments_) || (bytes > 0 && nowBytes > quotaBytes_)) {
        engine::Log::Warning("Backend: refused a write of " + caller.uid + ": its level designs' quota is full (" +
                             std::to_string(nowDocuments) + " documents, " + std::to_string(nowBytes) + " bytes)");
        throw BackendError("The account's storage for level designs is full.", "resource-exhausted");
    }
    pre.push_back({kQuota, caller.uid, record ? record->version : 0});
    // A design rewritten at its size leaves the record as it is (its version still keeps rival writes apart).
    if (kept && nowDocuments == haveDocuments && nowBytes == haveBytes) return;
    writes.push_back({WriteKind::Set, kQuota, caller.uid, {{"documents", nowDocuments}, {"bytes", nowBytes}}});
}

void BackendCore::CommitOrThrow(const std::vector<Precondition>& pre, const std::vector<DocumentWrite>& writes) {
    const bool gathered = ThreadGathersCommits();
    auto r = gathered ? CommitGathered(pre, writes) : store_->Commit(pre, writes, now_());
    if (r.status == CommitStatus::Conflict) throw BackendError("The documents changed meanwhile.", "aborted");
    if (r.status == CommitStatus::Invalid) throw BackendError(r.error, "invalid-argument");
    if (!r.ok()) {
        engine::Log::Error("Backend: store commit failed: " + r.error);
        throw BackendError("The database is unavailable.", "unavailable");
    }
    if (gathered)
        ++ThreadCommits();  // the listeners were told by the thread that committed it
    else
        Committed(writes);
}

CommitResult BackendCore::CommitGathered(const std::vector<Precondition>& pre,
                                         const std::vector<DocumentWrite>& writes) {
    ReadRouting::ForgetReads(writes);
    GatheredCommit mine{{&pre, &writes, now_(), {}}};
    std::unique_lock lock(gatherMutex_);
    gathered_.push_back(&mine);
    while (!mine.done) {
        if (gathering_) {
            gatherCv_.wait(lock);
            continue;
        }
        gathering_ = true;
        std::vector<GatheredCommit*> batch;
        batch.swap(gathered_);
        lock.unlock();
        // Whatever happens below, the batch's requests are let go and the next batch may start.
        struct Release {
            BackendCore& core;
            std::unique_lock<std::mutex>& lock;
            std::vector<GatheredCommit*>& batch;
            ~Release() {
                lock.lock();
                for (GatheredCommit* g : batch) g->done = true;
                core.gathering_ = false;
                core.gatherCv_.notify_all();
            }
        } release{*this, lock, batch};
        std::vector<PendingCommit*> commits;
        for (GatheredCommit* g : batch) commits.push_back(&g->commit);
        try {
            std::lock_guard core(mutex_);
            static_cast<ReadRouting&>(*store_).CommitEach(commits);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Backend: gathered commits failed: ") + e.what());
            for (PendingCommit* c : commits)
                if (c->result.ok()) c->result = {CommitStatus::Failed, "commit failed"};
        }
        // The listeners learn of every commit before any of their requests is answered.
        PendingChanges changes;
        for (const PendingCommit* c : commits)
            if (c->result.ok())
                for (const auto& w : *c->writes) changes.keys.emplace(w.collection, w.id);
        Enqueue(std::move(changes));
    }
    return mine.commit.result;
}

void BackendCore::Committed(const std::vector<DocumentWrite>& writes) {
    ++ThreadCommits();
    // Only what was written is recorded: the listeners it concerns are found and answered by the notifier.
    PendingChanges changes;
    for (const auto& w : writes) changes.keys.emplace(w.collection, w.id);
    Enqueue(std::move(changes));
}

int BackendCore::SweepExpired() {
    std::lock_guard lock(mutex_);
    return store_->SweepExpired(now_());
}

Json BackendCore::CallFunction(const std::string& name, const Json& data, const Caller& caller) {
    if (!data.is_object()) throw BackendError("Function data must be a map.", "invalid-argument");
    if (name == "generateAccessToken") return GenerateAccessToken(data, caller);
    if (name == "checkUserProvider") return CheckUserProvider(data, caller);
    if (caller.uid.empty()) Refuse("function " + name + " without sign-in", caller);
    if (name == "createGuild") return CreateGuild(data, caller);
    if (name == "sendGuildApplication") return SendGuildApplication(data, caller);
    if (name == "sendGuildInvitation") return SendGuildInvitation(data, caller);
    if (name == "replyGuildInvitation") return ReplyGuildInvitation(data, caller);
    if (name == "replyGuildApplication") return ReplyGuildApplication(data, caller);
    if (name == "updateGuildMemberRole") return UpdateGuildMemberRole(data, caller);
    if (name == "updateGuildMemberInfo") return UpdateGuildMemberInfo(data, caller);
    if (name == "updateGuildInfo") return UpdateGuildInfo(data, caller);
    if (name == "kickGuildMember") return KickGuildMember(data, caller);
    if (name == "leaveGuild") return LeaveGuild(caller);
    if (name == "pushLeaderboardData") return PushLeaderboardData(data, caller);
    if (name == "getRank") return GetRank(data, caller);
    if (name == "getTopRanks") return GetTopRanks(data, caller);
    if (name == "getAroundPlayers") return GetAroundPlayers(data, caller);
    if (name == "deleteAccount") return DeleteAccount(caller);
    if (name == "donateHelpRequest") return DonateHelpRequest(data, caller);
    if (name == "sendTeamOfferReward") return SendTeamOfferReward(data, caller);
    if (name == "claimTeamOffer") return ClaimTeamOffer(data, caller);
    if (name == "saveProgress") return SaveProgress(data, caller);
    if (auto social = SocialFunction(name, data, caller)) return *social;
    // The team chest.
    if (name == "teamChestGet") return TeamChestGet(caller);
    if (name == "teamChestRegister") return TeamChestRegister(caller);
    if (name == "teamChestReport") return TeamChestReport(data, caller);
    if (name == "teamChestClaimCheckpoint") return TeamChestClaim(data, caller, false);
    if (name == "teamChestClaimLeaderboard") return TeamChestClaim(data, caller, true);
    if (auto answer = RuleFunction(name, data, caller)) return *answer;
    engine::Log::Warning("Backend: refused unknown function \"" + name.substr(0, 64) + "\"");
    throw BackendError("Function not found.", "not-found");
}

}  // namespace services::backend
