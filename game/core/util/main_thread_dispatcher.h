#pragma once
// Hands work from any thread to the main loop.
//
// Contract:
// - The queue is static (shared by every dispatcher object) and guarded by one lock. `Enqueue` may be called from any
//   thread; what is queued runs on the main thread, in queue order, during a dispatcher's per-frame update.
// - The drain holds the lock for its whole run: an `Enqueue` from another thread waits until the drain ends, one from
//   an action being drained (same thread) is run in the same drain.
// - A queued routine runs as a timed routine of the dispatcher's object; starting it runs its first step at once, so a
//   wrapped action runs inside the drain. A failing action ends its own routine only (logged by the engine).
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/routine.h"
#include "game/core/singletons/singleton_mono.h"

namespace Korvane {

class MainThreadDispatcher : public SingletonMono<MainThreadDispatcher> {
  public:
    // Queues a routine to be started on the dispatcher's object.
    void Enqueue(engine::Routine routine);
    // Queues an action, wrapped in a one-step routine.
    void Enqueue(std::function<void()> action);

    // Drains the queue.
    void Update() override;

    // Actions waiting (for tools and tests).
    static size_t PendingCount();

    // The lock and queue, for the test reset only.
    static std::recursive_mutex& QueueLockForReset() { return QueueLock(); }
    static std::deque<std::function<void()>>& ExecutionQueueForReset() { return ExecutionQueue(); }

  private:
    static engine::Routine ActionWrapper(std::function<void()> action);
    static std::recursive_mutex& QueueLock();
    static std::deque<std::function<void()>>& ExecutionQueue();
};

}  // namespace Korvane
