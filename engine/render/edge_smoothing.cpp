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

// A pixel found on an edge.
struct EdgePixel {
    uint32_t x, y;
};

#if defined(__SSE2__)
// An edge's weights for four pixels (see BlendFour), from the brightness (0..255) of their diagonal neighbours:
// across (h), along (v), the corners (d) and the pixel's own (m), in 1/256, and the lanes whose steps go opposite
// ways in x and y (all ones there).
struct Weights {
    __m128i h, v, d, m, differ;
};
inline Weights Weigh(__m128 nw, __m128 ne, __m128 sw, __m128 se) {
    const __m128 kk = _mm_set1_ps(1.0f / 255.0f), sign = _mm_set1_ps(-0.0f), one = _mm_set1_ps(1.0f);
    const __m128 a = _mm_mul_ps(nw, kk), b = _mm_mul_ps(ne, kk), c = _mm_mul_ps(sw, kk), d = _mm_mul_ps(se, kk);
    __m128 dx = _mm_xor_ps(_mm_sub_ps(_mm_add_ps(a, b), _mm_add_ps(c, d)), sign);
    __m128 dy = _mm_sub_ps(_mm_add_ps(a, c), _mm_add_ps(b, d));
    const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_add_ps(a, b), c), d);
    const __m128 reduce = _mm_max_ps(_mm_mul_ps(sum, _mm_set1_ps(0.03125f)), _mm_set1_ps(1.0f / 128.0f));
    const __m128 scale =
        _mm_div_ps(one, _mm_add_ps(_mm_min_ps(_mm_andnot_ps(sign, dx), _mm_andnot_ps(sign, dy)), reduce));
    const __m128 lo = _mm_set1_ps(-8.0f), hi = _mm_set1_ps(8.0f), sixth = _mm_set1_ps(1.0f / 6.0f);
    dx = _mm_mul_ps(_mm_min_ps(_mm_max_ps(_mm_mul_ps(dx, scale), lo), hi), sixth);
    dy = _mm_mul_ps(_mm_min_ps(_mm_max_ps(_mm_mul_ps(dy, scale), lo), hi), sixth);
    const __m128 ax = _mm_min_ps(_mm_andnot_ps(sign, dx), one), ay = _mm_min_ps(_mm_andnot_ps(sign, dy), one);
    const __m128 h128 = _mm_set1_ps(128.0f), half = _mm_set1_ps(0.5f);
    Weights w;
    w.h = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(ax, _mm_sub_ps(one, ay)), h128), half));
    w.v = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_sub_ps(one, ax), ay), h128), half));
    const __m128i wd0 = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(ax, ay), h128), half));
    const __m128i room = _mm_sub_epi32(_mm_set1_epi32(128), _mm_add_epi32(w.h, w.v));
    const __m128i over = _mm_cmpgt_epi32(wd0, room);
    w.d = _mm_or_si128(_mm_and_si128(over, room), _mm_andnot_si128(over, wd0));
    w.m = _mm_sub_epi32(_mm_set1_epi32(256), _mm_slli_epi32(_mm_add_epi32(_mm_add_epi32(w.h, w.v), w.d), 1));
    const __m128 zero = _mm_setzero_ps();
    w.differ = _mm_castps_si128(_mm_xor_ps(_mm_cmpge_ps(dx, zero), _mm_cmpge_ps(dy, zero)));
    return w;
}

// Four pixels' weights as 16-bit lanes, each four times over: the first two pixels, then the last two.
inline void Spread(__m128i w, __m128i& first, __m128i& last) {
    const __m128i pairs = _mm_unpacklo_epi16(_mm_packs_epi32(w, w), _mm_packs_epi32(w, w));
    first = _mm_unpacklo_epi32(pairs, pairs);
    last = _mm_unpackhi_epi32(pairs, pairs);
}

