/*
 * Implements the weekly challenge's popups on a shared base that opens, animates and closes them.
 * A popup is hidden by disabling its canvas while its object stays active, so updates and button
 * handlers ask `IsShown` first. `Open` enables the canvas and calls `OnEnter`; `OnExit` shrinks
 * the panel and disables the canvas when the tween ends. An `InitUI` call puts the season's look
 * on the fixed layout and builds the theme's extra pieces, which are removed on closing so that
 * the next opening can build them again. Clicks leave through the static hooks, and the weekly
 * popup's content is opened through the manager.
 */
#include "game/features/weekly/weekly_popups.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/net/reachability.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/ui/effects/ui_particle_optimizer.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/overlay_popups.h"
#include "game/ui/widgets/screen_fitting.h"

namespace WeeklyChallenge {

using Hooks = WeeklyChallengeActionImplement;

// ---- base ----

void GamePopup::Awake() {
    // Finds the canvas and turns it off, so a popup starts hidden whatever the layout says.
    Init();
    _uiParticleOptimizer = gameObject()->AddComponent<game::UIParticleOptimizer>();
    engine::Ref<GamePopup> self(this);
    // The overlay list asks this callback whether the popup is open; a destroyed popup answers
    // false.
    game::OverlayPopups::Register(ScriptName(), gameObject(), [self] { return self && self->IsShown(); });
}

void GamePopup::OnDestroy() { game::OverlayPopups::Unregister(ScriptName()); }

void GamePopup::Init() {
    _canvas = gameObject()->GetComponent<engine::Canvas>();
    if (_canvas) _canvas->SetEnabled(false);
    // A panel already set is kept. `StateWeeklyChallenge` relies on this, since its panel lies
    // below the safe area and not at "Panel".
    if (!moveablePanel) moveablePanel = game::LayoutContext::FindIn<engine::RectTransform>(gameObject(), "Panel");
    if (!background) background = game::LayoutContext::FindIn<engine::Image>(gameObject(), "Dim");
}

// Builds a theme's layout below `parent` and returns null when the name is empty, the parent is
// missing or nothing is built, so callers must test the result. A negative `siblingIndex` puts the
// piece last, above its siblings.
engine::GameObject* GamePopup::MakeFromLayout(const std::string& layout, engine::Transform* parent, int siblingIndex) {
    if (layout.empty() || !parent) return nullptr;
    engine::GameObject* go = game::LayoutBuilder::Build(layout, parent);
    if (!go) {
        engine::Log::Error("WeeklyChallenge: the theme's layout '" + layout + "' builds nothing");
        return nullptr;
    }
    if (siblingIndex < 0)
        go->transform()->SetAsLastSibling();
    else
        go->transform()->SetSiblingIndex(siblingIndex);
    return go;
}

void GamePopup::DestroyLater(engine::Ref<engine::GameObject>& held, float seconds) {
    if (!held) return;
    // The delayed call needs a copy of its own, because `held` is the caller's field and is
    // cleared below.
    engine::Ref<engine::GameObject> go = held;
    engine::Tweens::DelayedCall(
        seconds,
        [go] {
            if (go) engine::Destroy(go.get());
        },
        true);
    // Forgotten at once: an opening before the delay ends makes a new one instead of keeping the dying one.
    held = nullptr;
}

// Stays true while the closing tween runs, because `OnExit` disables the canvas only when the
// panel has finished shrinking.
bool GamePopup::IsShown() const { return _canvas && _canvas->enabled(); }

// Connects the button at `path` to a member function. Derived classes cast their handlers to the
// base's pointer type, which is valid only because the popup really is of that derived class. A
// missing button is logged and the popup works on without it.
void GamePopup::OnButton(const char* path, void (GamePopup::*handler)()) {
    auto* b = game::LayoutContext::FindIn<engine::Button>(gameObject(), path);
    if (!b) {
        engine::Log::Error(ScriptName() + ": missing button '" + path + "'");
        return;
    }
    engine::Ref<GamePopup> self(this);
    b->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

void GamePopup::Open() {
    // The canvas comes first, so `IsShown` is already true for whatever `OnEnter` sets off.
    if (_canvas) _canvas->SetEnabled(true);
    game::OverlayPopups::Opened(ScriptName());
    engine::GameTrace::Emit("popup_opened", {{"popup", ScriptName()}});
    OnEnter(true);
}

// Turns the particles on and, when animated, blocks touches while the panel gives a small punch.
// Without animation only the particles change.
void GamePopup::OnEnter(bool isAnim) {
    if (_uiParticleOptimizer) _uiParticleOptimizer->EnableUIParticles(true);
    if (!isAnim) return;
    Hooks::OnTogglePreventTouch().Raise(true);
    if (background) background->SetAlpha(0.98f);
    if (moveablePanel) {
        // Stops a closing shrink that may still run: it would fight the punch, and its completion
        // turns the canvas off.
        engine::Tweens::Kill(moveablePanel.get());
        // A punch swings back to the scale it started from, so a panel caught at 0.95 would
        // otherwise stay at 0.95.
        moveablePanel->SetLocalScale(engine::Vector3::one());
        engine::DOPunchScale(moveablePanel.get(), {0.02f, 0.02f, 0.02f}, durationIn, 10, 1);
    }
    // Touches come back 0.2 s after the punch ends. The callback uses nothing of the popup, so the
    // block is lifted even if the popup is destroyed meanwhile.
    engine::Tweens::DelayedCall(
        durationIn + 0.2f, [] { Hooks::OnTogglePreventTouch().Raise(false); }, true);
}

// Turns the particles off and, when animated, closes the popup. Without animation it returns after
// the particles and leaves the canvas as it is.
void GamePopup::OnExit(bool isAnim) {
    if (_uiParticleOptimizer) _uiParticleOptimizer->EnableUIParticles(false);
    if (!isAnim) return;
    Hooks::OnTogglePreventTouch().Raise(true);
    engine::Ref<GamePopup> self(this);
    engine::GameTrace::Emit("popup_closed", {{"popup", ScriptName()}});
    if (moveablePanel) {
        engine::Tweens::Kill(moveablePanel.get());
        // The panel shrinks from 1 to 0.9, the canvas goes off, and only then is the scale set
        // back to 1, so the jump to full size isn't seen.
        engine::DOScale(moveablePanel.get(), 0.9f, durationOut).OnComplete([self] {
            if (!self) return;
            if (self->_canvas) self->_canvas->SetEnabled(false);
            if (self->moveablePanel) self->moveablePanel->SetLocalScale(engine::Vector3::one());
        });
    } else if (_canvas) {
        // With no panel there is no tween to wait for, so the popup is hidden at once.
        _canvas->SetEnabled(false);
    }
    engine::Tweens::DelayedCall(
        durationOut + 0.2f, [] { Hooks::OnTogglePreventTouch().Raise(false); }, true);
}

// ---- weekly popup ----

namespace {

// A part of the weekly popup's panel (which sits in the safe area), by its path below the panel.
template <typename T>
T* InPanel(engine::GameObject* popup, const std::string& path) {
    // "Title" becomes "SafeArea/Panel/Title"; an empty path gives the panel itself.
    return game::LayoutContext::FindIn<T>(popup, path.empty() ? "SafeArea/Panel" : "SafeArea/Panel/" + path);
}

}  // namespace

void StateWeeklyChallenge::Awake() {
    // The panel sits in the safe area, so the notch never covers its title or countdown.
    moveablePanel = InPanel<engine::RectTransform>(gameObject(), "");
    safeAreaPanel = game::LayoutContext::FindIn<game::SafeAreaPanel>(gameObject(), "SafeArea");
    // Must follow the panel lookup above, because the base searches for a panel only when none is
    // set. It must also precede the subscription below, whose callback uses the particle optimizer
    // made here.
    GamePopup::Awake();
    textTimeLeft = InPanel<engine::Text>(gameObject(), "Time/Text");
    title = InPanel<engine::Text>(gameObject(), "Title");
    content = InPanel<engine::GameObject>(gameObject(), "Scroll/Viewport/Content");
    container = InPanel<engine::GameObject>(gameObject(), "Container");
    lowerPart = InPanel<engine::RectTransform>(gameObject(), "Scroll");
    backgroundTexture = InPanel<engine::Image>(gameObject(), "");
    buttonClose = InPanel<engine::Image>(gameObject(), "buttonClose");
    titleBackground = InPanel<engine::Image>(gameObject(), "Time");
    subBackground = InPanel<engine::Image>(gameObject(), "SubBackground");
    pnlBehindProgressBar = InPanel<engine::Image>(gameObject(), "SubBackground/Bar");
    progressBarBorder = InPanel<engine::Image>(gameObject(), "SubBackground/Bar/Border");
    progressBarBckground = InPanel<engine::Image>(gameObject(), "SubBackground/Bar/Back");
    progressBarFrground = InPanel<engine::Image>(gameObject(), "SubBackground/Bar/Fill");
    tmBox = InPanel<engine::Image>(gameObject(), "Time/Box");
    OnButton("SafeArea/Panel/buttonClose", static_cast<void (GamePopup::*)()>(&StateWeeklyChallenge::OnCloseClicked));
    // The ladder's rows carry particles of their own: collected (and switched off) after every rebuild.
    engine::Ref<StateWeeklyChallenge> self(this);
    // A rebuild while the popup is open leaves the newly collected particles off, so they are
    // turned on again; in a hidden popup they wait.
    _tokens.push_back(WeeklyChallengeManager::OnUISetupCompletely().Subscribe([self] {
        if (self && self->_uiParticleOptimizer) {
            self->_uiParticleOptimizer->Awake();
            if (self->IsShown()) self->_uiParticleOptimizer->EnableUIParticles(true);
        }
    }));
}

void StateWeeklyChallenge::OnDestroy() {
    // The event is static and outlives the popup, so its tokens have to be given back here.
    for (engine::EventToken t : _tokens) WeeklyChallengeManager::OnUISetupCompletely().Unsubscribe(t);
    _tokens.clear();
    GamePopup::OnDestroy();
}

// Applies the season's look. Sprites set as overrides are written even when the look has none,
// which clears the previous season's; colours and the title background change only when the look
// supplies them.
void StateWeeklyChallenge::InitUI(const Look& look) {
    if (title) title->SetText(look.title);
    if (backgroundTexture) {
        backgroundTexture->overrideSprite = look.background;
        if (look.textureColor) backgroundTexture->color = *look.textureColor;
    }
    // An absent colour counts as transparent black; the close button then keeps the layout's colour so it stays seen.
    if (buttonClose && look.closeColor) buttonClose->color = *look.closeColor;
    if (titleBackground && look.titleBackground) titleBackground->sprite = look.titleBackground;
    if (subBackground && look.subBackgroundColor) subBackground->color = *look.subBackgroundColor;
    if (pnlBehindProgressBar) pnlBehindProgressBar->overrideSprite = look.panelBehindProgressBar;
    if (progressBarFrground) progressBarFrground->overrideSprite = look.progressBarForeground;
    if (progressBarBckground) progressBarBckground->overrideSprite = look.progressBarBackground;
    if (tmBox) tmBox->overrideSprite = look.timeBox;
    if (progressBarBorder) progressBarBorder->gameObject()->SetActive(look.specialDecorate);
    // A decoration still held is kept, so calling this again while the popup is open refreshes the
    // sprites without adding a second one.
    if (_decoration || !container) return;
    _decoration = MakeFromLayout(look.decoration, container->transform(), 0);
    auto* rect = _decoration ? dynamic_cast<engine::RectTransform*>(_decoration->transform()) : nullptr;
    if (!rect) return;
    const float lower = lowerPart ? lowerPart->sizeDelta().y : 0;
    // Places the decoration from the height of the scroll part. With a scroll height of 1200, a
    // decoration height of 300 and an offset of 50, y is 1200 + 300 - 50 = 1450. A missing scroll
    // part counts as 0.
    rect->SetAnchoredPosition({0, lower + rect->sizeDelta().y - topBgOffset});
    // The anchor and the upper offset come after the position: they fix the top edge, and a
    // position set later would move it again.
    rect->SetAnchorMax({1, 1});
    // Reaches up under the notch: the decoration is the panel's top edge.
    rect->SetOffsetMax({0, safeAreaPanel ? safeAreaPanel->GetHeightDifferenceTop() : 0.0f});
}

void StateWeeklyChallenge::OnExit(bool isAnim) {
    // Waits for `durationOut`, so the decoration stays on the panel while it shrinks.
    DestroyLater(_decoration, durationOut);
    GamePopup::OnExit(isAnim);
}

void StateWeeklyChallenge::UpdateTimeLeft() {
    if (WeeklyChallengeManager* m = WeeklyChallengeManager::instance()) m->UpdateTimeLeft(textTimeLeft.get());
}

// The timer stands still while the popup is hidden; `OnEnter` writes the text itself, so an
// opening doesn't wait for it.
void StateWeeklyChallenge::Update() {
    if (!IsShown()) return;
    _timer -= engine::Time::deltaTime;
    if (_timer > 0) return;
    _timer = UpdateInterval;
    UpdateTimeLeft();
}

// Doesn't call the base's `OnEnter`: it plays the same punch without blocking touches and sets the
// dim to 1 instead of 0.98. The particles are turned on by the callback made in `Awake`.
void StateWeeklyChallenge::OnEnter(bool isAnim) {
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    // `MinValue` means that no season start is known; the view is then not reported.
    if (m && m->GetSeasonStartDate() != engine::DateTime::MinValue())
        game::GameEventLog::TrackLiveOpsWeeklyChallengeView(m->GetSeasonStartDate().ToString("yyyyMMdd"));
    Hooks::PlayMusicOnShowPopupWeeklyChallenge().Raise();
    // Must precede the trace below, which reads the text back: it wasn't refreshed while the popup
    // was hidden.
    UpdateTimeLeft();
    // What the player sees on opening, for scripted runs.
    const CheckPoint* current = m && m->checkPointManager ? m->checkPointManager->CurrentCheckPoint() : nullptr;
    // Check points count from 0 and the trace from 1, so index 0 is sent as 1; -1 means there is
    // no current one.
    engine::GameTrace::Emit("weekly_popup_shown", {{"checkpoint", current ? current->Index + 1 : -1},
                                                   {"countdown", textTimeLeft ? textTimeLeft->text() : ""}});
    if (isAnim && moveablePanel) {
        if (background) background->SetAlpha(1);
        engine::Tweens::Kill(moveablePanel.get());
        moveablePanel->SetLocalScale(engine::Vector3::one());
        engine::DOPunchScale(moveablePanel.get(), {0.02f, 0.02f, 0.02f}, durationIn, 10, 1);
    }
}

void StateWeeklyChallenge::OnCloseClicked() {
    if (!IsShown()) return;
    // The closing starts before the hook is raised, so listeners find the popup already on its way
    // out.
    OnExit(true);
    Hooks::OnClickCloseWeeklyChallenge().Raise();
}

// ---- notification ----

void StateWeeklyNotification::Awake() {
    GamePopup::Awake();
    title = game::LayoutContext::FindIn<engine::Text>(gameObject(), "Panel/Title");
    description = game::LayoutContext::FindIn<engine::Text>(gameObject(), "Panel/Description");
    container = game::LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel");
    backgroundTexture = game::LayoutContext::FindIn<engine::Image>(gameObject(), "Panel/Texture");
    OnButton("Panel/buttonContinue", static_cast<void (GamePopup::*)()>(&StateWeeklyNotification::OnContinueClicked));
    OnButton("Panel/buttonClose", static_cast<void (GamePopup::*)()>(&StateWeeklyNotification::OnCloseClicked));
}

// Fills in the texts and the picture, then builds the two theme pieces unless they are still held.
// The decoration goes to index 1, just above the panel's first child; the effect goes last, above
// everything else in the panel.
void StateWeeklyNotification::InitUI(const std::string& descriptionText, const std::string& titleText,
                                     engine::SpritePtr backgroundSprite, const std::string& decoration,
                                     const std::string& popupEffect) {
    if (title) title->SetText(titleText);
    if (description) description->SetText(descriptionText);
    if (backgroundTexture) backgroundTexture->sprite = std::move(backgroundSprite);
    if (!container) return;
    if (!_decoration) _decoration = MakeFromLayout(decoration, container->transform(), 1);
    if (!_popupEffect) _popupEffect = MakeFromLayout(popupEffect, container->transform(), -1);
}

void StateWeeklyNotification::OnExit(bool isAnim) {
    // Both fields are cleared at once although the pieces live on for `durationOut`, so an
    // `InitUI` during the closing builds new ones.
    DestroyLater(_decoration, durationOut);
    DestroyLater(_popupEffect, durationOut);
    GamePopup::OnExit(isAnim);
}

void StateWeeklyNotification::OnEnter(bool isAnim) {
    Hooks::PlayMusicOnShowPopupWeeklyNotification().Raise();
    // Runs at every opening, whether the popup came up by itself or was asked for.
    Utilities::TimeFromEventHelper::OnEventExecute(WeeklyChallengePlayerPrefs::GetAutoShowNotificationPref());
    GamePopup::OnEnter(isAnim);
}

// Closes the notification and goes on to the weekly popup, but only with a network connection.
// Offline, the player just sees the notification close; the continue hook is raised in both cases.
void StateWeeklyNotification::OnContinueClicked() {
    if (!IsShown()) return;
    const bool reachable = engine::Reachability::IsReachable();
    OnExit(true);
    if (reachable)
        if (WeeklyChallengeManager* m = WeeklyChallengeManager::instance())
            m->OnOpenPopupWeeklyChallenge([] { Hooks::OnClickOnButtonWeeklyChallenge().Raise(); });
    Hooks::OnClickOnButtonContinueNotification().Raise();
}

void StateWeeklyNotification::OnCloseClicked() {
    if (!IsShown()) return;
    OnExit(true);
    Hooks::OnClickCloseWeeklyNotification().Raise();
}

// ---- offer ----

void WeeklyOfferComponentLinkup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                            game::LayoutContext& ctx) {
    // Lets a theme's layout name its own countdown text and icon, so `StateWeeklyOffer` needs no
    // paths into a view that changes with the season. The parts arrive through callbacks, which
    // test the reference in case the component is gone by then.
    auto* c = go->AddComponent<WeeklyOfferComponentLinkup>();
    ctx.Require(fields, {"textTimeLeft", "itemIcon"});
    engine::Ref<WeeklyOfferComponentLinkup> self(c);
    ctx.Part<engine::Text>(fields, "textTimeLeft", c, [self](engine::Text* t) {
        if (self) self->TextTimeLeft = t;
    });
    ctx.Part<engine::Image>(fields, "itemIcon", c, [self](engine::Image* i) {
        if (self) self->ItemIcon = i;
    });
}

void WeeklyOfferComponentLinkup::SetupLinkIcon(engine::SpritePtr icon) {
    if (ItemIcon) ItemIcon->sprite = std::move(icon);
}

void StateWeeklyOffer::Awake() {
    // Comes first because it finds the panel and the dim, the places where `InitUI` later builds
    // the season's view and background.
    GamePopup::Awake();
    offerButton = game::LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/offerButton");
    offerButtonImg = game::LayoutContext::FindIn<engine::Image>(gameObject(), "Panel/offerButton");
    closeButton = game::LayoutContext::FindIn<engine::Image>(gameObject(), "Panel/buttonClose");
    OnButton("Panel/buttonClose", static_cast<void (GamePopup::*)()>(&StateWeeklyOffer::OnCloseClicked));
    OnButton("Panel/offerButton", static_cast<void (GamePopup::*)()>(&StateWeeklyOffer::OnWeeklyBoughtWeeklyOffer));
}

void StateWeeklyOffer::InitUI(std::optional<engine::Color> buttonCloseColor, const std::string& offerUI,
                              const std::string& offerBackground, engine::SpritePtr offerButtonImage) {
    // A theme without a colour keeps the layout's, so the close button never turns invisible.
    if (closeButton && buttonCloseColor) closeButton->color = *buttonCloseColor;
    if (offerButtonImg) offerButtonImg->overrideSprite = std::move(offerButtonImage);
    // Built once and kept until the close button removes it. As a child of the panel, the view
    // moves with the opening and closing tweens.
    if (!_offerUI && !offerUI.empty() && moveablePanel) {
        _offerUI = game::LayoutBuilder::Build(offerUI, moveablePanel.get());
        if (!_offerUI) engine::Log::Error("WeeklyOffer: the offer view '" + offerUI + "' builds nothing");
        // A view without this component still shows, but gets no countdown and no season icon from
        // here.
        auto* link = _offerUI ? _offerUI->GetComponent<WeeklyOfferComponentLinkup>() : nullptr;
        if (link) {
            _textTimeLeft = link->TextTimeLeft;
            WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
            link->SetupLinkIcon(m ? m->GetOfferButtonIcon() : nullptr);
            // The text has just been made, so it is filled now and not at the next tick.
            UpdateTimeLeft();
        }
    }
    // Goes beside the dim and not into the panel, so the panel's tweens don't scale it. Index 1
    // puts it just above the first child there.
    if (!_offerBackground && !offerBackground.empty() && background && background->transform()->parent()) {
        _offerBackground = game::LayoutBuilder::Build(offerBackground, background->transform()->parent());
        if (_offerBackground)
            _offerBackground->transform()->SetSiblingIndex(1);
        else
            engine::Log::Error("WeeklyOffer: the offer background '" + offerBackground + "' builds nothing");
    }
    // Has to come after the view is built: the view is a later child of the same panel and would
    // be drawn over the button.
    if (offerButton) offerButton->transform()->SetAsLastSibling();
}

void StateWeeklyOffer::UpdateTimeLeft() {
    // There is no text before the view is built or after the close button has dropped it.
    if (!_textTimeLeft) return;
    if (WeeklyChallengeManager* m = WeeklyChallengeManager::instance()) m->UpdateTimeLeft(_textTimeLeft.get());
}

void StateWeeklyOffer::Update() {
    if (!IsShown()) return;
    _timer -= engine::Time::deltaTime;
    if (_timer > 0) return;
    _timer = UpdateInterval;
    UpdateTimeLeft();
}

void StateWeeklyOffer::OnEnter(bool isAnim) {
    Utilities::TimeFromEventHelper::OnEventExecute(WeeklyChallengePlayerPrefs::GetAutoShowWeeklyOfferPref());
    Hooks::PlayMusicOnShowPopupWeeklyOffer().Raise();
    // Done before the trace, which reports the countdown as the player sees it.
    UpdateTimeLeft();
    // What the player sees on opening, for scripted runs.
    engine::GameTrace::Emit("weekly_offer_shown", {{"view", _offerUI ? _offerUI->name : ""},
                                                   {"countdown", _textTimeLeft ? _textTimeLeft->text() : ""}});
    GamePopup::OnEnter(isAnim);
}

// Closes the offer and drops the season's view and background. Unlike the other popups'
// decorations they go at once, without waiting for the shrink.
void StateWeeklyOffer::OnCloseClicked() {
    if (!IsShown()) return;
    OnExit(true);
    // The next opening makes the view again from the season then running.
    _textTimeLeft = nullptr;
    if (_offerUI) engine::Destroy(_offerUI.get());
    if (_offerBackground) engine::Destroy(_offerBackground.get());
    _offerUI = nullptr;
    _offerBackground = nullptr;
    Hooks::OnClickCloseWeeklyOffer().Raise();
}

// Only passes the tap on; the purchase and what follows it belong to the hook's listeners.
void StateWeeklyOffer::OnWeeklyBoughtWeeklyOffer() { Hooks::OnBoughtWeeklyOffer().Raise(); }

// ---- offer reward view ----

void StateOpenWeeklyOffer::Awake() {
    GamePopup::Awake();
    OnButton("Panel/buttonClaim", static_cast<void (GamePopup::*)()>(&StateOpenWeeklyOffer::OnClaimClick));
}

void StateOpenWeeklyOffer::OnEnter(bool isAnim) {
    GamePopup::OnEnter(isAnim);
    // The music starts 0.65 s after the opening. The callback doesn't look at the popup, so
    // closing it sooner doesn't cancel the music.
    engine::Tweens::DelayedCall(
        0.65f, [] { Hooks::PlayMusicOnShowPopupWeeklyOfferReward().Raise(); }, true);
}

void StateOpenWeeklyOffer::OnExit(bool isAnim) {
    GamePopup::OnExit(isAnim);
    // Raised on each exit, as soon as the closing begins and not when the shrink is over.
    Hooks::NotifyGetWeeklyOfferReward().Raise();
}

void StateOpenWeeklyOffer::OnClaimClick() {
    if (!IsShown()) return;
    // `OnExit` raises the reward notice, so listeners hear of the reward before the close hook
    // below.
    OnExit(true);
    Hooks::OnClickCloseWeeklyOfferReward().Raise();
}

}  // namespace WeeklyChallenge
