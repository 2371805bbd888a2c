#include "engine/render/scene_stretch.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

#if defined(__SSE2__)
// The 16-bit lanes of a pixel with red and blue changed round.
constexpr int kRedBlue = _MM_SHUFFLE(3, 0, 1, 2);
#endif

// The two source samples frame sample `i` of `count` reads from `n` source samples, as GL's filtered read takes
// them: the first, and the second's weight out of `scale`. The first is kept below the last sample, so that the
// second is always the one after it.
inline void Tap(int i, int count, int n, int scale, int& first, int& weight) {
    const double u = (i + 0.5) * n / count - 0.5;
    double f = std::floor(u);
    first = static_cast<int>(f);
    double w = u - f;
    if (first < 0) {
        first = 0;
        w = 0;
    }
    if (n < 2) {
        first = 0;
        w = 0;
    } else if (first >= n - 1) {
        first = n - 2;
        w = 1;
    }
    weight = static_cast<int>(std::lround(w * scale));
}

// One source row filtered along x into `out` (four channels a pixel, 128 times their value; red and blue changed
// round with `swap`); `weights` holds each frame column's two weights four times over (see Scratch).
void FilterRow(const uint8_t* row, int inWidth, const std::vector<int>& columns, const std::vector<uint16_t>& weights,
               bool swap, uint16_t* out) {
    const int width = static_cast<int>(columns.size());
    // Frame pixel x from its two taps, as the weights say.
    const auto one = [&](int x) {
        const int first = columns[static_cast<size_t>(x)], w = weights[static_cast<size_t>(8 * x + 4)];
        const int second = std::min(first + 1, inWidth - 1);
        for (int c = 0; c < 4; ++c) {
            const int from = swap && c != 1 && c != 3 ? 2 - c : c;
            out[4 * x + c] = static_cast<uint16_t>(row[4 * first + from] * (128 - w) + row[4 * second + from] * w);
        }
    };
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    if (width == 2 * inWidth && inWidth >= 4) {
        // Twice the width (the half-size scene): frame pixels 2k and 2k + 1 weigh source pixel k three times and
        // its neighbour on their side once (32 and 96 of 128, the taps GL takes), two source pixels at a time.
        one(0);
        one(1);
        int k = 1;
        const auto wide = [zero](const uint8_t* p) {
            return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        };
        for (; k + 2 <= inWidth - 1; k += 2) {
            const __m128i before = wide(row + 4 * (k - 1)), at = wide(row + 4 * k), after = wide(row + 4 * (k + 1));
            const __m128i thrice = _mm_add_epi16(_mm_slli_epi16(at, 1), at);
            const __m128i even = _mm_slli_epi16(_mm_add_epi16(before, thrice), 5);
            const __m128i odd = _mm_slli_epi16(_mm_add_epi16(thrice, after), 5);
            __m128i first = _mm_unpacklo_epi64(even, odd), second = _mm_unpackhi_epi64(even, odd);
            if (swap) {
                first = _mm_shufflehi_epi16(_mm_shufflelo_epi16(first, kRedBlue), kRedBlue);
                second = _mm_shufflehi_epi16(_mm_shufflelo_epi16(second, kRedBlue), kRedBlue);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8 * k), first);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8 * k + 8), second);
        }
        x = 2 * k;
    }
    if (inWidth >= 2) {
        for (; x < width; ++x) {
            const int first = columns[static_cast<size_t>(x)];
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights.data() + 8 * x));
            __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * first));
            two = _mm_mullo_epi16(_mm_unpacklo_epi8(two, zero), w);
            __m128i pixel = _mm_add_epi16(two, _mm_srli_si128(two, 8));
            if (swap) pixel = _mm_shufflelo_epi16(pixel, kRedBlue);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 4 * x), pixel);
        }
    }
#endif
    for (; x < width; ++x) one(x);
}

// Blends two filtered rows into bytes, rounded: `wa` and `wb` (summing to 256) weigh `a` and `b`.
void BlendRows(const uint16_t* a, const uint16_t* b, int wa, int wb, uint8_t* out, size_t n) {
    size_t k = 0;
#if defined(__SSE2__)
    // The rows' values stay below 2^15, so a signed multiply-add of each pair is exact.
    const __m128i weights =
        _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(wb) << 16 | static_cast<uint32_t>(wa)));
    const __m128i half = _mm_set1_epi32(1 << 14);
    for (; k + 16 <= n; k += 16) {
        const auto blend = [&](size_t at) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
            const __m128i lo =
                _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(x, y), weights), half), 15);
            const __m128i hi =
                _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(x, y), weights), half), 15);
            return _mm_packs_epi32(lo, hi);
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(blend(k), blend(k + 8)));
    }
