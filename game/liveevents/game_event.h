#pragma once
// `GameEvent`: one registered live event, as far as the start-up's deep links need it: whether it finished its
// set-up, and showing its popup. The live-event framework derives the events (the mission pass among them).
#include <string>

namespace game {

class GameEvent {
  public:
    virtual ~GameEvent() = default;
    // True once the event finished its set-up.
    bool initialized = false;
    // Opens the event's popup.
    virtual void Show() {}
};

// Ids of the live events.
struct GameEventConstant {
    static constexpr const char* MISSION_PASS = "mission_pass";
};

}  // namespace game
