#include "engine/render/mesh_pass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl.h"
#include "engine/scene/mesh.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

// The pass drawn straight into the window with an identity view: world x and y are the screen's -1..1.
class MeshPassTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        pass = std::make_unique<MeshPass>();
        std::string error;
        ASSERT_TRUE(pass->Init(error)) << error;
    }
    void TearDown() override {
        pass.reset();  // its buffers go before the context
        RenderTest::TearDown();
    }

    // A unit square centred on the origin, its vertices white.
    static std::shared_ptr<Mesh> Square(const std::string& name) {
        auto m = std::make_shared<Mesh>(name);
        m->SetVertices({{-0.25f, -0.25f, 0}, {-0.25f, 0.25f, 0}, {0.25f, 0.25f, 0}, {0.25f, -0.25f, 0}});
        m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        m->SetTriangles({0, 1, 2, 0, 2, 3});
        return m;
    }
    static MeshLook Plain(Color c) {
        MeshLook look;
        look.color = c;
        look.lit = false;
        look.castShadows = false;
        return look;
    }
    struct Queued {
        std::shared_ptr<Mesh> mesh;
        Vector3 at;
        Color color;
        const void* key;
        Vector3 scale{1, 1, 1};
    };
    // One frame of the given items on black.
    void DrawFrame(std::initializer_list<Queued> items, Vector3 eye = {}, bool perspective = false) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::Viewport(0, 0, kWidth, kHeight);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        pass->Begin(eye, perspective);
        for (const Queued& q : items)
            pass->Draw(q.mesh, Matrix4x4::Translate(q.at) * Matrix4x4::Scale(q.scale), Plain(q.color), 0, q.key);
        pass->End(Matrix4x4::identity(), PassLighting{});
        pass->EndFrame();
    }
    // The colour at screen point (x, y) in -1..1.
    static Color32 Seen(float x, float y) {
        uint8_t p[4] = {};
        gl::ReadPixels(static_cast<int>((x + 1) * 0.5f * kWidth), static_cast<int>((y + 1) * 0.5f * kHeight), 1, 1,
                       GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<MeshPass> pass;
};

constexpr Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

// One key (a renderer) drawn frame after frame shows what it is given now: its placed vertices are kept under the
// key, so whatever of them changed must be placed again.
TEST_F(MeshPassTest, AKeyedItemShowsItsPlacementTintAndMeshOfThisFrame) {
    const int renderer = 0;
    auto square = Square("Square");
    DrawFrame({{square, {-0.5f, 0, 0}, Color::red(), &renderer}});
    EXPECT_EQ(Seen(-0.5f, 0), kRed);

    DrawFrame({{square, {0.5f, 0, 0}, Color::red(), &renderer}});
    EXPECT_EQ(Seen(-0.5f, 0), kBlack) << "moved, but drawn where it was";
    EXPECT_EQ(Seen(0.5f, 0), kRed);

    DrawFrame({{square, {0.5f, 0, 0}, Color::green(), &renderer}});
    EXPECT_EQ(Seen(0.5f, 0), kGreen) << "re-tinted, but drawn in its old colour";

    // A renderer gone and a new one at its address with another mesh of the same size.
    auto other = Square("Other");
    other->SetVertices({{-0.25f, 0.25f, 0}, {-0.25f, 0.75f, 0}, {0.25f, 0.75f, 0}, {0.25f, 0.25f, 0}});
    DrawFrame({{other, {0.5f, 0, 0}, Color::green(), &renderer}});
    EXPECT_EQ(Seen(0.5f, 0), kBlack) << "drawn with the mesh of the renderer that had the address before";
    EXPECT_EQ(Seen(0.5f, 0.5f), kGreen);

    // The same mesh edited in place.
    other->SetVertices({{-0.25f, -0.75f, 0}, {-0.25f, -0.25f, 0}, {0.25f, -0.25f, 0}, {0.25f, -0.75f, 0}});
    DrawFrame({{other, {0.5f, 0, 0}, Color::green(), &renderer}});
    EXPECT_EQ(Seen(0.5f, 0.5f), kBlack);
    EXPECT_EQ(Seen(0.5f, -0.5f), kGreen);
}

// A key drawn twice in one pass at two places (a caller reusing its key) shows both, in their own colours.
TEST_F(MeshPassTest, OneKeyDrawnTwiceInAPassShowsBoth) {
    const int renderer = 0;
    auto square = Square("Square");
    for (int frame = 0; frame < 2; ++frame) {
        DrawFrame(
            {{square, {-0.5f, 0, 0}, Color::red(), &renderer}, {square, {0.5f, 0, 0}, Color::green(), &renderer}});
        EXPECT_EQ(Seen(-0.5f, 0), kRed) << "frame " << frame;
        EXPECT_EQ(Seen(0.5f, 0), kGreen) << "frame " << frame;
    }
}

// A mesh that lost vertices after its triangles were set drops the triangles that reach past its end, and only
// those.
TEST_F(MeshPassTest, TrianglesPastTheVerticesAreDroppedWhole) {
    auto square = Square("Square");
    square->SetTriangles({0, 2, 3, 0, 1, 2});  // the lower right half, then the upper left one
    square->SetVertices({{-0.25f, -0.25f, 0}, {-0.25f, 0.25f, 0}, {0.25f, 0.25f, 0}});
    const int renderer = 0;
    DrawFrame({{square, {}, Color::red(), &renderer}});
    EXPECT_EQ(Seen(0.15f, -0.15f), kBlack);
    EXPECT_EQ(Seen(-0.15f, 0.15f), kRed) << "the whole triangle after the dropped one was lost";
}

// A closed mesh shows the faces it turns to the camera also where its placement mirrors it.
TEST_F(MeshPassTest, AMirroredClosedMeshKeepsItsFacesTurnedOut) {
    auto square = Square("Square");  // winds clockwise on screen: its side facing the camera
    square->closed = true;
    const int plain = 0, mirrored = 0;
    DrawFrame(
        {{square, {-0.5f, 0, 0}, Color::red(), &plain}, {square, {0.5f, 0, 0}, Color::red(), &mirrored, {-1, 1, 1}}});
    EXPECT_EQ(Seen(-0.5f, 0), kRed);
    EXPECT_EQ(Seen(0.5f, 0), kRed) << "the mirrored one was culled";
}

// Seen from a perspective eye, a closed mesh sends only the faces turned to it, mirrored or not, and looks the same.
TEST_F(MeshPassTest, APerspectiveEyeGetsOnlyTheFacesTurnedToIt) {
    auto slab = Square("Slab");
    slab->SetTriangles({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});  // its front, then its back (the corners reversed)
    slab->closed = true;
    const int plain = 0, mirrored = 0;
    for (bool perspective : {false, true}) {
        DrawFrame(
            {{slab, {-0.5f, 0, 0}, Color::red(), &plain}, {slab, {0.5f, 0, 0}, Color::red(), &mirrored, {-1, 1, 1}}},
            {0, 0, -1}, perspective);
        EXPECT_EQ(Seen(-0.5f, 0), kRed) << "perspective " << perspective;
        EXPECT_EQ(Seen(0.5f, 0), kRed) << "the mirrored one lost its front, perspective " << perspective;
        EXPECT_EQ(pass->trianglesThisPass(), perspective ? 4 : 8);
    }
}

// The shadows of a closed mesh take only its faces turned to the sun, once the pass knows where the sun is; the
// view keeps its own.
TEST_F(MeshPassTest, TheShadowsTakeOnlyTheFacesTurnedToTheSun) {
    auto slab = Square("Slab");
    slab->SetTriangles({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
    slab->closed = true;
    MeshLook look = Plain(Color::red());
    look.castShadows = true;
    const int key = 0;
    for (Vector3 toSun : {Vector3{}, Vector3{0, 0, -1}, Vector3{0, 0, 1}}) {
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        pass->Begin({}, false, toSun);
        pass->Draw(slab, Matrix4x4::identity(), look, 0, &key);
        pass->DrawShadows(Matrix4x4::identity(), false);
        EXPECT_EQ(pass->trianglesThisPass(), toSun.sqrMagnitude() > 0 ? 2 : 4) << "sun " << toSun.z;
        pass->End(Matrix4x4::identity(), PassLighting{});
        EXPECT_EQ(pass->trianglesThisPass(), (toSun.sqrMagnitude() > 0 ? 2 : 4) + 4) << "sun " << toSun.z;
        pass->EndFrame();
    }
}

// Translucent meshes blend farthest first, whatever order they were queued in.
TEST_F(MeshPassTest, TranslucentMeshesBlendFarthestFirst) {
    auto near = Square("Near"), far = Square("Far");
    const Color red{1, 0, 0, 0.5f}, green{0, 1, 0, 0.5f};
    const Vector3 eye{0, 0, -1};
    for (bool nearFirst : {true, false}) {
        if (nearFirst)
            DrawFrame({{near, {0, 0, 0}, green, &near}, {far, {0, 0, 0.5f}, red, &far}}, eye);
        else
            DrawFrame({{far, {0, 0, 0.5f}, red, &far}, {near, {0, 0, 0}, green, &near}}, eye);
        // Red under half green: the green channel is twice the red one.
        const Color32 seen = Seen(0, 0);
        EXPECT_NEAR(seen.g, 128, 2) << "queued near first: " << nearFirst;
        EXPECT_NEAR(seen.r, 64, 2) << "queued near first: " << nearFirst;
    }
}

// Items without a key are kept by placement: one that moves every frame leaves an entry and a range of the vertex
// buffer behind each frame. The sweeps keep the entries within their bound and pack the buffer, and what stood
// still is drawn as before from where its range went; what is no longer drawn is freed within a sweep's period.
TEST_F(MeshPassTest, TheCachesStayWithinTheirBoundAndPackingKeepsWhatStandsStill) {
    auto moving = Square("Moving");
    std::vector<Vector3> padded = moving->vertices();  // vertices no triangle uses still take room in the buffer
    padded.resize(4000, Vector3{});
    moving->SetVertices(padded);
    moving->SetNormals(std::vector<Vector3>(padded.size(), Vector3{0, 0, -1}));
    auto bare = std::make_shared<Mesh>("Bare");  // no normals of its own: they are computed and cached
    bare->SetVertices({{-0.1f, -0.1f, 0}, {-0.1f, 0.1f, 0}, {0.1f, 0.1f, 0}});
    bare->SetTriangles({0, 1, 2});
    auto still = Square("Still");
    const int stillOne = 0, bareOne = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const float x = -0.9f + 0.006f * static_cast<float>(frame);
        DrawFrame({{moving, {x, 0, 0}, Color::red(), nullptr},
                   {bare, {x, 0.5f, 0}, Color::red(), &bareOne},
                   {still, {0, -0.5f, 0}, Color::green(), &stillOne}});
        ASSERT_LE(pass->cachedPlacements(), 2 * 3 + MeshPass::kSweepSlack) << "frame " << frame;
        ASSERT_EQ(Seen(x, 0), kRed) << "frame " << frame;
        ASSERT_EQ(Seen(0, -0.5f), kGreen) << "frame " << frame;
    }
    EXPECT_EQ(pass->cachedNormals(), 1u);
    for (uint64_t frame = 0; frame <= MeshPass::kSweepFrames; ++frame) DrawFrame({});
    EXPECT_EQ(pass->cachedPlacements(), 0u);
    EXPECT_EQ(pass->cachedNormals(), 0u);
}

}  // namespace
}  // namespace engine::testing
