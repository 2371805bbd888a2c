// The SQLite engine: one table of documents (JSON text), WAL journal, expression indexes on queried fields.
#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/core/log.h"
#include "services/backend/document_store.h"
#include "services/backend/sql_query.h"

namespace services::backend {
namespace {

std::string JsonPath(const std::string& field) { return "'$." + field + "'"; }

SqlDialect SqliteDialect() {
    SqlDialect d;
    d.fieldExpr = [](const std::string& f) {
        return "COALESCE(json_extract(data, '$." + f + ".\"$ts\"'), json_extract(data, " + JsonPath(f) + "))";
    };
    d.typeTest = [](const std::string& f, const std::string& kind) -> std::string {
        std::string t = "json_type(data, " + JsonPath(f) + ")";
        if (kind == "string") return t + " = 'text'";
        if (kind == "number") return t + " IN ('integer', 'real')";
        if (kind == "bool") return t + " IN ('true', 'false')";
        if (kind == "null") return t + " = 'null'";
        if (kind == "timestamp") return "json_type(data, '$." + f + ".\"$ts\"') = 'integer'";
        return t + " = '" + kind + "'";
    };
    d.presentTest = [](const std::string& f) { return "json_type(data, " + JsonPath(f) + ") IS NOT NULL"; };
    d.placeholder = [](int n, const SqlParam&) { return "?" + std::to_string(n); };
    d.param = [](const Json& v) {
        SqlParam p;
        if (IsTimestampWire(v)) {
            p.kind = SqlParam::Kind::Int;
            p.integer = v["$ts"].get<int64_t>();
        } else if (v.is_string()) {
            p.kind = SqlParam::Kind::Text;
            p.text = v.get<std::string>();
        } else if (v.is_boolean()) {
            p.kind = SqlParam::Kind::Int;
            p.integer = v.get<bool>() ? 1 : 0;
        } else if (v.is_number_integer()) {
            p.kind = SqlParam::Kind::Int;
            p.integer = v.get<int64_t>();
        } else if (v.is_number()) {
            p.kind = SqlParam::Kind::Real;
            p.real = v.get<double>();
        } else if (v.is_null()) {
            p.kind = SqlParam::Kind::Null;
        } else {
            p.kind = SqlParam::Kind::Text;
            p.text = v.dump();
        }
        return p;
    };
    return d;
}

// Frames in the log past which it is copied back into the database file (SQLite's own default), and past which
// the committing connection copies what is left itself: the log starts over only once a commit finds it copied
// whole, which commits following each other closely may never let the checkpoint thread reach.
constexpr int kCheckpointFrames = 1000;
constexpr int kCommitCheckpointFrames = 2 * kCheckpointFrames;
// Past this the committing connection waits for the thread's copy under way to copy the rest at once.
constexpr int kLongestLogFrames = 8 * kCheckpointFrames;
// Copies in a row while commits keep adding to the log, each catching up with the frames of the one before.
constexpr int kCheckpointPasses = 8;

// Copies the log back into the database file on a connection and a thread of its own: done by the commit that
// filled the log (SQLite's default), the copy and its two flushes to disk held that commit for tens of milliseconds
// about once a second under load. A commit stays durable in the log meanwhile; the copy never waits for readers.
class Checkpointer {
  public:
    explicit Checkpointer(std::string file) : file_(std::move(file)) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        cv_.notify_one();
        if (thread_.joinable()) thread_.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Called by the writer after each commit with the frames now in the log.
    void Committed(int frames) {
        if (frames < kCheckpointFrames) return;
        {
            std::lock_guard lock(mutex_);
            due_ = true;
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        cv_.notify_one();
    }
    // Its connection could not open: the writer copies the log itself, as SQLite would.
    bool Failed() {
        std::lock_guard lock(mutex_);
        return failed_;
    }
    // The writer's own copy on `db`, once the log has grown past what the thread keeps up with; it waits for the
    // thread's copy under way (two at once: the second would copy nothing and leave the log as long).
    // While the thread's copy is under way the writer goes on, unless the log has grown far past it (`wait`): the
    // copy left to do once it ends is the short tail, so the commits held meanwhile are held briefly.
    void CopyOn(sqlite3* db, const char* schema, bool wait) {
        std::unique_lock copying(copyMutex_, std::defer_lock);
        if (wait)
            copying.lock();
        else if (!copying.try_lock())
            return;
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

  private:
    void Run() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            engine::Log::Error("SqliteStore: the checkpoint connection cannot open the database; commits copy the log");
            sqlite3_close(db);
            std::lock_guard lock(mutex_);
            failed_ = true;
            return;
        }
        sqlite3_busy_timeout(db, 5000);
        // A connection that has read nothing yet has no log open, and its checkpoints copy nothing.
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK)
            engine::Log::Warning(std::string("SqliteStore: the checkpoint connection cannot read: ") +
                                 sqlite3_errmsg(db));
        std::unique_lock lock(mutex_);
        while (true) {
            cv_.wait(lock, [this] { return quit_ || due_; });
            if (quit_) break;
            due_ = false;
            lock.unlock();
            for (int pass = 0; pass < kCheckpointPasses; ++pass) {
                int logFrames = 0, copied = 0;
                std::lock_guard copying(copyMutex_);
                const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
                if (rc == SQLITE_BUSY) break;  // another process's copy under way
                if (rc != SQLITE_OK) {
                    engine::Log::Warning(std::string("SqliteStore: checkpoint failed: ") + sqlite3_errmsg(db));
                    break;
                }
                if (copied >= logFrames) break;  // whole: the next commit starts the log over
            }
            lock.lock();
        }
        lock.unlock();
        sqlite3_close(db);
    }

