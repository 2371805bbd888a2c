#pragma once
// The hole's on-screen joystick: the engine's variable joystick adapted to the game. It gives a movement input on
// the ground plane, leaves presses that a world-space clickable object takes, raises an event on the first press
// after a rest, and goes back to a fixed rest place on release.
//
// Contract:
// - `MovementInput` = (x, 0, y) of the stick's direction while a touch steers; otherwise the keyboard axes
//   "Horizontal" and "Vertical" (raw) steer the same way, so the arrow keys and WASD move the hole too.
//   `IsMovementInputNonZero` is true while either steers.
// - A press taken by `WorldSpaceRaycaster` sets `canDrag` false: the stick ignores that press and its drags.
// - `OnMovementInputActivated` fires on a press only when the stick was at rest (two presses without a release fire
//   it once).
// - At rest both images carry their disabled colours (alpha 0 while the visuals are hidden); a press sets both
//   alphas to the background's active alpha (0 while hidden). `EnableMovementControl` shows the stick fully opaque.
//   In the floating mode the level uses, the engine stick draws its background and handle only while a finger is
//   down, so these alphas show under the finger and nothing shows at rest.
// - Decided: `SetupBasePosition` also makes its place the rest position, so a release returns the background there
//   rather than to where it sat before the level's layout.
#include "engine/core/event.h"
#include "engine/template/control_input.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"

namespace game {

class JoystickAdapter : public engine::Cloneable<JoystickAdapter, engine::VariableJoystick>,
                        public engine::IControlBehaviour {
  public:
    // The adapter set up last by `Initialise`.
    static JoystickAdapter* Instance();

    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> handleImage;
    engine::Color backgroundActiveColor = engine::Color::white();
    engine::Color backgroundDisableColor = engine::Color::white();
    engine::Color handleActiveColor = engine::Color::white();
    engine::Color handleDisableColor = engine::Color::white();
    engine::Ref<engine::RectTransform> baseRectTransform;
    engine::Ref<engine::RectTransform> backgroundRectTransform;
    engine::Ref<engine::RectTransform> handleRectTransform;
    bool isActive = false;                    // a touch is steering
    bool canDrag = false;                     // the last press was not taken by a world-space object
    engine::Vector2 defaultAnchoredPosition;  // the background's rest position
    engine::Ref<engine::Animator> joystickAnimator;
    bool hideVisualsActive = false;            // visuals hidden (alpha 0)
    engine::Event<> OnMovementInputActivated;  // the first press after a rest

    void Awake() override;
    void OnDestroy() override;
    // Sets the adapter up on the page's canvas (called by the in-level page).
    void Initialise(engine::Canvas* canvas);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // Back to rest: disabled colours, background at its rest place, input zero, handle centred.
    void ResetControl();
    // Shows the stick (play starts or resumes).
    void EnableMovementControl();
    // Hides the stick and puts it to rest (play stops or pauses).
    void DisableMovementControl();
    void ShowVisuals();
    void HideVisuals();
    void ResetAdapter() { ResetControl(); }
    // Sets the alpha of both images, keeping their colours.
    void UpdateVisualState(float alpha);
    // Places the background's rest position above the bottom safe-area inset (each level load).
    void SetupBasePosition();

    engine::Vector3 MovementInput() const override;
    bool IsMovementInputNonZero() const override;
    engine::Vector3 Input() const { return MovementInput(); }
    engine::Vector3 LookInput() const override { return {}; }
    bool IsLookInputNonZero() const override { return false; }

  private:
    static engine::Vector2 KeyboardAxes();
    void ApplyRestColours();
};

}  // namespace game
