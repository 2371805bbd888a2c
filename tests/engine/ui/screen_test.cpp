/*
 * Checks UI that depends on the screen: safe area insets, canvases drawn through a camera and taps
 * on trigger areas. OrthoCamera supplies a simple projection, so world and pixel positions can be
 * worked out by hand. A canvas can switch between camera and overlay mode, and its corners,
 * raycasts and point conversions must follow. Screen size and insets are global state that is set
 * before the canvas is made.
 */
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/screen_camera.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;

// Orthographic stand-in looking along +z from `position`, `unitsPerPixel` world units per screen pixel.
class OrthoCamera : public ScreenCamera {
  public:
    Vector3 position{0, 0, -10};
    float unitsPerPixel = 0.01f;
    // On a 1080 x 1920 screen, world (2, 3, 0) maps to (740, 1260) at 0.01 units per pixel. The z
    // result is the depth in front of the camera, here 10.
    Vector3 WorldToScreenPoint(Vector3 w) const override {
        return {(w.x - position.x) / unitsPerPixel + Screen::width() * 0.5f,
                (w.y - position.y) / unitsPerPixel + Screen::height() * 0.5f, w.z - position.z};
    }
    // Exact inverse of WorldToScreenPoint, with s.z read as depth from the camera. If the two
    // drift apart, canvas placement and hit tests no longer agree.
    Vector3 ScreenToWorldPoint(Vector3 s) const override {
        return {(s.x - Screen::width() * 0.5f) * unitsPerPixel + position.x,
                (s.y - Screen::height() * 0.5f) * unitsPerPixel + position.y, position.z + s.z};
    }
    Quaternion ViewRotation() const override { return Quaternion::identity(); }
};

class ScreenTest : public TestEngine {};

TEST_F(ScreenTest, SafeAreaFitsThePanelInsideTheInsets) {
    Screen::SetResolution(1000, 2000);
    Screen::SetSafeAreaInsets(0, 0, 100, 50);
    Canvas* canvas = MakeCanvas();
    // Matching the screen size keeps the canvas scale at 1, so the world rect reads in pixels.
    canvas->gameObject()->GetComponent<CanvasScaler>()->referenceResolution = {1000, 2000};
    RectTransform* panel = MakeRect("Panel", canvas->transform());
    panel->gameObject()->AddComponent<SafeArea>();
    Rect w = panel->worldRect();
    // The bottom inset of 50 lifts the lower edge, and the top inset of 100 lowers the upper one
    // to 2000 - 100 = 1900.
    EXPECT_NEAR(w.y, 50, 1e-3f);
    EXPECT_NEAR(w.yMax(), 1900, 1e-3f);
    EXPECT_NEAR(w.width, 1000, 1e-3f);
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    // Changed insets are picked up in the next frame.
    Step();
    EXPECT_NEAR(panel->worldRect().yMax(), 2000, 1e-3f);
}

TEST_F(ScreenTest, CameraCanvasFacesTheCameraAndTakesClicks) {
    OrthoCamera cam;
    Canvas* canvas = MakeCanvas();
    canvas->planeDistance = 10;
    canvas->SetScreenSpaceCamera(&cam);
    Image* img = MakeImage("Btn", canvas->transform(), {200, 300}, {100, 100});
    int clicks = 0;
    img->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The canvas covers the screen at the plane distance.
    Vector3 corners[4];
    canvas->rectTransform()->GetWorldCorners(corners);
    Vector2 bl = ui::WorldToScreenPoint(&cam, corners[0]), tr = ui::WorldToScreenPoint(&cam, corners[2]);
    EXPECT_NEAR(bl.x, 0, 1e-2f);
    EXPECT_NEAR(tr.y, 1920, 1e-2f);
    // The camera is at z -10 and the plane 10 ahead of it, so the canvas lies at z 0.
    EXPECT_NEAR(corners[0].z, 0, 1e-4f);
    Vector2 centre = ui::ScreenCenterOf(img);
    EXPECT_NEAR(centre.x, 540 + 200, 1e-2f);
    EXPECT_NEAR(centre.y, 960 + 300, 1e-2f);
    EXPECT_TRUE(ui::Click(img->gameObject()->GetComponent<Button>()));
    EXPECT_EQ(clicks, 1);
    Vector2 local;
    ASSERT_TRUE(ui::ScreenPointToLocalPointInRectangle(img->rectTransform(), {540 + 220, 960 + 300}, &cam, local));
    // 20 pixels right of the centre read as 20 local units, although the canvas itself is scaled
    // down to 0.01 world units per pixel.
    EXPECT_NEAR(local.x, 20, 1e-2f);
    canvas->SetScreenSpaceOverlay();
    // As an overlay, world units are pixels again.
    EXPECT_NEAR(img->rectTransform()->position().x, 540 + 200, 1e-3f);
}

// The same camera as a scene component.
class CameraComponent : public Component, public OrthoCamera {};

TEST_F(ScreenTest, DestroyedCameraLeavesTheCanvasAsAnOverlay) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<CameraComponent>();
    Canvas* canvas = MakeCanvas();
    canvas->SetScreenSpaceCamera(cam);
    EXPECT_EQ(canvas->eventCamera(), cam);
    // The canvas must notice that its camera is gone and report null instead of the old pointer.
    DestroyImmediate(cam->gameObject());
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    EXPECT_EQ(canvas->eventCamera(), nullptr);
    Step();
    // The next frame lays the canvas out as an overlay, centred at half of 1080.
    EXPECT_NEAR(canvas->rectTransform()->position().x, 540, 1e-3f);
}

TEST_F(ScreenTest, EventTriggerEntriesFireAndClear) {
    Canvas* canvas = MakeCanvas();
    auto* trig = MakeImage("Area", canvas->transform())->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> got;
    trig->AddEntry(EventTrigger::Type::PointerDown, [&](PointerEventData&) { got.push_back("down"); });
    trig->AddEntry(EventTrigger::Type::PointerClick, [&](PointerEventData&) { got.push_back("click"); });
    ui::Tap({540, 960});
    EXPECT_EQ(got, (std::vector<std::string>{"down", "click"}));
    trig->RemoveAllEntries();
    ui::Tap({540, 960});
    // With the entries removed, the second tap adds nothing to the two events already logged.
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace
}  // namespace engine
