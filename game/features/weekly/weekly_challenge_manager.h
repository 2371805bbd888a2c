#pragma once
// `WeeklyChallengeManager`: the weekly challenge's hub in the main scene. It chooses the configuration and season in
// force (fetched, else the last good cached list), restores and saves the player's progress, turns the objects won
// in a level into check point progress, answers the level's spawn questions, keeps the home weekly button in its
// state, plays the home reward animation in order and claims each full check point once, decides when the season's
// notification and offer show by themselves, and opens the weekly popups with the season's theme.
//
// Contract:
// - Nothing is set up before the fetch handler has an answer and the weekly clock has a network time; until then,
//   and without a usable configuration, every question answers "no weekly challenge".
// - It reaches the game only through `WeeklyChallengeActionImplement` and the services it names.
// - The trace gets "weekly_setup" (season, object, check points), "weekly_objects_spawned", "weekly_object_collected",
//   "weekly_progress" (after a won level) and, through the reward table, "weekly_reward_granted" with the reason.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/io/json_record.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/time/date_time.h"
#include "engine/ui/sprite.h"
#include "game/core/singletons/mono_singleton.h"
#include "game/features/weekly/weekly_data.h"
#include "game/features/weekly/weekly_theme_data.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace WeeklyChallenge {

class CheckPointManager;
class WeeklyProgress;
class HomeRewardAnimator;
class WeeklyButton;
class WeeklyOfferButton;
class StateWeeklyChallenge;
class StateWeeklyNotification;
class StateWeeklyOffer;
class StateOpenWeeklyOffer;

class WeeklyChallengeManager : public MonoSingleton<WeeklyChallengeManager> {
  public:
    static constexpr int kUnlockDisplayLevel = 12;
    static constexpr int kOfferDisplayLevel = 25;
    static constexpr const char* kThemesAsset = "Configs/Weekly/WeeklyThemes";

    // Raised after the ladder rows were generated.
    static engine::Event<>& OnUISetupCompletely();
    // The deep link's destination.
    static void OnDeepLinked(const std::string& destination);
    static inline bool _deepLinkShowNotification = false;

    // Parts placed by start-up.
    engine::Ref<CheckPointManager> checkPointManager;
    std::vector<engine::Ref<WeeklyProgress>> weeklyProgresses;
    engine::Ref<HomeRewardAnimator> homeRewardAnimator;
    engine::Ref<WeeklyButton> weeklyButton;
    engine::Ref<WeeklyOfferButton> weeklyOfferButton;
    engine::Ref<StateWeeklyChallenge> popupWeeklyChallenge;
    engine::Ref<StateWeeklyNotification> popupWeeklyNotification;
    engine::Ref<StateWeeklyOffer> popupWeeklyOffer;
    engine::Ref<StateOpenWeeklyOffer> popupOpenWeeklyOffer;
    std::vector<ThemeData> weeklyDataHolder;
    // Set before the last check point's reward shows.
    bool congratulate = false;
    // Whether the network is up (the connectivity probe); settable for tests.
    std::function<bool()> isConnected;

    bool IsValid() const { return _isValid; }
    bool IsInitialized() const { return _isInitialized; }
    bool Animating() const { return _animating; }
    int ObjectIndex() const { return _objectIndex; }
    const WeeklyDataProcessor* CurrentProcessor() const;
    int EnterHomeCount() const { return _enterHomeCount; }

    // ---- questions of the level, shop, tooltip and home queue ----
    bool IsInWeeklyChallenge() const;
    bool IsWeeklyChallengeActive(bool withInternet) const;
    bool CanSpawnWeeklyObject() const;
    int GetObjectCountToSpawn();
    engine::GameObject* GetCurrentWeeklyObject();
    engine::SpritePtr GetObjectIcon() const;
    engine::SpritePtr GetOfferButtonIcon() const;
    std::optional<engine::TimeSpan> GetTimeLeft() const;
    engine::DateTime GetNextSeasonStartDate() const;
    engine::DateTime GetSeasonStartDate() const;
    bool IsComplete() const;
    bool IsConnected() const;
    bool DuringChallenge() const;
    bool DuringDelay() const;

    // ---- level flow ----
    void OnStartLevel();
    void IncreaseCollected(int amount);
    void DecreaseCollected(int amount);
    void SetCollected(int amount);
    int GetCollected() const { return _tempCollected; }
    void OnCompleteLevel(int multiplyAddition, int tagDifficulty);
    void IncreaseProgress(int amount, int multiplyAddition, int tagDifficulty);