// The blends of the four pixels of `row` from `x` on (1 <= x, x + 4 < the width) where `lanes` (bit j for pixel
// x + j) marks an edge; the others as drawn. `up`, `down` are the picture's rows either side (clamped at its top
// and bottom), `lumaUp`, `lumaDown` their brightness. The same rule as BlendFour, on neighbours side by side.
inline __m128i BlendRun(const uint8_t* up, const uint8_t* row, const uint8_t* down, const uint8_t* lumaUp,
                        const uint8_t* lumaDown, int x, int lanes) {
    const __m128i zero = _mm_setzero_si128();
    const auto brightness = [zero](const uint8_t* p) {
        int four;
        std::memcpy(&four, p, 4);
        return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero));
    };
    const Weights w = Weigh(brightness(lumaUp + x - 1), brightness(lumaUp + x + 1), brightness(lumaDown + x - 1),
                            brightness(lumaDown + x + 1));
    const auto at = [x](const uint8_t* r, int dx) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + 4 * (x + dx)));
    };
    const __m128i m = at(row, 0), l = at(row, -1), r = at(row, 1), u = at(up, 0), d = at(down, 0);
    // The corners along the step: (+x, +y) with (-x, -y) when both go the same way, else the other pair.
    const __m128i p = _mm_or_si128(_mm_and_si128(w.differ, at(up, 1)), _mm_andnot_si128(w.differ, at(down, 1)));
    const __m128i q = _mm_or_si128(_mm_and_si128(w.differ, at(down, -1)), _mm_andnot_si128(w.differ, at(up, -1)));
    __m128i wm[2], wh[2], wv[2], wd[2];
    Spread(w.m, wm[0], wm[1]);
    Spread(w.h, wh[0], wh[1]);
    Spread(w.v, wv[0], wv[1]);
    Spread(w.d, wd[0], wd[1]);
    // Two pixels at a time in 16-bit lanes: the weights sum to 256, so no lane passes 16 bits.
    __m128i out[2];
    for (int k = 0; k < 2; ++k) {
        const auto wide = [k, zero](__m128i v) { return k ? _mm_unpackhi_epi8(v, zero) : _mm_unpacklo_epi8(v, zero); };
        __m128i sum =
            _mm_add_epi16(_mm_mullo_epi16(wide(m), wm[k]), _mm_mullo_epi16(_mm_add_epi16(wide(l), wide(r)), wh[k]));
        sum = _mm_add_epi16(sum, _mm_mullo_epi16(_mm_add_epi16(wide(u), wide(d)), wv[k]));
        sum = _mm_add_epi16(sum, _mm_mullo_epi16(_mm_add_epi16(wide(p), wide(q)), wd[k]));
        out[k] = _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
    }
    const __m128i blended =
        _mm_or_si128(_mm_packus_epi16(out[0], out[1]), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m128i bit = _mm_setr_epi32(1, 2, 4, 8);
    const __m128i edge = _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(lanes), bit), bit);
    return _mm_or_si128(_mm_and_si128(edge, blended), _mm_andnot_si128(edge, m));
}
#endif

// The blends along the edges through the pixels `at[0..n)` (n at most 4), done four at a time: per pixel the mean of
// two filtered reads a third of a step either side of it along the edge, from its diagonal neighbours' brightness.
// A step reaches at most one pixel (8 / 6, clamped to 1), so the two reads together weigh the pixel, its two
// neighbours across, its two along and one pair of opposite corners, taken here in one go. Neighbours are clamped
// at the border. The results go to `out` (four bytes each).
void BlendFour(const uint8_t* in, const uint8_t* L, int width, int height, const EdgePixel* at, size_t n,
               uint32_t* out) {
    float nw[4] = {0, 0, 0, 0}, ne[4] = {0, 0, 0, 0}, sw[4] = {0, 0, 0, 0}, se[4] = {0, 0, 0, 0};
    int xl[4], xr[4], ya[4], yb[4];
    for (size_t j = 0; j < n; ++j) {
        const int x = static_cast<int>(at[j].x), y = static_cast<int>(at[j].y);
        xl[j] = std::max(x - 1, 0);
        xr[j] = std::min(x + 1, width - 1);
        ya[j] = std::max(y - 1, 0);
        yb[j] = std::min(y + 1, height - 1);
        const size_t up = static_cast<size_t>(ya[j]) * width, down = static_cast<size_t>(yb[j]) * width;
        nw[j] = L[up + xl[j]];
        ne[j] = L[up + xr[j]];
        sw[j] = L[down + xl[j]];
        se[j] = L[down + xr[j]];
    }
    // The direction of the edge, its reach and the weights it gives, for the four at once (the same steps, in the
    // same order, as one at a time).
    int whs[4], wvs[4], wds[4], wms[4];
    bool sames[4];
#if defined(__SSE2__)
    {
        // Lane by lane: a vector load of what was just stored a float at a time would stall on the stores.
        const auto lanes = [](const float* v) { return _mm_setr_ps(v[0], v[1], v[2], v[3]); };
        Weights w = Weigh(lanes(nw), lanes(ne), lanes(sw), lanes(se));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(whs), w.h);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wvs), w.v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wds), w.d);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wms), w.m);
        const int differ = _mm_movemask_ps(_mm_castsi128_ps(w.differ));
        for (int j = 0; j < 4; ++j) sames[j] = (differ >> j & 1) == 0;
    }
