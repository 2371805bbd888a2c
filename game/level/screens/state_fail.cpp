/*
 * Runs the popup for a lost level. OnEnter borrows the booster buttons and the harvest-basket tab
 * from the pre-level popup, lays the panel out in its plain or crown-rush form and reports the
 * loss. Because the tab is shared, its colours are swapped on entry and given back in OnExit. The
 * player leaves by retrying, which needs a heart and ends in ChangeState, or by closing, which
 * quits the level; both pass through an interstitial call. Two static events announce the entry
 * and the restart to listeners elsewhere.
 */
#include "game/level/screens/state_fail.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/audio/audio_system.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/gameplay/level/game_mode_base.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/booster_manager.h"
#include "game/level/boosters/pre_booster_button.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/screens/level_loss.h"
#include "game/level/screens/screen_parts.h"
#include "game/level/screens/state_prebooster.h"
#include "game/level/shopping_basket_complete_level.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/widgets/screen_fitting.h"

namespace game {

using namespace level_screens;

namespace {
// Kept outside the popup so that listeners can subscribe without having an instance of it.
struct Events {
    engine::Event<> restartPress, enter;
};
Events g_events;
// A reset swaps in fresh events and so drops every listener; they have to subscribe again
// afterwards.
engine::StaticReset g_reset([] { g_events = Events{}; });
// Seconds until the buttons work again after a retry refused for lack of hearts.
constexpr float kButtonsBackAfter = 0.15f;
}  // namespace

engine::Event<>& StateFail::OnRestartPress() { return g_events.restartPress; }
engine::Event<>& StateFail::OnStateEnter() { return g_events.enter; }

void StateFail::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateFail>(), fields, ctx);
    // The plain and the crown-rush layouts.
    auto* sizes = go->AddComponent<SharablePopupResizeAssistant>();
    // The values come in pairs, one for the plain layout and one for crown rush; ApplyLayout picks
    // one side of each pair.
    ctx.Read(fields, "cellOriginalPosY", sizes->cellOriginalPosY);
    ctx.Read(fields, "cellOriginalHeight", sizes->cellOriginalHeight);
    ctx.Read(fields, "cellCrownPosY", sizes->cellCrownPosY);
    ctx.Read(fields, "cellCrownHeight", sizes->cellCrownHeight);
    ctx.Read(fields, "preBoosterPlacementOrgPosY", sizes->preBoosterPlacementOrgPosY);
    ctx.Read(fields, "preBoosterPlacementCrownPosY", sizes->preBoosterPlacementCrownPosY);
    ctx.Read(fields, "actionButtonOrgPosY", sizes->actionButtonOrgPosY);
    ctx.Read(fields, "actionButtonCrownPosY", sizes->actionButtonCrownPosY);
    ctx.Read(fields, "desOrgPosY", sizes->desOrgPosY);
    ctx.Read(fields, "desCrownPosY", sizes->desCrownPosY);
    auto* fail = go->GetComponent<StateFail>();
    ctx.Read(fields, "panelOriginalHeight", fail->panelOriginalHeight_);
    ctx.Read(fields, "panelCrownHeight", fail->panelCrownHeight_);
    // Optional. Each key is the path of an image inside the tab and each value the colour it wears
    // while this popup is open.
    if (auto it = fields.find("crownRushTabLook"); it != fields.end()) {
        if (!it->is_object()) ctx.FieldError("crownRushTabLook", "an object of part paths and colours");
        // The type is tested again in the loop condition, so a field of the wrong kind is reported
        // above and then not walked through.
        for (auto part = it->begin(); it->is_object() && part != it->end(); ++part) {
            engine::Color color;
            // An entry that does not read as a colour is left out; the others still apply.
            if (ctx.Read(*it, part.key().c_str(), color)) fail->tabLook_.emplace_back(part.key(), color);
        }
    }
}

void StateFail::Awake() {
    engine::Ref<StateFail> self(this);
    title_ = FindPart<engine::Text>(this, "Panel/title");
    cell_ = FindPart<engine::RectTransform>(this, "Panel/cell");
    description_ = FindPart<engine::RectTransform>(this, "Panel/description");
    panel_ = FindPart<engine::RectTransform>(this, "Panel");
    cloudQuestItem_ = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/cloudQuestItem");
    sharablePopupResizeAssistant_ = gameObject()->GetComponent<SharablePopupResizeAssistant>();
    if (auto* basket = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/ShoppingBasket")) {
        shoppingBasket_ = basket->GetComponent<ShoppingBasketCompleteLevel>();
        // The layout may supply only the slot object; the component that fills it is then added
        // here.
        if (!shoppingBasket_) shoppingBasket_ = basket->AddComponent<ShoppingBasketCompleteLevel>();
    }
    buttonTryAgain_ = BindButton(this, "Panel/buttonTryAgain", [self] {
        if (self) self->OnRestartClicked();
    });
    buttonTxt_ = FindPart<engine::Text>(this, "Panel/buttonTryAgain/Label");
    buttonClose_ = BindButton(this, "Panel/buttonClose", [self] {
        if (self) self->OnHomeClicked();
    });
    if (StateManager* registry = StateManager::I()) registry->StateFail = this;
}

