/*
 * Keeps one picture in a GL texture with a framebuffer around it and blits it into whatever target
 * is bound for drawing. Upload goes through Make, which reuses the texture while the size stays
 * the same; CopyInto reads from that framebuffer and refuses any other size. Make records the size
 * last and Release clears it, so a half-made copy never counts as held.
 */
#include "engine/render/window_copy.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

WindowCopy::~WindowCopy() { Release(); }

// Zeroing the ids and the size makes holds() false and a second call a no-op.
void WindowCopy::Release() {
    if (!gl::IsLoaded()) return;
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (texture_) gl::DeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    width_ = height_ = 0;
}

bool WindowCopy::Make(int width, int height) {
    if (holds(width, height)) return true;
    Release();
    GLint read = 0;
    // The caller's read framebuffer is bound again below, on success and failure alike; the
    // texture binding is not kept and ends at 0.
    gl::GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    // An unsized format given blue-first bytes: the software renderer then keeps it blue first, as the window is.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = gl::CheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    if (!complete) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool WindowCopy::Upload(const uint8_t* pixels, int width, int height) {
    if (width <= 0 || height <= 0 || !Make(width, height)) return false;
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool WindowCopy::CopyInto(int width, int height) const {
    if (!holds(width, height)) return false;
    GLint target = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // A blit is clipped by the scissor rectangle, so a leftover one would cut the picture. The
    // test stays off afterwards.
    gl::Disable(GL_SCISSOR_TEST);
    // Read from the top row down: the picture holds its rows the other way round.
    gl::BlitFramebuffer(0, height, width, 0, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    return true;
}

// `out` must not be the input buffer: with 3 rows, row 0 is written first, from row 2, and is
// still needed as the source of the last row.
void WindowCopy::ToWindowOrder(const uint8_t* rgba, int width, int height, uint8_t* out) {
    if (width <= 0 || height <= 0) return;
    const size_t rowSize = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = rgba + static_cast<size_t>(height - 1 - y) * rowSize;
        uint8_t* to = out + static_cast<size_t>(y) * rowSize;
        size_t i = 0;
#if defined(__SSE2__)
        // Four pixels a step: bytes 11 22 33 44 load as 0x44332211 and leave as 0x44112233, which
        // is 33 22 11 44 in memory.
        const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
        for (; i + 16 <= rowSize; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            // Red and blue change places; green and alpha stay.
            const __m128i swapped = _mm_or_si128(
                _mm_and_si128(v, keep),
                _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low), _mm_slli_epi32(_mm_and_si128(v, low), 16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), swapped);
        }
#endif
        // Takes the pixels left over: a width of 5 is 20 bytes, one step of 16 above and one pixel
        // here.
        for (; i < rowSize; i += 4) {
            to[i] = from[i + 2];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i];
            to[i + 3] = from[i + 3];
        }
    }
}

}  // namespace engine
