#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/primitives.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl.h"
#include "engine/render/image_file.h"
#include "engine/render/render_window.h"
#include "engine/scene/camera.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "temp_folder.h"
#include "test_engine.h"
#include "xvfb.h"

namespace engine {
namespace {

class ScreenshotTest : public TestEngine {};

// A camera over `background` looking at a box painted green with `paint`.
Camera* CameraOnABox(Color background, const std::shared_ptr<Material>& paint) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = background;
    camGo->transform()->SetPosition({0, 3, -6});
    camGo->transform()->LookAt({0, 0, 0});
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Get(PrimitiveType::Box));
    paint->SetColor(Color(0.1f, 0.9f, 0.2f));
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(paint);
    return cam;
}

// Draws `renderer`'s frames into `window`; `beforeShow` (when given) runs with each frame complete in the back
// buffer, just before the window shows it.
void DrawInto(FrameRenderer& renderer, RenderWindow& window, std::function<void()> beforeShow = {}) {
    renderer.Attach(
        [&window](int& w, int& h) {
            w = window.pixelWidth();
            h = window.pixelHeight();
        },
        true,
        [&window, beforeShow] {
            if (beforeShow) beforeShow();
            window.Present();
        });
}

// One pixel of the window's back buffer (x, y from its bottom left).
void ReadBack(int x, int y, uint8_t out[4]) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl::ReadBuffer(GL_BACK);
    gl::ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

// A real window in a virtual display: a camera looking at a green box, a canvas with a red button at the bottom,
// drawn straight into the window as the game does; the screenshot still shows the frame.
TEST_F(ScreenshotTest, CanvasAndMeshInAWindow) {
    SANDLOW_DRAW_IN_XVFB();
    std::string error;
    auto window = RenderWindow::Open(WindowSettings{}, error);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3: " << error;
    ASSERT_FALSE(window->offscreen());
    Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
    FrameRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    // The renderer shows a frame once it is complete in the window's back buffer: what is there is what the
    // window is about to show.
    int shows = 0;
    uint8_t shown[4] = {};
    DrawInto(renderer, *window, [&] {
        ++shows;
        ReadBack(270, 120, shown);
    });

    auto green = std::make_shared<Material>("Green");
    Camera* cam = CameraOnABox(Color(0.1f, 0.1f, 0.3f), green);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* buttonGo = GameObject::Create("Button", canvas->transform());
    auto* rt = buttonGo->AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetSizeDelta({240, 100});
    rt->SetAnchoredPosition({0, 120});
    auto* face = buttonGo->AddComponent<Image>();
    buttonGo->AddComponent<Button>();

    // Each frame is shown in the next one's drawing, with its own UI: the next frame's is recorded before.
    const Color faces[3] = {Color(0, 0, 1), Color(0, 1, 0), Color(1, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        face->color = faces[i];
        window->PumpEvents();
        Engine::Tick(1.0f / 60);
        EXPECT_TRUE(renderer.drewIntoWindow());
        if (i > 0) {
            const Color& was = faces[i - 1];
            EXPECT_EQ((std::vector<int>{shown[0], shown[1], shown[2]}),
                      (std::vector<int>{static_cast<int>(was.r * 255), static_cast<int>(was.g * 255),
                                        static_cast<int>(was.b * 255)}))
                << "frame " << i - 1 << " was shown with another frame's UI";
        }
    }
    EXPECT_EQ(shows, 2);
    face->color = Color(1, 0, 0);
    EXPECT_GE(renderer.meshesDrawn(), 1);
    EXPECT_EQ(renderer.uiItemsDrawn(), 1);

    testing_support::TempFolder dir;
    ASSERT_TRUE(renderer.Screenshot(dir / "shot.png", error)) << error;
    EXPECT_EQ(shows, 3) << "the screenshot took the held frame's recording without showing it";
    Bitmap png;
    ASSERT_TRUE(ReadImage(dir / "shot.png", png, error)) << error;
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    std::set<uint32_t> colours;
    for (int y = 0; y < png.height; y += 8)
        for (int x = 0; x < png.width; x += 8) {
            const uint8_t* p = png.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 3u);  // not one flat colour
    const uint8_t* button = png.At(270, 960 - 120);
    EXPECT_EQ(button[0], 255);
    EXPECT_EQ(button[1], 0);
    EXPECT_EQ(button[2], 0);
    Vector3 boxOnScreen = cam->WorldToScreenPoint({0, 0, 0});
    const uint8_t* mesh = png.At(static_cast<int>(boxOnScreen.x), 960 - 1 - static_cast<int>(boxOnScreen.y));
    EXPECT_GT(mesh[1], 100);  // lit green
    EXPECT_LT(mesh[0], mesh[1] / 2);
    const uint8_t* sky = png.At(5, 5);
    EXPECT_NEAR(sky[2], 77, 2);  // the camera's background
    renderer.Detach();
}

// The scene reaches the window upright and in its own colours, smoothed at the window's size and stretched from
// half of it: a box above the middle of the view shows there and not below it, over a blue background that stays
// blue.
TEST_F(ScreenshotTest, TheSceneReachesTheWindowUprightInItsColours) {
    SANDLOW_DRAW_IN_XVFB();
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        std::string error;
        auto window = RenderWindow::Open(WindowSettings{}, error);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3: " << error;
        Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
        FrameRenderer renderer;
        ASSERT_TRUE(renderer.Init(error)) << error;
        renderer.resolution().Fix(scale);
        auto green = std::make_shared<Material>("Green");
        Camera* cam = CameraOnABox(Color(0.1f, 0.1f, 0.3f), green);
        GameObject* box = GameObject::Find("Box");
        box->transform()->SetPosition({0, 1.2f, 0});
        const Vector3 onScreen = cam->WorldToScreenPoint({0, 1.2f, 0});
        const int x = static_cast<int>(onScreen.x), up = static_cast<int>(onScreen.y), down = 960 - up;
        ASSERT_GT(up, 560) << "the box is not above the middle";
        uint8_t atBox[4] = {}, mirrored[4] = {}, corner[4] = {};
        DrawInto(renderer, *window, [&] {
            ReadBack(x, up, atBox);
            ReadBack(x, down, mirrored);
            ReadBack(5, 955, corner);
        });
        for (int i = 0; i < 3; ++i) {
            window->PumpEvents();
            Engine::Tick(1.0f / 60);
        }
        EXPECT_GT(atBox[1], 100) << "no lit green where the box stands";
        EXPECT_LT(atBox[0], atBox[1] / 2);
        EXPECT_NEAR(mirrored[2], 77, 3) << "the scene reached the window upside down";
        EXPECT_NEAR(corner[0], 26, 3) << "red and blue changed places";
        EXPECT_NEAR(corner[2], 77, 3);
        renderer.Detach();
        DestroyImmediate(cam->gameObject());
        DestroyImmediate(box);
    }
}

