/*
 * Sets up the pre-level popup, refreshes it on each entry and runs the routine that starts a
 * level. Awake finds the parts once; OnEnter makes sure level data exists, pulls the shared
 * booster toggles and the basket tab into this popup's cell, sets the text and buttons, and may
 * start the basket tutorial. Play goes through OnPlayClicked to RunStartLevel, which is static and
 * takes the popup id and a button callback, so it does not depend on this popup being the one on
 * screen. The tutorial borrows the popup's dimming and hides the toggles, so StartBasketTutorial
 * has to be undone by EndBasketTutorial before the normal layout is back.
 */
#include "game/level/screens/state_prebooster.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/level/booster_manager.h"
#include "game/level/boosters/pre_booster_button.h"
#include "game/level/clock_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/level_meta_port.h"
#include "game/level/screens/screen_parts.h"
#include "game/level/transition_loading_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/view_manager.h"

namespace game {
namespace {
struct Events {
    engine::Event<> preEnter, enter;
};
Events g_events;
// When the reset hook runs, both events are replaced by fresh ones, so listeners added before it
// have to subscribe again.
engine::StaticReset g_reset([] { g_events = Events{}; });
}  // namespace

using namespace level_screens;

namespace {
// Where the booster toggles sit in the cell below the harvest-basket tab.
constexpr float kPlacementCrownPosY = -60;
// Canvas units the dimming spans while it sits inside the content box (more than any screen).
constexpr float kDimCover = 6000;
// The harvest-basket tab's pictures: the basket with one, two and three steps filled.
constexpr const char* kBasketPictures[] = {"Basket_1", "Basket_2", "Basket_3"};
// The basket tutorial's hand taps between these local heights.
constexpr float kHandFromY = -250, kHandToY = -200;
}  // namespace

engine::Event<>& StatePrebooster::OnStatePreEnter() { return g_events.preEnter; }
engine::Event<>& StatePrebooster::OnStateEnter() { return g_events.enter; }

void StatePrebooster::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StatePrebooster>(), fields, ctx);
}

// The popup is asked for only once EnsureRegistered has succeeded, so callers must expect null
// both without a manager and when registration fails.
StatePrebooster* StatePrebooster::Get() {
    PopupManager* popups = PopupManager::instance();
    if (!popups || !popups->EnsureRegistered(PopupID::PreBooster)) return nullptr;
    return popups->GetPopup<StatePrebooster>(PopupID::PreBooster);
}

void StatePrebooster::Awake() {
    // The button handlers capture this Ref and test it before use, so a click handled after the
    // popup is gone does nothing.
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

    // The harvest-basket tab and its tutorial.
    if (auto* tabGo = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/cell/crownRushTab")) {
        // The popup only collects the tab's pieces; the component that drives them comes from
        // LevelMetaPort and may be null, which is why later uses of crownRushTab_ are tested.
        LevelMetaPort::CrownRushTabParts parts;
        parts.icon = FindPart<engine::Image>(this, "Panel/cell/crownRushTab/Icon");
        parts.progress = FindPart<engine::Image>(this, "Panel/cell/crownRushTab/Bar/Fill");
        parts.lightBG = FindPart<engine::Image>(this, "Panel/cell/crownRushTab/lightBG");
        parts.progressText = FindPart<engine::Text>(this, "Panel/cell/crownRushTab/Bar/Text");
        parts.title = FindPart<engine::Text>(this, "Panel/cell/crownRushTab/Title");
        for (const char* picture : kBasketPictures)
            parts.pictures.push_back(SpriteManager::GetUICommon(std::string(picture)));
        crownRushTab_ = LevelMetaPort::Get().AddCrownRushTab(tabGo, parts);
        // Null when the tab's transform is not a RectTransform; the tab is then not moved between
        // cells and the dimming stays where it is during the tutorial.
        meritBonusTransform_ = dynamic_cast<engine::RectTransform*>(tabGo->transform());
    }
    crownRushLock_ = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/cell/crownRushTab/crownRushLock");
    buttonInfo_ = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/cell/crownRushTab/buttonInfo");
    BindButton(this, "Panel/cell/crownRushTab/buttonInfo", [self] {
        if (self) self->OpenCrownRushInfo();
    });
    tutorialBox_ = FindPart<engine::RectTransform>(this, "Panel/tutorialBox");
    tutorHand_ = FindPart<engine::RectTransform>(this, "Panel/tutorialBox/HandPivot/tutorHand");
    dim_ = FindPart<engine::RectTransform>(this, "Dim");
    // The tap effect is put on the hand's own object. Without a hand there is no effect either,
    // and PlayTutorHand gets null for both.
    if (tutorHand_) {
        preBoosterTapFx_ = tutorHand_->gameObject()->AddComponent<engine::UIParticleSystem>();
        preBoosterTapFx_->burstCount = 12;
        preBoosterTapFx_->startLifetime = 0.4f;
    }
    // The tutorial box starts hidden because IsShowingBasketTutorial reads its active flag as the
    // tutorial's state.
    SetShown(tutorialBox_ ? tutorialBox_->gameObject() : nullptr, false);
}

