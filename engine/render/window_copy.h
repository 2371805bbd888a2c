#pragma once
// A whole picture for the window, kept as the window holds its pixels (blue first, rows from the top) and copied
// 1:1 into the bound draw target.
//
// Contract:
// - The software renderer copies such a picture into the window as plain memory; a picture in GL's usual order
//   (red first, rows from the bottom) it copies by shading every pixel (1.5 ms at 540 x 960 on one core). Into any
//   other target the copy turns the rows the right way as it goes.
// - `Upload` takes the pixels in the window's order; `ToWindowOrder` turns GL's order into it.
#include <cstdint>

#include "engine/render/gl.h"

namespace engine {

class WindowCopy {
  public:
    WindowCopy() = default;
    ~WindowCopy();
    WindowCopy(const WindowCopy&) = delete;
    WindowCopy& operator=(const WindowCopy&) = delete;

    // Puts `pixels` (`width` x `height`, in the window's order) into the copy's texture (made anew on a change of
    // size); false when GL refuses it.
    bool Upload(const uint8_t* pixels, int width, int height);
    // Copies the last upload over the bound draw target from its corner; false when nothing of this size was
    // uploaded. The read framebuffer is left as the draw one.
    bool CopyInto(int width, int height) const;
    // Whether an upload of this size is held.
    bool holds(int width, int height) const { return framebuffer_ && width_ == width && height_ == height; }

    // `rgba` (`width` x `height`, red first, rows from the bottom) into `out`, in the window's order.
    static void ToWindowOrder(const uint8_t* rgba, int width, int height, uint8_t* out);

  private:
    bool Make(int width, int height);
    void Release();
    GLuint texture_ = 0, framebuffer_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
