#pragma once
// The offscreen colour + depth target every frame is drawn into; the window shows it and screenshots read it.
#include "engine/render/gl.h"
#include "engine/render/image_file.h"

namespace engine {

class FrameTarget {
  public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes the target this size (recreated on change) and binds it for drawing; false when GL refuses.
    bool Bind(int width, int height);
    // Copies the target to the default framebuffer of `width` x `height` pixels.
    void BlitToScreen(int width, int height) const;
    // Reads the target back, rows top to bottom; false when nothing was drawn yet.
    bool Read(Bitmap& out) const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Release();
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
