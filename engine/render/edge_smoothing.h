#pragma once
// Anti-aliasing after the fact: finds contrasty edges in the drawn 3D picture by their brightness and blends along
// them (the well-known fast approximate method), and the UI, drawn after it, stays sharp.
//
// Contract:
// - The picture is read back, smoothed by the CPU and copied into the target: a software renderer pays for a
//   full-screen pixel shader on every pixel and every branch (about 11 ms of CPU at 540 x 960 for this one, 4 ms for
//   a shader that only copies), where the CPU looks at each pixel's brightness once and does the blend only on the
//   few pixels of an edge, and the copies in and out of the picture are plain memory copies.
// - Flat areas (a brightness range below an eighth of the brightest, or below 0.04) stay exactly as drawn; at the
//   picture's border the neighbourhood is clamped, so nothing is read from the far side.
#include <cstdint>
#include <vector>

#include "engine/render/frame_target.h"
#include "engine/render/window_copy.h"

namespace engine {

class EdgeSmoothing {
  public:
    EdgeSmoothing() = default;
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    // Nothing to build; kept for the renderer's start-up order. Always true.
    bool Init(std::string& error);
    // Copies `picture` (`width` x `height`) smoothed into the bound draw target from its corner (by a WindowCopy:
    // plain memory into the window); `picture` itself stays as drawn. `unchanged` says the picture is the one the
    // last call smoothed: its smoothing is copied again, not made again.
    void Apply(const FrameTarget& picture, int width, int height, bool unchanged = false);
    // Smooths `picture` where it is: its framebuffer stays bound for what is drawn over it.
    void ApplyInPlace(const FrameTarget& picture, int width, int height);
    // The smoothing itself: `in` and `out` hold `width` x `height` RGBA pixels (rows in either order); `luma` is
    // scratch. `out` may not be `in`.
    static void Smooth(const uint8_t* in, uint8_t* out, int width, int height, std::vector<uint8_t>& luma);
    // The same on one picture, which it replaces (every blend reads the picture as it was).
    static void SmoothInPlace(uint8_t* pixels, int width, int height, std::vector<uint8_t>& luma);

  private:
    // Reads `picture` back into in_ and smooths it there; false when there is nothing to smooth.
    bool ReadSmoothed(const FrameTarget& picture, int width, int height);
    // Puts in_ into `picture`'s texture.
    void WriteBack(const FrameTarget& picture, int width, int height);
    std::vector<uint8_t> in_, out_, luma_;
    WindowCopy copy_;
};

}  // namespace engine
