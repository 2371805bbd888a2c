/*
 * Checks routines, which the frame loop resumes, and tasks, which continue as soon as an awaited
 * task completes, along with timers, the main-thread queue and scene loading. Routines are mostly
 * started on a host component that is rebuilt for each test, and many write to the shared trace
 * list, so their progress can be read after each Step. A frame lasts 0.02 s here, and frame
 * numbers count from 1 after a reset. Several task tests complete the awaited task by hand through
 * TaskCompletionSource.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "test_engine.h"

namespace engine {
namespace {

struct Host : Component {};

std::vector<std::string> trace;

// Leaves one trace entry per stage: at the start, after a timed wait and one frame later. The size
// of trace therefore tells how far the routine got.
Routine Steps(float seconds) {
    trace.push_back("begin");
    co_await Wait::Seconds(seconds);
    trace.push_back("after " + std::to_string(Time::frameCount));
    co_await Wait::NextFrame();
    trace.push_back("end " + std::to_string(Time::frameCount));
}

class RoutineTest : public TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        trace.clear();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndSecondsCountFromTheNextFrame) {
    host->StartRoutine(Steps(0.1f));
    ASSERT_EQ(trace, std::vector<std::string>{"begin"});
    // The wait is measured over the frames after the start: 5 x 0.02 s reaches 0.1 s in frame 5,
    // and the next-frame wait then ends in frame 6.
    Step(4);
    EXPECT_EQ(trace.size(), 1u) << "0.08 s have passed";
    Step(1);
    EXPECT_EQ(trace.back(), "after 5");
    Step(1);
    EXPECT_EQ(trace.back(), "end 6");
}

TEST_F(RoutineTest, WaitResolutionTable) {
    struct Case {
        const char* name;
        std::function<WaitSpec()> wait;
        float timeScale;
        int framesUntilResume;  // -1: never within 20 frames
    };
    bool flag = false;
    // At 0.02 s a frame, 0.06 real seconds take 3 frames; at half speed each frame counts 0.01 s,
    // so 0.06 scaled seconds take 6. The flag is never set, so the Until case stays waiting.
    std::vector<Case> cases = {
        {"next frame", [] { return Wait::NextFrame(); }, 1, 1},
        {"zero seconds is the next frame", [] { return Wait::Seconds(0); }, 1, 1},
        {"scaled seconds at scale 0 never end", [] { return Wait::Seconds(0.02); }, 0, -1},
        {"real seconds ignore the scale", [] { return Wait::RealSeconds(0.06); }, 0, 3},
        {"half speed doubles a scaled wait", [] { return Wait::Seconds(0.06); }, 0.5f, 6},
        {"until is tested from the next frame", [&] { return Wait::Until([&] { return flag; }); }, 1, -1},
        {"end of frame resumes in the same frame", [] { return Wait::EndOfFrame(); }, 1, 0},
    };
    for (auto& c : cases) {
        Engine::Reset();
        host = GameObject::Create("Host")->AddComponent<Host>();
        SetTimeScale(c.timeScale);
        // Stays at -2 when the routine never resumes, a value no frame number takes.
        int resumedAt = -2;
        // The wait and the output pointer are parameters because a coroutine copies those into its
        // frame, whereas captures would stay in the closure.
        auto body = [](std::function<WaitSpec()> w, int* at) -> Routine {
            co_await w();
            *at = Time::frameCount;
        };
        if (c.framesUntilResume == 0) {
            // Started inside a frame so the end of that frame is the resume point.
            struct Starter : Component {
                std::function<void()> go;
                void Update() override {
                    if (go) go();
                    go = nullptr;
                }
            };
            auto* s = GameObject::Create("S")->AddComponent<Starter>();
            // Runs during the Update of frame 1 and is then cleared, so one routine starts. A
            // resume at the end of that frame stores 1; a resume in the next would store 2.
            s->go = [&] { s->StartRoutine(body(c.wait, &resumedAt)); };
            Step(2);
            EXPECT_EQ(resumedAt, 1) << c.name;
            continue;
        }
        host->StartRoutine(body(c.wait, &resumedAt));
        Step(20);
        int expected = c.framesUntilResume < 0 ? -2 : c.framesUntilResume;
        EXPECT_EQ(resumedAt, expected) << c.name;
    }
}

TEST_F(RoutineTest, DeactivationStopsAndRestartContinuesWhereItStopped) {
    Routine r = host->StartRoutine(Steps(0.04f));
    Step(1);
    // Deactivating drops the pending 0.04 s wait but keeps the routine's position, which is why it
    // can be started again later and goes on after that wait.
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(r.IsRunning());
    Step(10);
    EXPECT_EQ(trace.size(), 1u);
    host->gameObject()->SetActive(true);
    host->StartRoutine(r);
    EXPECT_EQ(trace.size(), 2u) << "the dropped wait is skipped: it continues at once";
    Step(1);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_TRUE(r.IsDone());
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    host->StartRoutine(Steps(0.02f));
    // Only the component is disabled, not its object. The 0.02 s wait ends in frame 1 and the
    // next-frame wait in frame 2, giving all three entries.
    host->SetEnabled(false);
    Step(2);
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    host->StartRoutine(Steps(0.1f));
    Destroy(host->gameObject());
    Step(5);
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(RoutineScheduler::I().WaitingCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineAndExceptionsEndOnlyTheirChain) {
    auto child = []() -> Routine {
        trace.push_back("child");
        co_await Wait::NextFrame();
        throw std::runtime_error("boom");
    };
    // Captures of a coroutine lambda live in the closure, not in the frame, so both lambdas stay
    // named locals while the routine runs.
    auto parent = [&child]() -> Routine {
        co_await child();
        trace.push_back("parent after child");
    };
    host->StartRoutine(parent());
    Step(3);
    // The exception ends the child only; the parent sees its child finished and goes on.
    EXPECT_EQ(trace, (std::vector<std::string>{"child", "parent after child"}));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Exception in routine: boom"));
}

TEST_F(RoutineTest, InvokeRepeatingAndCancel) {
    int n = 0;
    host->InvokeRepeating([&] { ++n; }, 0.1f, 0.1f, "tick");
    AdvanceSeconds(0.3f);
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(host->IsInvoking("tick"));
    host->CancelInvoke("tick");
    AdvanceSeconds(0.3f);
    EXPECT_EQ(n, 3);
}

Task<int> Twice(Task<int> in) {
    int v = co_await in;
    co_return v * 2;
}

Task<int> Failing() {
    co_await Wait::NextFrame();
    throw std::runtime_error("load failed");
}

Task<void> Chain(bool* reached) {
    int v = co_await Failing();
    (void)v;
    *reached = true;
}

TEST_F(RoutineTest, TasksContinueOnCompletionAndFaultsEndTheChainLoggedOnce) {
    TaskCompletionSource<int> src;
    Task<int> doubled = Twice(src.task());
    EXPECT_FALSE(doubled.IsCompleted());
    // Completion runs the waiting coroutine inside TrySetResult, so doubled holds 21 * 2 = 42 with
    // no Step in between.
    src.TrySetResult(21);
    ASSERT_TRUE(doubled.IsCompleted());
    EXPECT_EQ(doubled.Result(), 42);

    bool reached = false;
    Task<void> chain = Chain(&reached);
    Step(3);
    EXPECT_TRUE(chain.IsFaulted());
    EXPECT_FALSE(reached);
    // The exception passes through both the inner and the outer task, yet it is logged a single
    // time.
    EXPECT_EQ(log->Count("load failed"), 1);
}

// A request still in flight when the engine resets: the awaiting frames (a chain of two) are destroyed, their locals
// released, and a completion arriving afterwards resumes nothing.
TEST_F(RoutineTest, ResetFreesTaskFramesWaitingOnAnUnfinishedTask) {
    // Held by pointer so the source can outlive the reset, complete afterwards and then be
    // released within the test.
    auto src = std::make_unique<TaskCompletionSource<int>>();
    auto alive = std::make_shared<int>(0);
    bool resumed = false;
    auto inner = [](Task<int> t, std::shared_ptr<int> keep, bool* r) -> Task<int> {
        int v = co_await t;
        *r = true;
        co_return v + *keep;
    };
    auto outer = [](Task<int> t, bool* r) -> Task<void> {
        co_await t;
        *r = true;
    };
    Task<void> chain = outer(inner(src->task(), alive, &resumed), &resumed);
    // The inner frame waits for the source's task and the outer one for the inner. The shared
    // integer is held by the test and by the inner frame's keep.
    EXPECT_EQ(detail::SuspendedTaskFrameCount(), 2u);
    EXPECT_EQ(alive.use_count(), 2);

    Engine::Reset();
    EXPECT_EQ(detail::SuspendedTaskFrameCount(), 0u);
    EXPECT_EQ(alive.use_count(), 1) << "the waiting frame's locals are released";
    src->TrySetResult(1);
    src.reset();
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(chain.IsCompleted());
}

// A continuation waits inside the state it awaits: a task that never completes must still be freed with its last
// holder, and one that completes still runs it.
TEST_F(RoutineTest, ContinuationDoesNotKeepItsUnfinishedTaskAlive) {
    auto alive = std::make_shared<int>(0);
    int seen = 0;
    {
        TaskCompletionSource<int> never;
        never.task().ContinueWith([alive](const Task<int>&) {});
        TaskCompletionSource<int> later;
        later.task().ContinueWith([alive, &seen](const Task<int>& t) { seen = t.Result(); });
        EXPECT_EQ(alive.use_count(), 3);
        later.TrySetResult(5);
    }
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(alive.use_count(), 1) << "the unfinished task and its continuation are freed";
}

TEST_F(RoutineTest, RoutineAwaitsTask) {
    TaskCompletionSource<int> src;
    int got = 0;
    auto r = [](Task<int> t, int* out) -> Routine { *out = co_await t; };
    host->StartRoutine(r(src.task(), &got));
    Step(2);
    // Unlike a task, the routine does not continue inside TrySetResult; it picks up the value in
    // the next frame.
    src.TrySetResult(7);
    EXPECT_EQ(got, 0) << "a routine is resumed by the frame loop";
    Step(1);
    EXPECT_EQ(got, 7);
}

TEST_F(RoutineTest, TaskWaitCancelledWhenGuardIsDestroyed) {
    auto* overlay = GameObject::Create("Overlay");
    bool after = false;
    auto t = [](GameObject* g, bool* a) -> Task<void> {
        // Unguarded, this wait would last 10 / 0.02 = 500 frames. Destroying the overlay faults
        // the task instead, so the assignment below is skipped, and this kind of fault is not
        // logged.
        co_await Wait::Seconds(10).CancelIfDestroyed(g);
        *a = true;
    }(overlay, &after);
    Destroy(overlay);
    Step(3);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_FALSE(after);
    EXPECT_EQ(log->Count("canceled"), 0);
}

TEST_F(RoutineTest, MainThreadQueueRunsInOrderAndActionsMayEnqueueMore) {
    std::vector<int> order;
    auto& q = MainThreadQueue::I();
    q.Enqueue([&] {
        order.push_back(1);
        // Queued behind the action that pushes 2, but still run in the same Step.
        q.Enqueue([&] { order.push_back(3); });
    });
    q.Enqueue([&] { order.push_back(2); });
    Step(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, AsyncSceneLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    bool built = false;
    SceneManager::Register(3, "Gameplay", [&] {
        built = true;
        GameObject::Create("GameSceneRoot");
    });
    auto op = SceneManager::LoadSceneAsync(3, LoadSceneMode::Additive);
    // Set before the first Step, so the load cannot activate: it stops at 0.9 with the builder not
    // yet run, and completes in the frame after the flag is allowed.
    op->allowSceneActivation = false;
    Step(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_FALSE(built);
    op->allowSceneActivation = true;
    Step(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(SceneManager::IsSceneLoaded(3));
    EXPECT_NE(GameObject::Find("GameSceneRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Host"), nullptr) << "additive keeps the current scene";
}

TEST_F(RoutineTest, SingleLoadReplacesTheSceneButKeepsPersistentObjects) {
    auto* keep = GameObject::Create("Manager");
    DontDestroyOnLoad(keep);
    SceneManager::Register(2, "Main", [] { GameObject::Create("MainRoot"); });
    SceneManager::LoadScene(2);
    EXPECT_EQ(GameObject::Find("Host"), nullptr);
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Main");
    // The persistent Manager is not counted among the active scene's roots, which leaves MainRoot
    // alone.
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().size(), 1u);
}

}  // namespace
}  // namespace engine
