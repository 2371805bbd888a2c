#pragma once
// The run's service objects that the main scene carries and the gameplay scene relies on: the clip loader with both
// clip lists, the asset bundles, the network clock, the connectivity probe, the remote configuration and the lives
// widget. Until a main scene exists the gameplay scene's boot places them, the way the main scene will.
//
// Contract:
// - `Place` makes each object once per run (an existing one is kept) and keeps it across scene loads, so a reloaded
//   gameplay scene finds the same managers and the single remote fetch of the run is not repeated.
// - Order matters: the bundle manager exists before the remote configuration, which hands it the level-design
//   bundle when its fetch completes; the connectivity probe exists before the network clock, which listens to it
//   from the moment it is enabled.
// - The clip lists come from the settings asset "Settings/AudioLoadHelper" ("listPriority", "list"); a missing asset
//   logs "SceneServices: Settings/AudioLoadHelper is missing, no clips are loaded" and the loader loads nothing.
#include <string>
#include <vector>

#include "engine/io/json_record.h"

namespace game {

// The clip lists of the loader (scene data).
struct AudioLoadLists {
    std::vector<std::string> listPriority;
    std::vector<std::string> list;
    static const engine::RecordFields<AudioLoadLists>& Fields();
};

class SceneServices {
  public:
    // Places the service objects that do not exist yet.
    static void Place();
};

}  // namespace game
