#pragma once
// The crown rush ("Harvest Basket"): a three-step streak of wins shown as a crown and p/3.
// - `CrownRushTab`: the tab of the pre-level and fail popups; at display level 20 the progress is set to 1 first.
// - `LoseCrownRushPanel`: the warning that giving up loses the basket ("x" and p on each booster amount).
// - `StateCrownRushDetails` (popup `CrownRushDetails`): closing it sends the basket tutorial's "complete" once.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "game/app/screens/game_view.h"
#include "game/app/screens/layout_builder.h"

namespace engine {
class GameObject;
class Image;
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

    void UpdateUI();
    void UpdateLockStatus();
};

class LoseCrownRushPanel : public engine::Component {
  public:
    engine::Ref<engine::GameObject> meritBonusObject;
    std::vector<engine::Ref<engine::Text>> boosterAmountTxt;
    engine::Ref<engine::Image> crownRushIcon;
    std::vector<engine::SpritePtr> crownSprites;

    void TurnOnLoseCrownRushPanel();
    void HideLoseWarning();
};

class StateCrownRushDetails : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void OnEnter(bool isAnim, bool /*isSlide*/) override { GamePopup::OnEnter(isAnim, false); }
    void OnCloseClicked();
    void UpdateCrownRushUI() {}
};

}  // namespace game
