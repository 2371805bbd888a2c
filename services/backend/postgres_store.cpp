// The PostgreSQL engine: documents as JSONB, expression indexes on queried fields, row locks for commits.
#include <libpq-fe.h>
#include <sys/select.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "services/backend/document_store.h"
#include "services/backend/sql_query.h"

namespace services::backend {
namespace {

// '{a,b}' for "a.b" (segments are letters, digits and "_", checked before).
std::string PgPath(const std::string& field, const char* extra = nullptr) {
    std::string out = "'{";
    for (char c : field) out += c == '.' ? ',' : c;
    if (extra) out += std::string(",") + extra;
    return out + "}'";
}

SqlDialect PostgresDialect() {
    SqlDialect d;
    d.fieldExpr = [](const std::string& f) {
        return "COALESCE(data #> " + PgPath(f, "$ts") + ", data #> " + PgPath(f) + ")";
    };
    d.typeTest = [](const std::string& f, const std::string& kind) -> std::string {
        std::string t = "jsonb_typeof(data #> " + PgPath(f) + ")";
        if (kind == "bool") return t + " = 'boolean'";
        if (kind == "timestamp") return "jsonb_typeof(data #> " + PgPath(f, "$ts") + ") = 'number'";
        return t + " = '" + kind + "'";
    };
    d.presentTest = [](const std::string& f) { return "(data #> " + PgPath(f) + ") IS NOT NULL"; };
    d.placeholder = [](int n, const SqlParam& p) {
        return "$" + std::to_string(n) + (p.kind == SqlParam::Kind::Json ? "::jsonb" : "");
    };
    d.param = [](const Json& v) {
        SqlParam p;
        p.kind = SqlParam::Kind::Json;
        p.text = IsTimestampWire(v) ? v["$ts"].dump() : v.dump();
        return p;
    };
    return d;
}

// The channel every commit announces its documents on, once it has landed (see `Announce`).
constexpr char kChangeChannel[] = "sandlow_changes";
// PostgreSQL's limit for a notification is 8000 bytes: past this a commit names its collections only.
constexpr size_t kMaxChangePayload = 7000;
// Held while a connection makes the table and its indexes (an advisory lock of this transaction; the number is
// this program's own).
constexpr char kSchemaLock[] = "SELECT pg_advisory_xact_lock(7305101311)";
// How long the watcher lets other servers' announcements gather after a batch (a listener hears a change that much
// later at most, under load only).
constexpr auto kWatchGather = std::chrono::milliseconds(2);

// One store among those sharing the database (a server's writer connection): its own announcements come back to
// it and are skipped.
std::string NewStoreTag() {
    std::random_device rd;
    std::uniform_int_distribution<uint64_t> d;
    return std::to_string(d(rd));
}

constexpr char kContended[] = "contended";

class Result {
  public:
    explicit Result(PGresult* r) : r_(r) {}
    ~Result() { PQclear(r_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    PGresult* get() const { return r_; }
    bool ok() const {
        auto s = PQresultStatus(r_);
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    }
    int rows() const { return PQntuples(r_); }
    std::string text(int row, int col) const { return PQgetvalue(r_, row, col); }

  private:
    PGresult* r_;
};

class PostgresStore : public IDocumentStore {
  public:
    PostgresStore(PGconn* c, std::string conninfo, std::string tag)
        : conn_(c), conninfo_(std::move(conninfo)), dialect_(PostgresDialect()), tag_(std::move(tag)) {}
    ~PostgresStore() override {
        StopWatching();
        PQfinish(conn_);
    }

    // The table and its indexes, made by whichever connection comes first. "IF NOT EXISTS" does not keep two
    // sessions creating at once apart (the second fails on the catalogue's unique key), so servers starting
    // together take the deployment's schema lock in one transaction.
    bool Init() {
        if (!Exec("SET client_min_messages = warning; BEGIN") || !Exec(kSchemaLock) || !CreateSchema()) {
            Exec("ROLLBACK");
            return false;
        }
        return Exec("COMMIT") && PrepareStatements();
    }

    bool CreateSchema() {
        if (!Exec("CREATE TABLE IF NOT EXISTS documents(collection TEXT COLLATE \"C\" NOT NULL,"
                  " id TEXT COLLATE \"C\" NOT NULL, data JSONB NOT NULL, version BIGINT NOT NULL, expires BIGINT,"
                  " PRIMARY KEY(collection, id));"
                  "CREATE INDEX IF NOT EXISTS documents_expires ON documents(expires) WHERE expires IS NOT NULL;"))
            return false;
        for (const auto& f : IndexedFields()) {
            // Partial: a document without the field costs the index nothing (every filter and order implies it).
            if (!Exec(("CREATE INDEX IF NOT EXISTS " + IndexName(f) + " ON documents(collection, (" +
                       dialect_.fieldExpr(f) + "), id) WHERE (" + dialect_.fieldExpr(f) + ") IS NOT NULL")
                          .c_str()))
                return false;
        }
        for (const auto& fields : CompositeIndexes())
            if (!Exec(CompositeIndexSql(fields, dialect_).c_str())) return false;
        // Statistics for the expressions, so the planner picks the indexes at once.
        return Exec("ANALYZE documents");
    }

    // The statements of a session (made again after a reconnect).
    bool PrepareStatements() {
        return Exec("SET client_min_messages = warning;") &&
               Prepare("get", "SELECT data::text, version FROM documents WHERE collection = $1 AND id = $2") &&
               Prepare("lock",
                       "SELECT data::text, version FROM documents WHERE collection = $1 AND id = $2 FOR UPDATE") &&
               Prepare("put",
                       "INSERT INTO documents(collection, id, data, version, expires)"
                       " VALUES($1, $2, $3::jsonb, $4::bigint, $5::bigint) ON CONFLICT(collection, id) DO UPDATE"
                       " SET data = excluded.data, version = excluded.version, expires = excluded.expires") &&
               // A new document: another connection may have made it since this one found none.
               Prepare("add",
                       "INSERT INTO documents(collection, id, data, version, expires)"
                       " VALUES($1, $2, $3::jsonb, $4::bigint, $5::bigint) ON CONFLICT(collection, id) DO NOTHING") &&
               Prepare("del", "DELETE FROM documents WHERE collection = $1 AND id = $2");
    }

    std::string EngineName() const override { return "postgres"; }

    // A server's further connections find the table made by its first one: they only prepare their statements.
    std::unique_ptr<IDocumentStore> OpenReader() override { return Open(conninfo_, NewStoreTag(), false); }
    // Row locks and version checks keep writers of several connections apart; its announcements carry this store's
    // tag, so the server's own watcher skips them as its own.
    std::unique_ptr<IDocumentStore> OpenWriter() override { return Open(conninfo_, tag_, false); }
    static std::unique_ptr<IDocumentStore> Open(const std::string& conninfo, const std::string& tag, bool makeSchema) {
        PGconn* c = PQconnectdb(conninfo.c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            engine::Log::Error(std::string("PostgresStore: cannot connect: ") + PQerrorMessage(c));
            PQfinish(c);
            return nullptr;
        }
        auto store = std::make_unique<PostgresStore>(c, conninfo, tag);
        if (!(makeSchema ? store->Init() : store->PrepareStatements())) return nullptr;
        return store;
    }

    std::optional<StoredDocument> Get(const std::string& collection, const std::string& id) override {
        Connected();
        Result r(RunPrepared("get", {collection, id}));
        if (!r.ok()) Fail("read");
        if (r.rows() == 0) return std::nullopt;
        return StoredDocument{collection, id, ParseData(r.text(0, 0)), std::stoll(r.text(0, 1))};
    }

    std::vector<StoredDocument> Query(const StoreQuery& query) override {
        std::vector<StoredDocument> out;
        if (!QueryAllowed(query, "PostgresStore")) return out;
        Connected();
        SqlStatement sql = QueryStatement(query, dialect_, "data::text");
        Result r(RunParams(sql.text, sql.params));
        if (!r.ok()) Fail("query");
        for (int i = 0; i < r.rows(); ++i)
            out.push_back({query.collection, r.text(i, 0), ParseData(r.text(i, 1)), std::stoll(r.text(i, 2))});
        return out;
    }

    int64_t Count(const StoreQuery& query) override {
        if (!QueryAllowed(query, "PostgresStore")) return 0;
        Connected();
        SqlStatement sql = CountStatement(query, dialect_);
        Result r(RunParams(sql.text, sql.params));
        if (!r.ok() || r.rows() != 1) Fail("count");
        return std::stoll(r.text(0, 0));
    }

    CommitResult Commit(const std::vector<Precondition>& preconditions, const std::vector<DocumentWrite>& writes,
                        int64_t nowNanos) override {
        if (auto fault = CheckWrites(writes); !fault.empty()) return {CommitStatus::Invalid, fault};
        try {
            Connected();
        } catch (const StoreUnavailable&) {
            return {CommitStatus::Failed, "store unavailable"};
        }
        // Lost only to another connection's commit (a deadlock, a document made meanwhile): run again, the
        // preconditions are checked anew each time.
        CommitResult result;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!Exec("BEGIN")) {
                Broken();
                return {CommitStatus::Failed, "store unavailable"};
            }
            std::string announcement;
            result = Apply(preconditions, writes, nowNanos, announcement);
            if (result.ok()) {
                Result r(PQexec(conn_, "COMMIT"));
                if (r.ok()) {
                    Announce(announcement);
                    return result;
                }
                bool lost = Contended(r.get());
                engine::Log::Error(std::string("PostgresStore: ") + PQerrorMessage(conn_));
                Broken();
                if (!lost) return {CommitStatus::Failed, "commit failed"};
                result = {CommitStatus::Conflict, kContended};
                continue;
            }
            Exec("ROLLBACK");
            if (result.status == CommitStatus::Failed) Broken();
            if (result.status != CommitStatus::Conflict || result.error != kContended) return result;
        }
        result.error = "document changed";
        return result;
    }

