#pragma once
// The offscreen colour + depth target every frame is drawn into; the window shows it and screenshots read it.
// With anti-aliasing the frame is drawn into a multisampled twin and resolved into the picture when it is read or
// shown.
#include <cstdint>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/image_file.h"

namespace engine {

class FrameTarget {
  public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes the target this size with this many samples per pixel (0 or 1 none; recreated on change) and binds it
    // for drawing; false when GL refuses. A refused multisampled target falls back to a plain one.
    bool Bind(int width, int height, int samples = 0);
    // Copies the target to the default framebuffer of `width` x `height` pixels.
    void BlitToScreen(int width, int height) const;
    // Reads the target back, rows top to bottom; false when nothing was drawn yet.
    bool Read(Bitmap& out) const;
    // Reads the lower-left `width` x `height` of the picture (as last resolved) into `out` as RGBA, in GL's row
    // order (bottom first); false when nothing was drawn yet. The read framebuffer is left bound to the target.
    bool ReadRows(int width, int height, std::vector<uint8_t>& out) const;
    int width() const { return width_; }
    int height() const { return height_; }

    int samples() const { return samples_; }
    // The picture's colour texture (resolved by `Read` and `BlitToScreen` when multisampled).
    GLuint colorTexture() const { return color_; }
    // The framebuffer holding the picture (a blit's read side).
    GLuint framebuffer() const { return fbo_; }

  private:
    void Release();
    // Copies the multisampled frame into the picture (nothing without anti-aliasing).
    void Resolve() const;

  public:
    // Makes the colour texture hold the frame (after drawing into a multisampled target).
    void ResolveInto() const { Resolve(); }

  private:
    bool MakeMultisampled(int samples);
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint msFbo_ = 0;
    GLuint msColor_ = 0;
    GLuint msDepth_ = 0;
    int samples_ = 0;
    int wanted_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
