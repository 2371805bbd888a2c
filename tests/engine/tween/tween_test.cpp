/*
 * Covers the single tween: easing, delay, loops, callbacks, clocks, control by handle, target or
 * id, and the pool behind the handles. Most tests animate the fixture's one float through a getter
 * and setter and log the lifecycle callbacks into a list, then step frames of 0.02 s and compare
 * value and order. A tween takes its first step in a frame after its creation, which leaves room
 * to chain settings on the returned handle. The remaining tests cover its place among update, late
 * update and routines, and what an engine reset clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/tween/tweens.h"
#include "test_engine.h"

namespace engine {
namespace {

class TweenTest : public TestEngine {
  protected:
    // Shared by the tweens that FloatTo makes, so tests that run several in a row set it back
    // first.
    float value = 0;
    std::vector<std::string> calls;

    // The start is not passed in: the getter supplies it when the tween begins.
    Tween FloatTo(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // The callbacks attach to the tween itself and not to this copy of the handle, so a caller may
    // ignore the result.
    Tween Recorded(Tween t) {
        return t.OnStart([this] { calls.push_back("start"); })
            .OnStepComplete([this] { calls.push_back("step"); })
            .OnComplete([this] { calls.push_back("complete"); })
            .OnKill([this] { calls.push_back("kill"); });
    }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
    Tween t = FloatTo(10, 1);
    Step(25);
    EXPECT_NEAR(value, 7.5f, 1e-3f);  // OutQuad(0.5) = 0.75
    // Compared exactly, because the last step has to land on the end value without rounding error.
    Step(25);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());  // auto-killed on completion
}

TEST_F(TweenTest, CallbackOrderOverLoops) {
    int updates = 0;
    Recorded(FloatTo(1, 0.1f).SetLoops(3).SetEase(Ease::Linear)).OnUpdate([&] { ++updates; });
    Step(15);
    // The step callback runs at the end of each loop, the last one included, and comes before the
    // completion.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "step", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 15);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItBegins) {
    Recorded(FloatTo(10, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear));
    // 0.08 s, still inside the delay of 0.1 s, so not even the start callback has run.
    Step(4);
    EXPECT_TRUE(calls.empty());
    value = 5;  // changed during the delay: the tween starts from here
    Step(2);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_NEAR(value, 5.5f, 1e-3f);  // 0.02 s of 0.2 s played from 5 to 10
    Step(10);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, LoopTypesTable) {
    struct Case {
        LoopType type;
        int loops;
        float atEnd;
        float afterOneAndAHalf;
    } cases[] = {
        {LoopType::Restart, 2, 10, 5},
        {LoopType::Yoyo, 2, 0, 5},  // an even yoyo ends where it began
        {LoopType::Yoyo, 3, 10, 5},
        {LoopType::Incremental, 2, 20, 15},
    };
    for (const auto& c : cases) {
        value = 0;
        FloatTo(10, 0.2f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        // 0.3 s is one and a half loops. Incremental starts its second loop where the first ended,
        // so it shows 10 + 5 = 15, while the other kinds show 5.
        Step(15);
        EXPECT_NEAR(value, c.afterOneAndAHalf, 1e-3f) << static_cast<int>(c.type) << " x" << c.loops;
        // Steps well past the end, which also shows that the final value holds once the tween is
        // gone.
        Step(c.loops * 10);
        EXPECT_NEAR(value, c.atEnd, 1e-5f) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(Tweens::TotalActive(), 0);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Tween t = Recorded(FloatTo(1, 0.1f).SetLoops(-1, LoopType::Yoyo));
    Step(100);
    EXPECT_TRUE(t.IsPlaying());
    // 2 s divided by loops of 0.1 s.
    EXPECT_EQ(t.CompletedLoops(), 20);
    t.Complete();  // ignored for endless tweens
    EXPECT_TRUE(t.IsPlaying());
    t.Kill(true);  // only kills
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 0);
    EXPECT_EQ(calls.back(), "kill");
}

TEST_F(TweenTest, RelativeAndFrom) {
    value = 3;
    // The end becomes an offset from the value at the start: 3 + 2 = 5.
    FloatTo(2, 0.1f).SetRelative();
    Step(5);
    EXPECT_EQ(value, 5);

    value = 3;
    FloatTo(8, 0.1f).From();  // from 8 back to the current 3; jumps at once
    EXPECT_EQ(value, 8);
    Step(5);
    EXPECT_EQ(value, 3);

    value = 3;
    // With a given start the end stays the 10 that was asked for, whereas From without a value
    // swaps the two.
    FloatTo(10, 0.1f).From(1.0f);
    EXPECT_EQ(value, 1);
    Step(5);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, ZeroAndNegativeDurationsCompleteInTheFirstStep) {
    // Both lengths behave alike: the whole set of callbacks still runs, within a single step.
    for (float d : {0.0f, -1.0f}) {
        calls.clear();
        value = 0;
        Recorded(FloatTo(4, d));
        EXPECT_EQ(value, 0);  // not at creation: settings can still be chained
        Step(1);
        EXPECT_EQ(value, 4);
        EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    }
    value = 0;
    // Both loops fit in the one step, and the second leads back to the start.
    FloatTo(4, 0).SetLoops(2, LoopType::Yoyo);
    Step(1);
    EXPECT_EQ(value, 0);
}

TEST_F(TweenTest, KillVersusComplete) {
    Tween a = Recorded(FloatTo(10, 1).SetEase(Ease::Linear));
    Step(25);
    a.Kill();
    EXPECT_NEAR(value, 5, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "kill"}));
    Step(10);
    EXPECT_NEAR(value, 5, 1e-3f);

    calls.clear();
    // Starts from the 5 where the killed tween left the value. Kill with true finishes it first,
    // so the end value and the completion callback come before the kill.
    Tween b = Recorded(FloatTo(0, 1));
    Step(5);
    b.Kill(true);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));

    // Complete before the first step still begins the tween (start values, OnStart) and ends it.
    calls.clear();
    // The delay of 2 s is skipped as well.
    Tween c = Recorded(FloatTo(7, 1).SetDelay(2));
    c.Complete();
    EXPECT_EQ(value, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_FALSE(c.IsActive());
}

TEST_F(TweenTest, PauseRestartAndAutoKillOff) {
    Tween t = Recorded(FloatTo(10, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f).SetAutoKill(false));
    // Five of these frames are the delay and five are half of the tween.
    Step(10);
    EXPECT_NEAR(value, 5, 1e-3f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(10);
    EXPECT_NEAR(value, 5, 1e-3f);
    t.Play();
    Step(10);
    EXPECT_EQ(value, 10);
    // With auto-kill off a finished tween stays usable: active and complete, but not playing.
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());

    calls.clear();
    t.Restart();  // back to the start values at once, delay waited again
    EXPECT_EQ(value, 0);
    // 0.08 s, so the delay is being waited a second time.
    Step(4);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(calls.empty());
    Step(16);
    EXPECT_EQ(value, 10);
    // No kill at the end, since the tween outlives its completion.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete"}));

    // The false argument leaves out the delay, so five frames already reach the halfway value.
    t.Restart(false);
    Step(5);
    EXPECT_NEAR(value, 5, 1e-3f);
}

TEST_F(TweenTest, ControlByTargetAndId) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    float va = 0, vb = 0, vc = 0;
    // The setters hold references to the caller's floats, which therefore have to outlive the
    // tweens.
    auto make = [](float& v) { return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f); };
    make(va).SetTarget(a->transform());
    make(vb).SetTarget(b->transform()).SetId("ComboBar");
    make(vc).SetId("ComboBar");
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));
    EXPECT_FALSE(Tweens::IsTweening(a));  // the target is the component, not its object
    EXPECT_EQ(Tweens::Pause("ComboBar"), 2);
    // With true the question is whether a match is playing; without it a paused tween counts too.
    EXPECT_FALSE(Tweens::IsTweening("ComboBar", true));
    EXPECT_TRUE(Tweens::IsTweening("ComboBar"));
    Step(10);
    EXPECT_GT(va, 0);
    EXPECT_EQ(vb, 0);
    EXPECT_EQ(Tweens::Play(b->transform()), 1);
    // Completing also auto-kills this tween, so the kill by id further down finds one match and
    // not two.
    EXPECT_EQ(Tweens::Complete(b->transform()), 1);
    EXPECT_EQ(vb, 1);
    // The remaining tween was paused at 0, and completing it works without resuming it.
    EXPECT_EQ(Tweens::Kill("ComboBar", true), 1);
    EXPECT_EQ(vc, 1);
    EXPECT_EQ(Tweens::Kill(a->transform()), 1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
}

TEST_F(TweenTest, RestartByIdIncludesTheDelay) {
    FloatTo(10, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f).SetId("x").SetAutoKill(false);
    Step(20);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(Tweens::Restart("x"), 1);
    Step(5);
    EXPECT_EQ(value, 0);
    Step(5);
    EXPECT_NEAR(value, 5, 1e-3f);
}

TEST_F(TweenTest, DestroyedTargetEndsSilentlyWithoutTouchingIt) {
    auto* go = GameObject::Create("popup");
    Transform* tr = go->transform();
    int writes = 0;
    // Both functions use the raw transform pointer. The target set below is what tells the tween
    // to stop before that pointer goes bad.
    Tween t = Tweens::To<float>([&] { return tr->localPosition().x; },
                                [&](float x) {
                                    ++writes;
                                    tr->SetLocalPosition({x, 0, 0});
                                },
                                5.0f, 1.0f)
                  .SetTarget(tr);
    Recorded(t);
    Step(5);
    int before = writes;
    DestroyImmediate(go);
    Step(5);
    // The unchanged count shows that the setter was not called after the object was destroyed.
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, std::vector<std::string>{"start"});  // neither complete nor kill
    t.Complete();                                         // a dead handle is a no-op
    t.Restart();
}

TEST_F(TweenTest, DeferredDestroyKeepsTheTargetUntilTheFrameEnds) {
    auto* go = GameObject::Create("popup");
    Transform* tr = go->transform();
    Tween t = Tweens::To<float>([&] { return tr->localPosition().x; },
                                [&](float x) {
                                    tr->SetLocalPosition({x, 0, 0});
                                },
                                5.0f, 1.0f)
                  .SetTarget(tr);
    Destroy(go);
    Step(1);  // still alive in this frame's tween phase; gone after it
    Step(1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ClocksAndGlobalScales) {
    float scaled = 0, unscaled = 0, fixed = 0;
    auto make = [](float& v) {
        // 100 units in 100 s is one unit a second, so each value reads as the seconds its clock
        // has run.
        return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 100.0f, 100.0f);
    };
    make(scaled).SetEase(Ease::Linear);
    make(unscaled).SetEase(Ease::Linear).SetUpdate(true);
    make(fixed).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Fixed);
    // For one second the engine's time stands still, and just the tween on the unscaled clock
    // moves.
    SetTimeScale(0);
    Step(50);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(fixed, 0);
    EXPECT_NEAR(unscaled, 1, 1e-4f);

    // The speed-up: both tween scales and the engine's at 1.25.
    SetTimeScale(1.25f);
    Tweens::timeScale = 1.25f;
    Tweens::unscaledTimeScale = 1.25f;
    // The scaled clock takes the engine's factor and the tween factor: 1 x 1.25 x 1.25 = 1.5625.
    // The unscaled one ignores the engine's and multiplies the two tween factors, with the same
    // result on top of its first second.
    Step(50);
    EXPECT_NEAR(scaled, 1.5625f, 1e-3f);
    EXPECT_NEAR(unscaled, 1 + 1.5625f, 1e-3f);
    EXPECT_NEAR(fixed, 1.5625f, 0.03f);  // whole fixed steps only
}

// Samples the watched float in both phases, so each frame adds two entries: the value before the
// tweens step and the value after.
struct Reader : Component {
    float* value = nullptr;
    std::vector<float> seen;
    void Update() override { seen.push_back(*value); }
    void LateUpdate() override { seen.push_back(*value); }
};

TEST_F(TweenTest, TweensStepAfterUpdateAndBeforeLateUpdate) {
    auto* r = GameObject::Create("r")->AddComponent<Reader>();
    // Has to be set before the first step, because both update methods read through this pointer.
    r->value = &value;
    FloatTo(1, 0.1f).SetEase(Ease::Linear);
    Step(1);
    ASSERT_EQ(r->seen.size(), 2u);
    EXPECT_EQ(r->seen[0], 0);
    EXPECT_NEAR(r->seen[1], 0.2f, 1e-5f);
}

TEST_F(TweenTest, TweenCreatedInACallbackStepsNextFrame) {
    float second = 0;
    // The zero length makes the callback run in the middle of the first step. The tween it creates
    // is left for the next frame and so is still at 0 after this one.
    FloatTo(1, 0).OnComplete([&] {
        Tweens::To<float>([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.1f).SetEase(Ease::Linear);
    });
    Step(1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(second, 0);
    Step(1);
    EXPECT_NEAR(second, 0.2f, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayKillOrReplaceTheirOwnTween) {
    Tween t;
    t = FloatTo(1, 1).OnUpdate([&] {
        // Replaces the very callback that is running and then kills the tween, so the step in
        // progress must cope with both changes.
        t.OnUpdate(nullptr);
        t.Kill();
    });
    Step(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_GT(value, 0);
}

TEST_F(TweenTest, ValueKinds) {
    int count = 0;
    Tweens::Int(10, 20, 0.1f, [&](int v) { count = v; }).SetEase(Ease::Linear);
    float f = 0;
    Tweens::Float(1, -1, 0.1f, [&](float v) { f = v; }).SetEase(Ease::Linear);
    Vector3 v3;
    Tweens::To<Vector3>([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{1, 2, 3}, 0.1f).SetEase(Ease::Linear);
    Vector2 v2;
    // Has no ease set, so its middle value follows the default OutQuad; snapping makes whole
    // numbers of it there and at the end.
    Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{1.4f, 2.6f}, 0.1f).SetSnapping();
    Color c = Color::white();
    Tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::clear(), 0.1f).SetEase(Ease::Linear);
    Quaternion q;
    Tweens::To<Quaternion>([&] { return q; }, [&](Quaternion x) { q = x; }, Quaternion::Euler(0, 90, 0), 0.1f)
        .SetEase(Ease::Linear);
    // 0.04 s of 0.1 s is a fraction of 0.4: the integer is at 10 + 4 = 14, the float at 1 - 0.8 =
    // 0.2 and the rotation at 36 of 90 degrees.
    Step(2);
    EXPECT_EQ(count, 14);
    EXPECT_NEAR(f, 0.2f, 1e-4f);
    EXPECT_NEAR(v3.z, 1.2f, 1e-4f);
    EXPECT_NEAR(c.a, 0.6f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 36, 0)), 0, 0.01f);
    EXPECT_EQ(v2.x, std::round(v2.x));
    Step(3);
    EXPECT_EQ(count, 20);
    EXPECT_EQ(f, -1);
    EXPECT_EQ(v3, (Vector3{1, 2, 3}));
    EXPECT_EQ(v2, (Vector2{1, 3}));
    EXPECT_EQ(c, Color::clear());
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 90, 0)), 0, 0.01f);
}

TEST_F(TweenTest, CurveEase) {
    // The curve's value is used as progress without a clamp, so 1.5 at half time puts the value at
    // 15, beyond its end of 10.
    FloatTo(10, 1).SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}}));
    Step(25);
    EXPECT_NEAR(value, 15, 1e-3f);
    Step(25);
    EXPECT_NEAR(value, 10, 1e-4f);
}

TEST_F(TweenTest, DelayedCallsRunOnTheirClockAndDoNotCancelEachOther) {
    int a = 0, b = 0;
    Tweens::DelayedCall(0.1f, [&] { ++a; });
    // The true argument selects the unscaled clock. At time scale 0.5, five frames are 0.1 s for
    // this call but 0.05 s for the first one.
    Tween later = Tweens::DelayedCall(
        0.1f, [&] { ++b; }, true);
    SetTimeScale(0.5f);
    Step(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Step(5);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(later.IsActive());
    int c = 0;
    Tween stopped = Tweens::DelayedCall(0.1f, [&] { ++c; });
    // Killing the handle cancels the call, because it is an ordinary tween that has not finished.
    stopped.Kill();
    Step(20);
    EXPECT_EQ(c, 0);
}

TEST_F(TweenTest, HandlesOfKilledTweensStayDeadWhenSlotsAreReused) {
    Tween old = FloatTo(1, 1);
    old.Kill();
    Step(1);
    Tween fresh = FloatTo(2, 1);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    // The stale handle must not reach a newer tween that may occupy its old slot.
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, CapacityIsAHintThePoolGrowsBeyond) {
    // The two numbers are added up in the reported capacity.
    Tweens::SetCapacity(5000, 5000);
    EXPECT_EQ(Tweens::Capacity(), 10000);
    Tweens::SetCapacity(2, 0);
    // Sized up front, since the setters refer to the elements and a growing vector would move
    // them.
    std::vector<float> values(50, 0);
    for (auto& v : values) Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.1f);
    EXPECT_EQ(Tweens::TotalActive(), 50);
    Step(5);
    for (float v : values) EXPECT_EQ(v, 1);
}

TEST_F(TweenTest, EngineResetKillsSilentlyAndRestoresSettings) {
    Recorded(FloatTo(1, 1));
    Tweens::timeScale = 2;
    Step(1);
    // Unlike Kill, the reset runs no kill callback, and it puts the static time scale back to 1.
    Engine::Reset();
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_EQ(Tweens::TotalActive(), 0);
    EXPECT_EQ(Tweens::timeScale, 1);
    Tween before = FloatTo(1, 1);
    Engine::Reset();
    // Made after the reset, so it shows that tweens are stepped again; its zero length needs one
    // step.
    Tween after = FloatTo(5, 0);      // the frame hook comes back with the next tween
    EXPECT_FALSE(before.IsActive());  // same slot, new generation
    EXPECT_TRUE(after.IsActive());
    Step(1);
    EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Suspends its routine until the tween is over and notes the frame in which it continues; -1 means
// it has not yet.
struct Waiter : Component {
    Tween tween;
    int resumedAt = -1;
    Routine Run() {
        co_await tween.WaitForCompletion();
        resumedAt = Time::frameCount;
    }
};

TEST_F(TweenTest, RoutinesCanWaitForATween) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // Assigned before the routine starts, because the routine waits on this handle.
    w->tween = FloatTo(1, 0.1f);
    w->StartRoutine(w->Run());
    Step(5);  // completes in frame 5's tween phase, after the routines ran
    EXPECT_EQ(w->resumedAt, -1);
    Step(1);
    EXPECT_EQ(w->resumedAt, 6);
}

TEST_F(TweenTest, RestartFromOnCompleteKeepsTheTweenAlive) {
    int completions = 0;
    Tween t;
    t = FloatTo(1, 0.1f).OnComplete([&] {
        // Restarting from the completion callback must win over the auto-kill that would follow.
        // The third completion does not restart, so the tween ends there, after 15 of the 30
        // frames.
        if (++completions < 3) t.Restart();
    });
    Step(30);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine
