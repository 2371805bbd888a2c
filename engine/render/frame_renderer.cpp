#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/render_settings.h"
#include "engine/tools/camera_capture.h"
#include "engine/tools/immediate_gui.h"

namespace engine {

FrameRenderer::~FrameRenderer() {
    Detach();
    if (captureInstalled_) CameraCapture::SetDrawer(nullptr);
}

bool FrameRenderer::CaptureCamera(const Camera& camera, int width, int height, CapturedFrame& out) {
    FrameTarget target;
    if (!target.Bind(width, height)) return false;
    scene_.DrawCamera(camera, ScenePass::ViewProjection(camera, static_cast<float>(width) / height), 0, 0, width,
                      height, true);
    Bitmap picture;
    bool read = target.Read(picture);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!read) return false;
    out.width = width;
    out.height = height;
    out.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
        for (size_t k = 0; k < 3; ++k) out.rgb[i * 3 + k] = picture.rgba[i * 4 + k];
    return true;
}

bool FrameRenderer::Init(std::string& error) {
    if (!gl::IsLoaded()) {
        error = "no OpenGL context";
        return false;
    }
    if (!batch_.Init(error) || !scene_.Init(error, &ui_.textures()) || !edges_.Init(error)) return false;
    CameraCapture::SetDrawer(
        [this](const Camera& camera, int w, int h, CapturedFrame& out) { return CaptureCamera(camera, w, h, out); });
    captureInstalled_ = true;
    if (const char* fixed = std::getenv("SANDLOW_SCENE_SCALE"); fixed && *fixed) {
        char* end = nullptr;
        const float scale = std::strtof(fixed, &end);
        if (end != fixed && *end == 0 && scale > 0) {
            resolution_.Fix(scale);
            Log::Info("Frame: the 3D scene draws at " + std::to_string(resolution_.scale()).substr(0, 4) +
                      " of the window (SANDLOW_SCENE_SCALE)");
        } else {
            Log::Warning("Frame: SANDLOW_SCENE_SCALE is not a scale above 0 (\"" + std::string(fixed) +
                         "\"), the scene's size follows the frame times");
        }
    }
    std::string fontPath = GlyphAtlas::FindDefaultFont();
    std::string fontError;
    if (fontPath.empty() || !font_.Load(fontPath, fontError)) {
        Log::Warning("Renderer: no font found, texts are not drawn" + (fontError.empty() ? "" : ": " + fontError));
    } else {
        std::string boldPath = GlyphAtlas::FindDefaultFont(true);
        if (boldPath.empty() || !boldFont_.Load(boldPath, fontError)) boldFont_.Load(fontPath, fontError);
    }
    return true;
}

void FrameRenderer::Attach(std::function<void(int&, int&)> size, bool intoWindow, std::function<void()> show) {
    Detach();
    show_ = std::move(show);
    hook_ = Engine::AddHook(FramePhase::Render, [this, intoWindow, size = std::move(size)] {
        int w = 0, h = 0;
        size(w, h);
        if (intoWindow)
            DrawIntoWindow(w, h);
        else
            Draw(w, h, false);
    });
}

void FrameRenderer::Detach() {
    if (hook_) Engine::RemoveHook(hook_);
    hook_ = 0;
}

void FrameRenderer::DrawFrame(int width, int height) { Draw(width, height, false); }

void FrameRenderer::RecordUi(int width, int height, bool count) {
    batch_.Begin(width, height);
    ui_.Draw(batch_, font_, boldFont_, width, height);
    DrawLabels(height);
    if (showFps) DrawFps(width, height, count);
    if (overlay) overlay(batch_, font_);
}

bool FrameRenderer::FinishHeld() {
    if (!held_) return false;
    held_ = false;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, heldWidth_, heldHeight_);
    Present3D(heldSceneWidth_, heldSceneHeight_, heldWidth_, heldHeight_);
    batch_.EndHeld();
    gl::Flush();
    return true;
}

void FrameRenderer::Present3D(int sceneWidth, int sceneHeight, int width, int height) {
    const bool unchanged = !sceneFresh_;
    sceneFresh_ = false;
    if (sceneWidth == width && sceneHeight == height) {
        edges_.Apply(sceneTarget_, width, height, unchanged);
        return;
    }
    if (!stretch_.Apply(sceneTarget_, sceneWidth, sceneHeight, width, height, unchanged))
        Log::Error("Renderer: cannot make a frame target of " + std::to_string(width) + "x" + std::to_string(height));
}

