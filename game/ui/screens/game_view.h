#pragma once
// Views and popups: the base of every screen of the game.
//
// A screen is a main view (`GameView<ViewID>`: home, shop, leaderboard, the in-level view, team, mail; one shown at
// a time, switched by `ViewManager`) or a popup (`GamePopup`: shown over the views on the stack of `PopupManager`).
// Each is built once from its layout and reused for the whole run. Showing and hiding never (de)activates its
// object: `SetVisible` switches the canvas (drawing) and the raycaster (touches) together, so a hidden screen keeps
// its timers, routines and listeners.
//
// ---- How a new popup is made (three steps) ----
// 1. Layout: assets/Layouts/<Name>.json, a tree of named nodes (see layout_builder.h for the format). The root
//    carries a Canvas (with its sortingOrder), a CanvasScaler and a GraphicRaycaster; a "Panel" child is the
//    moveable panel; an optional full-screen Image is the dimming background. Buttons are named after the field that
//    holds them in the behaviour (`buttonClose`) or after their handler without "On"/"Clicked" ("NoThanks"), and
//    carry a label with the plain English word of the action: scripts tap them by name or by text.
// 2. Behaviour: a class deriving from `GamePopup` (game code, in its subsystem's folder), named in the layout's
//    root components as {"type": "PopupLives", "moveablePanel": "Panel", "background": "Dim"}. Its layout reader:
//        static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
//            auto* p = go->AddComponent<PopupLives>();
//            ReadGamePopupFields(p, fields, ctx);        // moveablePanel, background, canvasGroup, duraIn, ...
//            ctx.Read(fields, "refillPrice", p->refillPrice);  // its own values, when the layout sets any
//        }
//    It finds its parts by path once, in `Awake` (the layout's part fields are bound by then; `id` is not set yet,
//    so read it when a button is pressed), with `FindPart<T>(this, "Panel/Buttons/buttonContinue")`: a missing part
//    logs the screen and the path and answers null, and the screen still opens. It binds its buttons there and
//    overrides `OnEnter` / `OnExit`, calling `GamePopup::OnEnter` / `OnExit` first unless it means to replace them.
// 3. Registration, once at start-up, in your subsystem's registration function (see RegisterScreenFramework in
//    screens.h for the pattern; a registrar object alone in a .cpp of a static library may be dropped by the linker):
//        RegisterLayoutComponent<PopupLives>("PopupLives");                         // the behaviour by type name
//        LayoutBuilder::RegisterTemplate("Popups/PopupLives", "Layouts/PopupLives"); // the layout as a template
//    then either list it on the scene's PopupManager (`AddPopup(PopupID::Lives, popup)`), or add
//    {"id": "Lives", "template": "Popups/PopupLives"} to assets/PopupConfig/DynamicPopupConfigs.json so it is built
//    on its first `LoadPopup(PopupID::Lives)`.
// Open it with `PopupManager::I()->LoadPopup(PopupID::Lives)`, close it with `ClosePopup(PopupID::Lives)`; reach it
// with `GetPopup<PopupLives>(PopupID::Lives)`. Views are the same with `GameView<ViewID>`, `ReadGameViewFields` and
// `ViewManager`; a tab view is a nested canvas (Canvas + GraphicRaycaster, no override sorting) under the view
// canvas, since the slide moves its rectangle (a root canvas always covers the screen). The demo scene
// (apps/sandlow/demo_scene.cpp, assets/Layouts) is a small working example of all of it.
//
// ---- Calling protocol (what every screen can rely on) ----
// - Registration: the owning manager calls `Init` once (the screen becomes invisible, the panel's resting anchors are
//   captured) and `SetId(id)`.
// - Popup open: the front popup is hidden and gets `OnBecameEclipsed`; the new one is pushed, shielded against
//   touches for `DurationIn` seconds, made visible, then `OnEnter(true, false)`.
// - Popup close: `OnExit(true, false)` (the one-shot exit callback runs inside it), invisible at once, then `GoBack`
//   on the new front popup.
// - Tab switch: `OnExit(true, true)` on the current view, the next one visible, the slide, `OnEnter(true, true)`.
// - Entering a level: home `OnExit(true, false)`, game view `OnEnter(anim, false)`, then the game view visible;
//   returning home the other way round.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_system.h"
#include "game/core/config/popup_id.h"
#include "game/core/config/view_id.h"
#include "game/ui/effects/ui_particle_optimizer.h"
#include "game/ui/screens/extension_methods.h"