// The flag is tested first, and the level limit is inclusive: with a limit of 20, display level 19
// is locked and 20 is unlocked.
bool StatePrebooster::IsCrownRushUnlocked() {
    return FirebaseRemoteConfigMgr::CRUFOEnable &&
           GameData::GetCurrentDisplayLevel() >= FirebaseRemoteConfigMgr::LevelCRUFO();
}

void StatePrebooster::SetUpCrownRushTab() {
    bool unlocked = IsCrownRushUnlocked();
    if (crownRushTab_) crownRushTab_->gameObject()->SetActive(true);
    // The lock and the info button exclude each other, so a locked tab offers no way into the
    // details or the end of the tutorial.
    SetShown(crownRushLock_.get(), !unlocked);
    SetShown(buttonInfo_.get(), unlocked);
    if (crownRushTab_) LevelMetaPort::Get().RefreshCrownRushTab(crownRushTab_.get(), unlocked);
}

void StatePrebooster::HideCrownRushTab() {
    if (crownRushTab_) crownRushTab_->gameObject()->SetActive(false);
}

// The box's active flag is the only record of a running tutorial. OnExit does not end the tutorial
// here, so a popup closed halfway can still report true on its next entry, where OnEnter clears it
// up.
bool StatePrebooster::IsShowingBasketTutorial() const {
    return tutorialBox_ && tutorialBox_->gameObject()->activeSelf();
}

// The buttons come from BoosterManager's list and not from this popup's children, so hiding them
// lasts wherever they are moved until they are shown again.
void StatePrebooster::SetBoostersShown(bool shown) {
    for (PreBoosterButton* button : BoosterManager::PreBoosterButtons()) button->gameObject()->SetActive(shown);
}

void StatePrebooster::StartBasketTutorial() {
    GameEventLog::TrackTutorialBasketHarvest("start");
    SetShown(tutorialBox_ ? tutorialBox_->gameObject() : nullptr, true);
    // The dimming goes just under the tab, so the tab stays lit above it.
    if (dim_ && meritBonusTransform_) {
        // The centre is read before the reparenting and written back last, because changing the
        // anchors and the size can shift the rectangle.
        const engine::Vector3 centre = dim_->position();
        dim_->SetParent(meritBonusTransform_->parent(), true);
        // Taking the tab's own index pushes the tab up by one: with the tab at 2, the incoming
        // dimming lands at 2 and the tab moves to 3, so it draws later and stays lit.
        dim_->SetSiblingIndex(meritBonusTransform_->GetSiblingIndex());
        // Still the whole screen, not the tab's box.
        dim_->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        dim_->SetSizeDelta({kDimCover, kDimCover});
        dim_->SetPosition(centre);
    }
    SetBoostersShown(false);
    // Looked up on first use, and tried again at the next tutorial start for as long as it is not
    // found.
    if (!multiLabelObject_)
        multiLabelObject_ = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/MultiplyLabel");
    if (multiLabelObject_ && multiLabelObject_->activeSelf()) multiLabelObject_->SetActive(false);
    // An earlier sequence is stopped first, or two of them would move the same hand.
    if (_handSeq.IsActive()) _handSeq.Kill();
    _handSeq = PlayTutorHand(tutorHand_.get(), preBoosterTapFx_.get(), kHandFromY, kHandToY);
}

// The info button calls this even when no tutorial is running, so each step has to suit the normal
// layout too; the dimming is moved only if it sits outside the popup's root.
void StatePrebooster::EndBasketTutorial() {
    if (dim_ && dim_->parent() != transform()) {
        dim_->SetParent(transform(), false);
        // As first sibling the dimming is drawn behind the popup's other children. Anchors from 0
        // to 1 with zero offsets stretch it over the root again, replacing the fixed kDimCover
        // size.
        dim_->SetAsFirstSibling();
        dim_->SetAnchors({0, 0}, {1, 1});
        dim_->SetOffsetMin({0, 0});
        dim_->SetOffsetMax({0, 0});
    }
    SetShown(tutorialBox_ ? tutorialBox_->gameObject() : nullptr, false);
    ShowMultiplyLabel(this, true);
    SetBoostersShown(true);
    if (_handSeq.IsActive()) _handSeq.Kill();
    if (preBoosterTapFx_) preBoosterTapFx_->Stop(true);
}

