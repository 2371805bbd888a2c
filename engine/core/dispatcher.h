#pragma once
// A queue of actions that any thread may add to, drained once per frame on the main thread.
//
// Contract: actions run in the order they were added. An action added while the queue drains (from an action, on the
// main thread) runs in the same drain; a drain runs at most 10,000 actions, the rest wait for the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    static MainThreadQueue& I();
    void Enqueue(std::function<void()> action);
    // Runs queued actions (called by the frame loop at the start of each frame).
    void Drain();
    size_t Count();
    void Clear();

  private:
    std::recursive_mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
