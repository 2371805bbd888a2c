#pragma once
// The template's control input: which kind of control steers the player, and the active control behaviour that
// the player reads its movement from (the on-screen joystick, or the program's keyboard and mouse steering).
//
// Contract: one active control at a time; registering another replaces it; unregistering a control that is not
// the active one changes nothing. Without an active control the movement input is zero.
#include "engine/math/vector.h"

namespace engine {

// Kinds of control input.
enum class ControlInputType { UIJoystick = 0, Keyboard = 1, Mouse = 2 };

// A control that gives movement (x, 0, z on the ground plane) and look input.
class IControlBehaviour {
  public:
    virtual ~IControlBehaviour() = default;
    virtual Vector3 MovementInput() const = 0;
    virtual bool IsMovementInputNonZero() const = 0;
    virtual Vector3 LookInput() const { return {}; }
    virtual bool IsLookInputNonZero() const { return false; }
};

class ControlInput {
  public:
    // The configured kind of control (default: the UI joystick).
    static ControlInputType type;
    // Whether the configured control is the UI joystick.
    static bool IsUIJoystick() { return type == ControlInputType::UIJoystick; }
    static void Register(IControlBehaviour* control);
    static void Unregister(IControlBehaviour* control);
    // The active control, or null.
    static IControlBehaviour* active();
    // The active control's movement input, zero without one.
    static Vector3 Movement();
};

}  // namespace engine
