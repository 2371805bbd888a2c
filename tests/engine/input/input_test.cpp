/*
 * Drives the engine's static input state through simulated pointer, key and text events and reads
 * it back frame by frame. Events are queued as they are sent, and the next Step turns them into
 * the state the getters report, so each check follows a Step. Step and the log come from the
 * shared engine fixture, and the state lives in statics, so a test that flips a switch sets it
 * again itself.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "test_engine.h"

namespace engine {
namespace {

class InputTest : public TestEngine {};

TEST_F(InputTest, PointerDownHeldUpHoldForOneFrameEach) {
    Input::PointerDown({10, 20});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // queued until the next frame
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // With no new event the press edge is gone but the button stays held, so the touch goes from
    // Began to Stationary.
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::PointerMove({15, 20});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    // No position is passed here, so the release happens at the last moved position, (15, 20). The
    // ended touch stays listed for one more frame before the count drops to 0.
    Input::PointerUp();
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::mousePosition(), Vector2(15, 20));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TapWithinOneFrameGivesDownAndUp) {
    Input::PointerDown({1, 1});
    Input::PointerUp({1, 1});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::anyPointerDown());
    // Down and up edges can both be true in a frame while the held state is false. The change list
    // keeps their order, with the release second.
    ASSERT_EQ(Input::pointerChanges().size(), 2u);
    EXPECT_EQ(Input::pointerChanges()[1].kind, PointerChange::Up);
}

TEST_F(InputTest, MultiTouchSwitch) {
    Input::multiTouchEnabled = false;
    Input::PointerDown({1, 1}, 0);
    Input::PointerDown({2, 2}, 1);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    // Pointer 1 was ignored while pointer 0 was down. Releasing 0 first lets 1 be accepted within
    // the same frame.
    Input::PointerUp(0);
    Input::PointerDown({3, 3}, 1);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Input::PointerUp(1);
    Step();
    Input::multiTouchEnabled = true;
    Input::PointerDown({1, 1}, 0);
    Input::PointerDown({2, 2}, 1);
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTest, KeysAndAxes) {
    Input::KeyDown(KeyCode::RightArrow);
    Step(1, 0.1f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // The smoothed axis moves 3 units per second: 0.1 s gives 0.3, and five more such frames would
    // give 1.8 but stop at 1. The raw axis jumps to 1 at once.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    Step(5, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
    // Reversal snaps through zero.
    Input::KeyUp(KeyCode::RightArrow);
    Input::KeyDown(KeyCode::A);
    Step(1, 0.1f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    Input::KeyUp(KeyCode::A);
    Input::KeyDown(KeyCode::W);
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
    // With A released the axis falls back at the same rate, from -0.3 to 0 in 0.1 s.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Input Axis Jump is not setup."));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    Input::TypeText("hé");
    Step();
    EXPECT_EQ(Input::inputString(), "hé");
    Step();
    EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
}  // namespace engine
