/*
 * Checks the on-screen stick that turns presses, drags or keyboard axes into a movement vector on
 * the ground plane. Most tests call the pointer handlers directly on a hand-built stick with known
 * pixel positions, then read MovementInput, the image colours and the number of activations. The
 * world-object test puts a clickable in front of the camera, which takes the press first. The
 * fixture at the end uses the stick of a real level and sends the finger through the input system.
 */
#include "game/gameplay/hole/joystick_adapter.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/template/control_input.h"
#include "engine/template/world_space_raycaster.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "equipped_level_test.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class JoystickAdapterTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        engine::Screen::SetResolution(1000, 1000);
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        stickGo = GameObject::Create("Joystick", canvasGo->transform());
        // Inactive while it is put together, so that the component is first enabled with its
        // images, rects and colours already in place.
        stickGo->SetActive(false);
        auto* rt = stickGo->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        GameObject* bg = GameObject::Create("Background", stickGo->transform());
        auto* bgRt = bg->AddComponent<engine::RectTransform>();
        // Anchored to one corner of a 1000 x 1000 screen, the anchored position (500, 300) matches
        // the pixel position used for the presses. A width of 200 puts the edge 100 pixels from
        // the centre.
        bgRt->SetAnchors({0, 0}, {0, 0});
        bgRt->SetSizeDelta({200, 200});
        bgRt->SetAnchoredPosition({500, 300});
        GameObject* handle = GameObject::Create("Handle", bg->transform());
        auto* handleRt = handle->AddComponent<engine::RectTransform>();
        handleRt->SetSizeDelta({80, 80});
        stick = stickGo->AddComponent<JoystickAdapter>();
        stick->background = bgRt;
        stick->handle = handleRt;
        stick->backgroundImage = bg->AddComponent<engine::Image>();
        stick->handleImage = handle->AddComponent<engine::Image>();
        // Different alphas for rest and use (0.4 and 0.3 against 0.8) let the tests tell the
        // states apart from the colour alone.
        stick->backgroundDisableColor = {1, 1, 1, 0.4f};
        stick->handleDisableColor = {1, 1, 1, 0.3f};
        stick->backgroundActiveColor = {1, 1, 1, 0.8f};
        stickGo->SetActive(true);
        // Subscribed before any input, so that the counter sees the first activation.
        stick->OnMovementInputActivated.Subscribe([this] { ++activations; });
        stick->Initialise(canvas);
        // Lays out the rects now, since the pointer tests read positions without running a frame
        // first.
        engine::Canvas::ForceUpdateCanvases();
    }
    // Builds a pointer event whose press position equals its current position. Each call is a
    // separate event, so a drag made this way does not carry the point where the press began.
    engine::PointerEventData At(Vector2 p) {
        engine::PointerEventData e;
        e.position = p;
        e.pressPosition = p;
        return e;
    }
    engine::Canvas* canvas = nullptr;
    GameObject* stickGo = nullptr;
    JoystickAdapter* stick = nullptr;
    int activations = 0;
};

TEST_F(JoystickAdapterTest, RegistersAsTheControlAndRestsWithItsDisabledColours) {
    EXPECT_EQ(engine::ControlInput::active(), stick);
    EXPECT_EQ(JoystickAdapter::Instance(), stick);
    EXPECT_FALSE(stick->isActive);
    EXPECT_FLOAT_EQ(stick->backgroundImage->color.a, 0.4f);
    EXPECT_FLOAT_EQ(stick->handleImage->color.a, 0.3f);
    // The rest position is taken from where the background stands at setup; a release brings it
    // back there.
    EXPECT_EQ(stick->defaultAnchoredPosition, (Vector2{500, 300}));
    EXPECT_EQ(stick->MovementInput(), Vector3::zero());
    EXPECT_FALSE(stick->IsMovementInputNonZero());
}

