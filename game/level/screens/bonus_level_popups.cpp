/*
 * Runs the popups that start, quit and finish a bonus level. Each binds its buttons in Awake,
 * makes them usable again in OnEnter because the last showing may have left them disabled, and
 * passes a press through AcceptPress before acting on it. Play turns BoosterManager::CanUseBooster
 * off and the ChangeState methods of the quit and complete popups turn it back on, so a new way
 * out of the level has to do the same. Ads, tweens and the start routine finish later and reach
 * the popup through a Ref that is tested first.
 */
#include "game/level/screens/bonus_level_popups.h"

#include <cmath>

#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/audio/audio_system.h"
#include "game/data/game_data.h"
#include "game/data/remote_json_configs.h"
#include "game/gameplay/hole/joystick_adapter.h"
#include "game/gameplay/level/game_mode_base.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/booster_manager.h"
#include "game/level/game_ref_manager.h"
#include "game/level/screens/screen_parts.h"
#include "game/level/screens/state_prebooster.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/view_manager.h"

namespace game {

using namespace level_screens;

namespace {
void Close(PopupID id) {
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup(id);
}
// "1.5", "2" (one decimal at most, as the remote multiplier is given).
std::string MultiplierText(float m) {
    // Working in whole tenths keeps float noise out of the text: 1.5 gives 15 and "1.5", 2 gives
    // 20 and "2" without a decimal, and 1.25 gives 12.5, which lround takes up to 13 and "1.3".
    int tenths = static_cast<int>(std::lround(m * 10));
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}
}  // namespace

// ---- welcome ----

void PopupBonusLevelWelcome::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<PopupBonusLevelWelcome>(), fields, ctx);
}

void PopupBonusLevelWelcome::Awake() {
    engine::Ref<PopupBonusLevelWelcome> self(this);
    playButton_ = BindButton(this, "Panel/playButton", [self] {
        if (self) self->OnPlayClicked();
    });
    closeButton_ = BindButton(this, "Panel/closeButton", [self] {
        if (self) self->OnCloseClicked();
    });
    skipButton_ = BindButton(this, "Panel/Skip", [self] {
        if (self) self->OnSkipClicked();
    });
}

void PopupBonusLevelWelcome::SetButtons(bool interactable) {
    SetInteractable(playButton_.get(), interactable);
    SetInteractable(closeButton_.get(), interactable);
    SetInteractable(skipButton_.get(), interactable);
}

void PopupBonusLevelWelcome::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;
    GameRefManager* flow = GameRefManager::I();
    // Prepares the level only when its data is not there yet; OnPlayClicked repeats the test, so
    // Play does not depend on this call.
    if (!flow->DataAvailable) flow->PrepareLevel(false);
    SetButtons(true);
    // OnExit ends in FadeOut, so a popup shown again has to get its full opacity back first.
    SetOpacity(this, 1);
    GamePopup::OnEnter(isAnim, false);
    AudioSystem::PlaySFX("Bonus_showUp", 1);
    // The flag outlives OnExit: reopening after Close logs nothing, while Play and Skip clear it
    // so that the next offer is logged again.
    if (!sessionShow_) {
        GameEventLog::TrackEventBonusLevelShow(GameData::GetCurrentLevel());
        sessionShow_ = true;
    }
}

void PopupBonusLevelWelcome::OnExit(bool isAnim, bool isSlide) {
    (void)isAnim;
    // The base exit runs with its animation off whatever the caller asked for, because FadeOut
    // below is this popup's closing effect.
    GamePopup::OnExit(false, isSlide);
    FadeOut(this);
}

void PopupBonusLevelWelcome::OnPlayClicked() {
    if (!AcceptPress(playButton_.get())) return;
    GameRefManager* flow = GameRefManager::I();
    if (!flow->DataAvailable) flow->PrepareLevel(false);
    flow->PrepareTransitionLoading(true);
    // Set before the start routine runs, so boosters are already forbidden while the level is
    // being started.
    BoosterManager::CanUseBooster = false;
    engine::Ref<PopupBonusLevelWelcome> self(this);
    // The shared start routine gets SetButtons as a callback, so it can lock and unlock all three
    // buttons of this popup while it works.
    StartRoutine(StatePrebooster::RunStartLevel(LevelStartPlacement::Home, PopupID::BonusLevelWelcome, [self](bool on) {
        if (self) self->SetButtons(on);
    }));
    sessionShow_ = false;
}

