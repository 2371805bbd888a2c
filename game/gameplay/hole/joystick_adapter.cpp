/*
 * Turns touches on the on-screen stick, or the keyboard axes when it is not held, into a movement
 * vector on the ground plane. A press is first offered to the world raycaster, and only one it
 * declines activates the stick. isActive is the shared state: it is set on press, cleared on
 * release or reset, and selects the input source. Initialise must run to publish the instance and
 * bind the rects and rest position that later calls use.
 */
#include "game/gameplay/hole/joystick_adapter.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/template/world_space_raycaster.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace game {

namespace {
engine::Ref<JoystickAdapter> g_instance;
engine::StaticReset g_reset([] { g_instance = {}; });

// The bottom safe-area inset in pixels; 0 when the safe area covers the canvas's whole height.
float BottomInset(const engine::Canvas* canvas) {
    const engine::Rect safe = engine::Screen::safeArea();
    const float canvasHeight = canvas ? canvas->pixelRect().height : static_cast<float>(engine::Screen::height());
    // Compares with a relative tolerance, about 0.002 for a height of 2000, so rounding does not
    // count as an inset.
    if (std::fabs(safe.height - canvasHeight) <
        1e-6f * std::max(std::fabs(safe.height), std::fabs(canvasHeight)) + 1e-30f)
        return 0;
    return safe.y;
}
}  // namespace

JoystickAdapter* JoystickAdapter::Instance() { return g_instance.get(); }

void JoystickAdapter::Awake() {
    VariableJoystick::Awake();
    // Registers only when the UI joystick is the chosen control; otherwise the object switches
    // itself off.
    if (engine::ControlInput::IsUIJoystick())
        engine::ControlInput::Register(this);
    else
        gameObject()->SetActive(false);
}

void JoystickAdapter::OnDestroy() {
    engine::ControlInput::Unregister(this);
    if (g_instance.get() == this) g_instance = {};
}

void JoystickAdapter::Initialise(engine::Canvas* /*canvas*/) {
    g_instance = this;
    joystickAnimator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    baseRectTransform = gameObject()->GetComponent<engine::RectTransform>();
    backgroundRectTransform = background;
    handleRectTransform = handle;
    if (backgroundRectTransform) backgroundRectTransform->SetPivot({0.5f, 0.5f});
    if (handleRectTransform) {
        handleRectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        handleRectTransform->SetPivot({0.5f, 0.5f});
        handleRectTransform->SetAnchoredPosition({0, 0});
    }
    // Images without a picture of their own draw as the toolkit's round knob.
    for (engine::Image* image : {backgroundImage.get(), handleImage.get()})
        if (image && !image->sprite) image->sprite = engine::Sprite::Create("Knob", 0, 0);
    isActive = false;
    ApplyRestColours();
    // Read after the pivot change, so a reset returns to the position that belongs to the centred
    // pivot.
    if (backgroundRectTransform) defaultAnchoredPosition = backgroundRectTransform->anchoredPosition();
}

void JoystickAdapter::ApplyRestColours() {
    if (backgroundImage) {
        // Works on a copy, so hiding the visuals does not overwrite the configured rest colour's
        // alpha.
        engine::Color c = backgroundDisableColor;
        if (hideVisualsActive) c.a = 0;
        backgroundImage->color = c;
    }
    if (handleImage) {
        engine::Color c = handleDisableColor;
        if (hideVisualsActive) c.a = 0;
        handleImage->color = c;
    }
}

void JoystickAdapter::OnPointerDown(engine::PointerEventData& e) {
    if (engine::WorldSpaceRaycaster::OfferPress(e.position)) {
        // Blocks the drags that follow a press the world has taken, so it does not also steer the
        // hole.
        canDrag = false;
        return;
    }
    canDrag = true;
    VariableJoystick::OnPointerDown(e);
    if (!isActive) {
        isActive = true;
        OnMovementInputActivated.Raise();
    }
    UpdateVisualState(hideVisualsActive ? 0 : backgroundActiveColor.a);
}

void JoystickAdapter::OnDrag(engine::PointerEventData& e) {
    if (canDrag) VariableJoystick::OnDrag(e);
}

void JoystickAdapter::OnPointerUp(engine::PointerEventData& e) {
    engine::WorldSpaceRaycaster::Release();
    VariableJoystick::OnPointerUp(e);
    // False when the world took the press, in which case there is no stick state to reset.
    if (isActive) {
        isActive = false;
        ResetControl();
    }
}

void JoystickAdapter::ResetControl() {
    isActive = false;
    ApplyRestColours();
    if (backgroundRectTransform) backgroundRectTransform->SetAnchoredPosition(defaultAnchoredPosition);
    ResetInput();
}

void JoystickAdapter::EnableMovementControl() {
    gameObject()->SetActive(true);
    hideVisualsActive = false;
    UpdateVisualState(1);
}

void JoystickAdapter::DisableMovementControl() {
    gameObject()->SetActive(false);
    // Clears isActive as well, so a stick disabled while held does not keep supplying its
    // direction.
    ResetControl();
}

void JoystickAdapter::ShowVisuals() {
    hideVisualsActive = false;
    UpdateVisualState(1);
}

void JoystickAdapter::HideVisuals() {
    // Only the alpha changes: the object stays active and still takes input, and the flag keeps
    // later presses and resets transparent.
    hideVisualsActive = true;
    UpdateVisualState(0);
}

void JoystickAdapter::UpdateVisualState(float alpha) {
    alpha = engine::Mathf::Clamp01(alpha);
    if (backgroundImage) backgroundImage->SetAlpha(alpha);
    if (handleImage) handleImage->SetAlpha(alpha);
}

void JoystickAdapter::SetupBasePosition() {
    if (!backgroundRectTransform) return;
    const float width = baseRectTransform ? baseRectTransform->width() : 0;
    engine::Canvas* cv = canvas();
    // With width 1080 and an inset of 40 the rest position is (540, 690).
    defaultAnchoredPosition = {width * 0.5f, BottomInset(cv) + 650};
    backgroundRectTransform->SetAnchoredPosition(defaultAnchoredPosition);
}

engine::Vector2 JoystickAdapter::KeyboardAxes() {
    return {engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical")};
}

engine::Vector3 JoystickAdapter::MovementInput() const {
    if (isActive) {
        const engine::Vector2 d = Direction();
        // The stick's vertical axis becomes world z; y stays 0.
        return {d.x, 0, d.y};
    }
    const engine::Vector2 k = KeyboardAxes();
    return {k.x, 0, k.y};
}

// A held stick counts as input even while its direction is still zero.
bool JoystickAdapter::IsMovementInputNonZero() const { return isActive || KeyboardAxes().sqrMagnitude() > 0; }

}  // namespace game
