/*
 * Turns layout JSON into the screen framework's components. RegisterScreenFramework gives
 * LayoutBuilder one reader per type name, and each reader adds its component to the node and fills
 * it through the LayoutContext: Read for plain values, Part for references to other objects, which
 * are handed over in a callback. ReadBase and ReadToggle hold what several types share. Some
 * readers also look for components already on the node, such as its Button or Image, so those have
 * to be added before them.
 */
#include "game/ui/screens/screens.h"

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/effects/decorative_effects.h"

namespace game {
namespace {

using nlohmann::json;

// A template because views and popups come in as different types; V only needs members with these
// three names that accept the pointers.
template <typename V>
void ReadBase(V* view, const json& f, LayoutContext& ctx) {
    ctx.Part<engine::RectTransform>(f, "moveablePanel", view,
                                    [view](engine::RectTransform* p) { view->moveablePanel = p; });
    ctx.Part<engine::Image>(f, "background", view, [view](engine::Image* p) { view->background = p; });
    ctx.Part<engine::CanvasGroup>(f, "canvasGroup", view, [view](engine::CanvasGroup* p) { view->canvasGroup = p; });
}

// Shared by the sound, vibration and music toggles: it loads their pictures and connects the
// node's button to OnClicked.
void ReadToggle(ToggleButton* t, const json& f, LayoutContext& ctx) {
    ctx.Part<engine::Image>(f, "status", t, [t](engine::Image* p) { t->status = p; });
    std::string s;
    // The string is reused for each sprite, which is harmless because a sprite is looked up only
    // after a successful Read.
    if (ctx.Read(f, "onSprite", s)) t->onSprite = ctx.Sprite(s, {96, 96});
    if (ctx.Read(f, "offSprite", s)) t->offSprite = ctx.Sprite(s, {96, 96});
    // The Image on the node supplies the "on" look: its present sprite and colour are saved before
    // the toggle can change them. It must therefore already carry that look when this runs.
    // Without an Image, or without offBackground in the layout, offColor is not read either.
    if (ctx.Read(f, "offBackground", s))
        if (auto* image = t->gameObject()->GetComponent<engine::Image>()) {
            t->background = image;
            t->onBackground = image->sprite;
            t->onColor = image->color;
            t->offBackground = ctx.Sprite(s, {240, 220});
            ctx.Read(f, "offColor", t->offColor);
        }
    // The listener holds a Ref, not the raw pointer, because the button's event may outlive the
    // toggle. Once the toggle is destroyed the Ref tests false and a click does nothing.
    engine::Ref<ToggleButton> ref(t);
    // The Button has to be on the node by now; otherwise no listener is added and clicks never
    // reach the toggle through here.
    if (auto* button = t->gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([ref] {
            if (ref) ref->OnClicked();
        });
}

}  // namespace

void ReadGameViewFields(GameView<ViewID>* view, const json& fields, LayoutContext& ctx) { ReadBase(view, fields, ctx); }

void ReadGamePopupFields(GamePopup* popup, const json& fields, LayoutContext& ctx) {
    ReadBase(popup, fields, ctx);
    ctx.Read(fields, "duraIn", popup->duraIn);
    ctx.Read(fields, "durationOut", popup->durationOut);
}

void RegisterScreenFramework() {
    static bool done = false;
    if (done) return;
    // Raised before the first registration, so a nested call would return at once too.
    done = true;
    LayoutBuilder::RegisterComponent("GamePopup", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        ReadGamePopupFields(go->AddComponent<GamePopup>(), f, ctx);
    });
    LayoutBuilder::RegisterComponent("GameView", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        ReadGameViewFields(go->AddComponent<GameView<ViewID>>(), f, ctx);
    });
    LayoutBuilder::RegisterComponent("ScreenShield", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* s = go->AddComponent<ScreenShield>();
        ctx.Part<engine::Graphic>(f, "shield", s, [s](engine::Graphic* g) {
            s->shield = g;
            // The shield may have been switched before its graphic was bound, when SetShield could
            // only store the flag. Copying the flag here brings the graphic into line; otherwise
            // it would keep its own raycastTarget until the next switch.
            g->raycastTarget = s->IsShieldActive();
        });
        ctx.Part<engine::Graphic>(f, "eventShield", s, [s](engine::Graphic* g) {
            s->eventShield = g;
            // Same catch-up for the event shield, from its own flag.
            g->raycastTarget = s->IsEventShieldActive();
        });
    });
    LayoutBuilder::RegisterComponent("GButton", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* b = go->AddComponent<GButton>();
        // The node's own rectangle is the default. It has to be set before the Part call, whose
        // callback replaces it when the layout names another object.
        b->graphic = go->GetComponent<engine::RectTransform>();
        ctx.Part<engine::RectTransform>(f, "graphic", b, [b](engine::RectTransform* p) { b->graphic = p; });
        ctx.Read(f, "useExpectedOriginScale", b->useExpectedOriginScale);
        ctx.Read(f, "canVibrate", b->canVibrate);
        ctx.Read(f, "canPlaySoundActive", b->canPlaySoundActive);
        ctx.Read(f, "canPlaySoundInActive", b->canPlaySoundInActive);
        ctx.Read(f, "canInnerBounce", b->canInnerBounce);
        ctx.Read(f, "canOutterBounce", b->canOutterBounce);
        ctx.Read(f, "isShadowLike", b->isShadowLike);
        ctx.Read(f, "isUpdateOriginScaleBeforeAnim", b->isUpdateOriginScaleBeforeAnim);
        ctx.Read(f, "isOverrideInnerBounceValue", b->isOverrideInnerBounceValue);
        ctx.Read(f, "innerBoundOverrideValue", b->innerBoundOverrideValue);
        ctx.Read(f, "yOffset", b->yOffset);
        ctx.Read(f, "overrideBtnActiveSound", b->overrideBtnActiveSound);
        ctx.Read(f, "overrideBtnInactiveSound", b->overrideBtnInactiveSound);
    });
    LayoutBuilder::RegisterComponent("GButtonPlus", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* b = go->AddComponent<GButtonPlus>();
        // Same order as for GButton: own rectangle first, then the one named in the layout.
        b->graphic = go->GetComponent<engine::RectTransform>();
        ctx.Part<engine::RectTransform>(f, "graphic", b, [b](engine::RectTransform* p) { b->graphic = p; });
        ctx.Read(f, "isShadowLike", b->isShadowLike);
        ctx.Read(f, "isColorTint", b->isColorTint);
        ctx.Read(f, "isScale", b->isScale);
        ctx.Read(f, "yOffset", b->yOffset);
    });
    // A breathing loop (a host, an icon that should look alive): [x, y] swing of the scale and its frequency.
    LayoutBuilder::RegisterComponent("TrignometricScaling",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         auto* fx = go->AddComponent<TrignometricScaling>();
                                         engine::Vector2 v;
                                         // The layout gives two numbers and z is fixed at 0, so
                                         // [0.1, 0.2] becomes {0.1, 0.2, 0}. Each assignment waits
                                         // for a successful Read, so a missing field neither
                                         // stores an unset v nor picks up the value read for the
                                         // other one.
                                         if (ctx.Read(f, "scaleLimit", v)) fx->scaleLimit = {v.x, v.y, 0};
                                         if (ctx.Read(f, "scaleFrequency", v)) fx->scaleFrequency = {v.x, v.y, 0};
                                     });
    LayoutBuilder::RegisterComponent("ButtonTapSound", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* b = go->AddComponent<ButtonTapSound>();
        ctx.Read(f, "playSoundByDefault", b->playSoundByDefault);
        ctx.Read(f, "vibrateByDefault", b->vibrateByDefault);
    });
    LayoutBuilder::RegisterComponent("ButtonSound", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        ReadToggle(go->AddComponent<ButtonSound>(), f, ctx);
    });
    LayoutBuilder::RegisterComponent("ButtonVibrate", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        ReadToggle(go->AddComponent<ButtonVibrate>(), f, ctx);
    });
    LayoutBuilder::RegisterComponent("ButtonMusic", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        ReadToggle(go->AddComponent<ButtonMusic>(), f, ctx);
    });
    LayoutBuilder::RegisterComponent("UIShifter", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* s = go->AddComponent<UIShifter>();
        // Leaving the field out is allowed and keeps the list as it is; a value that is not an
        // array is reported as a field error.
        if (!f.contains("uiNeedShift")) return;
        if (!f["uiNeedShift"].is_array()) return ctx.FieldError("uiNeedShift", "a list of paths");
        for (size_t i = 0; i < f["uiNeedShift"].size(); ++i) {
            // Part looks up a path by field name in an object, so every list entry is wrapped in a
            // small object of its own: ["A", "B"] is read as {"path": "A"} and then {"path": "B"}.
            json one = {{"path", f["uiNeedShift"][i]}};
            ctx.Part<engine::RectTransform>(one, "path", s,
                                            [s](engine::RectTransform* p) { s->uiNeedShift.emplace_back(p); });
        }
    });
    // Takes no settings, so the JSON and the context go unused.
    LayoutBuilder::RegisterComponent("SlideHomeControl", [](engine::GameObject* go, const json&, LayoutContext&) {
        go->AddComponent<SlideHomeControl>();
    });
    LayoutBuilder::RegisterComponent("ViewButton", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* b = go->AddComponent<ViewButton>();
        // Icon and name are demanded up front. The two state sprites further down are optional,
        // and each is assigned only if its field was read.
        ctx.Require(f, {"buttonIcon", "buttonName"});
        ctx.Part<engine::Image>(f, "buttonIcon", b, [b](engine::Image* p) { b->buttonIcon = p; });
        ctx.Part<engine::Text>(f, "buttonName", b, [b](engine::Text* p) { b->buttonName = p; });
        ctx.Read(f, "baseColor", b->baseColor);
        ctx.Read(f, "clickedColor", b->clickedColor);
        std::string s;
        if (ctx.Read(f, "iconUp", s)) b->btnImgStateUp = ctx.Sprite(s, {96, 96});
        if (ctx.Read(f, "iconDown", s)) b->btnImgStateDown = ctx.Sprite(s, {96, 96});
        // Guarded like the toggles' listener: a click after the ViewButton is destroyed finds an
        // empty Ref and does nothing.
        engine::Ref<ViewButton> ref(b);
        if (auto* button = go->GetComponent<engine::Button>())
            button->onClick.AddListener([ref] {
                if (ref) ref->OnClick();
            });
    });
}

}  // namespace game
