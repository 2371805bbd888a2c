/*
 * Drives the pause popup and the two confirmations it opens, quit and restart. Pause flips the
 * stored settings and redraws its overlays from them, so GameData holds the only copy of each
 * setting. Quit and restart count presses from zero on every entry: early presses may only swap
 * warning boxes, and the press that gets past them takes the life and records the loss through
 * LevelLoss. Quit then closes all popups and leaves the level, while restart hands over to the
 * fail popup. The handlers that finish a popup go through AcceptPress first, so a refused press
 * changes nothing.
 */
#include "game/level/screens/state_pause.h"

#include "engine/tools/game_trace.h"
#include "engine/ui/selectable.h"
#include "game/audio/audio_system.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/game_mode_base.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/screens/continue_offer.h"
#include "game/level/screens/level_loss.h"
#include "game/level/screens/level_rating_port.h"
#include "game/level/screens/screen_parts.h"
#include "game/level/screens/tournament_level_port.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"

namespace game {

using namespace level_screens;

namespace {
engine::GameObject* Find(engine::Component* screen, const std::string& path) {
    return LayoutContext::FindIn<engine::GameObject>(screen->gameObject(), path);
}
// Close and Open do nothing when there is no popup manager.
void Close(PopupID id) {
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup(id);
}
void Open(PopupID id) {
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(id);
}
}  // namespace

// ---- pause ----

void StatePause::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StatePause>(), fields, ctx);
}

void StatePause::Awake() {
    engine::Ref<StatePause> self(this);
    // Binds a button path to a member function and returns the button. The handler holds a
    // reference and tests it, so a press arriving after the popup is gone is ignored.
    auto bind = [this, self](const char* path, void (StatePause::*handler)()) {
        return BindButton(this, path, [self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    buttonClose_ = bind("Panel/buttonClose", &StatePause::OnCloseClicked);
    bind("Panel/Settings/Sound", &StatePause::OnSoundClicked);
    bind("Panel/Settings/Vibrate", &StatePause::OnVibrateClicked);
    engine::Button* music = bind("Panel/Settings/Music", &StatePause::OnMusicClicked);
    bind("Panel/Rating", &StatePause::OnRatingClicked);
    bind("Panel/Restart", &StatePause::OnRestartClicked);
    bind("Panel/Quit", &StatePause::OnQuitClicked);
    // The whole music button object is kept, not just its overlay, because OnEnter hides the
    // entire toggle when music is switched off remotely.
    musicBtn_ = music ? music->gameObject() : nullptr;
    musicDisable_ = Find(this, "Panel/Settings/Music/Off");
    soundDisable_ = Find(this, "Panel/Settings/Sound/Off");
    vibrateDisable_ = Find(this, "Panel/Settings/Vibrate/Off");
}

void StatePause::OnEnter(bool isAnim, bool isSlide) {
    SetShown(musicBtn_.get(), FirebaseRemoteConfigMgr::musicOn);
    // OnCloseClicked uses this button up through AcceptPress, so each entry has to enable it
    // again.
    SetInteractable(buttonClose_.get(), true);
    // Settings can change while the popup is closed, so the overlays are redrawn on each entry.
    UpdateFunctionButton();
    SetOpacity(this, 1);
    GamePopup::OnEnter(isAnim, isSlide);
}

void StatePause::OnExit(bool isAnim, bool isSlide) {
    GamePopup::OnExit(isAnim, isSlide);
    FadeOut(this);
}

void StatePause::UpdateFunctionButton() {
    SetShown(soundDisable_.get(), !GameData::GetIsSound());
    SetShown(musicDisable_.get(), !GameData::GetIsMusic());
    SetShown(vibrateDisable_.get(), !GameData::GetIsVibrate());
}

void StatePause::OnSoundClicked() {
    GameData::SetIsSound(!GameData::GetIsSound());
    UpdateFunctionButton();
}

void StatePause::OnVibrateClicked() {
    GameData::SetIsViBrate(!GameData::GetIsVibrate());
    UpdateFunctionButton();
}

void StatePause::OnMusicClicked() {
    // The new value is worked out once, before storing, because reading the setting again after
    // SetIsMusic would give the flipped value and reverse the choice below.
    bool on = !GameData::GetIsMusic();
    GameData::SetIsMusic(on);
    if (on)
        AudioSystem::ResumeMusic();
    else
        AudioSystem::PauseMusic();
    UpdateFunctionButton();
}

void StatePause::OnRatingClicked() {
    // The store review; the rating controller of start-up stores "rate" once the player was sent there.
    engine::GameTrace::Emit("rating_requested", {{"from", "Pause"}});
    LevelRatingPort::Get().Rate();
}

// Pause is not closed here or in OnQuitClicked, so closing either confirmation does not have to
// open it again.
void StatePause::OnRestartClicked() { Open(PopupID::Restart); }

void StatePause::OnQuitClicked() { Open(PopupID::Quit); }

void StatePause::OnCloseClicked() {
    if (!AcceptPress(buttonClose_.get())) return;
    GameRefManager* flow = GameRefManager::I();
    // The state is set to Play before the popup closes, and the flow is told to resume last, when
    // the close has already been requested.
    flow->OnChangeGameState(GamePlayState::Play);
    Close(PopupID::Pause);
    flow->OnResume(true);
}

// ---- quit ----

void StateQuit::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateQuit>(), fields, ctx);
}

void StateQuit::Awake() {
    engine::Ref<StateQuit> self(this);
    buttonQuit_ = BindButton(this, "Panel/buttonQuit", [self] {
        if (self) self->OnQuitClicked();
    });
    buttonClose_ = BindButton(this, "Panel/buttonClose", [self] {
        if (self) self->OnCloseClicked();
    });
    warningBox2_ = Find(this, "Panel/warningBox2");
    warningBox3_ = Find(this, "Panel/warningBox3");
    warningBox4_ = Find(this, "Panel/warningBox4");
    warningBoxLostTournament_ = Find(this, "Panel/warningBoxLostTournament");
    lostMultipleLabel_ = LayoutContext::FindIn<WarningLostMultipleLabel>(gameObject(), "Panel/lostMultipleLabel");
    cloudQuestItem_ = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/cloudQuestItem");
}

void StateQuit::OnEnter(bool isAnim, bool isSlide) {
    // Passed the quest item found in Awake, which is null when the layout lacks it.
    LevelLoss::ShowWinStreakWarning(cloudQuestItem_.get());
    // Starts the warnings over, so a player who backed out halfway sees them again next time. The
    // box visibility below is reset to match.
    quitClickCount_ = 0;
    SetInteractable(buttonClose_.get(), true);
    SetInteractable(buttonQuit_.get(), true);
    SetShown(warningBox2_.get(), true);
    SetShown(warningBox4_.get(), true);
    SetShown(warningBoxLostTournament_.get(), false);
    SetShown(warningBox3_.get(), false);
    if (lostMultipleLabel_) lostMultipleLabel_->Show();
    GamePopup::OnEnter(isAnim, isSlide);
}

void StateQuit::OnQuitClicked() {
    // Picks the step for this press from the press count. The two warning cases return early and
    // leave both buttons usable; anything else falls through to the actual quit. warningBox4_ is
    // not touched by any step and stays as OnEnter set it.
    switch (LevelLoss::Advance(quitClickCount_, false)) {
        case LossWarning::Basket:
            SetShown(warningBox3_.get(), true);
            SetShown(warningBox2_.get(), false);
            SetShown(warningBoxLostTournament_.get(), false);
            return;
        case LossWarning::Tournament:
            SetShown(warningBoxLostTournament_.get(), true);
            // The port fills in the box just shown, or receives null when the layout has none.
            TournamentLevelPort::Get().ShowMultiplierLost(
                warningBoxLostTournament_ ? warningBoxLostTournament_->transform() : nullptr);
            SetShown(warningBox2_.get(), false);
            SetShown(warningBox3_.get(), false);
            return;
        default:
            break;
    }
    // Placed after the warnings, so a press that only turns to the next warning does not use up
    // the button.
    if (!AcceptPress(buttonQuit_.get())) return;
    // Keeps the player from backing out once the life is being taken.
    SetInteractable(buttonClose_.get(), false);
    LevelLoss::LogLevelEnd("quit", 0);
    LevelLoss::TakeLife(LifeLoss::Quit);
    LevelLoss::RecordLoss();
    LevelLoss::ReportLevelFail();
    ChangeState();
}

void StateQuit::ChangeState() {
    // Popups are closed before the level is left. The game mode handles the exit when there is
    // one; otherwise the level flow does it directly.
    if (PopupManager* popups = PopupManager::instance()) popups->CloseAllPopups();
    if (GameModeBase* mode = LevelController::GameMode)
        mode->OnQuitLevel();
    else
        GameRefManager::I()->OnQuitGameplay();
}

void StateQuit::OnCloseClicked() {
    if (!AcceptPress(buttonClose_.get())) return;
    // Stops a quit press from landing while the popup is closing.
    SetInteractable(buttonQuit_.get(), false);
    Close(PopupID::Quit);
}

// ---- restart ----

void StateRestart::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateRestart>(), fields, ctx);
}

