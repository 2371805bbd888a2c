#pragma once
#include "game/features/weekly/weekly_home_component_fwd.h"

namespace WeeklyChallenge {

// After a won level: the objects fly into the home button's bar (step 1); a reached check point shows and claims its
// reward (step 2); the next reward comes into the bar (step 3). The manager drives it; each step's end resets the
// engine's time scale to 1.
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
