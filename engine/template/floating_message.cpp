/*
 * Shows one message at a time on a canvas that is built on first use and then only switched on and
 * off. Showing a message updates the shared state, activates the canvas and schedules a delayed
 * hide. Each hide carries the number of the message it was scheduled for, so a newer message is
 * not cut short by an older one's hide.
 */
#include "engine/template/floating_message.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

struct MessageState {
    Ref<GameObject> root;
    Ref<Text> label;
    std::string current;
    int shown = 0;  // tells a stale hide from the current one
};
MessageState& S() {
    static MessageState s;
    return s;
}
StaticReset g_reset([] { S() = MessageState{}; });

void Build() {
    MessageState& s = S();
    GameObject* root = GameObject::Create("FloatingMessage");
    // The canvas has to outlive scene loads, because the state keeps references to it between
    // messages.
    DontDestroyOnLoad(root);
    auto* rt = root->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = FloatingMessage::kSortingOrder;
    root->AddComponent<CanvasScaler>();
    GameObject* box = GameObject::Create("Box", root->transform());
    auto* boxRt = box->AddComponent<RectTransform>();
    boxRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    boxRt->SetSizeDelta({900, 160});
    auto* bg = box->AddComponent<Image>();
    bg->color = {0, 0, 0, 0.75f};
    // Neither the box nor its text takes pointer hits, so the controls beneath stay usable while a
    // message shows.
    bg->raycastTarget = false;
    GameObject* label = GameObject::Create("Text", box->transform());
    auto* labelRt = label->AddComponent<RectTransform>();
    labelRt->SetAnchors({0, 0}, {1, 1});
    // Stretched over the box but 40 narrower: 900 - 40 leaves 860 for the text.
    labelRt->SetSizeDelta({-40, 0});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(44);
    text->raycastTarget = false;
    s.root = root;
    s.label = text;
}

}  // namespace

void FloatingMessage::Show(const std::string& text, float timeFactor) {
    MessageState& s = S();
    // The reference tests false before the first message and after the canvas was destroyed; both
    // cases build it anew.
    if (!s.root) Build();
    s.current = text;
    int shown = ++s.shown;
    if (s.label) s.label->SetText(text);
    if (s.root) s.root->SetActive(true);
    GameTrace::Emit("floating_message", {{"text", text}});
    float seconds = kBaseSeconds * (timeFactor > 0 ? timeFactor : 1);
    Tweens::DelayedCall(
        seconds,
        [shown] {
            MessageState& st = S();
            // Message 1 at 0 s and message 2 at 1 s: the hide at 1.5 s carries 1, finds 2 and
            // leaves; the hide at 2.5 s matches and clears.
            if (st.shown != shown) return;
            st.current.clear();
            if (st.root) st.root->SetActive(false);
        },
        true);
}

std::string FloatingMessage::Current() { return S().current; }

}  // namespace engine