void StateRestart::Awake() {
    engine::Ref<StateRestart> self(this);
    buttonRestart_ = BindButton(this, "Panel/buttonRestart", [self] {
        if (self) self->OnRestartClicked();
    });
    buttonClose_ = BindButton(this, "Panel/buttonClose", [self] {
        if (self) self->OnCloseClicked();
    });
    warningBox2_ = Find(this, "Panel/warningBox2");
    warningBox3_ = Find(this, "Panel/warningBox3");
    lostMultipleLabel_ = LayoutContext::FindIn<WarningLostMultipleLabel>(gameObject(), "Panel/lostMultipleLabel");
}

void StateRestart::OnEnter(bool isAnim, bool isSlide) {
    if (lostMultipleLabel_) lostMultipleLabel_->Show();
    // Must go back to zero with the boxes below; a leftover count of 1 would skip the basket
    // warning on the next visit.
    restartClickCount_ = 0;
    SetInteractable(buttonRestart_.get(), true);
    SetInteractable(buttonClose_.get(), true);
    SetShown(warningBox2_.get(), true);
    SetShown(warningBox3_.get(), false);
    GamePopup::OnEnter(isAnim, isSlide);
}

void StateRestart::OnRestartClicked() {
    // With basket progress the first press raises the count to 1 and swaps box 2 for box 3, and
    // the second press restarts. Without progress the first press goes straight on.
    if (restartClickCount_ == 0 && LevelLoss::HasBasketProgress()) {
        ++restartClickCount_;
        SetShown(warningBox2_.get(), false);
        SetShown(warningBox3_.get(), true);
        return;
    }
    if (!AcceptPress(buttonRestart_.get())) return;
    // The loss is now certain, so backing out is blocked before the life is taken.
    SetInteractable(buttonClose_.get(), false);
    LevelLoss::TakeLife(LifeLoss::Restart);
    LevelLoss::RecordLoss();
    LevelLoss::ReportLevelFail();
    // Opened last, after the life is taken, because its Try Again checks for a remaining life and
    // takes none itself.
    Open(PopupID::Fail);
}

void StateRestart::OnCloseClicked() {
    if (!AcceptPress(buttonClose_.get())) return;
    Close(PopupID::Restart);
}

}  // namespace game
