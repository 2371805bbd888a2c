/*
 * Draws the UI into a frame target during the engine's render phase and can save a frame as a PNG.
 * Init needs a loaded OpenGL context and sets up the batch and fonts. Attach registers a hook that
 * asks the caller's function for the size and passes it to DrawFrame, until Detach removes it.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// The hook's lambda holds this, so it must not outlive the object.
Renderer::~Renderer() { Detach(); }

bool Renderer::Init(std::string& error) {
    if (!gl::IsLoaded()) {
        error = "no OpenGL context";
        return false;
    }
    if (!batch_.Init(error)) return false;
    std::string fontPath = GlyphAtlas::FindDefaultFont();
    std::string fontError;
    if (fontPath.empty() || !font_.Load(fontPath, fontError)) {
        Log::Warning("Renderer: no font found, texts are not drawn" + (fontError.empty() ? "" : ": " + fontError));
    } else {
        std::string boldPath = GlyphAtlas::FindDefaultFont(true);
        // Without a usable bold face, bold text takes the regular font file.
        if (boldPath.empty() || !boldFont_.Load(boldPath, fontError)) boldFont_.Load(fontPath, fontError);
    }
    return true;
}

void Renderer::Attach(std::function<void(int&, int&)> size) {
    // Dropping the earlier hook keeps a second Attach from drawing every frame twice.
    Detach();
    hook_ = Engine::AddHook(FramePhase::Render, [this, size = std::move(size)] {
        int w = 0, h = 0;
        size(w, h);
        DrawFrame(w, h);
    });
}

void Renderer::Detach() {
    if (hook_) Engine::RemoveHook(hook_);
    hook_ = 0;
}

void Renderer::DrawFrame(int width, int height) {
    if (!target_.Bind(width, height)) {
        Log::Error("Renderer: cannot make a frame target of " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    // glClear obeys the depth mask: with depth writes left off, the old depth would survive.
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(background.r, background.g, background.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batch_.Begin(width, height);
    ui_.Draw(batch_, font_, boldFont_, width, height);
    if (overlay) overlay(batch_, font_);
    batch_.End();
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    ++framesDrawn_;
}

bool Renderer::Screenshot(const std::string& path, std::string& error) const {
    Bitmap image;
    if (!ReadFrame(image)) {
        error = "no frame drawn yet";
        return false;
    }
    return WritePng(path, image, error);
}

}  // namespace engine
