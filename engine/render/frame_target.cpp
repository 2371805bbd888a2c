/*
 * Keeps a frame in offscreen GL objects until it is copied to the window or read back into memory.
 * Bind builds those objects on first use, or when the size or sample request changes, and leaves
 * the framebuffer to draw into bound. When a multisampled twin exists, drawing lands there and the
 * texture behind fbo_ is stale until Resolve copies the frame across; BlitToScreen and Read do
 * that themselves, ReadRows does not. A zero handle means the object does not exist, and the
 * methods branch on that.
 */
#include "engine/render/frame_target.h"

#include <algorithm>
#include <cstring>

namespace engine {

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
    // Until loading succeeds some entry points may still be null, so a target destroyed then has
    // to return before calling them.
    if (!gl::IsLoaded()) return;
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (color_) gl::DeleteTextures(1, &color_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    if (msFbo_) gl::DeleteFramebuffers(1, &msFbo_);
    if (msColor_) gl::DeleteRenderbuffers(1, &msColor_);
    if (msDepth_) gl::DeleteRenderbuffers(1, &msDepth_);
    // Zeroed handles make a second call do nothing and tell Bind to build the objects again.
    // wanted_ stays as it is because Bind overwrites it.
    fbo_ = color_ = depth_ = msFbo_ = msColor_ = msDepth_ = 0;
    samples_ = 0;
    width_ = height_ = 0;
}

bool FrameTarget::Bind(int width, int height, int samples) {
    if (width <= 0 || height <= 0) return false;
    // Requests below 2 mean no anti-aliasing and large ones stop at 8: 1 becomes 0, 4 stays 4, 16
    // becomes 8.
    samples = samples > 1 ? std::min(samples, 8) : 0;
    // Compares with the requested count, not samples_, which can be lower. If 8 is asked for and
    // the driver allows 4, samples_ is 4 and wanted_ is 8; a test against samples_ would rebuild
    // the target on each call.
    if (fbo_ && (width != width_ || height != height_ || samples != wanted_)) Release();
    wanted_ = samples;
    if (!fbo_) {
        gl::GenTextures(1, &color_);
        gl::BindTexture(GL_TEXTURE_2D, color_);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Filtered reads past the border (edge smoothing) take the border, not the far side of the picture; the
        // software renderer also reads a clamped picture faster.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::GenRenderbuffers(1, &depth_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        gl::GenFramebuffers(1, &fbo_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Release();
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        // MakeMultisampled sizes its storage from these two fields, so they must be set before it
        // runs.
        width_ = width;
        height_ = height;
        if (samples > 1 && !MakeMultisampled(samples)) samples_ = 0;
    }
    // Needed even right after creation: a failed MakeMultisampled deletes the framebuffer it had
    // bound, which makes GL fall back to the default one.
    gl::BindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
    gl::Viewport(0, 0, width_, height_);
    return true;
}

bool FrameTarget::MakeMultisampled(int samples) {
    GLint most = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    if (samples < 2) return false;
    gl::GenRenderbuffers(1, &msColor_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, msColor_);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
    gl::GenRenderbuffers(1, &msDepth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width_, height_);
    gl::GenFramebuffers(1, &msFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    // Undoes just the multisampled half. With msFbo_ back at zero, Bind and Resolve take the plain
    // path.
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl::DeleteFramebuffers(1, &msFbo_);
        gl::DeleteRenderbuffers(1, &msColor_);
        gl::DeleteRenderbuffers(1, &msDepth_);
        msFbo_ = msColor_ = msDepth_ = 0;
        return false;
    }
    samples_ = samples;
    return true;
}

void FrameTarget::Resolve() const {
    if (!msFbo_) return;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // GL resolves samples only between rectangles of equal size, so this copy keeps the target's
    // own dimensions.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::BlitToScreen(int width, int height) const {
    if (!fbo_) return;
    // Scaling cannot be combined with resolving, so an anti-aliased 1280x720 frame shown at
    // 1920x1080 takes two blits: one at its own size, then the stretched one.
    Resolve();
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Does not resolve first, so a multisampled frame needs ResolveInto beforehand. The requested size
// should lie within the target, as GL leaves pixels outside it undefined.
bool FrameTarget::ReadRows(int width, int height, std::vector<uint8_t>& out) const {
    if (!fbo_ || width <= 0 || height <= 0) return false;
    out.resize(static_cast<size_t>(width) * height * 4);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl::ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return true;
}

bool FrameTarget::Read(Bitmap& out) const {
    if (!fbo_) return false;
    Resolve();
    out.width = width_;
    out.height = height_;
    ReadRows(width_, height_, out.rgba);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top; pictures run top to bottom.
    size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows pairwise from both ends inwards. With height 5, rows 0 and 4 then 1 and 3 trade
    // places, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = out.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = out.rgba.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The frame is opaque: blending may leave alpha below one where translucent UI was drawn.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace engine
