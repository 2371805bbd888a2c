/*
 * Keeps one pointer to the control that steers now and answers movement through it. The pointer is
 * not owned, so a control must unregister before it is destroyed.
 */
#include "engine/template/control_input.h"

#include "engine/core/static_reset.h"

namespace engine {

ControlInputType ControlInput::type = ControlInputType::UIJoystick;

namespace {
IControlBehaviour* g_active = nullptr;
StaticReset g_reset{[] {
    g_active = nullptr;
    ControlInput::type = ControlInputType::UIJoystick;
}};
}  // namespace

void ControlInput::Register(IControlBehaviour* control) { g_active = control; }

void ControlInput::Unregister(IControlBehaviour* control) {
    // A control that was already replaced may unregister late; the comparison keeps it from
    // removing its successor.
    if (g_active == control) g_active = nullptr;
}

IControlBehaviour* ControlInput::active() { return g_active; }

Vector3 ControlInput::Movement() { return g_active ? g_active->MovementInput() : Vector3{}; }

}  // namespace engine
