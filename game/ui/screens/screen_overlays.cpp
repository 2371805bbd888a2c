/*
 * Shows two overlays that outlive scene changes, a passing text message and a touch-blocking
 * loading panel, out of one shared state. Each Show builds its canvas through MakeOverlay if the
 * reference is empty, then activates it, sets the text and emits a trace event. The message is
 * taken down by a delayed call whose handle sits in the shared state, while the panel stays up
 * until Hide.
 */
#include "game/ui/screens/screen_overlays.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

constexpr int kFloatingSortingOrder = 900;
// Higher than the message's order, so the loading panel draws over a floating message shown at the
// same time.
constexpr int kLoadingSortingOrder = 950;

struct OverlayState {
    engine::Ref<engine::GameObject> floating, loading;
    engine::Ref<engine::Text> floatingText, loadingText;
    std::string current;
    engine::Tween hide;
};
OverlayState& S() {
    static OverlayState s;
    return s;
}
// Drops the references, so the next Show builds a new overlay instead of reusing one from before
// the reset.
engine::StaticReset reset{[] { S() = OverlayState{}; }};

// A root canvas over the whole screen with one centred text; `block` adds a touch-catching backdrop.
engine::GameObject* MakeOverlay(const char* name, int order, bool block, engine::Ref<engine::Text>& textOut) {
    auto* go = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(go);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    go->AddComponent<engine::GraphicRaycaster>();
    if (block) {
        auto* dim = go->AddComponent<engine::Image>();
        dim->color = engine::Color(0, 0, 0, 0.6f);
        dim->raycastTarget = true;
    }
    auto* textGo = engine::GameObject::Create("Text", rt);
    auto* trt = textGo->AddComponent<engine::RectTransform>();
    trt->SetSizeDelta({900, 160});
    auto* text = textGo->AddComponent<engine::Text>();
    text->SetFontSize(56);
    text->bold = true;
    text->color = engine::Color::white();
    text->alignment = engine::TextAnchor::MiddleCenter;
    // With no backdrop either, the floating message has no touch target and leaves taps to the
    // screens below.
    text->raycastTarget = false;
    textOut = text;
    return go;
}

}  // namespace

void FloatingMessage::Show(const std::string& text, float timeFactor) {
    auto& s = S();
    if (!s.floating) s.floating = MakeOverlay("FloatingMessage", kFloatingSortingOrder, false, s.floatingText);
    s.floating->SetActive(true);
    if (s.floatingText) s.floatingText->SetText(text);
    s.current = text;
    engine::GameTrace::Emit("floating_message", {{"text", text}});
    // Without this the earlier message's timer would hide the new one: a second Show at 1.5 s
    // would vanish at 2 s instead of 3.5 s.
    s.hide.Kill(false);
    s.hide = engine::Tweens::DelayedCall(
        kSeconds * timeFactor,
        [] {
            auto& st = S();
            st.current.clear();
            if (st.floating) st.floating->SetActive(false);
        },
        true);
}

const std::string& FloatingMessage::Current() { return S().current; }

void LoadingPanel::Show(const std::string& caption) {
    auto& s = S();
    if (!s.loading) s.loading = MakeOverlay("LoadingPanel", kLoadingSortingOrder, true, s.loadingText);
    s.loading->SetActive(true);
    if (s.loadingText) s.loadingText->SetText(caption);
    engine::GameTrace::Emit("loading_panel", {{"shown", true}, {"caption", caption}});
}

void LoadingPanel::Hide() {
    auto& s = S();
    // Hiding a panel that is not up emits no trace.
    if (!s.loading || !s.loading->activeSelf()) return;
    s.loading->SetActive(false);
    engine::GameTrace::Emit("loading_panel", {{"shown", false}});
}

bool LoadingPanel::IsShown() { return S().loading && S().loading->activeSelf(); }

}  // namespace game
