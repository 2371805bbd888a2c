#pragma once
// Draws one frame of the running game into the frame target: the scene's meshes through the cameras, then every
// enabled canvas in sort order, then the immediate-mode labels. The only code that issues GL calls for the game.
//
// Contract:
// - Needs a current GL 3.3 context with the entry points loaded (`RenderWindow::Open` does both).
// - `Attach` draws in the engine's Render phase of every frame; `DrawFrame` draws at once (tests, screenshots).
// - Attached to a window, the last passes (edge smoothing and the UI) draw straight into it: a copy of the whole
//   frame less, which a software renderer pays for on every pixel. Without smoothing the frame goes through the
//   frame target and `BlitToScreen` as before.
// - Into the window a frame is drawn in two halves: its UI is recorded and its 3D picture handed to the renderer's
//   threads in its own Render phase; the next frame's Render phase smooths that picture into the window, draws the
//   recorded UI over it and shows it, before handing over its own. The software renderer so draws a frame's pixels
//   while the game runs the next update, instead of the game's thread waiting for them; the frame appears about
//   one update later (what it shows is all of one moment). The next frame's UI and the CPU side of its 3D picture
//   (`ScenePass::Collect`) are made before the held frame is shown: where the driver runs GL calls on a thread of
//   its own (see `WindowSettings::driverThread`), that thread still draws the held frame meanwhile.
// - Screenshots read the frame target, so they show the last frame drawn, window or not (a frame drawn into the
//   window is drawn again into the target for it: the window's back buffer is gone after the swap).
// - While it lives it is the drawing behind `CameraCapture` (developer screenshots of one camera).
// - Frames drawn into the window feed their work time (the wall time from one frame to the next, or the process's
//   CPU time over it when less: what the frame asked of the machine) to `resolution()`, which may draw the 3D
//   scene smaller than the window; the UI is always drawn at the window's size. A scaled scene is stretched into
//   the frame filtered (bilinear, `SceneStretch`), which stands in for the edge smoothing: the stretch softens the
//   edges as much. At the full size the frame is
//   drawn exactly as without it. The environment variable SANDLOW_SCENE_SCALE fixes the scale ("1" turns the
//   stepping off; "0.7" draws every frame's scene at 0.7, screenshots included).
// - Under a veil (a plain rectangle over the whole window, `kVeil` opaque or more: a level's intro) the scene
//   shows at a tenth or less, so a frame drawn into the window redraws it every `kVeiledRedraw`-th frame only and
//   shows the last picture between; such frames feed no work time to `resolution()`. Screenshots always draw it.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/batch2d.h"
#include "engine/render/dynamic_resolution.h"
#include "engine/render/edge_smoothing.h"
#include "engine/render/frame_target.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/scene_objects.h"
#include "engine/render/scene_pass.h"
#include "engine/render/scene_stretch.h"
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
    // Draws every frame at this size from the engine's Render phase until `Detach`; `intoWindow` draws the last
    // passes into the default framebuffer (the window's back buffer). `show` runs when a frame is complete in that
    // back buffer (the window swaps there, see RenderFrontend); a frame that does not go into the window is left
    // for the caller to show.
    void Attach(std::function<void(int&, int&)> size, bool intoWindow = false, std::function<void()> show = {});
    // Stops drawing every frame.
    void Detach();
    // Draws one frame of `width` x `height` pixels now.
    void DrawFrame(int width, int height);
    // Shows the last frame in the default framebuffer of this size (nothing to do when it was drawn there).
    void BlitToScreen(int width, int height) const {
        if (!inWindow_) target_.BlitToScreen(width, height);
    }
    // The last frame drawn; false when none was.
    bool ReadFrame(Bitmap& out);
    // Writes the last frame drawn as PNG.
    bool Screenshot(const std::string& path, std::string& error);
    // Whether the last frame's last passes went straight into the window.
    bool drewIntoWindow() const { return inWindow_; }

    static constexpr float kVeil = 0.85f;
    static constexpr int kVeiledRedraw = 4;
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
    // Frames drawn into the window that showed the last 3D picture again under a veil (see the contract).
    int scenesReused() const { return scenesReused_; }
    // Triangles the last frame's meshes took (shadows included).
    int64_t meshTriangles() const { return scene_.triangles(); }
    // Shows the frames per second of the real clock in the top-left corner.
    bool showFps = false;
    // The last frames-per-second figure shown (0 before the first half second).
    float fps() const { return fps_; }
    // Every figure shown so far, one per half second.
    const std::vector<float>& fpsFigures() const { return fpsFigures_; }
    // UI graphics drawn in the last frame.
    int uiItemsDrawn() const { return ui_.itemsDrawn(); }
    // The opacity of the last frame's veil over the whole window (see UiPass::veil).
    float uiVeil() const { return ui_.veil(); }
    // Texts whose quads the last frame made again (the rest drew the ones kept from before).
    int uiTextsBuilt() const { return ui_.textsBuilt(); }
    // The 3D scene's size as a share of the window's.
    DynamicResolution& resolution() { return resolution_; }

  private:
    // Draws one frame into the frame target; `again` draws the last one once more (for a screenshot), which counts
    // as no new frame.
    void Draw(int width, int height, bool again);
    // The window's frame: records this one's UI and walks its scene, finishes and shows the held one, then hands
    // over this one's 3D.
    void DrawIntoWindow(int width, int height);
    // Holds the recorded UI with the 3D picture in sceneTarget_ as this frame, shown in the next one's drawing.
    void HoldFrame(int width, int height);
    // Smooths the held 3D picture into the window and draws its UI over it; false when none was held.
    bool FinishHeld();
    // Records the frame's 2D passes (UI, labels, frame rate, overlay) into the batch.
    void RecordUi(int width, int height, bool count);
    void DrawFps(int width, int height, bool count);
    // Draws this frame's immediate-mode labels.
    void DrawLabels(int height);
    // Feeds the time since the last frame drawn into the window to `resolution_` and logs a step.
    void Pace();
    // How a frame of `width` x `height` draws its 3D picture: smoothed, scaled (drawn smaller and stretched), and
    // its size.
    struct SceneShape {
        bool smooth = false, scaled = false;
        int width = 0, height = 0;
    };
    SceneShape ShapeOf(int width, int height) const;
    // Copies the held or just drawn 3D picture of `sceneWidth` x `sceneHeight` into the bound draw target of
    // `width` x `height`: smoothed at the same size, stretched with a filter when smaller.
    void Present3D(int sceneWidth, int sceneHeight, int width, int height);
    // Draws one camera into its own target and reads it back (the developer screenshot tool).
    bool CaptureCamera(const Camera& camera, int width, int height, CapturedFrame& out);

    SceneObjects objects_;  // what the passes draw, gathered once for all of them
    FrameTarget target_;
    FrameTarget sceneTarget_;  // the 3D picture before edge smoothing
    EdgeSmoothing edges_;
    SceneStretch stretch_;
    Batch2D batch_;
    GlyphAtlas font_;
    GlyphAtlas boldFont_;
    ScenePass scene_{objects_};
    UiPass ui_{objects_};
    int hook_ = 0;
    bool inWindow_ = false;
    std::function<void()> show_;
    bool held_ = false;  // a frame's 3D picture in sceneTarget_ and its UI in batch_, not in the window yet
    int heldWidth_ = 0, heldHeight_ = 0;
    int heldSceneWidth_ = 0, heldSceneHeight_ = 0;
    bool sceneFresh_ = false;  // sceneTarget_ holds a picture not stretched or smoothed into a frame yet
    int veiledInRow_ = 0;      // frames in a row that showed the last 3D picture again (the last one drew none)
    int scenesReused_ = 0;
    DynamicResolution resolution_;
    std::chrono::steady_clock::time_point paceWall_;
    double paceCpu_ = -1;  // the process's CPU seconds at the last frame (below 0 before the first)
    int lastWidth_ = 0, lastHeight_ = 0;
    bool captureInstalled_ = false;
    int framesDrawn_ = 0;
    int fpsFrames_ = 0;
    float fps_ = 0;
    std::vector<float> fpsFigures_;
    std::chrono::steady_clock::time_point fpsSince_;
};

}  // namespace engine
