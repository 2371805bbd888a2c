#pragma once
// Where the game finds the running mission-pass season. Until the pass is placed no season is configured, so a won
// level adds no pending pass progress.
#include <optional>

namespace MissionPass {

// The configuration of one pass season, as far as the level screens read it.
struct MissionPassEventConfig {
    // The saved level index from which won levels count for the pass.
    int levelRequired = 0;
};

class MissionPassGameEventDataManager {
  public:
    // The running season's configuration, or none.
    static inline std::optional<MissionPassEventConfig> EventConfig;
};

}  // namespace MissionPass