    int SweepExpired(int64_t nowNanos) override {
        try {
            Connected();
        } catch (const StoreUnavailable&) {
            return 0;
        }
        Result r(RunParams("DELETE FROM documents WHERE expires IS NOT NULL AND expires < $1::bigint",
                           {{SqlParam::Kind::Text, std::to_string(nowNanos)}}));
        return r.ok() ? std::atoi(PQcmdTuples(r.get())) : 0;
    }

  private:
    // `announcement`: the notification naming what the commit changed, sent once it has landed.
    CommitResult Apply(const std::vector<Precondition>& preconditions, const std::vector<DocumentWrite>& writes,
                       int64_t nowNanos, std::string& announcement) {
        TouchedDocuments touched;
        bool failed = false, contended = false;
        auto load = [&](const std::string& c, const std::string& id) -> TouchedDocument& {
            auto key = std::make_pair(c, id);
            auto it = touched.find(key);
            if (it != touched.end()) return it->second;
            TouchedDocument& t = touched[key];
            Result r(RunPrepared("lock", {c, id}));
            if (!r.ok() && Contended(r.get()))
                contended = true;
            else if (!r.ok())
                failed = true;
            else if (r.rows() == 1) {
                t.exists = true;
                t.raw = r.text(0, 0);
                t.version = std::stoll(r.text(0, 1));
            }
            return t;
        };
        // Every row in one order (the map's), so two commits over the same documents never wait on each other.
        std::set<std::pair<std::string, std::string>> keys;
        for (const auto& p : preconditions) keys.emplace(p.collection, p.id);
        for (const auto& w : writes) keys.emplace(w.collection, w.id);
        for (const auto& [c, id] : keys) load(c, id);
        if (contended) return {CommitStatus::Conflict, kContended};
        for (const auto& p : preconditions) {
            if (load(p.collection, p.id).version != p.version) return {CommitStatus::Conflict, "document changed"};
        }
        if (auto planned = PlanWrites(writes, nowNanos, load, "PostgresStore"); !planned.ok()) return planned;
        if (failed) return {CommitStatus::Failed, "read failed"};
        for (auto& [key, t] : touched) {
            if (!t.dirty) continue;
            if (!t.doc) {
                if (!t.exists) continue;
                Result r(RunPrepared("del", {key.first, key.second}));
                if (!r.ok()) return {CommitStatus::Failed, "delete failed"};
                continue;
            }
            auto exp = ExpiryOf(*t.doc);
            std::vector<std::optional<std::string>> params = {key.first, key.second, t.doc->dump(),
                                                              std::to_string(t.version + 1)};
            params.push_back(exp ? std::optional<std::string>(std::to_string(*exp)) : std::nullopt);
            Result r(RunPrepared(t.exists ? "put" : "add", params));
            if (!r.ok() && Contended(r.get())) return {CommitStatus::Conflict, kContended};
            if (!r.ok()) return {CommitStatus::Failed, std::string("write failed: ") + PQerrorMessage(conn_)};
            if (!t.exists && std::string(PQcmdTuples(r.get())) != "1") return {CommitStatus::Conflict, kContended};
        }
        announcement = Announcement(touched);
        return {};
    }

