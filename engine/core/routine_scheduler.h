#pragma once
// Holds every suspended routine and task and resumes them at their frame phase (used by the frame loop).
#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class RoutineScheduler {
  public:
    static RoutineScheduler& I();

    void Register(std::coroutine_handle<> h, WaitSpec* pending, const CoroutineContext& ctx);
    // Per-frame waits (next frame, seconds, conditions, routines): after Update.
    void PollFrame();
    // End-of-frame waits.
    void PollEndOfFrame();
    // Fixed-step waits, after each fixed step's physics.
    void PollFixed();

    // Suspended coroutines waiting now (for tests and benchmarks).
    size_t WaitingCount() const;
    // Drops every pending wait and destroys suspended task frames (between tests).
    void Clear();

  private:
    struct Entry {
        std::coroutine_handle<> handle;
        WaitSpec* pending;
        std::shared_ptr<RoutineState> routine;
        uint64_t epoch;
        int frame;
        double elapsed;
    };
    bool Stale(const Entry& e) const;
    void Resume(Entry& e);
    void PollList(std::vector<Entry>& list, bool perFrame);

    std::vector<Entry> frame_, endOfFrame_, fixed_;
};

}  // namespace engine
