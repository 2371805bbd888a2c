/*
 * Collects closures in one static queue and runs them in the per-frame update. A plain action is
 * first wrapped in a routine, and the drain starts each routine on the dispatcher it was queued
 * through. Enqueuing, draining, counting and resetting share one recursive lock.
 */
#include "game/core/util/main_thread_dispatcher.h"

#include "engine/core/object.h"
#include "engine/core/static_reset.h"

namespace Korvane {

std::recursive_mutex& MainThreadDispatcher::QueueLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::deque<std::function<void()>>& MainThreadDispatcher::ExecutionQueue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

namespace {
// In a run the queue lives as long as the process; tests start with an empty one.
engine::StaticReset resetQueue{[] {
    // Declared outside the locked block, so the dropped closures are destroyed only after the lock
    // is released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::recursive_mutex> guard(MainThreadDispatcher::QueueLockForReset());
        dropped.swap(MainThreadDispatcher::ExecutionQueueForReset());
    }
}};
}  // namespace

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    engine::Ref<MainThreadDispatcher> self(this);
    ExecutionQueue().push_back([self, routine]() mutable {
        // When the dispatcher no longer exists at drain time, the routine is dropped without being
        // started.
        if (MainThreadDispatcher* d = self.get()) d->StartRoutine(routine);
    });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) { Enqueue(ActionWrapper(std::move(action))); }

engine::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
    action();
    co_await engine::Wait::NextFrame();
}

void MainThreadDispatcher::Update() {
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    auto& queue = ExecutionQueue();
    while (!queue.empty()) {
        // Moved out and popped before the call, because the action may enqueue again on this
        // thread and change the deque.
        std::function<void()> next = std::move(queue.front());
        queue.pop_front();
        next();
    }
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    return ExecutionQueue().size();
}

}  // namespace Korvane
