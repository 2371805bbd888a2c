#include "game/ui/effects/decorative_effects.h"

#include <gtest/gtest.h>

#include "../ui_rect.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/ui/screens/home_view_events.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using test::MakeRect;

using DecorativeEffectsTest = test::CanvasTest;

// The deal button's rays: they turn only while the deal exists, start once however often home is entered, and a
// home exit puts rays and title back so that the next entry starts them afresh.
TEST_F(DecorativeEffectsTest, TheDealRaysTurnWhileADealExistsAndResetWhenHomeIsLeft) {
    RectTransform* button = MakeRect("Deal", root);
    RectTransform* rays = MakeRect("Rays", button);
    RectTransform* title = MakeRect("Title", button);
    RectTransform* rest = MakeRect("Rest", button);
    rays->SetLocalScale(0);
    rest->SetLocalPosition({0, 20, 0});
    title->SetLocalPosition({0, 20, 0});
    bool deal = false;
    auto* fx = button->gameObject()->AddComponent<RotateZantorLightHomeBtn>();
    fx->lightEffect = rays;
    fx->titleImgRect = title;
    fx->titleImgRectPos = rest;
    fx->hasDeal = [&deal] { return deal; };
    Step();
    HomeViewEvents::OnHomeEnter().Raise();
    AdvanceSeconds(1);
    EXPECT_FALSE(fx->isPlayingAnim());
    EXPECT_FLOAT_EQ(rays->localScale().x, 0);  // no deal: nothing moves
    EXPECT_FLOAT_EQ(title->localPosition().y, 20);

    deal = true;
    HomeViewEvents::OnHomeEnter().Raise();
    HomeViewEvents::OnHomeEnter().Raise();  // a second entry does not start a second turn
    AdvanceSeconds(2.2f);                   // 0.2 s to grow, then a quarter turn in 2 s
    EXPECT_TRUE(fx->isPlayingAnim());
    EXPECT_NEAR(rays->localScale().x, 1, 1e-3);
    const float z = rays->localEulerAngles().z;
    EXPECT_TRUE(std::abs(z - 270) < 3 || std::abs(z + 90) < 3) << z;
    EXPECT_GT(title->localPosition().y, 20);

    HomeViewEvents::OnHomeExit().Raise();
    EXPECT_FALSE(fx->isPlayingAnim());
    EXPECT_FLOAT_EQ(rays->localScale().x, 0);
    EXPECT_NEAR(rays->localEulerAngles().z, 0, 1e-3);
    EXPECT_FLOAT_EQ(title->localPosition().y, 20);
    AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(rays->localScale().x, 0);  // the old tweens are gone
    HomeViewEvents::OnHomeEnter().Raise();
    AdvanceSeconds(0.3f);
    EXPECT_TRUE(fx->isPlayingAnim());
    EXPECT_NEAR(rays->localScale().x, 1, 1e-3);
}

// The pop-up flash stays hidden until its period is up, then pops only up and to the right of its place (within
// its range) and shrinks away again.
TEST_F(DecorativeEffectsTest, TheUpperRightFlashPopsWithinItsRangeAndShrinksAway) {
    RectTransform* spark = MakeRect("Spark", root);
    spark->SetAnchoredPosition({100, 50});
    auto* fx = spark->gameObject()->AddComponent<TamselLibs::LightEffect>();
    fx->randomRange = 15;
    fx->loopTime = 1000;  // no flash of its own meanwhile
    Step();
    EXPECT_FLOAT_EQ(spark->localScale().x, 0);
    for (int flash = 0; flash < 5; ++flash) {
        fx->Flash();
        AdvanceSeconds(0.6f);
        const engine::Vector2 at = spark->anchoredPosition();
        EXPECT_GE(at.x, 100);
        EXPECT_LE(at.x, 115);
        EXPECT_GE(at.y, 50);
        EXPECT_LE(at.y, 65);
        EXPECT_GE(spark->localScale().x, 0.35f);
        AdvanceSeconds(0.9f);
        EXPECT_NEAR(spark->localScale().x, 0, 1e-3);
    }
}

}  // namespace
}  // namespace game
