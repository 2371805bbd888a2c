#include "game/level/screens/state_prebooster.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/app/screens/popup_manager.h"
#include "game/app/screens/screens.h"
#include "game/app/screens/state_manager.h"
#include "game/app/screens/view_manager.h"
#include "game/data/game_data.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/home/state_home.h"
#include "game/level/booster_manager.h"
#include "game/level/boosters/pre_booster_button.h"
#include "game/level/clock_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/screens/screen_parts.h"
#include "game/level/transition_loading_controller.h"

namespace game {
namespace {
struct Events {
    engine::Event<> preEnter, enter;
};
Events g_events;
engine::StaticReset g_reset([] { g_events = Events{}; });
}  // namespace

using namespace level_screens;

engine::Event<>& StatePrebooster::OnStatePreEnter() { return g_events.preEnter; }
engine::Event<>& StatePrebooster::OnStateEnter() { return g_events.enter; }

void StatePrebooster::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StatePrebooster>(), fields, ctx);
}

StatePrebooster* StatePrebooster::Get() {
    PopupManager* popups = PopupManager::instance();
    if (!popups || !popups->EnsureRegistered(PopupID::PreBooster)) return nullptr;
    return popups->GetPopup<StatePrebooster>(PopupID::PreBooster);
}

void StatePrebooster::Awake() {
    engine::Ref<StatePrebooster> self(this);
    levelText_ = FindPart<engine::Text>(this, "Panel/levelText");
    cell_ = FindPart<engine::RectTransform>(this, "Panel/cell");
    preBoosterPlacement_ = FindPart<engine::RectTransform>(this, "Panel/cell/preBoosterPlacement");
    playButton_ = BindButton(this, "Panel/playButton", [self] {
        if (self) self->OnPlayClicked();
    });
    closeButton_ = BindButton(this, "Panel/closeButton", [self] {
        if (self) self->OnCloseClicked();
    });
    if (StateManager* registry = StateManager::I()) registry->PreBooster = this;
}

void StatePrebooster::MoveSharedBoosters(engine::Transform* cell) {
    if (!preBoosterPlacement_ || !cell) return;
    preBoosterPlacement_->SetParent(cell, false);
    preBoosterPlacement_->SetLocalScale({1, 1, 1});
    preBoosterPlacement_->SetAnchoredPosition({0, 0});
    for (PreBoosterButton* button : BoosterManager::PreBoosterButtons()) button->CheckUnlockUI();
}

void StatePrebooster::SetButtons(bool interactable) {
    SetInteractable(playButton_.get(), interactable);
    SetInteractable(closeButton_.get(), interactable);
}

void StatePrebooster::OnEnter(bool isAnim, bool isSlide) {
    PreBoosterButton::LastPositionShow = PopupID::PreBooster;
    OnStatePreEnter().Raise();
    GameRefManager* flow = GameRefManager::I();
    if (!flow->DataAvailable) flow->PrepareLevel(false);
    MoveSharedBoosters(cell_.get());
    SetButtons(true);
    SetText(levelText_.get(), PaddedLevelText(GameData::GetCurrentDisplayLevel()));
    OnStateEnter().Raise();
    SetOpacity(this, 1);
    GamePopup::OnEnter(isAnim, isSlide);
}

void StatePrebooster::OnExit(bool isAnim, bool isSlide) {
    GamePopup::OnExit(isAnim, isSlide);
    FadeOut(this);
}

void StatePrebooster::OnCloseClicked() {
    if (!AcceptPress(closeButton_.get())) return;
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup(PopupID::PreBooster);
}

void StatePrebooster::OnPlayClicked(LevelStartPlacement placement, bool isAnim) {
    (void)isAnim;  // the in-level view is always entered with animation
    GameRefManager* flow = GameRefManager::I();
    if (!flow->DataAvailable) {
        engine::Log::Warning("StatePrebooster: Play with no prepared level, preparing it now");
        flow->PrepareLevel(false);
    }
    flow->PrepareTransitionLoading(false);
    engine::Ref<StatePrebooster> self(this);
    StartRoutine(RunStartLevel(placement, PopupID::PreBooster, [self](bool on) {
        if (self) self->SetButtons(on);
    }));
}

engine::Routine StatePrebooster::RunStartLevel(LevelStartPlacement placement, PopupID popup,
                                               std::function<void(bool)> setButtons) {
    TransitionLoadingController* screen = TransitionLoadingController::instance();
    if (screen && !screen->IsFirstLevel()) co_await engine::Wait::RealSeconds(screen->fadeInDuration);
    GameRefManager* flow = GameRefManager::I();
    if (!flow->DataAvailable || !flow->CurrentLevelData) {
        engine::Log::Error("StatePrebooster: no level data to start; closing the transition screen");
        if (TransitionLoadingController* s = TransitionLoadingController::instance()) s->ResetTransLoading();
        if (setButtons) setButtons(true);
        co_return;
    }
    if (StateHome* home = StateHome::instance()) home->OnPlayInGame();
    if (setButtons) setButtons(false);
    flow->clockController._Reset();
    if (auto* weekly = WeeklyChallenge::WeeklyChallengeManager::I()) weekly->EnterHomeScreen(false);
    if (ViewManager* views = ViewManager::instance()) views->ChangeToGameView(true);
    flow->OnChangeGameState(GamePlayState::Play);
    co_await engine::Wait::NextFrame();
    flow->OnPlayClicked(placement);
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup(popup);
}

}  // namespace game
