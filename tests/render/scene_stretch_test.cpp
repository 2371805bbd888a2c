#include "engine/render/scene_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine::testing {
namespace {

// The filtered read GL's blit does: texel centres at half steps, clamped at the border.
std::vector<uint8_t> Reference(const std::vector<uint8_t>& in, int w, int h, int W, int H) {
    std::vector<uint8_t> out(static_cast<size_t>(W) * H * 4);
    const auto tap = [](int i, int count, int n, int& a, int& b, double& f) {
        double u = std::clamp((i + 0.5) * n / count - 0.5, 0.0, static_cast<double>(n - 1));
        a = static_cast<int>(std::floor(u));
        b = std::min(a + 1, n - 1);
        f = u - a;
    };
    for (int y = 0; y < H; ++y) {
        int y0, y1;
        double fy;
        tap(y, H, h, y0, y1, fy);
        for (int x = 0; x < W; ++x) {
            int x0, x1;
            double fx;
            tap(x, W, w, x0, x1, fx);
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](int px, int py) { return in[(static_cast<size_t>(py) * w + px) * 4 + c]; };
                const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
                const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
                out[(static_cast<size_t>(y) * W + x) * 4 + c] =
                    static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    return out;
}

TEST(SceneStretchTest, MatchesTheFilteredReadOfGlForEverySize) {
    struct Case {
        int w, h, W, H;
    };
    SceneStretch::Scratch scratch;  // one for all: a change of size must not leave stale taps
    // Twice the width (the half-size scene, its own path) with an even and an odd count of source pixels.
    for (Case c : {Case{270, 480, 540, 960}, Case{5, 3, 10, 6}, Case{4, 2, 8, 4}, Case{324, 576, 540, 960},
                   Case{459, 816, 540, 960}, Case{7, 5, 7, 5}, Case{1, 1, 3, 2}, Case{1, 4, 6, 9}, Case{5, 1, 9, 3},
                   Case{2, 3, 17, 11}, Case{9, 8, 4, 3}}) {
        std::vector<uint8_t> in(static_cast<size_t>(c.w) * c.h * 4);
        // Edges, flat areas and the extremes 0 and 255.
        for (size_t k = 0; k < in.size(); ++k)
            in[k] = static_cast<uint8_t>(k % 7 == 0 ? 255 : k % 5 == 0 ? 0 : (k * 37 + k / 13) % 256);
        std::vector<uint8_t> out(static_cast<size_t>(c.W) * c.H * 4, 0xcd);
        SceneStretch::Stretch(in.data(), c.w, c.h, out.data(), c.W, c.H, scratch);
        const std::vector<uint8_t> want = Reference(in, c.w, c.h, c.W, c.H);
        int worst = 0;
        for (size_t k = 0; k < out.size(); ++k) worst = std::max(worst, std::abs(int(out[k]) - int(want[k])));
        EXPECT_LE(worst, 2) << c.w << "x" << c.h << " to " << c.W << "x" << c.H;
        if (c.w == c.W && c.h == c.H) {
            EXPECT_LE(worst, 1) << "the same size is a copy";
        }
        // In the window's order: the same pixels, blue first, the rows the other way round.
        std::vector<uint8_t> window(out.size());
        SceneStretch::Stretch(in.data(), c.w, c.h, window.data(), c.W, c.H, scratch, true);
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x) {
                const uint8_t* p = &out[(static_cast<size_t>(y) * c.W + x) * 4];
                const uint8_t* q = &window[(static_cast<size_t>(c.H - 1 - y) * c.W + x) * 4];
                ASSERT_EQ((std::vector<int>{p[2], p[1], p[0], p[3]}), (std::vector<int>{q[0], q[1], q[2], q[3]}))
                    << c.w << "x" << c.h << " to " << c.W << "x" << c.H << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace engine::testing
