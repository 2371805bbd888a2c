/*
 * Draws through an on-screen window and an offscreen context and checks the pixels read back, then
 * checks how many threads a core count gives and which callbacks SDL events cause. The window
 * comes first in each drawing test because the renderer's Init and draws need its OpenGL context;
 * declared later, the renderer is also destroyed before the window. A window that can't be opened
 * skips the test, while a failing Init fails it.
 */
#include "engine/render/render_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <utility>

#include "engine/render/frame_renderer.h"
#include "engine/render/image_file.h"
#include "temp_folder.h"
#include "test_engine.h"
#include "xvfb.h"

namespace engine {
namespace {

class RenderWindowTest : public TestEngine {};

TEST_F(RenderWindowTest, OpensPortraitWindowAndDrawsIntoThePicture) {
    SANDLOW_DRAW_IN_XVFB();
    std::string error;
    // The settings are left at their defaults, so the size checks below pin those defaults: on
    // screen, 540 x 960.
    auto window = RenderWindow::Open(WindowSettings{}, error);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3: " << error;
    EXPECT_FALSE(window->offscreen());
    EXPECT_EQ(window->pixelWidth(), 540);
    EXPECT_EQ(window->pixelHeight(), 960);
    FrameRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.background = Color(0, 0, 1, 1);
    renderer.overlay = [](Batch2D& batch, const GlyphAtlas& font) {
        batch.Add(Quad2D::FromRect(Rect(100, 100, 200, 100), Color::red(), 20));
        TextStyle style;
        style.size = 40;
        font.Draw(batch, "Sandlow", Rect(0, 800, 540, 100), style);
    };
    renderer.DrawFrame(window->pixelWidth(), window->pixelHeight());
    renderer.BlitToScreen(window->pixelWidth(), window->pixelHeight());
    window->Present();

    testing_support::TempFolder dir;
    // The picture is read after the blit and the present, so the checks below also show that
    // neither disturbs it.
    ASSERT_TRUE(renderer.Screenshot(dir / "frame.png", error)) << error;
    Bitmap image;
    ASSERT_TRUE(ReadImage(dir / "frame.png", image, error)) << error;
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // Bitmap rows run from the top while the overlay's y runs from the bottom: y 150 of 960 is row
    // 809.
    auto at = [&](int x, int yFromBottom) { return image.At(x, image.height - 1 - yFromBottom); };
    EXPECT_EQ(at(200, 150)[0], 255);  // inside the rectangle
    EXPECT_EQ(at(200, 150)[2], 0);
    EXPECT_EQ(at(10, 10)[2], 255);    // background
    EXPECT_EQ(at(101, 101)[2], 255);  // a rounded corner leaves the background
    // The blue background has no red or green and the red rectangle ends at y 200, so only text
    // can pass both thresholds. Counting pixels avoids depending on where each glyph lands.
    int white = 0;                    // the text's glyphs
    for (int y = 800; y < 900; ++y)
        for (int x = 0; x < 540; ++x) white += at(x, y)[0] > 200 && at(x, y)[1] > 200;
    EXPECT_GT(white, 200);
}

TEST_F(RenderWindowTest, OffscreenContextDrawsWithoutADisplay) {
    std::string error;
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = 64;
    settings.height = 32;
    auto window = RenderWindow::Open(settings, error);
    if (!window) GTEST_SKIP() << "no offscreen OpenGL: " << error;
    EXPECT_TRUE(window->offscreen());
    FrameRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.background = Color(0, 1, 0, 1);
    renderer.DrawFrame(64, 32);
    Bitmap image;
    ASSERT_TRUE(renderer.ReadFrame(image));
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.At(5, 5)[1], 255);
}

// The renderer's threads follow the cores the process may use, not the machine's count: pinned to one core it
// draws on the calling thread alone.
TEST(RendererThreadsTest, FollowTheCoresTheProcessMayUse) {
    cpu_set_t was;
    ASSERT_EQ(sched_getaffinity(0, sizeof(was), &was), 0);
    // Core 0 may lie outside the allowed set, and pinning to a core that isn't allowed fails; with
    // cores 4 and 5 allowed this picks 4.
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &was)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int pinned = FreeCores();
    // The old mask returns before anything is checked, so a wrong count can't leave later tests on
    // one core.
    sched_setaffinity(0, sizeof(was), &was);
    EXPECT_EQ(pinned, 1);
    EXPECT_LE(FreeCores(), CPU_COUNT(&was));
    EXPECT_GE(FreeCores(), 1);
    // One thread fewer than the cores, as the calling thread draws too, and at most 2: 3 cores and
    // 15 both give 2.
    const std::pair<int, int> table[] = {{1, 0}, {2, 1}, {3, 2}, {15, 2}};  // free cores, threads
    for (const auto& [cores, threads] : table) EXPECT_EQ(RendererThreadsFor(cores), threads) << cores << " cores";
}

TEST_F(RenderWindowTest, EventsBecomePointerKeyAndCloseCallbacks) {
    std::string error;
    WindowSettings settings;
    settings.offscreen = true;
    auto window = RenderWindow::Open(settings, error);
    if (!window) GTEST_SKIP() << "no offscreen OpenGL: " << error;
    std::vector<std::pair<WindowPointer, Vector2>> pointers;
    std::vector<std::pair<std::string, bool>> keys;
    window->onPointer = [&](WindowPointer phase, Vector2 p) { pointers.emplace_back(phase, p); };
    window->onKey = [&](const std::string& name, bool down) { keys.emplace_back(name, down); };
    // Events already waiting, such as those from opening the window, are gathered and dropped so
    // that the exact counts below hold.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    SDL_PushEvent(&e);
    // SDL copies a pushed event, so the same struct can serve again, keeping its button and
    // position.
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    // Only the key symbol is set; the state field stays zero, which SDL reads as released, so the
    // expected down flag has to come from the event type.
    k.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&k);
    EXPECT_TRUE(window->PumpEvents());
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0].first, WindowPointer::Down);
    EXPECT_EQ(pointers[1].first, WindowPointer::Up);
    EXPECT_FLOAT_EQ(pointers[0].second.x, 100);
    EXPECT_FLOAT_EQ(pointers[0].second.y, 960 - 200);  // the engine's screen space starts at the bottom
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], (std::pair<std::string, bool>{"Space", true}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
}

}  // namespace
}  // namespace engine
