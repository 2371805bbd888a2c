#pragma once
// Draws one frame of the running game into the frame target: the scene's meshes through the cameras, then every
// enabled canvas in sort order, then the immediate-mode labels. The only code that issues GL calls for the game.
//
// Contract:
// - Needs a current GL 3.3 context with the entry points loaded (`RenderWindow::Open` does both).
// - `Attach` draws in the engine's Render phase of every frame; `DrawFrame` draws at once (tests, screenshots).
// - Screenshots read the frame target, so they show the last frame drawn, window or not.
// - While it lives it is the drawing behind `CameraCapture` (developer screenshots of one camera).
#include <chrono>
#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/render/batch2d.h"
#include "engine/render/edge_smoothing.h"
#include "engine/render/frame_target.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/scene_objects.h"
#include "engine/render/scene_pass.h"
#include "engine/render/ui_pass.h"

namespace engine {

struct CapturedFrame;

class FrameRenderer {
  public:
    FrameRenderer() = default;
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Builds shaders, buffers and the font atlas; false with `error` on failure.
    bool Init(std::string& error);
    // Draws every frame at this size from the engine's Render phase until `Detach`.
    void Attach(std::function<void(int&, int&)> size);
    // Stops drawing every frame.
    void Detach();
    // Draws one frame of `width` x `height` pixels now.
    void DrawFrame(int width, int height);
    // Shows the last frame in the default framebuffer of this size.
    void BlitToScreen(int width, int height) const { target_.BlitToScreen(width, height); }
    // The last frame drawn; false when none was.
    bool ReadFrame(Bitmap& out) const { return target_.Read(out); }
    // Writes the last frame drawn as PNG.
    bool Screenshot(const std::string& path, std::string& error) const;

    // Clear colour of frames without a camera.
    Color background{0.16f, 0.18f, 0.24f, 1.0f};
    // Extra 2D drawing over everything (debug overlays, tests).
    std::function<void(Batch2D&, const GlyphAtlas&)> overlay;
    int framesDrawn() const { return framesDrawn_; }
    Batch2D& batch() { return batch_; }
    const GlyphAtlas& font() const { return font_; }
    // Meshes drawn in the last frame (over all cameras).
    int meshesDrawn() const { return scene_.meshesDrawn(); }
    // Draw calls the last frame's meshes took.
    int meshDrawCalls() const { return scene_.drawCalls(); }
    // Triangles the last frame's meshes took (shadows included).
    int64_t meshTriangles() const { return scene_.triangles(); }
    // Shows the frames per second of the real clock in the top-left corner.
    bool showFps = false;
    // The last frames-per-second figure shown (0 before the first half second).
    float fps() const { return fps_; }
    // UI graphics drawn in the last frame.
    int uiItemsDrawn() const { return ui_.itemsDrawn(); }

  private:
    void DrawFps(int width, int height);
    // Draws this frame's immediate-mode labels.
    void DrawLabels(int height);
    // Draws one camera into its own target and reads it back (the developer screenshot tool).
    bool CaptureCamera(const Camera& camera, int width, int height, CapturedFrame& out);

    SceneObjects objects_;  // what the passes draw, gathered once for all of them
    FrameTarget target_;
    FrameTarget sceneTarget_;  // the 3D picture before edge smoothing
    EdgeSmoothing edges_;
    Batch2D batch_;
    GlyphAtlas font_;
    GlyphAtlas boldFont_;
    ScenePass scene_{objects_};
    UiPass ui_{objects_};
    int hook_ = 0;
    bool captureInstalled_ = false;
    int framesDrawn_ = 0;
    int fpsFrames_ = 0;
    float fps_ = 0;
    std::chrono::steady_clock::time_point fpsSince_;
};

}  // namespace engine
