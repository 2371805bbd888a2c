#pragma once
// `PersonalWinStreakDataManager`: the personal win streak's rules and state, one component of the main scene. It
// holds the running configuration and its adjusted ladder, the player's progress (the event's store,
// "personalwinstreak"), climbs on won levels, takes lives on lost ones and sets the climb back when the last is
// gone, records chest claims, ends a season and starts the next. The home button and the popup read it and listen
// to its four notifications.
//
// Rules:
// - Clocks: `CurrentDateTime` is the live events' network clock, `DateTimeNow` the device's local time; in
//   developer runs the debug-clock keys ("CheatLocalTime" 1, "CheatDay", "CheatHour", "CheatMinute") shift both.
// - Offline, `IsHaveProgress` answers false: a lost level costs no life (a rule of the design).
// - Pending results of the level screens live in the player data ("CloudQuestProgressTemp_0",
//   "CloudQuestSubtractLiveTemp"); a new season zeroes them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/time/date_time.h"
#include "engine/ui/sprite.h"
#include "game/data/dynamic_reward.h"
#include "game/features/winstreak/user_progress_data.h"
#include "game/features/winstreak/win_streak_config.h"

namespace game {
class GameEventPlayerPrefs;
}

namespace PersonalWinStreak {

// Keeps the first instance that wakes and destroys any later one.
template <typename T>
class SingletonMono : public engine::Component {
  public:
    static T* I() {
        (void)&reset_;  // odr-use, so the reset exists
        return instance_.get();
    }
    void Awake() override {
        (void)&reset_;
        if (instance_ && instance_.get() != this) {
            engine::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
    }

  private:
    static inline engine::Ref<T> instance_;
    static inline engine::StaticReset reset_{[] { instance_.reset(); }};
};

// The progress the popup's map last showed (shared by every popup, outlives them); none until first set.
std::optional<UserProgressData>& PopupStartSnapshot();

}  // namespace PersonalWinStreak

class GEPersonalWinStreakGameEvent;

class PersonalWinStreakDataManager : public PersonalWinStreak::SingletonMono<PersonalWinStreakDataManager> {
  public:
    using UserProgressData = PersonalWinStreak::UserProgressData;
    using EventConfig = PersonalWinStreak::PersonalWinStreakEventConfig;

    // ---- store keys ----
    static constexpr const char* kCurrentUserProgress = "CurrentUserProgress";
    static constexpr const char* kJoinTimeStamp = "JoinTimeStamp";
    static constexpr const char* kCurrentSeasonIndex = "CurrentSeasonIndex";
    static constexpr const char* kLastConfigValue = "LastConfigValue";
    static constexpr const char* kCacheConfig = "CacheConfig";
    static constexpr const char* kPreviousChallengeKey = "PreviousChallengeKey";
    static constexpr const char* kPreviousChallengeStartDate = "PreviousChallengeStartDate";
    static constexpr const char* kFinishChallengeSeason = "FinishChallengeSeason";
    static constexpr const char* kLastSeasonScoreCompletePercentage = "LastSeasonScoreCompletePercentage";
    static constexpr const char* kAutoShowFinishState = "AutoShowFinishState";
    static constexpr const char* kAutoShowAtBase = "AutoShowAtBase";
    static constexpr const char* kAutoShowNewCheckPoint = "AutoShowNewCheckPoint";
    static constexpr const char* kAutoShowTutorialInSeason = "AutoShowTutorialInSeason";
    static constexpr int kEverOpenSeasons = 9999;

    static inline bool IsInitNewSeason = false;
    engine::Ref<GEPersonalWinStreakGameEvent> gameEvent;
    PersonalWinStreak::PersonalWinStreakConfigSO configFile;
    std::optional<EventConfig> ConfigValueFromRemote;
    std::vector<PersonalWinStreak::CheckPointData> CheckPointList;
    UserProgressData UserProgress;
    bool IsOutOfLiveForPopup = false;
    bool IsOutOfLiveForButton = false;
    bool IsReFillLive = false;
    PersonalWinStreak::ResetType ResetType = PersonalWinStreak::ResetType::CheckPoint;

    engine::Event<> OnConcludeEvent, OnDisableEvent, OnContinueClickEvent, OnCloseUI;
    void InvokeOnConcludeUIEvent() { OnConcludeEvent.Raise(); }
    void InvokeOnDisable() { OnDisableEvent.Raise(); }
    void InvokeOnContinueClick() { OnContinueClickEvent.Raise(); }
    void InvokeOnCloseUI() { OnCloseUI.Raise(); }

    void Awake() override;

    // ---- clocks ----
    static engine::DateTime CurrentDateTime();
    static engine::DateTime DateTimeNow();

