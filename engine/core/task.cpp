#include "engine/core/task.h"

#include <mutex>
#include <unordered_map>

namespace engine::detail {

namespace {
struct SuspendedFrames {
    std::mutex mutex;
    uint64_t next = 1;
    std::unordered_map<uint64_t, std::coroutine_handle<>> frames;
};
SuspendedFrames& Frames() {
    static SuspendedFrames f;
    return f;
}
}  // namespace

uint64_t SuspendTaskFrame(std::coroutine_handle<> h) {
    auto& f = Frames();
    std::lock_guard lock(f.mutex);
    uint64_t ticket = f.next++;
    f.frames.emplace(ticket, h);
    return ticket;
}

bool TakeSuspendedTaskFrame(uint64_t ticket) {
    auto& f = Frames();
    std::lock_guard lock(f.mutex);
    return f.frames.erase(ticket) > 0;
}

void DestroySuspendedTaskFrames() {
    auto& f = Frames();
    for (;;) {
        std::unordered_map<uint64_t, std::coroutine_handle<>> frames;
        {
            std::lock_guard lock(f.mutex);
            frames.swap(f.frames);
        }
        if (frames.empty()) return;
        // A frame's locals may hold the last reference to another task that others await: those frames are in the
        // next round, never resumed.
        for (auto& [ticket, h] : frames) h.destroy();
    }
}

size_t SuspendedTaskFrameCount() {
    auto& f = Frames();
    std::lock_guard lock(f.mutex);
    return f.frames.size();
}

}  // namespace engine::detail
