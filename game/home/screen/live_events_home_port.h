#pragma once
// What the home screen tells the live events and reads of them. Until the framework is placed, nothing shows.
#include "game/home/screen/home_port.h"

namespace game {

class LiveEventsHomePort : public HomePort<LiveEventsHomePort> {
  public:
    // GameEventManager.OnEnterHome with the number of home entries so far.
    virtual void OnEnterHome(int /*count*/) {}
    // The claim-all screen animates (every auto-show step waits for it).
    virtual bool IsClaimAllAnimating() { return false; }
};

}  // namespace game
