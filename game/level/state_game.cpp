/*
 * Runs the in-level screen: it finds its parts once in `Awake`, then switches, slides and fades
 * them as the level is entered, played and left. A single registered view serves the whole game,
 * and a second one stops early in `Awake`. `OnEnter` and `OnExit` raise the two shared events and
 * are the outer frame, while the slide-in waits for the transition-closed event. The prebooster
 * and clock flights wait or animate over time, and give their extra time on landing, or at once
 * where the flight can't be built. Most parts are optional, so methods test a part before touching
 * it.
 */
#include "game/level/state_game.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/data/game_data.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/gameplay/level/game_mode_base.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/prop_type.h"
#include "game/gameplay/props/triggerable_prop.h"
#include "game/level/boosters/in_game_booster_button.h"
#include "game/level/boosters/prebooster_anim_controller.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/level_hud.h"
#include "game/level/transition_loading_controller.h"
#include "game/level/tutorial_manager.h"
#include "game/ui/game_ui_fly_effect.h"
#include "game/ui/screens/extension_methods.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"

namespace game {
namespace {
// Everything that outlives a single view sits in this one struct, so the reset below can clear it
// with one assignment.
struct ViewState {
    engine::Ref<StateGame> instance;
    engine::Event<> enter, exit;
};
// The function-local static is built on first use, so it doesn't depend on the order in which
// globals of different files are initialised.
ViewState& S() {
    static ViewState s;
    return s;
}
// Replacing the whole state drops the registered view and the subscribers of both events together.
engine::StaticReset g_reset([] { S() = ViewState{}; });

// Looks the path up below the owner's own object. Callers treat a null result as an absent part.
template <typename T>
T* Part(engine::Component* owner, const char* path) {
    return LayoutContext::FindIn<T>(owner->gameObject(), path);
}
}  // namespace

// Null until a view has run `Awake`, and again after the registered one is destroyed.
StateGame* StateGame::instance() { return S().instance.get(); }
engine::Event<>& StateGame::OnStateEnter() { return S().enter; }
engine::Event<>& StateGame::OnStateExit() { return S().exit; }

void StateGame::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGameViewFields(go->AddComponent<StateGame>(), fields, ctx);
}