    // ---- queries ----
    int GetCurrentSeason() const;
    int GetSeasonHaveProgress() const;
    bool IsHasNextSeason() const { return GetSeasonHaveProgress() != GetCurrentSeason(); }
    std::optional<UserProgressData> GetCurrentCheckPointProgress() const;
    bool IsHaveProgress() const;
    bool IsEventOpening() const;
    bool IsReachedFinalCheckPoint(const std::optional<UserProgressData>& progress) const;
    bool IsReachedFinalCheckPoint() const { return IsReachedFinalCheckPoint(UserProgress); }
    bool IsAtBase() const;
    float PercentCompleteCurrentCheckPoint() const;
    bool IsMultipleLives() const { return ConfigValueFromRemote && ConfigValueFromRemote->lives > 1; }
    int AmountOfUnclaimedReward() const;
    bool IsUserHasUnClaimedReward() const { return AmountOfUnclaimedReward() > 0; }
    bool IsUserClaimAllChest() const;
    bool IsHasClaimedCheckPoint(int index) const;
    bool IsPopupShowing() const;

    // ---- stored values ----
    std::optional<engine::DateTime> GetJoinTimeStamp() const;
    void SetJoinTimeStampPref(engine::DateTime time);
    int GetSelectCurrentSeasonIndex() const;
    void SetSelectCurrentSeasonIndex(int value);
    int GetSeasonRaceFinish() const;
    void SetSeasonRaceFinish();
    float GetLastSeasonCompletePercentage() const;
    void SetLastSeasonCompletePercentage(float value);
    std::string GetPreviousChosenConfigKey() const;
    void SetPreviousChosenConfigKey(const std::string& key);
    std::string GetPreviousChosenStartDate() const;
    void SetPreviousChosenStartDate(const std::string& date);
    std::optional<EventConfig> GetLatestConfigValuePref() const;
    void SetLatestConfigValuePref(const EventConfig& value);
    void SaveCache(const std::vector<EventConfig>& list);
    std::vector<EventConfig> LoadCache() const;
    bool HasAutoShowInFinishState() const;
    void SetAutoShowInFinishScene(bool value);
    bool HasAutoShowAtBase() const;
    void SetAutoShowAtBase(bool value);
    int CheckPointHasAutoShow() const;
    void SetCheckPointHasShowAutoShow(int value);
    bool IsHasAutoShowTutorialThisSeason() const;
    void SetCurrentSeasonAutoShowTutorial();
    void ResetAutoShow();
    void ResetAutoShowTutorial();

    // ---- changes ----
    void SetRemoteConfigData(EventConfig config) { ConfigValueFromRemote = std::move(config); }
    void InitLocalData();
    void IncreaseProgress(int value);
    void DecreaseLive();
    void ResetProgress();
    void FillLivesToMax();
    void AddClaimReward(int indexHasClaimed);
    // The ledger key of check point `index`'s chest in the season the progress belongs to
    // ("winstreak/<config key>_<season>/chest.<index>"); of the season-end collection with index -1 (".../end").
    std::string ChestClaimKey(int index) const;
    void SaveProgress();
    void SetUserProgressDataFromSocial(const UserProgressData& fromSocial);

    // ---- season end ----
    // The chests passed but not claimed, as reward lines (ladder and reward order).
    std::vector<DynamicReward::RewardData> UnclaimedRewards() const;
    void ShowClaimAllReward();
    void EndOfEvent();
    float CalculateCompletePercent() const;
    void HandleNewSeason();
    void ResetDataToStartNew();
    void ResetAllPrefs();

    // ---- services for the screens ----
    // The template "<theme>/<prefabName>" of the event's current theme (the "Default" theme's when the theme lacks
    // it, logged); its object is made under `parent`. None, logged, when neither exists.
    engine::GameObject* GetVariantPrefab(const std::string& prefabName, engine::Transform* parent) const;
    // The resource path GetVariantPrefab builds from (after the fallback).
    std::string VariantPrefabPath(const std::string& prefabName) const;
    // The framework's reward tooltip at `worldPosition`: placement chosen by the tooltip, scale 1, no separators,
    // the asset's tooltip background and arrow.
    void ShowToolTips(const std::vector<DynamicReward::RewardData>& rewards, engine::Vector3 worldPosition);
    // The framework's floating rewards from `worldPosition`, without overlay, bonus 1, the rewards added to the
    // player under `claimKey` (paid once).
    void ShowClaimFloatingReward(const std::vector<DynamicReward::RewardData>& rewards, engine::Vector3 worldPosition,
                                 const std::string& claimKey = "");
    // A sprite of the shared atlas by name (a named picture the renderer draws when the atlas lacks it).
    static engine::SpritePtr Sprite(const std::string& name, engine::Vector2 size = {100, 100});
    void PlaySound(const std::string& soundName, bool isLoop = false);
    void StopSound(const std::string& soundName);
    void RefreshLoadEvent();
    void CallHideGameEvent();
    void TurnOffButtonHolder();

  private:
    game::GameEventPlayerPrefs* Store() const;
    void TrackPass();
};

#include "game/features/winstreak/ge_personal_win_streak_game_event.h"
