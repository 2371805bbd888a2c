/*
 * Drives the frame: a tick advances the clocks, then calls the world, the routine scheduler and
 * the hooks in a fixed order. The hook list and the unspent fixed-step time live in one
 * function-local state shared by the calls here. Focus, pause and quit collect handles to the
 * active components, call them, and then raise the matching application event.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};

struct LoopState {
    std::vector<Hook> hooks;
    int nextId = 1;
    float fixedAccumulator = 0;
};

LoopState& L() {
    static LoopState s;
    return s;
}

// Because of the copy, a hook removed by an earlier hook of the same phase still runs this time,
// and one added waits for the next run of the phase.
void RunHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<Hook> list;
    for (auto& h : L().hooks)
        if (h.phase == phase) list.push_back(h);
    for (auto& h : list) h.fn();
}

// Logs a std::exception under the phase's name and lets the tick carry on with its next step.
template <typename F>
void Guarded(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + where + ": " + e.what());
    }
}

}  // namespace

int Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    auto& s = L();
    int id = s.nextId++;
    Hook h{id, phase, order, std::move(fn)};
    // upper_bound lands after hooks of equal order, which keeps registration order among ties:
    // with orders 0, 0, 5 a new 0 goes in at index 2.
    auto it = std::upper_bound(s.hooks.begin(), s.hooks.end(), h,
                               [](const Hook& a, const Hook& b) { return a.order < b.order; });
    s.hooks.insert(it, std::move(h));
    return id;
}

void Engine::RemoveHook(int id) {
    auto& v = L().hooks;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Hook& h) { return h.id == id; }), v.end());
}

bool Engine::InFrame() { return World::I().inFrame; }

void Engine::Tick(float unscaledDelta) {
    World& w = World::I();
    RoutineScheduler& sched = RoutineScheduler::I();
    w.inFrame = true;

    // 1. time
    unscaledDelta = std::max(0.0f, unscaledDelta);
    ++Time::frameCount;
    Time::unscaledDeltaTime = unscaledDelta;
    // The clamp comes before the scale: a 0.5 s frame with a maximum of 0.1 and a scale of 2 gives
    // 0.2. The unscaled clocks still take the full 0.5.
    Time::deltaTime = std::min(unscaledDelta, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);
    // The first frame seeds the average; later ones move it a fifth of the way, so 0.020 with a
    // new delta of 0.030 becomes 0.022.
    Time::smoothDeltaTime = Time::frameCount == 1
                                ? Time::deltaTime
                                : Time::smoothDeltaTime + (Time::deltaTime - Time::smoothDeltaTime) * 0.2f;
    Time::time += Time::deltaTime;
    Time::unscaledTime += unscaledDelta;
    // Summed in double and then narrowed, so small deltas are not lost to float rounding as the
    // total grows.
    Time::realtimeSinceStartupAsDouble += unscaledDelta;
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeSinceStartupAsDouble);
    Time::timeSinceLevelLoad += Time::deltaTime;
    MainThreadQueue::I().Drain();
    RunHooks(FramePhase::BeginFrame);

    // 2. fixed steps
    if (Time::timeScale > 0) {
        L().fixedAccumulator += Time::deltaTime;
        int steps = 0;
        const float step = Time::fixedDeltaTime;
        // The tolerance lets a remainder that rounding left just under a step count as a whole
        // one. With a step of 0.02, 0.05 accumulated runs two steps and leaves 0.01.
        while (L().fixedAccumulator + 1e-6f >= step && steps < Time::maxFixedStepsPerFrame) {
            L().fixedAccumulator -= step;
            ++steps;
            Time::inFixedTimeStep = true;
            Time::fixedTime += step;
            float frameDelta = Time::deltaTime;
            // Code run inside a fixed step reads the step as its deltaTime; the frame's own value
            // is put back after each step for the later phases.
            Time::deltaTime = step;
            w.RunStarts();
            Guarded("FixedUpdate", [&] { w.RunPhase(UpdatePhase::Fixed); });
            RunHooks(FramePhase::FixedStep);
            sched.PollFixed();
            Time::deltaTime = frameDelta;
            Time::inFixedTimeStep = false;
        }
        // At the step cap, no more than one step of backlog carries over: 0.3 left at a step of
        // 0.02 becomes 0.02, so a slow frame does not burden the following ones.
        if (steps == Time::maxFixedStepsPerFrame) L().fixedAccumulator = std::min(L().fixedAccumulator, step);
        // The tolerance in the loop can take the remainder slightly below zero.
        if (L().fixedAccumulator < 0) L().fixedAccumulator = 0;
    }

    // 3. update
    w.RunStarts();
    Guarded("Update", [&] { w.RunPhase(UpdatePhase::Update); });
    sched.PollFrame();
    RunHooks(FramePhase::AfterUpdate);
    w.TickDelayedDestroys();

    // 4. late update
    Guarded("LateUpdate", [&] { w.RunPhase(UpdatePhase::Late); });
    RunHooks(FramePhase::AfterLateUpdate);

    // 5. drawing and end of frame
    RunHooks(FramePhase::Render);
    sched.PollEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    SceneManager::ProcessPending();
    w.FlushDestroys();
    w.CompactLists();
    w.inFrame = false;
}

void Engine::Run(float seconds, float dt) {
    // The slack keeps a sum that rounding left a hair under `seconds` from adding a frame; 1 s at
    // 0.25 runs four.
    for (double t = 0; t + 1e-9 < seconds && !Application::quitRequested; t += dt) Tick(dt);
}

void Engine::SetFocus(bool hasFocus) {
    Application::isFocused = hasFocus;
    // Handles are gathered before any callback runs, since a callback may destroy components; each
    // handle is tested again just before its call.
    std::vector<Ref<Component>> targets;
    World::I().ForEachActiveEnabled([&](Component* c) { targets.emplace_back(c); });
    for (auto& r : targets)
        if (r) r->OnApplicationFocus(hasFocus);
    Application::focusChanged().Raise(hasFocus);
}

void Engine::SetPause(bool paused) {
    Application::isPaused = paused;
    std::vector<Ref<Component>> targets;
    World::I().ForEachActiveEnabled([&](Component* c) { targets.emplace_back(c); });
    for (auto& r : targets)
        if (r) r->OnApplicationPause(paused);
    Application::pauseChanged().Raise(paused);
}

void Engine::Quit() {
    if (Application::isQuitting) return;
    // Set before the callbacks, so a Quit made from one of them returns at once. quitRequested is
    // set last, after the components and listeners have been told.
    Application::isQuitting = true;
    std::vector<Ref<Component>> targets;
    World::I().ForEachActiveEnabled([&](Component* c) { targets.emplace_back(c); });
    for (auto& r : targets)
        if (r) r->OnApplicationQuit();
    Application::quitting().Raise();
    Application::quitRequested = true;
}

void Engine::Reset() {
    // Task frames still waiting on a request go first, while the objects their locals name still exist.
    detail::DestroySuspendedTaskFrames();
    World::I().Clear();
    RoutineScheduler::I().Clear();
    MainThreadQueue::I().Clear();
    SceneManager::Reset();
    StaticReset::ResetAll();
    Time::Reset();
    Application::Reset();
    L().fixedAccumulator = 0;
}

}  // namespace engine
