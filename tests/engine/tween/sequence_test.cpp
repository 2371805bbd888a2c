/*
 * Tests how a sequence places tweens, intervals and callbacks on one timeline and plays them frame
 * by frame. The fixture's tweens write to its floats and log their start, completion and kill with
 * the frame number, so a test can compare both the values and the exact order of events. Time
 * advances through Step, at 0.02 s a frame, which is why the expected frames are timeline
 * positions divided by 0.02. Later tests cover loops, nesting, killing, dying targets and
 * callbacks that change the sequence while it plays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "test_engine.h"

namespace engine {
namespace {

class SequenceTest : public TestEngine {
  protected:
    std::vector<std::string> events;  // "name@frame"
    float a = 0, b = 0, c = 0;

    // Stamps the frame in which the callback runs, so events logged between steps carry the number
    // of the last frame stepped.
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::frameCount)); }
    // The tween keeps a reference to the variable, which must outlive it. Linear easing keeps
    // expected values simple: after 0.1 s of a 0.2 s tween to 1, the value is 0.5.
    Tween Linear(float& v, float end, float duration, const std::string& name) {
        return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Note(name + ".start"); })
            .OnComplete([this, name] { Note(name + ".complete"); })
            .OnKill([this, name] { Note(name + ".kill"); });
    }
    bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

TEST_F(SequenceTest, TimingTable) {
    // With frames of 0.02 s, frame k ends at k x 0.02 s.
    Sequence s = Sequence::Create()
                     .Append(Linear(a, 1, 0.2f, "a"))  // 0.1 .. 0.3 after the prepended interval
                     .Join(Linear(b, 1, 0.1f, "b"))    // 0.1 .. 0.2
                     .AppendInterval(0.1f)             // 0.3 .. 0.4
                     .Append(Linear(c, 1, 0.2f, "c"))  // 0.4 .. 0.6
                     .InsertCallback(0.3477f, [this] { Note("cb"); })
                     .AppendCallback([this] { Note("end"); })
                     .PrependInterval(0.1f)
                     .OnComplete([this] { Note("seq.complete"); });
    // The joined tween runs beside the first and adds no length: 0.1 + 0.2 + 0.1 + 0.2 = 0.6.
    EXPECT_NEAR(s.Duration(), 0.6f, 1e-6f);
    Step(40);
    // PrependInterval also shifts the callback that was inserted earlier: 0.3477 + 0.1 = 0.4477 s,
    // which lies between the ends of frame 22 (0.44) and frame 23 (0.46). A step that lands
    // exactly on a boundary counts as reaching it, hence a.start in frame 5. The children's kill
    // callbacks wait until the sequence itself has completed.
    EXPECT_EQ(events, (std::vector<std::string>{"a.start@5", "b.start@5", "b.complete@10", "a.complete@15",
                                                "c.start@20", "cb@23", "c.complete@30", "end@30", "seq.complete@30",
                                                "a.kill@30", "b.kill@30", "c.kill@30"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
}

TEST_F(SequenceTest, InsertedCallbackFiresInTheFrameThatCrossesIt) {
    int firedAt = -1;
    Sequence::Create().AppendInterval(1).InsertCallback(0.3477f, [&] { firedAt = Time::frameCount; });
    Step(17);
    EXPECT_EQ(firedAt, -1);  // 0.34 s
    Step(1);
    EXPECT_EQ(firedAt, 18);  // 0.36 s
    int atZero = -1;
    // A callback at time zero waits for the first step. The sequence is made after frame 18, so it
    // fires in frame 19 and not at creation.
    Sequence::Create().AppendInterval(1).InsertCallback(0, [&] { atZero = Time::frameCount; });
    Step(1);
    EXPECT_EQ(atZero, 19);
}

TEST_F(SequenceTest, ChildrenReadTheirStartWhenReached) {
    Sequence::Create()
        .Append(Tweens::To<float>([&] { return a; }, [&](float x) { a = x; }, 10.0f, 0.1f))
        .Append(Tweens::To<float>([&] { return a; }, [&](float x) { a = x; }, 5.0f, 0.1f).SetRelative());
    Step(20);
    // The second tween reads its start when its turn comes, at 10, and the relative 5 is added to
    // that. Had it read the start at creation it would have ended at 5.
    EXPECT_EQ(a, 15);
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndReplayCallbacks) {
    int cbs = 0, steps = 0;
    Sequence::Create()
        .Append(Linear(a, 1, 0.1f, "a"))
        .Append(Linear(b, 1, 0.1f, "b"))
        .AppendCallback([&] { ++cbs; })
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    // One cycle lasts 0.2 s, so 0.04 s remain for the second one: 0.04 / 0.1 = 0.4.
    Step(12);  // 0.24 s: second loop, 0.04 s into a; b back at its start
    EXPECT_NEAR(a, 0.4f, 1e-4f);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(cbs, 1);
    Step(33);
    EXPECT_EQ(cbs, 3);
    EXPECT_EQ(steps, 3);
    // rfind with position 0 tests for a prefix. The child's start callback runs again in each of
    // the three cycles.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("a.start", 0) == 0; }), 3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, YoyoSequenceEndsWhereItBegan) {
    int cbs = 0;
    Sequence::Create()
        .Append(Linear(a, 1, 0.1f, "a"))
        .Append(Linear(b, 1, 0.1f, "b"))
        .InsertCallback(0.15f, [&] { ++cbs; })
        .SetLoops(2, LoopType::Yoyo);
    // At 0.14 s of the timeline b is 0.04 s into its 0.1 s, while a, which lies wholly before that
    // point, still holds its end value.
    Step(13);  // 0.26 s: on the way back, at 0.14 s of the timeline
    EXPECT_EQ(a, 1);
    EXPECT_NEAR(b, 0.4f, 1e-4f);
    Step(12);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(cbs, 1);  // backward cycles fire no callbacks
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(SequenceTest, KillVersusComplete) {
    int cb = 0;
    Tween child = Linear(b, 1, 0.5f, "b");
    Sequence s = Sequence::Create()
                     .Append(Linear(a, 1, 0.5f, "a"))
                     .Append(child)
                     .InsertCallback(0.8f, [&] { ++cb; })
                     .OnKill([this] { Note("seq.kill"); });
    Step(5);
    // A plain kill freezes the values where they are: 0.1 s of 0.5 s gives 0.2. The sequence
    // reports its kill before its children do, and b reports one although it never started.
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_NEAR(a, 0.2f, 1e-4f);
    EXPECT_EQ(cb, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"a.start@1", "seq.kill@5", "a.kill@5", "b.kill@5"}));
    Step(50);
    EXPECT_NEAR(a, 0.2f, 1e-4f);

    events.clear();
    a = b = 0;
    // Made after frame 55 (5 + 50 steps), so five more steps bring the count to the 60 expected
    // below.
    Sequence t = Sequence::Create()
                     .Append(Linear(a, 1, 0.5f, "a"))
                     .Append(Linear(b, 1, 0.5f, "b"))
                     .InsertCallback(0.8f, [&] { ++cb; })
                     .OnComplete([this] { Note("seq.complete"); });
    Step(5);
    // Only 0.1 s has played, so b has not begun and the callback at 0.8 s is still ahead.
    // Completing runs through both instead of jumping over them.
    t.Complete();  // everything skipped still happens
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(cb, 1);
    EXPECT_TRUE(Has("b.start@60"));
    EXPECT_TRUE(Has("seq.complete@60"));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, NestedTweensBelongToTheirSequence) {
    Tween child = Linear(a, 1, 0.2f, "a");
    Sequence s = Sequence::Create().Append(child);
    EXPECT_TRUE(child.IsNested());
    // The refused tween adds nothing, so this sequence stays empty with a length of 0, while the
    // child remains with its first owner.
    Sequence other = Sequence::Create().Append(child);  // refused: already nested
    EXPECT_TRUE(log->Contains("Tween: a tween can belong to one sequence only"));
    EXPECT_NEAR(other.Duration(), 0, 1e-6f);
    // Direct control of a nested tween is ignored. Otherwise a child could drift away from the
    // timeline that drives it.
    child.Kill();  // control goes through the sequence
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    // Nested tweens are left out of the count, but the empty sequence is in it because no frame
    // has been stepped yet.
    EXPECT_EQ(Tweens::TotalActive(), 2);  // the two sequences
    Step(5);
    s.Pause();
    EXPECT_FALSE(child.IsPlaying());
    Step(5);
    // Five steps played and five were paused, so 0.1 s of the 0.2 s has passed.
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    s.Append(Linear(b, 1, 0.1f, "b"));  // refused once started
    EXPECT_TRUE(log->Contains("Tween: a sequence that has started cannot take more tweens"));

    // An endless child would give the timeline no end, so it counts with the length of a single
    // loop.
    Sequence endless = Sequence::Create().Append(Linear(c, 1, 0.1f, "c").SetLoops(-1));
    EXPECT_TRUE(log->Contains("Tween: endless loops inside a sequence play once"));
    EXPECT_NEAR(endless.Duration(), 0.1f, 1e-6f);
}

TEST_F(SequenceTest, NestedSequencesAndAWholeSequenceEase) {
    Sequence inner = Sequence::Create().Append(Linear(a, 1, 0.2f, "a")).AppendCallback([this] { Note("inner"); });
    // The inner sequence occupies 0.1 to 0.3 s of the outer one, so the callback at its end falls
    // in frame 15.
    Sequence::Create().AppendInterval(0.1f).Append(inner).Append(Linear(b, 1, 0.1f, "b"));
    Step(20);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(Has("inner@15"));

    c = 0;
    // The sequence's ease bends the timeline its children are read at. Halfway, OutQuad gives 1 -
    // 0.5^2 = 0.75, and the linear child shows that directly.
    Sequence::Create().Append(Linear(c, 1, 1, "c")).SetEase(Ease::OutQuad);
    Step(25);
    EXPECT_NEAR(c, 0.75f, 1e-3f);
}

TEST_F(SequenceTest, AChildWhoseTargetDiesStopsAloneAndTheSequencePlaysOn) {
    auto* go = GameObject::Create("icon");
    Sequence::Create()
        .Append(Linear(a, 1, 0.2f, "a").SetTarget(go->transform()))
        .Join(Linear(b, 1, 0.2f, "b"))
        .OnComplete([this] { Note("seq.complete"); });
    Step(5);
    // From here the getter and setter of the first tween are no longer called, so a keeps the 0.5
    // it reached after 0.1 s.
    DestroyImmediate(go);
    Step(10);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(Has("a.kill@6"));
    EXPECT_TRUE(Has("seq.complete@10"));
}

// A finished child is not visited again until the loop restarts: its target may be gone by then.
TEST_F(SequenceTest, AFinishedChildWhoseTargetDiesIsNotRewoundOnTheNextLoop) {
    auto* go = GameObject::Create("icon");
    int writes = 0;
    Sequence::Create()
        .Append(Tweens::To<float>([&] { return a; },
                                  [&](float x) {
                                      a = x;
                                      ++writes;
                                  },
                                  1.0f, 0.1f)
                    .SetTarget(go->transform()))
        .Append(Linear(b, 1, 0.2f, "b"))
        .SetLoops(-1);
    // After 0.16 s the first child, which ended at 0.1 s, has no more writes to make in this
    // cycle.
    Step(8);  // the first child is done, the second runs
    DestroyImmediate(go);
    const int before = writes;
    // Now at 0.44 s in total, which is 0.14 s into the second cycle of 0.3 s.
    Step(14);  // over the loop's end, into the second child again
    EXPECT_EQ(writes, before);
    EXPECT_GT(b, 0);
}

TEST_F(SequenceTest, KillBySequenceTargetAndDelayedStart) {
    auto* panel = GameObject::Create("panel");
    Sequence::Create().SetTarget(panel->transform()).SetDelay(0.1f).Append(Linear(a, 1, 0.2f, "a"));
    Step(5);
    EXPECT_EQ(a, 0);
    Step(5);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    // The target belongs to the sequence, so the sequence is the one match. The true argument
    // completes it before the kill, which takes a from 0.5 to 1.
    EXPECT_EQ(Tweens::Kill(panel->transform(), true), 1);
    EXPECT_EQ(a, 1);
}

TEST_F(SequenceTest, RestartPlaysFromTheTop) {
    // Without auto-kill off, the finished sequence would be gone and the handle could not restart
    // it.
    Sequence s = Sequence::Create().Append(Linear(a, 1, 0.1f, "a")).Append(Linear(b, 1, 0.1f, "b")).SetAutoKill(false);
    Step(10);
    EXPECT_EQ(b, 1);
    // The rewind takes effect in the call itself, before another frame is stepped.
    s.Restart();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    Step(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SequenceTest, CallbacksThatKillTheirOwnSequenceOrOthersAreSafe) {
    // Declared before it is assigned so that the callback can capture the handle by reference and
    // find the finished sequence in it.
    Sequence s;
    s = Sequence::Create()
            .Append(Linear(a, 1, 0.1f, "a"))
            .AppendCallback([&] { s.Kill(); })
            .Append(Linear(b, 1, 0.1f, "b"));
    Step(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(s.IsActive());

    // A tween's update kills tweens not yet stepped this frame, and its kill starts a new one.
    float x = 0, y = 0, z = 0;
    Tween later = Tweens::To<float>([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetId("later");
    Tween first = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    first.OnUpdate([&] { Tweens::Kill("later"); }).OnKill([&] {
        Tweens::To<float>([&] { return z; }, [&](float v) { z = v; }, 1.0f, 0.0f);
    });
    Step(1);
    EXPECT_FALSE(later.IsActive());
    // The kill callback creates a tween of zero length, which needs one more step to write its end
    // value.
    first.Kill();
    Step(1);
    EXPECT_EQ(z, 1);
}

TEST_F(SequenceTest, ChildCompletionKillingTheSequenceStopsTheRest) {
    Sequence s;
    // The first child completes in frame 5 and is stepped before the joined one. That leaves b
    // with four frames: 0.08 / 0.2 = 0.4, where a fifth would have made it 0.5.
    s = Sequence::Create().Append(Linear(a, 1, 0.1f, "a").OnComplete([&] { s.Kill(); })).Join(Linear(b, 1, 0.2f, "b"));
    Step(20);
    EXPECT_EQ(a, 1);
    EXPECT_NEAR(b, 0.4f, 1e-4f);  // killed before b's step of that frame
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace engine
