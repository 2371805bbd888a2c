// The developer's frames-per-second label: a smoothed frame time, a label rebuilt only when the whole figure moves.
#include "game/tools/fps_display.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "test_engine.h"

namespace game {
namespace {

class FPSDisplayTest : public engine::TestEngine {};

TEST_F(FPSDisplayTest, FiguresAreWholeAndSafeAtTheEdges) {
    // The figure is 1 / delta with the fraction dropped: 0.03 gives 33 and 2.0 gives 0. Zero and
    // negative times give 0 instead of dividing, and a reciprocal too large for an int is held at
    // its maximum.
    struct Case {
        float delta;
        int fps;
    } cases[] = {{0.02f, 50}, {0.03f, 33}, {2.0f, 0},
                 {0.0f, 0},   {-1.0f, 0},  {std::numeric_limits<float>::denorm_min(), std::numeric_limits<int>::max()}};
    for (const Case& c : cases) EXPECT_EQ(FPSDisplay::FramesPerSecond(c.delta), c.fps) << c.delta;
}

TEST_F(FPSDisplayTest, TheLabelFollowsTheSmoothedFrameTimeInTheUpperLeft) {
    // Set before the component is added, because the label's font size is worked out from the
    // screen height.
    engine::Screen::SetResolution(1080, 1920);
    auto* fps = engine::GameObject::Create("Dev")->AddComponent<FPSDisplay>();
    ASSERT_TRUE(fps->_label);
    EXPECT_EQ(fps->_label->fontSize(), 48);  // 1920 x 2 / 80
    EXPECT_EQ(fps->_label->color, engine::Color::white());
    Step(1, 0.02f);
    EXPECT_NEAR(fps->deltaTime, 0.002f, 1e-6f) << "a tenth of the way from 0";
    EXPECT_NE(fps->_label->text(), "") << "the first frame shows a figure";
    // Each frame closes a tenth of the gap, so after 300 frames practically nothing of the start
    // value is left.
    Step(300, 0.02f);
    EXPECT_EQ(fps->_label->text(), "50 FPS");
    // A planted text survives only if the label is not written again while the figure stays at 50.
    fps->_label->SetText("kept");
    Step(5, 0.02f);
    EXPECT_EQ(fps->_label->text(), "kept") << "an unchanged figure rebuilds no text";
    Step(300, 0.04f);
    EXPECT_EQ(fps->_label->text(), "25 FPS");
}

}  // namespace
}  // namespace game