#else
    constexpr float k = 1.0f / 255.0f;
    for (int j = 0; j < 4; ++j) {
        const float a = nw[j] * k, b = ne[j] * k, c = sw[j] * k, d = se[j] * k;
        float dx = -((a + b) - (c + d)), dy = (a + c) - (b + d);
        const float reduce = std::max((a + b + c + d) * 0.03125f, 1.0f / 128.0f);
        const float scale = 1.0f / (std::min(std::fabs(dx), std::fabs(dy)) + reduce);
        dx = std::min(std::max(dx * scale, -8.0f), 8.0f) * (1.0f / 6.0f);
        dy = std::min(std::max(dy * scale, -8.0f), 8.0f) * (1.0f / 6.0f);
        const float ax = std::min(std::fabs(dx), 1.0f), ay = std::min(std::fabs(dy), 1.0f);
        // Weights in 1/256: each of a pair takes half of its share; rounded, the three shares may pass half, which
        // the corners give back (the pixel's own weight never goes below 0).
        whs[j] = static_cast<int>(ax * (1 - ay) * 128.0f + 0.5f);
        wvs[j] = static_cast<int>((1 - ax) * ay * 128.0f + 0.5f);
        wds[j] = std::min(static_cast<int>(ax * ay * 128.0f + 0.5f), 128 - whs[j] - wvs[j]);
        wms[j] = 256 - 2 * (whs[j] + wvs[j] + wds[j]);
        sames[j] = (dx >= 0) == (dy >= 0);
    }
#endif
    const auto px = [in, width](int x, int y) {
        uint32_t v;
        std::memcpy(&v, in + (static_cast<size_t>(y) * width + x) * 4, 4);
        return v;
    };
    for (size_t j = 0; j < n; ++j) {
        const int wh = whs[j], wv = wvs[j], wd = wds[j], wm = wms[j];
        const int x = static_cast<int>(at[j].x), y = static_cast<int>(at[j].y);
        // The corners along the step: (+x, +y) with (-x, -y) when both go the same way, else the other pair.
        const bool same = sames[j];
        const uint32_t m = px(x, y), l = px(xl[j], y), r = px(xr[j], y), u = px(x, ya[j]), w = px(x, yb[j]);
        const int py = same ? yb[j] : ya[j], qy = same ? ya[j] : yb[j];
        const uint32_t p = px(xr[j], py), q = px(xl[j], qy);
#if defined(__SSE2__)
        // Four channels as 16-bit lanes: the pixel and the pair across in one register, the pair along and the
        // corners in the other; the weights sum to 256, so no lane passes 16 bits.
        const __m128i zero = _mm_setzero_si128();
        const auto wide = [zero](uint32_t v) {
            return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), zero);
        };
        const __m128i lo = _mm_unpacklo_epi64(wide(m), _mm_add_epi16(wide(l), wide(r)));
        const __m128i hi = _mm_unpacklo_epi64(_mm_add_epi16(wide(u), wide(w)), _mm_add_epi16(wide(p), wide(q)));
        const __m128i w1 =
            _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(wm)), _mm_set1_epi16(static_cast<short>(wh)));
        const __m128i w2 =
            _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(wv)), _mm_set1_epi16(static_cast<short>(wd)));
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(lo, w1), _mm_mullo_epi16(hi, w2));
        sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
        sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
        out[j] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero))) | 0xFF000000u;
#else
        uint8_t o[4];
        for (int i = 0; i < 3; ++i) {
            const auto c = [i](uint32_t v) { return static_cast<int>((v >> (8 * i)) & 0xFF); };
            o[i] = static_cast<uint8_t>(
                (wm * c(m) + wh * (c(l) + c(r)) + wv * (c(u) + c(w)) + wd * (c(p) + c(q)) + 128) >> 8);
        }
        o[3] = 255;
        std::memcpy(&out[j], o, 4);
#endif
    }
}