// Wires the screen once. Parts that start hidden are switched off here, after they have been found
// and given their listeners.
void StateGame::Awake() {
    if (!S().instance) S().instance = this;
    // The deferring view returns before any lookup, so its part references stay empty and it
    // subscribes to nothing.
    if (S().instance.get() != this) return;  // a second view defers to the first
    // Listeners capture this reference rather than `this` and test it first, so a click or event
    // that comes after the view is gone does nothing.
    engine::Ref<StateGame> self(this);
    if (auto* pause = Part<engine::Button>(this, "Top/buttonPause")) {
        buttonPause_ = pause;
        pause->onClick.AddListener([self] {
            if (self) self->OnPauseClicked();
        });
    }
    textLevel_ = Part<engine::Text>(this, "Top/TextLevel");
    trButton_ = Part<engine::GameObject>(this, "Top/TRButton");
    debugText_ = Part<engine::Text>(this, "debugText");
    cheatWin_ = Part<engine::GameObject>(this, "cheatWin");
    cheatLoseTime_ = Part<engine::GameObject>(this, "cheatLoseTime");
    if (auto* win = Part<engine::Button>(this, "cheatWin"))
        win->onClick.AddListener([] {
            // The flag is read at the click, not at wiring, so switching it during play takes
            // effect at once.
            if (GameRefManager::developerCheats) GameRefManager::I()->CheatDoneLevel();
        });
    if (auto* lose = Part<engine::Button>(this, "cheatLoseTime"))
        lose->onClick.AddListener([] {
            if (GameRefManager::developerCheats) GameRefManager::I()->CheatToOneSecond();
        });
    blackScreenCover_ = Part<engine::Image>(this, "BlackScreenCover");
    tapToContinue_ = Part<engine::Button>(this, "tapToContinue");
    boosterCanvasGroup_ = Part<engine::CanvasGroup>(this, "boosterPlacement");
    boosterPlacement_ = Part<engine::GameObject>(this, "boosterPlacement");
    cardPlacement_ = Part<engine::GameObject>(this, "cardPlacement");
    if (auto* counterGo = Part<engine::GameObject>(this, "InGameCoinCollected")) {
        auto* counter = counterGo->AddComponent<InGameCollectedUI>();
        counter->background = Part<engine::GameObject>(this, "InGameCoinCollected/Background");
        counter->objIcon = Part<engine::Image>(this, "InGameCoinCollected/Icon");
        counter->objCollectedCount = Part<engine::Text>(this, "InGameCoinCollected/Count");
        counter->canvasGroup = counterGo->GetComponent<engine::CanvasGroup>();
        counter->Hide();
        inGameCoinCollectedUI = counter;
    }
    // Without the layout node an empty counter is put on the view itself, so the `InitUI` call
    // below and later users still have an object to call.
    if (!inGameCoinCollectedUI) inGameCoinCollectedUI = gameObject()->AddComponent<InGameCollectedUI>();
    inGameCoinCollectedUI->InitUI(SpriteManager::GetUICommon(PropType::Coin));
    clockBox_ = Part<engine::RectTransform>(this, "clockBox");
    fanBox_ = Part<engine::RectTransform>(this, "fanBox");
    preboosterRect_ = Part<engine::RectTransform>(this, "preboosterRect");
    preboosterTimeRect_ = Part<engine::RectTransform>(this, "preboosterRect/PreboosterTime/Icon");
    preboosterFanRect_ = Part<engine::RectTransform>(this, "preboosterRect/PreboosterFan/Icon");
    // The icons' parents are hidden, not the icons. `IsPlayingPreBooster` reads the icons'
    // visibility in the hierarchy, so it reports false until a flight shows a parent.
    for (engine::RectTransform* holder : {preboosterTimeRect_.get(), preboosterFanRect_.get()})
        if (holder) holder->transform()->parent()->gameObject()->SetActive(false);
    BuildPreboosterAnim();
    BuildFreezeFx();
    // The resting anchors are taken before any slide has moved the label. Every later show and
    // hide of it is given these values, not the current ones.
    if ((TransformTextLevel = Part<engine::RectTransform>(this, "Top/TextLevel"))) {
        TransformTextLevelAnchorMin = TransformTextLevel->anchorMin();
        TransformTextLevelAnchorMax = TransformTextLevel->anchorMax();
    }
    // The returned handle is kept because `OnDestroy` needs it to unsubscribe.
    transitionClosed_ = TransitionLoadingController::OnDoneCloseTransLoading().Subscribe([self] {
        if (self) self->ShowUIAppearAnimation();
    });
    mechanicTutorial_ = Part<engine::GameObject>(this, "BombTutorial");
    tutorialText_ = Part<engine::Text>(this, "Top/TutorialText");
    if (auto* ok = Part<engine::Button>(this, "BombTutorial/Panel/buttonOk"))
        ok->onClick.AddListener([self] {
            // A click while the panel is already hidden is ignored, so the steps below run once
            // per showing.
            if (!self || !self->mechanicTutorial_ || !self->mechanicTutorial_->activeSelf()) return;
            self->mechanicTutorial_->SetActive(false);
            if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->SetTut(false);
            if (LevelController::instance) LevelController::EnablePlayerController();
            GameRefManager::I()->EnableGameplayInteraction(false, false);
            // The callback is moved into a local before it is called, so it may open another
            // tutorial and store a new callback without overwriting the one that is running.
            std::function<void()> next = std::move(self->onMechanicHidden_);
            if (next) next();
        });
    if (mechanicTutorial_) mechanicTutorial_->SetActive(false);
    if (tutorialText_) tutorialText_->gameObject()->SetActive(false);
    if (tapToContinue_) tapToContinue_->gameObject()->SetActive(false);
    if (blackScreenCover_) blackScreenCover_->gameObject()->SetActive(false);
    if (StateManager* registry = StateManager::I()) registry->StateGame = this;
}

