#pragma once
// The game's side of the live events: the four port adapters (sounds, haptics, prices and packs, social data) and
// `CustomGameEventDelegate`, the game's `IGameEventManager` (level, analytics, reward grants, banner, wait panel).
// They live in the composition root because they reach folders above the live events.
//
// Choices beyond the plain forwarding:
// - Reward lines of one name: the last one wins ([Coin 100, Coin 50] grants 50).
// - Social: each around-users request is answered exactly once, with its own answer; a failed or missing answer is
//   made up with fake users as for too few players. The records handed over carry "displayName" and "country" only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/value.h"
#include "game/core/config/animate_resource.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_ports.h"

namespace game {

class GEAudio_TamselLibsAdapter : public GEAudio_Adapter, public IGameEventAudioManager {
  public:
    IGameEventAudioManager* InitDelegate() override { return this; }
    engine::GameObject* PlaySound(const std::string& soundName, float volume) override;
    engine::GameObject* PlaySoundLoop(const std::string& soundName, float volume) override;
    void RemoveEffect(engine::GameObject* removeObject) override;
    void PauseMusicInGame() override;
    void ResumeMusicInGame() override;
};

class GEVibrate_TamselLibsAdapter : public GEVibrate_Adapter, public IGameEventVibrateManager {
  public:
    IGameEventVibrateManager* InitDelegate() override { return this; }
    void TriggerLightImpact() override;
    void TriggerMediumImpact() override;
    void TriggerHeavyImpact() override;
};

class GEIAP_TamselLibsAdapter : public GEIAP_Adapter, public IGameEventIAPManager {
  public:
    IGameEventIAPManager* InitDelegate() override { return this; }
    void UpdateLocalizationPrice(engine::Text* priceText, const std::string& purchaseID) override;
    void PurchaseIAP(const std::string& purchaseID, std::function<void()> onPurchaseSucceeded) override;
};

// One board's players around the signed-in player, as the leaderboard client answers: entries with "uid",
// "displayName", "value", "filterValue"...; `ok` false for a failed request.
struct AroundRanksAnswer {
    bool ok = false;
    std::vector<std::map<std::string, std::string>> aroundPlayers;
};
using AroundRanksRequest =
    std::function<void(const std::string& leaderboardID, int count, std::function<void(AroundRanksAnswer)> answer)>;

class GESocial_PlexaAdapter : public GESocial_Adapter {
  public:
    static constexpr int kMaxAroundRanks = 10;

    // The leaderboard client's around-ranks request; without one every request is answered with fake users.
    static void SetAroundRanksRequest(AroundRanksRequest request);
    // The signed-in player's "firebaseUserId", "displayName" and "country", when a user document is loaded.
    static void SetCurrentUserSource(std::function<std::optional<GameEventUserRecord>()> source);
    // Points both sources at the game's user document and leaderboard client (start-up, once).
    static void ConnectSocialLayer();
    // A leaderboard entry as the events read it: its text members, with the name the score push keeps inside
    // "moreInfo" when the entry has none of its own.
    static std::map<std::string, std::string> EntryFrom(const engine::Value& entry);

    std::vector<GameEventLeaderboardData> GetLeaderboardIDs() override;
    GameEventUserRecord GetCurrentUser() override;
    void GetAroundUsers(const std::string& leaderboardID, int numberOfUser, GameEventUsersCallback callBack) override;
    engine::SpritePtr GetFlagSprite(const std::string& countryCode) override;

    // The records of an answer for a caller that asked for `numberOfUser` (the player left out, fakes to the count).
    static std::vector<GameEventUserRecord> RecordsFrom(const AroundRanksAnswer& answer, int numberOfUser,
                                                        const std::string& ownUid);
};

class CustomGameEventDelegate : public engine::Component, public IGameEventManager {
  public:
    // The 7.162 name table: reward name -> record field.
    static const std::map<std::string, int AnimateResource::*>& RewardFields();
    // The record a list of lines grants (of lines of one name the last one counts; unknown names are dropped).
    static AnimateResource ToResource(const GameEventRewardList& rewards);

    int GetCurrentLevel() override;
    void TrackEvent(const std::string& eventName, const GameEventParameters& parameters) override;
    void OnGetRewards(const GameEventRewardList& rewards, GameEvent* fromGameEvent) override;
    void SetEnableBannerAds(bool enable) override;
    void ShowLoadingPanel(const std::string& message) override;
    void HideLoadingPanel() override;
    // The mission pass's named actions.
    void OnAction(const std::string& actionName);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
