/*
 * Checks the debug tools against a running test engine: on-screen labels, the popup and view
 * probe, the trace event stream and the camera capture. The tools keep their state globally, so
 * the tests observe it through static calls, advance frames with Step and use Engine::Reset to
 * clear readers and listeners.
 */
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/tools/camera_capture.h"
#include "engine/tools/game_trace.h"
#include "engine/tools/immediate_gui.h"
#include "engine/tools/screen_probe.h"
#include "test_engine.h"

namespace engine {
namespace {

class ToolsTest : public TestEngine {};

TEST_F(ToolsTest, LabelsLastOneFrame) {
    GUI::Label(Rect(0, 0, 200, 40), "FPS 60");
    ASSERT_EQ(GUI::Labels().size(), 1u);
    EXPECT_EQ(GUI::Labels()[0].text, "FPS 60");
    Step(1);
    EXPECT_TRUE(GUI::Labels().empty());
    int shown = 0;
    // Adds up the labels over all render phases, so a label that survived into a second frame
    // would push the sum above 1.
    int hook = Engine::AddHook(FramePhase::Render, [&] { shown += static_cast<int>(GUI::Labels().size()); });
    GUI::Label(Rect(0, 0, 10, 10), "made before the frame");
    Step(1);
    EXPECT_EQ(shown, 1);  // drawn in the frame's render phase, gone after it
    EXPECT_TRUE(GUI::Labels().empty());
    // The hook captures the local counter by reference, so it has to go before the test returns.
    Engine::RemoveHook(hook);
}

TEST_F(ToolsTest, ProbeAndTraceAnswerNothingUntilTheGameFillsThem) {
    EXPECT_EQ(ScreenProbe::CurrentPopup(), "");
    EXPECT_EQ(ScreenProbe::CurrentView(), "");
    ScreenProbe::SetPopupReader([] { return std::string("PopupShop"); });
    EXPECT_EQ(ScreenProbe::CurrentPopup(), "PopupShop");
    std::vector<std::string> seen;
    GameTrace::emitted().Subscribe(
        [&](const std::string& e, const nlohmann::json& f) { seen.push_back(e + f.dump()); });
    GameTrace::Emit("prop_eaten", {{"prop", "Cone"}});
    GameTrace::Emit("level_won");
    // The fields are dumped as compact JSON without spaces, and an event emitted without fields
    // carries an empty object.
    EXPECT_EQ(seen, (std::vector<std::string>{"prop_eaten{\"prop\":\"Cone\"}", "level_won{}"}));
    Engine::Reset();  // the test reset forgets the readers and the listeners
    EXPECT_EQ(ScreenProbe::CurrentPopup(), "");
    EXPECT_FALSE(GameTrace::emitted().HasListeners());
}

TEST_F(ToolsTest, CameraCaptureWithoutDrawingFailsWithALogLine) {
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    CapturedFrame shot;
    EXPECT_FALSE(CameraCapture::Capture(*cam, 480, 800, shot));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "CameraCapture: nothing draws in this run"));
    EXPECT_TRUE(CameraCapture::EncodeToPNG(shot).empty());
    // Two pixels by one with three bytes each: 2 x 1 x 3 = 6 bytes.
    CapturedFrame tiny{2, 1, {255, 0, 0, 0, 255, 0}};
    std::vector<uint8_t> png = CameraCapture::EncodeToPNG(tiny);
    // Asserted, not expected, because the index reads below need these bytes to exist.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    EXPECT_EQ(png[3], 'G');
}

}  // namespace
}  // namespace engine
