/*
 * Works out one movement direction per update from the keys or a pointer drag and stores it; the
 * player reads the stored value through the active control until the next update.
 */
#include "engine/template/keyboard_mouse_control.h"

#include "engine/input/input.h"

namespace engine {

void KeyboardMouseControl::OnEnable() { ControlInput::Register(this); }

void KeyboardMouseControl::OnDisable() {
    ControlInput::Unregister(this);
    // Cleared so that a disabled control reports no movement and an old drag does not resume when
    // it is enabled again.
    movement_ = {};
    dragging_ = false;
}

void KeyboardMouseControl::Update() {
    Vector3 keys{Input::GetAxisRaw("Horizontal"), 0, Input::GetAxisRaw("Vertical")};
    if (Input::GetMouseButtonDown(0)) {
        pressAt_ = Input::mousePosition();
        dragging_ = true;
    }
    if (!Input::GetMouseButton(0)) dragging_ = false;
    if (keys.sqrMagnitude() > 0) {
        // Two keys give (1, 0, 1), about 1.41 long, scaled to about (0.71, 0, 0.71), so diagonals
        // are no faster.
        movement_ = keys / keys.magnitude();
        return;
    }
    movement_ = {};
    if (!dragging_) return;
    Vector2 d = Input::mousePosition() - pressAt_;
    float len = d.magnitude();
    // The test for a length above 0 prevents a division by zero when deadZone is 0.
    if (len >= deadZone && len > 0) movement_ = {d.x / len, 0, d.y / len};
}

}  // namespace engine
