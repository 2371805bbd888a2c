#include "engine/render/scene_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/io/resources.h"
#include "engine/physics/primitives.h"
#include "engine/render/edge_smoothing.h"
#include "engine/render/frame_target.h"
#include "engine/render/scene_objects.h"
#include "engine/render/shadow_map.h"
#include "engine/scene/camera.h"
#include "engine/scene/material.h"
#include "engine/scene/render_settings.h"
#include "engine/scene/renderer.h"
#include "engine/tools/camera_capture.h"
#include "render_fixture.h"
#include "temp_folder.h"

namespace engine::testing {
namespace {

using ScenePassTest = RenderTest;

// A camera above the origin looking straight down; +x is screen right, +z screen up.
Camera* TopCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = Color::black();
    go->transform()->SetPosition({0, 10, 0});
    go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    return cam;
}

GameObject* Drawn(const std::string& name, MeshPtr mesh, Color color, Vector3 pos = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto m = std::make_shared<Material>(name);
    m->SetColor(color);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

TEST_F(ScenePassTest, MeshesFollowTheirChangesLayersAndSlots) {
    Camera* cam = TopCamera();
    auto quad = std::make_shared<Mesh>("Quad");
    quad->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    quad->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    Drawn("Quad", quad, Color::white());
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    Vector3 right = cam->WorldToScreenPoint({3, 0, 0});
    auto lit = [&](const Bitmap& f, Vector3 p) {
        return f.At(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y))[0] > 60;
    };

    Bitmap frame = Frame();
    EXPECT_TRUE(lit(frame, centre));
    EXPECT_FALSE(lit(frame, right));
    EXPECT_EQ(renderer->meshesDrawn(), 1);

    // The same mesh edited in place moves on screen: the renderer sees the new version.
    quad->SetVertices({{2, 0, -1}, {2, 0, 1}, {4, 0, 1}, {4, 0, -1}});
    frame = Frame();
    EXPECT_FALSE(lit(frame, centre));
    EXPECT_TRUE(lit(frame, right));
    // So does a new colour of the same mesh in the same place.
    GameObject::Find("Quad")->GetComponent<MeshRenderer>()->sharedMaterial()->SetColor(Color::red());
    frame = Frame();
    const uint8_t* seen = frame.At(static_cast<int>(right.x), kHeight - 1 - static_cast<int>(right.y));
    EXPECT_GT(seen[0], 60);
    EXPECT_LT(seen[1], 30) << "the quad kept its old colour";

    // A layer the camera's mask leaves out is not drawn.
    GameObject::Find("Quad")->SetLayer(9);
    cam->cullingMask = ~(1 << 9);
    Frame();
    EXPECT_EQ(renderer->meshesDrawn(), 0);
}

TEST_F(ScenePassTest, EachSubMeshTakesItsMaterialSlot) {
    Camera* cam = TopCamera();
    auto mesh = std::make_shared<Mesh>("Two");
    mesh->SetVertices({{-2, 0, -1}, {-2, 0, 1}, {0, 0, 1}, {0, 0, -1}, {0, 0, -1}, {0, 0, 1}, {2, 0, 1}, {2, 0, -1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    mesh->SetTriangles({4, 5, 6, 4, 6, 7}, 1);
    GameObject* go = Drawn("Two", mesh, Color::red());
    auto blue = std::make_shared<Material>("Blue");
    blue->SetColor(Color::blue());
    auto* r = go->GetComponent<MeshRenderer>();
    r->SetSharedMaterials({r->sharedMaterial(), blue});

    Bitmap frame = Frame();
    Vector3 left = cam->WorldToScreenPoint({-1, 0, 0}), rightHalf = cam->WorldToScreenPoint({1, 0, 0});
    const uint8_t* a = frame.At(static_cast<int>(left.x), kHeight - 1 - static_cast<int>(left.y));
    const uint8_t* b = frame.At(static_cast<int>(rightHalf.x), kHeight - 1 - static_cast<int>(rightHalf.y));
    EXPECT_GT(a[0], 100);
    EXPECT_LT(a[2], 20);
    EXPECT_GT(b[2], 100);
    EXPECT_LT(b[0], 20);
}

TEST_F(ScenePassTest, MaterialsTextureWithOffset) {
    testing_support::TempFolder assets;
    std::string error;
    Bitmap checker{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};  // red, blue
    ASSERT_TRUE(WritePng(assets / "Checker.png", checker, error)) << error;
    Resources::SetRoot(assets.path());
    Camera* cam = TopCamera();
    auto quad = std::make_shared<Mesh>("Quad");
    quad->SetVertices({{-2, 0, -1}, {-2, 0, 1}, {2, 0, 1}, {2, 0, -1}});
    quad->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    GameObject* go = Drawn("Quad", quad, Color::white());
    auto material = go->GetComponent<MeshRenderer>()->sharedMaterial();
    material->SetTexture("_MainTex", "Checker");
    auto pixel = [&](const Bitmap& f, float x) {
        Vector3 p = cam->WorldToScreenPoint({x, 0, 0});
        const uint8_t* c = f.At(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
        return Color32{c[0], c[1], c[2], 255};
    };
    Bitmap frame = Frame();
    EXPECT_GT(pixel(frame, -1).r, 200);
    EXPECT_GT(pixel(frame, 1).b, 200);
    material->SetMainTextureOffset({0.5f, 0});  // scrolls by half the picture
    frame = Frame();
    EXPECT_GT(pixel(frame, -1).b, 200);
    EXPECT_GT(pixel(frame, 1).r, 200);
    Resources::SetRoot("");
}

TEST_F(ScenePassTest, SpriteRenderersAreUnlitQuads) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<Camera>()->backgroundColor = Color::black();
    camGo->transform()->SetPosition({0, 0, -10});
    GameObject* go = GameObject::Create("Sprite");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->color = Color(1, 0, 1);
    sprite->size = {2, 2};
    Bitmap frame = Frame();
    EXPECT_EQ(At(frame, 0, 0), (Color32{255, 0, 255, 255}));
    // Colours between the ends keep their value to the nearest step: the colour channels and their order arrive
    // as they were given.
    sprite->color = Color(0.5f, 0.25f, 0.75f);
    const Color32 mid = At(Frame(), 0, 0);
    EXPECT_NEAR(mid.r, 128, 1);
    EXPECT_NEAR(mid.g, 64, 1);
    EXPECT_NEAR(mid.b, 191, 1);
    sprite->SetEnabled(false);
    EXPECT_EQ(At(Frame(), 0, 0), (Color32{0, 0, 0, 255}));
}

TEST_F(ScenePassTest, CameraCaptureDrawsOneCameraAtItsOwnSize) {
    GameObject* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::blue();
    camGo->transform()->SetPosition({0, 0, -5});
    Drawn("Box", Primitives::Get(PrimitiveType::Box), Color::green());
    renderer->background = Color::red();
    renderer->DrawFrame(kWidth, kHeight);

    CapturedFrame shot;
    ASSERT_TRUE(CameraCapture::Capture(*cam, 480, 800, shot));
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 800);
    ASSERT_EQ(shot.rgb.size(), 480u * 800u * 3u);
    const uint8_t* centre = &shot.rgb[(400 * 480 + 240) * 3];
    EXPECT_GT(centre[1], 100);  // the lit box
    EXPECT_LT(centre[2], 50);
    EXPECT_EQ(shot.rgb[2], 255);  // the camera's background in the corner
    Bitmap frame;
    ASSERT_TRUE(renderer->ReadFrame(frame));
    EXPECT_EQ(frame.width, kWidth);  // the screen's frame is untouched

    std::vector<uint8_t> png = CameraCapture::EncodeToPNG(shot);
    ASSERT_GT(png.size(), 8u);
    testing_support::TempFolder dir;
    std::ofstream(dir / "shot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    Bitmap decoded;
    std::string error;
    ASSERT_TRUE(ReadImage(dir / "shot.png", decoded, error)) << error;
    EXPECT_EQ(decoded.width, 480);
    EXPECT_EQ(decoded.height, 800);
}

// A flat quad of `half` half-side at height y, facing up.
MeshPtr Quad(float half, float y = 0) {
    auto quad = std::make_shared<Mesh>("Quad");
    quad->SetVertices({{-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half}});
    quad->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    return quad;
}

Color32 Pixel(const Camera* cam, const Bitmap& f, Vector3 world) {
    Vector3 p = cam->WorldToScreenPoint(world);
    const uint8_t* c = f.At(static_cast<int>(p.x), f.height - 1 - static_cast<int>(p.y));
    return Color32{c[0], c[1], c[2], 255};
}

// White ground under a slanted sun and a thin white slab 3 m up over z -3 to -1: its shadow falls 3 m further along
// +z. Returns the slab.
GameObject* SlabUnderASlantedSun() {
    RenderSettings::sunDirection = {0, -1, 1};
    Drawn("Ground", Quad(8), Color::white());
    GameObject* slab = Drawn("Slab", Primitives::Box({2, 2, 2}), Color::white(), {0, 3, -2});
    slab->transform()->SetLocalScale({1, 0.1f, 1});
    return slab;
}

TEST_F(ScenePassTest, TheSunCastsShadowsWithinTheShadowDistance) {
    Camera* cam = TopCamera();
    SlabUnderASlantedSun();
    const Vector3 inShadow{0, 0, 1.0f}, open{0, 0, 3.5f};
    Bitmap lit = Frame();
    EXPECT_LT(Pixel(cam, lit, inShadow).r + 40, Pixel(cam, lit, open).r) << "no shadow behind the slab";

    RenderSettings::shadows = false;
    Bitmap off = Frame();
    EXPECT_NEAR(Pixel(cam, off, inShadow).r, Pixel(cam, off, open).r, 3) << "shadows switched off still darken";
    RenderSettings::shadows = true;
    RenderSettings::shadowDistance = 0.5f;  // the shadowed square around the view's centre ends before the shadow
    Bitmap near = Frame();
    EXPECT_NEAR(Pixel(cam, near, inShadow).r, Pixel(cam, near, open).r, 3) << "a shadow beyond the shadow distance";
}

// The shadow map turns with the camera (its rows along the camera's right): a camera turned any way still sees the
// slab's shadow where the sun throws it, and open ground beside it.
TEST_F(ScenePassTest, ShadowsFallInPlaceWhicheverWayTheCameraIsTurned) {
    Camera* cam = TopCamera();
    SlabUnderASlantedSun();
    for (float yaw : {0.0f, 40.0f, 90.0f, 200.0f}) {
        cam->transform()->SetRotation(Quaternion::Euler(90, yaw, 0));
        // Twice: the map of what stands still is kept from the frame before.
        for (int frame = 0; frame < 2; ++frame) {
            Bitmap f = Frame();
            EXPECT_LT(Pixel(cam, f, {0, 0, 1.0f}).r + 40, Pixel(cam, f, {0, 0, 3.5f}).r)
                << "no shadow behind the slab, camera turned " << yaw << " degrees, frame " << frame;
            EXPECT_GT(Pixel(cam, f, {2.5f, 0, 1.0f}).r, 200) << "open ground shaded, camera turned " << yaw;
        }
    }
}

// A prop a few pixels across takes the shadow per vertex: in the slab's shadow its top is as dark as the ground's
// shadow around it, in the open as light as the open ground.
TEST_F(ScenePassTest, SmallPropsTakeTheShadowFallingOnThemToo) {
    Camera* cam = TopCamera();
    SlabUnderASlantedSun();
    const Vector3 shaded{0, 0.15f, 1.0f}, open{0, 0.15f, 3.5f};
    Drawn("Shaded", Primitives::Box({0.3f, 0.3f, 0.3f}), Color::white(), shaded);
    Drawn("Open", Primitives::Box({0.3f, 0.3f, 0.3f}), Color::white(), open);
    const Vector3 up{0, 0.15f, 0};
    Bitmap f = Frame();
    const int shadedTop = Pixel(cam, f, shaded + up).r, openTop = Pixel(cam, f, open + up).r;
    EXPECT_LT(shadedTop + 40, openTop) << "the small prop in the shadow is not darkened";
    EXPECT_NEAR(shadedTop, Pixel(cam, f, {0.6f, 0, 1.0f}).r, 12) << "darkened unlike the ground's shadow beside it";
    EXPECT_NEAR(openTop, Pixel(cam, f, {0.6f, 0, 3.5f}).r, 12) << "the small prop in the open is not lit as the ground";
}

TEST_F(ScenePassTest, EdgeSmoothingAtTheBorderReadsNothingFromTheFarSide) {
    Camera* cam = TopCamera();
    RenderSettings::shadows = false;
    // Red above the middle of the screen, black below: an edge across the whole width; a green strip down the
    // right border. The smoothing reads along the edge past the left border, where only red and black lie.
    auto unlit = [](GameObject* go) { go->GetComponent<MeshRenderer>()->sharedMaterial()->SetFloat("_Unlit", 1); };
    auto strip = std::make_shared<Mesh>("Strip");
    const float metre = cam->WorldToScreenPoint({1, 0, 0}).x - cam->WorldToScreenPoint({0, 0, 0}).x;
    const float right = (static_cast<float>(kWidth) - 4 - cam->WorldToScreenPoint({0, 0, 0}).x) / metre;
    strip->SetVertices({{right, 0.1f, -50}, {right, 0.1f, 50}, {50, 0.1f, 50}, {50, 0.1f, -50}});
    strip->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    strip->SetTriangles({0, 1, 2, 0, 2, 3});
    auto top = std::make_shared<Mesh>("Top");
    top->SetVertices({{-50, 0, 0}, {-50, 0, 50}, {50, 0, 50}, {50, 0, 0}});
    top->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    top->SetTriangles({0, 1, 2, 0, 2, 3});
    unlit(Drawn("Top", top, Color::red()));
    unlit(Drawn("Strip", strip, Color::green()));
    Bitmap f = Frame();
    int greenAtLeft = 0;
    for (int y = 0; y < f.height; ++y) greenAtLeft = std::max<int>(greenAtLeft, f.At(0, y)[1]);
    EXPECT_LT(greenAtLeft, 8) << "the left border took colour from the right one";
    EXPECT_GT(f.At(kWidth - 1, kHeight / 2)[1], 200) << "no green strip at the right border";
}

// A picture the caller says is unchanged is not read again: its last smoothing is copied, and the picture itself
// stays as drawn.
TEST_F(ScenePassTest, TheSmoothingOfAnUnchangedPictureIsCopiedAgainNotMadeAgain) {
    FrameTarget picture, out;
    EdgeSmoothing smoothing;
    const auto paint = [&](float r, float g) {
        ASSERT_TRUE(picture.Bind(16, 16));
        gl::ClearColor(r, g, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    };
    const auto read = [](const FrameTarget& from) {
        uint8_t p[4] = {};
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer());
        gl::ReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return p[0] > 128 ? 'r' : p[1] > 128 ? 'g' : '?';
    };
    const auto shown = [&](bool unchanged) {
        out.Bind(16, 16);
        smoothing.Apply(picture, 16, 16, unchanged);
        return read(out);
    };
    paint(1, 0);
    EXPECT_EQ(shown(false), 'r');
    paint(0, 1);
    EXPECT_EQ(shown(true), 'r') << "the picture was read again";
    EXPECT_EQ(shown(false), 'g');
    EXPECT_EQ(read(picture), 'g');
    paint(1, 0);
    out.Bind(8, 8);
    smoothing.Apply(picture, 8, 8, true);  // another size: made anew
    EXPECT_EQ(read(out), 'r');
}

TEST_F(ScenePassTest, ShadowsOfConsecutiveFramesStayInPlaceAndFollowTheirCasterAFrameLate) {
    Camera* cam = TopCamera();
    GameObject* slab = SlabUnderASlantedSun();
    auto shaded = [&](const Bitmap& f, Vector3 at) { return Pixel(cam, f, at).r + 40 < Pixel(cam, f, {3, 0, 3.5f}).r; };
    // The later frames take the map of the one before, with the placement it was drawn with: the camera moves, and
    // the shadowed square with it, while the shadow stays on the ground where it falls.
    for (int i = 0; i < 3; ++i) {
        cam->transform()->SetPosition({0, 10, 1.2f * static_cast<float>(i)});
        Bitmap f = Frame();
        EXPECT_TRUE(shaded(f, {0, 0, 1})) << "frame " << i << " lost the shadow";
        EXPECT_FALSE(shaded(f, {0, 0, 3})) << "frame " << i << " shades open ground";
    }
    // Moved 2 m along +z: the shadow goes along within a frame.
    slab->transform()->SetPosition({0, 3, 0});
    Frame();
    Bitmap moved = Frame();
    EXPECT_TRUE(shaded(moved, {0, 0, 3})) << "the shadow stayed behind its caster";
    EXPECT_FALSE(shaded(moved, {0, 0, 0.2f})) << "the old shadow is still drawn";
    // A change of the shadow settings applies at once.
    RenderSettings::shadowDistance = 0.5f;
    EXPECT_FALSE(shaded(Frame(), {0, 0, 3})) << "a shadow beyond the new shadow distance";
}

TEST_F(ScenePassTest, CastersThatStandStillAreDrawnIntoTheirMapOnceAndAMoveRedrawsIt) {
    Camera* cam = TopCamera();
    GameObject* slab = SlabUnderASlantedSun();
    auto shaded = [&](const Bitmap& f, Vector3 at) { return Pixel(cam, f, at).r + 40 < Pixel(cam, f, {3, 0, 3.5f}).r; };
    int64_t seen = 0;  // the triangles of the view alone
    for (uint64_t i = 0; i <= ScenePass::kSettleFrames + 1; ++i) {
        Bitmap f = Frame();
        EXPECT_TRUE(shaded(f, {0, 0, 1})) << "frame " << i << " lost the shadow";
        if (i == ScenePass::kSettleFrames + 1) seen = renderer->meshTriangles();
    }
    // Settled: the map of what stands still serves, no shadow is drawn, and the camera may move within its square.
    cam->transform()->SetPosition({0.5f, 10, 0.5f});
    Bitmap still = Frame();
    EXPECT_TRUE(shaded(still, {0, 0, 1}));
    EXPECT_EQ(renderer->meshTriangles(), seen) << "a frame where nothing moved drew shadows";
    // A move shows at once (a frame late at most), and the old shadow goes.
    slab->transform()->SetPosition({0, 3, 0});
    Frame();
    Bitmap moved = Frame();
    EXPECT_TRUE(shaded(moved, {0, 0, 3})) << "the shadow stayed behind its caster";
    EXPECT_FALSE(shaded(moved, {0, 0, 0.2f})) << "the old shadow is still drawn";
    // Settled again in its new place; a caster gone takes its shadow along.
    for (uint64_t i = 0; i <= ScenePass::kSettleFrames; ++i) Frame();
    EXPECT_TRUE(shaded(Frame(), {0, 0, 3}));
    slab->SetActive(false);
    EXPECT_FALSE(shaded(Frame(), {0, 0, 3})) << "a caster gone left its shadow";
}

// The frames' maps take only the part where movers fell again from the map of what stands still: a caster moving
// on leaves no shadow behind in either, and the still one keeps its own.
TEST_F(ScenePassTest, ACasterMovingOnLeavesNoShadowBehindBesideOneStandingStill) {
    Camera* cam = TopCamera();
    RenderSettings::sunDirection = {0, -1, 1};
    Drawn("Ground", Quad(8), Color::white());
    // Slabs 1 m square, 3 m up: their shadows fall 3 m further along +z.
    auto slab = [](const char* name, Vector3 at) {
        GameObject* go = Drawn(name, Primitives::Box({2, 2, 2}), Color::white(), at);
        go->transform()->SetLocalScale({0.5f, 0.1f, 0.5f});
        return go;
    };
    slab("Still", {-2.5f, 3, -3});
    GameObject* mover = slab("Mover", {-0.5f, 3, -3});
    auto shaded = [&](const Bitmap& f, Vector3 at) { return Pixel(cam, f, at).r + 40 < Pixel(cam, f, {3, 0, 3.5f}).r; };
    for (uint64_t i = 0; i <= ScenePass::kSettleFrames + 1; ++i) Frame();
    const float xs[] = {-0.5f, 0.7f, 1.9f, 3.1f};
    for (size_t k = 1; k < std::size(xs); ++k) {
        mover->transform()->SetPosition({xs[k], 3, -3});
        Frame();
        Bitmap f = Frame();
        EXPECT_TRUE(shaded(f, {xs[k], 0, 0})) << "step " << k << ": no shadow under the mover";
        EXPECT_TRUE(shaded(f, {-2.5f, 0, 0})) << "step " << k << ": the still caster lost its shadow";
        for (size_t old = 0; old < k; ++old)
            EXPECT_FALSE(shaded(f, {xs[old], 0, 0})) << "step " << k << ": a shadow left at " << xs[old];
    }
}

// The map of what stands still is drawn again only where its casters changed, from the casters whose shadows fall
// there: a caster that moves and settles elsewhere leaves no shadow behind, one standing still in another part of
// the map keeps its own, and a shadow distance that grows a little (a camera zooming out) keeps both.
TEST_F(ScenePassTest, ACasterSettlingElsewhereRedrawsItsPartOfTheStillMapOnly) {
    Camera* cam = TopCamera();
    RenderSettings::sunDirection = {0, -1, 1};
    RenderSettings::shadowDistance = 16;
    Drawn("Ground", Quad(8), Color::white());
    auto slab = [](const char* name, Vector3 at) {
        GameObject* go = Drawn(name, Primitives::Box({2, 2, 2}), Color::white(), at);
        go->transform()->SetLocalScale({0.5f, 0.1f, 0.5f});
        return go;
    };
    slab("Still", {-2.5f, 3, -3});
    GameObject* mover = slab("Mover", {2.5f, 3, -3});
    auto shaded = [&](const Bitmap& f, Vector3 at) { return Pixel(cam, f, at).r + 40 < Pixel(cam, f, {3, 0, 3.5f}).r; };
    // The most triangles a frame drew while its casters settled.
    const auto settle = [this] {
        int64_t most = 0;
        for (uint64_t i = 0; i <= ScenePass::kSettleFrames + 1; ++i) {
            Frame();
            most = std::max(most, renderer->meshTriangles());
        }
        return most;
    };
    const int64_t whole = settle();
    mover->transform()->SetPosition({2.5f, 3, -0.5f});
    EXPECT_LT(settle(), whole) << "the redraw of the mover's part drew the far caster's shadow too";
    Bitmap f = Frame();
    EXPECT_TRUE(shaded(f, {2.5f, 0, 2.5f})) << "no shadow under the settled caster";
    EXPECT_FALSE(shaded(f, {2.5f, 0, 0})) << "the settled caster left its old shadow";
    EXPECT_TRUE(shaded(f, {-2.5f, 0, 0})) << "the caster standing still lost its shadow";
    for (float distance : {16.5f, 17.0f, 20.0f}) {
        RenderSettings::shadowDistance = distance;
        Bitmap z = Frame();
        EXPECT_TRUE(shaded(z, {2.5f, 0, 2.5f})) << "at " << distance << " m";
        EXPECT_TRUE(shaded(z, {-2.5f, 0, 0})) << "at " << distance << " m";
        EXPECT_FALSE(shaded(z, {2.5f, 0, 0})) << "at " << distance << " m";
    }
}

// A camera moving over casters that stand still moves the square of their map by steps: the map moved with it and
// drawn only in the strips it newly covers (and where a caster started moving meanwhile) shows the same shadows as
// a map drawn anew, whichever way the camera goes, and draws far fewer shadows than the whole map.
TEST_F(ScenePassTest, AMovedSquareKeepsItsShadowsAndDrawsOnlyWhatItNewlyCovers) {
    Camera* cam = TopCamera();
    RenderSettings::sunDirection = {0.4f, -1, 1};
    // A square wide enough that the view lies inside the part where shadows do not fade, in either renderer's.
    RenderSettings::shadowDistance = 16;
    Drawn("Ground", Quad(40), Color::white());
    // Slabs 1 m square, 3 m up, every 2.5 m: some fall into every strip a step uncovers.
    std::vector<GameObject*> slabs;
    for (int i = -8; i <= 8; ++i)
        for (int k = -8; k <= 8; k += 4) {
            GameObject* go = Drawn("Slab", Primitives::Box({2, 2, 2}), Color::white(),
                                   {2.5f * static_cast<float>(i), 3, 2.5f * static_cast<float>(k) - 2});
            go->transform()->SetLocalScale({0.5f, 0.1f, 0.5f});
            slabs.push_back(go);
        }
    // The picture of a renderer of its own, whose map holds nothing yet: every caster drawn anew.
    const auto fresh = [] {
        std::string error;
        FrameRenderer anew;
        EXPECT_TRUE(anew.Init(error)) << error;
        anew.background = Color::black();
        anew.DrawFrame(kWidth, kHeight);
        Bitmap out;
        EXPECT_TRUE(anew.ReadFrame(out));
        return out;
    };
    // Pixels where the two pictures' shadows differ.
    const auto differ = [](const Bitmap& a, const Bitmap& b) {
        int n = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4) n += std::abs(a.rgba[i] - b.rgba[i]) > 40;
        return n;
    };
    // The casters settle into their map, drawn whole once: its triangles are those of that frame beyond a frame's
    // that draws no map.
    int64_t whole = 0;
    for (uint64_t i = 0; i <= ScenePass::kSettleFrames + 1; ++i) {
        Frame();
        whole = std::max(whole, renderer->meshTriangles());
    }
    Frame();
    whole -= renderer->meshTriangles();
    // Each way far enough that the strips drawn on the way come into view.
    const struct {
        const char* way;
        Vector3 by;  // a frame's move
        int frames;
    } moves[] = {{"along x", {0.6f, 0, 0}, 24},
                 {"along z", {0, 0, 0.6f}, 24},
                 {"back along x", {-0.6f, 0, 0}, 32},
                 {"on a slant", {-0.3f, 0, -0.6f}, 32}};
    for (const auto& m : moves) {
        for (int f = 0; f < m.frames; ++f) {
            cam->transform()->SetPosition(cam->transform()->position() + m.by);
            if (m.by.z < 0 && f < 8) {
                // Casters that start moving while the square moves: their tiles are drawn again too.
                GameObject* slab = slabs[static_cast<size_t>(31 + f % 3 + 5 * (f / 3))];
                slab->transform()->SetPosition(slab->transform()->position() + Vector3{0, 0, 0.3f});
            }
            const Bitmap seen = Frame();
            EXPECT_LE(differ(seen, fresh()), 20) << m.way << ", frame " << f;
            // The same view again draws the moving casters alone.
            const int64_t drawn = renderer->meshTriangles();
            Frame();
            EXPECT_LT(2 * (drawn - renderer->meshTriangles()), whole)
                << m.way << ", frame " << f << ": the whole map drawn again";
        }
    }
}

TEST_F(ScenePassTest, ACutMaskHidesOnlyTheMeshesThatAskForIt) {
    Camera* cam = TopCamera();
    GameObject* ground = Drawn("Ground", Quad(6), Color::green());
    ground->GetComponent<MeshRenderer>()->sharedMaterial()->SetFloat("_CutRole", 2);
    GameObject* mask = Drawn("Mask", Primitives::Disc(1.5f), Color::red(), {0, 0.01f, 0});
    mask->GetComponent<MeshRenderer>()->sharedMaterial()->SetFloat("_CutRole", 1);
    // Below the ground inside the opening: seen through it.
    Drawn("Below", Quad(0.6f, -2), Color::blue());

    Bitmap f = Frame();
    Color32 inside = Pixel(cam, f, {0, 0, 0}), rim = Pixel(cam, f, {1.0f, 0, 0}), outside = Pixel(cam, f, {0, 0, 3});
    EXPECT_GT(inside.b, 100) << "the mesh below is not seen through the opening";
    EXPECT_LT(inside.g, 40);
    EXPECT_LT(rim.g + rim.r + rim.b, 40) << "the mask draws itself or the ground shows inside it";
    EXPECT_GT(outside.g, 100) << "the ground is cut outside the mask";
}

TEST_F(ScenePassTest, ManyMeshesOfOneLookAreOneDrawCallAndWhatIsOutOfViewIsSkipped) {
    TopCamera();
    RenderSettings::shadows = false;
    MeshPtr box = Primitives::Get(PrimitiveType::Box);
    for (int i = 0; i < 40; ++i)
        Drawn("Box" + std::to_string(i), box, Color(0.1f * (i % 10), 0.5f, 0.5f), {0, 0, -4.0f + 0.2f * i});
    Drawn("FarAway", box, Color::white(), {0, 0, 500});
    Frame();
    EXPECT_EQ(renderer->meshesDrawn(), 40) << "the mesh out of view was drawn";
    EXPECT_EQ(renderer->meshDrawCalls(), 1) << "meshes of one look took separate calls";
}

TEST_F(ScenePassTest, TheDrawnSetFollowsTheTreeAndParentsCarryTheirChildren) {
    Camera* cam = TopCamera();
    RenderSettings::shadows = false;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = Drawn("Child", Quad(1), Color::white());
    child->transform()->SetParent(parent->transform(), false);
    auto lit = [&](const Bitmap& f, Vector3 at) { return Pixel(cam, f, at).r > 60; };
    EXPECT_TRUE(lit(Frame(), {0, 0, 0}));

    // Moving only the parent moves the drawn child.
    parent->transform()->SetPosition({2.5f, 0, 0});
    Bitmap moved = Frame();
    EXPECT_FALSE(lit(moved, {0, 0, 0})) << "the child was drawn where its parent was";
    EXPECT_TRUE(lit(moved, {2.5f, 0, 0}));

    // A new parent elsewhere takes it along at once, while the tree's other renderers keep their places.
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({0, 0, -3});
    Drawn("Still", Quad(0.5f), Color::white(), {2.5f, 0, -3});
    child->transform()->SetParent(other->transform(), false);
    Bitmap moved2 = Frame();
    EXPECT_FALSE(lit(moved2, {2.5f, 0, 0})) << "the child was drawn under its old parent";
    EXPECT_TRUE(lit(moved2, {0, 0, -3}));
    EXPECT_TRUE(lit(moved2, {2.5f, 0, -3}));
    Destroy(GameObject::Find("Still"));
    Step(1);

    // Renderers made, switched off and destroyed between frames are seen at the next one.
    Drawn("Later", Quad(0.5f), Color::white(), {-2, 0, 3});
    EXPECT_TRUE(lit(Frame(), {-2, 0, 3})) << "a renderer made after the first frame is not drawn";
    child->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_FALSE(lit(Frame(), {0, 0, -3})) << "a switched-off renderer is drawn";
    Destroy(GameObject::Find("Later"));
    Step(1);
    EXPECT_FALSE(lit(Frame(), {-2, 0, 3})) << "a destroyed renderer is drawn";
    EXPECT_EQ(renderer->meshesDrawn(), 0);
}

// A renderer of a type derived from the engine's: the scene's walk tells kinds by type, so a new type must count.
class OutlinedRenderer : public MeshRenderer {};

TEST_F(ScenePassTest, OneWalkFindsDerivedRenderersLateFiltersAndSprites) {
    Camera* cam = TopCamera();
    RenderSettings::shadows = false;
    auto lit = [&](const Bitmap& f, Vector3 at) { return Pixel(cam, f, at).r > 60; };
    GameObject* derived = GameObject::Create("Derived");
    derived->transform()->SetPosition({-2, 0, 0});
    derived->AddComponent<MeshFilter>()->SetSharedMesh(Quad(0.5f));
    derived->AddComponent<OutlinedRenderer>();
    // The filter comes after the renderer on this object, and is found all the same.
    GameObject* late = GameObject::Create("Late");
    late->transform()->SetPosition({2, 0, 0});
    late->AddComponent<MeshRenderer>();
    EXPECT_FALSE(lit(Frame(), {2, 0, 0})) << "a renderer without a mesh drew something";
    late->AddComponent<MeshFilter>()->SetSharedMesh(Quad(0.5f));
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->transform()->SetPosition({0, 0, 2});
    sprite->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    sprite->size = {1, 1};
    Bitmap f = Frame();
    EXPECT_TRUE(lit(f, {-2, 0, 0})) << "a renderer of a derived type is not drawn";
    EXPECT_TRUE(lit(f, {2, 0, 0})) << "a filter added after its renderer is not seen";
    EXPECT_TRUE(lit(f, {0, 0, 2})) << "the sprite gathered in the same walk is not drawn";
    EXPECT_EQ(renderer->meshesDrawn(), 3);
}

TEST_F(ScenePassTest, ClosedMeshesHideTheirInsideAndStayWhole) {
    Camera* cam = TopCamera();
    RenderSettings::shadows = false;
    // A closed box round the camera shows nothing of itself; the same faces as an open mesh are seen from inside.
    MeshPtr closed = Primitives::Box({30, 30, 30});
    ASSERT_TRUE(closed->closed);
    auto open = std::make_shared<Mesh>(*closed);
    open->closed = false;
    GameObject* room = Drawn("Room", closed, Color::white(), {0, 10, 0});
    room->GetComponent<MeshRenderer>()->sharedMaterial()->SetFloat("_Unlit", 1);
    Color32 inside = Pixel(cam, Frame(), {0, 0, 0});
    EXPECT_LT(inside.r + inside.g + inside.b, 10) << "the inside of a closed mesh was drawn";
    room->GetComponent<MeshFilter>()->SetSharedMesh(open);
    inside = Pixel(cam, Frame(), {0, 0, 0});
    EXPECT_GT(inside.r, 200) << "an open mesh is not seen from inside";

    // A mirrored closed box still shows its sunlit top, not its bottom seen through it (its winding is turned back).
    Destroy(room);
    Step(1);
    GameObject* mirrored = Drawn("Mirrored", Primitives::Box({2, 2, 2}), Color::white(), {0, 0, 0});
    mirrored->transform()->SetLocalScale({-1, 1, 1});
    EXPECT_GT(Pixel(cam, Frame(), {0, 1, 0}).r, 200) << "a mirrored closed mesh lost its outside";
}

TEST_F(ScenePassTest, CastersOutOfViewShadeItOnlyWhereTheirShadowCanFall) {
    Camera* cam = TopCamera();
    // The sun slants toward +z: a slab 3 m up just below the view's lower edge throws its shadow 3 m up the screen.
    RenderSettings::sunDirection = {0, -1, 1};
    Drawn("Ground", Quad(12), Color::white());
    GameObject* slab = Drawn("Slab", Primitives::Box({2, 2, 2}), Color::white(), {0, 3, -6.5f});
    slab->transform()->SetLocalScale({1, 0.1f, 1});
    Bitmap f = Frame();
    EXPECT_EQ(renderer->meshesDrawn(), 1) << "the slab should stand outside the view";
    EXPECT_LT(Pixel(cam, f, {0, 0, -3.5f}).r + 40, Pixel(cam, f, {0, 0, 2}).r) << "its shadow is missing";

    // A caster beside the view, whose shadow falls along +z away from it, costs the shadow pass nothing.
    const int64_t before = renderer->meshTriangles();
    Drawn("Beside", Primitives::Box({2, 2, 2}), Color::white(), {9, 1, 0});
    Frame();
    EXPECT_EQ(renderer->meshTriangles(), before) << "a caster whose shadow cannot reach the view was drawn";
}

TEST_F(ScenePassTest, SmallMeshesAndShadowsTakeTheCoarserStandIns) {
    TopCamera();
    RenderSettings::shadows = false;
    MeshPtr ball = Primitives::Sphere(0.5f, 12, 7);
    ASSERT_TRUE(ball->coarser);
    EXPECT_FALSE(Primitives::Sphere(0.5f, 8, 5)->coarser) << "a coarse sphere got a stand-in of itself";
    ASSERT_TRUE(ball->coarser->coarser);
    const int64_t fine = ball->triangleCount(), coarse = ball->coarser->triangleCount();
    const int64_t tiny = ball->coarser->coarser->triangleCount();
    ASSERT_LT(coarse, fine);
    ASSERT_LT(tiny, coarse);
    // Drawn from both sides, every triangle of the stand-in taken is sent.
    for (Mesh* m : {ball.get(), ball->coarser.get(), ball->coarser->coarser.get()}) m->closed = false;
    // Near the camera the ball covers many pixels; on the ground, 10 m below, a 0.1 m ball covers few.
    GameObject* go = Drawn("Ball", ball, Color::white(), {0, 7, 0});
    Frame();
    EXPECT_EQ(renderer->meshTriangles(), fine);
    go->transform()->SetLocalScale(0.1f);
    go->transform()->SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(renderer->meshTriangles(), coarse) << "a mesh of a few pixels was drawn in full";
    go->transform()->SetLocalScale(0.03f);
    Frame();
    EXPECT_EQ(renderer->meshTriangles(), tiny) << "a speck was drawn with the first stand-in";
    // Its shadow takes the coarsest stand-in even where the ball itself is drawn in full.
    RenderSettings::shadows = true;
    go->transform()->SetLocalScale(1.0f);
    go->transform()->SetPosition({0, 7, 0});
    Frame();
    EXPECT_EQ(renderer->meshTriangles(), fine + tiny);
}

class ScenePassMathTest : public TestEngine {};

// What the window's frames do: the scene walked ahead of the GL calls, then drawn.
TEST_F(ScenePassTest, AViewWalkedAheadDrawsWhatDrawingAtOnceDraws) {
    Camera* cam = TopCamera();
    Drawn("Ground", Quad(8), Color::white());
    Drawn("Box", Primitives::Box({2, 2, 2}), Color(0.9f, 0.1f, 0.1f), {0, 1, 0});
    Drawn("Ball", Primitives::Sphere(1.0f), Color(0.1f, 0.2f, 0.9f), {3, 1, 2});
    Step(1);
    SceneObjects objects;
    ScenePass pass(objects);
    std::string error;
    ASSERT_TRUE(pass.Init(error)) << error;
    FrameTarget target;
    const Color black = Color::black();
    auto draw = [&](bool ahead) {
        EXPECT_TRUE(target.Bind(kWidth, kHeight));
        if (ahead) pass.Collect(kWidth, kHeight);
        pass.Draw(kWidth, kHeight, &black);
        Bitmap out;
        EXPECT_TRUE(target.Read(out));
        return out;
    };
    // Shadows take the map of the frame before: both ways run the same frames.
    draw(false);
    const Bitmap atOnce = draw(false);
    draw(true);
    const Bitmap ahead = draw(true);
    ASSERT_EQ(atOnce.rgba.size(), ahead.rgba.size());
    EXPECT_TRUE(atOnce.rgba == ahead.rgba) << "the view walked ahead differs";
    EXPECT_GT(Pixel(cam, ahead, {0, 2, 0}).r, 150);

    // A view drawn on its own after the walk (a camera capture) takes the pass: the frame is walked again.
    pass.Collect(kWidth, kHeight);
    {
        FrameTarget small;
        ASSERT_TRUE(small.Bind(64, 64));
        pass.DrawCamera(*cam, ScenePass::ViewProjection(*cam, 1.0f), 0, 0, 64, 64, true);
    }
    EXPECT_TRUE(target.Bind(kWidth, kHeight));
    pass.Draw(kWidth, kHeight, &black);
    Bitmap again;
    ASSERT_TRUE(target.Read(again));
    EXPECT_TRUE(again.rgba == atOnce.rgba) << "the frame drew the queue of the view drawn in between";

    // A second camera since the walk: both views are drawn, each walked in its turn.
    pass.Collect(kWidth, kHeight);
    GameObject* side = GameObject::Create("Side Camera");
    auto* second = side->AddComponent<Camera>();
    second->depth = 1;
    second->rect = Rect(0.5f, 0, 0.5f, 1);
    // It draws over the right half (keeping the colour there, as later cameras do) with the box at its centre,
    // where the first camera sees open ground.
    side->transform()->SetPosition({0, 10, 0});
    side->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    EXPECT_TRUE(target.Bind(kWidth, kHeight));
    pass.Draw(kWidth, kHeight, &black);
    Bitmap both;
    ASSERT_TRUE(target.Read(both));
    const uint8_t* right = both.At(kWidth * 3 / 4, kHeight / 2);
    EXPECT_TRUE(right[0] > 150 && right[1] < 80) << "the camera added after the walk was not drawn";
    const uint8_t* left = both.At(kWidth / 4, kHeight / 2);
    EXPECT_TRUE(left[0] > 150 && left[1] > 150) << "the first camera's view is gone";
}

// The light's map has its rows along `across` and still looks along the light; without `across`, the same box
// around the light as before.
TEST_F(ScenePassMathTest, TheLightsMapRunsItsRowsAlongTheWayAsked) {
    const Vector3 sun{-0.3f, -1.0f, 0.55f}, centre{4, 0, -2};
    for (Vector3 across : {Vector3{1, 0, 0}, Vector3{0.6f, 0, 0.8f}, Vector3{0, 0, -1}}) {
        const Matrix4x4 m = ShadowMap::LightViewProjection(centre, sun, 48, across);
        const Vector3 a = m.MultiplyPoint(centre), b = m.MultiplyPoint(centre + across * 5);
        EXPECT_NEAR(a.y, b.y, 1e-4f) << "a step along across left its row";
        EXPECT_GT(std::fabs(a.x - b.x), 0.1f);
        const Vector3 down = m.MultiplyPoint(centre + sun.normalized() * 3);
        EXPECT_NEAR(down.x, a.x, 1e-4f);
        EXPECT_NEAR(down.y, a.y, 1e-4f);
        EXPECT_GT(down.z, a.z) << "further along the light is not deeper";
        EXPECT_NEAR(a.x, 0, 1e-4f);
        EXPECT_NEAR(a.y, 0, 1e-4f);
    }
    // Along the light itself no row can follow it: the map keeps its usual turn.
    const Matrix4x4 plain = ShadowMap::LightViewProjection(centre, sun, 48);
    const Matrix4x4 along = ShadowMap::LightViewProjection(centre, sun, 48, sun);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(plain.data()[i], along.data()[i]);
}

TEST_F(ScenePassMathTest, LocalToWorldMatchesTheTransform) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetRotation(Quaternion::Euler(10, 40, 70));
    parent->transform()->SetLocalScale({2, 1, 0.5f});
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition({0.5f, -1, 2});
    child->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Vector3 p{0.3f, 0.7f, -0.2f};
    Vector3 expected = child->transform()->TransformPoint(p);
    Vector3 got = ScenePass::LocalToWorld(child->transform()).MultiplyPoint3x4(p);
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
