#pragma once
// The live-event manager, as far as the remote configuration needs it: a fetch that arrives before the manager
// exists is remembered and loaded when the manager starts.
#include <map>
#include <string>

#include "engine/core/component.h"
#include "game/liveevents/game_event.h"

namespace game {

class GameEventManager : public engine::Component {
  public:
    static GameEventManager* instance();
    // Loads the configuration of all live events now, or when the manager starts.
    static void FetchConfig();
    // A fetch arrived before the manager existed.
    static bool IsFetchPending();

    void Awake() override;
    void OnDestroy() override;
    // Loads the configuration of all live events (the live-event framework fills this in and then sets
    // `isConfigLoaded`).
    virtual void LoadConfigs() {}
    // Passes progress of a kind to every registered live event once their configuration is loaded; nothing before.
    static void OnAddProgress(const std::string& progressType, int value);
    // Runs every registered live event's failure hook once their configuration is loaded; nothing before.
    static void OnLevelFail();
    bool isConfigLoaded = false;
    // The registered live event with that id, or none.
    GameEvent* GetGameEvent(const std::string& id) const {
        auto it = events.find(id);
        return it == events.end() ? nullptr : it->second;
    }
    // The live events by id, registered by the framework (not owned).
    std::map<std::string, GameEvent*> events;
};

}  // namespace game
