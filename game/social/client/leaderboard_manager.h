#pragma once
// `LeaderboardManager`: scores and ranks of the back end's boards through its functions ("pushLeaderboardData",
// "getRank", "getAroundPlayers", "getTopRanks"), and the boards' documents and season histories. Each operation but
// the push raises its `LeaderboardListener` event just before its callback, with the same values (the top ranks'
// callback gets them wrapped, see `GetTopRanks`). Answers are cached for a minute (`Caching`); the cache is cleared
// at sign-out and when the signed-in account changes.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/social_answer.h"

namespace Plexa {

class LeaderboardListener {
  public:
    static SocialEvent& OnGetInfo();
    static SocialEvent& OnGetTopRanks();
    static SocialEvent& OnGetCurrentRank();
    static SocialEvent& OnGetAroundRanks();
    struct Seasonal {
        static SocialEvent& OnLoadHistory();
        static SocialEvent& OnLoadHistoryRanks();
    };
};

class LeaderboardManager : public engine::Component {
  public:
    std::shared_ptr<CachingManager> Caching = std::make_shared<CachingManager>();

    static LeaderboardManager* instance();
    void Awake() override;
    void OnDestroy() override;

    void GetInfo(const std::string& leaderboardId, SocialCallback callback);
    void PushToLeaderboard(const std::string& leaderboardId, int value, const engine::Value::Map& customFields,
                           const std::string& filterValue, std::function<void(bool)> callback);
    void GetRank(const std::string& leaderboardId, const std::string& uid, bool filtered, SocialCallback callback);
    void GetAroundRanks(const std::string& leaderboardId, int count, const std::string& uid, bool filtered,
                        SocialCallback callback);
    // The callback's result value is {"leaderboardId", "filterBy", "topRanks": the list}; the event's is the list.
    void GetTopRanks(const std::string& leaderboardId, const std::string& filter, SocialCallback callback);
    void LoadHistory(const std::string& leaderboardId, int limit, const std::vector<FirestoreQueryParameter>& steps,
                     const std::optional<services::backend::DocumentSnapshot>& startAfter, SocialCallback callback);
    void LoadHistoryRanks(const std::string& historyId, int limit, const std::vector<FirestoreQueryParameter>& steps,
                          const std::optional<services::backend::DocumentSnapshot>& startAfter,
                          SocialCallback callback);

  private:
    void CallRanked(const char* function, engine::Value::Map parameters, SocialEvent& event, SocialCallback callback,
                    bool wrapTop);
    void LoadPage(const std::string& collection, const char* prefix, const char* failure, SocialEvent& event,
                  engine::Value::Map parameters, std::vector<FirestoreQueryParameter> steps, SocialCallback callback);
    std::map<std::string, std::vector<services::backend::DocumentSnapshot>> pages_;
    std::map<std::string, services::backend::DocumentSnapshot> infos_;
    engine::EventToken loggedOut_ = 0, loggedIn_ = 0;
    std::string uid_;
};

}  // namespace Plexa
