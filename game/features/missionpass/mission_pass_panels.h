#pragma once
// The themed panels of the pass's popup, each its own template loaded on first use: the main panel (check point
// rows in a scroll view, the progress view, the bonus bank, the activation button, the time left), the premium
// shop (every premium reward of the season summed, the buy button), the info overlay and the not-enough-level
// panel. The event popup drives them; the pure rules (shop totals and rows, scroll focus, bonus-bank texts, cell
// states) are static so they are checked without a scene.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "game/data/mission_pass_reward.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
class UIParticleSystem;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace MissionPass {

class MissionPassCheckPoint;
class MissionPassReward;
class MissionPassUserProgress;
struct MissionPassConfigData;

// What a reward cell shows.
enum class RewardState { None, Locked, Unlocked, ReadyToClaim, AlreadyClaim };

struct MissionPassCellRules {
    // Free cells are never locked; premium cells are locked until the pass is active.
    static RewardState State(bool vip, bool passActive, bool reached, bool claimed);
    // Premium chest sprite of a row: chest k = (index / 5) mod 6, 0 read as 6 (rows 0-4 chest 6, 5-9 chest 1, ...,
    // repeating every 30 rows); free cells one chest.
    static std::string ChestSprite(int checkPointIndex, bool vip);
    // The icon of a reward name, "" when the game has none (the cell then shows its text alone).
    static std::string IconOf(const std::string& rewardName);
};

struct ShopRewardList {
    // The season's premium rewards summed by abbreviation: the shop's list first, then the catalogue's kinds, then
    // unknown ones in the order met; only totals above 0.
    static std::vector<RewardData> Totals(const std::vector<MissionPassCheckPoint>& checkPoints,
                                          const std::vector<std::string>& itemIndexesInShop,
                                          const std::optional<std::map<std::string, std::string>>& catalogue);
    // Items per row, at most `maximumItemPerRow` each, the longer rows last: 5 -> 2 + 3, 10 -> 3 + 3 + 4.
    static std::vector<int> RowSizes(int count, int maximumItemPerRow);
};

struct MissionPassScrollMath {
    // Vertical normalised position (1 top, 0 bottom) that centres `focusFromTop` (pixels below the content's top)
    // in the viewport; 1 when the content fits.
    static float FocusedPosition(float contentHeight, float viewportHeight, float focusFromTop);
};

struct BonusBankTexts {
    static std::string Mission(const MissionPassConfigData& data);
    static std::string Benefit(const MissionPassConfigData& data, int checkPointCount);
    static std::string ActiveToGet(const MissionPassConfigData& data);
};

// A light sweeping over a highlighted cell: across in 1.5 s, then a 3 s pause, for ever until stopped.
class BlinkEffect : public engine::Component {
  public:
    engine::Ref<engine::Image> _imageLight;
    float _startXPosition = -120;
    float _endXPosition = 120;

    void PlayAnimation();
    void StopAnimation();
    void ResetPosition();
    bool IsPlaying() const;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Sequence _sequence;
};

// Plays its object's particle while the object is enabled.
class UIParticleManager : public engine::Component {
  public:
    engine::Ref<engine::UIParticleSystem> _particle;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// Pop in (scale 0 -> 1 over 0.2 s, out-back) and shrink away (1 -> 0, in-back, then inactive) after a delay.
void ShowObject(engine::Transform* t, float delay);
void HideObject(engine::Transform* t, float delay);

// The pass's speech bubble: points at a tapped cell or the bonus bank and explains it in a text, or lists a
// chest's rewards as icons. A second tap on the same target closes it; a tap elsewhere closes it 0.25 s later.
class MissionPassMessage : public engine::Component {
  public:
    static MissionPassMessage* Instance() { return _instance.get(); }
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::Text> textMessage;
    engine::Ref<engine::RectTransform> objectBackground;
    engine::Ref<engine::GameObject> objectReward;
    // A "+" between the rewards of a chest, when used.
    engine::Ref<engine::GameObject> plusSignObject;
    bool usePlusSign = false;
    // The background's local position per placement; unset, the bubble opens beside the tip towards the middle.
    std::optional<engine::Vector2> topLeftPosition, topRightPosition, bottomLeftPosition, bottomRightPosition;
    float yOffset = 10;
    bool isShowed = false;

