#pragma once
// The crown rush ("Harvest Basket"): a three-step streak of wins shown as a crown and p/3.
// - `CrownRushTab`: the tab of the pre-level and fail popups; at display level 20 the progress is set to 1 first.
// - `LoseCrownRushPanel`: the warning that giving up loses the basket ("x" and p on each booster amount).
// - `StateCrownRushDetails` (popup `CrownRushDetails`): closing it sends the basket tutorial's "complete" once.
// - `CrownRushAnimator` with one `CrownUI` a crown: a crown pops in along three path points (after the home's win
//   animations), turning to -37 degrees, then its shine sweeps once; `ResetAll` puts every shown crown back.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/ui/sprite.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ShineEffect;
class Text;
}  // namespace engine

namespace game {

class CrownRushTab : public engine::Component {
  public:
    static constexpr int kSteps = 3;
    static constexpr int kUnlockLevel = 20;
    engine::Ref<engine::Image> crownIcon, crownProgress, lightBG;
    engine::Ref<engine::Text> textProgress, textTitle;
    std::vector<engine::SpritePtr> crownImages;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void UpdateUI();
    void UpdateLockStatus();
};

class LoseCrownRushPanel : public engine::Component {
  public:
    engine::Ref<engine::GameObject> meritBonusObject;
    std::vector<engine::Ref<engine::Text>> boosterAmountTxt;
    engine::Ref<engine::Image> crownRushIcon;
    std::vector<engine::SpritePtr> crownSprites;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void TurnOnLoseCrownRushPanel();
    void HideLoseWarning();
};

class LightEffectNoLoop;

// The shine of one crown: the flashes once, then one sweep of the shine over `duration` seconds. The swept time is
// never reset, so only the first `duration` seconds of shine in the crown's life sweep; later starts only flash.
class CrownUI : public engine::Component {
  public:
    float duration = 1;  // seconds of the sweep
    engine::Ref<engine::ShineEffect> shiny;
    std::vector<engine::Ref<LightEffectNoLoop>> blink;
    float currentTime = 0;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void StartAnimation();
    void StopAnimation();
    void ResetShiningLocation();

  private:
    engine::Routine C_Shine();
    engine::Routine routine_;
};

class CrownRushAnimator : public engine::Component {
  public:
    static constexpr float kRestAngle = -37;  // degrees about the depth axis, where a crown settles
    static constexpr float kTiltAngle = 27;
    static constexpr float kHiddenAlpha = 0.1f;

    std::vector<engine::Ref<engine::RectTransform>> points;  // the path, at least three
    std::vector<engine::Ref<engine::RectTransform>> crowns;  // one a progress step
    std::vector<engine::Ref<engine::Image>> crownImages;
    std::vector<engine::Ref<CrownUI>> crownUIs;
    std::vector<engine::Vector2> originalPos;  // each crown's resting anchored position

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    int LastestCrownLevel() const { return lastestCrownLevel; }
    // Crown `crownLevel` (1-based) at its place at once, or popped in along the path.
    void PlayAnimationCrown(int crownLevel, bool instant);
    void ResetAll();

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine C_PlayCrown(int index, int crownLevel);
    int lastestCrownLevel = 0;
    bool positionsStored_ = false;
};

class StateCrownRushDetails : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool /*isSlide*/) override { GamePopup::OnEnter(isAnim, false); }
    void OnCloseClicked();
    void UpdateCrownRushUI() {}
};

}  // namespace game
