// The PostgreSQL engine: documents as JSONB, expression indexes on queried fields, row locks for commits.
#include <libpq-fe.h>
#include <sys/select.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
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
// What a connection keeps of its reads for its next commit, at most.
constexpr size_t kMaxRememberedBytes = 4u * 1024 * 1024;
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
        FinishAnnouncement();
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
               Prepare("del", "DELETE FROM documents WHERE collection = $1 AND id = $2") &&
               // A document as this connection last read it: locked when still at that version, else a division by
               // zero fails the statement (and with it the transaction).
               Prepare("held",
                       "SELECT 1 / COUNT(*) FROM (SELECT 1 FROM documents WHERE collection = $1 AND id = $2"
                       " AND version = $3::bigint FOR UPDATE) AS held") &&
               // The same, also for what it holds: a document deleted and made anew starts again at version 1.
               Prepare("heldAs",
                       "SELECT 1 / COUNT(*) FROM (SELECT 1 FROM documents WHERE collection = $1 AND id = $2"
                       " AND version = $3::bigint AND data = $4::jsonb FOR UPDATE) AS held") &&
               Prepare("absent", "SELECT 1 / (1 - COUNT(*)) FROM documents WHERE collection = $1 AND id = $2");
    }

    std::string EngineName() const override { return "postgres"; }

    // A server's further connections find the table made by its first one: they only prepare their statements.
    // A reader never commits, so it keeps nothing of what it read for a commit.
    std::unique_ptr<IDocumentStore> OpenReader() override {
        auto reader = Open(conninfo_, NewStoreTag(), false);
        if (reader) static_cast<PostgresStore&>(*reader).remembers_ = false;
        return reader;
    }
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
        if (r.rows() == 0) {
            Remember(collection, id, nullptr, 0);
            return std::nullopt;
        }
        const int64_t version = std::stoll(r.text(0, 1));
        Remember(collection, id, PQgetvalue(r.get(), 0, 0), version);
        return StoredDocument{collection, id, ParseData(r.text(0, 0)), version};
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
                if (!failed) Remember(collection, id, nullptr, 0);
                out.emplace_back();
                continue;
            }
            const int64_t version = std::stoll(r.text(0, 1));
            Remember(collection, id, PQgetvalue(r.get(), 0, 0), version);
            out.push_back(StoredDocument{collection, id, ParseData(r.text(0, 0)), version});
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
        // The documents this connection has just read (a request's rule checks) commit in one round trip.
        auto known = AttemptKnown(preconditions, writes, nowNanos);
        Forget();
        if (known && (known->status != CommitStatus::Conflict || known->error != kContended)) return *known;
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
    // One commit in two round trips: BEGIN and every row's lock; then the writes and COMMIT, which runs only when
    // every write before it did. Only then is what changed announced (`Announce`), so only committed changes are
    // heard and every acknowledged one is.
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
            RollBackOpen();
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
        const std::vector<bool> inserts = SendWrites(pipe, touched);
        pipe.Send("COMMIT");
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
        return Land(pipe, touched);
    }

    // The announcement of a landed commit goes out behind it on this connection, and the commit is answered
    // without waiting for it: its answer is read before this connection's next statement (`Connected`), so one
    // connection's announcements keep the order of its commits. It carries no data, so its own commit is not
    // waited for: a crash of PostgreSQL that loses it drops every listening connection too, and each server then
    // answers all its listeners afresh. It is a transaction of its own: PostgreSQL holds one lock over every
    // notifying commit until its flush to disk, so a notification inside the data's commit made the commits of all
    // servers wait in one line.
    void Announce(const std::string& announcement) {
        if (announcement.empty() || broken_ || PQstatus(conn_) != CONNECTION_OK) return;
        // One statement, its own transaction; the setting holds until that transaction's end.
        const char* values[] = {kChangeChannel, announcement.c_str()};
        if (PQsendQueryParams(conn_, "SELECT set_config('synchronous_commit', 'off', true), pg_notify($1, $2)", 2,
                              nullptr, values, nullptr, nullptr, 0) == 1)
            announcing_ = true;
        else
            engine::Log::Error(std::string("PostgresStore: a change was not announced: ") + PQerrorMessage(conn_));
    }
    // Reads the answer of the announcement still out; a failed one costs the other servers only that change
    // (logged): their listeners catch up at their next answer.
    void FinishAnnouncement() {
        if (!announcing_) return;
        announcing_ = false;
        bool announced = true;
        while (PGresult* r = PQgetResult(conn_)) {
            const auto s = PQresultStatus(r);
            announced = announced && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
            PQclear(r);
        }
        if (!announced) {
            engine::Log::Error(std::string("PostgresStore: a change was not announced: ") + PQerrorMessage(conn_));
            RollBackOpen();
        }
        Broken();
    }

    // A commit over documents all read by this connection, in one round trip: BEGIN, a check of each document's
    // version that also locks it (`held`; `absent` for one read as missing), the writes and COMMIT, which runs only
    // when every check and write before it went through. None when a document was not read here or was written
    // since (nothing is then written): the commit takes the way of `Attempt`.
    std::optional<CommitResult> AttemptKnown(const std::vector<Precondition>& preconditions,
                                             const std::vector<DocumentWrite>& writes, int64_t nowNanos) {
        TouchedDocuments touched;
        auto read = [&](const std::string& c, const std::string& id) {
            auto it = seen_.find({c, id});
            if (it == seen_.end()) return false;
            touched.emplace(it->first, it->second);
            return true;
        };
        for (const auto& p : preconditions)
            if (!read(p.collection, p.id)) return std::nullopt;
        for (const auto& w : writes)
            if (!read(w.collection, w.id)) return std::nullopt;
        Forget();
        // A precondition that does not hold here may be of an older read: the checking way decides.
        for (const auto& p : preconditions)
            if (touched[{p.collection, p.id}].version != p.version) return std::nullopt;
        auto load = [&](const std::string& c, const std::string& id) -> TouchedDocument& { return touched[{c, id}]; };
        if (!PlanWrites(writes, nowNanos, load, "PostgresStore").ok()) return std::nullopt;

        Pipeline pipe(conn_);
        pipe.Send("BEGIN");
        // In the set's order, as `Attempt` locks, so two commits never wait on each other. A document a merge or
        // an update builds on is checked for what it holds too; a set or a delete depends only on its version.
        std::set<std::pair<std::string, std::string>> builtOn;
        for (const auto& w : writes)
            if (w.kind == WriteKind::Merge || w.kind == WriteKind::Update) builtOn.emplace(w.collection, w.id);
        for (const auto& [key, t] : touched) {
            if (!t.exists)
                pipe.SendPrepared("absent", {key.first, key.second});
            else if (builtOn.count(key))
                pipe.SendPrepared("heldAs", {key.first, key.second, std::to_string(t.version), t.raw});
            else
                pipe.SendPrepared("held", {key.first, key.second, std::to_string(t.version)});
        }
        const std::vector<bool> inserts = SendWrites(pipe, touched);
        pipe.Send("COMMIT");
        if (!pipe.Sync()) return Unavailable(pipe);
        bool stale = false, contended = false, failed = false;
        auto take = [&](bool insert) {
            Result r(pipe.Next());
            if (r.ok()) return;
            const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
            const std::string code = state ? state : "";
            if (code == "22012")
                stale = true;
            else if (Contended(r.get()) || (insert && code == "23505"))
                contended = true;
            else if (PQresultStatus(r.get()) != PGRES_PIPELINE_ABORTED)
                failed = true;
        };
        take(false);  // BEGIN
        for (size_t i = 0; i < touched.size(); ++i) take(false);
        for (bool insert : inserts) take(insert);
        if (!pipe.ok()) return Unavailable(pipe);
        auto abandon = [&](std::optional<CommitResult> why) {
            if (!pipe.Finish(true)) Broken();
            RollBackOpen();
            return why;
        };
        if (stale) return abandon(std::nullopt);
        if (contended) return abandon(CommitResult{CommitStatus::Conflict, kContended});
        if (failed)
            return abandon(CommitResult{CommitStatus::Failed, std::string("write failed: ") + PQerrorMessage(conn_)});
        return Land(pipe, touched);
    }

    // What this connection last read of each document (none yet: not read here), for `AttemptKnown`.
    // What is kept is bounded (a request's reads of large documents, or reads never followed by a commit, start
    // it afresh); a document not kept only costs its commit the round trip of `Attempt`.
    void Remember(const std::string& collection, const std::string& id, const char* raw, int64_t version) {
        if (!remembers_) return;
        const size_t size = raw ? std::strlen(raw) : 0;
        if (seen_.size() >= kMaxStoredWrites || seenBytes_ + size > kMaxRememberedBytes) {
            seen_.clear();
            seenBytes_ = 0;
        }
        TouchedDocument& t = seen_[{collection, id}];
        t = TouchedDocument{};
        t.exists = raw != nullptr;
        t.version = version;
        if (raw) t.raw.assign(raw, size);
        seenBytes_ += size;
    }
    void Forget() {
        seen_.clear();
        seenBytes_ = 0;
    }

    // Takes COMMIT's answer, the last of a commit's pipeline, and announces what landed.
    CommitResult Land(Pipeline& pipe, const TouchedDocuments& touched) {
        Result commit(pipe.Next());
        if (!commit.ok()) {
            const bool lost = Contended(commit.get());
            engine::Log::Error(std::string("PostgresStore: ") + PQerrorMessage(conn_));
            if (!pipe.Finish(true)) Broken();
            RollBackOpen();
            return lost ? CommitResult{CommitStatus::Conflict, kContended}
                        : CommitResult{CommitStatus::Failed, "commit failed"};
        }
        if (!pipe.Finish(false)) Broken();
        RollBackOpen();
        Announce(Announcement(touched));
        return {};
    }
    // A transaction a failed or cut pipeline left open is ended, so the connection's next statement starts clean.
    void RollBackOpen() {
        if (PQtransactionStatus(conn_) == PQTRANS_INERROR || PQtransactionStatus(conn_) == PQTRANS_INTRANS)
            Exec("ROLLBACK");
    }

    // Queues the statements of the documents a commit changed; per statement, whether it inserts a new document.
    static std::vector<bool> SendWrites(Pipeline& pipe, const TouchedDocuments& touched) {
        std::vector<bool> inserts;
        for (const auto& [key, t] : touched) {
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
        return inserts;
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
        FinishAnnouncement();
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
    bool announcing_ = false;  // an announcement's answer is still to be read
    TouchedDocuments seen_;
    size_t seenBytes_ = 0;
    bool remembers_ = true;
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
