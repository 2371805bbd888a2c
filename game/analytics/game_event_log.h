#pragma once
// The analytics event catalogue.
#include "engine/core/static_reset.h"

namespace game {

class GameEventLog {
  public:
    // True while the session has not been interrupted by something that sends the player out of the app (video
    // ads in the shop, the support desk); set again when the app returns from the background.
    static inline bool sessionFlag = true;

  private:
    static inline engine::StaticReset reset_{[] { sessionFlag = true; }};
};

}  // namespace game