// A row's blends, kept until the row after it has been blended: runs of four pixels side by side, and the pixels
// of the row's ends one by one. The storage stays between frames.
struct RowBlends {
#if defined(__SSE2__)
    struct Run {
        int x;
        __m128i pixels;
    };
    std::vector<Run> runs;
#endif
    std::vector<EdgePixel> loose;
    std::vector<uint32_t> looseBlends;
    void Clear() {
#if defined(__SSE2__)
        runs.clear();
#endif
        loose.clear();
        looseBlends.clear();
    }
};
RowBlends* Rows() {
    thread_local RowBlends rows[2];
    return rows;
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
    // Every blend reads the picture as drawn: a row's blends are written once the row after it has been blended,
    // the last of the rows that read it.
    RowBlends* rows = Rows();
    rows[0].Clear();
    rows[1].Clear();
    const auto write = [pixels, width](RowBlends& done, int y) {
        uint8_t* const row = pixels + static_cast<size_t>(y) * width * 4;
#if defined(__SSE2__)
        for (const RowBlends::Run& run : done.runs)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4 * static_cast<size_t>(run.x)), run.pixels);
#endif
        for (size_t k = 0; k < done.loose.size(); ++k)
            std::memcpy(row + 4 * static_cast<size_t>(done.loose[k].x), &done.looseBlends[k], 4);
        done.Clear();
    };
    for (int y = 0; y < height; ++y) {
        RowBlends& blends = rows[y & 1];
        const int ya = std::max(y - 1, 0), yb = std::min(y + 1, height - 1);
        const uint8_t* up = L + static_cast<size_t>(ya) * width;
        const uint8_t* row = L + static_cast<size_t>(y) * width;
        const uint8_t* down = L + static_cast<size_t>(yb) * width;
        // One pixel: its neighbourhood clamped at the border (the slow path of the row's ends).
        const auto pixel = [&](int x) {
            const int xa = std::max(x - 1, 0), xb = std::min(x + 1, width - 1);
            const int m = row[x], nw = up[xa], ne = up[xb], sw = down[xa], se = down[xb];
            const int lo = std::min({m, nw, ne, sw, se}), hi = std::max({m, nw, ne, sw, se});
            if (IsEdge(lo, hi)) blends.loose.push_back({static_cast<uint32_t>(x), static_cast<uint32_t>(y)});
        };
        pixel(0);
        int x = 1;
#if defined(__SSE2__)
        // Sixteen pixels at a time are tested; the blends are made four side by side where one of them is an edge.
        const uint8_t* pictureUp = pixels + static_cast<size_t>(ya) * width * 4;
        const uint8_t* pictureRow = pixels + static_cast<size_t>(y) * width * 4;
        const uint8_t* pictureDown = pixels + static_cast<size_t>(yb) * width * 4;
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
            const int bits = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(range, need), range));
            for (int j = 0; j < 4; ++j)
                if (const int lanes = bits >> (4 * j) & 0xF)
                    blends.runs.push_back(
                        {x + 4 * j, BlendRun(pictureUp, pictureRow, pictureDown, up, down, x + 4 * j, lanes)});
        }
#endif
        for (; x < width; ++x) pixel(x);
        const std::vector<EdgePixel>& loose = blends.loose;
        blends.looseBlends.resize(loose.size() + 4);
        for (size_t k = 0; k < loose.size(); k += 4)
            BlendFour(pixels, L, width, height, loose.data() + k, std::min<size_t>(4, loose.size() - k),
                      blends.looseBlends.data() + k);
        if (y > 0) write(rows[(y - 1) & 1], y - 1);
    }
    write(rows[(height - 1) & 1], height - 1);
}

void EdgeSmoothing::Apply(const FrameTarget& picture, int width, int height, bool unchanged) {
    if (unchanged && copy_.CopyInto(width, height)) return;
    GLint target = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (!ReadSmoothed(picture, width, height)) return;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    out_.resize(in_.size());
    WindowCopy::ToWindowOrder(in_.data(), width, height, out_.data());
    if (copy_.Upload(out_.data(), width, height) && copy_.CopyInto(width, height)) return;
    // No texture for the copy: the picture takes its smoothed pixels and is copied as it is.
    WriteBack(picture, width, height);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer());
    gl::Disable(GL_SCISSOR_TEST);
    gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
}

void EdgeSmoothing::ApplyInPlace(const FrameTarget& picture, int width, int height) {
    GLint target = 0;
    gl::GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &target);
    if (ReadSmoothed(picture, width, height)) WriteBack(picture, width, height);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
}

bool EdgeSmoothing::ReadSmoothed(const FrameTarget& picture, int width, int height) {
    if (!picture.ReadRows(width, height, in_)) return false;
    SmoothInPlace(in_.data(), width, height, luma_);
    return true;
}

void EdgeSmoothing::WriteBack(const FrameTarget& picture, int width, int height) {
    gl::BindTexture(GL_TEXTURE_2D, picture.colorTexture());
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, in_.data());
    gl::BindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
