/*
 * Checks the order of events in a play state change: listeners run first and the stored state is
 * updated after them. Both kinds of listener, a callback held by a token and an object with
 * ReactOnState, subscribe to the same static manager and must be removed by the handle they came
 * with.
 */
#include "game/gameplay/level/game_play_state_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_engine.h"

namespace game {
namespace {

class GamePlayStateManagerTest : public engine::TestEngine {};

struct Recorder : IReactOnState {
    std::vector<std::pair<GamePlayState, GamePlayState>> seen;
    void ReactOnState(GamePlayState prev, GamePlayState curr) override { seen.emplace_back(prev, curr); }
};

TEST_F(GamePlayStateManagerTest, ListenersSeeTheOldStateAndSameStateChangesStillNotify) {
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Play);
    // Sets the starting state silently, so the first notified change is Null to Play.
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Null);
    std::vector<GamePlayState> readInside;
    auto token = GamePlayStateManager::Subscribe(
        [&](GamePlayState, GamePlayState) { readInside.push_back(GamePlayStateManager::CurrentGamePlayState()); });
    Recorder r;
    GamePlayStateManager::Subscribe(&r);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Play);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Pause);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Pause);
    // Each entry is the state being left: changing to Play reads Null, changing to Pause reads
    // Play, and the repeated Pause reads Pause.
    EXPECT_EQ(readInside, (std::vector<GamePlayState>{GamePlayState::Null, GamePlayState::Play, GamePlayState::Pause}));
    ASSERT_EQ(r.seen.size(), 3u);
    EXPECT_EQ(r.seen[2], std::make_pair(GamePlayState::Pause, GamePlayState::Pause));
    // Both listeners use locals of this test, so they must leave the static manager before those
    // go out of scope.
    GamePlayStateManager::Unsubscribe(&r);
    GamePlayStateManager::Unsubscribe(token);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Null);
    EXPECT_EQ(r.seen.size(), 3u);
    EXPECT_EQ(readInside.size(), 3u);
}

}  // namespace
}  // namespace game
