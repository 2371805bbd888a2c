#include "engine/render/edge_smoothing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::testing {
namespace {

// A picture of w x h RGBA pixels: white where `lit` says, dark grey elsewhere; alpha 128 so the pass must make
// it opaque.
template <typename Lit>
std::vector<uint8_t> Picture(int w, int h, Lit lit) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &p[(static_cast<size_t>(y) * w + x) * 4];
            const uint8_t v = lit(x, y) ? 255 : 40;
            px[0] = px[1] = px[2] = v;
            px[3] = 128;
        }
    return p;
}

TEST(EdgeSmoothingTest, BlendsAlongASlantedEdgeAndLeavesFlatAreasAsTheyAre) {
    // Wide enough for the sixteen-pixel groups and their ends; a slanted edge through every row.
    const int w = 70, h = 40;
    const auto lit = [](int x, int y) { return 2 * x > y + 60; };
    std::vector<uint8_t> in = Picture(w, h, lit), out(in.size()), luma;
    EdgeSmoothing::Smooth(in.data(), out.data(), w, h, luma);
    std::vector<uint8_t> again = in;
    EdgeSmoothing::SmoothInPlace(again.data(), w, h, luma);
    EXPECT_EQ(again, out) << "in place and apart differ";
    int blended = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            ASSERT_EQ(o[3], 255) << "not opaque at " << x << "," << y;
            // Two pixels or more from the edge the picture stays exactly as drawn.
            bool nearEdge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) nearEdge |= lit(x + dx, y + dy) != lit(x, y);
            if (!nearEdge) {
                ASSERT_EQ(o[0], lit(x, y) ? 255 : 40) << "a flat pixel changed at " << x << "," << y;
                continue;
            }
            EXPECT_EQ(o[0], o[1]);
            EXPECT_EQ(o[1], o[2]);
            blended += o[0] > 40 && o[0] < 255;
        }
    // Every row crosses the edge, and its pixels there take some of both sides.
    EXPECT_GE(blended, h);
}

// One pixel as the pass's rule has it, a pixel at a time: the brightness of the clamped neighbourhood decides an
// edge; along it the pixel, the pairs across and along and one pair of corners are weighed by the edge's direction.
std::array<uint8_t, 4> Expected(const std::vector<uint8_t>& p, int w, int h, int x, int y) {
    const auto at = [&](int px, int py) {
        return &p[(static_cast<size_t>(std::clamp(py, 0, h - 1)) * w + std::clamp(px, 0, w - 1)) * 4];
    };
    const auto luma = [&](int px, int py) {
        const uint8_t* c = at(px, py);
        return (77 * c[0] + 150 * c[1] + 29 * c[2] + 128) >> 8;
    };
    const uint8_t* self = at(x, y);
    const int m = luma(x, y), nw = luma(x - 1, y - 1), ne = luma(x + 1, y - 1), sw = luma(x - 1, y + 1),
              se = luma(x + 1, y + 1);
    const int lo = std::min({m, nw, ne, sw, se}), hi = std::max({m, nw, ne, sw, se});
    if (8 * (hi - lo) < std::max(82, hi)) return {self[0], self[1], self[2], 255};
    const float a = nw / 255.0f, b = ne / 255.0f, c = sw / 255.0f, d = se / 255.0f;
    float dx = -((a + b) - (c + d)), dy = (a + c) - (b + d);
    const float reduce = std::max((a + b + c + d) * 0.03125f, 1.0f / 128.0f);
    const float scale = 1.0f / (std::min(std::fabs(dx), std::fabs(dy)) + reduce);
    dx = std::min(std::max(dx * scale, -8.0f), 8.0f) * (1.0f / 6.0f);
    dy = std::min(std::max(dy * scale, -8.0f), 8.0f) * (1.0f / 6.0f);
    const float ax = std::min(std::fabs(dx), 1.0f), ay = std::min(std::fabs(dy), 1.0f);
    const int wh = static_cast<int>(ax * (1 - ay) * 128.0f + 0.5f);
    const int wv = static_cast<int>((1 - ax) * ay * 128.0f + 0.5f);
    const int wd = std::min(static_cast<int>(ax * ay * 128.0f + 0.5f), 128 - wh - wv);
    const int wm = 256 - 2 * (wh + wv + wd);
    const int sy = (dx >= 0) == (dy >= 0) ? 1 : -1;
    std::array<uint8_t, 4> out{0, 0, 0, 255};
    for (int k = 0; k < 3; ++k)
        out[static_cast<size_t>(k)] = static_cast<uint8_t>((wm * self[k] + wh * (at(x - 1, y)[k] + at(x + 1, y)[k]) +
                                                            wv * (at(x, y - 1)[k] + at(x, y + 1)[k]) +
                                                            wd * (at(x + 1, y + sy)[k] + at(x - 1, y - sy)[k]) + 128) >>
                                                           8);
    return out;
}

