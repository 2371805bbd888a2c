/*
 * Keeps one gameplay state and one change event for the whole program, as file-level variables
 * behind static methods. Function listeners and IReactOnState objects join the same event, so one
 * change reaches both kinds.
 */
#include "game/gameplay/level/game_play_state_manager.h"

#include "engine/core/static_reset.h"

namespace game {
namespace {
GamePlayState g_state = GamePlayState::Play;
engine::Event<GamePlayState, GamePlayState> g_event;
engine::StaticReset g_reset([] {
    g_state = GamePlayState::Play;
    g_event.Clear();
});
}  // namespace

engine::Event<GamePlayState, GamePlayState>& GamePlayStateManager::OnChangeGamePlayState() { return g_event; }

GamePlayState GamePlayStateManager::CurrentGamePlayState() { return g_state; }

void GamePlayStateManager::ChangeGamePlayState(GamePlayState gameState) {
    // If a listener changes the state from inside this call, the inner value is stored first and
    // then overwritten by this call's gameState.
    g_event.Raise(g_state, gameState);
    g_state = gameState;
}

void GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState gameState) { g_state = gameState; }

engine::EventToken GamePlayStateManager::Subscribe(Listener listener) { return g_event.Subscribe(std::move(listener)); }

void GamePlayStateManager::Unsubscribe(engine::EventToken token) { g_event.Unsubscribe(token); }

void GamePlayStateManager::Subscribe(IReactOnState* listener) {
    g_event.Subscribe(listener, &IReactOnState::ReactOnState);
}

void GamePlayStateManager::Unsubscribe(IReactOnState* listener) {
    g_event.Unsubscribe(listener, &IReactOnState::ReactOnState);
}

}  // namespace game