// Both buttons switch together, so taking one way out also blocks the other while an ad or a popup
// is coming up.
void StateFail::SetButtons(bool interactable) {
    SetInteractable(buttonClose_.get(), interactable);
    SetInteractable(buttonTryAgain_.get(), interactable);
}

// Order matters here: the shared boosters move in and the tab is set up first, then the tab is
// painted and the layout applied to what is now in place. The base class entry comes last, once
// the content is ready.
void StateFail::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;  // entered without slide
    PreBoosterButton::LastPositionShow = PopupID::Fail;
    SetButtons(true);
    LevelLoss::ShowWinStreakWarning(cloudQuestItem_.get());
    StatePrebooster* pre = StatePrebooster::Get();
    if (pre) pre->MoveSharedBoosters(cell_.get());
    // Fetched on every entry, because ApplyLayout has to position it. It is null when there is no
    // pre-level popup.
    preBoosterPlacement_ = pre ? pre->preBoosterPlacement() : nullptr;
    const bool crownRush = StatePrebooster::IsCrownRushUnlocked();
    if (pre && crownRush)
        pre->SetUpCrownRushTab();
    else if (pre)
        pre->HideCrownRushTab();
    // Painted after the tab has been set up, so this popup's colours are the last ones written.
    WearTabLook(true);
    ApplyLayout(crownRush);
    // "Try again with boosters" only says something while a booster below it can be picked.
    bool anyUnlocked = false;
    // One unlockable booster is enough to keep the line; with none, or with no buttons at all, it
    // is hidden.
    for (PreBoosterButton* button : BoosterManager::PreBoosterButtons())
        anyUnlocked = anyUnlocked || button->IsUnlockable();
    if (description_) description_->gameObject()->SetActive(anyUnlocked);
    if (crownRush && shoppingBasket_) {
        // False selects the lost-level form of the basket result; the win popup passes true to the
        // same calls.
        shoppingBasket_->SetupData(false);
        shoppingBasket_->OnPlayAnimation(false);
    }
    OnStateEnter().Raise();
    GameRefManager::I()->OnChangeGameState(GamePlayState::Null);
    AudioSystem::PlaySFX("Game Over Cartoon 6", 0.294f);
    SetOpacity(this, 1);
    ChangeToTryAgain();
    level_screens::ShowMultiplyLabel(this, false);
    LevelLoss::ReportLevelFail();
    GamePopup::OnEnter(isAnim, false);
}

// Gives back any colours taken earlier, then, if asked, saves the tab's own colours and paints
// over them. Restoring first means two calls in a row with true cannot store this popup's paint as
// the tab's own colour.
void StateFail::WearTabLook(bool ours) {
    for (auto& [image, color] : tabOwnColors_)
        if (image) image->color = color;
    tabOwnColors_.clear();
    // With false, or without a pre-level popup, the work ends after the restore.
    StatePrebooster* pre = ours ? StatePrebooster::Get() : nullptr;
    engine::Component* tab = pre ? pre->crownRushTab() : nullptr;
    if (!tab) return;
    for (const auto& [path, color] : tabLook_) {
        auto* image = LayoutContext::FindIn<engine::Image>(tab->gameObject(), path);
        if (!image) {
            engine::Log::Warning("StateFail: the harvest-basket tab has no image '" + path + "' to paint");
            continue;
        }
        // The original colour is saved before it is overwritten; it is the only copy there is to
        // restore from.
        tabOwnColors_.emplace_back(image, image->color);
        image->color = color;
    }
}

