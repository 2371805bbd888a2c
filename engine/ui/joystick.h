#pragma once
// On-screen joysticks driven by a press and drag on their UI area.
//
// Contract (tested in tests/engine/ui/joystick_test.cpp):
// - The input is the pointer's offset from the background's centre divided by the background's radius (half its
//   size, in screen pixels through the canvas scale): inside the dead zone it reads zero, beyond the rim it is
//   normalised. The axis options keep one axis only; snapping rounds an axis to -1, 0 or 1.
// - The handle sits at input x radius x handleRange. Release returns input and handle to zero.
// - `onPress` fires on every press, `onRelease` on every release, `onFirstPress` on the first press after
//   `ResetFirstPress` (a new level) only.
// - VariableJoystick: Fixed keeps the background in place; Floating moves it under the press; Dynamic also drags it
//   along once the input passes `moveThreshold`. Floating and Dynamic show the background (and the handle in it)
//   only while pressed, and return it to its rest position on release.
#include "engine/ui/event_system.h"
#include "engine/ui/part_ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Canvas;

class Joystick : public Cloneable<Joystick>, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
  public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    Joystick() = default;
    Joystick(const Joystick& other);

    PartRef<RectTransform> background;
    PartRef<RectTransform> handle;
    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    UIEvent<> onPress;
    UIEvent<> onRelease;
    UIEvent<> onFirstPress;

    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    float magnitude() const { return input_.magnitude(); }
    bool isPressed() const { return pressed_; }
    void ResetFirstPress() { firstPressDone_ = false; }
    // Zero input, handle centred (as after a release, without the event).
    void ResetInput();

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Awake() override;

  protected:
    // Applies the dead zone and the rim; subclasses move the background here.
    virtual void HandleInput(float magnitude, Vector2 normalised, Vector2 radius, const ScreenCamera* cam);
    // The screen point as an anchored position of the background (a direct child of the joystick's rectangle).
    Vector2 ScreenPointToAnchoredPosition(Vector2 screen, const ScreenCamera* cam) const;
    Canvas* canvas() const;
    Vector2 input_;

  private:
    float Snap(float value, bool horizontalAxis) const;
    bool pressed_ = false;
    bool firstPressDone_ = false;
};

class VariableJoystick : public Cloneable<VariableJoystick, Joystick> {
  public:
    enum class JoystickType { Fixed, Floating, Dynamic };
    JoystickType joystickType = JoystickType::Fixed;
    float moveThreshold = 1;

    void SetMode(JoystickType type);
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Start() override;

  protected:
    void HandleInput(float magnitude, Vector2 normalised, Vector2 radius, const ScreenCamera* cam) override;

  private:
    Vector2 fixedPosition_;
};

}  // namespace engine
