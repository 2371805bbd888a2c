/*
 * Reads leaderboards and submits scores. Info and season history come from the database, through
 * `GetInfo` and `LoadPage`, and are kept in `infos_` and `pages_` under keys that `Caching` marks
 * as valid. Live ranks come from cloud functions through `CallRanked`, which hands `Caching` to
 * the function manager instead. These reads raise an event in the static `State` and then run the
 * caller's callback, while `PushToLeaderboard` reports to its callback only.
 */
#include "game/social/client/leaderboard_manager.h"

#include "engine/core/static_reset.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"

namespace Plexa {
namespace {

// Request handlers refer to these events after the call that started them has returned, so the
// events live here and not in the component, which may be destroyed first.
struct State {
    engine::Ref<LeaderboardManager> instance;
    SocialEvent info, top, rank, around, history, historyRanks;
};
State& S() {
    static State s;
    return s;
}
engine::StaticReset s_reset{[] { S() = State{}; }};

// Listeners run before the caller's own callback, so whatever they change is in place when it
// runs. The callback may be empty; the event is raised regardless.
void Answer(SocialEvent& event, const SocialCallback& callback, bool faulted, const std::optional<std::string>& error,
            const engine::Value::Map& parameters, const SocialResult& result) {
    event.Raise(faulted, error, parameters, result);
    if (callback) callback(faulted, error, parameters, result);
}

}  // namespace

SocialEvent& LeaderboardListener::OnGetInfo() { return S().info; }
SocialEvent& LeaderboardListener::OnGetTopRanks() { return S().top; }
SocialEvent& LeaderboardListener::OnGetCurrentRank() { return S().rank; }
SocialEvent& LeaderboardListener::OnGetAroundRanks() { return S().around; }
SocialEvent& LeaderboardListener::Seasonal::OnLoadHistory() { return S().history; }
SocialEvent& LeaderboardListener::Seasonal::OnLoadHistoryRanks() { return S().historyRanks; }

LeaderboardManager* LeaderboardManager::instance() { return S().instance.get(); }

void LeaderboardManager::Awake() {
    S().instance = engine::Ref<LeaderboardManager>(this);
    // The marker cache and both document maps are emptied together, so no document of the previous
    // account stays behind.
    auto forget = [this] {
        Caching->Clear();
        pages_.clear();
        infos_.clear();
    };
    loggedOut_ = SocialListener::OnLoggedOut().Subscribe(forget);
    loggedIn_ = SocialListener::OnLoggedIn().Subscribe([this, forget](bool) {
        // The comparison must come before the assignment below, or a change of account would go
        // unnoticed.
        if (LoginManager::UserId() != uid_) forget();
        uid_ = LoginManager::UserId();
    });
}

void LeaderboardManager::OnDestroy() {
    SocialListener::OnLoggedOut().Unsubscribe(loggedOut_);
    SocialListener::OnLoggedIn().Unsubscribe(loggedIn_);
    // Cleared only if the handle is still this object's, so a manager that has taken over stays
    // reachable.
    if (S().instance.get() == this) S().instance = {};
}

void LeaderboardManager::GetInfo(const std::string& leaderboardId, SocialCallback callback) {
    engine::Value::Map parameters = {{"leaderboardId", leaderboardId}};
    std::string key = CachingManager::GetCachingKey(CachingKey::LEADERBOARD_GET_INFO, parameters);
    auto kept = infos_.find(key);
    // Both tests are needed: `infos_` keeps a document after its marker has expired, until a new
    // reply overwrites it or the account changes.
    if (Caching->InCaching(key) && kept != infos_.end())
        return Answer(S().info, callback, false, std::nullopt, parameters, {{kept->second}, {}});
    FirestoreManager* db = FirestoreManager::instance();
    if (!db) return Answer(S().info, callback, true, ErrorMessage::LEADERBOARD_LOAD_FAILED, parameters, {});
    engine::Ref<LeaderboardManager> self(this);
    db->GetData(Collection::LEADERBOARD, leaderboardId,
                [self, parameters, key, callback](const FirestoreQueryResult& r) {
                    // A successful reply without a snapshot counts as a failure too, which makes
                    // the dereference below valid.
                    if (!r.Success || !r.DocSnapshot)
                        return Answer(S().info, callback, true, ErrorMessage::LEADERBOARD_LOAD_FAILED, parameters, {});
                    Answer(S().info, callback, false, std::nullopt, parameters, {{*r.DocSnapshot}, {}});
                    // The caller has been answered by now; if the component is gone, only the
                    // storing is skipped.
                    if (self) {
                        self->Caching->Save(key, true);
                        self->infos_[key] = *r.DocSnapshot;
                    }
                });
}

// The fixed entries are written over the custom fields, so with `value` 50 and a custom "value" of
// 999 the function receives 50. The callback gets true for success, the reverse of the faulted
// flag used by the other calls.
void LeaderboardManager::PushToLeaderboard(const std::string& leaderboardId, int value,
                                           const engine::Value::Map& customFields, const std::string& filterValue,
                                           std::function<void(bool)> callback) {
    engine::Value::Map parameters = customFields;
    parameters["leaderboardId"] = leaderboardId;
    parameters["value"] = value;
    // An empty filter is left out, not sent as empty text.
    if (!filterValue.empty()) parameters["filterValue"] = filterValue;
    CloudFunctionManager* fn = CloudFunctionManager::instance();
    if (!fn) {
        if (callback) callback(false);
        return;
    }
    fn->Call(CloudFunction::PUSH_LEADERBOARD, parameters, nullptr, [callback](const CloudFunctionCallback& r) {
        if (callback) callback(r.Success);
    });
}

// The event gets the plain result; with `wrapTop` the callback instead gets a map that also names
// the leaderboard and the filter, so it can tell which list it holds. If there is no function
// manager, both get an empty, unwrapped result.
void LeaderboardManager::CallRanked(const char* function, engine::Value::Map parameters, SocialEvent& event,
                                    SocialCallback callback, bool wrapTop) {
    CloudFunctionManager* fn = CloudFunctionManager::instance();
    if (!fn) return Answer(event, callback, true, ErrorMessage::FUNCTION_ERROR, parameters, {});
    fn->Call(function, parameters, Caching, [&event, parameters, callback, wrapTop](const CloudFunctionCallback& r) {
        // A failed call yields an empty value, so an error body is not mistaken for ranks.
        SocialResult result{{}, r.Success ? r.Result : engine::Value()};
        event.Raise(!r.Success, r.Exception, parameters, result);
        if (!callback) return;
        // `at` requires both keys to be present, so `wrapTop` suits only parameters built as in
        // `GetTopRanks`. The wrapping happens on failure too, with "topRanks" then empty.
        if (wrapTop) {
            engine::Value::Map wrapped = {{"leaderboardId", parameters.at("leaderboardId")},
                                          {"filterBy", parameters.at("filterValue")},
                                          {"topRanks", result.value}};
            return callback(!r.Success, r.Exception, parameters, {{}, engine::Value(wrapped)});
        }
        callback(!r.Success, r.Exception, parameters, result);
    });
}

void LeaderboardManager::GetRank(const std::string& leaderboardId, const std::string& uid, bool filtered,
                                 SocialCallback callback) {
    engine::Value::Map parameters = {{"leaderboardId", leaderboardId}, {"filtered", filtered}};
    // Without a uid the key is omitted, so the request names no player.
    if (!uid.empty()) parameters["uid"] = uid;
    CallRanked(CloudFunction::GET_RANK, parameters, S().rank, std::move(callback), false);
}

void LeaderboardManager::GetAroundRanks(const std::string& leaderboardId, int count, const std::string& uid,
                                        bool filtered, SocialCallback callback) {
    engine::Value::Map parameters = {{"leaderboardId", leaderboardId}, {"count", count}, {"filtered", filtered}};
    if (!uid.empty()) parameters["uid"] = uid;
    CallRanked(CloudFunction::GET_AROUND_PLAYERS, parameters, S().around, std::move(callback), false);
}

void LeaderboardManager::GetTopRanks(const std::string& leaderboardId, const std::string& filter,
                                     SocialCallback callback) {
    // The filter is sent even when empty, because the wrapping in `CallRanked` looks it up.
    engine::Value::Map parameters = {{"leaderboardId", leaderboardId}, {"filterValue", filter}};
    CallRanked(CloudFunction::GET_TOP_RANKS, parameters, S().top, std::move(callback), true);
}

// The shared path of both history reads. `parameters` forms the cache key and also goes back to
// listeners, while `steps` is what the database runs, so callers must keep the two in line.
// `event` is captured by reference and has to outlive the request.
void LeaderboardManager::LoadPage(const std::string& collection, const char* prefix, const char* failure,
                                  SocialEvent& event, engine::Value::Map parameters,
                                  std::vector<FirestoreQueryParameter> steps, SocialCallback callback) {
    std::string key = CachingManager::GetCachingKey(prefix, parameters);
    auto kept = pages_.find(key);
    if (Caching->InCaching(key) && kept != pages_.end())
        return Answer(event, callback, false, std::nullopt, parameters, {kept->second, {}});
    FirestoreManager* db = FirestoreManager::instance();
    if (!db) return Answer(event, callback, true, failure, parameters, {});
    engine::Ref<LeaderboardManager> self(this);
    // Copied so that the reply handler owns its text.
    std::string text = failure;
    db->QueryData(collection, steps, [self, &event, parameters, key, text, callback](const FirestoreQueryResult& r) {
        if (!r.Success || !r.Query) return Answer(event, callback, true, text, parameters, {});
        Answer(event, callback, false, std::nullopt, parameters, {*r.Query, {}});
        if (self) {
            self->Caching->Save(key, static_cast<int>(r.Query->size()));
            self->pages_[key] = *r.Query;
        }
    });
}

namespace {
// The cache parameters of a page: the given ones, each extra step by method name, the start document's id.
void AddSteps(engine::Value::Map& parameters, const std::vector<FirestoreQueryParameter>& steps,
              const std::optional<services::backend::DocumentSnapshot>& startAfter) {
    for (const auto& s : steps) parameters[s.Method] = s.Value;
    // The document's id is enough to tell one page from the next in the key.
    if (startAfter) parameters["startAfter"] = startAfter->id;
}
}  // namespace

void LeaderboardManager::LoadHistory(const std::string& leaderboardId, int limit,
                                     const std::vector<FirestoreQueryParameter>& steps,
                                     const std::optional<services::backend::DocumentSnapshot>& startAfter,
                                     SocialCallback callback) {
    engine::Value::Map parameters = {{"leaderboardId", leaderboardId}, {"limit", limit}};
    AddSteps(parameters, steps, startAfter);
    // The leaderboard filter comes first, then the caller's steps, the cursor and the limit, so
    // that the limit applies to what is left after the cursor.
    std::vector<FirestoreQueryParameter> query = {
        FirestoreQueryParameter::Where(FirestoreQueryMethod::EQUAL, "leaderboardId", leaderboardId)};
    query.insert(query.end(), steps.begin(), steps.end());
    if (startAfter) query.push_back({FirestoreQueryMethod::START_AFTER, {}, startAfter});
    // Zero and negative limits mean no limit here: 20 adds a step, 0 and -1 add none. The number
    // is still part of the cache parameters.
    if (limit > 0) query.push_back({FirestoreQueryMethod::LIMIT, limit, {}});
    LoadPage(Collection::LEADERBOARD_HISTORY, CachingKey::LEADERBOARD_LOAD_HISTORY,
             ErrorMessage::LEADERBOARD_LOAD_HISTORY_FAILED, S().history, parameters, query, std::move(callback));
}

void LeaderboardManager::LoadHistoryRanks(const std::string& historyId, int limit,
                                          const std::vector<FirestoreQueryParameter>& steps,
                                          const std::optional<services::backend::DocumentSnapshot>& startAfter,
                                          SocialCallback callback) {
    engine::Value::Map parameters = {{"leaderboardHistoryId", historyId}, {"limit", limit}};
    AddSteps(parameters, steps, startAfter);
    std::vector<FirestoreQueryParameter> query = steps;
    if (startAfter) query.push_back({FirestoreQueryMethod::START_AFTER, {}, startAfter});
    if (limit > 0) query.push_back({FirestoreQueryMethod::LIMIT, limit, {}});
    // The ranks lie in a collection below one history document: for `historyId` "h1" the path ends
    // in "/h1/TopItems". The path already selects the season, so no filter step is added as in
    // `LoadHistory`.
    LoadPage(std::string(Collection::LEADERBOARD_HISTORY) + "/" + historyId + "/TopItems",
             CachingKey::LEADERBOARD_LOAD_HISTORY_RANKS, ErrorMessage::LEADERBOARD_LOAD_HISTORY_RANKS_FAILED,
             S().historyRanks, parameters, query, std::move(callback));
}

}  // namespace Plexa
