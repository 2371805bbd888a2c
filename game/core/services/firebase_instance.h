#pragma once
// Readiness of the hosted back end, with a queue of work that waits for it.
//
// Contract: `CheckAndTryInit` runs the callback at once when the back end is ready; otherwise queues it (starting
// the back end's initialisation once) and runs the queued callbacks once each, in the order queued, when the back
// end reports it is ready. A failed initialisation is logged and keeps the queue for the next attempt.
#include <functional>

namespace game {

class FirebaseInstance {
  public:
    // Starts the back end's initialisation once per run (later calls do nothing while it runs).
    static void Init();
    static void CheckAndTryInit(std::function<void()> callback);
    // True once the back end reports its initialisation done.
    static bool HasInstance();
    static bool IsInitialized() { return HasInstance(); }
};

}  // namespace game
