/*
 * Keeps a list of callbacks with due times and runs the due ones at the start of a frame. After
 * adds an entry and, on first use, registers RunDue as a frame hook. The list is shared by the
 * whole process and has no lock, so calls belong on the main thread.
 */
#include "services/core/delayed_calls.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"

namespace services {

namespace {

struct Pending {
    int id;
    double due;
    std::function<void()> fn;
};

struct State {
    std::vector<Pending> pending;
    int nextId = 1;
    int hookId = 0;
};

State& S() {
    static State s;
    return s;
}

// `nextId` is not reset, so an id from before the reset cannot cancel a newer call.
engine::StaticReset resetCalls{[] { S().pending.clear(); }};

void RunDue() {
    auto& s = S();
    double now = engine::Time::realtimeSinceStartupAsDouble;
    // Due calls leave the list before the first one runs, so callbacks may use After and Cancel
    // freely. Cancel no longer reaches a call in this batch.
    std::vector<Pending> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (auto& p : due) p.fn();
}

}  // namespace

int DelayedCalls::After(double seconds, std::function<void()> fn) {
    auto& s = S();
    if (s.hookId == 0) s.hookId = engine::Engine::AddHook(engine::FramePhase::BeginFrame, &RunDue, -50);
    int id = s.nextId++;
    // A zero delay still waits for the next frame: unscaled time moves forward before BeginFrame.
    double due = engine::Time::realtimeSinceStartupAsDouble + std::max(0.0, seconds);
    // 1e-6 exceeds the 1e-9 tolerance in RunDue, so the call is not yet due at the current clock
    // reading.
    if (seconds <= 0) due = engine::Time::realtimeSinceStartupAsDouble + 1e-6;
    s.pending.push_back({id, due, std::move(fn)});
    return id;
}

void DelayedCalls::Cancel(int id) {
    auto& v = S().pending;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Pending& p) { return p.id == id; }), v.end());
}

int DelayedCalls::PendingCount() { return static_cast<int>(S().pending.size()); }

}  // namespace services
