/*
 * Turns callback-style calls into tasks on the back-end client and their answers into
 * `FirestoreQueryResult`. Most operations follow one path: `Ready` stops the call early, `Db()`
 * starts the request, and a continuation logs a failure or fills in the result before `Answer`
 * passes it on. Work of several steps is written as a coroutine, `UpdateAndRead` or
 * `CommitInOrder`, and answered the same way. `CreateQuery` translates the step list for one-off
 * queries, counts and live queries alike. `Batch` gathers writes on its own and needs the manager
 * instance only at `Commit`.
 */
#include "game/social/client/firestore_manager.h"

#include <memory>

#include "engine/core/static_reset.h"
#include "game/core/config/social_logger.h"
#include "game/social/client/firebase_manager.h"

namespace Plexa {
namespace {

using services::backend::BackendClient;
using services::backend::BackendQuery;

engine::Ref<FirestoreManager> s_instance;
engine::StaticReset s_reset{[] { s_instance = {}; }};

// Fetched anew on each call, so this code keeps no client reference that could go stale.
BackendClient& Db() { return FirebaseManager::Backend(); }

void Answer(const FirestoreCallback& callback, const FirestoreQueryResult& result) {
    if (callback) callback(result);
}

// A default result is a failure: `Success` is false and each optional is empty.
FirestoreQueryResult Failed() { return FirestoreQueryResult{}; }

template <typename R>
bool Succeeded(const engine::Task<R>& t) {
    // The fault test comes first, so `Result()` is read only from a task that finished normally.
    return !t.IsFaulted() && t.Result().ok;
}

template <typename R>
std::string ErrorOf(const engine::Task<R>& t) {
    // Separates a task that faulted, which has no result to quote, from a request that finished
    // and was refused with its own error text.
    return t.IsFaulted() ? std::string("the request failed") : t.Result().error;
}

std::string PathOf(const std::string& collection, const std::string& id) { return collection + "/" + id; }

// The merge-write and read-back of `UpdateData`, as one task.
engine::Task<FirestoreQueryResult> UpdateAndRead(std::string path, engine::Value::Map data) {
    // `path` and `data` are parameters by value because the coroutine goes on after its caller has
    // returned; references could dangle after the first await. The final `true` asks for a merge,
    // where `SetData` leaves that argument out.
    services::backend::WriteResult write = co_await Db().SetAsync(path, std::move(data), true);
    if (!write.ok) {
        Logger::LogError("OnUpdateData encountered an error: " + write.error);
        co_return Failed();
    }
    // The caller sent only the fields to change, so the full document has to be fetched for the
    // answer. If this read fails the result is a failure although the merge has already been
    // written.
    services::backend::DocumentResult read = co_await Db().GetAsync(path);
    if (!read.ok) {
        Logger::LogError("OnUpdateData encountered an error: " + read.error);
        co_return Failed();
    }
    FirestoreQueryResult r;
    r.Success = true;
    r.DocReference = path;
    r.DocSnapshot = read.doc;
    co_return r;
}

// Each commit is awaited before the next starts, which keeps the order of the writes. A failed
// batch does not stop the later ones: with three batches of which the second fails, the first and
// third stay written and `Success` is false. A failed answer therefore does not mean that nothing
// was stored.
engine::Task<FirestoreQueryResult> CommitInOrder(std::vector<services::backend::WriteBatch> batches) {
    bool failed = false;
    for (auto& batch : batches) {
        services::backend::WriteResult r = co_await Db().CommitAsync(std::move(batch));
        if (!r.ok) {
            Logger::LogError("OnCommitBatches encountered an error: " + r.error);
            failed = true;
        }
    }
    FirestoreQueryResult r;
    r.Success = !failed;
    co_return r;
}

}  // namespace

// Packs a filter the way `CreateQuery` unpacks it: `Where(EQUAL, "level", 5)` gives the method
// text, the list ["level", 5] and no snapshot.
FirestoreQueryParameter FirestoreQueryParameter::Where(const char* method, std::string field, engine::Value value) {
    return {method, engine::Value(engine::Value::List{engine::Value(std::move(field)), std::move(value)}), {}};
}

FirestoreManager* FirestoreManager::instance() { return s_instance.get(); }

void FirestoreManager::Awake() {
    s_instance = engine::Ref<FirestoreManager>(this);
    Db().SetPersistence(Persistence);
}

void FirestoreManager::OnDestroy() {
    // A component that has already been replaced by a later `Awake` must not clear its successor.
    if (s_instance.get() == this) s_instance = {};
}

// On false the callback has already been answered, so the calling operation must return without
// answering again.
bool FirestoreManager::Ready(const FirestoreCallback& callback) {
    if (FirebaseManager::IsInitialized()) return true;
    Logger::LogError("FirestoreManager: Please wait to Firebase App initiatlized.");
    Answer(callback, Failed());
    return false;
}

BackendQuery FirestoreManager::CreateQuery(const std::string& collection,
                                           const std::vector<FirestoreQueryParameter>& parameters) {
    BackendQuery q;
    q.collection = collection;
    static const char* kFilters[] = {FirestoreQueryMethod::EQUAL,   FirestoreQueryMethod::NOT_EQUAL,
                                     FirestoreQueryMethod::GREATER, FirestoreQueryMethod::GREATER_OR_EQUAL,
                                     FirestoreQueryMethod::LESS,    FirestoreQueryMethod::LESS_OR_EQUAL};
    for (const auto& p : parameters) {
        bool filter = false;
        // `p.Method` is a `std::string`, so this compares the text and not the pointers.
        for (const char* f : kFilters) filter = filter || p.Method == f;
        if (filter) {
            const engine::Value::List* pair = p.Value.AsList();
            // A filter that is not a two-element list is left out, and the query then runs without
            // that condition.
            if (!pair || pair->size() != 2) continue;
            std::string field = (*pair)[0].KeyText();
            q.Where(field, p.Method, (*pair)[1]);
        } else if (p.Method == FirestoreQueryMethod::ORDER_ASCENDING ||
                   p.Method == FirestoreQueryMethod::ORDER_DESCENDING) {
            // Both order methods share this branch; the second argument is true for descending.
            q.OrderBy(p.Value.KeyText(), p.Method == FirestoreQueryMethod::ORDER_DESCENDING);
        } else if (p.Method == FirestoreQueryMethod::LIMIT) {
            int n = 0;
            int64_t wide = 0;
            // The value is tried as an int first, then as a 64-bit integer. The comma expression
            // stores the number and yields true, so the branch depends on the read having worked
            // and not on the number: a 64-bit 0 still reaches `Limit`.
            if (p.Value.TryGetIntValue(n) || (p.Value.TryGetInt64(wide) && (n = static_cast<int>(wide), true)))
                q.Limit(n);
        } else if (p.Method == FirestoreQueryMethod::START_AFTER) {
            // Without a snapshot the step is passed over and the query starts at its first
            // document, so a first page can use the same step list as later ones.
            if (p.Snapshot) q.StartAfter(*p.Snapshot);
        }
    }
    return q;
}

void FirestoreManager::CreateData(const std::string& collection, engine::Value::Map data, FirestoreCallback callback) {
    if (!Ready(callback)) return;
    // The caller gives no id here; it comes back in the write result, and the continuation joins
    // it to the captured collection name to form `DocReference`.
    Db().AddAsync(collection, std::move(data))
        .ContinueWith([collection, callback](const engine::Task<services::backend::WriteResult>& t) {
            if (!Succeeded(t)) {
                Logger::LogError("OnCreateData encountered an error: " + ErrorOf(t));
                return Answer(callback, Failed());
            }
            FirestoreQueryResult r;
            r.Success = true;
            r.DocReference = PathOf(collection, t.Result().id);
            Answer(callback, r);
        });
}

void FirestoreManager::SetData(const std::string& collection, const std::string& id, engine::Value::Map data,
                               FirestoreCallback callback) {
    if (!Ready(callback)) return;
    std::string path = PathOf(collection, id);
    // `path` is built once and captured, since the answer reports it after this function has
    // returned.
    Db().SetAsync(path, std::move(data))
        .ContinueWith([path, callback](const engine::Task<services::backend::WriteResult>& t) {
            if (!Succeeded(t)) {
                Logger::LogError("OnSetData encountered an error: " + ErrorOf(t));
                return Answer(callback, Failed());
            }
            FirestoreQueryResult r;
            r.Success = true;
            r.DocReference = path;
            Answer(callback, r);
        });
}

void FirestoreManager::UpdateData(const std::string& collection, const std::string& id, engine::Value::Map data,
                                  FirestoreCallback callback) {
    if (!Ready(callback)) return;
    UpdateAndRead(PathOf(collection, id), std::move(data))
        .ContinueWith([callback](const engine::Task<FirestoreQueryResult>& t) {
            // Refusals arrive here already logged and packed by `UpdateAndRead`, so only a faulted
            // task has to be turned into a failed result.
            Answer(callback, t.IsFaulted() ? Failed() : t.Result());
        });
}

void FirestoreManager::SetDataWithTransaction(const std::string& collection, const std::string& id,
                                              std::function<engine::Value::Map(const DocumentSnapshot&)> fn,
                                              FirestoreCallback callback) {
    if (!Ready(callback)) return;
    std::string path = PathOf(collection, id);
    // Shared between the transaction body and the continuation, which run at different times. Each
    // run of the body overwrites it, so after a retry the answer carries the snapshot of the last
    // run and not of the first.
    auto seen = std::make_shared<DocumentSnapshot>();
    auto body = [path, fn, seen](services::backend::Transaction& tx) -> engine::Task<bool> {
        services::backend::DocumentResult read = co_await tx.GetAsync(path);
        // A failed read leaves before `fn` is called, so no new content is computed from a
        // document that was not read.
        if (!read.ok) co_return false;
        *seen = read.doc;
        // The write is based on the snapshot read in this same run. Without `fn` the transaction
        // only reads, and the answer still carries the snapshot.
        if (fn) tx.Set(path, fn(read.doc));
        co_return true;
    };
    Db().RunTransactionAsync(body).ContinueWith(
        [path, seen, callback](const engine::Task<services::backend::WriteResult>& t) {
            if (!Succeeded(t)) {
                Logger::LogError("SetDataWithTransaction encountered an error: " + ErrorOf(t));
                return Answer(callback, Failed());
            }
            FirestoreQueryResult r;
            r.Success = true;
            r.DocReference = path;
            r.DocSnapshot = *seen;
            Answer(callback, r);
        });
}

void FirestoreManager::GetData(const std::string& collection, const std::string& id, FirestoreCallback callback) {
    GetData(std::optional<std::string>(PathOf(collection, id)), std::move(callback));
}

void FirestoreManager::GetData(const std::optional<std::string>& reference, FirestoreCallback callback) {
    if (!Ready(callback)) return;
    // A missing or empty reference is answered as a failure at once, without a request or a log
    // entry.
    if (!reference || reference->empty()) return Answer(callback, Failed());
    Db().GetAsync(*reference).ContinueWith([callback](const engine::Task<services::backend::DocumentResult>& t) {
        if (!Succeeded(t)) {
            Logger::LogError("OnGetData encountered an error: " + ErrorOf(t));
            return Answer(callback, Failed());
        }
        FirestoreQueryResult r;
        r.Success = true;
        r.DocReference = t.Result().doc.path();
        // `DocReference` is set either way; callers tell a missing document from a failed read by
        // `Success` being true while `DocSnapshot` is empty.
        if (t.Result().doc.exists) r.DocSnapshot = t.Result().doc;
        Answer(callback, r);
    });
}

void FirestoreManager::QueryData(const std::string& collection, const std::vector<FirestoreQueryParameter>& parameters,
                                 FirestoreCallback callback) {
    if (!Ready(callback)) return;
    Db().QueryAsync(CreateQuery(collection, parameters))
        .ContinueWith([callback](const engine::Task<services::backend::QueryResult>& t) {
            if (!Succeeded(t)) {
                Logger::LogError("OnQueryData encountered an error: " + ErrorOf(t));
                return Answer(callback, Failed());
            }
            FirestoreQueryResult r;
            r.Success = true;
            // No matching documents gives a present but empty list, whereas a failure leaves
            // `Query` unset.
            r.Query = t.Result().docs;
            Answer(callback, r);
        });
}

void FirestoreManager::CountDocuments(const std::string& collection,
                                      const std::vector<FirestoreQueryParameter>& parameters,
                                      FirestoreCallback callback) {
    if (!Ready(callback)) return;
    Db().CountAsync(CreateQuery(collection, parameters))
        .ContinueWith([callback](const engine::Task<services::backend::CountResult>& t) {
            if (!Succeeded(t)) {
                Logger::LogError("OnCountDocuments encountered an error: " + ErrorOf(t));
                return Answer(callback, Failed());
            }
            FirestoreQueryResult r;
            r.Success = true;
            r.AggregateSnapshot = t.Result().count;
            Answer(callback, r);
        });
}

int FirestoreManager::ListenData(const std::string& collection, const std::vector<FirestoreQueryParameter>& parameters,
                                 std::function<void(const std::vector<DocumentSnapshot>&)> callback) {
    // The callback is captured by value because it is called again for later answers, long after
    // this function has returned. Error answers are logged and not passed on, so the callback
    // cannot take them for an empty list.
    return Db().Listen(CreateQuery(collection, parameters), [callback](const services::backend::QueryResult& answer) {
        if (!answer.ok) {
            Logger::LogError("ListenData encountered an error: " + answer.error);
            return;
        }
        if (callback) callback(answer.docs);
    });
}

void FirestoreManager::StopListening(int registration) {
    // 0 is what `ListenData` returns for a refused query, so its result can be passed here
    // unchecked.
    if (registration != 0) Db().StopListening(registration);
}

void FirestoreManager::DeleteData(const std::string& collection, const std::string& id, FirestoreCallback callback) {
    if (!Ready(callback)) return;
    Db().DeleteAsync(PathOf(collection, id))
        .ContinueWith([callback](const engine::Task<services::backend::WriteResult>& t) {
            if (!Succeeded(t)) {
                Logger::LogError("OnDeleteData encountered an error: " + ErrorOf(t));
                return Answer(callback, Failed());
            }
            // `DocReference` stays empty, unlike after the other single-document writes.
            FirestoreQueryResult r;
            r.Success = true;
            Answer(callback, r);
        });
}

void FirestoreManager::CommitBatches(std::vector<services::backend::WriteBatch> batches, FirestoreCallback callback) {
    if (!Ready(callback)) return;
    // Nothing to write counts as success and is answered before this function returns, so a caller
    // must be ready for its callback to run during the call.
    if (batches.empty()) {
        FirestoreQueryResult r;
        r.Success = true;
        return Answer(callback, r);
    }
    CommitInOrder(std::move(batches)).ContinueWith([callback](const engine::Task<FirestoreQueryResult>& t) {
        Answer(callback, t.IsFaulted() ? Failed() : t.Result());
    });
}

void FirestoreManager::QuerySequences(const std::vector<FirestoreQuerySequence>&, int,
                                      const std::optional<FirestoreQuerySequenceResult>&, FirestoreCallback callback) {
    Logger::LogError("FirestoreManager: QuerySequences is not offered.");
    Answer(callback, Failed());
}

// Every write goes through here exactly once, because the call itself counts the write that
// follows. A new chunk opens when there is none or the last is full: the 400th write raises
// `Count` to 400, the 401st finds it full and starts the next, and 850 writes end as chunks of
// 400, 400 and 50. Calling it without adding a write would make `Count` too high.
FirestoreManager::Batch::BatchChunk& FirestoreManager::Batch::Current() {
    if (chunks_.empty() || chunks_.back().Count >= MaxBatchSize) chunks_.emplace_back();
    ++chunks_.back().Count;
    return chunks_.back();
}

FirestoreManager::Batch& FirestoreManager::Batch::Set(const std::string& collection, const std::string& id,
                                                      engine::Value::Map fields) {
    Current().Write.Set(PathOf(collection, id), std::move(fields));
    // Returning the batch itself lets calls be chained; order is kept within a chunk and from
    // chunk to chunk.
    return *this;
}

FirestoreManager::Batch& FirestoreManager::Batch::Update(const std::string& collection, const std::string& id,
                                                         engine::Value::Map fields) {
    Current().Write.Update(PathOf(collection, id), std::move(fields));
    return *this;
}

FirestoreManager::Batch& FirestoreManager::Batch::Delete(const std::string& collection, const std::string& id) {
    Current().Write.Delete(PathOf(collection, id));
    return *this;
}

void FirestoreManager::Batch::Commit(FirestoreCallback callback) {
    std::vector<services::backend::WriteBatch> batches;
    // The chunks are copied, so the batch keeps its writes after the commit, and a second `Commit`
    // would send them again.
    for (auto& c : chunks_) batches.push_back(c.Write);
    FirestoreManager* m = FirestoreManager::instance();
    // With no manager alive the callback is still answered, here and not in `CommitBatches`, which
    // would need the instance.
    if (!m) {
        Logger::LogError("FirestoreManager: no instance to commit the batch.");
        return Answer(callback, Failed());
    }
    m->CommitBatches(std::move(batches), std::move(callback));
}

}  // namespace Plexa
