#pragma once
// What analytics asks of the screens (the screens framework fills it at start-up). Unfilled, no screens exist: the
// ad events that need them are not sent.
#include "game/core/ports/port.h"

namespace game {

class ScreenStatePort : public Port<ScreenStatePort> {
  public:
    // The scene's view manager exists.
    virtual bool ViewManagerExists() { return false; }
    // The game (level) view is visible.
    virtual bool IsInGameView() { return false; }
};

}  // namespace game
