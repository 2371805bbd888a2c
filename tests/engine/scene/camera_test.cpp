// Camera conversions, the main camera and the follow camera.
#include <gtest/gtest.h>

#include "engine/scene/follow_camera.h"
#include "engine/ui/screen.h"
#include "test_engine.h"

namespace engine {
namespace {

class CameraTest : public TestEngine {
  protected:
    // The flag only sets the tag. Which tagged camera counts as the main one depends on creation
    // order and on whether its object is active.
    Camera* MakeCamera(const std::string& name, bool main = true) {
        GameObject* g = GameObject::Create(name);
        if (main) g->tag = "MainCamera";
        return g->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    // The untagged camera is created first, so choosing by creation order alone would give the
    // wrong answer.
    MakeCamera("Render", false);
    Camera* a = MakeCamera("Main Camera");
    Camera* b = MakeCamera("Other");
    EXPECT_EQ(Camera::main(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    // Three cameras exist, but the one on the inactive object is left out of the list.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraTest, WorldViewportScreenAndRayAgree) {
    Screen::SetResolution(1080, 1920);
    Camera* cam = MakeCamera("Main Camera");
    cam->transform()->SetPosition({0, 10, -10});
    cam->transform()->SetRotation(Quaternion::Euler(45, 30, 0));
    // A point straight ahead must land in the middle of the view, with its distance of 12 as z. On
    // a 1080 by 1920 screen the middle is (540, 960).
    Vector3 target = cam->transform()->position() + cam->forward() * 12;
    Vector3 vp = cam->WorldToViewportPoint(target);
    EXPECT_NEAR(vp.x, 0.5f, 1e-4f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-4f);
    EXPECT_NEAR(vp.z, 12, 1e-3f);
    Vector3 sp = cam->WorldToScreenPoint(target);
    EXPECT_NEAR(sp.x, 540, 0.05f);
    EXPECT_NEAR(sp.y, 960, 0.05f);

    // An off-axis point, so that errors in field of view or aspect ratio show up; on the axis they
    // would cancel out. The screen point's z carries the depth that the way back needs.
    Vector3 world{3, 1, 4};
    Vector3 s = cam->WorldToScreenPoint(world);
    Vector3 round = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR((round - world).magnitude(), 0, 1e-3f);

    // The ray through a point's screen position passes through the point.
    Ray ray = cam->ScreenPointToRay(s);
    Vector3 toPoint = world - ray.origin;
    EXPECT_NEAR(Vector3::Angle(ray.direction, toPoint), 0, 0.01f);
    // The ray starts on the near plane, not at the camera. Off the axis that plane is a little
    // farther away than nearClipPlane, hence the wide tolerance.
    EXPECT_NEAR(Vector3::Distance(ray.origin, cam->transform()->position()), cam->nearClipPlane, 0.2f);

    // The matrices put the point at the same place in clip space.
    Vector3 ndc = cam->viewProjectionMatrix().MultiplyPoint(world);
    // Clip space runs from -1 to 1 and the viewport from 0 to 1, so 0 in clip space becomes 0.5.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, cam->WorldToViewportPoint(world).x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, cam->WorldToViewportPoint(world).y, 1e-4f);
    EXPECT_LT(cam->WorldToViewportPoint(cam->transform()->position() - cam->forward()).z, 0);  // behind
    // The camera has pitch and yaw but no roll, so its right vector stays level.
    EXPECT_NEAR(cam->right().y, 0, 1e-5f);
    EXPECT_NEAR(cam->transform()->eulerAngles().y, 30, 1e-3f);
}

TEST_F(CameraTest, FollowCameraTracksTheTargetWithTheScaledOffset) {
    Camera* cam = MakeCamera("Main Camera");
    GameObject* rig = GameObject::Create("Rig");
    auto* follow = rig->AddComponent<FollowCamera>();
    GameObject* hole = GameObject::Create("Hole");
    follow->target = hole->transform();
    follow->menuCamera = cam;
    follow->gameplayCamera = cam;
    // Without a blend the gameplay offset applies in full from the first step, and the position
    // can be checked exactly: (4, 0, 2) + (0, 10, -5) = (4, 10, -3).
    follow->switchDuration = 0;
    follow->gameplayOffset = {0, 10, -5};
    follow->SwitchToGameplayCamera();
    hole->transform()->SetPosition({4, 0, 2});
    Step(1);
    EXPECT_NEAR((cam->transform()->position() - Vector3{4, 10, -3}).magnitude(), 0, 1e-4f);
    // Looking at the target.
    EXPECT_NEAR(Vector3::Angle(cam->forward(), Vector3{0, -10, 5}), 0, 0.01f);

    std::vector<float> seen;
    follow->offsetChanged.Subscribe([&](float m) { seen.push_back(m); });
    follow->SetOffsetMultiplier(2, 0.5f, Ease::OutSine);
    Step(10);  // 0.2 s: part way
    EXPECT_GT(follow->offsetMultiplier(), 1.0f);
    EXPECT_LT(follow->offsetMultiplier(), 2.0f);
    // The change lasts 0.5 s, or 25 steps. After 40 steps in all it must have ended on exactly 2,
    // with no rounding left over.
    Step(30);
    EXPECT_EQ(follow->offsetMultiplier(), 2.0f);
    // The event fires along the way, about once per step of the change, and not just at its end.
    EXPECT_GE(seen.size(), 20u);
    EXPECT_EQ(seen.back(), 2.0f);
    // OutSine rises without overshoot, so the reported values must never go down.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    // The multiplier scales the whole offset: (4, 0, 2) + 2 * (0, 10, -5) = (4, 20, -8).
    EXPECT_NEAR((cam->transform()->position() - Vector3{4, 20, -8}).magnitude(), 0, 1e-3f);

    size_t before = seen.size();
    follow->SetOffsetMultiplier(2);  // unchanged: no event
    EXPECT_EQ(seen.size(), before);
    // With no duration given the new value holds at once, and its event is raised inside the call;
    // no step runs before the check.
    follow->SetOffsetMultiplier(1.5f);
    EXPECT_EQ(seen.back(), 1.5f);
    EXPECT_EQ(follow->rotation(), cam->transform()->rotation());
}

TEST_F(CameraTest, SwitchingViewsActivatesTheirCameras) {
    Camera* menu = MakeCamera("Menu Camera");
    Camera* game = MakeCamera("Game Camera");
    auto* follow = GameObject::Create("Rig")->AddComponent<FollowCamera>();
    follow->target = GameObject::Create("Hole")->transform();
    follow->menuCamera = menu;
    follow->gameplayCamera = game;
    // Sets up the starting state by hand: the menu camera is live and the gameplay one is off.
    game->gameObject()->SetActive(false);
    EXPECT_EQ(follow->activeCamera(), menu);
    follow->SwitchToGameplayCamera();
    EXPECT_EQ(follow->view(), FollowCamera::View::Gameplay);
    EXPECT_TRUE(game->gameObject()->activeSelf());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // Both cameras carry the tag, so the main camera changes only because the switch turned the
    // menu camera's object off.
    EXPECT_EQ(Camera::main(), game);
    // The placement blends from the menu offset to the gameplay one.
    Step(1);
    Vector3 mid = follow->currentOffset();
    EXPECT_NE(mid, follow->gameplayOffset);
    // switchDuration keeps its default here. The blend has to finish within these 41 steps, 0.82
    // s, and end exactly on the gameplay offset.
    Step(40);
    EXPECT_EQ(follow->currentOffset(), follow->gameplayOffset);
    follow->SwitchToMenuCamera();
    // The objects are swapped inside the call. Only the offset takes time to blend.
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_FALSE(game->gameObject()->activeSelf());
}

}  // namespace
}  // namespace engine
