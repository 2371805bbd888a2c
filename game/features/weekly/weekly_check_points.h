#pragma once
// The season's chain of check points and what draws it: `CheckPointManager` (the chain, the saved progress put back
// into it, collected objects moved along it, the ladder of rows in the weekly popup), `CheckPointUI` (one row),
// `MonoRewardIconHandler` (a reward's icon and amount) and `WeeklyProgress` (one progress bar; the home button carries
// one and it plays the fill after the home reward animation's flight).
//
// Contract:
// - Progress overflowing a check point goes into the next ones; what passes the last one is dropped.
// - The current check point is the first not full. Damaged saved data that leaves none current while some are not
//   full takes the first not full.
// - Rows are reused in creation order; regenerating a shorter ladder hides the surplus rows.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/tween/tweens.h"
#include "engine/ui/sprite.h"
#include "game/features/weekly/weekly_data.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
class ScrollRect;
class RectTransform;
class UIParticleSystem;
}  // namespace engine

namespace WeeklyChallenge {

class MonoRewardIconHandler : public engine::Component {
  public:
    static constexpr float kCheckPointOffset = 5;  // a row's reward sits this far below its drawn place
    engine::Ref<engine::Text> normalAmount, timeAmount, timeInfiniteAmount;
    engine::Ref<engine::Image> ribbon, ribbonBack, infiniteIcon, clockIcon, rewardIcon;
    engine::Ref<engine::GameObject> doubleTag;

    // Icon and amount of `reward`: "x3" / "12" for counts, "30m" for minutes; nothing shown for quantity < 1.
    void Handle(const WeeklyReward& reward);
    // A row's reward: the drop-shadow icon; minutes of a timed booster in the infinite-time text, of double
    // collection in the time text with its tag; the icon and ribbon 5 units below their first places.
    void HandleForCheckPoint(const WeeklyReward* reward);
    void HideQuantity();
    // Finds its parts ("Icon", "RibbonBack", "Ribbon", "Ribbon/Amount", "Ribbon/Time", "Ribbon/InfiniteTime",
    // "Infinite", "Clock", "Double") below its object.
    void Bind();

  private:
    void RememberPositions();
    static constexpr float kNotRemembered = -3.402823466e38f;
    float _ribbonY = kNotRemembered, _ribbonBackY = kNotRemembered, _rewardIconY = kNotRemembered;
};

class CheckPointUI : public engine::Component {
  public:
    static constexpr float kLadderWidth = 26.5f;
    engine::Ref<engine::Image> button;
    engine::Ref<engine::GameObject> doneTick, lockIcon;
    engine::Ref<engine::Text> textCheckPoint;
    engine::Ref<engine::Image> numBackImg;
    engine::Ref<MonoRewardIconHandler> monoRewardIconHandler;
    engine::SpritePtr normalNumBack, doneNumBack;
    engine::Ref<engine::GameObject> aura;
    engine::Ref<engine::UIParticleSystem> particleFx;
    engine::Ref<engine::GameObject> light, lowerLine;
    engine::Ref<engine::Image> numberBox;
    std::vector<engine::Ref<engine::GameObject>> specialDecor;
    std::vector<engine::Ref<engine::Image>> poles;
    engine::Ref<engine::GameObject> lowerPart, upperPart;
    engine::Ref<engine::RectTransform> ladderCompleted;
    float ladderCompletedFullHeight = 104, ladderCompletedHaftHeight = 52;
    std::vector<engine::Ref<engine::Image>> ladderUpperChildComponent;
    engine::Color normalLadderColor, completedLadderColor;
    engine::Ref<engine::GameObject> currentMark;
    // What the last `Init` drew (tests and the trace).
    bool completed = false;
    bool current = false;

    engine::RectTransform* RectTransform() const { return _rectTransform.get(); }
    void InitSkin(engine::SpritePtr poleSkin, engine::SpritePtr normalNumberBox, engine::SpritePtr currentNumberBox);
    void Init(int checkPointIndex, bool isCurrentMission, bool isLastIndex, bool isCompleted,
              const WeeklyReward& reward, engine::SpritePtr themeNormalButton, engine::SpritePtr themeCurrentButton,
              CheckPointPosition position, bool specialDecorate);
    void SetUpLadder(bool isCompleted, bool isLastIndex, bool isFirstIndexCompleted);
    // The row's pointer: a locked row shakes its lock.
    void OnCheckpointHover();
    void Awake() override;

