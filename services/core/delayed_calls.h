#pragma once
// Delayed main-thread calls for the stand-ins: simulated network and user delays on real (unscaled) time, so an
// ad or a purchase still completes while the game's time scale is 0.
//
// Contract: a call runs in the BeginFrame phase of the first frame whose unscaled time is at least its due time,
// in due order (ties in call order); a delay of 0 runs in the next frame. `Engine::Reset` drops pending calls.
#include <functional>

namespace services {

class DelayedCalls {
  public:
    // Runs `fn` after `seconds` of unscaled time; answers an id for `Cancel`.
    static int After(double seconds, std::function<void()> fn);
    static void Cancel(int id);
    static int PendingCount();
};

}  // namespace services
