#pragma once
// `FirestoreManager`: the social clients' callback-style face of the document database (`BackendClient`). Every
// operation but `ListenData` first checks that the back end is ready; its callback (which may be absent) is called
// exactly once, on the main thread: at once for the not-ready answer, else when the database has answered. Failures
// are logged and answered with `Success` false; their details never reach the caller.
//
// Queries: the steps of `FirestoreQueryParameter` apply in list order; a step whose method text is none of the ten
// (compared exactly, case included) is skipped. Batches open a new chunk every 400 writes and commit the chunks one
// after another; each chunk is atomic on its own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/io/value.h"
#include "services/backend/backend_client.h"

namespace Plexa {

using services::backend::DocumentSnapshot;

// The method texts of a query step.
struct FirestoreQueryMethod {
    static constexpr const char* EQUAL = "whereEqualTo";
    static constexpr const char* NOT_EQUAL = "WhereNotEqualTo";
    static constexpr const char* GREATER = "WhereGreaterThan";
    static constexpr const char* GREATER_OR_EQUAL = "WhereGreaterThanOrEqualTo";
    static constexpr const char* LESS = "WhereLessThan";
    static constexpr const char* LESS_OR_EQUAL = "WhereLessThanOrEqualTo";
    static constexpr const char* ORDER_ASCENDING = "orderBy";
    static constexpr const char* ORDER_DESCENDING = "orderByDescending";
    static constexpr const char* LIMIT = "limit";
    static constexpr const char* START_AFTER = "startAfter";
};

// One step of a query: a filter's `Value` is the list [field, value]; an order's the field name; a limit's an int32;
// `startAfter` takes `Snapshot`, a document of an earlier answer.
struct FirestoreQueryParameter {
    std::string Method;
    engine::Value Value;
    std::optional<DocumentSnapshot> Snapshot;

    static FirestoreQueryParameter Where(const char* method, std::string field, engine::Value value);
};

// The answer of one operation; only the fields the operation fills are set.
struct FirestoreQueryResult {
    bool Success = false;
    std::optional<std::string> DocReference;  // "collection/id"
    std::optional<DocumentSnapshot> DocSnapshot;
    std::optional<std::vector<DocumentSnapshot>> Query;
    std::optional<int64_t> AggregateSnapshot;  // the count
};

struct FirestoreQuerySequence {
    std::string Collection;
    std::vector<FirestoreQueryParameter> Parameters;
};
struct FirestoreQuerySequenceResult {
    FirestoreQuerySequence Sequence;
    FirestoreQueryResult Result;
};

using FirestoreCallback = std::function<void(const FirestoreQueryResult&)>;

class FirestoreManager : public engine::Component {
  public:
    // The database client's local copy of read documents, for reads while offline.
    bool Persistence = true;

    static FirestoreManager* instance();

    void Awake() override;
    void OnDestroy() override;

    void CreateData(const std::string& collection, engine::Value::Map data, FirestoreCallback callback);
    // Writes the document whole under an id the caller chose; writing it again replaces it (a resend after a lost
    // answer leaves one document).
    void SetData(const std::string& collection, const std::string& id, engine::Value::Map data,
                 FirestoreCallback callback);
    // Merges `data` into the document (created when absent), then reads it back.
    void UpdateData(const std::string& collection, const std::string& id, engine::Value::Map data,
                    FirestoreCallback callback);
    // Reads the document and replaces it whole with what `fn` makes of the snapshot, in one transaction; `fn` may run
    // more than once and must only compute. Answers the snapshot read inside the transaction.
    void SetDataWithTransaction(const std::string& collection, const std::string& id,
                                std::function<engine::Value::Map(const DocumentSnapshot&)> fn,
                                FirestoreCallback callback);
    // A missing document is a success without `DocSnapshot`.
    void GetData(const std::string& collection, const std::string& id, FirestoreCallback callback);
    void GetData(const std::optional<std::string>& reference, FirestoreCallback callback);
    void QueryData(const std::string& collection, const std::vector<FirestoreQueryParameter>& parameters,
                   FirestoreCallback callback);
    void CountDocuments(const std::string& collection, const std::vector<FirestoreQueryParameter>& parameters,
                        FirestoreCallback callback);
    // A live query, registered without the ready check: the documents of the first answer and of every change.
    // Answers the registration for `StopListening` (0 when the back end refused it).
    int ListenData(const std::string& collection, const std::vector<FirestoreQueryParameter>& parameters,
                   std::function<void(const std::vector<DocumentSnapshot>&)> callback);
    void StopListening(int registration);
    void DeleteData(const std::string& collection, const std::string& id, FirestoreCallback callback);
    void CommitBatches(std::vector<services::backend::WriteBatch> batches, FirestoreCallback callback);
    static services::backend::BackendQuery CreateQuery(const std::string& collection,
                                                       const std::vector<FirestoreQueryParameter>& parameters);
    // Not offered: answers failure once.
    void QuerySequences(const std::vector<FirestoreQuerySequence>& sequences, int limit,
                        const std::optional<FirestoreQuerySequenceResult>& startAt, FirestoreCallback callback);

    // Writes committed together in chunks of at most `MaxBatchSize`.
    class Batch {
      public:
        static constexpr int MaxBatchSize = 400;
        struct BatchChunk {
            services::backend::WriteBatch Write;
            int Count = 0;
        };
        static Batch Create() { return Batch(); }
        // Replaces the document whole.
        Batch& Set(const std::string& collection, const std::string& id, engine::Value::Map fields);
        // Changes the named fields of an existing document.
        Batch& Update(const std::string& collection, const std::string& id, engine::Value::Map fields);
        Batch& Delete(const std::string& collection, const std::string& id);
        void Commit(FirestoreCallback callback);
        const std::vector<BatchChunk>& BatchList() const { return chunks_; }

      private:
        BatchChunk& Current();
        std::vector<BatchChunk> chunks_;
    };

  private:
    static bool Ready(const FirestoreCallback& callback);
};

}  // namespace Plexa