void PopupBonusLevelWelcome::OnSkipClicked() {
    if (!AcceptPress(skipButton_.get())) return;
    GameData::ResetBonusLevelIndices();
    sessionShow_ = false;
    Close(PopupID::BonusLevelWelcome);
}

void PopupBonusLevelWelcome::OnCloseClicked() {
    if (!AcceptPress(closeButton_.get())) return;
    Close(PopupID::BonusLevelWelcome);
}

// ---- quit ----

void PopupBonusLevelQuit::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<PopupBonusLevelQuit>(), fields, ctx);
}

void PopupBonusLevelQuit::Awake() {
    engine::Ref<PopupBonusLevelQuit> self(this);
    buttonQuit_ = BindButton(this, "Panel/buttonQuit", [self] {
        if (self) self->OnQuitClicked();
    });
    buttonClose_ = BindButton(this, "Panel/buttonClose", [self] {
        if (self) self->OnCloseClicked();
    });
}

void PopupBonusLevelQuit::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;
    SetInteractable(buttonClose_.get(), true);
    SetInteractable(buttonQuit_.get(), true);
    GamePopup::OnEnter(isAnim, false);
}

void PopupBonusLevelQuit::OnQuitClicked() {
    if (!AcceptPress(buttonQuit_.get())) return;
    // Close is locked while the interstitial is pending, so the player cannot resume a level that
    // is about to be quit.
    SetInteractable(buttonClose_.get(), false);
    engine::Ref<PopupBonusLevelQuit> self(this);
    ShowInterstitial("iv_quit_bonus_level", [self] {
        if (self) self->ChangeState();
    });
}

// Leaves the level once the interstitial step calls back. The active game mode handles the quit
// when there is one; without a mode the flow's own bonus quit is used. Boosters are allowed again
// on both paths.
void PopupBonusLevelQuit::ChangeState() {
    if (PopupManager* popups = PopupManager::instance()) popups->CloseAllPopups();
    if (GameModeBase* mode = LevelController::GameMode)
        mode->OnQuitLevel();
    else
        GameRefManager::I()->OnQuitBonusLevel();
    BoosterManager::CanUseBooster = true;
}

void PopupBonusLevelQuit::OnCloseClicked() {
    if (!AcceptPress(buttonClose_.get())) return;
    // Quit is locked so that one showing cannot both resume the level and leave it.
    SetInteractable(buttonQuit_.get(), false);
    Close(PopupID::BonusLevelQuit);
    if (JoystickAdapter* stick = JoystickAdapter::Instance()) stick->EnableMovementControl();
    GameRefManager::I()->OnResume(true);
}

// ---- complete ----

int PopupBonusLevelComplete::MultipliedCoins(int coins, float multiplier) {
    // nearbyint follows the current rounding mode, by default halves to even: 7 x 1.5 = 10.5 gives
    // 10. A factor that float cannot hold exactly misses the tie: 1.1f is slightly above 1.1, so
    // 15 x 1.1 comes out just over 16.5 and gives 17, not 16.
    return static_cast<int>(std::nearbyint(static_cast<double>(coins) * static_cast<double>(multiplier)));
}

void PopupBonusLevelComplete::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<PopupBonusLevelComplete>(), fields, ctx);
}

void PopupBonusLevelComplete::Awake() {
    engine::Ref<PopupBonusLevelComplete> self(this);
    buttonContinue_ = BindButton(this, "Panel/buttonContinue", [self] {
        if (self) self->OnClaimClicked();
    });
    claimWithAdsBtn_ = BindButton(this, "Panel/claimWithAdsBtn", [self] {
        if (self) self->OnAdsClicked();
    });
    textClaimMultiplyValue_ = FindPart<engine::Text>(this, "Panel/claimWithAdsBtn/Label");
    textCoinValue_ = FindPart<engine::Text>(this, "Panel/Coins/textCoinValue");
    popupBackgroundRT_ = moveablePanel;
}

