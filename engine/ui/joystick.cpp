/*
 * Turns a press and drag into an input vector and moves the handle to match. OnPointerDown marks
 * the press and passes straight into OnDrag, which measures the pointer against the background,
 * lets the virtual HandleInput correct `input_`, then places the handle from the corrected value.
 * VariableJoystick repositions the background before the base measures from it, so its overrides
 * do their own work first and call the base last.
 */
#include "engine/ui/joystick.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

// Events and press flags are not in the list, so a copy starts unpressed and without the source's
// listeners.
Joystick::Joystick(const Joystick& o)
    : Cloneable<Joystick>(o),
      handleRange(o.handleRange),
      deadZone(o.deadZone),
      axisOptions(o.axisOptions),
      snapX(o.snapX),
      snapY(o.snapY) {
    background.CopyFrom(o.background, &o);
    handle.CopyFrom(o.handle, &o);
}

void Joystick::Awake() {
    gameObject()->AddComponent<RectTransform>();
    background.Rebind(this);
    handle.Rebind(this);
}

Canvas* Joystick::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

// Works on the direction of the whole input, giving eight directions. For input (0.3, 0.9) the
// angle from up is about 18 degrees, so the horizontal axis gives 0 and the vertical 1; at 45
// degrees both give 1.
float Joystick::Snap(float value, bool horizontalAxis) const {
    if (value == 0) return 0;
    if (axisOptions != AxisOptions::Both) return value > 0 ? 1.0f : -1.0f;
    float angle = Vector2::Angle(input_, Vector2::up());
    if (horizontalAxis) {
        if (angle < 22.5f || angle > 157.5f) return 0;  // pointing up or down: no sideways part
    } else if (angle > 67.5f && angle < 112.5f) {
        return 0;  // pointing sideways: no vertical part
    }
    return value > 0 ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const { return snapX ? Snap(input_.x, true) : input_.x; }
float Joystick::Vertical() const { return snapY ? Snap(input_.y, false) : input_.y; }

void Joystick::ResetInput() {
    input_ = {};
    if (handle) handle->SetAnchoredPosition({});
}

void Joystick::OnPointerDown(PointerEventData& e) {
    pressed_ = true;
    onPress.Invoke();
    if (!firstPressDone_) {
        firstPressDone_ = true;
        onFirstPress.Invoke();
    }
    // The press itself counts as the first drag. `pressed_` must already be set or OnDrag returns
    // at once; press listeners run before this, so they still read the earlier input.
    OnDrag(e);
}

void Joystick::OnDrag(PointerEventData& e) {
    RectTransform* bg = background.get();
    if (!bg || !pressed_) return;
    Canvas* c = canvas();
    const ScreenCamera* cam = c ? c->eventCamera() : nullptr;
    float scale = c ? c->scaleFactor() : 1;
    Vector2 centre =
        ui::WorldToScreenPoint(cam, bg->TransformPoint(Vector3{bg->rect().center().x, bg->rect().center().y, 0}));
    Vector2 radius = bg->rect().size() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return;
    Vector2 d = e.position - centre;
    // The radius is in canvas units and the offset in pixels, hence the scale: radius 100, scale 2
    // and a pointer 100 pixels to the right give 0.5.
    input_ = {d.x / (radius.x * scale), d.y / (radius.y * scale)};
    // Dropped before the magnitude is taken, so movement on the unused axis cannot leave the dead
    // zone.
    if (axisOptions == AxisOptions::Horizontal) input_.y = 0;
    if (axisOptions == AxisOptions::Vertical) input_.x = 0;
    HandleInput(input_.magnitude(), input_.normalized(), radius, cam);
    if (handle) handle->SetAnchoredPosition({input_.x * radius.x * handleRange, input_.y * radius.y * handleRange});
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2, const ScreenCamera*) {
    // A magnitude equal to the dead zone still reads zero. Values past it are not rescaled: with a
    // dead zone of 0.2, an input of 0.21 stays 0.21.
    if (magnitude > deadZone) {
        if (magnitude > 1) input_ = normalised;
    } else {
        input_ = {};
    }
}

void Joystick::OnPointerUp(PointerEventData&) {
    // A release without a press still clears the input but raises no event. Listeners run after
    // the reset and so read zero.
    bool was = pressed_;
    pressed_ = false;
    ResetInput();
    if (was) onRelease.Invoke();
}

Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screen, const ScreenCamera* cam) const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    RectTransform* bg = background.get();
    Vector2 local;
    if (!rt || !bg || !ui::ScreenPointToLocalPointInRectangle(rt, screen, cam, local))
        return bg ? bg->anchoredPosition() : Vector2{};
    // The background's anchor reference point in this rectangle (it is a direct child).
    Vector2 reference = Vector2{bg->localPosition().x, bg->localPosition().y} - bg->anchoredPosition();
    return local - reference;
}

// The rest position must be stored before SetMode, which writes it back to the background in Fixed
// mode.
void VariableJoystick::Start() {
    if (background) fixedPosition_ = background->anchoredPosition();
    SetMode(joystickType);
}

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    if (!background) return;
    if (type == JoystickType::Fixed) background->SetAnchoredPosition(fixedPosition_);
    // A stick that comes to the finger has nothing to show until a finger is down.
    background->gameObject()->SetActive(type == JoystickType::Fixed || isPressed());
}

void VariableJoystick::OnPointerDown(PointerEventData& e) {
    if (joystickType != JoystickType::Fixed && background) {
        Canvas* c = canvas();
        // Must precede the base call, which measures the input from the background's new place. If
        // the point cannot be converted, the current position comes back and the background stays
        // put.
        background->SetAnchoredPosition(ScreenPointToAnchoredPosition(e.position, c ? c->eventCamera() : nullptr));
        background->gameObject()->SetActive(true);
    }
    Joystick::OnPointerDown(e);
}

void VariableJoystick::OnPointerUp(PointerEventData& e) {
    if (joystickType != JoystickType::Fixed && background) {
        background->SetAnchoredPosition(fixedPosition_);
        background->gameObject()->SetActive(false);
    }
    Joystick::OnPointerUp(e);
}

void VariableJoystick::HandleInput(float magnitude, Vector2 normalised, Vector2 radius, const ScreenCamera* cam) {
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold && background) {
        // Moves the background by just the excess: magnitude 1.5, threshold 1 and radius 100 shift
        // it 50 units towards the pointer. The base still gets the old magnitude; the next drag
        // measures from the new centre.
        Vector2 difference = normalised * (magnitude - moveThreshold);
        background->SetAnchoredPosition(background->anchoredPosition() +
                                        Vector2{difference.x * radius.x, difference.y * radius.y});
    }
    Joystick::HandleInput(magnitude, normalised, radius, cam);
}

}  // namespace engine
