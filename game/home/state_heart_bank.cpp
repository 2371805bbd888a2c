/*
 * Runs a two-tab view in which one of two panels is shown at a time. `Awake` finds the parts by
 * their layout paths and wires the tab clicks to `ChangeView`, which sets tabs, looks and panels
 * together. The parts are checked for null at each use.
 */
#include "game/home/state_heart_bank.h"

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "game/home/rewards/collection_pack_view.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/ui_component_multi_state.h"

namespace game {
namespace {

// The current tab cannot be pressed again, so "Disable" is the look of the other tab, the one that
// still takes clicks.
void ShowTab(engine::Button* tab, UIComponentMultiState* looks, bool current) {
    if (tab) tab->SetInteractable(!current);
    if (!looks) return;
    // The list of looks is filled on first use, before one is asked for by its ID.
    if (looks->States().empty()) looks->UpdateListState();
    looks->ShowStateForID(current ? "Selected" : "Disable");
}

}  // namespace

void StateHeartBank::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGameViewFields(go->AddComponent<StateHeartBank>(), fields, ctx);
}

void StateHeartBank::Awake() {
    _packView = FindPart<UICollectionPackView>(this, "Panel/PackView");
    _cupView = FindPart<engine::GameObject>(this, "Panel/CupView");
    _btnThemes = FindPart<engine::Button>(this, "Panel/Tabs/Themes");
    _btnCup = FindPart<engine::Button>(this, "Panel/Tabs/Cup");
    _btnThemesMultiState = FindPart<UIComponentMultiState>(this, "Panel/Tabs/Themes/Looks");
    _btnCupMultiState = FindPart<UIComponentMultiState>(this, "Panel/Tabs/Cup/Looks");
    // The click handlers hold a checked reference, so a click after this view is destroyed does
    // nothing.
    engine::Ref<StateHeartBank> self(this);
    if (_btnThemes)
        _btnThemes->onClick.AddListener([self] {
            if (self) self->OnClickThemes();
        });
    if (_btnCup)
        _btnCup->onClick.AddListener([self] {
            if (self) self->OnClickCup();
        });
}

void StateHeartBank::SilentInit(bool force) {
    if (!isInit || force) GameView<ViewID>::SilentInit(force);
}

void StateHeartBank::OnEnter(bool isAnim, bool isSlide) {
    GameView<ViewID>::OnEnter(isAnim, isSlide);
    SetUpTaskBarUI();
    if (_packView) _packView->UpdatePackItems();
    // Each entry starts on the themes tab, whichever tab was left open.
    ChangeView(eHeartBankView::Themes);
}

void StateHeartBank::ChangeView(eHeartBankView view) {
    // Both tabs and both panels follow from this one flag, so they cannot disagree.
    const bool themes = view == eHeartBankView::Themes;
    ShowTab(_btnThemes.get(), _btnThemesMultiState.get(), themes);
    ShowTab(_btnCup.get(), _btnCupMultiState.get(), !themes);
    if (_packView) _packView->gameObject()->SetActive(themes);
    if (_cupView) _cupView->SetActive(!themes);
    _currentView = view;
}

void StateHeartBank::OnRequestLivesClick() {
    if (ViewManager* views = ViewManager::instance()) views->ChangeToView(ViewID::Guild, kRequestLivesSlide);
}

void StateHeartBank::SetUpTaskBarUI() {
    ViewManager* views = ViewManager::instance();
    if (!views) return;
    // Everything goes on first and three parts go off after; in the other order they would come
    // back on.
    views->SetActiveTaskbarComponent(TaskBarComp::All, true);
    for (TaskBarComp part : {TaskBarComp::Heart, TaskBarComp::Mail, TaskBarComp::Coin})
        views->SetActiveTaskbarComponent(part, false);
}

}  // namespace game