void FrameRenderer::Pace() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    timespec cpu{};
    const double cpuNow = clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu) == 0
                              ? static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9
                              : -1;
    // A frame that showed the last 3D picture again took less than a frame's work.
    if (paceCpu_ >= 0 && cpuNow >= 0 && veiledInRow_ == 0) {
        const double wall = std::chrono::duration<double, std::milli>(now - paceWall_).count();
        const double used = (cpuNow - paceCpu_) * 1000.0;
        if (resolution_.Record(std::min(wall, used))) {
            char line[120];
            std::snprintf(line, sizeof(line), "Frame: the 3D scene draws at %.2f of the window (%s)",
                          static_cast<double>(resolution_.scale()),
                          resolution_.steppedDown() ? "frames over budget" : "frames have room again");
            Log::Info(line);
        }
    }
    paceWall_ = now;
    paceCpu_ = cpuNow;
}

FrameRenderer::SceneShape FrameRenderer::ShapeOf(int width, int height) const {
    const float scale = resolution_.scale();
    const bool scene = Camera::allCameras().size() > 0;
    SceneShape shape;
    shape.smooth = RenderSettings::edgeSmoothing && scene;
    shape.scaled = scale < 1 && scene;
    shape.width = shape.scaled ? DynamicResolution::Scaled(width, scale) : width;
    shape.height = shape.scaled ? DynamicResolution::Scaled(height, scale) : height;
    return shape;
}

void FrameRenderer::DrawIntoWindow(int width, int height) {
    Pace();
    const SceneShape shape = ShapeOf(width, height);
    if ((!shape.smooth && !shape.scaled) || width <= 0 || height <= 0) {
        if (FinishHeld() && show_) show_();
        Draw(width, height, false);
        return;
    }
    // This frame's UI and the CPU work of its 3D picture are done first, while the driver may still draw the held
    // frame; then the held frame goes into the window (its 3D picture smoothed, its UI over it) and is shown, and
    // only then is this frame's 3D picture handed over (a swap waits for all the work handed over before it).
    const int sceneWidth = shape.width, sceneHeight = shape.height;
    RecordUi(width, height, true);
    // Under a veil the held picture is shown again: it takes the new UI over it, nobody sees the scene's change.
    const bool reuse = held_ && heldSceneWidth_ == sceneWidth && heldSceneHeight_ == sceneHeight &&
                       ui_.veil() >= kVeil && veiledInRow_ < kVeiledRedraw - 1;
    veiledInRow_ = reuse ? veiledInRow_ + 1 : 0;
    if (reuse) {
        if (FinishHeld() && show_) show_();
        HoldFrame(width, height);
        ++scenesReused_;
        return;
    }
    scene_.Collect(sceneWidth, sceneHeight);
    if (FinishHeld() && show_) show_();
    if (!sceneTarget_.Bind(sceneWidth, sceneHeight, RenderSettings::antiAliasing)) {
        Log::Error("Renderer: cannot make a frame target of " + std::to_string(sceneWidth) + "x" +
                   std::to_string(sceneHeight));
        batch_.Begin(width, height);  // the UI recorded for it is dropped with the frame
        return;
    }
    scene_.Draw(sceneWidth, sceneHeight, &background);
    sceneTarget_.ResolveInto();
    sceneFresh_ = true;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Flush();
    heldSceneWidth_ = sceneWidth;
    heldSceneHeight_ = sceneHeight;
    HoldFrame(width, height);
}

void FrameRenderer::HoldFrame(int width, int height) {
    batch_.Hold();
    held_ = true;
    heldWidth_ = width;
    heldHeight_ = height;
    inWindow_ = true;
    lastWidth_ = width;
    lastHeight_ = height;
    ++framesDrawn_;
}

