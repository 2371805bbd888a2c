/*
 * Keeps two independent touch blocks, each with a flag and a graphic. The first is backed by a
 * list of requesters, in which one object may appear several times, the second by a plain counter.
 * The public methods change those records and then switch through SetShield or SetEventShield,
 * which keep flag and graphic in step.
 */
#include "game/ui/screens/screen_shield.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"

namespace game {
namespace {

// The requester as the log shows it: its name and kind.
std::string Describe(const engine::GameObject* go) { return go->name + " (GameObject)"; }

}  // namespace

void ScreenShield::Awake() {
    _openRequests.clear();
    _eventOpenRequests = 0;
    SetShield(false);
    SetEventShield(false);
}

void ScreenShield::SetShield(bool on) {
    // The flag is kept even with no graphic bound, so the layout reader can apply the state once
    // the graphic arrives.
    shieldOn_ = on;
    if (shield) shield->raycastTarget = on;
}

void ScreenShield::SetEventShield(bool on) {
    eventOn_ = on;
    if (eventShield) eventShield->raycastTarget = on;
}

void ScreenShield::EnableShield(engine::GameObject* requester) {
    if (!requester) return;
    _openRequests.emplace_back(requester);
    if (!IsShieldActive()) SetShield(true);
    engine::Log::Warning("Enabled screen shield from : " + Describe(requester) + " with name: " + requester->name);
}

void ScreenShield::DisableShield(engine::GameObject* requester) {
    // A null requester skips the search but still runs the clean-up below, which may turn the
    // shield off.
    if (requester) {
        auto it = std::find_if(_openRequests.begin(), _openRequests.end(),
                               [requester](const engine::Ref<engine::GameObject>& r) { return r.get() == requester; });
        if (it != _openRequests.end()) {
            // Erases a single entry, so a requester that enabled twice still blocks after its
            // first release.
            _openRequests.erase(it);
            engine::Log::Warning("Disabled screen shield from : " + Describe(requester) +
                                 " with name: " + requester->name);
        } else {
            engine::Log::Warning("There isn't any open request for screen shield but still get close request from : " +
                                 Describe(requester) + " with name: " + requester->name +
                                 " amount: " + std::to_string(_openRequests.size()));
        }
    }
    // A destroyed requester can never release its own requests.
    std::erase_if(_openRequests, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    if (_openRequests.empty()) SetShield(false);
}

void ScreenShield::EnableShieldWithOutInitiator() {
    SetShield(true);
    engine::Log::Warning("Enabled screen shield");
}

void ScreenShield::DisableShieldWithOutInitiator() {
    SetShield(false);
    _openRequests.clear();
}

void ScreenShield::EnableEventShield() {
    ++_eventOpenRequests;
    SetEventShield(true);
    engine::Log::Warning("Enabled event screen shield");
}

void ScreenShield::DisableEventShield() {
    // Two enables and one release leave 1, and the shield stays on. A surplus release gives -1,
    // which is set back to 0 below so that the next enable counts from 0.
    --_eventOpenRequests;
    if (_eventOpenRequests > 0) {
        engine::Log::Warning("Disabled event screen shield failed, pending close: " +
                             std::to_string(_eventOpenRequests));
        return;
    }
    _eventOpenRequests = 0;
    SetEventShield(false);
    engine::Log::Warning("Disabled event screen shield successfully");
}

bool ScreenShield::IsShieldActive() const { return shieldOn_; }
bool ScreenShield::IsEventShieldActive() const { return eventOn_; }

}  // namespace game