  private:
    engine::SpritePtr _currentNumberBox, _normalNumberBox;
    engine::Ref<engine::RectTransform> _rectTransform;
};

class CheckPointManager : public engine::Component {
  public:
    // The row template and where rows go (the weekly popup's scroll content).
    static constexpr const char* kRowLayout = "Layouts/WeeklyCheckPointRow";
    engine::Ref<engine::Transform> transformScrollContent;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<engine::GameObject>> spawnedCheckPoints;

    void InitData(const std::vector<CheckPointData>* rows);
    void LoadData(const WeeklyProgressRecord& record);
    void SetCheckPointsData(std::optional<int> currIdx, int progress, bool previousClaimed,
                            const std::optional<std::vector<std::tuple<int, bool, bool>>>& status);
    void IncreaseProgress(int amount);
    void UpdateCurrentCheckPoint();
    bool IsCompleteAll() const;
    CheckPoint* GetFirstNotClaimedCheckPoint();
    CheckPoint* GetCheckPointByIndex(int index);
    const CheckPoint* GetLastCheckPoint() const;
    int GetTotalCheckPointCount() const { return static_cast<int>(_checkPoints.size()); }
    std::vector<std::tuple<int, bool, bool>> CheckPointsStatus() const;
    void GenerateUI(engine::SpritePtr themeNormalBtn, engine::SpritePtr themeCurrentBtn, engine::SpritePtr poleSkin,
                    engine::SpritePtr themeNormalNumberBox, engine::SpritePtr themeCurrentNumberBox,
                    bool specialDecorate);
    void SetVisible(bool visible);
    void CenterScrollViewToCurrentCheckPoint();

    bool IsInitialized() const { return _isInitialized; }
    bool IsValid() const { return _isValid; }
    CheckPoint* CurrentCheckPoint() { return _current ? &_checkPoints[static_cast<size_t>(*_current)] : nullptr; }
    const CheckPoint* CurrentCheckPoint() const {
        return _current ? &_checkPoints[static_cast<size_t>(*_current)] : nullptr;
    }
    std::vector<CheckPoint>& CheckPoints() { return _checkPoints; }

  private:
    CheckPointUI* SpawnUI();
    std::vector<CheckPoint> _checkPoints;
    std::optional<int> _current;  // position of the current check point
    bool _isInitialized = false;
    bool _isValid = false;
};

// One progress bar: fill, "current/target", object icon, the reward being filled.
class WeeklyProgress : public engine::Component {
  public:
    static constexpr int StepAnimProgressBar = 1;
    static constexpr float kFillSeconds = 0.35f;
    // Raised with the transition flag when a fill ends.
    static engine::Event<bool>& OnDoneAnimationChannel();

    engine::Ref<engine::Image> foreProgressBarImg, objectIcon;
    engine::Ref<engine::Text> numericalProgress;
    engine::Ref<MonoRewardIconHandler> monoRewardIconHandler;

    void InitData(CheckPointProgress progress, const WeeklyReward& reward, engine::SpritePtr objIcon);
    // Every check point claimed: a full bar at the last target and no reward left to show.
    void ShowCompleted(int target, engine::SpritePtr objIcon);
    void SetupAnimationData(CheckPointProgress next);
    void PlayAnimation(int step);
    void OnDoneAnimation(int step);
    bool IsAnimating() const { return _isAnimating; }
    void SetNumericalProgress(int current, int target);
    void BlurredOutProgressUI(bool doGrey);
    const CheckPointProgress& Shown() const { return _currProgress; }

  private:
    CheckPointProgress _currProgress, _nextProgress;
    bool _isAnimating = false;
    bool _transition = false;
    engine::Tween _fill;
};

}  // namespace WeeklyChallenge
