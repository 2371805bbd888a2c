#pragma once
// The live-event manager, as far as the remote configuration needs it: a fetch that arrives before the manager
// exists is remembered and loaded when the manager starts.
#include "engine/core/component.h"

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
    // Loads the configuration of all live events (the live-event framework fills this in).
    virtual void LoadConfigs() {}
};

}  // namespace game
