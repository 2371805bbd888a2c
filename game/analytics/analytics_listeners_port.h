#pragma once
// The listeners the modules above analytics place on the tracking root, so that their events reach the tracking
// (start-up fills it). Unfilled, no such listener is placed.
#include "game/core/ports/port.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class AnalyticsListenersPort : public Port<AnalyticsListenersPort> {
  public:
    virtual void AddListeners(engine::GameObject& root) { (void)root; }
};

}  // namespace game
