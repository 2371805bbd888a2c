#pragma once
// `ScreenShield`: blocks every touch while any part of the game holds a request, so view switches, popup animations
// and reward fly-ins cannot be tapped through; and a second, counted event shield for animations.
//
// Contract:
// - `EnableShield(requester)` adds one request (the same requester may hold several); the shield blocks while any
//   request is open. `DisableShield(requester)` removes one; a requester without a request is logged and changes
//   nothing, and the shield turns off whenever no request remains. A requester that was destroyed meanwhile can no
//   longer release, so its requests are dropped at the next release of anyone.
// - `EnableShieldWithOutInitiator` blocks without a request (until a release finds none open);
//   `DisableShieldWithOutInitiator` unblocks and drops every request.
// - The event shield blocks from the first `EnableEventShield` until as many `DisableEventShield`; a surplus release
//   only resets the count to 0.
// - Blocking makes the full-screen graphic a touch target (raycastTarget); it never draws.
// - Log lines (warnings): "Enabled screen shield from : <requester> with name: <name>", "Disabled screen shield from :
//   ...", "There isn't any open request for screen shield but still get close request from : ... amount: N",
//   "Enabled screen shield", "Enabled event screen shield", "Disabled event screen shield failed, pending close: N",
//   "Disabled event screen shield successfully".
#include <vector>

#include "engine/core/object.h"
#include "game/core/singletons/mono_singleton.h"

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

namespace game {

class ScreenShield : public MonoSingleton<ScreenShield> {
  public:
    // Full-screen, non-drawing graphics above the interface (set in the layout).
    engine::Ref<engine::Graphic> shield;
    engine::Ref<engine::Graphic> eventShield;

    void EnableShield(engine::GameObject* requester);
    void DisableShield(engine::GameObject* requester);
    void EnableShieldWithOutInitiator();
    void DisableShieldWithOutInitiator();
    void EnableEventShield();
    void DisableEventShield();
    // Whether each graphic currently blocks touches.
    bool IsShieldActive() const;
    bool IsEventShieldActive() const;
    // Open requests (tests, traces).
    int openRequestCount() const { return static_cast<int>(_openRequests.size()); }
    // Whether `requester` holds an open request.
    bool HasOpenRequest(const engine::GameObject* requester) const {
        for (const auto& r : _openRequests)
            if (r.get() == requester) return true;
        return false;
    }
    int eventRequestCount() const { return _eventOpenRequests; }

    void Awake() override;

  private:
    void SetShield(bool on);
    void SetEventShield(bool on);
    bool shieldOn_ = false;
    bool eventOn_ = false;
    std::vector<engine::Ref<engine::GameObject>> _openRequests;
    int _eventOpenRequests = 0;
};

}  // namespace game
