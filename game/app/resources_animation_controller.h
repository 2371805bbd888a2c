#pragma once
// The reward fly-in animator; listeners react when reward icons appear and land (sounds, haptics, the lives counter).
#include "engine/core/event.h"

namespace game {
class CoinDisplayController;
}

class ResourcesAnimationController {
public:
    // Raised when a flying heart reaches the lives counter.
    static engine::Event<>& OnHeartHitAnimTarget();
    // Raised when a heart icon is shown at its first way point, before its flight.
    static engine::Event<>& OnHeartAppear();
    // Raised when a flying booster icon is shown at the start of its flight.
    static engine::Event<>& OnBoosterAppear();
    // Raised when a booster icon reaches its target button.
    static engine::Event<>& OnBoosterHitAnimTarget();

    // Makes `c` the coin counter that reward fly-ins land on.
    static void SetCoinDisplayController(game::CoinDisplayController* c);
    // The coin counter fly-ins land on (null when none or destroyed).
    static game::CoinDisplayController* CoinDisplayController();
};