namespace engine {
class GraphicRaycaster;
class ScreenCamera;
}  // namespace engine

namespace game {

// Timing and look of the screen bases, named once.
struct ScreenDefaults {
    static constexpr float kBackgroundAlpha = 0.9f;  // dimming backdrop while shown
    static constexpr float kGoBackDuration = 0.3f;   // panel back to its resting anchors, seconds
    static constexpr float kPopupDuration = 0.4f;    // a popup's in and out lengths, seconds
    static constexpr float kPopupPunch = 0.03f;      // entry punch of a popup's panel, per axis
    static constexpr int kPopupPunchVibrato = 10;
    static constexpr float kPopupPunchElasticity = 1;
    static constexpr const char* kSlideSound = "Short_Whoosh_1";
};

// Base of the main views (T = ViewID) and the popups (T = PopupID).
template <typename T>
class GameView : public engine::Component {
  public:
    // ---- set in the layout ----
    // The panel that carries the content; enter, exit and back animations move or scale it.
    engine::Ref<engine::RectTransform> moveablePanel;
    // Dimming backdrop behind the panel; may be none.
    engine::Ref<engine::Image> background;
    // Set in the layout; the base does not use it.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The identifier the manager registered the screen under.
    T id{};
    // Set by `SilentInit`.
    bool isInit = false;

    // ---- registration and visibility (not overridable) ----
    // Called once by the owning manager: finds the canvas, raycaster and own rectangle, hides the screen, stores the
    // panel's anchors as its resting anchors and adds the particle switch.
    void Init() {
        _canvas = gameObject()->template GetComponent<engine::Canvas>();
        _graphicRaycaster = gameObject()->template GetComponent<engine::GraphicRaycaster>();
        _rectTransform = gameObject()->template GetComponent<engine::RectTransform>();
        SetVisible(false);
        if (moveablePanel) {
            _anchorMin = moveablePanel->anchorMin();
            _anchorMax = moveablePanel->anchorMax();
            _restScale = moveablePanel->localScale();
        }
        _uiParticleOptimizer = gameObject()->template GetComponent<UIParticleOptimizer>();
        if (!_uiParticleOptimizer) _uiParticleOptimizer = gameObject()->template AddComponent<UIParticleOptimizer>();
    }
    // Enables or disables the canvas and the raycaster together.
    void SetVisible(bool visible) {
        if (_canvas) _canvas->SetEnabled(visible);
        if (_graphicRaycaster) _graphicRaycaster->SetEnabled(visible);
        engine::Log::Info(std::string("setvisible:") + (visible ? "True" : "False") + " name:" + gameObject()->name);
    }
    // True while the canvas exists and is enabled.
    bool IsVisible() const { return _canvas && _canvas->enabled(); }

    T ID() const { return id; }
    engine::RectTransform* RectTransform() const { return _rectTransform.get(); }
    engine::Canvas* GetCanvas() const { return _canvas.get(); }
    engine::RectTransform* GetMovablePanelRect() const { return moveablePanel.get(); }
    // The panel's resting anchors.
    engine::Vector2 restAnchorMin() const { return _anchorMin; }
    engine::Vector2 restAnchorMax() const { return _anchorMax; }
    // The panel's resting scale: 1, or what a device fitter of the layout gave it before the screen was registered.
    engine::Vector3 restScale() const { return _restScale; }
    // Replaces the resting anchors (the safe-area fitter calls it); the panel does not move.
    void AdjustAnchor(engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
    }
    // Switches the canvas to camera space on `camera` / back to overlay space.
    void SetScreenSpaceCamera(engine::ScreenCamera* camera) {
        if (_canvas) _canvas->SetScreenSpaceCamera(camera);
    }
    void SetScreenSpaceOverlay() {
        if (_canvas) _canvas->SetScreenSpaceOverlay();
    }

