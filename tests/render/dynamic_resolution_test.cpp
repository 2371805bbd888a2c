#include "engine/render/dynamic_resolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/physics/primitives.h"
#include "engine/scene/camera.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

// Frame times in (runs of equal frames), the scale and the number of steps out.
struct TimeRun {
    double ms;
    int frames;
};
struct StepCase {
    const char* what;
    std::vector<TimeRun> runs;
    float scale;
    int steps;
};

TEST(DynamicResolutionTest, StepsOnlyOnSustainedTimes) {
    const std::vector<StepCase> cases = {
        {"within budget", {{10, 600}}, 1.0f, 0},
        {"one very slow frame", {{10, 100}, {400, 1}, {10, 300}}, 1.0f, 0},
        {"a short burst of slow frames", {{10, 100}, {40, 5}, {10, 300}}, 1.0f, 0},
        {"just on budget", {{16.6, 600}}, 1.0f, 0},
        {"sustained overrun, one step", {{10, 50}, {24, 45}}, 0.85f, 1},
        {"sustained overrun, far over: a jump, then the floor", {{30, 600}}, 0.5f, 2},
        {"room again goes back up one size at a time", {{30, 600}, {3, 1000}}, 1.0f, 6},
        {"times that mean nothing are skipped",
         {{std::numeric_limits<double>::quiet_NaN(), 100}, {-5, 100}, {10, 100}},
         1.0f,
         0},
    };
    for (const StepCase& c : cases) {
        DynamicResolution dr;
        int steps = 0;
        for (const TimeRun& run : c.runs)
            for (int i = 0; i < run.frames; ++i) steps += dr.Record(run.ms) ? 1 : 0;
        EXPECT_FLOAT_EQ(dr.scale(), c.scale) << c.what;
        EXPECT_EQ(steps, c.steps) << c.what;
    }
}

// A machine whose frame costs `fixed` plus `perPixels` at the full size: the scheme settles on one size and stays.
TEST(DynamicResolutionTest, SettlesWithoutGoingBackAndForth) {
    struct Machine {
        const char* what;
        double fixed, perPixels, jitter;
        float settled;
    };
    const std::vector<Machine> machines = {
        {"pixel bound", 4, 20, 0, 0.7f},
        {"mostly fixed cost", 15, 3, 0, 0.85f},
        {"noisy, over by a little", 2, 16.5, 6, 0.85f},
        {"fast", 2, 8, 4, 1.0f},
    };
    for (const Machine& m : machines) {
        DynamicResolution dr;
        std::vector<float> sizes;
        for (int i = 0; i < 3000; ++i) {
            const double s = dr.scale();
            const double noise = (i % 2 ? 1 : -1) * m.jitter;
            if (dr.Record(m.fixed + m.perPixels * s * s + noise)) sizes.push_back(dr.scale());
        }
        EXPECT_FLOAT_EQ(dr.scale(), m.settled) << m.what;
        // Every step went the same way: straight down to where it settled.
        for (size_t k = 1; k < sizes.size(); ++k) EXPECT_LT(sizes[k], sizes[k - 1]) << m.what;
    }
}

// A machine short of cores starts small; with room it still goes up one size at a time, and a fixed scale holds.
TEST(DynamicResolutionTest, StartsWhereItIsPutAndStepsUpFromThere) {
    DynamicResolution dr;
    dr.StartAt(0.65f);
    EXPECT_FLOAT_EQ(dr.scale(), 0.6f);
    for (int i = 0; i < 300; ++i) EXPECT_FALSE(dr.Record(14)) << "no room to go up, no need to go down";
    std::vector<float> sizes;
    for (int i = 0; i < 1000; ++i)
        if (dr.Record(3)) sizes.push_back(dr.scale());
    EXPECT_EQ(sizes, (std::vector<float>{0.7f, 0.85f, 1.0f}));
    dr.StartAt(0.1f);
    EXPECT_FLOAT_EQ(dr.scale(), DynamicResolution::kSteps[DynamicResolution::kStepCount - 1]);
    dr.Fix(0.9f);
    dr.StartAt(0.5f);
    EXPECT_FLOAT_EQ(dr.scale(), 0.9f);
}

