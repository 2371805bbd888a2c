#pragma once
// The two places the shop content shows: the Shop main view (`StateShop`, built with the content from
// "Layouts/ShopContent") and the shop popup (`PopupShop`, which borrows the content while open and gives it back).
#include "engine/core/object.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/screens.h"

namespace engine {
class RectTransform;
}

namespace game {

class ScaleView;
class ShopContentController;

class StateShop : public GameView<ViewID> {
  public:
    engine::Ref<ShopContentController> shopContentController;
    engine::Ref<ScaleView> scaleView;  // its rectangle holds the content, kept clear of the bottom bar

    ShopContentController* ShopContent() const { return shopContentController.get(); }
    // The rectangle the content sits in: the fitted one, or the view's own without a fit.
    engine::RectTransform* ContentHolder() const;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void Update() override;
    void SilentInit(bool force) override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    // Grant hook of the team-offer bundles shown in the shop.
    void OnBoughtTeamOffer(const std::string& bundleName);
};

class PopupShop : public GamePopup {
  public:
    engine::Ref<ShopContentController> shopContentController;
    engine::Ref<engine::RectTransform> container;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void Update() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    void OnCloseClicked();

  private:
    engine::Ref<engine::RectTransform> _previousParent;
};

}  // namespace game