    std::string file_;
    std::mutex mutex_, copyMutex_;
    std::condition_variable cv_;
    bool due_ = false, quit_ = false, failed_ = false;
    std::thread thread_;
};

class SqliteStore : public IDocumentStore {
  public:
    SqliteStore(sqlite3* db, std::string file) : db_(db), file_(std::move(file)), dialect_(SqliteDialect()) {}
    ~SqliteStore() override {
        checkpointer_.reset();  // its connection goes before the last one, which copies what is left
        sqlite3_finalize(getStmt_);
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    // `writes`: this connection commits (a reader's connection never does, and copies nothing back).
    bool Init(bool writes) {
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=NORMAL;"
            "PRAGMA busy_timeout=5000;"
            "CREATE TABLE IF NOT EXISTS documents(collection TEXT NOT NULL, id TEXT NOT NULL, data TEXT NOT NULL,"
            " version INTEGER NOT NULL, expires INTEGER, PRIMARY KEY(collection, id));"
            "CREATE INDEX IF NOT EXISTS documents_expires ON documents(expires) WHERE expires IS NOT NULL;";
        if (!Exec(setup)) return false;
        for (const auto& f : IndexedFields()) {
            // Partial: a document without the field costs the index nothing (every filter and order implies it).
            std::string sql = "CREATE INDEX IF NOT EXISTS " + IndexName(f) + " ON documents(collection, " +
                              dialect_.fieldExpr(f) + ", id) WHERE " + dialect_.fieldExpr(f) + " IS NOT NULL";
            if (!Exec(sql.c_str())) return false;
        }
        for (const auto& fields : CompositeIndexes())
            if (!Exec(CompositeIndexSql(fields, dialect_).c_str())) return false;
        // The statement of every read and commit, kept apart from the query cache (which may be flushed).
        getStmt_ = Prepare("SELECT data, version FROM documents WHERE collection = ?1 AND id = ?2", false);
        if (writes && !file_.empty() && file_ != ":memory:") {
            checkpointer_ = std::make_unique<Checkpointer>(file_);
            sqlite3_wal_hook(db_, &SqliteStore::LogWritten, this);  // in place of SQLite's own checkpoint on commit
        }
        return getStmt_ != nullptr;
    }

    std::string EngineName() const override { return "sqlite"; }

    std::unique_ptr<IDocumentStore> OpenReader() override {
        if (file_.empty() || file_ == ":memory:") return nullptr;
        return Open(file_, false);
    }

    std::optional<StoredDocument> Get(const std::string& collection, const std::string& id) override {
        sqlite3_stmt* st = getStmt_;
        if (!st) throw StoreUnavailable("no read statement");
        BindText(st, 1, collection);
        BindText(st, 2, id);
        std::optional<StoredDocument> out;
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            StoredDocument doc{collection, id, ParseData(st, 0), sqlite3_column_int64(st, 1)};
            out = std::move(doc);
        }
        sqlite3_reset(st);
        // A busy or broken database is no answer: "absent" would let a caller create over a document it could not see.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read");
        return out;
    }

