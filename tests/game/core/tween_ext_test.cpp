/*
 * Checks tween helpers for jumps, vertical moves and shakes by placing a fresh object, starting a
 * tween and reading its transform as time passes. Tests of a path sample every frame, because the
 * shape in between matters; the others mostly look at where the object comes to rest.
 */
#include "game/core/util/tween_ext.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "game/core/util/tamsel_libs_utilities.h"
#include "game/core/util/zemrin_utils.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Vector3;

class TweenExtTest : public engine::TestEngine {
  protected:
    engine::Transform* Make(Vector3 at) {
        auto* t = engine::GameObject::Create("Mover")->transform();
        t->SetPosition(at);
        return t;
    }
};

TEST_F(TweenExtTest, ThirdsJumpPassesThroughItsThirdPoints) {
    auto* t = Make({3, 0, 0});
    // With both offsets zero the path is straight, and its inner points lie at one and two thirds
    // from 3 to 6, so at 4 and 5.
    TweenExt::DOJump3D(t, {6, 0, 0}, 1.0f, Vector3::zero(), Vector3::zero());
    bool sawFour = false, sawFive = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        const Vector3 p = t->position();
        EXPECT_NEAR(p.y, 0, 1e-4f);
        if (std::abs(p.x - 4) < 0.1f) sawFour = true;
        if (std::abs(p.x - 5) < 0.1f) sawFive = true;
    }
    EXPECT_TRUE(sawFour);
    EXPECT_TRUE(sawFive);
    EXPECT_NEAR(t->position().x, 6, 1e-4f);
}

TEST_F(TweenExtTest, JumpRisesAndLands) {
    auto* t = Make({0, 0, 0});
    // Here the third argument is the height and the fourth the duration, while in the overload
    // above the third is the duration.
    TweenExt::DOJump3D(t, {4, 0, 0}, 2.0f, 1.0f);
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        top = std::max(top, t->position().y);
    }
    EXPECT_NEAR(top, 2, 0.1f);
    EXPECT_NEAR(t->position().x, 4, 1e-4f);
    EXPECT_NEAR(t->position().y, 0, 1e-4f);
}

TEST_F(TweenExtTest, Jump2DIgnoresDepthOfItsEnds) {
    auto* t = Make({0, 0, 0});
    TweenExt::DOJump2D(t, {0, 0, 7}, {2, 2, 9}, 0.5f, {0, 1, 0});
    Step();
    EXPECT_NEAR(t->position().z, 0, 0.05f);
    AdvanceSeconds(1);
    EXPECT_EQ(t->position(), Vector3(2, 2, 0));
}

TEST_F(TweenExtTest, MoveByYAndTweenControlByTarget) {
    auto* t = Make({1, 2, 3});
    auto tween = TweenExt::DOMoveByY(t, 3, 0.2f);
    EXPECT_TRUE(tween.IsActive());
    // Paused through its target before the first frame, so y stays 2 until PlayAnimation lets the
    // relative move finish at 2 + 3.
    TamselLibs::Utilities::StopAnimation(t);
    AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(t->position().y, 2);
    TamselLibs::Utilities::PlayAnimation(t);
    AdvanceSeconds(0.5f);
    EXPECT_EQ(t->position(), Vector3(1, 5, 3));
}

TEST_F(TweenExtTest, ShakeObjectStartsTheChosenShakesAndEndsInPlace) {
    auto* t = Make({1, 1, 1});
    ZemrinUtils::ShakeObject(t, 0.5f, 0.3f, 0.2f, true, false, true);
    // The flags true, false, true start two of the three shakes.
    EXPECT_EQ(engine::Tweens::TotalActive(), 2);
    AdvanceSeconds(0.6f);
    EXPECT_EQ(t->localPosition(), Vector3(1, 1, 1));
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace game
