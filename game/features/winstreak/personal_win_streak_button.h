#pragma once
// The win streak's home button: a ring for the current check point, the lives as hearts, the season's countdown
// (or the reached, completed or concluded text), a badge with the chests waiting, a dot for a new season, and a
// locked face below the unlock level. Also the hearts row (shared with the popup's avatar) and the countdown.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/time/date_time.h"
#include "engine/time/time_span.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class SkeletonAnimation;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace PersonalWinStreak {

// Named animations of the win streak's skeletons ("Configs/PersonalWinStreak/Animations": {"<rig>": [{"name",
// "duration", "events": [[time, "name"]]}]}), built in when the file is missing.
void AddAnimations(engine::SkeletonAnimation* skeleton, const std::string& rig);

class PersonalWinStreakHeartsAnimation : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SkeletonAnimation>> heartGraphics;
    std::string addHeartAnimation = "add";
    std::string removeHeartAnimation = "remove";
    std::string appearHeartEventName = "appear";

    void InitHeartAnimation(std::function<void(int)> skin);
    void TurnOffHearts();
    // Animates from `current` shown hearts to `lives`, one heart after the other; `allLost` runs at the end when
    // `lives` is 0.
    void UpdateHeartAnim(int current, int lives, std::function<void()> allLost);
    // Shows exactly `lives` hearts at once.
    void ShowHearts(int lives);
    int VisibleHearts() const;
};

class PersonalWinStreakTimeController : public engine::Component {
  public:
    static inline bool IsTickConclude = false;
    static inline std::string TimeDisplay;
    bool IsFinishCountDownOpenTime = false;
    engine::DateTime CurrentTime;

    void StartUpdateTimeOpen();
    void StopUpdateTimeOpen();
    void ChangeTextToCompletedState();
    void Update() override;
    void OnDestroy() override;
    std::string DisplayTime(std::optional<engine::TimeSpan> span);
    static std::string ConvertTimer(long long totalSeconds, bool useShort);
    // One tick of the countdown (the routine runs it once a second); false once it has ended.
    bool Tick();

  private:
    bool _running = false;
    float _untilTick = 0;
    engine::EventToken _conclude{};
    bool _subscribed = false;
};

class PersonalWinStreakButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> activePanel, lockPanel, checkPointUnclaimed, notiEventOpen;
    engine::Ref<engine::Button> buttonActive, buttonLock;
    engine::Ref<engine::Image> progressBar, bannerTimeImage;
    engine::Ref<engine::Text> timeText, checkPointUnclaimedAmount, lockText;
    engine::Ref<engine::SkeletonAnimation> iconGraphic;
    engine::Ref<PersonalWinStreakHeartsAnimation> heartsAnimation;
    engine::Ref<PersonalWinStreakTimeController> timeTextController;
    float minFill = 0, maxFill = 1;
    float increaseProgressBarDuration = 0.3f;
    int checkPointBeforeIncrease = 0;
    bool isFirstTimeInit = true;
    int currentLivesDisplay = 0;
    bool IsLockedState = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateButton(int currentLevel, bool forceUpdate);
    void PlayIncreaseEffect();
    void LoopProgressBarAnimation(int amountNeedToBeLoop);
    void ProgressBarAnimation(float target, std::function<void()> done);
    void ReachCheckPointAnimation(std::function<void()> done);
    void PlayFlyUpAnimation();
    void PlayIdleAnimation();
    void UpdateUnclaimedRewardText(int unclaimedAmount);
    void UpdateTextToOpen(bool isReach);
    void UpdateTextToFinish();
    void SwitchToTimeText();
    void ChangeTextToFinishState();
    void RefillLives();
    void UpdateLives(int lives, bool isAnim);
    void UpdateSkin(int lives) { currentLivesDisplay = lives; }
    float ConvertToPercentageDisplay(float actualPercent) const;
    void AddMethodToButtonPress(std::function<void()> handler);
    void RemoveMethodToButtonPress();
    // The countdown text shows a fixed text (reached, completed, concluded) instead of the countdown.
    void StopTimeText(const std::string& text);
    void StartTimeText();

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void SwitchOff();
    std::function<void()> _press;
    engine::EventToken _disableToken{}, _closeToken{};
    bool _subscribed = false;
    bool _timeTextStopped = false;
    std::string _fixedText;
    bool _playingIdle2 = false;
    float _idleStart = 0;
    engine::Tween _fill;
    engine::Sequence _reach, _badge;
};

}  // namespace PersonalWinStreak
