/*
 * Checks two engine services through their static calls: a screen press offered to objects in the
 * 3D scene, and the rules for showing an ad banner. A press goes from a screen point through the
 * main camera to a collider, and the clickable found there is held until Release tells it. The
 * banner test puts a recording callback in place of a real banner and compares what it was told.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/template/ads_facade.h"
#include "engine/template/world_space_raycaster.h"
#include "engine/ui/screen.h"
#include "test_engine.h"

namespace engine {
namespace {

class WorldSpaceRaycasterTest : public TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        Screen::SetResolution(400, 400);
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        // The camera stands ten units in front of the button, so on the 400 by 400 screen the
        // point (200, 200) falls on it and (5, 5), near a corner, misses.
        camGo->transform()->SetPosition({0, 0, -10});
        camGo->AddComponent<Camera>();
        button = GameObject::Create("Button");
        button->AddComponent<BoxCollider>();
        clickable = button->AddComponent<WorldSpaceClickable>();
        clickable->onPress.Subscribe([this] { ++presses; });
        clickable->onRelease.Subscribe([this] { ++releases; });
    }
    GameObject* button = nullptr;
    WorldSpaceClickable* clickable = nullptr;
    int presses = 0, releases = 0;
};

TEST_F(WorldSpaceRaycasterTest, AClickableUnderThePressTakesItAndHearsItsRelease) {
    EXPECT_TRUE(WorldSpaceRaycaster::OfferPress({200, 200}));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(WorldSpaceRaycaster::pressed(), clickable);
    WorldSpaceRaycaster::Release();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(WorldSpaceRaycaster::pressed(), nullptr);
    WorldSpaceRaycaster::Release();  // nothing held
    EXPECT_EQ(releases, 1);
}

TEST_F(WorldSpaceRaycasterTest, PressesOffTheObjectOrOnADisabledClickableAreNotTaken) {
    EXPECT_FALSE(WorldSpaceRaycaster::OfferPress({5, 5}));
    clickable->SetEnabled(false);
    EXPECT_FALSE(WorldSpaceRaycaster::OfferPress({200, 200}));
    EXPECT_EQ(presses, 0);
}

using AdsFacadeTest = TestEngine;

TEST_F(AdsFacadeTest, BannerShowsOnlyWhileEnabledAndEveryConditionHolds) {
    bool condition = true;
    std::vector<bool> driven;
    AdsFacade::SetBannerDriver([&](bool on) { driven.push_back(on); });
    AdsFacade::AddBannerCondition([&] { return condition; });
    AdsFacade::ShowBanner();
    EXPECT_TRUE(AdsFacade::IsBannerShown());
    condition = false;
    AdsFacade::ShowBanner();
    EXPECT_FALSE(AdsFacade::IsBannerShown());
    condition = true;
    AdsFacade::ShowBanner();
    AdsFacade::SetEnableBannerAds(false);
    EXPECT_FALSE(AdsFacade::IsBannerShown());
    AdsFacade::ShowBanner();
    EXPECT_FALSE(AdsFacade::IsBannerShown());
    // Five calls give four entries: the last ShowBanner comes while banner ads are disabled and
    // the banner is already hidden, so the driver is not called again.
    EXPECT_EQ(driven, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(AdsFacade::IsForcedAdsEnabled());
    AdsFacade::SetForcedAdsEnabled(false);
    EXPECT_FALSE(AdsFacade::IsForcedAdsEnabled());
}

}  // namespace
}  // namespace engine
