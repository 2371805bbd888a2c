#pragma once
// The analytics event catalogue: every event the game reports under a fixed name, with its parameters built from
// the arguments and the saved state.
//
// Use: call the operation for what happened, e.g. `GameEventLog::TrackEventLevelStart(timeLimit, goals,
// LevelStartPlacement::Home, LevelDifficulty::Normal)`; it sends at once, never fails the caller, returns nothing.
//
// Contract:
// - "level" is the saved level index + 1; "internet_connection" is "online" while the device reports any network;
//   durations are whole seconds (fraction dropped). Parameters go out in the order listed beside each operation.
// - Direct events go to the analytics service only (`FirebaseAnalytics::Track`); those marked fan-out go through
//   `TrackingManager::TrackEvent`.
// - Store events send nothing while `TrackingManager::IAPSource` is empty ("iap_sdk" aside).
// - The level operations raise the progression notifications after sending; a failure while building or sending
//   the level-fail, store or ad events is logged ("GameEventLog: <operation> failed: ...") and nothing is sent.
// - `Init` connects the ad funnel handlers to the ads facade once per launch (a second call does nothing).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "game/analytics/level_start_placement.h"
#include "game/analytics/tracking_params.h"
#include "game/data/booster_type.h"
#include "game/data/level_difficulty.h"
#include "services/ads/ads_manager.h"
#include "services/store/store.h"

namespace game {

class GameEventLog {
  public:
    // ---- state ----
    // Seconds of level clock: the level start sets 0, the running clock adds each frame's time.
    static inline float TimeToComplete = 0;
    // Cleared when something sends the player out of the app (video ads in the shop, the help desk), set again when
    // the app returns; nothing reads it.
    static inline bool sessionFlag = true;
    // Progression notifications: (mode, level name, progression kind[, fail reason | playing seconds]).
    static engine::Event<std::string, std::string, std::string>& OnLevelStart();
    static engine::Event<std::string, std::string, std::string, std::string>& OnLevelFailed();
    static engine::Event<std::string, std::string, std::string, int>& OnLevelCompleted();

    // Connects the ad funnel to the ads facade (once).
    static void Init();

    // ---- level ----
    // "level_start": level, time_limit (0 on the first level), goal_count, placement, internet_connection, hard_label.
    static void TrackEventLevelStart(float timeLimit, int goalCount, LevelStartPlacement placement,
                                     LevelDifficulty difficulty);
    // "level_fail": level, playing_time, remaining_time, total_goals_achieved, fail_reason, reason,
    // internet_connection, hole_size, placement, hard_label.
    static void TrackEventLevelFail(float playingTime, float remainingTime, int totalGoalAchieved,
                                    const std::string& failReason, int holeSize, LevelStartPlacement placement,
                                    LevelDifficulty difficulty);
    // "level_continue": as "level_fail" with continue_type before internet_connection, and level_mode "main" last.
    static void TrackEventLevelContinue(float playingTime, float remainingTime, int totalGoalAchieved,
                                        const std::string& failReason, int holeSize, const std::string& continueType,
                                        LevelStartPlacement placement, LevelDifficulty difficulty);
    // "level_end": level, playing_time, remaining_time, total_goals_achieved, fail_reason, reason, success,
    // star_earn, jar_earn, internet_connection, hole_size, placement, hard_label. A cleared level passes "null".
    static void TrackEventLevelEnd(bool success, float playingTime, float remainingTime, int totalGoalAchieved,
                                   const std::string& failReason, int holeSize, int starEarn, int jarEarn,
                                   LevelStartPlacement placement, LevelDifficulty difficulty);
    // Fan-out "level_end": success, component "Level<n>Time<TimeToComplete to 20 s>", reason (when not empty),
    // param_coin, level.
    static void TrackEventLevelEnd(bool success, int level, const std::string& placement);
    // Fan-out with "param_coin" and "level" added; ignoreAttribution picks `TrackEvent` over
    // `TrackEventFirebaseAndAppsflyer`.
    static void TrackWithCoinAndLevel(const std::string& name, std::optional<TrackingParams> parameters,
                                      bool ignoreAttribution);

    // ---- bonus level ----
    static void TrackEventBonusLevelShow(int previousLevel);
    static void TrackEventBonusLevelStart(int previousLevel, float timeLimit);
    static void TrackEventBonusLevelQuit(int previousLevel, float playingTime, float remainingTime, int coinEarn,
                                         int holeSize);
    static void TrackEventBonusLevelEnd(int previousLevel, float timeLimit, float playingTime, float remainingTime,
                                        int coinEarn, int holeSize, bool complete);

