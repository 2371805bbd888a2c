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

// The channel every commit announces its documents on, once it has landed (see `Attempt`).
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

// Statements sent together and answered together (libpq's pipeline mode): a commit's locks in one round trip, its
// writes, COMMIT and announcement in another. PostgreSQL skips every statement after a failed one up to the next
// sync, so a COMMIT sent behind writes runs only when they all went through.
class Pipeline {
  public:
    explicit Pipeline(PGconn* c) : c_(c), on_(PQenterPipelineMode(c) == 1) {}
    ~Pipeline() { Finish(false); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;
    bool ok() const { return on_ && !broken_; }

    void Send(const char* sql, const std::vector<std::optional<std::string>>& params = {}) {
        if (!ok()) return;  // outside pipeline mode a send would be a query of its own
        std::vector<const char*> values;
        for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
        Sent(PQsendQueryParams(c_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
    }
    void SendPrepared(const char* name, const std::vector<std::optional<std::string>>& params) {
        if (!ok()) return;
        std::vector<const char*> values;
        for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
        Sent(PQsendQueryPrepared(c_, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
    }
    // Sends what is queued and asks for its results without ending the pipeline's segment (the transaction goes on).
    bool Flush() {
        if (!ok() || PQsendFlushRequest(c_) != 1 || PQflush(c_) != 0) broken_ = true;
        return ok();
    }
    // Sends what is queued and ends the segment: its results, then the sync's, are read with `Next` and `Finish`.
    bool Sync() {
        if (!ok() || PQpipelineSync(c_) != 1 || PQflush(c_) != 0) broken_ = true;
        synced_ = true;
        return ok();
    }
    // The result of the next statement sent, in order.
    PGresult* Next() {
        if (pending_ == 0 || !on_) return nullptr;
        --pending_;
        PGresult* r = PQgetResult(c_);
        if (!r) {
            broken_ = true;
            return PQmakeEmptyPGresult(c_, PGRES_FATAL_ERROR);
        }
        // Each statement's results end with a null.
        while (PGresult* more = PQgetResult(c_)) PQclear(more);
        return r;
    }
    // Ends the segment (rolling back a transaction left open when `rollback`), reads what is left and leaves
    // pipeline mode; false when the connection failed on the way.
    bool Finish(bool rollback) {
        if (!on_) return !broken_;
        if (rollback && !synced_) Send("ROLLBACK");
        if (!broken_ && (synced_ || PQpipelineSync(c_) == 1)) {
            while (pending_ > 0) PQclear(Next());
            while (!broken_) {
                PGresult* r = PQgetResult(c_);
                if (!r) {
                    broken_ = PQstatus(c_) != CONNECTION_OK;
                    if (broken_) break;
                    continue;
                }
                const bool synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (synced) break;
            }
        } else {
            broken_ = true;
        }
        // A broken connection keeps its pipeline state until it is made anew.
        if (!broken_) broken_ = PQexitPipelineMode(c_) != 1;
        on_ = false;
        return !broken_;
    }

  private:
    void Sent(int sent) {
        if (sent == 1)
            ++pending_;
        else
            broken_ = true;
    }
    PGconn* c_;
    bool on_;
    bool broken_ = false;
    bool synced_ = false;
    int pending_ = 0;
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
               // A new document: when another connection made it since this one found none, the insert fails
               // (and with it the commit).
               Prepare("add",
                       "INSERT INTO documents(collection, id, data, version, expires)"
                       " VALUES($1, $2, $3::jsonb, $4::bigint, $5::bigint)") &&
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

    // One pipeline: every read sent, then every answer taken.
    std::vector<std::optional<StoredDocument>> GetMany(const std::vector<DocumentKey>& keys) override {
        if (keys.size() < 2) return IDocumentStore::GetMany(keys);
        Connected();
        std::vector<std::optional<StoredDocument>> out;
        Pipeline pipe(conn_);
        for (const auto& [collection, id] : keys) pipe.SendPrepared("get", {collection, id});
        if (!pipe.Sync()) {
            pipe.Finish(false);
            broken_ = true;
            Fail("read");
        }
        bool failed = false;
        for (const auto& [collection, id] : keys) {
            Result r(pipe.Next());
            if (!r.ok()) failed = true;
            if (failed || r.rows() == 0) {
                out.emplace_back();
                continue;
            }
            out.push_back(StoredDocument{collection, id, ParseData(r.text(0, 0)), std::stoll(r.text(0, 1))});
        }
        if (!pipe.Finish(false)) broken_ = true;
        if (failed || broken_) Fail("read");
        return out;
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
            result = Attempt(preconditions, writes, nowNanos);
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
    // One commit in two round trips: BEGIN and every row's lock; then the writes, COMMIT and the announcement of
    // what changed, which run only when everything before them did, so only committed changes are heard and every
    // acknowledged one is. The announcement is a transaction of its own: PostgreSQL holds one lock over every
    // notifying commit until its flush to disk, so a notification inside the data's commit made the commits of all
    // servers wait in one line. It carries no data, so its own commit is not waited for: a crash of PostgreSQL that
    // loses it drops every listening connection too, and each server then answers all its listeners afresh.
    CommitResult Attempt(const std::vector<Precondition>& preconditions, const std::vector<DocumentWrite>& writes,
                         int64_t nowNanos) {
        // Every row in one order (the set's), so two commits over the same documents never wait on each other.
        std::set<std::pair<std::string, std::string>> keys;
        for (const auto& p : preconditions) keys.emplace(p.collection, p.id);
        for (const auto& w : writes) keys.emplace(w.collection, w.id);
        Pipeline pipe(conn_);
        pipe.Send("BEGIN");
        for (const auto& [c, id] : keys) pipe.SendPrepared("lock", {c, id});
        if (!pipe.Flush()) return Unavailable(pipe);
        TouchedDocuments touched;
        bool failed = false, contended = false;
        {
            Result begin(pipe.Next());
            failed = !begin.ok();
        }
        for (const auto& key : keys) {
            Result r(pipe.Next());
            TouchedDocument& t = touched[key];
            if (!r.ok() && Contended(r.get()))
                contended = true;
            else if (!r.ok())
                failed = true;
            else if (r.rows() == 1) {
                t.exists = true;
                t.raw = r.text(0, 0);
                t.version = std::stoll(r.text(0, 1));
            }
        }
        if (!pipe.ok()) return Unavailable(pipe);
        auto abandon = [&](CommitResult why) {
            if (!pipe.Finish(true)) Broken();
            if (PQtransactionStatus(conn_) == PQTRANS_INERROR || PQtransactionStatus(conn_) == PQTRANS_INTRANS)
                Exec("ROLLBACK");
            return why;
        };
        if (contended) return abandon({CommitStatus::Conflict, kContended});
        if (failed) return abandon({CommitStatus::Failed, "read failed"});
        for (const auto& p : preconditions)
            if (touched[{p.collection, p.id}].version != p.version)
                return abandon({CommitStatus::Conflict, "document changed"});
        auto load = [&](const std::string& c, const std::string& id) -> TouchedDocument& { return touched[{c, id}]; };
        if (auto planned = PlanWrites(writes, nowNanos, load, "PostgresStore"); !planned.ok()) return abandon(planned);

        // A new document is a plain insert: one another connection made meanwhile fails it (and so the commit).
        std::vector<bool> inserts;
        for (auto& [key, t] : touched) {
            if (!t.dirty || (!t.doc && !t.exists)) continue;
            if (!t.doc) {
                pipe.SendPrepared("del", {key.first, key.second});
            } else {
                auto exp = ExpiryOf(*t.doc);
                pipe.SendPrepared(t.exists ? "put" : "add",
                                  {key.first, key.second, t.doc->dump(), std::to_string(t.version + 1),
                                   exp ? std::optional<std::string>(std::to_string(*exp)) : std::nullopt});
            }
            inserts.push_back(!t.exists);
        }
        pipe.Send("COMMIT");
        const std::string announcement = Announcement(touched);
        if (!announcement.empty()) {
            pipe.Send("BEGIN");
            pipe.Send("SET LOCAL synchronous_commit = off");
            pipe.Send("SELECT pg_notify($1, $2)", {std::string(kChangeChannel), announcement});
            pipe.Send("COMMIT");
        }
        if (!pipe.Sync()) return Unavailable(pipe);
        CommitResult result;
        for (bool insert : inserts) {
            Result r(pipe.Next());
            if (r.ok() || !result.ok()) continue;
            const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
            if (Contended(r.get()) || (insert && state && std::string(state) == "23505"))
                result = {CommitStatus::Conflict, kContended};
            else
                result = {CommitStatus::Failed, std::string("write failed: ") + PQerrorMessage(conn_)};
        }
        if (!result.ok()) return abandon(result);
        {
            Result commit(pipe.Next());
            if (!commit.ok()) {
                bool lost = Contended(commit.get());
                engine::Log::Error(std::string("PostgresStore: ") + PQerrorMessage(conn_));
                return abandon(lost ? CommitResult{CommitStatus::Conflict, kContended}
                                    : CommitResult{CommitStatus::Failed, "commit failed"});
            }
        }
        // Committed: a failed announcement costs the other servers only this change (logged); their listeners
        // catch up at their next answer.
        bool announced = true;
        if (!announcement.empty())
            for (int i = 0; i < 4; ++i) {
                Result r(pipe.Next());
                announced = announced && r.ok();
            }
        if (!announced)
            engine::Log::Error(std::string("PostgresStore: a change was not announced: ") + PQerrorMessage(conn_));
        if (!pipe.Finish(!announced)) Broken();
        if (PQtransactionStatus(conn_) == PQTRANS_INERROR || PQtransactionStatus(conn_) == PQTRANS_INTRANS)
            Exec("ROLLBACK");
        return {};
    }

    CommitResult Unavailable(Pipeline& pipe) {
        engine::Log::Error(std::string("PostgresStore: ") + PQerrorMessage(conn_));
        pipe.Finish(true);
        broken_ = true;
        return {CommitStatus::Failed, "store unavailable"};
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
        // A new connection rather than a reset: one dropped in the middle of a pipeline keeps its state.
        PQfinish(conn_);
        conn_ = PQconnectdb(conninfo_.c_str());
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
