#pragma once
// The deep links the home queue acts on ("general_weekly_challenge", "mission_pass"): whether one is active and
// switching it off once handled. The deep-link manager installs its port; the default has none active.
#include <string>

#include "game/home/screen/home_port.h"

namespace game {

class HomeDeeplinkPort : public HomePort<HomeDeeplinkPort> {
  public:
    virtual bool IsActiveFeature(const std::string& /*feature*/) { return false; }
    virtual void Deactivate(const std::string& /*feature*/) {}
};

}  // namespace game
