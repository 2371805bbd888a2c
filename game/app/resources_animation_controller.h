#pragma once
// The reward fly-in animator; the lives counter listens for the moment a flying heart reaches it.
#include "engine/core/event.h"

class ResourcesAnimationController {
public:
    // Raised when a flying heart reaches the lives counter.
    static engine::Event<>& OnHeartHitAnimTarget();
};
