/*
 * Gives live events one set of free functions for reaching the host game, the popups, the reward
 * screens and item sprites. Each call looks up its target when it is made and copes with its
 * absence, by doing nothing, returning a neutral value or, for rewards, granting without the
 * screen. Rewards granted here pass through GrantRewards, which tells the events and the host.
 * Sprite lookups share a cache that also decides whether a reward counts as an event's own item.
 */
#include "game/liveevents/game_event_extensions.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tween/tweens.h"
#include "game/data/reward_ledger.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/liveevents/game_event_floating_reward.h"
#include "game/liveevents/game_event_popup.h"
#include "game/liveevents/game_event_tooltip.h"

namespace game {

namespace {

// The owner is stored beside the sprite so that the entries of a single event can be dropped
// without emptying the whole cache.
struct ItemCacheEntry {
    engine::Ref<GameEvent> owner;
    engine::SpritePtr sprite;
};

std::map<std::string, ItemCacheEntry>& Cache() {
    static std::map<std::string, ItemCacheEntry> cache;
    return cache;
}
engine::StaticReset s_reset{[] { Cache().clear(); }};

// A static empty table lets the lookup below return a reference even when there is no screen.
const GameEventRewardTypeList& EmptyTable() {
    static const GameEventRewardTypeList table;
    return table;
}

// An event's own item is announced to every registered event, not only to the one that granted it,
// and each decides by name whether to count it. The host then gets the complete list, own items
// included, along with the granting event, which may be null.
void InvokeOnGetRewardsAction(const GameEventRewardList& rewards, GameEvent* gameEvent) {
    if (GameEventManager* m = GameEventManager::I()) {
        for (const auto& [item, amount] : rewards) {
            if (!GameEventExtensions::GetInternalItemSprite(item)) continue;
            for (const auto& e : m->GameEvents())
                if (e) e->IncreaseInternalItem(item, amount);
        }
    }
    if (IGameEventManager* host = GameEventManager::Delegate()) host->OnGetRewards(rewards, gameEvent);
}

}  // namespace

namespace GameEventExtensions {

int GetCurrentLevel(const GameEvent*) {
    IGameEventManager* host = GameEventManager::Delegate();
    return host ? host->GetCurrentLevel() : 0;
}

void TrackEvent(const GameEvent*, const std::string& eventName, const GameEventParameters& parameters) {
    if (IGameEventManager* host = GameEventManager::Delegate()) host->TrackEvent(eventName, parameters);
}

void SetEnableBannerAds(const GameEvent*, bool enable) {
    if (IGameEventManager* host = GameEventManager::Delegate()) host->SetEnableBannerAds(enable);
}

// A duration of 0 or less sets no timer, and the panel then stays until HideLoadingPanel is
// called. The timer asks for the host again when it fires, because the one present now may have
// gone.
void ShowLoadingPanel(const GameEvent*, const std::string& message, float showDuration) {
    if (IGameEventManager* host = GameEventManager::Delegate()) host->ShowLoadingPanel(message);
    if (showDuration > 0)
        engine::Tweens::DelayedCall(
            showDuration,
            [] {
                if (IGameEventManager* host = GameEventManager::Delegate()) host->HideLoadingPanel();
            },
            true);
}

void HideLoadingPanel(const GameEvent*) {
    if (IGameEventManager* host = GameEventManager::Delegate()) host->HideLoadingPanel();
}

void OnGetRewards(GameEvent* gameEvent, const GameEventRewardList& rewards) {
    InvokeOnGetRewardsAction(rewards, gameEvent);
}

void OnGetRewards(const GameEventRewardList& rewards) { InvokeOnGetRewardsAction(rewards, nullptr); }

// Without a key the rewards are written and saved straight away and the answer is true. With a key
// the ledger is handed the writes and its answer is returned, so callers must not assume that a
// keyed call granted anything.
bool GrantRewards(GameEvent* gameEvent, const GameEventRewardList& rewards, const std::string& claimKey,
                  const std::function<void()>& alsoWrite) {
    // Whatever alsoWrite stores belongs to the same grant as the rewards. The lambda captures by
    // reference, so it may run only while this call lasts.
    auto writes = [&] {
        InvokeOnGetRewardsAction(rewards, gameEvent);
        if (alsoWrite) alsoWrite();
    };
    if (claimKey.empty()) {
        writes();
        engine::Prefs::Save();
        return true;
    }
    nlohmann::json entry = nlohmann::json::object();
    // Repeated items are summed for the ledger entry, as plain assignment would keep just the
    // last: Coin 10 and Coin 5 become {"Coin":15}. The events and the host still receive the
    // separate lines.
    for (const auto& [item, amount] : rewards) entry[item] = entry.value(item, 0) + amount;
    return RewardLedger::GrantWith(claimKey, writes, entry.dump());
}

GameEventPopup* Show(GameEvent* gameEvent, const std::string& gameEventPopupPath) {
    GameEventPopupManager* m = GameEventPopupManager::I();
    if (!m) {
        engine::Log::Error("GameEventExtensions: no live-event popup manager in the scene");
        return nullptr;
    }
    return m->Show(gameEvent, gameEventPopupPath);
}

GameEventPopup* Show(GameEvent* gameEvent, GameEventPopup* refPopup) {
    GameEventPopupManager* m = GameEventPopupManager::I();
    if (!m) {
        engine::Log::Error("GameEventExtensions: no live-event popup manager in the scene");
        return nullptr;
    }
    return m->Show(gameEvent, refPopup);
}

void HidePopup(GameEvent* gameEvent) {
    if (GameEventPopupManager* m = GameEventPopupManager::I()) m->Hide(gameEvent);
}

void HideAllPopups(GameEvent* gameEvent) {
    if (GameEventPopupManager* m = GameEventPopupManager::I()) m->HideAllPopups(gameEvent);
}

void HidePopup(GameEvent*, GameEventPopup* popup) {
    if (GameEventPopupManager* m = GameEventPopupManager::I()) m->Hide(popup);
}

// Hides by the popup's event and not by the popup itself, unlike the two-argument HidePopup above.
void Hide(GameEventPopup* gameEventPopup) {
    if (gameEventPopup) HidePopup(gameEventPopup->gameEvent.get());
}

void ShowClaimAllReward(GameEvent* gameEvent, const std::vector<RewardData>& rewards, const std::string& description,
                        std::function<void()> onCompletedAction, const std::string& claimKey) {
    if (GameEventClaimAllReward* screen = GameEventClaimAllReward::Instance()) {
        // The key is set right before Show, which consumes it. An empty key is passed on too,
        // replacing any left over from an earlier call.
        screen->SetClaimKey(claimKey);
        screen->Show(gameEvent, rewards, description, std::move(onCompletedAction));
        return;
    }
    // No screen to claim on: grant the lines as given rather than lose them, and complete.
    engine::Log::Error("GameEventExtensions: no claim-all screen, the rewards are granted directly");
    GameEventRewardList grant;
    // Lines are not merged here, so each is judged alone: Coin 5 and Coin -2 grant 5, whereas the
    // screen would add them up to 3.
    for (const auto& line : rewards)
        if (line.Quantity > 0) grant.emplace_back(line.RewardName, line.Quantity);
    GrantRewards(gameEvent, grant, claimKey);
    // The callback runs at once, since there is no animation to wait for.
    if (onCompletedAction) onCompletedAction();
}

void PlayAnimationClaim(GameEvent* gameEvent, const std::vector<RewardData>& rewards, engine::Vector3 position,
                        bool hasOverlay, int bonus, bool useLocalPosition, bool addData, const std::string& claimKey) {
    if (GameEventFloatingReward* screen = GameEventFloatingReward::Instance()) {
        screen->SetClaimKey(claimKey);
        screen->PlayAnimation(gameEvent, rewards, position, hasOverlay, bonus, useLocalPosition, addData);
        return;
    }
    // No flying-reward screen: nothing flies, the lines are still granted as the burst would have.
    engine::Log::Error("GameEventExtensions: no flying-reward screen, the rewards are granted directly");
    // With addData false the call is for display only, so without a screen nothing is left to do.
    if (!addData) return;
    GameEventRewardList grant;
    // The bonus multiplies each line: a quantity of 10 with a bonus of 2 grants 20.
    for (const auto& line : rewards) grant.emplace_back(line.RewardName, line.Quantity * bonus);
    GrantRewards(gameEvent, grant, claimKey);
}

// The reference points into the screen's own table, so it must not be kept beyond the life of the
// screen.
const GameEventRewardTypeList& GetGameEventRewardTypeList(const GameEvent*) {
    GameEventClaimAllReward* screen = GameEventClaimAllReward::Instance();
    return screen ? screen->RewardTypeList : EmptyTable();
}

// The event's own picture wins over the table's, so an event can give its own look to an item the
// table also knows.
engine::SpritePtr GetItemSprite(GameEvent* gameEvent, const std::string& itemID) {
    if (gameEvent)
        if (auto own = gameEvent->GetInternalItemSprite(itemID)) return own;
    return GetGameEventRewardTypeList(gameEvent).GetSpriteByName(itemID);
}

void ShowToolTip(GameEvent*, GameEventToolTipPosition position, engine::Vector3 point, const std::string& message,
                 bool useSpriteAsset, float scale, const GameEventToolTipSprites* backgroundSprite) {
    if (GameEventToolTip* tip = GameEventToolTip::Instance())
        tip->Show(position, point, message, useSpriteAsset, scale, backgroundSprite);
}

void ShowToolTip(GameEvent*, GameEventToolTipPosition position, engine::Vector3 point,
                 const std::vector<RewardData>& rewardItems, float scale, bool enableSeparator,
                 const GameEventToolTipSprites* backgroundSprite) {
    if (GameEventToolTip* tip = GameEventToolTip::Instance())
        tip->Show(position, point, rewardItems, scale, enableSeparator, backgroundSprite);
}

void CompletedShowRewardsOnButtonAtHome(GameEvent* gameEvent) {
    if (GameEventManager* m = GameEventManager::I()) m->CompletedShowRewardsOnButtonAtHome(gameEvent);
}

// Answers from the cache first, then asks the events in list order and takes the first sprite
// offered. A miss is not cached, so an event registered later can still supply the item.
engine::SpritePtr GetInternalItemSprite(const std::string& itemID) {
    auto it = Cache().find(itemID);
    if (it != Cache().end()) return it->second.sprite;
    GameEventManager* m = GameEventManager::I();
    if (!m) return nullptr;
    for (const auto& e : m->GameEvents()) {
        if (!e) continue;
        if (auto sprite = e->GetInternalItemSprite(itemID)) {
            Cache()[itemID] = {e, sprite};
            return sprite;
        }
    }
    return nullptr;
}

// Asks the given event alone and bypasses the cache, so it neither sees nor leaves an entry there.
engine::SpritePtr GetInternalItemSprite(GameEvent* gameEvent, const std::string& itemID) {
    return gameEvent ? gameEvent->GetInternalItemSprite(itemID) : nullptr;
}

// After this the next lookup of those items asks the events again, which matters once an event's
// sprites have changed or it is going away.
void ClearInternalItemCache(GameEvent* gameEvent) {
    std::erase_if(Cache(), [gameEvent](const auto& kv) { return kv.second.owner.get() == gameEvent; });
}

}  // namespace GameEventExtensions

}  // namespace game
