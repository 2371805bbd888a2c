#pragma once
// How a feature of a later subsystem reaches the home screen's auto-show queue: a port class with virtual reads and
// actions whose defaults say "nothing to show", installed by the feature when it exists.
//
// Usage: `class WeeklyHomePort : public HomePort<WeeklyHomePort> { virtual bool ...; };` and, in the feature,
// `WeeklyHomePort::Install(std::make_unique<MyWeeklyPort>())`. `Get()` answers the installed port or the default
// (and logs once that nothing filled it).
#include <memory>
#include <typeinfo>

#include "engine/core/static_reset.h"
#include "game/core/ports/port.h"

namespace game {

template <typename Port>
class HomePort {
  public:
    virtual ~HomePort() = default;
    // The installed port, or the default one that shows nothing.
    static Port& Get() {
        (void)&reset_;
        if (!installed_) {
            LogUnfilledPortOnce(typeid(Port));
            installed_ = std::make_unique<Port>();
        }
        return *installed_;
    }
    // Replaces the port (null restores the default).
    static void Install(std::unique_ptr<Port> port) { installed_ = std::move(port); }

  private:
    static inline std::unique_ptr<Port> installed_;
    static inline engine::StaticReset reset_{[] { installed_.reset(); }};
};

}  // namespace game
