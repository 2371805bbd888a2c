#pragma once
// `GamePlayStateManager`: holds the gameplay state and tells every listener (previous, new) on each change.
//
// Contract:
// - `ChangeGamePlayState` calls the listeners first (in subscription order) and stores the new state only after, so
//   a listener reading `CurrentGamePlayState` sees the old state. A change to the stored state still notifies.
// - The state starts as `Play`; the level controller stores `Null` without notification when it wakes.
// - An `IReactOnState` subscribes with `Subscribe(this)` and leaves with `Unsubscribe(this)`.
#include <functional>

#include "engine/core/event.h"
#include "game/gameplay/level/game_play_state.h"
#include "game/gameplay/level/i_react_on_state.h"

namespace game {

class GamePlayStateManager {
  public:
    using Listener = std::function<void(GamePlayState, GamePlayState)>;

    // The stored state.
    static GamePlayState CurrentGamePlayState();
    // Notifies every listener with (stored, gameState), then stores gameState.
    static void ChangeGamePlayState(GamePlayState gameState);
    // Stores without notifying.
    static void ChangeGamePlayStateWithoutNotify(GamePlayState gameState);

    // Adds a (previous, current) listener; the token removes it.
    static engine::EventToken Subscribe(Listener listener);
    static void Unsubscribe(engine::EventToken token);
    // Adds or removes an object's `ReactOnState`.
    static void Subscribe(IReactOnState* listener);
    static void Unsubscribe(IReactOnState* listener);

    // The change event itself (previous, current).
    static engine::Event<GamePlayState, GamePlayState>& OnChangeGamePlayState();
};

}  // namespace game
