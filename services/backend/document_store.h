#pragma once
// The back end's storage: documents by collection path and id, kept by a store engine (SQLite or PostgreSQL).
//
// Contract:
// - A document is a JSON object in the wire form of wire_value.h (no markers at rest) with a version that grows by
//   one with every write; a missing document has version 0.
// - `Commit` applies a list of writes atomically, after checking that every precondition still holds (a document's
//   version is what the caller read). It answers `Conflict` without writing anything when one does not, `Invalid`
//   (with the fault) for a write that cannot apply (an update of a missing document, a bad field path), `Ok`
//   otherwise. Markers are resolved here: the server-time marker becomes `nowNanos`, the delete marker removes the
//   field.
// - Queries run inside the engine as SQL over the JSON column and name only the fields of `IndexedFields()`, whose
//   indexes are made when the store opens (a query on another field is refused, never indexed on demand). Filters
//   compare only values of the same kind (a text with texts, a number with numbers); documents lacking an ordered
//   field are left out. Without an order the documents come by id.
// - A read that fails throws `StoreUnavailable` (never an empty answer); a commit that fails answers `Failed`. The
//   PostgreSQL engine reconnects by itself, with a growing pause between attempts.
// - A "ttl" time stamp field marks when a document expires; `SweepExpired` deletes every expired document.
// - Engines are used by one thread at a time (the core serialises access, or gives each thread a connection).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/backend/wire_value.h"

namespace services::backend {

class StoreUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct StoredDocument {
    std::string collection;
    std::string id;
    Json data = Json::object();
    int64_t version = 0;
    std::string path() const { return collection + "/" + id; }
};

enum class WriteKind { Set, Merge, Update, Delete };

struct DocumentWrite {
    WriteKind kind = WriteKind::Set;
    std::string collection;
    std::string id;
    // Set/Merge: the fields; Update: dotted field path -> value.
    Json data = Json::object();
};

struct Precondition {
    std::string collection;
    std::string id;
    int64_t version = 0;  // 0: the document must not exist
};

enum class FilterOp { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };

struct QueryFilter {
    std::string field;
    FilterOp op = FilterOp::Equal;
    Json value = nullptr;
};

struct QueryOrder {
    std::string field;
    bool descending = false;
};

struct StoreQuery {
    std::string collection;
    std::vector<QueryFilter> filters = {};
    std::vector<QueryOrder> orders = {};
    int limit = -1;  // negative: no limit
    // Start after this document (its id and data) in the query's order.
    std::optional<StoredDocument> startAfter = std::nullopt;
    // Only this document (a rule's restriction, e.g. the caller's own).
    std::optional<std::string> onlyId = std::nullopt;
};

enum class CommitStatus { Ok, Conflict, Invalid, Failed };

struct CommitResult {
    CommitStatus status = CommitStatus::Ok;
    std::string error;
    bool ok() const { return status == CommitStatus::Ok; }
};

constexpr size_t kMaxBatchWrites = 400;
// What a store commits at once: a client's batch and the few records the server keeps beside it (a quota, a help
// request's record).
constexpr size_t kMaxStoredWrites = kMaxBatchWrites + 16;

// One of several commits handed to a store at once (`CommitEach`).
struct PendingCommit {
    const std::vector<Precondition>* preconditions = nullptr;
    const std::vector<DocumentWrite>* writes = nullptr;
    int64_t nowNanos = 0;
    CommitResult result;
};

class IDocumentStore {
  public:
    virtual ~IDocumentStore() = default;
    virtual std::string EngineName() const = 0;
    virtual std::optional<StoredDocument> Get(const std::string& collection, const std::string& id) = 0;
    virtual std::vector<StoredDocument> Query(const StoreQuery& query) = 0;
    virtual int64_t Count(const StoreQuery& query) = 0;
    virtual CommitResult Commit(const std::vector<Precondition>& preconditions,
                                const std::vector<DocumentWrite>& writes, int64_t nowNanos) = 0;
    virtual int SweepExpired(int64_t nowNanos) = 0;
    // Commits each of `batch` as if on its own, in order (a later one sees what the earlier ones wrote), each
    // result in its entry; an engine with one writer puts them in one transaction, in which a refused or failed one
    // leaves the others to land.
    virtual void CommitEach(const std::vector<PendingCommit*>& batch) {
        for (PendingCommit* c : batch) c->result = Commit(*c->preconditions, *c->writes, c->nowNanos);
    }
    // Several documents at once, in the order asked (none for one that is absent); an engine that can reads them in
    // one round trip.
    using DocumentKey = std::pair<std::string, std::string>;
    virtual std::vector<std::optional<StoredDocument>> GetMany(const std::vector<DocumentKey>& keys) {
        std::vector<std::optional<StoredDocument>> out;
        out.reserve(keys.size());
        for (const auto& [collection, id] : keys) out.push_back(Get(collection, id));
        return out;
    }
    // Another connection to the same database for reads beside this one's writes; none when the engine has no
    // such thing (SQLite in memory).
    virtual std::unique_ptr<IDocumentStore> OpenReader() { return nullptr; }
    // Another connection that commits beside this one (row locks and version checks keep them apart); none when the
    // engine keeps one writer (SQLite).
    virtual std::unique_ptr<IDocumentStore> OpenWriter() { return nullptr; }
    // Commits of other processes on the same database (several servers on one PostgreSQL): `onChange` gets the
    // (collection, id) pairs of each such commit (an empty id: any document of that collection), `onResync` follows
    // a gap in which some may have been missed. Both run on a thread of the store's, until `StopWatching`. Engines
    // that no other process shares call neither.
    using ChangeFn = std::function<void(const std::vector<std::pair<std::string, std::string>>&)>;
    virtual void WatchChanges(ChangeFn onChange, std::function<void()> onResync) {
        (void)onChange;
        (void)onResync;
    }
    virtual void StopWatching() {}
};

// Engine-independent steps shared by the engines.
// The document after `write` applied to `current` (none when absent); none with `error` set when it cannot apply.
std::optional<Json> ApplyWrite(const std::optional<Json>& current, const DocumentWrite& write, int64_t nowNanos,
                               std::string& error);
// The "ttl" expiry of a document in nanoseconds, when it has a time stamp there.
std::optional<int64_t> ExpiryOf(const Json& doc);
// The fields queries may filter or order on, each indexed when a store opens.
const std::vector<std::string>& IndexedFields();
// Indexes over several of those fields, for the queries that filter on the first ones and compare or order the last.
const std::vector<std::vector<std::string>>& CompositeIndexes();
// Checks a query's paths and values; empty when it may run.
std::string CheckQuery(const StoreQuery& query);
// Checks writes before an engine touches them; empty when they may be applied.
std::string CheckWrites(const std::vector<DocumentWrite>& writes);
// The value of a dotted path in a document, or null when absent.
const Json* FindField(const Json& doc, const std::string& field);

// Opens the SQLite engine on `file` (created when absent; ":memory:" for tests). None with a log line on failure.
std::unique_ptr<IDocumentStore> OpenSqliteStore(const std::string& file);
// Opens the PostgreSQL engine with a libpq connection string. None with a log line on failure.
std::unique_ptr<IDocumentStore> OpenPostgresStore(const std::string& conninfo);

}  // namespace services::backend
