#pragma once
// Objects that pause, resume or clear themselves when the gameplay state changes.
#include "game/gameplay/level/game_play_state.h"

namespace game {

class IReactOnState {
  public:
    virtual ~IReactOnState() = default;
    // Called on every change of the gameplay state, with the previous and the new state.
    virtual void ReactOnState(GamePlayState prev, GamePlayState curr) = 0;
};

}  // namespace game