    enum class Placement { TopLeft, TopRight, BottomLeft, BottomRight };
    // Where the bubble opens for a target at `target` seen from the bubble's own position `self`.
    static Placement PlacementFor(engine::Vector3 target, engine::Vector3 self);
    // How a placement turns the bubble: the tip above (+1) or below (-1) the target, the backgrounds' and the
    // text's rotations (the upper placements turn the bubble over so its tail points up), the grid's first corner
    // and the scales that set the reward entries and amounts upright again.
    struct Look {
        float tipSign;
        engine::Vector3 backgroundRotation;
        engine::Vector3 textRotation;
        bool gridFromBottom;
        bool gridFromRight;
        engine::Vector3 entryScale;
        engine::Vector3 amountScale;
    };
    static Look LookFor(Placement placement);
    // The first separator at a row break, given each laid-out entry's y (separators at odd positions): its
    // index and whether only its image goes off (it still ends the upper row) or the whole separator; -1 if none.
    static std::pair<int, bool> SeparatorAtRowBreak(const std::vector<float>& ys);
    // Grid rows of a reward bubble: one below 5 rewards, else two.
    static int ConstraintCount(size_t rewards) { return rewards < 5 ? 1 : 2; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void ShowMessage(engine::Transform* target, const std::string& message);
    void ShowMessageObject(engine::Transform* target, const std::vector<RewardData>& rewards);
    void HideMessage();

  private:
    // False when the second tap on the same target closed the bubble.
    bool Open(engine::Transform* target, bool rewards);
    void Place(engine::Transform* target);
    Placement _placement = Placement::BottomLeft;
    static inline engine::Ref<MissionPassMessage> _instance;
    int _prevTarget = 0;
    float _hideIn = -1;
    std::vector<engine::Ref<engine::GameObject>> _entries;

  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// One check point row.
class MissionPassCheckPointMono : public engine::Component {
  public:
    engine::Ref<engine::Text> textCheckPoint;
    engine::Ref<engine::GameObject> star;
    engine::Ref<engine::Image> imageCheckPoint;
    engine::Ref<engine::GameObject> lineYellow;
    // Optional highlight of the current row: a light behind it and the check point's lock.
    engine::Ref<engine::Image> imageBgLight;
    engine::Ref<engine::RectTransform> imageLockCheckPoint;
    engine::Ref<engine::Button> buttonFree;
    engine::Ref<engine::Button> buttonVip;
    int index = 0;

    float buttonClaimShowUpDelay = 0.2f;
    // The line's slide-in takes half of it.
    float progressAnimationTimeDiff = 1;

    void InitUI(int checkPointIndex, const MissionPassCheckPoint& checkPoint);
    // With `hasAnimation` a cell whose state changed pops its icons in and out; otherwise they are set at once.
    void UpdateUI(const MissionPassCheckPoint& checkPoint, MissionPassUserProgress& progress,
                  bool hasAnimation = false);
    // The cell's look for a state; a state equal to the current one is skipped unless Locked.
    void SetState(bool vip, RewardState state, bool hasAnimation);
    RewardState GetRewardState(bool vip) const { return _states[vip ? 1 : 0]; }
    void SetComplete(bool complete);
    void PlayAnimationFill(float delay);
    // The current row's line slides in from one line-width left (`isLeft`) or right; an upper line is skipped
    // when the row has its own light, which marks it instead.
    void ShowLineYellow(bool isLeft, bool hasAnimation, bool isUpperLine);
    void HideLineYellow(bool isLeft, bool hasAnimation);
    void CheckpointAnimations(bool isShowing);
    // A tap on a cell that cannot be claimed explains it in the bubble.
    static void OnRewardClicked(engine::Transform* cell, int checkPointIndex, const MissionPassReward& reward,
                                RewardState state, const MissionPassConfigData& data);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    RewardState _states[2] = {RewardState::None, RewardState::None};
};

class MissionPassBonusBank : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panelBenefit;
    engine::Ref<engine::GameObject> panelClaim;
    engine::Ref<engine::Text> textBenefit;
    engine::Ref<engine::Text> textMission;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::Image> imageProgress;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::GameObject> imageLock;
    engine::Ref<engine::Button> buttonBank;

    void Awake() override;
    void UpdateUI(bool isCompleteAllCheckPoints);
    void UpdateProgress();
    bool ClaimBonusBankReady() const;
    void OnClaimClicked();
    void OnBonusBankClicked();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The main panel.
class MissionPassPopup : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> textTimeLeft;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Button> buttonInfo;
    engine::Ref<engine::Button> buttonActive;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::RectTransform> rows;
    engine::Ref<MissionPassBonusBank> bonusBank;
    engine::Ref<engine::Text> textCurrentCheckPoint;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::Image> imageProgress;
    engine::Ref<engine::GameObject> preventTouch;
    // Pulses and bursts when the bar fills a check point.
    engine::Ref<engine::RectTransform> panelCurrentCheckPointNumber;
    engine::Ref<engine::GameObject> particle;

    static constexpr float RowHeight = 150;
    static constexpr float CheckpointAnimationDuration = 0.15f;
    // The fill of a complete mission on the progress bar.
    static constexpr float FullProgress = 0.8f;

    void Awake() override;
    // Progress view: "{0}/{1}" with the progress capped at the target, bar at FullProgress x progress / target.
    void SetProgressView(int checkPointIndex, int progress, int target);
    // Scrolls so the row (or the bonus bank, index -1) is centred, at once or over `duration` after `delay`.
    void CenterOnRow(int rowIndex, int rowCount, float duration, float delay);
    void UpdateButtonActive(bool passActive, bool seasonRunning);
    // The burst shows for 0.6 s; a second one restarts it.
    void PlayParticle();
    void PulseNumber();
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class MissionPassPanelShop : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::RectTransform> panelMain;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<engine::Text> textPrice;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::RectTransform> parentLayoutGroup;
    int maximumItemPerRow = 4;
    float fadeOutDuration = 0.1f;
    // Runs once when the panel closes.
    std::function<void()> onClosePopup;

    void Awake() override;
    bool IsOpen() const;
    void OnEnter();
    void OnExit();
    void CreateListReward(const std::vector<RewardData>& totals);
    // The store's price and the season's premium totals.
    void Fill();
    // The buy button asks the store only (`inContinue`: the click is counted for the continue screen); `onOutcome`
    // hears whether the pass was granted.
    void BindBuy(bool inContinue, std::function<void(bool granted)> onOutcome);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    std::vector<engine::Ref<engine::GameObject>> _items;
};

class MissionPassPanelInfo : public engine::Component {
  public:
    engine::Ref<engine::Image> imageOverlay;
    std::vector<engine::Ref<engine::RectTransform>> images;
    engine::Ref<engine::RectTransform> textDescription;
    engine::Ref<engine::Button> buttonClose;
    float AnimationDuration = 0.2f;
    float AnimationDurationDiff = 1;

    void Awake() override;
    bool IsOpen() const;
    void OnEnter();
    void OnExit();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class MissionPassPopupNotEnoughLevel : public engine::Component {
  public:
    engine::Ref<engine::Text> textMission;
    engine::Ref<engine::Button> button;

    void OnEnter(const MissionPassConfigData& data, int levelRequired);
    static std::string Text(const MissionPassConfigData& data, int levelRequired);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