    // Which documents a commit changed, for the other servers.
    std::string Announcement(const TouchedDocuments& touched) const {
        Json keys = Json::array();
        std::set<std::string> collections;
        for (const auto& [key, t] : touched) {
            if (!t.dirty) continue;
            keys.push_back({key.first, key.second});
            collections.insert(key.first);
        }
        if (keys.empty()) return "";
        Json payload = {{"o", tag_}, {"k", keys}};
        std::string text = payload.dump();
        if (text.size() > kMaxChangePayload) {
            Json wide = Json::array();
            for (const auto& c : collections) wide.push_back({c, ""});
            text = Json{{"o", tag_}, {"k", wide}}.dump();
        }
        return text;
    }

    // Sent after the commit, before it is acknowledged, in a transaction of its own: PostgreSQL holds one lock over
    // every notifying commit until its flush to disk, so a notification inside the data's commit made the commits
    // of all servers wait in one line. The notification carries no data, so its own commit is not waited for: a
    // crash of PostgreSQL that loses it drops every listening connection too, and each server then answers all its
    // listeners afresh. A failure costs the other servers only this announcement (logged); their listeners catch
    // up at their next answer.
    void Announce(const std::string& text) {
        if (text.empty()) return;
        char* literal = PQescapeLiteral(conn_, text.data(), text.size());
        if (!literal) {
            engine::Log::Error(std::string("PostgresStore: a change was not announced: ") + PQerrorMessage(conn_));
            return;
        }
        std::string sql = std::string("BEGIN; SET LOCAL synchronous_commit = off; SELECT pg_notify('") +
                          kChangeChannel + "', " + literal + "); COMMIT";
        PQfreemem(literal);
        Result r(PQexec(conn_, sql.c_str()));
        if (r.ok()) return;
        engine::Log::Error(std::string("PostgresStore: a change was not announced: ") + PQerrorMessage(conn_));
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE) Exec("ROLLBACK");
        Broken();
    }