    // ---- set-up and updates ----
    void TryToUpdate();
    void UpdateImmediately();
    void ClearAll();
    // An account switch or deletion: the saved and the held progress go.
    void OnDeleteAccountData();
    // A pulled cloud record's progress text: stored, and read again by the next set-up.
    void TakeCloudProgress(const std::string& text);
    void HandleNewChallenge();
    void UpdateChallenge();
    void SetupChallengeData();
    void ResetState();
    void OnEndChallenge();
    void OnEndInterval();
    bool CheckAndHandleEndEvent();
    void EnterHomeScreen(bool value);

    // ---- home presentation ----
    void UpdateHomeUI(bool isTriggerDuringAnim);
    bool CheckIfAnimationPending() const;
    bool CheckAutoShowOrStartAnimation();
    void StartAnimation();
    bool AutoShowPopupNotification();
    bool HasEnoughNotiData(bool ignoreInitData);
    bool AutoShowWeeklyOffer_NewSeason();
    bool AutoShowWeeklyOffer() { return false; }
    // The once-a-day offer showing (no caller in the game; developer tools and editor-bound controls).
    bool AutoShowWeeklyOffer_MeetCondition();
    // True when the popup opened (the caller's open flag must be cleared otherwise).
    bool OnOpenPopupWeeklyChallenge(std::function<void()> openPopup);
    bool OnOpenPopupWeeklyNotification(std::function<void()> openPopup);
    bool OnOpenPopupWeeklyOffer(std::function<void()> openPopup);
    void UpdateTimeLeft(engine::Text* field) const;
    std::string UpdateTimeToNextSeason();
    void OnClaimReward(const WeeklyReward& reward);
    void OnDoneClaimReward();
    void RoutingWeeklyProgressAnim(bool isTransition);
    void RoutingHomeRewardAnimatorAnim(int step);
    void CheatIncreaseObject();

    // ---- theme: the season's entry of `weeklyDataHolder` ----
    // Not valid: none, false, the zero position or opaque white; valid but the object index outside the list: none,
    // false, the zero position or no colour.
    const ThemeData* Theme() const;
    std::optional<engine::Color> GetWeeklyChallengeThemeColor() const;
    std::optional<engine::Color> GetPopupWeeklyChallengeTextureColor() const;
    std::optional<engine::Color> GetPopupWeeklyChallengeSubBackgroundColor() const;
    std::optional<engine::Color> GetWeeklyButtonLevelUnlockTextColor() const;
    std::optional<engine::Color> GetPopupWeeklyChallengeCloseButtonColor() const;
    std::optional<engine::Color> GetPopupWeeklyOfferCloseButtonColor() const;
    engine::SpritePtr GetOfferButtonTimeBackground() const;
    engine::SpritePtr GetOfferButtonBackground() const;
    engine::SpritePtr GetWeeklyButtonNotUnlockedYetBorder() const;
    engine::SpritePtr GetPopupWeeklyChallengeTitleBackground() const;
    engine::SpritePtr GetPopupWeeklyChallengeNormalButton() const;
    engine::SpritePtr GetPopupWeeklyChallengeCurrentButton() const;
    engine::SpritePtr GetPopupWeeklyChallengeBackground() const;
    engine::SpritePtr GetPopupWeeklyChallengePanelBehindProgressBar() const;
    engine::SpritePtr GetPopupWeeklyChallengeProgressBarForeground() const;
    engine::SpritePtr GetPopupWeeklyChallengeProgressBarBackground() const;
    engine::SpritePtr GetPopupWeeklyChallengeTimeBox() const;
    engine::SpritePtr GetPopupWeeklyChallengePole() const;
    engine::SpritePtr GetPopupWeeklyChallengeNormalNumberBox() const;
    engine::SpritePtr GetPopupWeeklyChallengeCurrentNumberBox() const;
    engine::SpritePtr GetPopupWeeklyOfferButtonImage() const;
    engine::SpritePtr GetPopupWeeklyNotificationBackgroundTexture() const;
    engine::SpritePtr GetWillLoseObjectIcon() const;
    engine::SpritePtr GetGameplayObjectIcon() const;
    engine::Vector2 GetWillLoseObjectIconPosition() const;
    engine::Vector2 GetGameplayObjectIconPosition() const;
    // Layout files ("" for none).
    std::string GetPopupWeeklyChallengeDecoration() const;
    std::string GetPopupWeeklyOfferUI() const;
    std::string GetPopupWeeklyOfferBackground() const;
    std::string GetOfferButtonEffect() const;
    std::string GetPopupWeeklyNotificationDecoration() const;
    std::string GetPopupWeeklyNotificationEffect() const;
    // Clip names and texts ("" for none).
    std::string GetPopupWeeklyChallengeStartSound() const;
    std::string GetPopupWeeklyOfferSound() const;
    std::string GetPopupWeeklyNotificationFontMaterial() const;
    std::string GetWeeklyChallengeTitle() const;
    std::string GetPopupWeeklyNotificationTitle() const;
    // Every "\\n" of the stored text becomes a line break.
    std::string GetPopupWeeklyNotificationDescription() const;
    bool IsSpecialDecorate() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