void StateGame::OnDestroy() {
    TransitionLoadingController::OnDoneCloseTransLoading().Unsubscribe(transitionClosed_);
    // Only the registered view clears the slot. Destroying a view that deferred leaves the first
    // one registered.
    if (S().instance.get() == this) S().instance = nullptr;
}

// Prepares the screen for the current level. Display level 1 has no pause button, and its
// top-right button is left as it was.
void StateGame::OnEnter(bool isAnim, bool isSlide) {
    (void)isAnim;
    (void)isSlide;  // no slide sound, no panel reset
    int display = GameData::GetCurrentDisplayLevel();
    if (buttonPause_) buttonPause_->gameObject()->SetActive(display != 1);
    // Subscribers run before the card and booster areas are switched on and before `UpdateData`
    // refreshes the label, so they must not count on either.
    OnStateEnter().Raise();
    if (cardPlacement_) cardPlacement_->SetActive(true);
    if (boosterPlacement_) boosterPlacement_->SetActive(true);
    if (display != 1) ShowTopRightFunctionButton();
    UpdateData();
    // Both cheat buttons are hidden on each entry, whatever `developerCheats` says.
    for (engine::GameObject* cheat : {cheatWin_.get(), cheatLoseTime_.get()})
        if (cheat) cheat->SetActive(false);
    if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->descriptionBelowBox = tutorialText_;
}

// Returns true only when the panel was shown. On false `onHidden` is neither stored nor called, so
// the caller has to carry on by itself. On true it runs from the OK button, after player control
// is back.
bool StateGame::ShowTutorialMechanic(PropType propType, std::function<void()> onHidden) {
    if (propType != PropType::Bomb || !mechanicTutorial_) return false;
    onMechanicHidden_ = std::move(onHidden);
    // The last sibling is drawn over its siblings, which puts the panel above the rest of this
    // view.
    mechanicTutorial_->transform()->SetAsLastSibling();
    mechanicTutorial_->SetActive(true);
    // Paired with `EnablePlayerController` in the OK listener; a new way of closing the panel
    // would have to give control back too.
    LevelController::DisablePlayerController();
    AudioSystem::PlaySFX("DigitalAlarm", 0.8f);
    engine::GameTrace::Emit("tutorial_started", {{"tutorial", "Bomb"}});
    return true;
}

bool StateGame::ShowingMechanicTutorial() const { return mechanicTutorial_ && mechanicTutorial_->activeSelf(); }

// Finds the bar anew on each call and returns null when there is no HUD or no clock in it. The
// first successful call also records the bar's resting anchors.
engine::RectTransform* StateGame::TimeProgressRect() const {
    // The time bar is drawn by the level HUD.
    LevelHudView* hud = engine::FindObjectOfType<LevelHudView>();
    auto* rect = hud ? LayoutContext::FindIn<engine::RectTransform>(hud->gameObject(), "Top/Clock") : nullptr;
    // Recorded once only: a later call may come while the bar is slid away, and its anchors then
    // would no longer be the resting ones.
    if (rect && !timeAnchorsTaken_) {
        auto* self = const_cast<StateGame*>(this);
        self->TransformTimeProgressAnchorMin = rect->anchorMin();
        self->TransformTimeProgressAnchorMax = rect->anchorMax();
        self->timeAnchorsTaken_ = true;
    }
    return rect;
}

// Runs when the loading transition has closed. At level index 0 it does nothing, so the time bar
// that `UpdateData` put away stays away until `ShowTimeProgress` is called directly.
void StateGame::ShowUIAppearAnimation() {
    if (GameData::GetCurrentLevel() == 0) return;  // the first level keeps its label and bar where they are
    if (TransformTextLevel)
        ExtensionMethods::Show(TransformTextLevel.get(), eDirection::Left, TransformTextLevelAnchorMin,
                               TransformTextLevelAnchorMax, nullptr, engine::Ease::OutCirc, 1);
    ShowTimeProgress();
}

