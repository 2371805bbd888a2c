#pragma once
// The weekly challenge on the home screen: `WeeklyButton` (available face with the countdown and the home progress
// bar, unavailable face with the reason, offline state) and `HomeRewardAnimator` (after a won level: the objects fly
// into the button's bar, step 1; a reached check point shows and claims its reward, step 2; the next reward comes
// into the bar, step 3). The manager drives both; each step's end resets the engine's time scale to 1.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite.h"
#include "game/features/weekly/weekly_reward.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
class RectTransform;
class Transform;
class UIParticleSystem;
}  // namespace engine

namespace WeeklyChallenge {

class WeeklyProgress;
class MonoRewardIconHandler;

// The ribbon that counts down double collection of weekly objects.
class DoubleCollect : public engine::Component {
  public:
    engine::Ref<engine::Text> timeLeft;  // its parent is the timer's container
    engine::Ref<engine::GameObject> backRibbon;

    void ShowTimer();
    void HideTimer();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

// Blinks the image on its object for ever: three phases of quick, slow and very quick fades, each repeated a random
// 3 to 6 times.
class FlashingLight : public engine::Cloneable<FlashingLight> {
  public:
    static constexpr float kPhaseSeconds[3] = {0.5f, 1, 0.2f};
    int Phase() const { return _phase; }

    void Start() override;
    void OnDestroy() override;

  private:
    void RunPhase(int phase);
    engine::Ref<engine::Image> _image;
    int _phase = 0;
};

class WeeklyButton : public engine::Component {
  public:
    enum class BtnText { StartLevel = 0, EndTime = 1, CompletedJourney = 2, NoInternet = 3 };
    static constexpr float UpdateInterval = 0.5f;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> timeGroup, offlineUI, objectUIAvailable, objectUIUnavailable;
    engine::Ref<engine::Text> textTimeLeft, levelUnlockText;
    engine::Ref<WeeklyProgress> homeWeeklyProgress;
    engine::Ref<DoubleCollect> doubleCollect;  // the home progress's ribbon
    engine::Ref<engine::Image> blackBlurPnl;   // the dark overlay flashed while the faces flip
    engine::Ref<engine::Image> backGroundBoxUI;
    engine::Ref<engine::Image> notUnlockedYetBorder;
    float flipAnimDuration = 0.3f;
    float delayToStartAnimDuration = 0.5f;
    std::string needUnlockAtLevelText = "Unlocks at level {lvl}";
    std::string completedJourneyText = "Completed!\nNext in {time}";
    std::string endOfTimeJourneyText = "Season over";
    std::string noInternetText = "No internet";

    WeeklyProgress* HomeWeeklyProgress() const { return homeWeeklyProgress.get(); }
    bool IsAvailable() const { return _isButtonAvailable; }
    void ShowAvailableUI();
    void ShowUnavailableUI(BtnText textType);
    void ShowOfflineUI();
    void Hide();
    void Show();
    void OnClicked();
    void UpdateTimeLeft();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    // Shows a face at once at the given height (0 or 1) and sets the overlay's alpha.
    void PrepareFace(engine::GameObject* face, float height, float overlayAlpha);
    // After the start delay: `from` shrinks to nothing, then `to` grows back; `flash` fades the overlay meanwhile.
    void Flip(engine::GameObject* from, engine::GameObject* to, bool flash, std::function<void()> onHidden);

    std::string UnavailableText(BtnText textType) const;
    void WriteUnavailableText(BtnText textType);

    bool _isButtonAvailable = false;
    bool _firstUpdateUI = true;
    float _timer = UpdateInterval;
    std::optional<BtnText> _unavailableShown;  // the unavailable face's text while it shows
    float _textTimer = UpdateInterval;
};

// The weekly offer's home button: the season's offer icon and its countdown, or "Lvl 25" under a lock until the
// offer opens. The manager decides its state; a click opens the offer popup.
class WeeklyOfferButton : public engine::Component {
  public:
    static constexpr float UpdateInterval = 0.5f;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> textTimeLeft, textLvlUnlock;
    engine::Ref<engine::Image> itemIcon, background, timeBackground;
    engine::Ref<engine::GameObject> lockOverlay;
    engine::Ref<engine::GameObject> effectTemplate;  // the light put over the button while the offer is open

    // The season's look; a given effect template makes one effect (kept while the button holds one).
    void InitData(engine::SpritePtr icon, engine::SpritePtr back, engine::SpritePtr timeBack,
                  engine::GameObject* effect);
    // True: the countdown shows; false: the level it unlocks at.
    void SwitchTextMode(bool isUnlock);
    void SetLockLabel(int displayLevel);
    void SetLocked(bool locked);
    void SetInteractable(bool value);
    void Show();
    void Hide();
    void UpdateTimeLeft();
    void OnClicked();
    engine::GameObject* Effect() const { return _buttonEffect.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Ref<engine::GameObject> _buttonEffect;
    engine::Ref<engine::Canvas> _topCanvas;  // found once: the home hides it while other views show
    float _timer = UpdateInterval;
};

// Dresses the home play button in the season's look (override sprite and an effect behind it). The scene calls it;
// the season's end removes the effect.
class WeeklyPlayButton : public engine::Component {
  public:
    void ChangeToEventUI(engine::SpritePtr playButtonSprite, engine::GameObject* effectTemplate);
    void ResetToNormalUI();
    void TogglePlayButtonEffect(bool value);
    bool IsPlayThemeOn() const { return _isPlayThemeOn; }
    engine::GameObject* Effect() const { return _buttonEffect.get(); }

