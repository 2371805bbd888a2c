#pragma once
// Developer screenshots: one camera drawn into an off-screen target of a given size (480 x 800 with a 24-bit depth
// buffer in the game's tool), read back as 8-bit RGB and encoded as PNG.
//
// Contract:
// - The windowed program's renderer installs the drawing (`SetDrawer`); without one (headless runs, tests without
//   drawing) `Capture` logs "CameraCapture: nothing draws in this run" and answers false.
// - The camera is drawn with the target's aspect, not the screen's; the screen's own frame is left as it was.
// - Pictures run top row first.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Camera;

// An 8-bit RGB picture, rows top to bottom.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

class CameraCapture {
  public:
    // Draws a camera into `out` at the given size.
    using Drawer = std::function<bool(const Camera& camera, int width, int height, CapturedFrame& out)>;
    // Installs (or, with null, removes) the drawing.
    static void SetDrawer(Drawer drawer);
    // Draws `camera` into a `width` x `height` picture; false when nothing draws or the size is not positive.
    static bool Capture(const Camera& camera, int width, int height, CapturedFrame& out);
    // The picture as PNG file bytes; empty for an empty picture.
    static std::vector<uint8_t> EncodeToPNG(const CapturedFrame& frame);
};

}  // namespace engine
