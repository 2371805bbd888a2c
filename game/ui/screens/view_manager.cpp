/*
 * Runs the home tabs, the switch between home and a level, and the parts shown in the top and
 * bottom bars. Clicks, `ChangeToView` and the end of a finger drag meet in `SetCurrentItem`, which
 * updates the buttons and lets `SlideUI` move the contents. Each button stores the resting
 * position of its content, and a slide shifts these together so that the current tab rests at
 * zero. `Start` sets up the indexes and positions that the slides rely on. `_loading` turns away a
 * second screen switch until the lock time of the first has passed.
 */
#include "game/ui/screens/view_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/scene/camera.h"
#include "engine/tools/game_trace.h"
#include "engine/tools/screen_probe.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/data/game_data.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/rewards/coin_counter.h"
#include "game/ui/screens/buttons.h"
#include "game/ui/screens/home_screen_port.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/state_setting.h"

namespace game {

using engine::Tweens;
using engine::Vector2;
using D = ViewManagerDefaults;

namespace {

// Does nothing for an empty reference or an object already in the wanted state. The test reads the
// object's own flag, not whether its parents are active.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

template <typename C>
void SetActive(const engine::Ref<C>& c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

void EnableCanvas(const engine::Ref<engine::Canvas>& c, bool on) {
    if (c && c->enabled() != on) c->SetEnabled(on);
}

}  // namespace

engine::Event<float>& ViewManager::OnAdjustBottomSelection() {
    static engine::Event<float> e;
    return e;
}

namespace {
engine::StaticReset reset{[] { ViewManager::OnAdjustBottomSelection().Clear(); }};
}  // namespace

// ---- Taskbar ----

void Taskbar::SetAbleToRedirectToShop(bool isActive) {
    SetActive(addCoinIcon, isActive);
    if (coinButton) coinButton->SetInteractable(isActive);
}

void Taskbar::SetActiveComponent(TaskBarComp taskBarComp, bool isActive) {
    // Coin is the one component handled here; any other value, `All` included, leaves the in-game
    // bar as it is.
    if (taskBarComp != TaskBarComp::Coin) return;
    if (gameObject()->activeSelf() != isActive) gameObject()->SetActive(isActive);
    SetActive(coinPart, isActive);
}

// ---- ViewButton ----

void ViewButton::Awake() {
    // The authored scales are the base for later scaling. `OnEnable` writes 1 over those of the
    // icon and the name, so reading them after it would lose the authored values.
    orgScaleX = transform()->localScale().x;
    layout = transform()->parent()
                 ? transform()->parent()->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()
                 : nullptr;
    if (buttonIcon) {
        // `icon` is the parent of the icon image. `ScaleButtonX` counter-scales the parent while
        // `ChangeButtonState` bounces the image itself, so the two effects do not overwrite each
        // other.
        icon = dynamic_cast<engine::RectTransform*>(buttonIcon->transform()->parent());
        if (icon) orgScaleIcon = icon->localScale().x;
    }
    if (buttonName) orgScaleText = buttonName->transform()->localScale().x;
}

void ViewButton::OnEnable() {
    // Running tweens are ended first, so that none goes on writing over the scales set below. The
    // button's own scale is not reset here.
    Tweens::Kill(transform(), true);
    if (buttonIcon) {
        Tweens::Kill(buttonIcon->transform(), true);
        buttonIcon->transform()->SetLocalScale(1.0f);
    }
    if (icon) icon->SetLocalScale(1.0f);
    if (buttonName) buttonName->transform()->SetLocalScale(1.0f);
}

void ViewButton::InitData(int index) {
    _index = index;
    // The raise of the selected icon is measured from this position, so it must be recorded before
    // the first `ChangeButtonState`; `Start` does it in an earlier loop.
    if (buttonIcon) _orgIconAnchoredPos = buttonIcon->rectTransform()->anchoredPosition();
}

void ViewButton::OnClick() {
    HomeScreenPort& home = HomeScreenPort::Get();
    // A click during these home animations is dropped, not queued.
    if (home.IsSpawningHomeObjects() || home.IsPiggyBankCoinAnimating()) return;
    if (content && content->id == ViewID::LeaderBoard) GameData::SetLeaderboard_Needded_Tutorial(false);
    // The home screen may run the callback later, so it holds a reference that is tested again at
    // that time instead of a bare `this`.
    engine::Ref<ViewButton> self(this);
    auto run = [self] {
        if (self) self->RunClick();
    };
    home.AfterSpeedingUpAnimations(*this, run);
}

void ViewButton::RunClick() {
    // Goes straight to `SetCurrentItem`, so unlike `ChangeToView` a click neither raises the
    // shield nor calls `Notify`.
    if (viewManager) viewManager->SetCurrentItem(this, D::kTabSlide);
}

void ViewButton::ScaleButtonX(float endScaleX, float duration, bool complete) {
    Tweens::Kill(transform(), complete);
    engine::Ref<ViewButton> self(this);
    // The counter-scale divides by the end value, not by the scale reached so far: with an end of
    // 1.3, an icon scale of 1 becomes about 0.77, and the product is 1 again when the tween ends.
    // `endScaleX` must therefore not be zero.
    engine::DOScaleX(transform(), endScaleX, duration).OnUpdate([self, endScaleX] {
        if (!self) return;
        // The icon and the name keep their own width while the button widens.
        if (self->icon) self->icon->SetLocalScale({self->orgScaleIcon / endScaleX, 1, 1});
        if (self->isShowScaleButtonName && self->buttonName)
            self->buttonName->transform()->SetLocalScale({self->orgScaleText / endScaleX, 1, 1});
        if (self->layout) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(self->layout->rectTransform());
    });
}

void ViewButton::ChangeButtonState(bool isClicked) {
    isClicked_ = isClicked;
    engine::Transform* iconT = buttonIcon ? buttonIcon->transform() : nullptr;
    if (isClicked) {
        if (iconT) {
            Tweens::Kill(iconT);
            buttonIcon->sprite = btnImgStateUp;
            // Computed from the recorded position and not from the present one, so selecting the
            // button twice does not raise the icon by 100.
            buttonIcon->rectTransform()->SetAnchoredPosition(_orgIconAnchoredPos + Vector2{0, 50});
        }
        ScaleButtonX(orgScaleX * 1.3f, 0.3f, false);
        if (iconT) {
            engine::Ref<engine::Transform> t(iconT);
            // Up to 1.1 and back to 0.75 takes 0.3 seconds, as long as the widening of the button.
            // The unselected icon also has scale 0.75, so the selected one differs at rest by
            // sprite, colour and height.
            engine::DOScale(iconT, 1.1f, 0.15f).OnComplete([t] {
                if (t) engine::DOScale(t.get(), 0.75f, 0.15f);
            });
        }
        if (buttonName) buttonName->gameObject()->SetActive(true);
    } else {
        if (iconT) {
            Tweens::Kill(iconT, true);
            iconT->SetLocalScale(0.75f);
        }
        ScaleButtonX(orgScaleX, 0.1f, false);
        if (iconT) {
            buttonIcon->sprite = btnImgStateDown;
            buttonIcon->rectTransform()->SetAnchoredPosition(_orgIconAnchoredPos);
        }
        if (buttonName) buttonName->gameObject()->SetActive(false);
    }
    if (buttonIcon) buttonIcon->color = isClicked ? clickedColor : baseColor;
}

// ---- ViewManager ----

void ViewManager::Awake() {
    orgScaleX = highLightPnlRect ? highLightPnlRect->localScale().x : 1;
    _loading = false;
}

void ViewManager::Start() {
    engine::GameObject* root = engine::GameObject::Create("GameSceneRoot");
    GameSceneRoot = root;
    _canCheckSlide = true;
    for (const DictIDView& pair : views) {
        if (!pair.value) continue;
        pair.value->Init();
        pair.value->SetId(pair.key);
    }
    // Without a rect transform, or with a width of zero, `_width` keeps the value it had.
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>(); rt && rt->width() > 0) _width = rt->width();
    // The content of the button at index 2 can travel two widths each way: in a row of five it
    // rests at two widths to the left when the last tab is current and two to the right when the
    // first is. `FingerSlideViews` clamps the drag with these limits.
    xHomeMin = -2 * _width;
    xHomeMax = 2 * _width;
    for (size_t i = 0; i < viewButtons.size(); ++i) {
        if (!viewButtons[i]) continue;
        viewButtons[i]->InitData(static_cast<int>(i));
        if (viewButtons[i]->content) viewButtons[i]->content->SetVisible(false);
    }
    // The default tab becomes current directly and not through `SetCurrentItem`, so start-up
    // slides nothing, tracks nothing and calls no `OnEnter` from here.
    _currentButton = defaultButton;
    for (auto& b : viewButtons) {
        if (!b) continue;
        bool isDefault = b.get() == defaultButton.get();
        b->ChangeButtonState(isDefault);
        if (isDefault && b->content) b->content->SetVisible(true);
    }
    int current = _currentButton ? _currentButton->Index() : 0;
    for (auto& b : viewButtons) {
        if (!b || !b->content || !b->content->RectTransform()) continue;
        engine::RectTransform* rt = b->content->RectTransform();
        // Contents lie side by side around the current tab: with a width of 1000 and button 2
        // current, button 0 rests at -2000 and button 3 at 1000. Setting both offsets to the same
        // x moves the content without giving it extra width.
        float x = _width * static_cast<float>(b->Index() - current);
        rt->SetOffsetMin({x, rt->offsetMin().y});
        rt->SetOffsetMax({x, rt->offsetMax().y});
        b->SetOrgAnchoredPos(rt->anchoredPosition());
    }
    if (bottomSelection) {
        Vector2 p = bottomSelection->anchoredPosition();
        bottomSelection->SetAnchoredPosition({p.x, bottomSelection->height() * 0.5f - BOTTOM_UI_HIDE_HEIGHT});
    }
    ScaleOnAdRemoved();
    // Taken before the gameplay scene is loaded, as the main camera may be a different one
    // afterwards.
    _homeSceneCam = homeCamera ? homeCamera.get() : engine::Camera::main();
    // Without a bottom bar the home view is what shows.
    if (viewButtons.empty() && homeView) homeView->SetVisible(true);
    engine::Ref<ViewManager> self(this);
    engine::ScreenProbe::SetViewReader([self]() -> std::string {
        if (!self) return {};
        auto id = self->CurrentViewID();
        return id ? ToString(*id) : std::string();
    });
    TraceView();
    StartRoutine(C_LoadGameScene());
}

void ViewManager::OnDestroy() {
    // Only the registered instance removes the reader, so destroying another manager does not
    // silence the probe for the live one.
    if (s_instance.get() == this) engine::ScreenProbe::SetViewReader(nullptr);
}

void ViewManager::ScaleOnAdRemoved() {
    // With a difference of 50, the home controls and the two popups are each handed -50; with 0
    // nothing is touched.
    if (_homeDiff == 0) return;
    HomeScreenPort::Get().AdjustPlayButtonAndLevelProgressBarHeight(-_homeDiff);
    if (PopupManager* popups = PopupManager::I()) {
        for (PopupID id : {PopupID::TimeUp, PopupID::OutOfBox})
            if (GamePopup* p = popups->GetPopup<GamePopup>(id)) p->AdjustAdBannerDiffHeight(-_homeDiff);
    }
}

engine::Routine ViewManager::C_LoadGameScene() {
    // A negative build index means that there is no gameplay scene to load.
    if (gameSceneBuildIndex < 0) co_return;
    co_await engine::Wait::Seconds(D::kGameSceneDelay);
    // Tested after the delay, so a scene that was loaded in the meantime is not loaded a second
    // time.
    if (engine::SceneManager::IsSceneLoaded(gameSceneBuildIndex)) co_return;
    auto op = engine::SceneManager::LoadSceneAsync(gameSceneBuildIndex, engine::LoadSceneMode::Additive);
    while (!op->isDone) co_await engine::Wait::NextFrame();
    engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(gameSceneBuildIndex);
    if (!scene || !GameSceneRoot) {
        engine::Log::Error("ViewManager: the gameplay scene " + std::to_string(gameSceneBuildIndex) +
                           " did not load; the game view shows no level world");
        co_return;
    }
    // The scene's roots are gathered under one object, keeping their world positions, so that a
    // single `SetActive` shows or hides the whole level world.
    for (engine::GameObject* go : scene->GetRootGameObjects())
        if (go != GameSceneRoot.get()) go->transform()->SetParent(GameSceneRoot->transform(), true);
    engine::SceneManager::MoveGameObjectToScene(GameSceneRoot.get(), engine::SceneManager::GetActiveScene());
    _gameSceneCam = engine::Camera::main();
    // The main camera may still be the home one. Recording it as the game camera would make the
    // comparison in `C_ChangeToGameView` find them equal and leave the home camera on in a level.
    if (_gameSceneCam && _gameSceneCam.get() == _homeSceneCam.get()) _gameSceneCam = nullptr;
    // The level world shows only while a level is played.
    if (!IsInGameView()) GameSceneRoot->SetActive(false);
}

void ViewManager::LoadGameScene() { StartRoutine(C_LoadGameScene()); }

void ViewManager::SetGameSceneActive(bool isActive) {
    if (GameSceneRoot) GameSceneRoot->SetActive(isActive);
}

bool ViewManager::IsInGameView() const { return gameView && gameView->IsVisible(); }

// The order matters: the current button stays set during a level, and several tabs may be visible
// during a slide. The game view is asked first, then the current tab, and the full list of views
// only as a last resort.
std::optional<ViewID> ViewManager::CurrentViewID() const {
    if (IsInGameView()) return gameView->id;
    if (_currentButton && _currentButton->content && _currentButton->content->IsVisible())
        return _currentButton->content->id;
    if (homeView && homeView->IsVisible()) return homeView->id;
    for (const DictIDView& pair : views)
        if (pair.value && pair.value->IsVisible()) return pair.key;
    return std::nullopt;
}

void ViewManager::TraceView() const {
    auto id = CurrentViewID();
    engine::GameTrace::Emit("view_changed", {{"view", id ? ToString(*id) : std::string()}});
}

void ViewManager::Notify(GameView<ViewID>* view) {
    if (view) onEnterViewEvent.Raise(view->gameObject()->name);
}

void ViewManager::HideEveryTab() {
    for (auto& b : viewButtons)
        if (b && b->content) b->content->SetVisible(false);
}

void ViewManager::HideTabsExceptCurrent() {
    for (auto& b : viewButtons)
        if (b && b->content && b.get() != _currentButton.get()) b->content->SetVisible(false);
}

// Ends what a tab change or the return to home began. A tab change passes false for `endLoading`,
// so its short wait cannot clear the lock that a screen switch still holds. Real time keeps the
// wait independent of the game's time scale.
engine::Routine ViewManager::C_ReleaseAfter(float seconds, bool realTime, bool endLoading) {
    if (realTime)
        co_await engine::Wait::RealSeconds(seconds);
    else
        co_await engine::Wait::Seconds(seconds);
    if (ScreenShield* shield = ScreenShield::I()) shield->DisableShield(gameObject());
    if (endLoading) _loading = false;
}

void ViewManager::ChangeToGameView(bool anim) {
    if (_loading) return;
    StartRoutine(C_ChangeToGameView(anim));
}

engine::Routine ViewManager::C_ChangeToGameView(bool anim) {
    Notify(gameView.get());
    _loading = true;
    if (ScreenShield* shield = ScreenShield::I()) shield->EnableShield(gameObject());
    if (homeView) homeView->OnExit(true, false);
    if (gameView) gameView->OnEnter(anim, false);
    EnableCanvas(viewCanvas, false);
    if (gameView) gameView->SetVisible(true);
    HideEveryTab();
    if (homeView) homeView->SetVisible(false);
    SetActiveTaskbarComponent(TaskBarComp::All, false);
    // Done after the home bar is hidden, so that coin animations aim at the counter the player can
    // see in the level.
    if (taskbarInGame) ResourcesAnimationController::SetCoinDisplayController(taskbarInGame->CoinPart());
    if (!GameSceneRoot) GameSceneRoot = engine::GameObject::Find("GameSceneRoot");
    if (GameSceneRoot) GameSceneRoot->SetActive(true);
    if (_homeSceneCam && _homeSceneCam.get() != _gameSceneCam.get()) _homeSceneCam->gameObject()->SetActive(false);
    TraceView();
    co_await engine::Wait::Seconds(D::kSwitchLock);
    if (ScreenShield* shield = ScreenShield::I()) shield->DisableShield(gameObject());
    _loading = false;
}

void ViewManager::ChangeToHomeView(bool isAnim, bool isSlide) {
    (void)isAnim;
    (void)isSlide;
    if (_loading) return;
    Notify(homeView.get());
    _loading = true;
    if (ScreenShield* shield = ScreenShield::I()) shield->EnableShield(gameObject());
    SetActiveTaskbarComponent(TaskBarComp::All, true);
    ResourcesAnimationController::SetCoinDisplayController(coinPart.get());
    if (gameView) gameView->OnExit(true, false);
    if (homeView) homeView->OnEnter(true, false);
    HideEveryTab();
    EnableCanvas(viewCanvas, true);
    if (gameView) gameView->SetVisible(false);
    // Shown here explicitly because `ChangeToView` below returns at once when Home is already the
    // current tab, which is the case after a level started from that tab.
    if (homeView) homeView->SetVisible(true);
    ChangeToView(ViewID::Home, 0);
    if (_homeSceneCam) _homeSceneCam->gameObject()->SetActive(true);
    SetGameSceneActive(false);
    StateManager* registry =
        StateManager::IsInstanceValid() ? StateManager::I() : engine::FindObjectOfType<StateManager>();
    StateSetting* settings = registry ? registry->StateSetting.get() : nullptr;
    if (settings) {
        // The counter goes up at the end of this method, so zero means the first entry. That entry
        // synchronises only if the loading-time sync did not finish or the display level is 2;
        // every later entry synchronises.
        if (_enterHomeViewCount > 0) {
            settings->FetchNewDataAndSyncData(false);
        } else if (!settings->SyncLoadingSuccess || GameData::GetCurrentDisplayLevel() == 2) {
            settings->SyncLoadingSuccess = true;
            settings->FetchNewDataAndSyncData(false);
        }
    }
    StartRoutine(C_ReleaseAfter(D::kSwitchLock, true, true));
    ++_enterHomeViewCount;
    TraceView();
}

void ViewManager::ChangeToView(ViewID id, float duration) {
    // Asking for the current tab changes nothing: no shield, no event and no release routine.
    if (_currentButton && _currentButton->content && _currentButton->content->id == id) return;
    if (ScreenShield* shield = ScreenShield::I()) shield->EnableShield(gameObject());
    for (auto& b : viewButtons) {
        if (!b || !b->content || b->content->id != id) continue;
        SetCurrentItem(b.get(), duration);
        Notify(b->content.get());
        break;
    }
    // Started even when no button carries the id, because the shield is already up by then and has
    // to come down again.
    StartRoutine(C_ReleaseAfter(duration, true, false));
}

void ViewManager::SlideToShop() {
    if (_currentButton && _currentButton->content && _currentButton->content->id == ViewID::Shop) return;
    ChangeToView(ViewID::Shop, D::kTabSlide);
}

void ViewManager::SetCurrentItem(ViewButton* viewButton, float duration) {
    if (!viewButton) return;
    if (viewButton->content) {
        // This runs before the test for the current button, so choosing the same tab again still
        // sets the padding and tracks the shop. The leaderboard and the tabs under `default` keep
        // the padding that the last Home or Shop visit left.
        switch (viewButton->content->id) {
            case ViewID::Home:
                AdjustTopTaskbarPadding(PaddingTop::Positive);
                break;
            case ViewID::Shop:
                TrackingManager::IAPSource = "manual";
                GameEventLog::TrackIAPShow("", "", "home_screen");
                AdjustTopTaskbarPadding(PaddingTop::Negative);
                break;
            case ViewID::LeaderBoard:
                HomeScreenPort::Get().OnLeaderboardClicked();
                break;
            default:
                break;
        }
    }
    if (viewButton == _currentButton.get()) {
        _canCheckSlide = true;
        return;
    }
    // The old button shrinks at once, while the new one grows when the highlight has arrived. This
    // must come before `SlideUI`, which replaces `_currentButton`.
    if (_currentButton) _currentButton->ChangeButtonState(false);
    _nextButton = viewButton;
    engine::Ref<ViewButton> next(viewButton);
    MoveHighlight(viewButton, [next] {
        if (next) next->ChangeButtonState(true);
    });
    SlideUI(duration);
}

void ViewManager::MoveHighlight(ViewButton* button, std::function<void()> completion) {
    // Without a highlight the completion runs directly; otherwise the chosen button would never
    // get its selected look.
    if (!highLightPnlRect) {
        if (completion) completion();
        return;
    }
    // The world position is kept on the change of parent, so the highlight starts where it was and
    // glides to the middle of the new button. As first sibling it is drawn behind the icon and the
    // name.
    highLightPnlRect->SetParent(button->transform(), true);
    highLightPnlRect->SetAsFirstSibling();
    // Keeping the world transform changes the local scale when the parents differ in width, so x
    // is put back to the authored value.
    engine::Vector3 s = highLightPnlRect->localScale();
    highLightPnlRect->SetLocalScale({orgScaleX, s.y, s.z});
    engine::DOLocalMoveX(highLightPnlRect.get(), 0, D::kHighlightMove).OnComplete(std::move(completion));
}

void ViewManager::SlideUI(float duration) {
    if (!_nextButton) return;
    int current = _currentButton ? _currentButton->Index() : 0;
    int next = _nextButton->Index();
    _isRight = current < next;
    if (current == next) {
        _canCheckSlide = true;
        return;
    }
    int mag = std::abs(current - next);
    int count = static_cast<int>(viewButtons.size());
    // A slide over two or more tabs passes others, which must be visible on the way. With five
    // buttons, going from 0 to 3 gives d = 1 and the range 0 to 4; going from 3 to 0 gives d = -1
    // and the range 1 to 2. The target itself is shown further down, and a jump with zero duration
    // needs none of this.
    if (duration > 0 && mag >= 2) {
        int d = _isRight ? 1 : -1;
        int lo = std::max(std::min(current, next) - d, 0);
        int hi = std::min(std::max(current, next) + d, count - 1);
        for (auto& b : viewButtons)
            if (b && b->content && b->Index() >= lo && b->Index() <= hi) b->content->SetVisible(true);
    }
    if (_currentButton && _currentButton->content) _currentButton->content->OnExit(true, true);
    _currentButton = _nextButton;
    if (_currentButton->content) _currentButton->content->SetVisible(true);
    // With a width of 1000, going from tab 1 to tab 3 shifts everything by -2000: tab 3 moves from
    // 2000 to 0 and tab 1 from 0 to -2000.
    Vector2 shift = _isRight ? Vector2{-_width * mag, 0} : Vector2{_width * mag, 0};
    for (auto& b : viewButtons) {
        if (!b) continue;
        // The stored position is moved first and the tween aims at it. A slide that interrupts
        // another therefore starts its sums from exact resting places, not from wherever the
        // contents happen to be, and errors cannot add up.
        b->SetOrgAnchoredPos(b->OrgRectAnchoredPos() + shift);
        if (!b->content || !b->content->RectTransform()) continue;
        engine::RectTransform* rt = b->content->RectTransform();
        Tweens::Kill(rt);
        engine::DOAnchorPosX(rt, b->OrgRectAnchoredPos().x, duration).SetEase(engine::Ease::OutExpo);
    }
    // The timer of an earlier slide would otherwise fire during this one and hide tabs that are
    // still moving across the screen.
    StopRoutine(_hideRoutine);
    _hideRoutine = StartRoutine(C_HideAfter(duration));
    if (_currentButton->content) _currentButton->content->OnEnter(true, true);
    _canCheckSlide = true;
    TraceView();
}

engine::Routine ViewManager::C_HideAfter(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    HideTabsExceptCurrent();
}

// The first entry with the id decides; null comes back both for an unknown id and for an entry
// without a view.
GameView<ViewID>* ViewManager::GetView(ViewID id) const {
    for (const DictIDView& pair : views)
        if (pair.key == id) return pair.value.get();
    return nullptr;
}

bool ViewManager::IsHome() const {
    return _currentButton && _currentButton->content && _currentButton->content->id == ViewID::Home;
}

bool ViewManager::IsTeam() const {
    return _currentButton && _currentButton->content && _currentButton->content->id == ViewID::Guild;
}

// Compares with the default button, whereas `IsHome` compares the view id; the two agree only
// while the default button leads to Home.
bool ViewManager::IsHomeTab() const { return _currentButton && _currentButton.get() == defaultButton.get(); }

void ViewManager::SilentInitViews(bool force) {
    for (auto& b : viewButtons)
        if (b && b->content) b->content->SilentInit(force);
}

// ---- bars ----

void ViewManager::SetActiveAddCoinIcon(bool isActive) {
    // The icon, the press feedback and the click are switched together, here and in the in-game
    // bar, so the coin counter does not react to presses while its icon is hidden.
    SetActive(coinAddIcon, isActive);
    if (coinPart) {
        if (auto* feel = coinPart->gameObject()->GetComponent<GButton>()) feel->SetEnabled(isActive);
        if (auto* button = coinPart->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(isActive);
    }
    if (taskbarInGame) taskbarInGame->SetAbleToRedirectToShop(isActive);
}

void ViewManager::SetActiveTaskbarComponent(TaskBarComp component, bool isActive) {
    // Evaluated on each call, whatever the component, so the avatar follows the level and the home
    // state even when another part is being switched.
    bool avatarShown =
        GameData::GetCurrentDisplayLevel() >= D::kAvatarMinDisplayLevel && HomeScreenPort::Get().IsHome();
    SetActive(avatarPartIcon, avatarShown);
    if (isActive) ResourcesAnimationController::SetCoinDisplayController(coinPart.get());
    // Showing a part also turns on the canvas it sits in, but hiding one leaves the canvas on,
    // since other parts share it.
    auto topOn = [&] {
        if (isActive) EnableCanvas(top, true);
    };
    auto botOn = [&] {
        if (isActive) EnableCanvas(bot, true);
    };
    switch (component) {
        // Coin differs from the other single parts: hiding it turns off the whole top canvas. The
        // add icon is turned on either way, which undoes what a coin overlap did to it.
        case TaskBarComp::Coin:
            EnableCanvas(top, isActive);
            SetActive(coinPart, isActive);
            SetActiveAddCoinIcon(true);
            break;
        case TaskBarComp::Heart:
            topOn();
            SetActive(heartPart, isActive);
            break;
        case TaskBarComp::Setting:
            topOn();
            SetActive(buttonSettings, isActive);
            break;
        case TaskBarComp::BottomSelection:
            botOn();
            SetActive(bottomSelection, isActive);
            break;
        case TaskBarComp::Mail:
            botOn();
            SetActive(mailPart, isActive);
            break;
        case TaskBarComp::All:
            for (auto* c : {&top, &bot}) {
                EnableCanvas(*c, isActive);
                if (*c) {
                    (*c)->overrideSorting = isActive;
                    (*c)->sortingOrder = 0;
                }
            }
            SetActive(coinPart, isActive);
            SetActive(heartPart, isActive);
            SetActive(buttonSettings, isActive);
            SetActive(bottomSelection, isActive);
            SetActive(mailPart, isActive);
            SetActive(avatarPartIcon, isActive && avatarShown);
            SetActiveAddCoinIcon(true);
            break;
        case TaskBarComp::Avatar:
            topOn();
            SetActive(avatarPartIcon, isActive && avatarShown);
            break;
    }
}

void ViewManager::ResetOverlap() {
    // Both bars are turned off so that an overlap afterwards lifts only the part it asks for, not
    // whatever was showing before.
    for (auto* c : {&top, &bot}) {
        if (!*c) continue;
        (*c)->overrideSorting = false;
        EnableCanvas(*c, false);
    }
    SetActive(coinPart, false);
    SetActive(heartPart, false);
    SetActive(buttonSettings, false);
    SetActive(bottomSelection, false);
}

void ViewManager::ShowTaskBarCompOverlap(TaskBarComp component) {
    RaiseOverlap(component, D::kOverlapSortingOrder, true);
}

void ViewManager::ShowTaskBarCompOverlap(TaskBarComp component, int customSortingOrder) {
    RaiseOverlap(component, customSortingOrder, false);
}

void ViewManager::RaiseOverlap(TaskBarComp component, int order, bool defaultOrder) {
    ResetOverlap();
    auto raise = [order](engine::Ref<engine::Canvas>& c) {
        if (!c) return;
        EnableCanvas(c, true);
        c->overrideSorting = true;
        c->sortingOrder = order;
    };
    switch (component) {
        case TaskBarComp::Coin:
            raise(top);
            // The default order also hands the coin counter to the home bar.
            if (defaultOrder)
                SetActiveTaskbarComponent(TaskBarComp::Coin, true);
            else
                SetActive(coinPart, true);
            // Has to follow the switch above, which turns the add icon on: a coin counter lifted
            // over other screens shows the amount but does not lead to the shop.
            SetActiveAddCoinIcon(false);
            break;
        case TaskBarComp::Heart:
            raise(top);
            SetActive(heartPart, true);
            break;
        case TaskBarComp::Setting:
            raise(top);
            SetActive(buttonSettings, true);
            break;
        case TaskBarComp::BottomSelection:
            raise(bot);
            SetActive(bottomSelection, true);
            break;
        case TaskBarComp::Avatar:
            // A custom order lifts no avatar.
            if (!defaultOrder) break;
            raise(bot);
            SetActive(avatarPartIcon, true);
            break;
        case TaskBarComp::All:
            // The "All" switch resets the sorting: raise after it.
            SetActiveTaskbarComponent(TaskBarComp::All, true);
            raise(top);
            raise(bot);
            SetActiveAddCoinIcon(true);
            break;
        case TaskBarComp::Mail:
            // Mail has no overlap of its own; after the reset at the top both bars simply stay
            // off.
            break;
    }
}

void ViewManager::SetActiveInGameTaskbarComponent(TaskBarComp component, bool isActive) {
    // Showing a part points the coin animations at the in-game counter. Hiding it does not hand
    // them back; that happens when a home bar part is shown again.
    if (isActive && taskbarInGame) ResourcesAnimationController::SetCoinDisplayController(taskbarInGame->CoinPart());
    if (taskbarInGame) taskbarInGame->SetActiveComponent(component, isActive);
}

void ViewManager::AdjustTopTaskbarPadding(PaddingTop paddingTop) {
    if (!horizontalLayoutGroupTopHome) return;
    switch (paddingTop) {
        case PaddingTop::Positive:
            horizontalLayoutGroupTopHome->padding.top = static_cast<int>(D::kTopPaddingPositive);
            break;
        case PaddingTop::Negative:
            horizontalLayoutGroupTopHome->padding.top = static_cast<int>(D::kTopPaddingNegative);
            break;
    }
    // The padding is written as a plain value, so the new layout has to be requested.
    engine::LayoutRebuilder::MarkLayoutForRebuild(horizontalLayoutGroupTopHome->rectTransform());
}

// ---- finger slide ----

void ViewManager::FingerSlideViews(float distance, bool calculateFingerVelocity) {
    // A hide timer left from the last slide would remove the neighbours that the finger is about
    // to bring in.
    StopRoutine(_hideRoutine);
    // Limits the drag to the ends of the row. With a width of 1000 and tab 4 current, button 2
    // rests at -2000, so the total may run from 0 to 4000: contents can move right to reveal
    // earlier tabs but not left past the last one.
    float refX = viewButtons.size() > 2 && viewButtons[2] ? viewButtons[2]->OrgRectAnchoredPos().x : 0;
    for (auto& b : viewButtons)
        if (b && b->content && b->content->RectTransform()) Tweens::Kill(b->content->RectTransform());
    fingerDistanceTotal = std::clamp(fingerDistanceTotal + distance, xHomeMin - refX, xHomeMax - refX);
    // Bigger steps are followed faster: a distance of 20 gives 0.05 seconds. Zero is handled apart
    // to avoid a division by zero.
    float tweenTime = distance != 0 ? std::abs(1.0f / distance) : 0.0f;
    float best = 1e30f;
    ViewButton* center = nullptr;
    float canvasWidth = viewCanvas && viewCanvas->rectTransform() ? viewCanvas->rectTransform()->width() : _width;
    for (auto& b : viewButtons) {
        if (!b || !b->content || !b->content->RectTransform()) continue;
        engine::RectTransform* rt = b->content->RectTransform();
        float x = b->OrgRectAnchoredPos().x + fingerDistanceTotal;
        engine::DOAnchorPos(rt, {x, rt->anchoredPosition().y}, tweenTime);
        // The centre tab is the one whose target lies nearest to zero, provided it is less than
        // one canvas width away.
        if (std::abs(x) < best && std::abs(x) < canvasWidth) {
            best = std::abs(x);
            center = b.get();
        }
    }
    if (center) {
        btnCenter = center;
        if (center->content) center->content->SetVisible(true);
        int i = center->Index();
        // Read from the screen and not from the target, as the tween may still be on its way. A
        // centre tab right of zero uncovers the tab before it, one left of zero the tab after it,
        // and one exactly at zero neither.
        float cx = center->content && center->content->RectTransform()
                       ? center->content->RectTransform()->anchoredPosition().x
                       : 0;
        auto neighbour = [&](int index, engine::Ref<ViewButton>& slot) {
            if (index < 0 || index >= static_cast<int>(viewButtons.size()) || !viewButtons[index]) return;
            ViewButton* nb = viewButtons[index].get();
            // Each side remembers the neighbour it showed last, so that tab is hidden when another
            // one takes its place.
            if (slot && slot.get() != nb && slot->content) slot->content->SetVisible(false);
            slot = nb;
            if (nb->content) nb->content->SetVisible(true);
        };
        if (cx > 0 && i > 0) neighbour(i - 1, btnLeft);
        if (cx < 0 && i < static_cast<int>(viewButtons.size()) - 1) neighbour(i + 1, btnRight);
    }
    if (calculateFingerVelocity) {
        float now = engine::Time::realtimeSinceStartup;
        // Zero marks the first sample of a drag. A speed needs two samples, so this one is only
        // recorded.
        if (lastTimeSlide == 0) {
            lastTimeSlide = now;
            fingerDistanceTotalLast = fingerDistanceTotal;
        } else {
            // The lower bound prevents a division by zero when two samples carry the same time.
            float dt = std::max(now - lastTimeSlide, 1e-4f);
            // The old speed loses a share that grows with time plus a fixed 100, but does not
            // cross zero. At a speed of 1000 and dt of 0.02 the limit is 120, leaving 880; a move
            // of 30 in that time adds 750, giving 1630. An old speed of 90 would drop to 0.
            float decayed = fingerVelocity - std::clamp(fingerVelocity, -(dt * std::abs(fingerVelocity) + 100),
                                                        dt * std::abs(fingerVelocity) + 100);
            fingerVelocity = (fingerDistanceTotal - fingerDistanceTotalLast) / dt * 0.5f + decayed;
            fingerDistanceTotalLast = fingerDistanceTotal;
            lastTimeSlide = now;
        }
    }
}

float ViewManager::FingerSlideViews_Snap() {
    // The release speed is used as one last step of at most half a width, so a quick flick can
    // bring the next tab to the centre. The call passes false to keep `fingerVelocity` unchanged
    // for the duration below.
    float distance = std::clamp(fingerVelocity, -0.5f * _width, 0.5f * _width);
    FingerSlideViews(distance, false);
    // A faster flick settles sooner: a width of 1000 at speed 1630 gives about 0.61 seconds, then
    // clamped to between half of `kTabSlide` and the whole of it. A speed of zero takes the full
    // time and skips the division.
    float duration =
        distance == 0 ? D::kTabSlide : std::clamp(_width / std::abs(fingerVelocity), D::kTabSlide / 2, D::kTabSlide);
    // `btnCenter` was chosen by the step just made. Another tab goes through the normal tab
    // change; otherwise the contents return to their stored positions, which a drag does not
    // alter.
    if (btnCenter && btnCenter.get() != _currentButton.get()) {
        SetCurrentItem(btnCenter.get(), duration);
    } else {
        for (auto& b : viewButtons)
            if (b && b->content && b->content->RectTransform())
                engine::DOAnchorPosX(b->content->RectTransform(), b->OrgRectAnchoredPos().x, duration);
    }
    // Cleared after use so that the next drag starts from the resting positions and takes its
    // first speed sample anew.
    fingerDistanceTotal = 0;
    btnCenter = nullptr;
    fingerVelocity = 0;
    lastTimeSlide = 0;
    fingerDistanceTotalLast = 0;
    return duration;
}

}  // namespace game
