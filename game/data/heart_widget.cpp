// The lives widget of the home screen.
#include "game/data/heart.h"

namespace game {

void Heart::DisplayHeartFromStart() { UpdateHeartUI(); }

void Heart::UpdateHeartUI() { GetHeart(); }

void Heart::_Update() {
    if (AllowStart) UpdateHeartUI();
}

}  // namespace game
