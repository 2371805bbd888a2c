#pragma once
// A gate of sliding doors standing on a level's ground: two door panels between two posts, driven by an
// `ObjectTunnel`. The doors slide apart when the hole comes near and shut again once it has moved away; they stop
// where they are while the player cannot steer (pause, popups) and go on afterwards.
//
// Contract:
// - `Build` makes the gate's object (posts, doors, tunnel) under `parent` at a ground position; the doors move
//   along world x, so a gate is never turned.
// - The doors open when the hole's centre is within `openDistance` of the gate (on the ground plane) and close when
//   it is beyond `closeDistance`; each finished opening logs through the tunnel and goes to the trace as
//   "doors_opened".
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace game {

class ObjectTunnel;

class SlidingDoors : public engine::Component {
  public:
    static constexpr float kDoorWidth = 1.6f;  // each panel; the gate's opening is twice this
    float openDistance = 6;
    float closeDistance = 8;
    engine::Ref<ObjectTunnel> tunnel;

    // The gate's object at `position` on the ground.
    static SlidingDoors* Build(engine::Transform* parent, engine::Vector3 position);
    // Doors shut at once (a replayed level).
    void ResetDoors();
    bool IsOpen() const { return open_; }

    void Update() override;

  private:
    bool open_ = false;    // opening or open
    bool paused_ = false;  // the door routine was stopped while the player could not steer
};

}  // namespace game
