#include "apps/sandlow/windowed/render_frontend.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "apps/sandlow/key_names.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_window.h"
#include "engine/render/sdl_audio_output.h"
#include "engine/ui/screen.h"

namespace sandlow {
namespace {

class RenderFrontend : public Frontend {
  public:
    ~RenderFrontend() override {
        if (audio_) engine::Audio::SetOutput(nullptr);
        if (rumble_) engine::Haptics::SetOutput(nullptr);
    }

    bool Open(bool offscreen, std::string& error, int width, int height) {
        engine::WindowSettings settings;
        settings.offscreen = offscreen;
        if (width > 0 && height > 0) {
            settings.width = width;
            settings.height = height;
        }
        window_ = engine::RenderWindow::Open(settings, error);
        if (!window_) return false;
        if (!renderer_.Init(error)) return false;
        // On one free core a full-size frame costs about twice the 60 fps interval: the scene starts small and
        // grows when frames have room, instead of spending the level's first second finding out.
        if (!window_->offscreen() && window_->rendererThreads() == 0) renderer_.resolution().StartAt(0.6f);
        // Window input feeds the engine's input module; the game sees it at the next frame.
        window_->onPointer = [](engine::WindowPointer phase, engine::Vector2 p) {
            switch (phase) {
                case engine::WindowPointer::Down:
                    engine::Input::PointerDown(p);
                    break;
                case engine::WindowPointer::Move:
                    engine::Input::PointerMove(p);
                    break;
                case engine::WindowPointer::Up:
                    engine::Input::PointerUp(p);
                    break;
            }
        };
        window_->onScroll = [](engine::Vector2 delta) { engine::Input::ScrollWheel(delta); };
        window_->onKey = [](const std::string& name, bool down) {
            if (auto key = KeyFromName(name)) {
                if (down)
                    engine::Input::KeyDown(*key);
                else
                    engine::Input::KeyUp(*key);
            }
        };
        window_->onText = [](const std::string& text) { engine::Input::TypeText(text); };
        window_->onFocus = [](bool focused) { engine::Engine::SetFocus(focused); };
        SyncScreen();
        // Sound and rumble only where someone plays (an offscreen run stays silent).
        if (!window_->offscreen()) {
            audio_ = engine::SdlAudioOutput::Open();
            if (audio_) engine::Audio::SetOutput(audio_.get());
            rumble_ = std::make_unique<engine::SdlRumbleOutput>();
            engine::Haptics::SetOutput(rumble_.get());
        }
        // Offscreen, nobody sees the frames between pictures: the software renderer takes tens of milliseconds a
        // frame, so a scripted run draws only when it takes a picture (see Screenshot).
        if (!window_->offscreen())
            renderer_.Attach(
                [this](int& w, int& h) {
                    w = window_->pixelWidth();
                    h = window_->pixelHeight();
                },
                true, [this] { window_->Present(); });
        return true;
    }

    bool PumpEvents() override {
        bool open = window_->PumpEvents();
        SyncScreen();
        return open;
    }
    // A frame drawn into the window is handed over and shown by the renderer itself, in the next frame's drawing
    // (see FrameRenderer): the software renderer draws its pixels while the game runs that frame's update.
    void Present() override {
        if (window_->offscreen() || renderer_.drewIntoWindow()) return;
        renderer_.BlitToScreen(window_->pixelWidth(), window_->pixelHeight());
        window_->Present();
    }
    bool Screenshot(const std::string& file, std::string& error) override {
        if (window_->offscreen()) renderer_.DrawFrame(window_->pixelWidth(), window_->pixelHeight());
        return renderer_.Screenshot(file, error);
    }
    void showFps(bool on) { renderer_.showFps = on; }
    std::string FrameRateSummary() const override {
        std::vector<float> figures = renderer_.fpsFigures();
        if (figures.empty()) return {};
        std::sort(figures.begin(), figures.end());
        char line[160];
        std::snprintf(line, sizeof(line),
                      "frames a second over %zu half seconds of the real clock: lowest %.0f, median %.0f, highest %.0f",
                      figures.size(), static_cast<double>(figures.front()),
                      static_cast<double>(figures[figures.size() / 2]), static_cast<double>(figures.back()));
        return line;
    }
    bool windowed() const override { return !window_->offscreen(); }
    engine::Vector2 screenSize() const override {
        return {static_cast<float>(window_->pixelWidth()), static_cast<float>(window_->pixelHeight())};
    }

  private:
    // The UI lays out on the window's pixels.
    void SyncScreen() {
        if (engine::Screen::width() != window_->pixelWidth() || engine::Screen::height() != window_->pixelHeight()) {
            engine::Screen::SetResolution(window_->pixelWidth(), window_->pixelHeight(), false);
            engine::Screen::SetDpi(96.0f * window_->pixelScale());
            engine::Screen::SetDesktopWindow(true);
        }
    }

    std::unique_ptr<engine::RenderWindow> window_;
    std::unique_ptr<engine::SdlAudioOutput> audio_;
    std::unique_ptr<engine::SdlRumbleOutput> rumble_;
    engine::FrameRenderer renderer_;
};

}  // namespace

std::unique_ptr<Frontend> OpenRenderFrontend(bool offscreen, std::string& error, bool showFps, int width, int height) {
    auto f = std::make_unique<RenderFrontend>();
    f->showFps(showFps);
    if (!f->Open(offscreen, error, width, height)) return nullptr;
    return f;
}

}  // namespace sandlow
