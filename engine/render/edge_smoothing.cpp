#include "engine/render/edge_smoothing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Brightness in 0..255 (the usual weights, in 8-bit fixed point).
inline uint8_t Luma(const uint8_t* p) { return static_cast<uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8); }

// Whether a neighbourhood of this darkest and brightest value holds an edge: its range is at least an eighth of the
// brightest, and at least 0.04 (about 10 of 255).
inline bool IsEdge(int lo, int hi) { return 8 * (hi - lo) >= std::max(82, hi); }

// The blend along the edge through pixel (x, y), whose diagonal neighbours' brightness is given (0..255): the mean of
// two filtered reads a third of a step either side of the pixel along the edge. A step reaches at most one pixel
// (8 / 6, clamped to 1), so the two reads together weigh the pixel, its two neighbours across, its two along and
// one pair of opposite corners, taken here in one go. `xl`, `xr`, `ya`, `yb` are the neighbours' columns and rows,
// clamped at the border. The result goes to `out` (four bytes).
void Blend(const uint8_t* in, uint8_t* out, int width, int x, int y, int xl, int xr, int ya, int yb, int nw, int ne,
           int sw, int se) {
    constexpr float k = 1.0f / 255.0f;
    const float a = static_cast<float>(nw) * k, b = static_cast<float>(ne) * k, c = static_cast<float>(sw) * k,
                d = static_cast<float>(se) * k;
    float dx = -((a + b) - (c + d)), dy = (a + c) - (b + d);
    const float reduce = std::max((a + b + c + d) * 0.03125f, 1.0f / 128.0f);
    const float scale = 1.0f / (std::min(std::fabs(dx), std::fabs(dy)) + reduce);
    dx = std::clamp(dx * scale, -8.0f, 8.0f) * (1.0f / 6.0f);
    dy = std::clamp(dy * scale, -8.0f, 8.0f) * (1.0f / 6.0f);
    const float ax = std::min(std::fabs(dx), 1.0f), ay = std::min(std::fabs(dy), 1.0f);
    // Weights in 1/256: each of a pair takes half of its share.
    const int wh = static_cast<int>(ax * (1 - ay) * 128.0f + 0.5f);
    const int wv = static_cast<int>((1 - ax) * ay * 128.0f + 0.5f);
    const int wd = static_cast<int>(ax * ay * 128.0f + 0.5f);
    const int wm = 256 - 2 * (wh + wv + wd);
    const auto at = [in, width](int px, int py) { return in + (static_cast<size_t>(py) * width + px) * 4; };
    const uint8_t *m = at(x, y), *l = at(xl, y), *r = at(xr, y), *u = at(x, ya), *w = at(x, yb);
    // The corners along the step: (+x, +y) with (-x, -y) when both go the same way, else the other pair.
    const bool same = (dx >= 0) == (dy >= 0);
    const uint8_t* p = same ? at(xr, yb) : at(xr, ya);
    const uint8_t* q = same ? at(xl, ya) : at(xl, yb);
    uint8_t* o = out;
    for (int i = 0; i < 3; ++i)
        o[i] =
            static_cast<uint8_t>((wm * m[i] + wh * (l[i] + r[i]) + wv * (u[i] + w[i]) + wd * (p[i] + q[i]) + 128) >> 8);
    o[3] = 255;
}

// A blended pixel, written once the pass has looked at every pixel.
struct Done {
    uint32_t at;
    uint8_t rgba[4];
};

// The blends of a pass; the storage stays between frames.
std::vector<Done>& Pending() {
    thread_local std::vector<Done> v;
    return v;
}

}  // namespace

bool EdgeSmoothing::Init(std::string& error) {
    (void)error;
    return true;
}

void EdgeSmoothing::Smooth(const uint8_t* in, uint8_t* out, int width, int height, std::vector<uint8_t>& luma) {
    if (width <= 0 || height <= 0) return;
    const size_t n = static_cast<size_t>(width) * height;
    std::memcpy(out, in, n * 4);
    SmoothInPlace(out, width, height, luma);
}

void EdgeSmoothing::SmoothInPlace(uint8_t* pixels, int width, int height, std::vector<uint8_t>& luma) {
    if (width <= 0 || height <= 0) return;
    const size_t n = static_cast<size_t>(width) * height;
    luma.resize(n);
    uint8_t* L = luma.data();
    // The picture is made opaque and its brightness taken, in one go over it.
    size_t i = 0;
#if defined(__SSE2__)
    {
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u)), low = _mm_set1_epi32(0x00FF00FF),
                      red = _mm_set1_epi32(0x001D004D), green = _mm_set1_epi32(0x00000096), half = _mm_set1_epi32(128),
                      byte = _mm_set1_epi32(0xFF);
        for (; i + 4 <= n; i += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(pixels + i * 4);
            const __m128i v = _mm_loadu_si128(at);
            _mm_storeu_si128(at, _mm_or_si128(v, opaque));
            // Red and blue as 16-bit pairs times (77, 29); green alone times 150.
            const __m128i rb = _mm_madd_epi16(_mm_and_si128(v, low), red);
            const __m128i g = _mm_madd_epi16(_mm_and_si128(_mm_srli_epi32(v, 8), byte), green);
            const __m128i y = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(rb, g), half), 8);
            const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(y, y), _mm_setzero_si128());
            const int four = _mm_cvtsi128_si32(packed);
            std::memcpy(L + i, &four, 4);
        }
    }