void StateGame::ShowTimeProgress() {
    if (engine::RectTransform* time = TimeProgressRect())
        ExtensionMethods::Show(time, eDirection::Top, TransformTimeProgressAnchorMin, TransformTimeProgressAnchorMax,
                               nullptr, engine::Ease::OutCirc, 1);
}

// Refreshes the label, time bar and pause button for the level in `GameData`. That level is an
// index from 0.
void StateGame::UpdateData() {
    _currentLevel = GameData::GetCurrentLevel();
    // `TimeProgressRect` runs first and records the anchors, so they are known before the bar is
    // moved off without animation.
    if (_currentLevel == 0)
        if (engine::RectTransform* time = TimeProgressRect())
            ExtensionMethods::HideNoAnim(time, eDirection::Top, TransformTimeProgressAnchorMin,
                                         TransformTimeProgressAnchorMax);
    // Index 0 reads "Level 1" and index 20 reads "Level 21".
    if (textLevel_) textLevel_->SetText("Level " + std::to_string(_currentLevel + 1));
    if (buttonPause_) {
        if (auto* image = buttonPause_->gameObject()->GetComponent<engine::Image>()) {
            // A fade left from an earlier entry would go on writing the alpha beside the new one,
            // so it is ended before the alpha is set to 0.
            engine::Tweens::Kill(image);
            image->color.a = 0;
            engine::DOFade(image, 1, 0.3f).SetUpdate(true);
        }
    }
    if (debugText_) debugText_->SetText("");
}

void StateGame::ShowTopRightFunctionButton() {
    if (trButton_) trButton_->SetActive(true);
}

void StateGame::HideTopRightFunctionButton() {
    if (trButton_) trButton_->SetActive(false);
}

// Undoes the entry. The exit event goes out first, while the cards are still active.
void StateGame::OnExit(bool isAnim, bool isSlide) {
    (void)isAnim;
    (void)isSlide;
    OnStateExit().Raise();
    if (cardPlacement_) cardPlacement_->SetActive(false);
    if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->ResetTutComponents();
    if (TransformTextLevel)
        ExtensionMethods::Hide(TransformTextLevel.get(), eDirection::Left, TransformTextLevelAnchorMin,
                               TransformTextLevelAnchorMax, nullptr, engine::Ease::InCirc, nullptr, 0, 0.5f);
    // The level here is the one `GameRefManager` holds, not the `GameData` index that `UpdateData`
    // reads. At 0 the bar is not slid out.
    if (engine::RectTransform* time = TimeProgressRect(); time && GameRefManager::I()->CurrentLevel != 0)
        ExtensionMethods::Hide(time, eDirection::Top, TransformTimeProgressAnchorMin, TransformTimeProgressAnchorMax,
                               nullptr, engine::Ease::InCirc, nullptr, 0, 0.5f);
    // A pending tap callback is dropped here without being run.
    HideTapToContinue();
    OnStopFreezeFx();
}

void StateGame::ResetInGameUICached() {
    if (inGameCoinCollectedUI) {
        inGameCoinCollectedUI->ResetCollect();
        inGameCoinCollectedUI->UpdateUI();
    }
    // The cast gives null for a booster with no button or a button of another type, and that
    // booster is skipped.
    for (BoosterType type :
         {BoosterType::Growth, BoosterType::Magnet, BoosterType::Compass, BoosterType::Freeze, BoosterType::Shield})
        if (auto* button = dynamic_cast<BaseInGameBoosterButton*>(BoosterButtonManager::I().GetButton(type)))
            button->CheckUnlockUI();
}

// Only the canvas group changes; the object stays active. Hiding must also switch off input, since
// a bar at alpha 0 could otherwise still take clicks.
void StateGame::SetUpBoosterCanvasBehavior(bool isShow) {
    boosterBarShown_ = isShow;
    if (boosterCanvasGroup_) {
        boosterCanvasGroup_->alpha = isShow ? 1.0f : 0.0f;
        boosterCanvasGroup_->interactable = isShow;
        boosterCanvasGroup_->blocksRaycasts = isShow;
    }
}