    // ---- store ----
    // "iap_show" / "iap_cta_click": placement, param_sources, param_bundle, product_id, level.
    static void TrackIAPShow(const std::string& bundleName, const std::string& productId, const std::string& placement);
    static void TrackIAPClick(const std::string& bundleName, const std::string& productId,
                              const std::string& placement);
    // "iap_purchase_unsuccesful": the store service's failure notification.
    static void TrackPurchaseFailure(services::PurchaseFailureReason reason);
    // "iap_sdk": after a completed purchase (the attribution revenue path).
    static void InAppPurchaseEvent(const std::string& productName, const std::string& productId, float price,
                                   const std::string& currency, float value);
    static void TrackRemoveAdsDoublePack(const std::string& eventName);
    static void TrackingGlimmet(const std::string& item);
    static void TrackingPurchaseFailure(const std::string& productStoreId);
    // The store identifier of a product key (the purchase service may replace it; default: the key itself).
    static inline std::function<std::string(const std::string&)> StoreIdOf;

    // ---- tutorials ----
    static void TrackTutorialGamePlay(const std::string& step);
    static void TrackTutorialBooster(const std::string& step, const std::string& booster);
    static void TrackTutorialBasketHarvest(const std::string& step);
    static void TrackStartTutorialBooster(BoosterType boosterType);
    static void TrackCompleteTutorialBooster(BoosterType boosterType);

    // ---- ad funnel (handlers of the facade's notifications) ----
    static void TrackAdRequest(int provider, services::AdKind kind, const std::optional<std::string>& info);
    static void TrackAdRequestSuccess(int provider, services::AdKind kind, const std::optional<std::string>& info);
    static void TrackAdRequestFailed(int provider, services::AdKind kind, const std::optional<std::string>& info);
    static void TrackAdCallShowReady(int provider, services::AdKind kind, const std::optional<std::string>& info);
    static void TrackAdCallShowNotReady(int provider, services::AdKind kind, const std::optional<std::string>& info);
    static void TrackAdCallShow(int provider, services::AdKind kind, const std::optional<std::string>& info);
    static void TrackAdCallShowFailed(int provider, services::AdKind kind, const std::optional<std::string>& info);
    static void TrackAdClick(int provider, services::AdKind kind, const std::optional<std::string>& info);
    static void TrackAdCompleted(int provider, services::AdKind kind, const std::optional<std::string>& info);

    // ---- live operations and social ----
    static void TrackLiveOpsPass(const std::string& name, int checkPoint, const std::string& uniqueId);
    static void TrackLiveOpsPassView(const std::string& name, const std::string& uniqueId);
    static void TrackLiveOpsPassActivationView(const std::string& name, const std::string& uniqueId);
    static void TrackLiveOpsPassClaim(const std::string& name, const std::string& type, int checkPoint,
                                      const std::string& uniqueId);
    static void TrackLiveOpsPassBonus(const std::string& name, const std::string& uniqueId, const std::string& status);
    static void TrackLiveOpsWeeklyChallenge(int checkPoint, const std::string& uniqueId, int mission);
    static void TrackLiveOpsWeeklyChallengeView(const std::string& uniqueId);
    static void TrackFerrowClaim(const std::string& uniqueId, int checkPoint, const std::string& type);
    static void TrackShowFbInvitePopup();
    static void TrackClickFbInvitePopup(bool isJoin);
    static void TrackLiveOpsTournamentStartPopup(const std::string& uniqueId);
    static void TrackLiveOpsTournamentJoinClick(const std::string& uniqueId);
    static void TrackLiveOpsTournamentMainPopup(const std::string& uniqueId, int currentUserRank);
    static void TrackLiveOpsTournamentComplete(const std::string& uniqueId, int currentUserRank, int currentUserScore);
    // No-operation members some screens call.
    static void TrackByteBrewEventWithPlacement(const std::string&, const std::string&) {}
    static void TrackByteBrewEventWithLevelAndPlacement(const std::string&, const std::string&) {}
    static void TrackEventNewCheckpointProgress(int) {}

    // ---- text forms and rules ----
    static std::string GetParamValueForPlacement(LevelStartPlacement placement);
    static std::string GetParamValueForLevelDifficulty(LevelDifficulty difficulty);
    // The booster's text form ("growth", ..., "clock", "battery", "shield"; "" otherwise).
    static std::string BoosterName(BoosterType type);
    // The placement of an ad show from its kind and placement key.
    static std::string GetPlacementShowState(services::AdKind kind, const std::string& key);
    // "online" or "offline".
    static std::string InternetConnection();
    // Whether a view manager exists and whether the game (level) view is visible: the screens' answer
    // (`ScreenStatePort`) unless these are set (tests).
    static inline std::function<bool()> ViewManagerExists;
    static inline std::function<bool()> IsInGameView;
    static bool GameViewVisible();
};

}  // namespace game