  private:
    // `texts`: each configuration's saved form, when known.
    bool TryList(const std::vector<WeeklyChallengeEventConfig>* list, const std::vector<std::string>* texts = nullptr);
    WeeklyDataProcessor* ChooseInSeason();
    // The highest season of a configuration the player saw end ("WeeklyConcludedSeason_<key>"): a clock set back
    // never opens it, or one before it, again.
    static void ConcludeSeason(const std::string& configKey, int season);
    static bool IsSeasonConcluded(const std::string& configKey, int season);
    WeeklyDataProcessor* ChooseInPause();
    bool ChooseProcessor();
    int IndexOf(const WeeklyDataProcessor* p) const;
    void InitWeeklyProgress();
    // Every check point claimed: every bar full at the chain's last target.
    void ShowCompletedWeeklyProgress();
    void GenerateCheckPointUI();
    void SetupWeeklyProgressAnimationData();
    void SetupHomeRewardAnimatorData();
    void SetEmptyWeeklyProgress();
    void UpdateConnectivityStatus();
    void StopUpdateConnectivity();
    void ShowOfflineUIHome();
    void UpdateWeeklyButton();
    // The offer button: shown with the season's look from shown level 25, else locked with its level.
    void TryActivateOfferButton();
    // The theme's offer-button effect, built once per layout and kept hidden as the template the button clones;
    // the button's own effect when the theme names none or it builds nothing.
    engine::GameObject* OfferButtonEffectTemplate(WeeklyOfferButton* button);
    int Level() const;
    engine::Routine ConnectivityRoutine();
    engine::Routine ResumeRoutine();
    // The theme's entry when valid; `outside` tells a valid manager whose object index has no theme.
    const ThemeData* ThemeOrNone(bool& outside) const;
    std::optional<engine::Color> ThemeColor(std::string ThemeData::*field) const;
    engine::SpritePtr ThemeSprite(std::string ThemeData::*field) const;
    std::string ThemeText(std::string ThemeData::*field) const;

    std::vector<WeeklyDataProcessor> _weeklyDataProcessors;
    // The cached configurations as last read, kept while the stored text stays the same (a set-up runs again at
    // every season end and refresh).
    struct CacheRead {
        std::string text;
        std::vector<WeeklyChallengeEventConfig> configs;
        std::vector<std::string> texts;
    };
    std::optional<CacheRead> _cacheRead;
    std::optional<size_t> _current;
    engine::Routine _updateConnectivityStatus;
    engine::Routine _waitToSetAppResume;
    int _weeklyOfferShownCount = 0;
    int _objectIndex = 0;
    int _enterHomeCount = 0;
    int _tempCollected = 0;
    bool _isInitialized = false;
    bool _isValid = false;
    bool _inHomeScreen = false;
    bool _animating = false;
    bool _endChallengeEventPending = false;
    bool _endIntervalPending = false;
    bool _firstInit = true;
    bool _appPause = false;
    std::string _prevTimeText;
    std::vector<engine::Ref<engine::GameObject>> _objectTemplates;
    std::map<std::string, engine::Ref<engine::GameObject>> _offerButtonEffects;
    std::set<std::string> _offerButtonEffectsMissing;  // warned once
    std::vector<engine::EventToken> _tokens;
    engine::EventToken _deleteAccountToken = 0;
};

}  // namespace WeeklyChallenge