// Only the alpha is written, so the label keeps its colour and its object stays active.
void StateGame::SetUpGameInfoData(bool isShow) {
    gameInfoShown_ = isShow;
    if (textLevel_) textLevel_->color.a = isShow ? 1.0f : 0.0f;
}

// Shows the full prompt above its siblings and waits for one tap. With no button in the layout the
// callback is not kept or called.
void StateGame::ShowTapToContinue(std::function<void()> onTapCallback) {
    if (!tapToContinue_) return;
    engine::GameObject* go = tapToContinue_->gameObject();
    go->transform()->SetAsLastSibling();
    go->SetActive(true);
    // Clearing first keeps a repeated call from stacking listeners; the newest callback replaces
    // the earlier one.
    tapToContinue_->onClick.RemoveAllListeners();
    onTap_ = std::move(onTapCallback);
    engine::Ref<StateGame> self(this);
    tapToContinue_->onClick.AddListener([self] {
        if (!self) return;
        // Order matters: `HideTapToContinue` clears `onTap_` and removes this very listener, so
        // the callback is taken out first. It runs last, so it can show the prompt again without
        // that being undone.
        std::function<void()> callback = std::move(self->onTap_);
        self->HideTapToContinue();
        if (callback) callback();
    });
}

void StateGame::HideTapToContinue() {
    if (!tapToContinue_) return;
    tapToContinue_->gameObject()->transform()->SetAsLastSibling();
    tapToContinue_->gameObject()->SetActive(false);
    tapToContinue_->onClick.RemoveAllListeners();
    onTap_ = nullptr;
}

// Fades the cover from its present alpha, to `activeFadeValue` when shown and to 0 when hidden.
void StateGame::SetActiveBlackScreen(bool isActive, float activeFadeValue, float duration, float delay) {
    engine::Image* cover = blackScreenCover_.get();
    if (!cover) return;
    // A fade-out still running would switch the cover off at its end, even after a new show had
    // begun.
    engine::Tweens::Kill(cover);
    if (isActive) {
        // The cover is active at once, before `delay` has passed; only the fade waits.
        cover->gameObject()->SetActive(true);
        cover->SetEnabled(true);
        engine::DOFade(cover, activeFadeValue, duration).SetDelay(delay).SetUpdate(true);
        return;
    }
    engine::Ref<engine::Image> ref(cover);
    // The cover stays active until the fade has ended, because switching it off earlier would cut
    // the fade short.
    engine::DOFade(cover, 0, duration).SetDelay(delay).SetUpdate(true).OnComplete([ref] {
        if (!ref) return;
        ref->SetEnabled(false);
        ref->gameObject()->SetActive(false);
    });
}

// A click is ignored while cards spawn or animate, when pausing is disabled, once the level is
// complete, or when `IsCardRemoveAll` holds.
void StateGame::OnPauseClicked() {
    GameRefManager* flow = GameRefManager::I();
    if (flow->isSpawning || GameRefManager::disablePause ||
        (flow->cardController && flow->cardController->IsCardAnimationActive()) || flow->isComplete ||
        flow->IsCardRemoveAll())
        return;
    // The game mode may bring its own pause popup; without a mode the ordinary one is used.
    PopupID popup = LevelController::GameMode ? LevelController::GameMode->GetPausePopupID() : PopupID::Pause;
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(popup);
    flow->OnPause();
}

// Pauses without opening a popup, and tests fewer conditions than the button does: a running card
// animation or a completed level does not stop it. The result tells whether the pause was passed
// on.
bool StateGame::OnPause() {
    GameRefManager* flow = GameRefManager::I();
    if (flow->isSpawning || GameRefManager::disablePause) return false;
    flow->OnPause();
    return true;
}

// ---- fly-ins and freeze effects ----