#endif
    for (; k < n; ++k) {
        const uint32_t v = (static_cast<uint32_t>(a[k]) * static_cast<uint32_t>(wa) +
                            static_cast<uint32_t>(b[k]) * static_cast<uint32_t>(wb) + (1u << 14)) >>
                           15;
        out[k] = static_cast<uint8_t>(std::min(v, 255u));
    }
}

}  // namespace

void SceneStretch::Stretch(const uint8_t* in, int inWidth, int inHeight, uint8_t* out, int width, int height,
                           Scratch& s, bool windowOrder) {
    if (inWidth <= 0 || inHeight <= 0 || width <= 0 || height <= 0) return;
    if (s.columnsFor[0] != inWidth || s.columnsFor[1] != width) {
        s.columns.resize(static_cast<size_t>(width));
        s.weights.resize(static_cast<size_t>(width) * 8);
        for (int x = 0; x < width; ++x) {
            int first = 0, w = 0;
            Tap(x, width, inWidth, 128, first, w);
            s.columns[static_cast<size_t>(x)] = first;
            for (int k = 0; k < 4; ++k) {
                s.weights[static_cast<size_t>(8 * x + k)] = static_cast<uint16_t>(128 - w);
                s.weights[static_cast<size_t>(8 * x + 4 + k)] = static_cast<uint16_t>(w);
            }
        }
        s.columnsFor[0] = inWidth;
        s.columnsFor[1] = width;
    }
    const size_t rowSize = static_cast<size_t>(width) * 4;
    for (auto& row : s.rows) row.resize(rowSize);
    // The rows filtered for the last frame row are kept: a frame row mostly reads the rows the one before read.
    const auto filtered = [&](int sourceRow) -> const uint16_t* {
        for (int k = 0; k < 2; ++k)
            if (s.rowOf[k] == sourceRow) return s.rows[k].data();
        return nullptr;
    };
    s.rowOf[0] = s.rowOf[1] = -1;  // the source is another picture each call
    for (int y = 0; y < height; ++y) {
        int first = 0, w = 0;
        Tap(y, height, inHeight, 256, first, w);
        const int second = std::min(first + 1, inHeight - 1);
        const uint16_t* a = filtered(first);
        const uint16_t* b = filtered(second);
        // A row not kept goes into the slot the other one does not use.
        const auto make = [&](int sourceRow, const uint16_t* keep) {
            const int slot = keep == s.rows[0].data() ? 1 : 0;
            FilterRow(in + static_cast<size_t>(sourceRow) * static_cast<size_t>(inWidth) * 4, inWidth, s.columns,
                      s.weights, windowOrder, s.rows[slot].data());
            s.rowOf[slot] = sourceRow;
            return static_cast<const uint16_t*>(s.rows[slot].data());
        };
        if (!a) a = make(first, b);
        if (!b) b = second == first ? a : make(second, a);
        const int outRow = windowOrder ? height - 1 - y : y;
        BlendRows(a, b, 256 - w, w, out + static_cast<size_t>(outRow) * rowSize, rowSize);
    }
}

bool SceneStretch::Apply(const FrameTarget& picture, int sceneWidth, int sceneHeight, int width, int height,
                         bool unchanged) {
    if (!picture.framebuffer() || sceneWidth <= 0 || sceneHeight <= 0 || width <= 0 || height <= 0) return false;
    const bool again =
        unchanged && copy_.holds(width, height) && madeFrom_[0] == sceneWidth && madeFrom_[1] == sceneHeight;
    if (!again) {
        GLint target = 0;
        gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        out_.resize(static_cast<size_t>(width) * height * 4);
        picture.ReadRows(sceneWidth, sceneHeight, in_);
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
        Stretch(in_.data(), sceneWidth, sceneHeight, out_.data(), width, height, scratch_, true);
        const bool made = copy_.Upload(out_.data(), width, height);
        madeFrom_[0] = made ? sceneWidth : 0;
        madeFrom_[1] = made ? sceneHeight : 0;
        if (!made) return false;
    }
    return copy_.CopyInto(width, height);
}

}  // namespace engine
