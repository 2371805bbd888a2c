#include "engine/render/edge_smoothing.h"

#include <gtest/gtest.h>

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
