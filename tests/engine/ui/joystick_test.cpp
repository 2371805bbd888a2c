/*
 * Drives a joystick with pointer input and checks its direction, its knob and its press events.
 * The fixture lays a full-screen touch area with a 200 pixel wide background and a knob inside it.
 * Direction is the pointer's offset from the background centre divided by the 100 pixel radius,
 * then shaped by the dead zone, axis and snapping options. Input calls need a Step to arrive,
 * while EventSystem and ui calls act at once.
 */
#include "engine/ui/joystick.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;

class JoystickTest : public TestEngine {
  protected:
    VariableJoystick* stick = nullptr;
    RectTransform* bg = nullptr;
    RectTransform* knob = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* area = MakeImage("Joystick", canvas->transform(), {0, 0}, {1080, 1920});
        stick = area->gameObject()->AddComponent<VariableJoystick>();
        // Anchored 500 below the screen centre, which puts the stick's centre at (540, 460) on
        // screen.
        bg = MakeImage("Background", area->transform(), {0, -500}, {200, 200})->rectTransform();
        knob = MakeImage("Handle", bg, {0, 0}, {80, 80})->rectTransform();
        stick->background = bg;
        stick->handle = knob;
    }
};

TEST_F(JoystickTest, DragGivesDirectionAndMagnitude) {
    int presses = 0, releases = 0, first = 0;
    stick->onPress.AddListener([&] { ++presses; });
    stick->onRelease.AddListener([&] { ++releases; });
    stick->onFirstPress.AddListener([&] { ++first; });
    Step();
    Vector2 centre{540, 960 - 500};
    Input::PointerDown(centre);
    Step();
    EXPECT_TRUE(stick->isPressed());
    // Pressing the exact centre counts as pressed but gives no direction.
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    Input::PointerMove(centre + Vector2{50, 0});
    Step();
    // 50 pixels of the 100 pixel radius give 0.5, and the knob follows the finger by the same 50.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(knob->anchoredPosition().x, 50, 1e-3f);
    Input::PointerMove(centre + Vector2{0, 300});  // beyond the rim
    Step();
    // 300 pixels would be 3.0 without a limit; the value is held at length 1.
    EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
    EXPECT_NEAR(stick->magnitude(), 1, 1e-4f);
    Input::PointerUp();
    Step();
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0));
    // Press and release arrive in the same frame, and both still fire. onFirstPress stays at 1
    // until ResetFirstPress arms it again.
    Input::PointerDown(centre);
    Input::PointerUp(centre);
    Step();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(first, 1);
    stick->ResetFirstPress();
    ui::Tap(centre);
    EXPECT_EQ(first, 2);
}

TEST_F(JoystickTest, DeadZoneAxisOptionsAndSnapping) {
    Step();
    Vector2 centre{540, 460};
    stick->deadZone = 0.2f;
    // (10, 10) is (0.1, 0.1), of length about 0.14, which is inside the 0.2 dead zone.
    EventSystem::PointerDown(0, centre + Vector2{10, 10});
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EventSystem::PointerMove(0, centre + Vector2{60, 30});
    // Outside the dead zone the value is not rescaled: 60 pixels read as 0.6.
    EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-4f);
    // Options may change during a press; the next move applies them.
    stick->axisOptions = Joystick::AxisOptions::Horizontal;
    EventSystem::PointerMove(0, centre + Vector2{30, 60});
    EXPECT_EQ(stick->Vertical(), 0);
    stick->axisOptions = Joystick::AxisOptions::Both;
    stick->snapX = stick->snapY = true;
    // With snapping, 0.1 on x falls to 0 and 0.6 on y rises to a full 1.
    EventSystem::PointerMove(0, centre + Vector2{10, 60});
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_EQ(stick->Vertical(), 1);
    EventSystem::PointerUp(0, centre);
}

TEST_F(JoystickTest, FloatingBackgroundShowsUnderThePressOnlyAndReturns) {
    // The type is set before the first Step, after which the background is hidden.
    stick->joystickType = VariableJoystick::JoystickType::Floating;
    Step();
    EXPECT_FALSE(bg->gameObject()->activeSelf());  // nothing drawn before a finger is down
    EventSystem::PointerDown(0, {300, 300});
    EXPECT_TRUE(bg->gameObject()->activeSelf());
    EXPECT_NEAR(bg->position().x, 300, 1e-3f);
    EXPECT_NEAR(bg->position().y, 300, 1e-3f);
    EventSystem::PointerMove(0, {350, 300});
    // Measured from the press point at (300, 300), not from the place where the background was
    // laid out.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EventSystem::PointerUp(0, {350, 300});
    EXPECT_FALSE(bg->gameObject()->activeSelf());
    // Release puts back the laid-out position, so the shift under the finger does not build up
    // over presses.
    EXPECT_EQ(bg->anchoredPosition(), Vector2(0, -500));
    // A fixed stick is always on show.
    stick->SetMode(VariableJoystick::JoystickType::Fixed);
    EXPECT_TRUE(bg->gameObject()->activeSelf());
}

}  // namespace
}  // namespace engine