void StatePrebooster::OpenCrownRushInfo() {
    EndBasketTutorial();
    // The done flag is tested before it is set on the next line; swapped, the "info" event would
    // not be sent. Later presses open the details without logging.
    if (!GameData::IsDoneFirstTutorMeritBonus()) GameEventLog::TrackTutorialBasketHarvest("info");
    GameData::SetDoneFirstTutorMeritBonus();
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(PopupID::CrownRushDetails);
}

// There is one set of toggles, lent to whichever cell is passed in, so a popup has to call this on
// each entry to take them back. Scale and position are reset because the previous holder may have
// changed them, and the unlock look is refreshed after the move. A null cell leaves everything in
// place.
void StatePrebooster::MoveSharedBoosters(engine::Transform* cell) {
    if (!preBoosterPlacement_ || !cell) return;
    if (meritBonusTransform_) meritBonusTransform_->SetParent(cell, false);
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
    // A level that is already prepared is kept, so reopening the popup does not prepare it a
    // second time.
    if (!flow->DataAvailable) flow->PrepareLevel(false);
    MoveSharedBoosters(cell_.get());
    // The crown-rush layout (applied whether the tab is locked or not): the toggles sit under the tab.
    if (preBoosterPlacement_ && crownRushTab_) preBoosterPlacement_->SetAnchoredPosition({0, kPlacementCrownPosY});
    SetUpCrownRushTab();
    // An earlier press or level start may have left the buttons disabled, so each entry turns them
    // on again.
    SetButtons(true);
    SetText(levelText_.get(), PaddedLevelText(GameData::GetCurrentDisplayLevel()));
    OnStateEnter().Raise();
    SetOpacity(this, 1);
    ShowMultiplyLabel(this, true);
    GamePopup::OnEnter(isAnim, isSlide);
    // The harvest-basket tutorial, once, at the level the tab unlocks at.
    if (IsShowingBasketTutorial()) EndBasketTutorial();
    // The level test is an equality: a player already past the tutorial level without having done
    // the tutorial does not get it.
    if (!GameData::IsDoneFirstTutorMeritBonus() && IsCrownRushUnlocked() &&
        GameData::GetCurrentDisplayLevel() == LevelMetaPort::Get().CrownRushTutorialLevel())
        StartBasketTutorial();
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
    // The transition screen is prepared before the routine starts, because the routine begins by
    // waiting for its fade-in.
    flow->PrepareTransitionLoading(false);
    engine::Ref<StatePrebooster> self(this);
    StartRoutine(RunStartLevel(placement, PopupID::PreBooster, [self](bool on) {
        if (self) self->SetButtons(on);
    }));
}

engine::Routine StatePrebooster::RunStartLevel(LevelStartPlacement placement, PopupID popup,
                                               std::function<void(bool)> setButtons) {
    TransitionLoadingController* screen = TransitionLoadingController::instance();
    // The wait lets the overlay cover the screen before the view changes; it is skipped for the
    // first level and when there is no transition screen.
    if (screen && !screen->IsFirstLevel()) co_await engine::Wait::RealSeconds(screen->fadeInDuration);
    GameRefManager* flow = GameRefManager::I();
    if (!flow->DataAvailable || !flow->CurrentLevelData) {
        engine::Log::Error("StatePrebooster: no level data to start; closing the transition screen");
        // The instance is fetched again because `screen` was read before the wait and may no
        // longer exist.
        if (TransitionLoadingController* s = TransitionLoadingController::instance()) s->ResetTransLoading();
        if (setButtons) setButtons(true);
        co_return;
    }
    LevelMetaPort::Get().OnPlayInGame();
    // The buttons go off only after the level data has been checked, so the failing branch above
    // and this one each leave them in a definite state.
    if (setButtons) setButtons(false);
    // The clock is reset before the state turns to Play, so the new level does not start on the
    // previous one's time.
    flow->clockController._Reset();
    LevelMetaPort::Get().OnWeeklyLeavesHome();
    if (ViewManager* views = ViewManager::instance()) views->ChangeToGameView(true);
    flow->OnChangeGameState(GamePlayState::Play);
    // Gives the view change and the new state one frame before the level itself is told to start.
    co_await engine::Wait::NextFrame();
    flow->OnPlayClicked(placement);
    // Closes the popup named by the caller, which need not be PreBooster.
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup(popup);
}

}  // namespace game
