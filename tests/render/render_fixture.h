#pragma once
// Drawing tests without a display: an offscreen GL context (SDL's offscreen driver), a renderer, a 540 x 960 screen
// and a canvas without scaling (canvas units are pixels, origin at the screen centre).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/image_file.h"
#include "engine/render/render_window.h"
#include "engine/scene/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "test_engine.h"

namespace engine::testing {

class RenderTest : public TestEngine {
  protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        TestEngine::SetUp();
        // The settings' own reset registers only where something links their source; a test changes them freely.
        RenderSettings::Reset();
        std::string error;
        WindowSettings settings;
        settings.offscreen = true;
        settings.width = kWidth;
        settings.height = kHeight;
        window = RenderWindow::Open(settings, error);
        if (!window) GTEST_SKIP() << "no offscreen OpenGL: " << error;
        renderer = std::make_unique<FrameRenderer>();
        ASSERT_TRUE(renderer->Init(error)) << error;
        renderer->background = Color::black();
        Screen::SetResolution(kWidth, kHeight);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        TestEngine::TearDown();
    }

    Canvas* MakeCanvas(const std::string& name, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // An image of `size` centred `pos` pixels from its parent's centre.
    Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        auto* img = go->AddComponent<Image>();
        img->color = color;
        return img;
    }
    // Steps a frame, draws it and reads it back.
    Bitmap Frame() {
        Step(1);
        renderer->DrawFrame(kWidth, kHeight);
        Bitmap out;
        EXPECT_TRUE(renderer->ReadFrame(out));
        return out;
    }
    // The pixel `dx`, `dy` pixels from the screen centre (y up).
    static Color32 At(const ::engine::Bitmap& image, int dx, int dy) {
        const uint8_t* p = image.At(kWidth / 2 + dx, kHeight / 2 - 1 - dy);
        return Color32{p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<RenderWindow> window;
    std::unique_ptr<FrameRenderer> renderer;
};

}  // namespace engine::testing