TEST_F(JoystickAdapterTest, PressSteersOnTheGroundPlaneAndReleaseReturnsToRest) {
    auto down = At({550, 300});
    // 50 pixels right of the centre, inside the background.
    stick->OnPointerDown(down);
    EXPECT_TRUE(stick->isActive);
    EXPECT_TRUE(stick->canDrag);
    EXPECT_EQ(activations, 1);
    EXPECT_FLOAT_EQ(stick->backgroundImage->color.a, 0.8f);
    // The fixture sets an active colour for the background only, and the handle is expected to
    // show the same 0.8.
    EXPECT_FLOAT_EQ(stick->handleImage->color.a, 0.8f);
    // 100 pixels straight up from the centre, a full deflection. Screen up becomes +z and y stays
    // 0, so the hole moves along the ground.
    auto drag = At({500, 400});
    stick->OnDrag(drag);
    const Vector3 in = stick->MovementInput();
    EXPECT_NEAR(in.x, 0, 1e-4f);
    EXPECT_NEAR(in.y, 0, 1e-4f);
    EXPECT_NEAR(in.z, 1, 1e-4f);
    EXPECT_TRUE(stick->IsMovementInputNonZero());

    auto again = At({520, 300});  // a second press without a release: no second activation
    stick->OnPointerDown(again);
    EXPECT_EQ(activations, 1);

    auto up = At({520, 300});
    stick->OnPointerUp(up);
    // A release has to clear the input as well as the flag, or the hole would keep moving with no
    // finger down.
    EXPECT_FALSE(stick->isActive);
    EXPECT_EQ(stick->MovementInput(), Vector3::zero());
    EXPECT_FLOAT_EQ(stick->backgroundImage->color.a, 0.4f);
    EXPECT_EQ(stick->background->anchoredPosition(), (Vector2{500, 300}));
    stick->OnPointerDown(down);
    EXPECT_EQ(activations, 2);  // the first press after a rest
}

TEST_F(JoystickAdapterTest, APressTakenByAWorldObjectNeitherSteersNorActivates) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<engine::Camera>();
    GameObject* chest = GameObject::Create("Chest");
    // The camera looks along +z from z = -10, and the box is wide enough for the ray through the
    // pressed pixel to hit it.
    chest->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 1});
    chest->AddComponent<engine::WorldSpaceClickable>();
    auto down = At({550, 300});
    stick->OnPointerDown(down);
    // Refusing the drag at press time is what keeps the later OnDrag from steering, although the
    // finger moves on.
    EXPECT_FALSE(stick->canDrag);
    EXPECT_FALSE(stick->isActive);
    EXPECT_EQ(activations, 0);
    auto drag = At({600, 300});
    stick->OnDrag(drag);
    EXPECT_EQ(stick->MovementInput(), Vector3::zero());
    auto up = At({600, 300});
    stick->OnPointerUp(up);
    // The release must let go of the world object too, or it would still count as pressed at the
    // next touch.
    EXPECT_EQ(engine::WorldSpaceRaycaster::pressed(), nullptr);
}

TEST_F(JoystickAdapterTest, DisableResetsToRestAndEnableShowsItOpaqueHiddenVisualsKeepSteering) {
    auto down = At({550, 300});
    stick->OnPointerDown(down);
    // Disabled in the middle of a press, with no release to follow, so disabling has to do the
    // reset itself.
    stick->DisableMovementControl();
    EXPECT_FALSE(stickGo->activeSelf());
    EXPECT_FALSE(stick->isActive);
    EXPECT_FLOAT_EQ(stick->backgroundImage->color.a, 0.4f);
    stick->EnableMovementControl();
    EXPECT_TRUE(stickGo->activeSelf());
    // Enabling shows full alpha, neither the rest colour (0.4) nor the active one (0.8).
    EXPECT_FLOAT_EQ(stick->backgroundImage->color.a, 1);
    EXPECT_FLOAT_EQ(stick->handleImage->color.a, 1);

    stick->OnPointerDown(down);
    stick->HideVisuals();
    EXPECT_FLOAT_EQ(stick->backgroundImage->color.a, 0);
    auto drag = At({600, 300});
    stick->OnDrag(drag);
    EXPECT_GT(stick->MovementInput().x, 0.5f);  // still steering, invisibly
    auto up = At({600, 300});
    stick->OnPointerUp(up);
    // The release sets the rest colours again; without regard to the hidden state this would make
    // the stick visible at 0.4.
    EXPECT_FLOAT_EQ(stick->backgroundImage->color.a, 0);  // rest colours at alpha 0 while hidden
    stick->ShowVisuals();
    EXPECT_FLOAT_EQ(stick->handleImage->color.a, 1);
}

