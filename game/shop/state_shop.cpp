/*
 * Shows one shared shop content in two places. `StateShop` builds it on waking and sets it up for
 * the home on each entry; `PopupShop` looks up that view, moves the same content into its own
 * container while open and hands it back when its close button is tapped. Because the content has
 * one parent at a time, each place moves it first and then sets it up for its location. Both pass
 * on frame updates only while visible.
 */
#include "game/shop/state_shop.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/shop/shop_content_controller.h"
#include "game/shop/state_team_offer.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/state_setting.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/screen_fitting.h"

namespace game {

// ---- the Shop view -------------------------------------------------------------------------------------------

void StateShop::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* view = go->AddComponent<StateShop>();
    ReadGameViewFields(view, fields, ctx);
    ctx.Part<ScaleView>(fields, "scaleView", view, [view](ScaleView* v) { view->scaleView = v; });
}

engine::RectTransform* StateShop::ContentHolder() const {
    if (scaleView && scaleView->RectTrans()) return scaleView->RectTrans();
    return gameObject()->GetComponent<engine::RectTransform>();
}

void StateShop::Awake() {
    engine::GameObject* built = LayoutBuilder::Build("Layouts/ShopContent", ContentHolder());
    if (built) shopContentController = built->GetComponentInChildren<ShopContentController>(true);
    // The view still opens without its content: the later steps test the pointer and leave the
    // content's part out.
    if (!shopContentController) engine::Log::Error("StateShop: Layouts/ShopContent has no ShopContentController");
}

void StateShop::Update() {
    if (IsVisible() && shopContentController) shopContentController->UpdateFunction();
}

void StateShop::SilentInit(bool force) {
    // A repeated call does nothing unless forced, so the content is not set up again for a view
    // that is already initialised.
    if (isInit && !force) return;
    GameView<ViewID>::SilentInit(force);
    if (shopContentController) shopContentController->SetupOnOpenShop(ShopContentController::ShopLocation::Home);
    engine::Log::Info(std::string("---StateShop SilentInit:force=") + (force ? "True" : "False"));
}

void StateShop::OnEnter(bool isAnim, bool isSlide) {
    if (shopContentController) {
        // The content may still sit in the shop popup, whose `OnExit` does not return it, so the
        // view takes it back before setting it up.
        shopContentController->MoveContentTo(ContentHolder(), false);
        shopContentController->SetupOnOpenShop(ShopContentController::ShopLocation::Home);
    }
    if (auto* views = ViewManager::I()) {
        // Everything is switched on first and the unwanted parts off after it; the other way
        // round, the last call would bring them back.
        views->SetActiveTaskbarComponent(TaskBarComp::All, true);
        views->SetActiveTaskbarComponent(TaskBarComp::Heart, false);
        views->SetActiveTaskbarComponent(TaskBarComp::Mail, false);
        views->SetActiveTaskbarComponent(TaskBarComp::Setting, false);
        views->SetActiveAddCoinIcon(false);
    }
    GameView<ViewID>::OnEnter(isAnim, isSlide);
}

void StateShop::OnExit(bool isAnim, bool isSlide) {
    (void)isAnim;
    (void)isSlide;
    if (shopContentController) shopContentController->SetupOnHideShop();
    StateSetting::OnClose().Raise();
    // The bar as it was before the shop trimmed it; the next view sets its own on entry.
    if (auto* views = ViewManager::I()) {
        views->SetActiveTaskbarComponent(TaskBarComp::All, true);
        views->SetActiveAddCoinIcon(true);
    }
}

void StateShop::OnBoughtTeamOffer(const std::string& bundleName) {
    engine::Log::Info("--- OnBoughtTeamOffer: " + bundleName);
    bool playAnim = false;
    // Outside a level the purchase leads to the home view and the reward flight plays there.
    // During a level the player stays in place and the grant runs without the flight.
    if (auto* views = ViewManager::I(); views && !views->IsInGameView()) {
        views->ChangeToHomeView(false, true);
        playAnim = true;
    }
    StateTeamOffer::OnBoughtTeamOffer(bundleName, playAnim);
}

// ---- the shop popup ------------------------------------------------------------------------------------------

void PopupShop::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* popup = go->AddComponent<PopupShop>();
    ReadGamePopupFields(popup, fields, ctx);
    ctx.Part<engine::RectTransform>(fields, "container", popup,
                                    [popup](engine::RectTransform* r) { popup->container = r; });
}

void PopupShop::Awake() {
    engine::Ref<PopupShop> self(this);
    if (auto* close = FindPart<engine::Button>(this, "Panel/buttonClose"))
        close->onClick.AddListener([self] {
            if (self) self->OnCloseClicked();
        });
}

void PopupShop::Update() {
    if (IsVisible() && shopContentController) shopContentController->UpdateFunction();
}

void PopupShop::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;
    // Looked up on the first opening that finds a shop view, then kept. Without a view the popup
    // opens with no content.
    if (!shopContentController)
        if (auto* view = engine::FindObjectOfType<StateShop>(true)) shopContentController = view->ShopContent();
    if (shopContentController) {
        // Must be read before the move below; afterwards the scroll view's parent would be this
        // popup's own container and there would be no way back.
        _previousParent = shopContentController->scrollView ? shopContentController->scrollView->transform()
                                                                  ->parent()
                                                                  ->gameObject()
                                                                  ->GetComponent<engine::RectTransform>()
                                                            : nullptr;
        shopContentController->MoveContentTo(container.get(), true);
        shopContentController->SetupOnOpenShop(ShopContentController::ShopLocation::Popup);
    }
    GamePopup::OnEnter(isAnim, false);
}

void PopupShop::OnExit(bool isAnim, bool isSlide) {
    (void)isAnim;
    (void)isSlide;
    // Leaves without animation or slide, whatever was asked, and does not touch the content;
    // giving it back is the work of `OnCloseClicked`.
    GamePopup::OnExit(false, false);
}

// Tells the content it is being hidden, closes the popup and only then moves the content back, so
// the hide step runs while the content is still in the popup.
void PopupShop::OnCloseClicked() {
    if (shopContentController) shopContentController->SetupOnHideShop();
    StateSetting::OnClose().Raise();
    if (auto* popups = PopupManager::I()) popups->ClosePopup(PopupID::Shop, true);
    if (!shopContentController) return;
    if (_previousParent) {
        shopContentController->MoveContentTo(_previousParent.get(), false);
        auto* view = engine::FindObjectOfType<StateShop>(true);
        if (view && view->IsVisible()) {
            // The shop view is showing behind the popup and the hide step above has just shut its
            // content down, so it is set up again for the home.
            shopContentController->SetupOnOpenShop(ShopContentController::ShopLocation::Home);
            return;
        }
    }
    // Reached when the shop view is not showing or the old parent is gone: nobody sees the
    // content, so its bundles are switched off.
    shopContentController->DisableAllBundles();
}

}  // namespace game