engine::RectTransform* StateGame::ClockBoxRect() const {
    // The clock is drawn by the level HUD; the view's own box stands in where there is none.
    if (LevelHudView* hud = engine::FindObjectOfType<LevelHudView>())
        if (auto* clock = LayoutContext::FindIn<engine::RectTransform>(hud->gameObject(), "Top/Clock")) return clock;
    // Also reached when a HUD exists but has no clock node. The result can be null, which the
    // callers have to allow for.
    return clockBox_.get();
}

GameUIFlyEffect* StateGame::GetGameUIFlyEffect() const { return gameObject()->GetComponent<GameUIFlyEffect>(); }

// There is no separate flag: a flight counts as playing from the moment its holder is shown until
// its landing hides it again.
bool StateGame::IsPlayingPreBooster() const {
    for (engine::RectTransform* icon : {preboosterTimeRect_.get(), preboosterFanRect_.get()})
        if (icon && icon->gameObject()->activeInHierarchy()) return true;
    return false;
}

// Hands the controller its start points, slots and objects to copy by path. Without the root node
// `PreBoosterAnimCtrl` stays unset, and the flights start from wherever their holders stand.
void StateGame::BuildPreboosterAnim() {
    auto* root = Part<engine::GameObject>(this, "preboosterRect");
    if (!root) return;
    auto* anim = root->AddComponent<PreboosterAnimController>();
    auto rect = [this](const std::string& path) { return Part<engine::RectTransform>(this, path.c_str()); };
    const std::string base = "preboosterRect/";
    anim->preBoosterFanPos = rect(base + "FanStart");
    anim->preBoosterExtraTimePos = rect(base + "ExtraTimeStart");
    anim->horLayoutRect = rect(base + "Slots");
    anim->preBoosterFanDesPos = rect(base + "Slots/FanSlot");
    anim->preBoosterExtraTimeDesPos = rect(base + "Slots/ExtraTimeSlot");
    anim->preBoosterBombDesPos = rect(base + "Slots/BombSlot");
    anim->fanBatteryRotObj = rect(base + "Slots/FanSlot/FanRot");
    anim->extraTimeRotObj = rect(base + "Slots/ExtraTimeSlot/ExtraTimeRot");
    anim->batteryPrefab = Part<engine::GameObject>(this, (base + "FlyBattery").c_str());
    anim->extraTimePrefab = Part<engine::GameObject>(this, (base + "FlyExtraTime").c_str());
    // The slots start hidden; their positions are still read as the flights' starting points.
    for (const auto& slot : {anim->preBoosterFanDesPos, anim->preBoosterExtraTimeDesPos, anim->preBoosterBombDesPos})
        if (slot) slot->gameObject()->SetActive(false);
    PreBoosterAnimCtrl = anim;
}

void StateGame::BuildFreezeFx() {
    freezeFx_ = Part<engine::GameObject>(this, "UIScreenFreezeFx");
    if (!freezeFx_) return;
    for (engine::Transform* child : freezeFx_->transform()->children()) {
        // A prefix test: searching backwards from position 0 can match only at the start, so
        // "FxSnow" passes and "SnowFx" does not.
        if (child->gameObject()->name.rfind("Fx", 0) != 0) continue;
        auto* ps = child->gameObject()->AddComponent<engine::UIParticleSystem>();
        ps->looping = true;
        ps->duration = 2;
        ps->burstCount = 8;
        ps->emissionRate = 6;
        ps->startLifetime = 1.5f;
        UIScreenFreezeFx.emplace_back(ps);
    }
    freezeFx_->SetActive(false);
}

// The parent is switched on before the systems play, and `OnStopFreezeFx` goes the other way
// round, stopping them before it hides the parent.
void StateGame::OnStartFreezeFx() {
    if (freezeFx_) freezeFx_->SetActive(true);
    for (const auto& fx : UIScreenFreezeFx)
        if (fx) fx->Play();
}

void StateGame::OnStopFreezeFx() {
    for (const auto& fx : UIScreenFreezeFx)
        if (fx) fx->Stop(true);
    if (freezeFx_) freezeFx_->SetActive(false);
}

