#pragma once
// The pass's button on the home screen and the game's skin of it.
// - `MissionPassButton` loads the season theme's skin ("Theme{0}/MissionPassButtonReplaceable"), shows the time
//   left every 0.5 s, runs the glow and the turning light while active and wobbles the red dot while something can
//   be claimed.
// - `MallPassButton` on the skin shows the bar towards the current check point (saved progress plus the pending
//   level count, walked across check points), the claimable-count badge, the lock text and the "open" label, and
//   plays the plus-N fly-in that moves the won levels into the pass's pending count.
// - `MallPassProgressHelper` is that walk: a walk past the last check point stays on the last one, full.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/time_span.h"
#include "engine/tween/tween.h"
#include "game/features/missionpass/mission_pass_user_progress.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {
class HomeButtonPlusEffect;
class LayoutContext;
}  // namespace game

namespace MissionPass {

class MissionPassGameEvent;
class MissionPassEventConfig;

namespace MallPassProgressHelper {
// Index of the check point where saved progress of the current one plus `pending` ends.
int GetLatestCheckPoint();
int GetProgressInCheckpointFromTempProgress(int tempProgress);
// The walk on plain numbers: targets of every check point, the current index and its saved value.
struct Walk {
    int index = 0;
    int progress = 0;
};
Walk WalkLadder(const std::vector<int>& targets, int current, int saved, int pending);
}  // namespace MallPassProgressHelper

class MallPassButton : public engine::Component {
  public:
    static constexpr const char* kTempProgressKey = "tempProgress";
    static inline int unclaimRewardsCount = 0;

    engine::Ref<engine::Image> missionPassProgressButton;
    float missionPassProgressButtonMin = 0.116f;
    float missionPassProgressButtonMax = 0.753f;
    engine::Ref<engine::Text> numberUnclaimRewardsTxt;
    engine::Ref<engine::RectTransform> mallPassBagde;
    engine::Ref<engine::RectTransform> redDotTransform;
    engine::Ref<game::HomeButtonPlusEffect> increaseRewardEffect;
    engine::Ref<engine::GameObject> textTimeLeft;
    engine::Ref<engine::GameObject> openTMPObj;
    engine::Ref<engine::Text> textLevelCondition;

    void UpdateMissionPassButtonProgress(int plus);
    void checkUnclaimRewardsDot();
    void LevelRequired(bool isMeet);
    void ShowRedDotFirstUnlockMP();
    void PlayAnimationIncrease2(int amountForAnimation, int multiplier, int tagDifficulty,
                                std::function<void()> callBack);
    static bool IsClaimable(const std::optional<Data::RewardData>& cell, bool isVip);
    bool IsShowingOpen() const { return _isNeedShowTextOpen; }
    float Fill() const;

    void OnEnable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void ButtonAnimation();
    void SetFill(float value);
    bool _isNeedShowTextOpen = false;
    int _prevCheckPoint = -1;
    bool _badgeRecorded = false;
    engine::Vector3 orgBadgePos, orgBadgeScale;
};

class MissionPassButtonReplaceable : public engine::Component {
  public:
    engine::Ref<engine::GameObject> particleEffect;
    engine::Ref<engine::RectTransform> lightEffect;
    engine::Ref<engine::Text> textTimeLeft;
    engine::Ref<engine::RectTransform> rtRedDotButtonMissionPass;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class MissionPassButton : public engine::Component {
  public:
    static inline bool CanShowRedDot = true;

    engine::Ref<engine::Button> _button;
    engine::Ref<MissionPassGameEvent> missionPassGameEvent;

    MissionPassButtonReplaceable* Skin();
    MallPassButton* Mall();
    engine::Button* Button() const { return _button.get(); }
    bool IsButtonActive() const;
    void OnEnter();
    void OnExit();
    void ForceUpdateConfig();
    void UpdateUI();
    void UpdateTheme();
    void SetActiveButton(bool isActive);
    void SetActiveParticle(bool isActive);
    void SetActiveLight(bool isActive);
    void SetActiveRedDot(bool isActive);
    void SetText(const std::string& text);
    void UpdateTimeLeft();
    std::string TimeLeftText();
    engine::TimeSpan GetTimeLeft();
    void UpdateRedDotForMissionPass();
    void StopAnimationRedDotMissionPass();
    void RegisterButtonAction(std::function<void()> action);
    // Developer switch: one won level for the pass.
    void IncreaseProgress();
    int ThemeIndex() const { return _themeIndex; }

    void Awake() override;
    void Update() override;

  private:
    engine::Ref<MissionPassButtonReplaceable> _skin;
    int _themeIndex = -1;
    const MissionPassEventConfig* _config = nullptr;
    float _timer = 0.5f;
    static constexpr float kTimePerUpdate = 0.5f;
};

// Plays the red dot's wobble on `dot` (shared by the button and the game's skin).
void PlayRedDotWobble(engine::RectTransform* dot);
// Turns the button's light once every 8 s, for ever.
void StartLightTurn(engine::RectTransform* light);

}  // namespace MissionPass
