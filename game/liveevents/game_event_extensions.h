#pragma once
// The live events' one way out: `IGameEventManager` is the host port the game implements once (current level,
// analytics, granting rewards, banner, loading panel), and `GameEventExtensions` the static facade through which an
// event or a shared screen reaches the host, the shared screens (popups, tooltip, claim-all, flying rewards), the
// events' own reward items and its configurations. Without a registered host every host call does nothing or
// answers a neutral value (level 0), so events run without a game.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "game/liveevents/dynamic_reward.h"
#include "game/liveevents/game_event.h"
#include "game/liveevents/game_event_manager.h"

namespace game {

class GameEventPopup;

using GameEventRewardList = std::vector<std::pair<std::string, int>>;

class IGameEventManager {
  public:
    virtual ~IGameEventManager() = default;
    virtual int GetCurrentLevel() = 0;
    virtual void TrackEvent(const std::string& eventName, const GameEventParameters& parameters) = 0;
    // Grants the listed rewards (internal items of events may be among them).
    virtual void OnGetRewards(const GameEventRewardList& rewards, GameEvent* fromGameEvent) = 0;
    virtual void SetEnableBannerAds(bool enable) = 0;
    virtual void ShowLoadingPanel(const std::string& message) = 0;
    virtual void HideLoadingPanel() = 0;
};

// Where the tooltip sits against its point.
enum class GameEventToolTipPosition { None, UpLeft, UpRight, UpCenter, DownLeft, DownRight, DownCenter };
const char* ToString(GameEventToolTipPosition position);

// A pair of sprites (box background, arrow); either may be none.
struct GameEventToolTipSprites {
    engine::SpritePtr background;
    engine::SpritePtr arrow;
};

namespace GameEventExtensions {

// Every listed configuration whose type is `eventType` (all when empty), read into T, in list order; configurations
// that cannot be read are left out. Empty before the first list.
template <typename T>
std::vector<T> FetchEvents(const GameEvent* /*gameEvent*/, const std::string& eventType = "") {
    std::vector<T> out;
    GameEventManager* m = GameEventManager::I();
    if (!m || !m->Config()) return out;
    for (const GameEventData& entry : m->Config()->events) {
        if (!eventType.empty() && entry.type != eventType) continue;
        if (auto config = entry.FetchConfig<T>()) out.push_back(std::move(*config));
    }
    return out;
}

// ---- host ----
int GetCurrentLevel(const GameEvent* gameEvent);
void TrackEvent(const GameEvent* gameEvent, const std::string& eventName, const GameEventParameters& parameters = {});
void SetEnableBannerAds(const GameEvent* gameEvent, bool enable);
// With `showDuration` > 0 the panel hides that many real seconds later.
void ShowLoadingPanel(const GameEvent* gameEvent, const std::string& message, float showDuration = 0);
void HideLoadingPanel(const GameEvent* gameEvent);
// Credits the events' own items, then hands the whole list to the host.
void OnGetRewards(GameEvent* gameEvent, const GameEventRewardList& rewards);
void OnGetRewards(const GameEventRewardList& rewards);
// Grants the lines now, in one store commit: under `claimKey` through the ledger (false, nothing granted, when that
// key was paid before), or without a key as a plain grant saved at once. The reward screens only show what this
// stored.
// `alsoWrite` adds the feature's own preference-store writes to that commit.
bool GrantRewards(GameEvent* gameEvent, const GameEventRewardList& rewards, const std::string& claimKey = "",
                  const std::function<void()>& alsoWrite = {});

// ---- popups ----
GameEventPopup* Show(GameEvent* gameEvent, const std::string& gameEventPopupPath);
GameEventPopup* Show(GameEvent* gameEvent, GameEventPopup* refPopup);
void HidePopup(GameEvent* gameEvent);
void HideAllPopups(GameEvent* gameEvent);
void HidePopup(GameEvent* gameEvent, GameEventPopup* popup);
void Hide(GameEventPopup* gameEventPopup);

// ---- shared reward screens and tooltip ----
// The claim-all screen: its lines are granted when it opens (under `claimKey` when given), its tap only closes it.
void ShowClaimAllReward(GameEvent* gameEvent, const std::vector<RewardData>& rewards,
                        const std::string& description = "", std::function<void()> onCompletedAction = nullptr,
                        const std::string& claimKey = "");
// The flying-reward burst: with `addData` its lines are granted when it starts (under `claimKey` when given); the
// flight only shows them.
void PlayAnimationClaim(GameEvent* gameEvent, const std::vector<RewardData>& rewards, engine::Vector3 position,
                        bool hasOverlay, int bonus = 1, bool useLocalPosition = true, bool addData = true,
                        const std::string& claimKey = "");
const GameEventRewardTypeList& GetGameEventRewardTypeList(const GameEvent* gameEvent);
engine::SpritePtr GetItemSprite(GameEvent* gameEvent, const std::string& itemID);
void ShowToolTip(GameEvent* gameEvent, GameEventToolTipPosition position, engine::Vector3 point,
                 const std::string& message, bool useSpriteAsset = false, float scale = 1,
                 const GameEventToolTipSprites* backgroundSprite = nullptr);
void ShowToolTip(GameEvent* gameEvent, GameEventToolTipPosition position, engine::Vector3 point,
                 const std::vector<RewardData>& rewardItems, float scale = 1, bool enableSeparator = false,
                 const GameEventToolTipSprites* backgroundSprite = nullptr);
void CompletedShowRewardsOnButtonAtHome(GameEvent* gameEvent);

// ---- internal items ----
// The icon of an item some registered event owns (cached per item); none when no event owns it.
engine::SpritePtr GetInternalItemSprite(const std::string& itemID);
engine::SpritePtr GetInternalItemSprite(GameEvent* gameEvent, const std::string& itemID);
void ClearInternalItemCache(GameEvent* gameEvent);

}  // namespace GameEventExtensions

}  // namespace game
