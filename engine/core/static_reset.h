#pragma once
// Classes with static state (singletons, static flags, hook tables) register a reset here; the test fixture calls
// every reset between tests, in reverse order of registration.
//
//   static engine::StaticReset reset_{[] { instance_ = nullptr; }};
#include <functional>

namespace engine {

class StaticReset {
  public:
    explicit StaticReset(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
