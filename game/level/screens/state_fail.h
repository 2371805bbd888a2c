#pragma once
// `StateFail`: the popup of a lost level (popup `Fail`), opened by the continue popups' no-thanks and by a confirmed
// restart; the life was taken by the popup that opened it. Try Again restarts the level at once when the player has
// a life (after an interstitial ad), else opens the lives popup; Close goes home after an interstitial.
//
// Rules:
// - Entry sets the gameplay state to Null and the title and button to "Failed!" / "Try Again"; the lives popup
//   switches them to "Level N" / "Play" once it has refilled lives.
// - Try Again never takes a life. Without a life (and without unlimited lives) it opens the lives popup and gives
//   both buttons back 0.15 s later.
// - Both buttons are disabled from the first press until the next entry.
// - The pre-level popup's booster toggles and harvest-basket tab move under this popup's content box on entry. The
//   tab shows only once the basket is unlocked (as the pre-level popup counts it), with the basket's loss played and
//   the taller crown-rush layout; otherwise it is hidden and the plain layout is used. Both layouts are values of
//   the popup's layout; the crown-rush one is taller ("panelCrownHeight") to hold the harvest-basket result.
// - While the tab sits in this popup it wears this popup's colours ("crownRushTabLook": part path below the tab ->
//   colour); the pre-level popup's own are put back when this popup is left.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class SharablePopupResizeAssistant;
class ShoppingBasketCompleteLevel;

class StateFail : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    static engine::Event<>& OnRestartPress();
    static engine::Event<>& OnStateEnter();

    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    void OnRestartClicked();
    void OnHomeClicked();
    // Restarts the level (no life taken here).
    void ChangeState();
    void ChangeToTryAgain();
    // Title "Level N", button "Play" (the lives popup after a refill).
    void ChangeToNormal();

    engine::Text* title() const { return title_.get(); }
    engine::Text* buttonTxt() const { return buttonTxt_.get(); }
    ShoppingBasketCompleteLevel* shoppingBasket() const { return shoppingBasket_.get(); }

  private:
    void SetButtons(bool interactable);
    void ApplyLayout(bool crownRush);
    // Paints the borrowed harvest-basket tab in this popup's colours, or gives it its own back.
    void WearTabLook(bool ours);
    engine::Ref<engine::Text> title_, buttonTxt_;
    engine::Ref<engine::Button> buttonClose_, buttonTryAgain_;
    engine::Ref<engine::RectTransform> cell_, description_, preBoosterPlacement_;
    engine::Ref<SharablePopupResizeAssistant> sharablePopupResizeAssistant_;
    engine::Ref<ShoppingBasketCompleteLevel> shoppingBasket_;
    engine::Ref<engine::RectTransform> panel_;
    engine::Ref<engine::GameObject> cloudQuestItem_;
    float panelOriginalHeight_ = 0, panelCrownHeight_ = 0;  // 0: the layout leaves the panel's height alone
    std::vector<std::pair<std::string, engine::Color>> tabLook_;
    // The tab's images this popup painted, with their own colours.
    std::vector<std::pair<engine::Ref<engine::Image>, engine::Color>> tabOwnColors_;
};

}  // namespace game