#endif
    for (; i < n; ++i) {
        pixels[i * 4 + 3] = 255;
        L[i] = Luma(pixels + i * 4);
    }
    // The blends read the picture as drawn: they are gathered and written once every pixel has been looked at.
    std::vector<Done>& done = Pending();
    done.clear();
    const uint8_t* in = pixels;
    const auto blend = [&](int x, int y, int xl, int xr, int ya, int yb, int nw, int ne, int sw, int se) {
        Done d;
        d.at = static_cast<uint32_t>(static_cast<size_t>(y) * width + x);
        Blend(in, d.rgba, width, x, y, xl, xr, ya, yb, nw, ne, sw, se);
        done.push_back(d);
    };
    // One pixel: its neighbourhood clamped at the border (the slow path of the border and of the row's ends).
    auto pixel = [&](int x, int y) {
        const int xa = std::max(x - 1, 0), xb = std::min(x + 1, width - 1);
        const int ya = std::max(y - 1, 0), yb = std::min(y + 1, height - 1);
        const int m = L[static_cast<size_t>(y) * width + x];
        const int nw = L[static_cast<size_t>(ya) * width + xa], ne = L[static_cast<size_t>(ya) * width + xb];
        const int sw = L[static_cast<size_t>(yb) * width + xa], se = L[static_cast<size_t>(yb) * width + xb];
        const int lo = std::min({m, nw, ne, sw, se}), hi = std::max({m, nw, ne, sw, se});
        if (IsEdge(lo, hi)) blend(x, y, xa, xb, ya, yb, nw, ne, sw, se);
    };
    for (int y = 0; y < height; ++y) {
        const int ya = std::max(y - 1, 0), yb = std::min(y + 1, height - 1);
        const uint8_t* up = L + static_cast<size_t>(ya) * width;
        const uint8_t* row = L + static_cast<size_t>(y) * width;
        const uint8_t* down = L + static_cast<size_t>(yb) * width;
        pixel(0, y);
        int x = 1;
#if defined(__SSE2__)
        // Sixteen pixels at a time are tested; only a group with an edge in it is looked at pixel by pixel.
        const __m128i floor82 = _mm_set1_epi8(82), seven = _mm_set1_epi16(7), zero = _mm_setzero_si128();
        for (; x + 16 < width; x += 16) {
            const auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
            const __m128i m = load(row + x), a = load(up + x - 1), b = load(up + x + 1), c = load(down + x - 1),
                          d = load(down + x + 1);
            const __m128i lo = _mm_min_epu8(_mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d)), m);
            const __m128i hi = _mm_max_epu8(_mm_max_epu8(_mm_max_epu8(a, b), _mm_max_epu8(c, d)), m);
            const __m128i range = _mm_subs_epu8(hi, lo);
            // An edge where range >= ceil(max(82, hi) / 8).
            const __m128i t = _mm_max_epu8(hi, floor82);
            const __m128i tl = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi8(t, zero), seven), 3);
            const __m128i th = _mm_srli_epi16(_mm_add_epi16(_mm_unpackhi_epi8(t, zero), seven), 3);
            const __m128i need = _mm_packus_epi16(tl, th);
            int bits = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(range, need), range));
            while (bits) {
                const int k = __builtin_ctz(static_cast<unsigned>(bits));
                bits &= bits - 1;
                const int at = x + k;
                blend(at, y, at - 1, at + 1, ya, yb, up[at - 1], up[at + 1], down[at - 1], down[at + 1]);
            }
        }
#endif
        for (; x < width; ++x) pixel(x, y);
    }
    for (const Done& d : done) std::memcpy(pixels + static_cast<size_t>(d.at) * 4, d.rgba, 4);
}

void EdgeSmoothing::Apply(const FrameTarget& picture, int width, int height) {
    if (!picture.framebuffer() || width <= 0 || height <= 0) return;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    in_.resize(bytes);
    GLint target = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer());
    gl::PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, in_.data());
    SmoothInPlace(in_.data(), width, height, luma_);
    gl::BindTexture(GL_TEXTURE_2D, picture.colorTexture());
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, in_.data());
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::Disable(GL_SCISSOR_TEST);
    gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
}

}  // namespace engine
