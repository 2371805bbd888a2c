// Live queries: which listeners a commit concerns (an index by collection, equality filters and the documents of
// their last answer), their answers as changes to the last one (inline, or on the notifier thread on a reader
// connection of its own, so that no commit waits), and their end when the caller's token expires; the per-account
// stream bound held across the servers of one database.
#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "services/backend/attempt_limiter.h"
#include "services/backend/auth_service.h"
#include "services/backend/backend_core.h"
#include "services/backend/backend_rules.h"
#include "services/backend/read_routing.h"
#include "services/backend/wire_value.h"

namespace services::backend {
namespace {

Json Ended(const std::string& why) { return {{"ok", false}, {"error", why}, {"code", "unauthenticated"}}; }

// Whether `doc` can belong to the query's answer by its equality filters.
bool MatchesEqualities(const StoreQuery& q, const Json& doc) {
    // Other operators are passed over, so true means the document may belong, not that it does. A
    // listener picked wrongly costs a query and gets no message, because ChangeOf then finds no
    // difference.
    for (const auto& f : q.filters) {
        if (f.op != FilterOp::Equal) continue;
        const Json* v = FindField(doc, f.field);
        if (!v || *v != f.value) return false;
    }
    return true;
}

// The text of a checked query (after the rules' restrictions).
std::string QueryKey(const StoreQuery& q) {
    // Listeners with equal keys share one store run and one computed change, so everything that
    // alters a query's result has to be in here. The same filters in another order give another
    // key, which costs a second run but never a wrong answer.
    Json key = {q.collection, Json::array(), Json::array(), q.limit, q.onlyId ? Json(*q.onlyId) : Json()};
    for (const auto& f : q.filters) key[1].push_back({f.field, static_cast<int>(f.op), f.value});
    for (const auto& o : q.orders) key[2].push_back({o.field, o.descending});
    if (q.startAfter) key.push_back({q.startAfter->id, q.startAfter->data});
    return key.dump();
}

// The value is dumped as JSON so that its type counts: the text "5" is indexed as "5" with its
// quotes, the number 5 without them. The zero byte keeps the field name and the value apart.
std::string IndexKey(const std::string& field, const Json& value) { return field + '\0' + value.dump(); }

// The equality filter a listener is indexed by: the first one (a chat channel, a mail's recipient, a team).
const QueryFilter* IndexFilter(const StoreQuery& q) {
    // The pointer leads into the query's own filters and lives no longer than the query.
    // IndexListener and ForgetListener both call this again and count on getting the same filter,
    // so a registered listener's query must not change.
    for (const auto& f : q.filters)
        if (f.op == FilterOp::Equal) return &f;
    return nullptr;
}

// Store reads of the notifier: on its own connection, else on the core's under its lock.
class StageReads {
  public:
    // With a reader, this thread's store calls are routed to it and the core's lock stays free for
    // commits. Without one, the core's lock is held until the object is destroyed.
    StageReads(IDocumentStore* reader, std::recursive_mutex& coreMutex) {
        if (reader) {
            ReadRouting::ThreadReader() = reader;
            routed_ = true;
        } else {
            lock_ = std::unique_lock(coreMutex);
        }
    }
    ~StageReads() {
        // The route is cleared, not put back to what it was, so two of these must not overlap on
        // one thread: the end of the inner one would also end the outer one's route. AnswerChanges
        // closes its first block before making the second.
        if (routed_) ReadRouting::ThreadReader() = nullptr;
    }
    StageReads(const StageReads&) = delete;
    StageReads& operator=(const StageReads&) = delete;

