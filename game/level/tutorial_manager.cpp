#include "game/level/tutorial_manager.h"

namespace game {

void TutorialManager::CompleteTutLv1() {}

}  // namespace game
