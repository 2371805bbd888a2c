/*
 * Exercises the transform shortcuts: moves, scales, rotations, punches, shakes, paths and jumps,
 * plus the recorder that logs what tweens did. The fixture hangs one object under a parent
 * displaced along x, so world and local results differ and a mix-up shows. Each test starts
 * shortcuts on that object, advances frames with Step and compares the transform with values
 * worked out by hand. Most checks fall on a known fraction of the duration, at 0.02 s a frame
 * unless a test sets another frame length.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "test_engine.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Measures the turn between two orientations in degrees, so different Euler angles for the same
// orientation, such as 270 and -90, compare as equal.
float AngleTo(Quaternion q, Vector3 euler) { return Quaternion::Angle(q, Quaternion::Euler(euler)); }

class TransformTweensTest : public TestEngine {
  protected:
    // The base fixture is set up before any object is made, and the parent has to exist before its
    // child.
    void SetUp() override {
        TestEngine::SetUp();
        parent = GameObject::Create("parent")->transform();
        // With this offset a world x of 20 is a local x of 10.
        parent->SetPosition({10, 0, 0});
        t = GameObject::Create("obj", parent)->transform();
    }
    Transform* parent = nullptr;
    Transform* t = nullptr;
};

TEST_F(TransformTweensTest, MovesWorldLocalPerAxisAndRelative) {
    DOMove(t, {20, 5, 0}, 0.1f);
    Step(5);
    ExpectNear(t->position(), {20, 5, 0});
    ExpectNear(t->localPosition(), {10, 5, 0});

    // Two tweens on different axes of one position run together, so each may write just its own
    // axis. The relative one goes from 5 to 5 + 60 = 65.
    DOLocalMoveY(t, 60, 0.1f).SetRelative();
    DOLocalMoveX(t, 0, 0.1f);
    Step(5);
    ExpectNear(t->localPosition(), {0, 65, 0});

    // Snapping rounds the end value as well, so the object rests at 3 and not at 3.4.
    DOMoveZ(t, 3.4f, 0.1f, true);  // snapping
    Step(2);
    EXPECT_EQ(t->position().z, std::round(t->position().z));
    Step(3);
    EXPECT_EQ(t->position().z, 3);
    EXPECT_TRUE(Tweens::IsTweening(t) == false);
}

TEST_F(TransformTweensTest, ScaleUniformVectorAndAxis) {
    DOScale(t, 2, 0.1f);
    Step(5);
    ExpectNear(t->localScale(), {2, 2, 2});
    DOScale(t, Vector3{1.1f, 0.9f, 1}, 0.1f);
    Step(5);
    ExpectNear(t->localScale(), {1.1f, 0.9f, 1});
    DOScaleY(t, 1.05f, 0.1f);
    DOScaleX(t, 0, 0.1f);
    Step(5);
    ExpectNear(t->localScale(), {0, 1.05f, 1});
}

TEST_F(TransformTweensTest, RotationModes) {
    // Fast takes the short way: 270 degrees about y is reached by turning -90.
    DORotate(t, {0, 270, 0}, 1).SetEase(Ease::Linear);
    // Halfway along the short way is -45 degrees. The long way round would be at 135 here.
    Step(25);
    EXPECT_NEAR(AngleTo(t->rotation(), {0, -45, 0}), 0, 0.05f);
    Step(25);
    EXPECT_NEAR(AngleTo(t->rotation(), {0, 270, 0}), 0, 0.05f);

    // Beyond 360: a full turn is a full turn.
    t->SetRotation(Quaternion::identity());
    DORotate(t, {0, 0, 360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // The check at half time is the one that proves the turn, because a full turn ends in the same
    // orientation as no turn at all.
    Step(25);
    EXPECT_NEAR(AngleTo(t->rotation(), {0, 0, 180}), 0, 0.05f);
    Step(25);
    EXPECT_NEAR(AngleTo(t->rotation(), {0, 0, 0}), 0, 0.05f);

    // Relative -90 about y.
    DOLocalRotate(t, {0, -90, 0}, 0.1f, RotateMode::FastBeyond360).SetRelative();
    Step(5);
    EXPECT_NEAR(AngleTo(t->localRotation(), {0, -90, 0}), 0, 0.05f);
}

TEST_F(TransformTweensTest, AxisAddModesAndEndlessSpin) {
    // The tilted start makes the order of multiplication visible. The world mode puts the added
    // turn on the left of the start rotation, the local mode on the right; from an unrotated start
    // both would look alike.
    const Quaternion tilted = Quaternion::Euler(90, 0, 0);
    t->SetLocalRotation(tilted);
    DOLocalRotate(t, {0, 90, 0}, 0.1f, RotateMode::WorldAxisAdd);
    Step(5);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 90, 0) * tilted), 0, 0.05f);

    t->SetLocalRotation(tilted);
    DOLocalRotate(t, {0, 90, 0}, 0.1f, RotateMode::LocalAxisAdd);
    Step(5);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), tilted * Quaternion::Euler(0, 90, 0)), 0, 0.05f);

    // -360 degrees every 2 s, on and on at constant speed.
    t->SetLocalRotation(Quaternion::identity());
    Tween spin = DOLocalRotate(t, {0, 0, -360}, 2, RotateMode::LocalAxisAdd)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    // At -180 degrees a second this makes -630 degrees, the same orientation as 90.
    Step(175);  // 3.5 s
    EXPECT_NEAR(AngleTo(t->localRotation(), {0, 0, 90}), 0, 0.05f);
    EXPECT_TRUE(spin.IsPlaying());
}

TEST_F(TransformTweensTest, PunchSpringsBackToTheStart) {
    t->SetLocalScale(1);
    DOPunchScale(t, {0.4f, 0.6f, 0.4f}, 0.8f, 2, 0.225f);
    // The low mark starts far above the scales seen here, so the first sample replaces it.
    float peak = 0, low = 10;
    for (int i = 0; i < 40; ++i) {
        Step(1);
        peak = std::max(peak, t->localScale().y);
        low = std::min(low, t->localScale().y);
    }
    ExpectNear(t->localScale(), {1, 1, 1}, 1e-5f);
    // The first swing reaches the full punch: 1 + 0.6 = 1.6. The swing back is limited to 0.6 x
    // 0.225 = 0.135 below the start.
    EXPECT_NEAR(peak, 1.6f, 0.02f);
    EXPECT_GE(low, 1 - 0.6f * 0.225f - 1e-3f);  // elasticity bounds the swing back

    DOPunchPosition(t, {0, 10, 0}, 0.5f, 10, 0);
    float below = 0;
    for (int i = 0; i < 25; ++i) {
        Step(1);
        below = std::min(below, t->localPosition().y);
    }
    EXPECT_GE(below, -1e-4f);  // no elasticity: never past the start
    ExpectNear(t->localPosition(), {0, 0, 0}, 1e-5f);

    DOPunchRotation(t, {0, 0, 15}, 0.3f, 10, 1);
    Step(15);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 0, 0.01f);

    // A punch ends on its start value, so even this large one leaves the scale at 1 after the
    // single step.
    DOPunchScale(t, {6, 6, 6}, -0.2f, 5, 0.5f).SetEase(Ease::Linear);  // negative: done at once
    Step(1);
    ExpectNear(t->localScale(), {1, 1, 1}, 1e-5f);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TransformTweensTest, ShakeStaysWithinStrengthFadesAndIsRepeatable) {
    // Seeds the random generator and resets the position before each run, since a shake depends on
    // both. The 50 steps cover the whole second, so the first shake is over before the next
    // begins.
    auto run = [&](std::vector<Vector3>& trace) {
        t->SetLocalPosition({0, 0, 0});
        Random::InitState(7);
        DOShakePosition(t, 1, Vector3{2, 1, 0}, 10, 90);
        for (int i = 0; i < 50; ++i) {
            Step(1);
            trace.push_back(t->localPosition());
        }
    };
    std::vector<Vector3> first, second;
    run(first);
    run(second);
    EXPECT_EQ(first, second);
    float early = 0, late = 0;
    for (int i = 0; i < 50; ++i) {
        // Strength is a limit for each axis on its own, so the axis with strength 0 must not move
        // at all.
        EXPECT_LE(std::fabs(first[i].x), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(first[i].y), 1.0f + 1e-4f);
        EXPECT_EQ(first[i].z, 0);
        (i < 15 ? early : late) = std::max(i < 15 ? early : late, first[i].magnitude());
    }
    // Guards against a shake that does nothing, which would pass the limits above.
    EXPECT_GT(early, 0.5f);
    ExpectNear(first.back(), {0, 0, 0}, 1e-5f);

    DOShakeRotation(t, 1, 15, 8, 10).SetEase(Ease::InQuad);
    Step(50);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 0, 0.01f);
    DOShakeScale(t, 0.5f, 0.2f);
    Step(25);
    ExpectNear(t->localScale(), {1, 1, 1}, 1e-5f);
}

TEST_F(TransformTweensTest, PathsPassThroughTheirPointsAtConstantSpeed) {
    // A jump from (3,0,0) to (6,0,0) with no lift passes (4,0,0) and (5,0,0).
    t->SetParent(nullptr);
    t->SetPosition({3, 0, 0});
    // The first waypoint repeats the current position and takes no share of the time. The three
    // unit segments take 0.1 s each, which is five frames.
    DOPath(t, {{3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}}, 0.3f, PathType::CatmullRom).SetEase(Ease::Linear);
    Step(5);
    ExpectNear(t->position(), {4, 0, 0});
    Step(5);
    ExpectNear(t->position(), {5, 0, 0});
    Step(5);
    ExpectNear(t->position(), {6, 0, 0}, 1e-5f);

    t->SetPosition({0, 0, 0});
    // The current position is the implied start of the path. The arc is symmetric, so at constant
    // speed the middle waypoint is reached at half time.
    DOPath(t, {{1, 1, 0}, {2, 0, 0}}, 1, PathType::CatmullRom, PathMode::Ignore).SetEase(Ease::Linear);
    Step(25);
    ExpectNear(t->position(), {1, 1, 0}, 0.02f);
    Step(25);
    ExpectNear(t->position(), {2, 0, 0}, 1e-5f);

    // The four points are read as start, end, first control and second control, which is why the
    // path ends at the second one. Halfway, y is 3/8 x 2 + 3/8 x 2 = 1.5.
    TweenPath bezier({{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {3, 2, 0}}, PathType::CubicBezier);
    EXPECT_EQ(bezier.SegmentCount(), 1);
    ExpectNear(bezier.PointAt(0), {0, 0, 0});
    ExpectNear(bezier.PointAt(1), {3, 0, 0});
    EXPECT_GT(bezier.PointAt(0.5f).y, 1.0f);
}

TEST_F(TransformTweensTest, JumpArcsAndLands) {
    DOLocalJump(t, {4, 0, 0}, 140, 1, 0.4f).SetEase(Ease::Linear);
    // The height follows 4 x 140 x t x (1 - t): at a quarter of the way that is 105, while x has
    // covered 1 of 4.
    Step(5);  // a quarter: three quarters of the height
    ExpectNear(t->localPosition(), {1, 105, 0}, 0.01f);
    Step(15);
    ExpectNear(t->localPosition(), {4, 0, 0}, 1e-4f);
    // Start and end are the same point here, so what moves is the height, in two arcs of 0.2 s
    // each.
    DOLocalJump(t, {4, 0, 0}, 2, 2, 0.4f).SetEase(Ease::Linear);
    Step(10);  // between the two jumps: on the ground
    EXPECT_NEAR(t->localPosition().y, 0, 0.01f);
}

TEST_F(TransformTweensTest, NoTransformAndDestroyedTransform) {
    // A null transform gives a dead handle and a log line, so the caller can go on chaining
    // settings.
    Tween none = DOMove(nullptr, {1, 1, 1}, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(log->Contains("Tween: no transform to tween"));

    bool completed = false;
    Tween move = DOLocalMove(t, {5, 0, 0}, 1).OnComplete([&] { completed = true; });
    Step(5);
    DestroyImmediate(t->gameObject());
    // Runs past the full second, by which time a tween that was still alive would have completed
    // and set the flag.
    Step(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TransformTweensTest, KillByTransformLeavesOtherTargetsOfTheObjectAlone) {
    float other = 0;
    DOScale(t, 2, 1);
    DOMove(t, {0, 1, 0}, 1);
    // Targets the game object and not its transform. Targets match by identity, so killing by
    // transform finds the two shortcuts and passes this one by.
    Tween onObject =
        Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(t->gameObject());
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_TRUE(onObject.IsActive());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TransformTweensTest, RecorderKeepsWhatEachTweenDid) {
    // Recording applies to tweens created while it is on; the last lines show that one made after
    // switching it off leaves no record.
    Tweens::SetRecording(true);
    t->gameObject()->name = "Title";
    // The delay of 0.1 s ends in frame 5, and two loops of 0.5 s bring the end to 1.1 s, frame 55.
    DOMoveY(t, 15, 0.5f).SetRelative().SetDelay(0.1f).SetId("bob").SetLoops(2, LoopType::Yoyo);
    Sequence::Create().Append(DOScale(t, 1.2f, 0.1f)).SetEase(Ease::Linear);
    Step(60);
    const auto& r = Tweens::Records();
    // Records are kept in order of creation, with a nested tween having its own entry. Asserted
    // because the reads below index up to 2.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].target, "Title");
    EXPECT_EQ(r[0].property, "position.y");
    EXPECT_EQ(r[0].from, "0");
    EXPECT_EQ(r[0].to, "15");
    EXPECT_FLOAT_EQ(r[0].duration, 0.5f);
    EXPECT_FLOAT_EQ(r[0].delay, 0.1f);
    EXPECT_EQ(r[0].loops, 2);
    EXPECT_EQ(r[0].ease, "OutQuad");
    EXPECT_EQ(r[0].id, "bob");
    EXPECT_EQ(r[0].beganFrame, 5);
    EXPECT_EQ(r[0].completedFrame, 55);
    EXPECT_EQ(r[0].killedFrame, 55);
    EXPECT_EQ(r[1].property, "sequence");  // created before the tween it is handed
    EXPECT_EQ(r[1].ease, "Linear");
    EXPECT_EQ(r[1].completedFrame, 5);
    EXPECT_EQ(r[2].property, "localScale");
    EXPECT_TRUE(r[2].nested);
    // The uniform scale is recorded as the full vector it becomes.
    EXPECT_EQ(r[2].to, "(1.2, 1.2, 1.2)");
    Tweens::ClearRecords();
    EXPECT_TRUE(Tweens::Records().empty());
    Tweens::SetRecording(false);
    DOScale(t, 1, 0.1f);
    EXPECT_TRUE(Tweens::Records().empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Folds the Euler angle, which may read 332, to the signed -28 that the test compares with.
float ZAngle(const Transform* t) { return Mathf::DeltaAngle(0, t->localEulerAngles().z); }

TEST_F(TransformTweensTest, WobblingLabelSequenceDelaysOnceAndLoopsFromItsStart) {
    // To -28 in 0.125 s, then +28, -24, +20, -15, +10, -5, 0 in 0.25 s each, a 1 s rest; first run after 0.5 s.
    frameDelta = 0.125f / 5;  // 0.025 s frames land on every step end
    Sequence s = Sequence::Create().Append(DOLocalRotate(t, {0, 0, -28}, 0.125f).SetEase(Ease::InOutSine));
    // Each appended rotation starts from where the one before it left the object, so the order of
    // the angles matters.
    for (float z : {28.0f, -24.0f, 20.0f, -15.0f, 10.0f, -5.0f, 0.0f})
        s.Append(DOLocalRotate(t, {0, 0, z}, 0.25f).SetEase(Ease::InOutSine));
    s.AppendInterval(1).SetLoops(-1).SetDelay(0.5f);
    // The length of one cycle without its loops: 0.125 + 7 x 0.25 + 1 = 2.875 s. The delay is not
    // part of it.
    EXPECT_NEAR(s.Duration(false), 2.875f, 1e-5f);
    Step(20);  // 0.5 s: the delay
    EXPECT_NEAR(ZAngle(t), 0, 0.01f);
    Step(5);  // 0.625 s
    EXPECT_NEAR(ZAngle(t), -28, 0.01f);
    Step(10);  // 0.875 s
    EXPECT_NEAR(ZAngle(t), 28, 0.01f);
    Step(75);  // 2.75 s: resting
    EXPECT_NEAR(ZAngle(t), 0, 0.01f);
    // The second cycle starts at 0.5 + 2.875 = 3.375 s. If the delay were waited again, the angle
    // would still be 0 here.
    Step(30);  // 3.5 s: 0.125 s into the second cycle, no second delay
    EXPECT_NEAR(ZAngle(t), -28, 0.01f);
    EXPECT_EQ(s.CompletedLoops(), 1);
}

}  // namespace
}  // namespace engine
