/*
 * Checks that the factory turns a level type number into the right mode object, and that the modes
 * answer with the expected theme, popups and time-out behaviour. The time-out tests act through
 * static state: they set up the counter, booster flag or play state first, call OnLevelTimeOut on
 * the factory's object, then read the results back from GameData, BoosterManager, GameRefManager
 * and GamePlayStateManager.
 */
#include "game/gameplay/level/game_modes.h"

#include <gtest/gtest.h>

#include "game/data/game_data.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/level/booster_manager.h"
#include "game/level/game_ref_manager.h"
#include "test_engine.h"

namespace game {
namespace {

class GameModesTest : public engine::TestEngine {};

// Two rows cover the fallback: 10, a gap between Box and Vegetables, and 99, beyond the last row,
// both give the Normal mode with the Grass theme.
TEST_F(GameModesTest, EveryModeTypeMapsToItsModeAndTheme) {
    struct Case {
        int type;
        GameModeType mode;
        MapTheme theme;
    };
    const Case cases[] = {
        {0, GameModeType::Normal, MapTheme::Grass},
        {1, GameModeType::Bonus, MapTheme::Bonus},
        {2, GameModeType::Ice, MapTheme::Ice},
        {3, GameModeType::Water, MapTheme::Water},
        {4, GameModeType::Desert, MapTheme::Desert},
        {5, GameModeType::Mart, MapTheme::Mart},
        {6, GameModeType::Mart2, MapTheme::Mart2},
        {7, GameModeType::Mart3, MapTheme::Mart3},
        {8, GameModeType::Mart4, MapTheme::Mart4},
        {9, GameModeType::Box, MapTheme::Box},
        {10, GameModeType::Normal, MapTheme::Grass},
        {11, GameModeType::Vegetables, MapTheme::Vegetables},
        {12, GameModeType::Sea, MapTheme::Sea},
        {13, GameModeType::FastFood, MapTheme::FastFood},
        {14, GameModeType::Toy, MapTheme::Toy},
        {15, GameModeType::MeatAndSeaFood, MapTheme::MeatAndSeaFood},
        {16, GameModeType::Stationaries, MapTheme::Stationaries},
        {17, GameModeType::Cosmetics, MapTheme::Cosmetics},
        {99, GameModeType::Normal, MapTheme::Grass},
    };
    for (const Case& c : cases) {
        GameModeBase* mode = GameModeMechanicFactory::InjectGameMode(static_cast<GameModeType>(c.type));
        // Stops the test here, since the next checks dereference the pointer.
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->GameMode(), c.mode) << c.type;
        EXPECT_EQ(mode->GetMapTheme(), c.theme) << c.type;
    }
    // These compare pointers: asking twice for a mode returns the same object, so state kept in a
    // mode would be shared by its callers. Type 10 returns the Normal object itself, not a second
    // one.
    EXPECT_EQ(GameModeMechanicFactory::InjectGameMode(GameModeType::Ice),
              GameModeMechanicFactory::InjectGameMode(GameModeType::Ice));
    EXPECT_EQ(GameModeMechanicFactory::InjectGameMode(static_cast<GameModeType>(10)),
              GameModeMechanicFactory::InjectGameMode(GameModeType::Normal));
    // Variants of a mode still have separate objects.
    EXPECT_NE(GameModeMechanicFactory::InjectGameMode(GameModeType::Mart),
              GameModeMechanicFactory::InjectGameMode(GameModeType::Mart2));
}

// Sea stands in for the ordinary modes here.
TEST_F(GameModesTest, PopupsDifferOnlyForTheBonusMode) {
    GameModeBase* normal = GameModeMechanicFactory::InjectGameMode(GameModeType::Sea);
    EXPECT_EQ(normal->GetStartPopupID(), PopupID::PreBooster);
    EXPECT_EQ(normal->GetPausePopupID(), PopupID::Pause);
    EXPECT_EQ(normal->GetCompletePopupID(), PopupID::Compliment);
    GameModeBase* bonus = GameModeMechanicFactory::InjectGameMode(GameModeType::Bonus);
    EXPECT_EQ(bonus->GetStartPopupID(), PopupID::BonusLevelWelcome);
    EXPECT_EQ(bonus->GetPausePopupID(), PopupID::BonusLevelQuit);
    EXPECT_EQ(bonus->GetCompletePopupID(), PopupID::BonusLevelComplete);
}

TEST_F(GameModesTest, ABonusLevelThatRunsOutOfTimeFinishesAndResetsTheCounter) {
    // Raises the counter first, so that the 0 expected below comes from the time-out.
    GameData::IncreaseBonusLevelIndices();
    GameData::IncreaseBonusLevelIndices();
    // Starts from false for the same reason: the time-out must turn boosters back on.
    BoosterManager::CanUseBooster = false;
    GameRefManager* flow = GameRefManager::I();
    GameModeMechanicFactory::InjectGameMode(GameModeType::Bonus)->OnLevelTimeOut();
    EXPECT_EQ(GameData::GetBonusLevelIndices(), 0);
    EXPECT_TRUE(flow->isComplete);
    EXPECT_TRUE(BoosterManager::CanUseBooster);
    EXPECT_NE(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Pause);  // no time-up stall
}

TEST_F(GameModesTest, ANormalTimeOutPausesTheLevel) {
    GameRefManager* flow = GameRefManager::I();
    // Begins in Play, so the Pause seen afterwards is the work of the time-out.
    flow->OnChangeGameState(GamePlayState::Play);
    GameModeMechanicFactory::InjectGameMode(GameModeType::Normal)->OnLevelTimeOut();
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Pause);
    EXPECT_TRUE(flow->disableTouch);
    // Unlike the bonus mode, a normal time-out leaves the level unfinished.
    EXPECT_FALSE(flow->isComplete);
}

}  // namespace
}  // namespace game