    // ---- overridable, in slot order ----
    virtual void SetId(T value) { id = value; }
    // Prepares the screen's contents without showing it; the base only marks it initialised.
    virtual void SilentInit(bool force) {
        (void)force;
        isInit = true;
    }
    // With `isSlide` plays the slide sound; with `isAnim` sets the backdrop's alpha and resets the panel's scale,
    // else puts the panel back at its resting anchors.
    virtual void OnEnter(bool isAnim, bool isSlide) {
        if (isSlide) AudioSystem::PlaySFX(ScreenDefaults::kSlideSound, 1);
        if (isAnim) {
            if (background) ExtensionMethods::SetAlpha(background.get(), ScreenDefaults::kBackgroundAlpha);
            if (moveablePanel) {
                engine::Tweens::Kill(moveablePanel.get());
                moveablePanel->SetLocalScale(_restScale);
            }
        } else {
            RestoreAnchors();
        }
    }
    virtual void OnExit(bool isAnim, bool isSlide) {
        (void)isAnim;
        (void)isSlide;
    }
    // Tweens the panel back to its resting anchors (called when the popup above it closed).
    virtual void GoBack() {
        ExtensionMethods::GoBack(moveablePanel.get(), _anchorMin, _anchorMax, ScreenDefaults::kGoBackDuration,
                                 engine::Ease::OutBack);
    }
    // The device's back key; nothing routes it to screens.
    virtual void OnKeyBack() {}
    // Another popup opened over this one.
    virtual void OnBecameEclipsed() {}

  protected:
    // Puts the panel at its resting anchors at once.
    void RestoreAnchors() {
        if (moveablePanel) moveablePanel->SetAnchors(_anchorMin, _anchorMax);
    }
    UIParticleOptimizer* particles() const { return _uiParticleOptimizer.get(); }

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    engine::Vector2 _anchorMin{0.5f, 0.5f};
    engine::Vector2 _anchorMax{0.5f, 0.5f};
    engine::Vector3 _restScale{1, 1, 1};
    engine::Ref<UIParticleOptimizer> _uiParticleOptimizer;
};

// Base of every popup that PopupManager shows.
class GamePopup : public GameView<PopupID> {
  public:
    // Length of the entry animation; touches are blocked this long after the popup opens.
    float duraIn = ScreenDefaults::kPopupDuration;
    // Exit length; the framework does not wait on it.
    float durationOut = ScreenDefaults::kPopupDuration;

    float DurationIn() const { return duraIn; }
    void SetDurationIn(float v) { duraIn = v; }
    float DurationOut() const { return durationOut; }
    void SetDurationOut(float v) { durationOut = v; }

    // Stores the one-shot action run at the next exit (an empty one clears it).
    void SetOnExitCallback(std::function<void()> callback) { _onExitCallback = std::move(callback); }
    bool hasExitCallback() const { return static_cast<bool>(_onExitCallback); }
    // Adds to the height offset handed in when the ad banner is removed.
    void AdjustAdBannerDiffHeight(float height) { _adBannerDiffHeight += height; }
    float adBannerDiffHeight() const { return _adBannerDiffHeight; }

    // With `isAnim`: backdrop alpha, the panel's resting scale and a small punch over `duraIn`; else the resting
    // anchors. Then the screen's particle effects on. No sound, `isSlide` ignored.
    void OnEnter(bool isAnim, bool isSlide) override;
    // Resting anchors, the exit callback once, the particle effects off.
    void OnExit(bool isAnim, bool isSlide) override;

  private:
    float _adBannerDiffHeight = 0;
    std::function<void()> _onExitCallback;
};

// A second, self-contained screen base; nothing in the game derives from it.
class GameState : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> moveablePanel;
    engine::Ref<engine::Image> background;
    float durationIn = ScreenDefaults::kPopupDuration;
    float durationOut = ScreenDefaults::kPopupDuration;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Canvas> canvas;
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};

    engine::Canvas* Canvas() const { return canvas.get(); }
    float DurationIn() const { return durationIn; }
    float DurationOut() const { return durationOut; }

    // Finds the canvas and stores the panel's anchors.
    void Init();
    virtual void OnEnter(bool isAnim);
    virtual void OnExit(bool isAnim);
    virtual void GoBack();
    virtual void OnKeyBack() {}
};

// An empty screen component; nothing uses it.
class Popup : public engine::Component {};

}  // namespace game