TEST_F(JoystickAdapterTest, KeyboardAxesSteerWhileNoTouchDoes) {
    engine::Input::KeyDown(engine::KeyCode::LeftArrow);
    engine::Input::KeyDown(engine::KeyCode::UpArrow);
    // The axes are read during a frame, so key changes need a Step before they show in
    // MovementInput.
    Step();
    // The axes are passed on as they are: the diagonal has a length of about 1.41, not 1. The
    // stick does not count as active, since no finger is on it.
    EXPECT_EQ(stick->MovementInput(), (Vector3{-1, 0, 1}));
    EXPECT_TRUE(stick->IsMovementInputNonZero());
    EXPECT_FALSE(stick->isActive);
    engine::Input::KeyUp(engine::KeyCode::LeftArrow);
    engine::Input::KeyUp(engine::KeyCode::UpArrow);
    Step();
    EXPECT_FALSE(stick->IsMovementInputNonZero());
}

TEST_F(JoystickAdapterTest, SetupBasePositionPlacesTheRestAboveTheBottomInset) {
    engine::Screen::SetSafeAreaInsets(0, 0, 40, 30);
    stick->SetupBasePosition();
    // The height is 650 plus the bottom inset of 30, and x is half the screen width. The inset of
    // 40 has no effect.
    EXPECT_EQ(stick->background->anchoredPosition(), (Vector2{500, 680}));
    EXPECT_EQ(stick->defaultAnchoredPosition, (Vector2{500, 680}));
    engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
    // Worked out afresh from the current insets: with none, the result is 650, and the earlier 30
    // is not carried over.
    stick->SetupBasePosition();
    EXPECT_EQ(stick->background->anchoredPosition(), (Vector2{500, 650}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The in-level page's stick, as a level shows it: nothing on screen until a finger is down, then a see-through base
// and handle under the finger, gone again on release.
class InLevelJoystickTest : public EquippedLevelTest {};

TEST_F(InLevelJoystickTest, ShowsSeeThroughUnderTheFingerOnlyWhilePressed) {
    JoystickAdapter* stick = JoystickAdapter::Instance();
    ASSERT_NE(stick, nullptr);
    stick->EnableMovementControl();
    engine::GameObject* base = stick->backgroundRectTransform->gameObject();
    EXPECT_FALSE(base->activeInHierarchy());
    const Vector2 finger{200, 300};
    // Goes through the input system instead of OnPointerDown, so the press has to find its way to
    // the stick within the next frame.
    engine::Input::PointerDown(finger);
    Step();
    ASSERT_TRUE(stick->isActive);
    EXPECT_TRUE(base->activeInHierarchy());
    // The base moves to the finger, within one pixel.
    EXPECT_NEAR(engine::ui::ScreenCenterOf(stick->backgroundRectTransform.get()).x, finger.x, 1);
    EXPECT_GT(stick->backgroundImage->color.a, 0);
    // Strictly between 0 and 1: visible, yet the level shows through.
    EXPECT_LT(stick->backgroundImage->color.a, 1);
    EXPECT_FLOAT_EQ(stick->handleImage->color.a, stick->backgroundImage->color.a);
    engine::Input::PointerUp(finger);
    Step();
    EXPECT_FALSE(stick->isActive);
    EXPECT_FALSE(base->activeInHierarchy());
}

}  // namespace
}  // namespace game