    void Awake() override;
    void OnDestroy() override;

  private:
    void FindButton();
    void OnEndChallenge();
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::GameObject> _buttonEffect;
    bool _isPlayThemeOn = false;
};

class HomeRewardAnimator : public engine::Component {
  public:
    static constexpr int StepShowObjectCollected = 1;
    static constexpr int StepShowClaim = 2;
    static constexpr int StepShowNewReward = 3;
    // Step 1's length at speed 1: with a shown multiplier, and without.
    static constexpr float kStep1WithTag = 3.45f;
    static constexpr float kStep1 = 2.2f;
    static constexpr float kStep2 = 0.5f;
    float flyingtime = 1;
    float scaleTo = 0.75f;
    engine::Ease EasePath = engine::Ease::InQuint;
    engine::Ease EaseScale = engine::Ease::InOutSine;
    // Bend point of the flight, taken off the icon's position (canvas units: scaled with the canvas).
    engine::Vector3 flyingOffset{180, 10, 0};
    engine::Color objectCountNormalColor{1, 0.88f, 0.4f, 1};
    engine::Color objectCountX2Color{0.45f, 1, 0.45f, 1};
    // Tag tint by difficulty: normal, hard, super hard, fail-hard.
    engine::Color x2TagColors[4] = {
        {0.2f, 0.7f, 0.3f, 1}, {0.95f, 0.45f, 0.1f, 1}, {0.85f, 0.1f, 0.2f, 1}, {0.45f, 0.2f, 0.7f, 1}};

    // Raised with the step when a step ends; raised with the reward when it is claimed.
    static engine::Event<int>& OnDoneAnimationChannel();
    static engine::Event<const WeeklyReward&>& OnClaimedRewardChannel();

    engine::Ref<engine::Image> background;  // the dimming layer
    engine::Ref<engine::RectTransform> objectIconRect;
    engine::Ref<engine::Image> objectIconImg;  // the flying object icon
    engine::Ref<engine::Text> objectCount;     // the objects carried home, on the flying icon
    engine::Ref<engine::RectTransform> x2TagRect;
    engine::Ref<engine::Image> x2TagImg;
    engine::Ref<engine::Text> x2TagValueTMP, x2TagValueTMP_2;
    engine::Ref<engine::RectTransform> monoRewardRectParent;  // the reward display of the claim
    engine::Ref<MonoRewardIconHandler> monoRewardIconHandler;
    // The home bar's object icon (the flight's target) and reward icon (scaled by the claim); start-up sets them.
    engine::Ref<engine::Image> refObjectIcon, refRewardIcon;
    // The aura that flies with the icon, the claim's appear effect, the burst on the multiplier tag.
    engine::Ref<engine::UIParticleSystem> objAuraParticleUI, objEffectAppearParticleUI, objEffectExplodeUpParticleUI;
    // The last check point's congratulation.
    engine::Ref<engine::Image> congratulationsRibbon;
    engine::Ref<engine::Text> congratulationsText;
    // Drawn above the dimming layer while the animation runs: the home's weekly button (start-up sets it), the flying
    // icon and the reward display.
    engine::Ref<engine::Transform> topButton, sjHomeUpperCanvas;

    // Numbers of the won level: count, multiplier (below 2: none), double amount (unused), tag difficulty.
    void InitData(int count, int multiply, int doubleNum, int tagDifficulty);
    void SetupAnimationData(engine::SpritePtr objectIcon, const WeeklyReward* current, const WeeklyReward* next);
    // A count waits to be shown (the count text is set).
    bool ObjectCollectIncreased() const;
    void PlayAnimation(int step);
    void OnDoneAnimation(int step);
    void OnClaimAtEventEnd();
    void SetHighRenderPriorityForTopBtn(bool isOnTopLayer);
    // A squash of `rect` over 0.2 s (wider by 30, lower by 15, then back), for editor-made animations.
    void DoBounce(engine::RectTransform* rect);
    bool IsAnimating() const { return _isAnimating; }
    int CurrentStep() const { return _currentStep; }

    void Awake() override;
    void Start() override;

  private:
    void PlayObjectsCollected();
    void ShowTag();
    void DoubleCount();
    void Fly();
    void Arrive();
    void PlayClaim();
    void PlayNewReward();
    void ClaimNow();
    void ChangeObjCountTo(int count, engine::Color color);
    void ClearSequences();
    static float Speed();
    WeeklyReward _currentReward, _nextReward;
    int _count = 0;
    int _multiplyAdditionValue = 0;
    int _doubleNum = 0;
    int _tagDifficulty = 0;
    int _currentStep = 0;
    bool _isAnimating = false;
    engine::Vector2 _originObjIconAnchorPos{}, _originRewardIconPos{};
    // Parents recorded at start, and where the raised pieces came from.
    engine::Ref<engine::Transform> _originAuraParent, _originExplodeUpParent, _originAppearParent;
    engine::Ref<engine::Transform> _topButtonParent, _iconParent, _rewardParent;
    int _topButtonSibling = 0;
    bool _raised = false;
    void ResetParticles();
    engine::Routine BounceRoutine(engine::Ref<engine::RectTransform> rect);
    engine::Sequence _mainSequence, _subSequence;
};

}  // namespace WeeklyChallenge