  public:
    void WatchChanges(ChangeFn onChange, std::function<void()> onResync) override {
        StopWatching();
        stopWatch_ = false;
        watcher_ = std::thread(
            [this, onChange = std::move(onChange), onResync = std::move(onResync)] { Watch(onChange, onResync); });
    }
    void StopWatching() override {
        stopWatch_ = true;
        if (watcher_.joinable()) watcher_.join();
    }

  private:
    // The listening connection of its own: reconnects with back-off, and after any gap asks for a resync, since
    // what was announced meanwhile is gone.
    void Watch(const ChangeFn& onChange, const std::function<void()>& onResync) {
        PGconn* c = nullptr;
        bool hadConnection = false;
        auto pause = std::chrono::milliseconds(100);
        auto sleep = [this](std::chrono::milliseconds d) {
            for (auto waited = std::chrono::milliseconds(0); waited < d && !stopWatch_;
                 waited += std::chrono::milliseconds(50))
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        };
        while (!stopWatch_) {
            if (!c || PQstatus(c) != CONNECTION_OK) {
                if (c) PQfinish(c);
                c = PQconnectdb(conninfo_.c_str());
                bool listening = PQstatus(c) == CONNECTION_OK;
                if (listening) {
                    Result r(PQexec(c, (std::string("LISTEN ") + kChangeChannel).c_str()));
                    listening = r.ok();
                }
                if (!listening) {
                    engine::Log::Error("PostgresStore: cannot listen for other servers' changes; retrying");
                    sleep(pause);
                    pause = std::min(pause * 2, std::chrono::milliseconds(5000));
                    continue;
                }
                pause = std::chrono::milliseconds(100);
                if (hadConnection) {
                    engine::Log::Info("PostgresStore: listening for other servers' changes again");
                    onResync();
                }
                hadConnection = true;
            }
            int fd = PQsocket(c);
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval wait{0, 500 * 1000};
            if (select(fd + 1, &set, nullptr, nullptr, &wait) < 0) continue;
            if (!PQconsumeInput(c)) {
                engine::Log::Error("PostgresStore: the change channel dropped");
                PQfinish(c);
                c = nullptr;
                continue;
            }
            // Everything that arrived goes to the listeners in one call; under load a short pause lets the next
            // announcements gather, instead of one wake-up each.
            std::vector<std::pair<std::string, std::string>> keys;
            while (PGnotify* n = PQnotifies(c)) {
                ReadAnnouncement(n->extra ? n->extra : "", keys);
                PQfreemem(n);
            }
            if (keys.empty()) continue;
            onChange(keys);
            std::this_thread::sleep_for(kWatchGather);
        }
        if (c) PQfinish(c);
    }

