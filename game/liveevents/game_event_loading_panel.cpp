/*
 * Keeps one wait panel reachable through a static reference and runs it as a small state machine:
 * hidden, waiting, then closing. Show starts or restarts the wait, and Update looks for a lost
 * connection or a time-out and turns either into a closing countdown. Both the countdown and the
 * owner's Hide end in Close, which clears the state and emits the trace.
 */
#include "game/liveevents/game_event_loading_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/liveevents/time_server_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

namespace {
engine::Ref<GameEventLoadingPanel> s_panel;
engine::StaticReset s_reset{[] { s_panel = nullptr; }};
}  // namespace

GameEventLoadingPanel* GameEventLoadingPanel::I() { return s_panel.get(); }

void GameEventLoadingPanel::Awake() {
    s_panel = this;
    if (panel) panel->SetActive(false);
}

void GameEventLoadingPanel::OnDestroy() {
    // A newer panel may already have taken the reference in its Awake, so an older one must not
    // clear it.
    if (s_panel.get() == this) s_panel = nullptr;
}

void GameEventLoadingPanel::SetMessage(const std::string& message) {
    _message = message;
    if (messageText) messageText->SetText(message);
}

// A second Show takes the panel over from the previous owner, whose Hide then does nothing.
// Resetting the countdown also cancels a close in progress. The owner pointer is only compared,
// never dereferenced.
void GameEventLoadingPanel::Show(const engine::Object* owner, const std::string& message) {
    _owner = owner;
    _showing = true;
    _frames = 0;
    _closingIn = -1;
    SetMessage(message);
    if (panel) panel->SetActive(true);
    engine::GameTrace::Emit("live_event_wait_panel", {{"shown", true}, {"message", message}});
}

void GameEventLoadingPanel::Hide(const engine::Object* owner) {
    if (!_showing || owner != _owner) return;
    Close();
}

void GameEventLoadingPanel::Close() {
    _showing = false;
    _owner = nullptr;
    _closingIn = -1;
    if (panel) panel->SetActive(false);
    // After a failed wait the traced message is the failure text, because SetMessage has replaced
    // the one given to Show.
    engine::GameTrace::Emit("live_event_wait_panel", {{"shown", false}, {"message", _message}});
}

void GameEventLoadingPanel::Update() {
    if (!_showing) return;
    if (spinner) spinner->Rotate(engine::Vector3(0, 0, -spinSpeed * engine::Time::unscaledDeltaTime));
    // While closing, frames are not counted and the connection is not checked, so the text shown
    // stays. With a delay of 1.5 and 0.5 seconds a frame the value runs 1.0, 0.5, 0.0, -0.5 and
    // the panel closes on the fourth update.
    if (_closingIn >= 0) {
        _closingIn -= engine::Time::unscaledDeltaTime;
        if (_closingIn < 0) Close();
        return;
    }
    // The limit is in frames, not seconds: 1750 frames last about 29 seconds at 60 frames a
    // second. A lost connection is tested first and wins when both apply.
    ++_frames;
    const char* reason = nullptr;
    if (!TimeServer::TimeServerManager::CheckInternetConnection())
        reason = kNoInternetText;
    else if (_frames >= kTimeOutFrames)
        reason = kTimeOutText;
    if (!reason) return;
    engine::Log::Warning(std::string("GameEventLoadingPanel: ") + reason + " while waiting for \"" + _message + "\"");
    SetMessage(reason);
    _closingIn = hideDelay;
}

void GameEventLoadingPanel::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<GameEventLoadingPanel>();
    ctx.Read(fields, "hideDelay", p->hideDelay);
    ctx.Read(fields, "spinSpeed", p->spinSpeed);
    // The panel object is hidden as soon as it is linked, so it does not show before the first
    // Show.
    ctx.Part<engine::GameObject>(fields, "panel", p, [p](engine::GameObject* o) {
        p->panel = o;
        o->SetActive(false);
    });
    ctx.Part<engine::Text>(fields, "messageText", p, [p](engine::Text* o) { p->messageText = o; });
    ctx.Part<engine::RectTransform>(fields, "spinner", p, [p](engine::RectTransform* o) { p->spinner = o; });
}

}  // namespace game