void StateFail::ApplyLayout(bool crownRush) {
    // The height changes only when the layout gives both values; otherwise the panel keeps its
    // own.
    if (panel_ && panelOriginalHeight_ > 0 && panelCrownHeight_ > 0)
        SharablePopupResizeAssistant::ResizeHeight(panel_.get(), crownRush ? panelCrownHeight_ : panelOriginalHeight_);
    const SharablePopupResizeAssistant* sizes = sharablePopupResizeAssistant_.get();
    if (!sizes) return;
    // The cell keeps its horizontal place and only moves up or down, while the parts positioned
    // below are set to x = 0.
    if (cell_)
        SharablePopupResizeAssistant::SetAnchorPosition(
            cell_.get(), {cell_->anchoredPosition().x, crownRush ? sizes->cellCrownPosY : sizes->cellOriginalPosY});
    SharablePopupResizeAssistant::ResizeHeight(cell_.get(),
                                               crownRush ? sizes->cellCrownHeight : sizes->cellOriginalHeight);
    SharablePopupResizeAssistant::SetAnchorPosition(
        preBoosterPlacement_.get(),
        {0, crownRush ? sizes->preBoosterPlacementCrownPosY : sizes->preBoosterPlacementOrgPosY});
    if (buttonTryAgain_)
        SharablePopupResizeAssistant::SetAnchorPosition(
            dynamic_cast<engine::RectTransform*>(buttonTryAgain_->transform()),
            {0, crownRush ? sizes->actionButtonCrownPosY : sizes->actionButtonOrgPosY});
    SharablePopupResizeAssistant::SetAnchorPosition(description_.get(),
                                                    {0, crownRush ? sizes->desCrownPosY : sizes->desOrgPosY});
}

void StateFail::OnExit(bool isAnim, bool isSlide) {
    GamePopup::OnExit(false, isSlide);
    (void)isAnim;
    if (shoppingBasket_) shoppingBasket_->OnResetShoppingBasketAnim();
    // Returns the tab's colours as this popup leaves, so the pre-level popup does not show it in
    // borrowed paint.
    WearTabLook(false);
    FadeOut(this);
}

void StateFail::ChangeToTryAgain() {
    SetText(title_.get(), "Failed!");
    SetText(buttonTxt_.get(), "Try Again");
}

void StateFail::ChangeToNormal() {
    SetText(title_.get(), "Level " + std::to_string(GameData::GetCurrentDisplayLevel()));
    SetText(buttonTxt_.get(), "Play");
}

// A retry needs unlimited hearts or at least one heart. The restart itself waits in the ad
// callback; without a heart the lives popup opens instead.
void StateFail::OnRestartClicked() {
    if (!AcceptPress(buttonTryAgain_.get())) return;
    SetButtons(false);
    if (Heart::isUnlimitHeartTime() || Heart::GetHeart() >= 1) {
        engine::Ref<StateFail> self(this);
        ShowInterstitial("iv_restart_level", [self] {
            if (self) self->ChangeState();
        });
        return;
    }
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(PopupID::Lives);
    engine::Ref<StateFail> self(this);
    // This popup stays open under the lives popup, so its buttons must come back. The 0.15 s delay
    // keeps a quick second tap from asking again at once.
    engine::Tweens::DelayedCall(kButtonsBackAfter, [self] {
        if (self) self->SetButtons(true);
    });
}

// Clears what the lost attempt left, prepares the level and only then raises the restart event, so
// listeners find it prepared. The controller restarts after them, and StartLevel comes last.
void StateFail::ChangeState() {
    GameRefManager* flow = GameRefManager::I();
    if (PopupManager* popups = PopupManager::instance()) popups->CloseAllPopups();
    flow->OnChangeGameState(GamePlayState::Play);
    if (flow->cardController) flow->cardController->ClearCardStackAndIcon();
    flow->ClearDraggableObjectsAndRelatedEffects();
    flow->PrepareLevel(true);
    OnRestartPress().Raise();
    if (LevelController* lc = LevelController::instance.get()) lc->RestartLevel();
    // The stored level counts from 0 here, so a value of 4 is traced as level 5.
    engine::GameTrace::Emit("level_restarted", {{"level", flow->CurrentLevel + 1}});
    // The placement marks this start as a retry after a loss; the start after the very first win
    // uses Next.
    flow->StartLevel(LevelStartPlacement::Fail);
}

void StateFail::OnHomeClicked() {
    if (!AcceptPress(buttonClose_.get())) return;
    SetButtons(false);
    if (PopupManager* popups = PopupManager::instance()) popups->CloseAllPopups();
    // The popups are already closed when this callback runs, so it captures nothing from this one.
    // A current game mode handles the quit itself; without one the level flow does.
    ShowInterstitial("iv_fail_level", [] {
        if (GameModeBase* mode = LevelController::GameMode)
            mode->OnQuitLevel();
        else
            GameRefManager::I()->OnQuitGameplay();
    });
}

}  // namespace game
