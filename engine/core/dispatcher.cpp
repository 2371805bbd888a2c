/*
 * Passes actions from other threads to the thread that drains them. The lock covers only the list:
 * each action is moved out and then run with the lock released, so other threads can keep adding
 * while it runs.
 */
#include "engine/core/dispatcher.h"

#include "engine/core/log.h"

namespace engine {

MainThreadQueue& MainThreadQueue::I() {
    static MainThreadQueue q;
    return q;
}

void MainThreadQueue::Enqueue(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    for (int ran = 0; ran < 10000;) {
        std::function<void()> next;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            next = std::move(queue_.front());
            queue_.erase(queue_.begin());
        }
        // Counted before the call, so an action that throws still uses up one of the 10,000 runs.
        ++ran;
        try {
            next();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in queued action: ") + e.what());
        }
    }
}

size_t MainThreadQueue::Count() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace engine
