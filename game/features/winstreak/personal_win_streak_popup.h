#pragma once
// The win-streak popup (the season's map: check points with chests, the progress bar beside them and the climbing
// avatar, inside a map panel and a concluded panel) and its controller, through which the home screen and the home
// button open it. Each show replays what changed since the map was last seen.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/data/dynamic_reward.h"
#include "game/features/winstreak/user_progress_data.h"
#include "game/liveevents/game_event_popup.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace game {
class LayoutContext;
}

class GEPersonalWinStreakGameEvent;

namespace PersonalWinStreak {

// ---- rules shared by the popup's pieces ----

enum class AvatarAnimation { MoveUp = 0, LoseLife = 1, MoveDown = 2 };

// The seven replays of a show, chosen from the start snapshot S, the current progress P, the out-of-lives flag O
// and the reset type R.
enum class Replay { Climb = 1, LoseHearts, FallToBase, FallToCheckPoint, CryAndRefill, ResetThenClimb, Nothing };
Replay ChooseReplay(const UserProgressData& s, const UserProgressData& p, bool outOfLives, ResetType r);
AvatarAnimation AvatarAnimationFor(Replay replay);

// One leg of a flight: a signed distance (positive up) covered in `duration` seconds with its ease.
struct FlightLeg {
    float distance;
    float duration;
    int ease;  // engine::Ease as int
};
// The flight schedule shared by the avatar and the bar: t = distance / speed (0.8 x for a fall to the base),
// capped at 12 s; from 5 s on: 0.5 s in, T - 1 s linear, 0.5 s out (a fall to the base: 0.5 s in, the rest
// linear). A speed of 0 or less, or a distance of 0, flies at once.
std::vector<FlightLeg> FlightSchedule(float from, float to, float speed, bool fallToBase);
float FlightDuration(float distance, float speed, bool fallToBase);

// Number of middle sections for n check points with top, bottom and middle slot counts.
int MiddleSectionCount(int n, int top, int bottom, int middle);

// ---- map ----

class PersonalWinStreakChest : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> chestGraphic;
    engine::Ref<engine::Image> image;
    std::string skin;
    void SetState(bool isOpen);
    void PlayUnlockAnimation();
    void PlayClaimableLoop();
    void PlayOpenAnimation();
    void AssignSkin(const std::string& skinName);
};

class PersonalWinStreakCheckpoint;

class PersonalWinStreakCheckpointMarker : public engine::Component {
  public:
    engine::Ref<engine::Text> numberText;
    engine::Ref<engine::Image> image;
    bool isHaveSwitch = false;
    engine::Ref<PersonalWinStreakCheckpoint> checkpoint;
    void InitMarker(int number, PersonalWinStreakCheckpoint* cp);
    void ToggleState(bool isNotPass, bool isClaimed);
    void SwitchStateAnimation(bool stateToSwitch, bool isClaimed);
};

class PersonalWinStreakCheckpoint : public engine::Component {
  public:
    static engine::Event<int>& PlayAnimationShowClaimButton();

    engine::Ref<PersonalWinStreakChest> Chest;
    engine::Ref<engine::Button> claimButton, infoButton;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<PersonalWinStreakCheckpointMarker> _marker;
    engine::Event<std::vector<DynamicReward::RewardData>, engine::Transform*> OnClaimReward;
    std::vector<DynamicReward::RewardData> checkpointReward;
    int selfCheckpointIndex = 0;
    bool isShowClaimed = false;
    float PositionForAvatar = 0;

    void InitChestReward(int selfIndex, const UserProgressData& p);
    void UpdateChestStatus(const UserProgressData& p);
    void SetMarker(PersonalWinStreakCheckpointMarker* marker);
    void OnPressClaim();
    void AnimationShowClaimButton(int index);
    void ShowToolTip();
    void OnDestroy() override;
    // The chest's state by the progress: claimed, claimable or locked.
    static bool IsClaimable(int index, const UserProgressData& p);

  private:
    void Subscribe();
    void Unsubscribe();
    engine::EventToken _reveal{};
    bool _subscribed = false;
};

// ---- bar ----

enum class VisualProgressType { CheckPoint = 0, Line = 1 };
struct CheckPointAndLine {
    float PositionY;
    VisualProgressType ProgressType;
    int IndexInOriginalList;
};

class PersonalWinStreakProgressBar : public engine::Component {
  public:
    static inline bool startMoving = false;
    static inline float timeMove = 0;
    engine::Ref<engine::RectTransform> progressBarFill;
    engine::Ref<engine::Text> progressionNumber;
    std::vector<engine::Ref<PersonalWinStreakCheckpointMarker>> checkPointMarkerList;
    std::vector<engine::Ref<engine::Image>> lineImageList;
    std::vector<CheckPointAndLine> containAllLineAndCheckPointWorld;
    // Heights of the stops in bar units: stop e is the (e+1)-th win of the season.
    void InitProgressBar(const std::vector<PersonalWinStreakCheckpoint*>& checkpoints, float stepHeight);
    // Moves the fill to the progress; answers the stop index the avatar belongs at (-1: the base).
    int UpdateProgress(const UserProgressData& p, bool isAnim);
    void ResetToBase(bool isAnim);
    void UpdateCheckPointMarker(int current, bool isFull);
    void UpdateSeperators(int c);
    float StopHeight(int stop) const;
    int StopOf(const UserProgressData& p) const;
    float FillHeight() const { return _fill; }

