#pragma once
// Arrow-key (and WASD) steering on top of whatever control the scene installs (the on-screen joystick, a drag):
// the keys win while held, the scene's control answers otherwise.
//
// Contract:
// - Lives across scene loads; each frame it takes the place of a newly registered control and keeps it as the one
//   it falls back to. A control that is destroyed is never read again (the fallback then gives no movement).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/template/control_input.h"

namespace sandlow {

// The program's steering: keys ("Horizontal"/"Vertical" axes), else the scene's own control.
class KeySteering : public engine::Component, public engine::IControlBehaviour {
  public:
    // Creates the steering object (kept across scene loads) and registers it.
    static KeySteering* Install();

    engine::Vector3 MovementInput() const override;
    bool IsMovementInputNonZero() const override { return MovementInput().sqrMagnitude() > 0; }
    engine::Vector3 LookInput() const override;
    bool IsLookInputNonZero() const override;

    void Update() override;
    void OnDestroy() override;

  private:
    // The scene's control while its component is alive, else null.
    engine::IControlBehaviour* inner() const;
    // Takes over from a control registered since the last frame.
    void Adopt();

    engine::IControlBehaviour* inner_ = nullptr;
    engine::Ref<engine::Component> innerOwner_;
};

}  // namespace sandlow
