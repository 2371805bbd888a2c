#pragma once
// The slot through which game code reaches one outside service.
//
//   services::ServicePort<services::IAnalytics>::Get().LogEvent("login");
//
// Contract: `Get` answers the bound implementation, or creates the interface's local stand-in
// (`I::CreateLocal()`) on first use. `Bind` replaces it (tests, another back end). `Engine::Reset` forgets the
// instance, so each test starts from a fresh stand-in that reads the settings again.
#include <memory>

#include "engine/core/static_reset.h"

namespace services {

template <typename I>
class ServicePort {
  public:
    // The service in use.
    static I& Get() {
        auto& s = Slot();
        if (!s) s = I::CreateLocal();
        return *s;
    }
    // Uses `impl` from now on (null returns to the local stand-in on next use).
    static void Bind(std::shared_ptr<I> impl) { Slot() = std::move(impl); }
    // True when an implementation exists already.
    static bool IsCreated() { return Slot() != nullptr; }

  private:
    static std::shared_ptr<I>& Slot() {
        static std::shared_ptr<I> slot;
        static engine::StaticReset reset{[] { slot.reset(); }};
        return slot;
    }
};

}  // namespace services
