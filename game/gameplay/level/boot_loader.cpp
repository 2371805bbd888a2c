/*
 * Touches the definitions singleton on `Awake` and discards the result.
 */
#include "game/gameplay/level/boot_loader.h"

#include "game/gameplay/level/game_defines_data.h"

namespace game {

void BootLoader::Awake() { GameDefinesData::Ins(); }

}  // namespace game
