/*
 * Calls `GameDefinesData::Ins()` on waking and ignores what it returns.
 */
#include "game/core/boot_loader.h"

#include "game/core/game_defines_data.h"

namespace game {

void BootLoader::Awake() { GameDefinesData::Ins(); }

}  // namespace game