  private:
    void FillTo(int stop, bool isAnim);
    float _fill = 0;
    int _shown = -1;
    engine::Tween _tween;
};

// ---- avatar ----

class PersonalWinStreakPlayerAvatar : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> avatarRect;
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    engine::Ref<engine::Text> heartsText;
    float baseY = 0;
    int currentLivesDisplay = 0;
    bool isAtBase = true;

    void Start() override;
    void UpdateAvatarPosition(float y, bool isAnim, std::function<void()> afterReach);
    void ResetToBase(bool isAnim);
    void ResetToClosestCheckPoint(float y);
    void ResetLivesToZeroThenFill();
    void UpdateLives(int lives, bool isAnim);
    void RefillLives(bool isAnim);
    float PlayTearAnimation(int shown, int remaining);
    float PlayFillHeartAnimation(int shown, int now);
    void StopAnimation();
    float Y() const;
    static std::string TearAnimationName(int configuredLives, int shown, int remaining);

  private:
    void Play(const std::string& name, bool loop);
    engine::Sequence _flight;
};

// ---- panels ----

class PersonalWinStreakOverlay : public engine::Component {
  public:
    static inline bool IsShowingPersonalWinStreak = false;
    engine::Ref<engine::GameObject> background;
    float durationIn = 0.3f, durationOut = 0.25f;
    bool IsOpen() const { return _open; }
    void OnOpen(std::function<void()> done);
    void OnCloseWithCallBack(std::function<void()> done);

  private:
    bool _open = false;
};

class PersonalWinStreakTutorial : public engine::Component {
  public:
    engine::Ref<engine::Text> ruleText;
    engine::Ref<engine::Button> closeButton;
    void Awake() override;
    void OnEnter();
    void OnExit();
    bool IsOpen() const;
    // The rule text for the configuration.
    static std::string RuleText(int lives, ResetType resetType);
};

// ---- popup ----

class PersonalWinStreakPopup : public game::GameEventPopup {
  public:
    engine::Event<bool> OnSetShield;
    static engine::Event<>& OnStopAnimation();

    engine::Ref<PersonalWinStreakOverlay> mainPopupOverlay, continuePopupOverlay;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<PersonalWinStreakProgressBar> progressBar;
    engine::Ref<PersonalWinStreakPlayerAvatar> playerAvatar;
    engine::Ref<engine::Button> continueButton, tutorialButton, buttonClose;
    engine::Ref<PersonalWinStreakTutorial> tutorial;
    std::vector<engine::Ref<PersonalWinStreakCheckpoint>> _visualCheckPoints;
    bool _isAutoDestroy = false;
    bool _isHaveInit = false;
    bool _isFirstTimeCall = true;
    bool _isConclude = false;
    AvatarAnimation _avatarAnimation = AvatarAnimation::LoseLife;
    std::function<void()> animationToPlay;
    std::function<void()> onCloseCallback;

    bool AutoDestroyAfterUse() override { return _isAutoDestroy; }
    void SetDestroyWhenHide(bool v) { _isAutoDestroy = v; }
    void SetState(bool isConclude) { _isConclude = isConclude; }
    void Awake() override;
    void OnShow() override;
    void OnDismiss() override;
    void SetOnCloseCallback(std::function<void()> cb) { onCloseCallback = std::move(cb); }
    void InvokeOnCloseCallback();
    static void SetBaseUserData(const UserProgressData& p);
    static void CheckSetBaseUserData(const UserProgressData& p);
    void UpdateBaseProgressFromDataSocial();
    void UpdateProgressVisually(const UserProgressData& p, bool isAnimate);
    void InitUpdateAnimation();
    void PlayAnimIdle();
    void SetShield(bool v) { OnSetShield.Raise(v); }
    void SwitchToConcludeUI();
    void OnContinueButtonClick();

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void BuildMap();
    float StopY(int stop) const;
};

class PersonalWinStreakPopupController : public engine::Component {
  public:
    engine::Ref<GEPersonalWinStreakGameEvent> GameEvent;
    engine::Ref<PersonalWinStreakPopup> _popup;
    std::optional<UserProgressData> startUserData;
    bool IsShowing = false;

    PersonalWinStreakPopup* Popup() const { return _popup.get(); }
    void OnEnable() override;
    void OnDestroy() override;
    void SetGameEvent(GEPersonalWinStreakGameEvent* event);
    void InitPopup();
    // False (and the "NO INTERNET" notice) when offline: nothing else happens then.
    bool ShowPopup(std::function<void()> onCloseCallback = nullptr, std::function<void()> onShowSuccess = nullptr);
    bool ShowPopupAndTutorial(std::function<void()> onCloseCallback = nullptr,
                              std::function<void()> onShowSuccess = nullptr);
    void UpdateUIFromDataSocial();
    void DestroyPopup();
    void OnConclude();
    void OnCloseUI() { IsShowing = false; }
    void OnContinueButtonClick();
    void OnDisableEvent();

  private:
    void RemoveListeners();
    engine::EventToken _conclude{}, _disable{}, _continue{}, _close{};
    bool _listening = false;
};

}  // namespace PersonalWinStreak