void PopupBonusLevelComplete::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;
    SetInteractable(buttonContinue_.get(), true);
    SetInteractable(claimWithAdsBtn_.get(), true);
    SetUpUI();
    SetOpacity(this, 1);
    GamePopup::OnEnter(isAnim, false);
    AudioSystem::PlaySFX("Shine_Diamond", 1);
}

// Takes the coin total from the flow once per showing; the count-up in OnAdsClicked starts from
// this copy. The panel's width is kept and only its height follows whether the video is offered. A
// multiplier of 1 or less would add nothing, so the video button is then hidden and its label left
// alone.
void PopupBonusLevelComplete::SetUpUI() {
    _coinCollected = GameRefManager::I()->CurrentLevelCoinCollected;
    SetText(textCoinValue_.get(), std::to_string(_coinCollected));
    float multiplier = BonusLevelConfig::Multiplier();
    bool withVideo = multiplier > 1;
    if (popupBackgroundRT_) {
        engine::Vector2 size = popupBackgroundRT_->sizeDelta();
        popupBackgroundRT_->SetSizeDelta({size.x, withVideo ? kHeightWithVideo : kHeightWithoutVideo});
    }
    SetShown(claimWithAdsBtn_ ? claimWithAdsBtn_->gameObject() : nullptr, withVideo);
    if (withVideo) SetText(textClaimMultiplyValue_.get(), "Claim x" + MultiplierText(multiplier));
}

void PopupBonusLevelComplete::OnClaimClicked() {
    if (!AcceptPress(buttonContinue_.get())) return;
    // Locks the video button so that leaving and claiming the multiplier cannot both happen.
    // Continue itself adds no coins here.
    SetInteractable(claimWithAdsBtn_.get(), false);
    ChangeState();
}

void PopupBonusLevelComplete::OnAdsClicked() {
    if (!AcceptPress(claimWithAdsBtn_.get())) return;
    engine::Ref<PopupBonusLevelComplete> self(this);
    ShowRewardedVideo(
        "rv_bonus_level_multiplier",
        [self] {
            if (!self) return;
            // Continue is locked during the count-up, since pressing it would run ChangeState once
            // by hand and again when the tween completes.
            SetInteractable(self->buttonContinue_.get(), false);
            float multiplier = BonusLevelConfig::Multiplier();
            // The coins are granted before the number starts moving, so the tween is display only
            // and closing the popup early costs the player nothing. With 25 coins and 1.5 the text
            // runs from 25 to 38 in half a second.
            GameRefManager::I()->CheckoutInGameCoinCollected(multiplier);
            int target = MultipliedCoins(self->_coinCollected, multiplier);
            engine::Tweens::Int(self->_coinCollected, target, 0.5f, [self](int v) {
                if (self) SetText(self->textCoinValue_.get(), std::to_string(v));
            }).OnComplete([self] {
                if (self) self->ChangeState();
            });
        },
        [self] {
            // No reward: Continue stays usable, the video may be tried again.
            if (self) SetInteractable(self->claimWithAdsBtn_.get(), true);
        });
}

// The common way home for Continue and for the finished count-up. The play state is cleared and
// the popup closed before the flow goes home, and the view changes last, when boosters are already
// allowed again.
void PopupBonusLevelComplete::ChangeState() {
    GameRefManager* flow = GameRefManager::I();
    flow->OnChangeGameState(GamePlayState::Null);
    Close(PopupID::BonusLevelComplete);
    flow->OnGameToHome();
    BoosterManager::CanUseBooster = true;
    if (ViewManager* views = ViewManager::instance()) views->ChangeToHomeView(true, false);
}

void PopupBonusLevelComplete::OnExit(bool isAnim, bool isSlide) {
    (void)isAnim;
    GamePopup::OnExit(false, isSlide);
    FadeOut(this);
}

}  // namespace game