// Blocks of colour, slants and a soft ramp, on a picture whose width is no multiple of the sixteen-pixel groups:
// every pixel comes out as the rule above has it, whatever group, batch of four or border it falls in.
TEST(EdgeSmoothingTest, EveryPixelOfABusyPictureFollowsTheRule) {
    const int w = 83, h = 37;
    std::vector<uint8_t> in(static_cast<size_t>(w) * h * 4);
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<uint8_t>(seed >> 24);
    };
    std::vector<uint8_t> blocks(static_cast<size_t>((w / 5 + 1) * (h / 5 + 1)) * 3);
    for (uint8_t& v : blocks) v = next();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &in[(static_cast<size_t>(y) * w + x) * 4];
            const size_t block = static_cast<size_t>((y / 5) * (w / 5 + 1) + x / 5) * 3;
            for (int k = 0; k < 3; ++k)
                px[k] = x > 60               ? static_cast<uint8_t>(3 * x + y)  // a soft ramp
                        : 3 * x > 2 * y + 40 ? static_cast<uint8_t>(blocks[block + static_cast<size_t>(k)])
                                             : static_cast<uint8_t>((x + y) % 7 < 3 ? 230 : 20);
            px[3] = next();
        }
    std::vector<uint8_t> out(in.size()), luma;
    EdgeSmoothing::Smooth(in.data(), out.data(), w, h, luma);
    int changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::array<uint8_t, 4> want = Expected(in, w, h, x, y);
            const uint8_t* got = &out[(static_cast<size_t>(y) * w + x) * 4];
            for (size_t k = 0; k < 4; ++k) ASSERT_EQ(got[k], want[k]) << "at " << x << "," << y << " channel " << k;
            changed += got[0] != in[(static_cast<size_t>(y) * w + x) * 4];
        }
    EXPECT_GT(changed, w * h / 10) << "too few edges for the picture to test the blends";
}

TEST(EdgeSmoothingTest, ALowContrastStepAndATinyPictureStayAsDrawn) {
    // A step of 6 in 255 is below the least contrast the pass takes for an edge.
    const int w = 40, h = 8;
    std::vector<uint8_t> in(static_cast<size_t>(w) * h * 4, 200), out(in.size()), luma;
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int k = 0; k < 3; ++k) in[(static_cast<size_t>(y) * w + x) * 4 + k] = 206;
    EdgeSmoothing::Smooth(in.data(), out.data(), w, h, luma);
    for (size_t i = 0; i < in.size(); i += 4) ASSERT_EQ(out[i], in[i]);
    // One pixel, and one row: the clamped neighbourhood is the pixel itself.
    std::vector<uint8_t> one = {10, 200, 30, 0}, row = {0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255};
    EdgeSmoothing::SmoothInPlace(one.data(), 1, 1, luma);
    EXPECT_EQ(one, (std::vector<uint8_t>{10, 200, 30, 255}));
    EdgeSmoothing::SmoothInPlace(row.data(), 3, 1, luma);
    EXPECT_EQ(row[3], 255);
}

}  // namespace
}  // namespace engine::testing
