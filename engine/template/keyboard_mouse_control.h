#pragma once
// A control behaviour for desktop play: the arrow keys (or W A S D) steer, else a drag with the primary pointer
// steers in the direction from where it was pressed to where it is now (screen pixels, y up). Registers itself as
// the active control while enabled.
//
// Contract: keys win over a drag; a drag shorter than `deadZone` pixels gives no input; the input is the direction
// with length up to 1 (keys: each axis -1, 0 or 1, normalised).
#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/template/control_input.h"

namespace engine {

class KeyboardMouseControl : public Cloneable<KeyboardMouseControl>, public IControlBehaviour {
  public:
    float deadZone = 8;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Vector3 MovementInput() const override { return movement_; }
    bool IsMovementInputNonZero() const override { return movement_.sqrMagnitude() > 0; }

  private:
    Vector3 movement_;
    Vector2 pressAt_;
    bool dragging_ = false;
};

}  // namespace engine