TEST(DynamicResolutionTest, AFixedScaleIgnoresFrameTimes) {
    DynamicResolution dr;
    dr.Fix(1);
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(dr.Record(40));
    EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
    dr.Fix(0.7f);
    EXPECT_FLOAT_EQ(dr.scale(), 0.7f);
    dr.Fix(0.01f);
    EXPECT_FLOAT_EQ(dr.scale(), 0.25f);
    dr.Fix(0);
    EXPECT_FALSE(dr.fixed());
    EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
    int steps = 0;
    for (int i = 0; i < 100; ++i) steps += dr.Record(40) ? 1 : 0;
    EXPECT_GT(steps, 0);
    EXPECT_EQ(DynamicResolution::Scaled(540, 0.85f), 459);
    EXPECT_EQ(DynamicResolution::Scaled(1, 0.25f), 1);
}

using ScaledSceneTest = RenderTest;

// A scaled scene is stretched with a filter (a hard 3D edge gains in-between shades) while the UI over it keeps
// its hard edges; at the full size the 3D edge is as drawn.
TEST_F(ScaledSceneTest, TheUiStaysSharpOverAScaledScene) {
    RenderSettings::edgeSmoothing = false;
    GameObject* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::black();
    camGo->transform()->SetPosition({0, 10, 0});
    camGo->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Get(PrimitiveType::Box));
    auto material = std::make_shared<Material>("Box");
    material->SetColor(Color::white());
    material->SetFloat("_Unlit", 1);
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    box->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Red", canvas->transform(), {150, 300}, {80, 80}, Color::red());

    // Pixels neither black nor white: the 3D edge's in-between shades.
    const auto between = [](const Bitmap& f) {
        int n = 0;
        for (size_t i = 0; i < f.rgba.size(); i += 4) n += f.rgba[i + 1] > 8 && f.rgba[i + 1] < 247 ? 1 : 0;
        return n;
    };
    // The red square's (80 pixels, from -40 to +39 of its centre) rows and columns across each edge: all red inside,
    // none outside.
    const auto sharp = [](const Bitmap& f) {
        int bad = 0;
        const int cx = kWidth / 2 + 150, cy = kHeight / 2 - 300;
        for (int d = -30; d <= 30; d += 10) {
            const uint8_t* in[4] = {f.At(cx - 40, cy + d), f.At(cx + 39, cy + d), f.At(cx + d, cy - 40),
                                    f.At(cx + d, cy + 39)};
            const uint8_t* out[4] = {f.At(cx - 42, cy + d), f.At(cx + 42, cy + d), f.At(cx + d, cy - 42),
                                     f.At(cx + d, cy + 42)};
            for (int k = 0; k < 4; ++k) {
                bad += in[k][0] == 255 && in[k][1] == 0 ? 0 : 1;
                bad += out[k][0] == 0 && out[k][1] == 0 ? 0 : 1;
            }
        }
        return bad;
    };

    const Bitmap full = Frame();
    ASSERT_EQ(full.width, kWidth);
    EXPECT_EQ(between(full), 0) << "the unsmoothed full-size scene has hard edges";
    EXPECT_EQ(sharp(full), 0);

    renderer->resolution().Fix(0.6f);
    const Bitmap scaled = Frame();
    ASSERT_EQ(scaled.width, kWidth);
    ASSERT_EQ(scaled.height, kHeight);
    EXPECT_GT(between(scaled), 100) << "the scaled scene was not stretched with a filter";
    EXPECT_EQ(sharp(scaled), 0) << "the UI went soft with the scene";
    // The box still fills the middle of the frame.
    EXPECT_EQ(At(scaled, 0, 0).g, 255);

    // Back at the full size the frame is as before, pixel for pixel.
    renderer->resolution().Fix(1);
    EXPECT_EQ(Frame().rgba, full.rgba);
}

}  // namespace
}  // namespace engine::testing