// Under a veil the window shows the last 3D picture again and redraws it every few frames; without one every frame
// draws it; a screenshot draws the scene as it is now.
TEST_F(ScreenshotTest, UnderAVeilTheWindowRedrawsTheSceneEveryFewFramesOnly) {
    SANDLOW_DRAW_IN_XVFB();
    std::string error;
    auto window = RenderWindow::Open(WindowSettings{}, error);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3: " << error;
    Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
    FrameRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.resolution().Fix(0.5f);  // the window's two-half drawing, as on a machine short of cores
    DrawInto(renderer, *window);
    auto paint = std::make_shared<Material>("Paint");
    Camera* cam = CameraOnABox(Color(0, 0, 0), paint);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* veilGo = GameObject::Create("Veil", canvas->transform());
    auto* rt = veilGo->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* veil = veilGo->AddComponent<Image>();
    veil->color = Color(0, 0, 0, 0.9f);

    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            window->PumpEvents();
            Engine::Tick(1.0f / 60);
        }
    };
    frames(9);  // the first draws, then three of every four show it again
    EXPECT_EQ(renderer.scenesReused(), 6);
    veil->color = Color(0, 0, 0, 0.5f);  // the scene shows through: every frame draws it
    frames(4);
    EXPECT_EQ(renderer.scenesReused(), 6);

    veil->color = Color(0, 0, 0, 0.9f);
    frames(2);
    paint->SetColor(Color(0.9f, 0.1f, 0.2f));  // shown again in the window, but a screenshot draws it anew
    frames(1);
    EXPECT_EQ(renderer.scenesReused(), 9);
    testing_support::TempFolder dir;
    ASSERT_TRUE(renderer.Screenshot(dir / "veiled.png", error)) << error;
    Bitmap png;
    ASSERT_TRUE(ReadImage(dir / "veiled.png", png, error)) << error;
    Vector3 boxOnScreen = cam->WorldToScreenPoint({0, 0, 0});
    const uint8_t* mesh = png.At(static_cast<int>(boxOnScreen.x), png.height - 1 - static_cast<int>(boxOnScreen.y));
    EXPECT_GT(mesh[0], mesh[1]) << "the screenshot shows the scene's last picture, not the scene";
    renderer.Detach();
}

}  // namespace
}  // namespace engine

// A picture file that cannot take the picture fails with the reason: a pipe nobody reads fails at once (never waited
// on), a full device is not reported as written.
TEST(PictureFileTest, AnUnwritablePlaceFailsAtOnceWithTheReason) {
    testing_support::TempFolder dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    engine::Bitmap picture{2, 2, std::vector<uint8_t>(16, 200)};
    struct Case {
        std::string path;
        bool ok;
        std::string error;
    } cases[] = {
        {fifo, false, "cannot write " + fifo + ": No such device or address"},
        {"/dev/full", false, "cannot write /dev/full: No space left on device"},
        {dir / "none/a.png", false, "cannot write " + dir / "none/a.png" + ": No such file or directory"},
        {dir / "a.png", true, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(engine::WritePng(c.path, picture, error), c.ok) << c.path;
        EXPECT_EQ(error, c.error);
    }
    engine::Bitmap back;
    std::string error;
    ASSERT_TRUE(engine::ReadImage(dir / "a.png", back, error)) << error;
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.rgba, picture.rgba);
}