    std::vector<StoredDocument> Query(const StoreQuery& query) override {
        std::vector<StoredDocument> out;
        if (!QueryAllowed(query, "SqliteStore")) return out;
        SqlStatement sql = QueryStatement(query, dialect_, "data");
        sqlite3_stmt* st = Prepare(sql.text);
        if (!st) Fail("query");
        BindAll(st, sql.params);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            out.push_back({query.collection, Column(st, 0), ParseData(st, 1), sqlite3_column_int64(st, 2)});
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) Fail("query");
        return out;
    }

    int64_t Count(const StoreQuery& query) override {
        if (!QueryAllowed(query, "SqliteStore")) return 0;
        SqlStatement sql = CountStatement(query, dialect_);
        sqlite3_stmt* st = Prepare(sql.text);
        if (!st) Fail("count");
        BindAll(st, sql.params);
        int rc = sqlite3_step(st);
        int64_t n = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_reset(st);
        if (rc != SQLITE_ROW) Fail("count");
        return n;
    }

    CommitResult Commit(const std::vector<Precondition>& preconditions, const std::vector<DocumentWrite>& writes,
                        int64_t nowNanos) override {
        if (auto fault = CheckWrites(writes); !fault.empty()) return {CommitStatus::Invalid, fault};
        if (!Step("BEGIN IMMEDIATE")) return {CommitStatus::Failed, "store busy"};
        CommitResult result = Apply(preconditions, writes, nowNanos);
        if (result.ok()) {
            if (!Step("COMMIT")) {
                Abandon();
                return {CommitStatus::Failed, "commit failed"};
            }
        } else {
            Abandon();
        }
        return result;
    }

    // One transaction, each commit in a savepoint of its own: a refused one is undone alone. The log is written
    // once for all of them, and every one is as durable as the transaction when this returns.
    void CommitEach(const std::vector<PendingCommit*>& batch) override {
        if (batch.size() == 1) {
            PendingCommit& c = *batch.front();
            c.result = Commit(*c.preconditions, *c.writes, c.nowNanos);
            return;
        }
        std::vector<PendingCommit*> valid;
        for (PendingCommit* c : batch) {
            if (auto fault = CheckWrites(*c->writes); !fault.empty())
                c->result = {CommitStatus::Invalid, fault};
            else
                valid.push_back(c);
        }
        if (valid.empty()) return;
        auto failAll = [&](const char* why) {
            for (PendingCommit* c : valid)
                if (c->result.ok() || c->result.status == CommitStatus::Failed) c->result = {CommitStatus::Failed, why};
        };
        if (!Step("BEGIN IMMEDIATE")) return failAll("store busy");
        try {
            ApplyEach(valid, failAll);
        } catch (...) {
            Abandon();
            throw;
        }
    }

    int SweepExpired(int64_t nowNanos) override {
        sqlite3_stmt* st = Prepare("DELETE FROM documents WHERE expires IS NOT NULL AND expires < ?1");
        if (!st) return 0;
        sqlite3_bind_int64(st, 1, nowNanos);
        sqlite3_step(st);
        sqlite3_reset(st);
        return sqlite3_changes(db_);
    }