  private:
    bool routed_ = false;
    std::unique_lock<std::recursive_mutex> lock_;
};

}  // namespace

void BackendCore::SetNotifyOffThread(bool on) {
    std::lock_guard answers(answerMutex_);
    // The reader is opened before the thread starts, so the first pass already has it. Switching
    // off keeps both reader and thread; Enqueue then answers on the caller's thread again.
    if (on && !notifierReader_) notifierReader_ = store_->OpenReader();
    notifyOffThread_ = on;
    if (on && !notifier_.joinable()) notifier_ = std::thread([this] { NotifierLoop(); });
}

// Returns the listener's id, or 0 with `error` filled. With the notifier on, a failing first query
// is not reported here: the id has already been returned, and OpenListener sends the failure
// through `fn`. In either mode `fn` may run before this returns, so it must not rely on the caller
// knowing the id yet.
int BackendCore::Listen(const Json& query, const std::string& idToken, ListenFn fn, std::string& error,
                        std::string* code) {
    try {
        Listener l;
        {
            // The core's lock covers just the token check and the parsing. It is released before
            // the listener is queued, so the off-thread path holds no lock while it waits for the
            // queue's.
            std::lock_guard lock(mutex_);
            if (!idToken.empty()) {
                auto uid = auth_.VerifyIdToken(idToken, &l.expires);
                if (!uid) throw BackendError("The identity token is expired or invalid.", "unauthenticated");
                l.uid = *uid;
            }
            l.query = ParseQuery(query, Caller{l.uid});
        }
        l.key = QueryKey(l.query);
        if (const QueryFilter* f = IndexFilter(l.query)) l.indexKey = IndexKey(f->field, f->value);
        l.fn = std::move(fn);
        const int id = nextListener_++;
        if (notifyOffThread_) {
            // The notifier registers it and sends its first answer, so opening a stream never waits for answers
            // being computed.
            PendingChanges changes;
            changes.opens.emplace_back(id, std::move(l));
            Enqueue(std::move(changes));
            return id;
        }
        // Without the notifier, the core's lock comes first and the answers' lock second, as in
        // StopListening and Enqueue. Another order on one of these paths could deadlock two
        // threads.
        std::lock_guard lock(mutex_);
        std::lock_guard answers(answerMutex_);
        listeners_[id] = std::move(l);
        Listener& added = listeners_[id];
        IndexListener(id, added);
        try {
            QueryRuns runs;
            TeamCache teams;
            Answer(added, id, runs, teams, true);
        } catch (...) {
            // The listener was registered before its first answer, so a failure has to take it out
            // of the map and the index again before the error is turned into a return of 0.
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

void BackendCore::OpenListener(int id, Listener l, QueryRuns& runs, TeamCache& teams, SharedAnswers& shared) {
    // An id that is already registered keeps its present listener, and the new one is dropped
    // without an answer.
    auto [it, inserted] = listeners_.emplace(id, std::move(l));
    if (!inserted) return;
    IndexListener(id, it->second);
    try {
        Answer(it->second, id, runs, teams, true, &shared);
        return;
    } catch (const StoreUnavailable&) {
        engine::Log::Error("Backend: a live query could not be answered: the database is unavailable");
        // The error goes out before ForgetListener, which destroys the listener together with its
        // `fn`. Unlike a failed later answer, a failed first one ends the listener.
        it->second.fn(
            ListenAnswer({{"ok", false}, {"error", "The database is unavailable."}, {"code", "unavailable"}}));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Backend: a live query could not be answered: ") + e.what());
        it->second.fn(ListenAnswer({{"ok", false}, {"error", "The back end failed."}, {"code", "internal"}}));
    }
    ForgetListener(it);
}

void BackendCore::WatchOtherServers() {
    store_->WatchChanges(
        [this](const std::vector<std::pair<std::string, std::string>>& keys) {
            for (const auto& k : keys) {
                // The caches are marked before Enqueue, because the answers may be computed inside
                // that call or at once on the notifier; marked afterwards, such a pass could still
                // meet the old entries.
                ranks_.MarkChanged(k.first, k.second);
                if (k.first != "_Auth") continue;
                if (k.second.empty())
                    auth_.AccountsChanged();  // a commit too large to name its documents
                else
                    auth_.AccountChanged(k.second);
            }
            PendingChanges changes;
            changes.keys.insert(keys.begin(), keys.end());
            Enqueue(std::move(changes));
        },
        [this] {
            // This callback names no documents, so nothing can be kept: both caches are dropped
            // whole and `all` has every listener answered and rechecked.
            ranks_.Clear();
            auth_.AccountsChanged();
            PendingChanges changes;
            changes.all = true;
            Enqueue(std::move(changes));
        });
}

void BackendCore::StopListening(int id) {
    std::unique_lock<std::recursive_mutex> coreLock(mutex_, std::defer_lock);
    // With the notifier on, the core's lock is left alone: a pass holds the answers' lock and may
    // then want the core's (StageReads without a reader), so taking them here the other way round
    // could deadlock.
    if (!notifyOffThread_) coreLock.lock();
    // A running pass holds this lock throughout, so the call waits for it to end.
    // StopListeningSoon is for callers who cannot wait.
    std::lock_guard answers(answerMutex_);
    {
        // One not yet opened is dropped before the notifier sees it.
        std::lock_guard lock(pendingMutex_);
        auto& opens = pending_.opens;
        opens.erase(std::remove_if(opens.begin(), opens.end(), [id](const auto& o) { return o.first == id; }),
                    opens.end());
    }
    ForgetListener(listeners_.find(id));
}

void BackendCore::StopListeningSoon(int id) {
    if (!notifyOffThread_) return StopListening(id);
    PendingChanges changes;
    changes.stops.insert(id);
    Enqueue(std::move(changes));
}

void BackendCore::FinishStops() {
    std::lock_guard answers(answerMutex_);
    std::set<int> stops;
    {
        std::lock_guard lock(pendingMutex_);
        // Only the stops are taken out; changed keys stay queued for the next pass. Opens with the
        // same ids are removed too, since their stops are now used up and nothing would end them
        // later.
        stops.swap(pending_.stops);
        auto& opens = pending_.opens;
        opens.erase(std::remove_if(opens.begin(), opens.end(), [&](const auto& o) { return stops.count(o.first); }),
                    opens.end());
    }
    for (int id : stops) ForgetListener(listeners_.find(id));
}

void BackendCore::IndexListener(int id, const Listener& l) {
    CollectionListeners& c = index_[l.query.collection];
    // The index key is empty exactly when the query has no equality filter, as IndexKey puts in at
    // least the zero byte. Such listeners are looked at on every change to their collection.
    if (l.indexKey.empty()) {
        c.unkeyed.insert(id);
        return;
    }
    c.byEquality[l.indexKey].insert(id);
    // Counts listeners per field, so that a changed document is looked up by the fields in use.
    // Listeners on channel "a" and channel "b" make two entries in `byEquality` and a count of 2
    // for "channel".
    ++c.keyedFields[IndexFilter(l.query)->field];
}

// Undoes what IndexListener and ApplyChange entered, and accepts the end iterator, so callers may
// pass the result of a find unchecked. Other iterators into `listeners_` stay valid, which the
// loops that end listeners rely on.
void BackendCore::ForgetListener(std::map<int, Listener>::iterator it) {
    if (it == listeners_.end()) return;
    const int id = it->first;
    const Listener& l = it->second;
    if (auto found = index_.find(l.query.collection); found != index_.end()) {
        CollectionListeners& c = found->second;
        if (l.indexKey.empty()) {
            c.unkeyed.erase(id);
        } else if (auto e = c.byEquality.find(l.indexKey); e != c.byEquality.end()) {
            e->second.erase(id);
            if (e->second.empty()) c.byEquality.erase(e);
            const std::string& field = IndexFilter(l.query)->field;
            if (--c.keyedFields[field] <= 0) c.keyedFields.erase(field);
        }
        // `last` names exactly the documents this listener is indexed under, so it must be kept in
        // step with `byDocument`; an id left behind would point to a listener that is gone.
        for (const auto& [docId, version] : l.last) {
            auto d = c.byDocument.find(docId);
            if (d == c.byDocument.end()) continue;
            d->second.erase(id);
            if (d->second.empty()) c.byDocument.erase(d);
        }
        if (c.empty()) index_.erase(found);
    }
    // Last, because `l` and `field` above refer into this entry.
    listeners_.erase(it);
}

std::shared_ptr<const std::string> BackendCore::ListenAnswer::Event() const {
    // Made on the first call and then kept, so listeners handed one shared answer send the same
    // text without dumping it again. The dump has no raw line breaks, so it fits one server-sent
    // event: {"ok":true} becomes a data line followed by an empty one.
    std::call_once(state_->once, [this] {
        state_->event = std::make_shared<const std::string>("data: " + state_->json.dump() + "\n\n");
    });
    return state_->event;
}

// Answers the listener with what changed since its last answer (the whole answer the first time). Listeners of one
// query who read its documents alike and last had the same answer get the same change, made once per pass.
void BackendCore::Answer(Listener& l, int id, QueryRuns& runs, TeamCache& teams, bool recheck, SharedAnswers* shared) {
    std::string key;
    if (shared) {
        // The readers' key separates callers who may see different documents. The recheck mark is
        // needed because only a recheck notices lost rights, and the a/f mark because a first
        // answer carries "docs" where a later one carries differences, even if both start from an
        // empty list.
        key = l.key + '\0' + ReadersKey(l.query, l.uid) + (recheck ? "\1r" : "\1") + (l.answered ? "a" : "f");
        auto hit = shared->find(key);
        // The key does not cover what the listener last had, so that is compared here. On a
        // mismatch the listener gets a change of its own, and the emplace below leaves the stored
        // one in place.
        if (hit != shared->end() && hit->second.before == l.last) return ApplyChange(l, id, hit->second);
    }
    AnswerChange change = ChangeOf(l, runs, teams, recheck);
    // Applied before it is shared, because sharing moves the change away.
    ApplyChange(l, id, change);
    if (shared) shared->emplace(std::move(key), std::move(change));
}

void BackendCore::ApplyChange(Listener& l, int id, const AnswerChange& change) {
    // No answer means that the same documents came in the same order and versions, so `last` and
    // the index are already right.
    if (!change.answer) return;
    // The documents of the answer in the index, for the commits that change or delete them.
    CollectionListeners& c = index_[l.query.collection];
    for (const auto& docId : change.unindexed) {
        auto d = c.byDocument.find(docId);
        if (d == c.byDocument.end()) continue;
        d->second.erase(id);
        if (d->second.empty()) c.byDocument.erase(d);
    }
    for (const auto& docId : change.indexed) c.byDocument[docId].insert(id);
    // Stored before `fn` is called, so the next change is worked out against what this one sends.
    l.last = change.after;
    l.answered = true;
    l.fn(*change.answer);
}

// What changed for the listener since its last answer. Documents whose version it has already seen are not looked
// at again unless `recheck` (the caller's rights may have changed).
BackendCore::AnswerChange BackendCore::ChangeOf(const Listener& l, QueryRuns& runs, TeamCache& teams, bool recheck) {
    // Only reads the listener, and leaves all updates to ApplyChange; that is what lets one result
    // serve several listeners. Example: last a1, b1, c1 and a run giving a1, b2, d1 makes b
    // modified, d added and c removed.
    AnswerChange change;
    change.before = l.last;
    auto run = runs.find(l.key);
    // The first listener of a pass with this key runs the query and the others reuse its result,
    // each still filtered by its own rights below.
    if (run == runs.end()) run = runs.emplace(l.key, store_->Query(l.query)).first;
    const Caller caller{l.uid};
    // The views point into the strings of `l.last`, which must stay untouched while this map is in
    // use.
    std::unordered_map<std::string_view, int64_t> before;
    before.reserve(l.last.size());
    for (const auto& [docId, version] : l.last) before.emplace(docId, version);
    std::vector<std::pair<std::string, int64_t>>& now = change.after;
    now.reserve(run->second.size());
    Json added = Json::array(), modified = Json::array();
    for (const auto& d : run->second) {
        auto seen = before.find(d.id);
        const bool had = l.answered && seen != before.end();
        // Skips the rules for a document already sent in this version. A change of rights alone
        // does not alter the version, which is why such cases have to come in with `recheck`.
        if (had && seen->second == d.version && !recheck) {
            now.emplace_back(d.id, d.version);
            continue;
        }
        auto visible = Visible(d, caller, teams);
        // A document the caller may not read is left out of `now`, so if it was in the last answer
        // it is reported as removed, just like a deleted one.
        if (!visible) continue;
        now.emplace_back(d.id, d.version);
        if (had && seen->second == d.version) continue;  // still readable, unchanged
        (had ? modified : added).push_back(DocumentAnswer(d, std::move(*visible)));
    }
    // Built only once `now` is complete: the views point into its strings, and a growing vector
    // could move them.
    std::unordered_map<std::string_view, int64_t> after;
    after.reserve(now.size());
    for (const auto& [docId, version] : now) after.emplace(docId, version);
    Json removed = Json::array();
    for (const auto& [docId, version] : l.last)
        if (!after.count(docId)) {
            removed.push_back(docId);
            change.unindexed.push_back(docId);
        }
    bool reordered = now.size() != l.last.size();
    for (size_t i = 0; !reordered && i < now.size(); ++i) reordered = now[i].first != l.last[i].first;
    const bool first = !l.answered;
    // Returned without an answer, so nothing is sent. A first answer always goes out, even with no
    // documents, so the client learns that the result is empty.
    if (!first && added.empty() && modified.empty() && removed.empty() && !reordered) return change;

    for (const auto& [docId, version] : now)
        if (!before.count(docId) || first) change.indexed.push_back(docId);
    Json answer = {{"ok", true}};
    if (first) {
        answer["docs"] = std::move(added);
    } else {
        if (!added.empty()) answer["added"] = std::move(added);
        if (!modified.empty()) answer["modified"] = std::move(modified);
        if (!removed.empty()) answer["removed"] = std::move(removed);
        if (reordered) {
            // Where the new documents go, when the others kept their order (a chat line in front, the oldest
            // gone); else the whole order.
            std::unordered_set<std::string_view> wasIn, stillIn;
            for (const auto& [docId, version] : l.last) wasIn.insert(docId);
            for (const auto& [docId, version] : now) stillIn.insert(docId);
            std::vector<std::string_view> kept;
            // Positions count in the new list and ascend, so a client that drops the removed ones
            // and inserts in turn gets the right order. Last c3, c2, c1 and now c4, c3, c2: c1 is
            // removed, c3 and c2 kept their order, and "at" is [[0,"c4"]].
            Json at = Json::array();
            for (size_t i = 0; i < now.size(); ++i) {
                const auto& docId = now[i].first;
                if (wasIn.count(docId))
                    kept.emplace_back(docId);
                else
                    at.push_back({i, docId});
            }
            bool sameOrder = true;
            size_t k = 0;
            // Walks the old order without the gone documents and compares it with `kept`, the same
            // documents in the new order. Last a, b and now b, a: the first pair already differs,
            // so the full list goes out as "ids".
            for (const auto& [docId, version] : l.last) {
                if (!stillIn.count(docId)) continue;
                sameOrder = sameOrder && k < kept.size() && kept[k] == docId;
                ++k;
            }
            if (sameOrder && k == kept.size()) {
                if (!at.empty()) answer["at"] = std::move(at);  // only removals: the client drops them itself
            } else {
                Json ids = Json::array();
                for (const auto& [docId, version] : now) ids.push_back(docId);
                answer["ids"] = std::move(ids);
            }
        }
    }
    change.answer.emplace(std::move(answer));
    return change;
}

void BackendCore::EndListener(std::map<int, Listener>::iterator it, const std::string& why) {
    it->second.fn(ListenAnswer(Ended(why)));
    ForgetListener(it);
}

void BackendCore::Enqueue(PendingChanges changes) {
    if (changes.empty()) return;
    if (notifyOffThread_) {
        {
            std::lock_guard lock(pendingMutex_);
            // Merging sets makes several commits to one document a single key, answered once.
            // Stops and ended accounts gather in the same way.
            pending_.keys.merge(changes.keys);
            pending_.all = pending_.all || changes.all;
            pending_.endUids.merge(changes.endUids);
            pending_.stops.merge(changes.stops);
            for (auto& open : changes.opens) pending_.opens.push_back(std::move(open));
        }
        pendingCv_.notify_one();
        return;
    }
    // Embedded: answered now, after the commit (the caller holds the core's lock).
    std::lock_guard lock(mutex_);
    std::lock_guard answers(answerMutex_);
    // Expiry is checked here because in this mode the notifier's loop need not be running; a
    // listener whose token has run out gets its end instead of another answer. The call takes the
    // answers' lock again, so that lock must be recursive.
    ExpireListeners();
    AnswerChanges(changes);
}

void BackendCore::AnswerChanges(PendingChanges& changes) {
    {
        // Streams opened together on one query (a crowd joining a channel) share its run.
        StageReads reads(notifierReader_.get(), mutex_);
        QueryRuns runs;
        TeamCache teams;
        SharedAnswers shared;
        // Opens go first, so that a stop or an account's end in the same batch finds the listener.
        // The other way round, the stop would miss and the stream would stay registered.
        for (auto& [id, l] : changes.opens) OpenListener(id, std::move(l), runs, teams, shared);
    }
    for (int id : changes.stops) ForgetListener(listeners_.find(id));
    for (const auto& uid : changes.endUids)
        for (auto it = listeners_.begin(); it != listeners_.end();) {
            // EndListener erases the entry, so the next position is taken beforehand.
            auto next = std::next(it);
            if (it->second.uid == uid) EndListener(it, "The account was deleted.");
            it = next;
        }
    if (listeners_.empty() || (changes.keys.empty() && !changes.all)) return;

    StageReads reads(notifierReader_.get(), mutex_);
    std::set<int> affected, recheck;
    if (changes.all) {
        for (const auto& [id, l] : listeners_) affected.insert(id);
        // With no names to go by, a team's membership may have changed too, so every listener's
        // rights are looked at again.
        recheck = affected;
    }
    auto addAll = [&](const CollectionListeners& c) {
        affected.insert(c.unkeyed.begin(), c.unkeyed.end());
        for (const auto& [key, ids] : c.byEquality) affected.insert(ids.begin(), ids.end());
    };
    for (const auto& [collection, docId] : changes.all ? decltype(changes.keys){} : changes.keys) {
        // A team's membership decides who reads its channel: its chat listeners look at their answer again.
        if (collection == "UserGuild" && !docId.empty())
            for (const auto& [chat, c] : index_) {
                // A change of members leaves the chat documents' versions as they were, so without
                // the recheck ChangeOf would keep them for someone who has left. A change to
                // UserGuild document t7 reaches the listeners indexed under channel "t7".
                if (TopCollection(chat) != "UserChat") continue;
                if (auto e = c.byEquality.find(IndexKey("channel", docId)); e != c.byEquality.end()) {
                    affected.insert(e->second.begin(), e->second.end());
                    recheck.insert(e->second.begin(), e->second.end());
                }
            }
        auto found = index_.find(collection);
        if (found == index_.end()) continue;
        const CollectionListeners& c = found->second;
        if (docId.empty()) {
            addAll(c);  // another server's commit too large to name its documents
            continue;
        }
        // Finds listeners by what they were last sent. This is what catches a document that was
        // deleted or no longer meets their filters, which the lookup by its present values below
        // would miss.
        if (auto d = c.byDocument.find(docId); d != c.byDocument.end())
            affected.insert(d->second.begin(), d->second.end());  // it was in their answer: changed or gone
        affected.insert(c.unkeyed.begin(), c.unkeyed.end());
        if (c.keyedFields.empty()) continue;
        // The document as it is now, read once, finds the listeners whose equality filters it meets.
        std::optional<StoredDocument> doc;
        try {
            doc = store_->Get(collection, docId);
        } catch (const StoreUnavailable&) {
            engine::Log::Error("Backend: live queries could not look at a change: the database is unavailable");
            // Without the document nobody can be ruled out, so the whole collection is looked at;
            // listeners with no difference get no message.
            addAll(c);
            continue;
        }
        // A deleted document cannot enter an answer, and those who had it were found above.
        if (!doc) continue;
        for (const auto& [field, count] : c.keyedFields) {
            const Json* value = FindField(doc->data, field);
            if (!value) continue;
            auto e = c.byEquality.find(IndexKey(field, *value));
            if (e == c.byEquality.end()) continue;
            for (int id : e->second) {
                auto l = listeners_.find(id);
                // The index knows just the first equality filter, so the others are tested here. A
                // listener on channel "a" and a second field is found through the channel, then
                // dropped if that second field differs.
                if (l != listeners_.end() && MatchesEqualities(l->second.query, doc->data)) affected.insert(id);
            }
        }
    }
    // Listeners of one query (a chat channel's) share one run of it; each sees what it may.
    QueryRuns runs;
    // Fresh caches, not those of the opens above, so this pass reads the store anew.
    TeamCache teams;
    SharedAnswers shared;
    for (int id : affected) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        try {
            Answer(it->second, id, runs, teams, recheck.count(id) > 0, &shared);
        } catch (const StoreUnavailable&) {
            engine::Log::Error("Backend: a live query could not be answered: the database is unavailable");
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Backend: a live query could not be answered: ") + e.what());
        }
    }
}

void BackendCore::ExpireListeners() {
    std::lock_guard answers(answerMutex_);
    // The clock counts nanoseconds and the token's expiry seconds. The division rounds down, and a
    // token ends in the very second it names: at 1700000000.9 s, an expiry of 1700000000 is over.
    // Zero or less means no expiry.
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
    PendingChanges changes;
    changes.endUids.insert(uid);
    Enqueue(std::move(changes));
}

// ---- stream bounds across servers ----

namespace {

constexpr char kStreamLeases[] = "_streamLeases";
// A server's share lapses a minute after its last renewal; the notifier renews every 20 s.
constexpr int64_t kLeaseMillis = 60'000;
// A third of the lease, so a server can miss two renewals in a row before the others stop counting
// its streams.
constexpr int64_t kRenewMillis = 20'000;
constexpr int kLeaseAttempts = 5;

}  // namespace

void BackendCore::ShareStreamBounds(bool on) {
    {
        std::lock_guard lock(leaseMutex_);
        // Chosen once and kept: under a new tag this server's earlier share would count as another
        // server's until it lapsed. It is set before `shareStreams_`, so no lease is written
        // without it.
        if (on && streamTag_.empty()) streamTag_ = RandomHex(8);
    }
    shareStreams_ = on;
    if (on && !leaseRenewer_.joinable())
        leaseRenewer_ = std::thread([this] {
            std::unique_lock lock(pendingMutex_);
            while (!leaseCv_.wait_for(lock, std::chrono::milliseconds(kRenewMillis), [this] { return quit_; })) {
                // The wait uses the queue's lock, under which `quit_` is read. It is let go during
                // the renewal so that commits can still enqueue while the store is busy.
                lock.unlock();
                RenewSharedStreams();
                lock.lock();
            }
        });
}

// Runs `body` on a pooled writer connection if there are any, else under the core's lock. Callers
// already hold `leaseMutex_`, so nobody may come here with the core's lock first: two threads
// could then wait for each other.
void BackendCore::OnLeaseStore(const std::function<void()>& body) {
    if (!writers_.all.empty()) {
        Pooled(writers_, ReadRouting::ThreadWriter(), [&] {
            body();
            return Json();
        });
        return;
    }
    std::lock_guard lock(mutex_);
    body();
}

bool BackendCore::ReserveSharedStream(const std::string& key, int limit) {
    if (!shareStreams_) return true;
    std::lock_guard lock(leaseMutex_);
    bool ok = false;
    OnLeaseStore([&] { ok = WriteStreamLease(key, +1, limit); });
    if (!ok) return false;
    // Counted only after the lease was granted, since WriteStreamLease adds the delta to the count
    // still stored here. Each grant needs one ReleaseSharedStream.
    ++ownStreams_[key];
    return true;
}

void BackendCore::ReleaseSharedStream(const std::string& key) {
    if (!shareStreams_) return;
    std::lock_guard lock(leaseMutex_);
    auto it = ownStreams_.find(key);
    if (it == ownStreams_.end()) return;
    // Written before the count below goes down. With 2 streams the write stores 2 - 1 = 1;
    // decremented first, it would store 0.
    OnLeaseStore([&] { WriteStreamLease(key, -1, 0); });
    if (--it->second <= 0) ownStreams_.erase(it);
}

void BackendCore::ReleaseAllSharedStreams() {
    if (!shareStreams_) return;
    std::lock_guard lock(leaseMutex_);
    OnLeaseStore([&] {
        // Taking off the whole count leaves a share of 0, which removes this server's entry, so
        // the others have the room at once instead of when the lease lapses.
        for (const auto& [key, count] : ownStreams_) WriteStreamLease(key, -count, 0);
    });
    ownStreams_.clear();
}

// Rebuilds the document from the other servers' live shares plus `mine`, and adds up the others.
// If A has 2 for another 30 s, B's 3 have lapsed and `mine` is 1, then `others` is 2, B is dropped
// and the ttl is 60 s from now.
DocumentWrite BackendCore::LeaseWrite(const std::string& key, const std::optional<StoredDocument>& doc, int mine,
                                      int* others) {
    const std::string id = HashedKeyId(key);
    const int64_t nowMillis = now_() / 1'000'000;
    Json servers = Json::object();
    int count = 0;
    // The ttl follows the longest share, so the document does not run out while one still counts.
    int64_t last = nowMillis + kLeaseMillis;
    if (doc && doc->data.contains("servers") && doc->data["servers"].is_object())
        for (const auto& [tag, share] : doc->data["servers"].items()) {
            if (tag == streamTag_ || !share.is_object()) continue;
            const int64_t until = share.value("until", int64_t{0});
            const int n = share.value("count", 0);
            if (until <= nowMillis || n <= 0) continue;  // a stopped or killed server's share
            servers[tag] = share;
            count += n;
            last = std::max(last, until);
        }
    if (others) *others = count;
    if (mine > 0) servers[streamTag_] = {{"count", mine}, {"until", nowMillis + kLeaseMillis}};
    // With no share left the document is deleted, so unused keys leave nothing behind.
    if (servers.empty()) return {WriteKind::Delete, kStreamLeases, id, Json::object()};
    return {WriteKind::Set, kStreamLeases, id, {{"servers", servers}, {"ttl", TimestampWire(last * 1'000'000)}}};
}

// Writes this server's share of `key` changed by `delta`; false when one more would pass `limit` across the
// servers. The caller holds `leaseMutex_` and a connection (OnLeaseStore).
bool BackendCore::WriteStreamLease(const std::string& key, int delta, int limit) {
    const std::string id = HashedKeyId(key);
    auto own = ownStreams_.find(key);
    const int before = own == ownStreams_.end() ? 0 : own->second;
    const int mine = std::max(0, before + delta);
    try {
        for (int attempt = 0; attempt < kLeaseAttempts; ++attempt) {
            // Read again on each attempt, because a conflict means another server has changed the
            // counts. The commit is tied to the version read, so two servers cannot both take the
            // last place on the same numbers.
            auto doc = store_->Get(kStreamLeases, id);
            int others = 0;
            DocumentWrite w = LeaseWrite(key, doc, mine, &others);
            // Only growth is held to the limit; releases and renewals pass 0 for it. With a limit
            // of 3 and 2 streams elsewhere, a first one here makes 3 and passes; the next makes 4
            // and is refused.
            if (delta > 0 && others + mine > limit) return false;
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
    // Reached when the store failed or every attempt met a conflict. The bound then holds for this
    // server alone: with a limit of 3, its own fourth stream is refused whatever the others have.
    return delta <= 0 || mine <= limit;
}

void BackendCore::RenewSharedStreams() {
    if (!shareStreams_) return;
    std::lock_guard lock(leaseMutex_);
    std::vector<std::pair<std::string, int>> keys(ownStreams_.begin(), ownStreams_.end());
    OnLeaseStore([&] {
        for (size_t start = 0; start < keys.size(); start += kMaxBatchWrites) {
            const size_t end = std::min(keys.size(), start + kMaxBatchWrites);
            try {
                std::vector<Precondition> pre;
                std::vector<DocumentWrite> writes;
                for (size_t i = start; i < end; ++i) {
                    auto doc = store_->Get(kStreamLeases, HashedKeyId(keys[i].first));
                    pre.push_back({kStreamLeases, HashedKeyId(keys[i].first), doc ? doc->version : 0});
                    writes.push_back(LeaseWrite(keys[i].first, doc, keys[i].second));
                }
                // One commit renews a whole batch. If it fails, the loop below rewrites each key
                // with a delta of 0, which keeps the count and moves the lapse time, so one
                // contested key does not cost the others their renewal.
                if (store_->Commit(pre, writes, now_()).ok()) continue;
            } catch (const StoreUnavailable&) {
            }
            // Another server moved one of them meanwhile: each on its own.
            for (size_t i = start; i < end; ++i) WriteStreamLease(keys[i].first, 0, 0);
        }
    });
}

void BackendCore::NotifierLoop() {
    auto lastExpiry = std::chrono::steady_clock::now();
    while (true) {
        PendingChanges batch;
        {
            std::unique_lock lock(pendingMutex_);
            // Wakes after a second even without work, so tokens also expire while nothing is
            // committed.
            pendingCv_.wait_for(lock, std::chrono::seconds(1), [this] { return quit_ || !pending_.empty(); });
            if (quit_) return;
            // The queue is emptied in one swap and answered without its lock, so commits go on
            // enqueuing during a long pass.
            std::swap(batch, pending_);
        }
        auto now = std::chrono::steady_clock::now();
        if (now - lastExpiry >= std::chrono::seconds(1)) {
            ExpireListeners();
            lastExpiry = now;
        }
        const auto start = std::chrono::steady_clock::now();
        {
            std::lock_guard answers(answerMutex_);
            AnswerChanges(batch);
        }
        // A long pass means a crowd: the next commits gather a while (up to 25 ms), so each listener gets one change
        // for several of them instead of one per commit.
        const auto took = std::chrono::steady_clock::now() - start;
        // The pause comes after the answers' lock is released, so stops are not held up by it. A
        // pass of 3 ms is followed by none, one of 12 ms by 12 ms, one of 80 ms by 25 ms.
        if (took > std::chrono::milliseconds(5))
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(took, std::chrono::milliseconds(25)));
    }
}

}  // namespace services::backend