void FrameRenderer::Draw(int width, int height, bool again) {
    if (width <= 0 || height <= 0) return;  // a minimised window: nothing to draw, nothing to complain about
    // With edge smoothing the 3D picture is drawn apart and smoothed into the frame; the UI goes on top unsmoothed.
    // A scaled scene too, stretched into the frame.
    const SceneShape shape = ShapeOf(width, height);
    const bool smooth = shape.smooth, scaled = shape.scaled;
    const int sceneWidth = shape.width, sceneHeight = shape.height;
    // A full-size picture without multisampling is smoothed in the frame's own target, the UI then drawn over it:
    // no second target, and no copy of the whole picture from one to the other.
    const bool inPlace = smooth && !scaled && RenderSettings::antiAliasing <= 1;
    FrameTarget& first = (smooth || scaled) && !inPlace ? sceneTarget_ : target_;
    if (!first.Bind(sceneWidth, sceneHeight, inPlace ? 0 : RenderSettings::antiAliasing)) {
        Log::Error("Renderer: cannot make a frame target of " + std::to_string(sceneWidth) + "x" +
                   std::to_string(sceneHeight));
        return;
    }
    // Cleared by the scene pass once its shadow maps are drawn (see ScenePass::Draw).
    scene_.Draw(sceneWidth, sceneHeight, &background);
    if (inPlace) {
        edges_.ApplyInPlace(target_, width, height);
    } else if (smooth || scaled) {
        sceneTarget_.ResolveInto();
        sceneFresh_ = true;
        if (!target_.Bind(width, height, 0)) return;
        Present3D(sceneWidth, sceneHeight, width, height);
    }
    RecordUi(width, height, !again);
    batch_.End();
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    inWindow_ = false;
    lastWidth_ = width;
    lastHeight_ = height;
    if (!again) ++framesDrawn_;
}

bool FrameRenderer::ReadFrame(Bitmap& out) {
    // A held frame is shown now: the frame drawn again below takes the UI's recording.
    if (FinishHeld() && show_) show_();
    if (inWindow_) {
        Draw(lastWidth_, lastHeight_, true);
        inWindow_ = true;
    }
    return target_.Read(out);
}

void FrameRenderer::DrawLabels(int height) {
    for (const GUILabel& label : GUI::Labels()) {
        TextStyle style;
        style.size = label.style.fontSize;
        style.color = label.style.textColor;
        style.wrap = label.style.wordWrap;
        int a = static_cast<int>(label.style.alignment);
        style.alignX = static_cast<TextAlignX>(a % 3);
        style.alignY = static_cast<TextAlignY>(a / 3);
        // The label's rectangle counts from the top; the frame from the bottom.
        Rect box(label.rect.x, static_cast<float>(height) - label.rect.yMax(), label.rect.width, label.rect.height);
        font_.Draw(batch_, label.text, box, style);
    }
}

void FrameRenderer::DrawFps(int width, int height, bool count) {
    // Frames per second of the real clock, averaged over half a second.
    using Clock = std::chrono::steady_clock;
    auto now = Clock::now();
    if (fpsFrames_ == 0) fpsSince_ = now;
    if (count) ++fpsFrames_;
    double span = std::chrono::duration<double>(now - fpsSince_).count();
    if (count && span >= 0.5) {
        fps_ = static_cast<float>((fpsFrames_ - 1) / span);
        fpsFigures_.push_back(fps_);
        fpsFrames_ = 1;
        fpsSince_ = now;
    }
    if (fps_ <= 0) return;
    char text[48];
    std::snprintf(text, sizeof(text), "%.0f FPS", static_cast<double>(fps_));
    const float size = std::max(14.0f, static_cast<float>(height) / 48.0f);
    Rect box(8, static_cast<float>(height) - size * 1.6f, static_cast<float>(width) * 0.4f, size * 1.4f);
    batch_.Add(Quad2D::FromRect(Rect(box.x - 4, box.y, size * 5.2f, box.height), Color(0, 0, 0, 0.45f), 6));
    TextStyle style;
    style.size = size;
    style.color = fps_ >= 57 ? Color(0.6f, 1, 0.6f, 1) : Color(1, 0.6f, 0.5f, 1);
    style.alignY = TextAlignY::Middle;
    style.wrap = false;
    font_.Draw(batch_, text, box, style);
}

bool FrameRenderer::Screenshot(const std::string& path, std::string& error) {
    Bitmap image;
    if (!ReadFrame(image)) {
        error = "no frame drawn yet";
        return false;
    }
    return WritePng(path, image, error);
}

}  // namespace engine
