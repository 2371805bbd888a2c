#pragma once
// `GameEvent`: one registered live event, as far as the game needs it: whether it finished its set-up, showing its
// popup, and the hooks the game's signals reach it through. The live-event framework derives the events (the mission
// pass among them).
#include <string>

namespace game {

class GameEvent {
  public:
    virtual ~GameEvent() = default;
    // True once the event finished its set-up.
    bool initialized = false;
    // Opens the event's popup.
    virtual void Show() {}
    // Progress of a kind ("star", "level") from a won level.
    virtual void OnAddProgress(const std::string& /*progressType*/, int /*value*/) {}
    // The level in play was lost.
    virtual void OnLevelFail() {}
};

// Ids of the live events.
struct GameEventConstant {
    static constexpr const char* MISSION_PASS = "mission_pass";
};

}  // namespace game