    static std::unique_ptr<SqliteStore> Open(const std::string& file, bool writes) {
        sqlite3* db = nullptr;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            engine::Log::Error("SqliteStore: cannot open the database");
            sqlite3_close(db);
            return nullptr;
        }
        auto store = std::make_unique<SqliteStore>(db, file);
        if (!store->Init(writes)) return nullptr;
        return store;
    }

  private:
    static int LogWritten(void* self, sqlite3* db, const char* schema, int frames) {
        auto* store = static_cast<SqliteStore*>(self);
        Checkpointer& c = *store->checkpointer_;
        if (frames >= kCommitCheckpointFrames || (frames >= kCheckpointFrames && c.Failed())) {
            c.CopyOn(db, schema, frames >= kLongestLogFrames);
            return SQLITE_OK;
        }
        c.Committed(frames);
        return SQLITE_OK;
    }

    template <typename FailAll>
    void ApplyEach(const std::vector<PendingCommit*>& valid, const FailAll& failAll) {
        bool landed = false;
        for (PendingCommit* c : valid) {
            // One document's write needs no savepoint: a refusal comes before it, and a failed statement undoes
            // itself.
            const bool alone = c->writes->size() <= 1;
            if (!alone && !Step("SAVEPOINT one")) {
                c->result = {CommitStatus::Failed, "commit failed"};
                continue;
            }
            c->result = Apply(*c->preconditions, *c->writes, c->nowNanos);
            // A failed write may have ended the whole transaction (SQLite rolls back on a full disk or an I/O
            // error): what the earlier ones wrote is gone with it.
            if (sqlite3_get_autocommit(db_)) return failAll("commit failed");
            if (alone) {
                landed = landed || c->result.ok();
                continue;
            }
            if (c->result.ok() && Step("RELEASE one")) {
                landed = true;
                continue;
            }
            if (c->result.ok()) c->result = {CommitStatus::Failed, "commit failed"};
            if (!Step("ROLLBACK TO one") || !Step("RELEASE one")) {
                Abandon();
                return failAll("commit failed");
            }
        }
        if (!landed) {
            Abandon();
            return;
        }
        if (!Step("COMMIT")) {
            Abandon();
            failAll("commit failed");
        }
    }

    CommitResult Apply(const std::vector<Precondition>& preconditions, const std::vector<DocumentWrite>& writes,
                       int64_t nowNanos) {
        TouchedDocuments touched;
        bool failed = false;
        auto load = [&](const std::string& c, const std::string& id) -> TouchedDocument& {
            auto key = std::make_pair(c, id);
            if (auto it = touched.find(key); it != touched.end()) return it->second;
            TouchedDocument& t = touched[key];
            sqlite3_stmt* st = getStmt_;
            BindText(st, 1, c);
            BindText(st, 2, id);
            int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                t.exists = true;
                t.raw = Column(st, 0);
                t.version = sqlite3_column_int64(st, 1);
            } else if (rc != SQLITE_DONE) {
                failed = true;
            }
            sqlite3_reset(st);
            return t;
        };
        for (const auto& p : preconditions) {
            if (load(p.collection, p.id).version != p.version && !failed)
                return {CommitStatus::Conflict, "document changed"};
        }
        if (failed) return {CommitStatus::Failed, "read failed"};
        if (auto planned = PlanWrites(writes, nowNanos, load, "SqliteStore"); !planned.ok()) return planned;
        if (failed) return {CommitStatus::Failed, "read failed"};
        for (auto& [key, t] : touched) {
            if (!t.dirty) continue;
            if (!t.doc) {
                if (!t.exists) continue;
                sqlite3_stmt* st = Prepare("DELETE FROM documents WHERE collection = ?1 AND id = ?2");
                BindText(st, 1, key.first);
                BindText(st, 2, key.second);
                int rc = sqlite3_step(st);
                sqlite3_reset(st);
                if (rc != SQLITE_DONE) return {CommitStatus::Failed, "delete failed"};
                continue;
            }
            sqlite3_stmt* st = Prepare(
                "INSERT INTO documents(collection, id, data, version, expires) VALUES(?1, ?2, ?3, ?4, ?5)"
                " ON CONFLICT(collection, id) DO UPDATE SET data = excluded.data, version = excluded.version,"
                " expires = excluded.expires");
            BindText(st, 1, key.first);
            BindText(st, 2, key.second);
            std::string text = t.doc->dump();
            BindText(st, 3, text);
            sqlite3_bind_int64(st, 4, t.version + 1);
            if (auto exp = ExpiryOf(*t.doc))
                sqlite3_bind_int64(st, 5, *exp);
            else
                sqlite3_bind_null(st, 5);
            int rc = sqlite3_step(st);
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            if (rc != SQLITE_DONE) return {CommitStatus::Failed, std::string("write failed: ") + sqlite3_errmsg(db_)};
        }
        return {};
    }

    [[noreturn]] void Fail(const char* what) {
        std::string why = std::string("SqliteStore: ") + what + " failed: " + sqlite3_errmsg(db_);
        engine::Log::Error(why);
        throw StoreUnavailable(why);
    }

    bool Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            engine::Log::Error(std::string("SqliteStore: ") + (err ? err : "error"));
            sqlite3_free(err);
            return false;
        }
        return true;
    }

    // Ends the transaction under way, unless SQLite already has (after a full disk or an I/O error).
    void Abandon() {
        if (!sqlite3_get_autocommit(db_)) Step("ROLLBACK");
    }

    // A statement without results, prepared once (a transaction's steps run on every commit).
    bool Step(const char* sql) {
        sqlite3_stmt* st = Prepare(sql);
        if (!st) return false;
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc == SQLITE_DONE) return true;
        engine::Log::Error(std::string("SqliteStore: ") + sql + ": " + sqlite3_errmsg(db_));
        return false;
    }

    sqlite3_stmt* Prepare(const std::string& sql, bool cached = true) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
            engine::Log::Error(std::string("SqliteStore: cannot prepare statement: ") + sqlite3_errmsg(db_));
            return nullptr;
        }
        if (!cached) return st;
        if (statements_.size() > 256) {
            for (auto& [s, old] : statements_) sqlite3_finalize(old);
            statements_.clear();
        }
        statements_.emplace(sql, st);
        return st;
    }

    static void BindText(sqlite3_stmt* st, int n, const std::string& s) {
        sqlite3_bind_text(st, n, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    static void BindAll(sqlite3_stmt* st, const std::vector<SqlParam>& params) {
        for (size_t i = 0; i < params.size(); ++i) {
            int n = static_cast<int>(i + 1);
            const SqlParam& p = params[i];
            switch (p.kind) {
                case SqlParam::Kind::Text:
                case SqlParam::Kind::Json:
                    BindText(st, n, p.text);
                    break;
                case SqlParam::Kind::Int:
                    sqlite3_bind_int64(st, n, p.integer);
                    break;
                case SqlParam::Kind::Real:
                    sqlite3_bind_double(st, n, p.real);
                    break;
                case SqlParam::Kind::Null:
                    sqlite3_bind_null(st, n);
                    break;
            }
        }
    }
    static std::string Column(sqlite3_stmt* st, int i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, i))) : std::string();
    }
    static Json ParseData(sqlite3_stmt* st, int i) { return ParseStoredData(Column(st, i), "SqliteStore"); }

    sqlite3* db_;
    std::string file_;
    sqlite3_stmt* getStmt_ = nullptr;
    SqlDialect dialect_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace

std::unique_ptr<IDocumentStore> OpenSqliteStore(const std::string& file) { return SqliteStore::Open(file, true); }

}  // namespace services::backend