    // The documents another server's announcement names, added to `keys`. This server's own ones end with its tag
    // (the payload's keys come in order, "o" last) and are skipped unread.
    void ReadAnnouncement(std::string_view text, std::vector<std::pair<std::string, std::string>>& keys) const {
        if (text.size() >= ownEnding_.size() && text.substr(text.size() - ownEnding_.size()) == ownEnding_) return;
        Json j = Json::parse(text, nullptr, false);
        if (!j.is_object() || j.value("o", "") == tag_ || !j.contains("k") || !j["k"].is_array()) return;
        for (const auto& k : j["k"])
            if (k.is_array() && k.size() == 2 && k[0].is_string() && k[1].is_string())
                keys.emplace_back(k[0].get<std::string>(), k[1].get<std::string>());
    }

    // A dropped connection is reset here, at most once per pause; the pause doubles (0.1 s to 5 s) while the
    // server stays away. Until it is back every read throws and every commit fails.
    void Connected() {
        if (PQstatus(conn_) == CONNECTION_OK && !broken_) return;
        auto now = std::chrono::steady_clock::now();
        if (now < nextAttempt_) throw StoreUnavailable("PostgreSQL connection lost");
        PQreset(conn_);
        if (PQstatus(conn_) == CONNECTION_OK && PrepareStatements()) {
            engine::Log::Info("PostgresStore: reconnected");
            broken_ = false;
            pause_ = std::chrono::milliseconds(100);
            return;
        }
        nextAttempt_ = now + pause_;
        pause_ = std::min(pause_ * 2, std::chrono::milliseconds(5000));
        engine::Log::Error("PostgresStore: cannot reconnect; next attempt in a moment");
        throw StoreUnavailable("PostgreSQL connection lost");
    }
    // A deadlock or a serialization failure: another connection's commit won, the caller may run again.
    static bool Contended(PGresult* r) {
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        return state && (std::string(state) == "40P01" || std::string(state) == "40001");
    }
    // A failure with the connection gone marks it for a reset at the next call.
    void Broken() {
        if (PQstatus(conn_) != CONNECTION_OK) broken_ = true;
    }
    [[noreturn]] void Fail(const char* what) {
        std::string why = std::string("PostgresStore: ") + what + " failed: " + PQerrorMessage(conn_);
        engine::Log::Error(why);
        Broken();
        throw StoreUnavailable(why);
    }

    bool Exec(const char* sql) {
        Result r(PQexec(conn_, sql));
        if (!r.ok()) {
            engine::Log::Error(std::string("PostgresStore: ") + PQerrorMessage(conn_));
            return false;
        }
        return true;
    }
    bool Prepare(const char* name, const char* sql) {
        Result r(PQprepare(conn_, name, sql, 0, nullptr));
        if (!r.ok()) engine::Log::Error(std::string("PostgresStore: cannot prepare: ") + PQerrorMessage(conn_));
        return r.ok();
    }
    PGresult* RunPrepared(const char* name, const std::vector<std::optional<std::string>>& params) {
        std::vector<const char*> values;
        for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
        return PQexecPrepared(conn_, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    }
    PGresult* RunParams(const std::string& sql, const std::vector<SqlParam>& params) {
        std::vector<const char*> values;
        for (const auto& p : params) values.push_back(p.text.c_str());
        return PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                            nullptr, 0);
    }
    static Json ParseData(const std::string& text) { return ParseStoredData(text, "PostgresStore"); }

    PGconn* conn_;
    std::string conninfo_;
    SqlDialect dialect_;
    bool broken_ = false;
    std::chrono::steady_clock::time_point nextAttempt_{};
    std::chrono::milliseconds pause_{100};
    std::thread watcher_;
    std::atomic<bool> stopWatch_{false};
    const std::string tag_;
    const std::string ownEnding_ = ",\"o\":" + Json(tag_).dump() + "}";
};

}  // namespace

std::unique_ptr<IDocumentStore> OpenPostgresStore(const std::string& conninfo) {
    return PostgresStore::Open(conninfo, NewStoreTag(), true);
}

}  // namespace services::backend
