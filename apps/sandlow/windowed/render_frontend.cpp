#include "apps/sandlow/windowed/render_frontend.h"

#include "engine/render/render_window.h"
#include "engine/render/renderer.h"

namespace sandlow {
namespace {

class RenderFrontend : public Frontend {
public:
    bool Open(bool offscreen, std::string& error) {
        engine::WindowSettings settings;
        settings.offscreen = offscreen;
        window_ = engine::RenderWindow::Open(settings, error);
        if (!window_) return false;
        if (!renderer_.Init(error)) return false;
        renderer_.Attach([this](int& w, int& h) {
            w = window_->pixelWidth();
            h = window_->pixelHeight();
        });
        return true;
    }

    bool PumpEvents() override { return window_->PumpEvents(); }
    void Present() override {
        if (window_->offscreen()) return;
        renderer_.BlitToScreen(window_->pixelWidth(), window_->pixelHeight());
        window_->Present();
    }
    bool Screenshot(const std::string& file, std::string& error) override { return renderer_.Screenshot(file, error); }
    bool windowed() const override { return !window_->offscreen(); }
    engine::Vector2 screenSize() const override {
        return {static_cast<float>(window_->pixelWidth()), static_cast<float>(window_->pixelHeight())};
    }

private:
    std::unique_ptr<engine::RenderWindow> window_;
    engine::Renderer renderer_;
};

}  // namespace

std::unique_ptr<Frontend> OpenRenderFrontend(bool offscreen, std::string& error) {
    auto f = std::make_unique<RenderFrontend>();
    if (!f->Open(offscreen, error)) return nullptr;
    return f;
}

}  // namespace sandlow