// The shared landing effect of the flights. Sound and vibration come even without a box; only the
// punch needs one.
void StateGame::Arrive(engine::RectTransform* box, const char* sound, float volume) {
    AudioSystem::PlaySFX(sound, volume);
    VibrateManager::I()->Haptic(engine::HapticTypes::HeavyImpact);
    if (!box) return;
    engine::Tweens::Complete(box);  // a punch still running would leave the box scaled
    engine::DOPunchScale(box, {0.2f, 0.2f, 0.2f}, 0.3f, 10, 1);
}

void StateGame::OnUsePreboosterTime() { StartRoutine(C_OnUsePreboosterTime()); }

// Waits for the spawn to end, then flies the icon from its slot to the clock. The pop takes 0 to
// 0.3 s, the flight 0.3 to 1.1 s and the shrink 0.8 to 1.1 s, so flight and shrink end together
// and the time is added at that moment.
engine::Routine StateGame::C_OnUsePreboosterTime() {
    co_await engine::Wait::Until([] { return !GameRefManager::I()->isSpawning; });
    engine::Ref<engine::RectTransform> icon = preboosterTimeRect_;
    engine::Transform* holder = icon ? icon->parent() : nullptr;
    // The bonus must not depend on the picture, so it is added straight away when there is nothing
    // to fly.
    if (!holder) {
        engine::Log::Warning("StateGame: no extra-time icon; the time is added without its flight");
        GameRefManager::I()->clockController.AddTime(BoosterManager::kExtraTimeSeconds);
        co_return;
    }
    // Scale 0 keeps the icon unseen when its holder is shown, and the pop grows from there.
    icon->SetLocalScale({0, 0, 0});
    icon->SetLocalPosition({0, 0, 0});
    // Placed before the start point is read below, so the path begins at the slot. With no slot
    // the holder's present place is used.
    if (PreBoosterAnimCtrl && PreBoosterAnimCtrl->PreBoosterExtraTimeDesPos())
        holder->SetPosition(PreBoosterAnimCtrl->PreBoosterExtraTimeDesPos()->position());
    holder->gameObject()->SetActive(true);
    // Slightly more than half of the draws give 1. The sign picks the side the path bows to and
    // the direction of the spin.
    const float side = engine::Random::Range(0, 100) < 51 ? 1.0f : -1.0f;
    const engine::Vector3 start = holder->position();
    engine::RectTransform* clock = ClockBoxRect();
    const engine::Vector3 end = clock ? clock->position() : start;
    // The middle point lies two fly units to the chosen side at the starting height. Without a
    // clock the path bows out and returns to its start.
    const std::vector<engine::Vector3> path{start, {start.x + 2 * side * kFlyUnit, start.y, start.z}, end};
    engine::Ref<engine::RectTransform> clockRef(clock);
    engine::Sequence::Create()
        .Append(engine::DOScale(icon.get(), 1.2f, 0.3f).SetEase(engine::Ease::OutBack))
        .Append(engine::DOPath(holder, path, 0.8f, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
                    .SetEase(engine::Ease::InSine)
                    .OnStart([icon, side] {
                        // The spin starts with the flight and lasts as long, 0.8 s for two full
                        // turns. It is a tween of its own, outside the sequence.
                        if (icon)
                            engine::DOLocalRotate(icon.get(), {0, 0, 720 * side}, 0.8f,
                                                  engine::RotateMode::LocalAxisAdd)
                                .SetEase(engine::Ease::Linear);
                    }))
        .Insert(0.8f,
                engine::DOScale(icon.get(), 0.1f, 0.3f).SetEase(engine::Ease::InSine).OnComplete([icon, clockRef] {
                    // Adding the time comes before the icon check, so it doesn't hinge on the icon
                    // still being there.
                    GameRefManager::I()->clockController.AddTime(BoosterManager::kExtraTimeSeconds);
                    Arrive(clockRef.get(), "Game Efx Time", 0.7f);
                    if (!icon) return;
                    // The separate spin is due to end at this same moment; one last step of it
                    // could overwrite the angles reset below.
                    engine::Tweens::Kill(icon.get());
                    icon->SetLocalPosition({0, 0, 0});
                    icon->SetLocalEulerAngles({0, 0, 0});
                    icon->SetLocalScale({1, 1, 1});
                    // The icon is back at full scale by now, so its holder is hidden, which also
                    // ends `IsPlayingPreBooster` for it.
                    icon->parent()->gameObject()->SetActive(false);
                }))
        .SetTarget(holder);
}

void StateGame::OnUsePreboosterLightning() { StartRoutine(C_OnUsePreboosterLightning()); }

// The counterpart for the fan icon, with the same 1.1 s timing but no spin. It is only a picture:
// the routine grants nothing, so a missing icon simply ends it.
engine::Routine StateGame::C_OnUsePreboosterLightning() {
    co_await engine::Wait::Until([] { return !GameRefManager::I()->isSpawning; });
    engine::Ref<engine::RectTransform> icon = preboosterFanRect_;
    engine::Transform* holder = icon ? icon->parent() : nullptr;
    if (!holder) co_return;
    icon->SetLocalScale({0, 0, 0});
    icon->SetLocalPosition({0, 0, 0});
    if (PreBoosterAnimCtrl && PreBoosterAnimCtrl->PreBoosterFanDesPos())
        holder->SetPosition(PreBoosterAnimCtrl->PreBoosterFanDesPos()->position());
    holder->gameObject()->SetActive(true);
    const engine::Vector3 start = holder->position();
    const engine::Vector3 end = fanBox_ ? fanBox_->position() : start;
    // The middle point's x is the clamped difference itself (measured from the view's centre), not a shift.
    const float centre = transform()->position().x;
    // Example in fly units: centre 0, start x 1 and end x 6 give a difference of 5, clamped to 3,
    // so the middle point's x is 3 and not 4.
    const float dx = std::clamp(end.x - start.x, -3 * kFlyUnit, 3 * kFlyUnit);
    const std::vector<engine::Vector3> path{start, {centre + dx, start.y, start.z}, end};
    engine::Ref<engine::RectTransform> box = fanBox_;
    engine::Sequence::Create()
        .Append(engine::DOScale(icon.get(), 1.2f, 0.3f).SetEase(engine::Ease::OutBack))
        .Append(engine::DOPath(holder, path, 0.8f, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
                    .SetEase(engine::Ease::InSine))
        .Insert(0.8f, engine::DOScale(icon.get(), 0.1f, 0.3f).SetEase(engine::Ease::InSine).OnComplete([icon, box] {
            Arrive(box.get(), "Bubble Coin 320", 1.0f);
            if (!icon) return;
            icon->SetLocalPosition({0, 0, 0});
            icon->SetLocalScale({1, 1, 1});
            icon->parent()->gameObject()->SetActive(false);
        }))
        .SetTarget(holder);
}

// Adds the clock prop's seconds and then runs `callback`, both inside `arrive`, so the caller's
// next step sees the time already added.
void StateGame::OnUseMiniBoosterTime(TriggerableProp* prop, std::function<void()> callback) {
    engine::RectTransform* clock = ClockBoxRect();
    engine::Ref<engine::RectTransform> clockRef(clock);
    // Holds a reference to the clock instead of the raw pointer, because the landing can come
    // after the HUD has gone.
    auto arrive = [clockRef, callback = std::move(callback)] {
        GameRefManager::I()->clockController.AddTime(BoosterManager::kClockSeconds);
        Arrive(clockRef.get(), "Game Efx Time", 0.7f);
        if (callback) callback();
    };
    GameUIFlyEffect* fly = GetGameUIFlyEffect();
    // With no fly effect or no prop to start from, the time and the callback come at once, before
    // this method returns.
    if (!fly || !prop) {
        arrive();
        return;
    }
    fly->PlayEffect(prop->transform()->position(), SpriteManager::GetUICommon(BoosterType::ExtraTime), clock, true,
                    std::move(arrive));
}

}  // namespace game
