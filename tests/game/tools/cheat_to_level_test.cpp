// The developer's level jump: what text it takes and where the player lands.
#include "game/tools/cheat_to_level.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/ui/input_field.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

// Blanks around the number are dropped and the result is held between 1 and the given maximum. A
// number too long for an int still counts as too high and gives 500, while text that is not wholly
// a whole number, such as 12a or 1.5, gives no level at all.
TEST(CheatToLevelParseTest, WholeNumbersAreClampedToTheRange) {
    struct Case {
        const char* text;
        std::optional<int> level;
    } cases[] = {{"12", 12},
                 {" 7 ", 7},
                 {"0", 1},
                 {"-4", 1},
                 {"500", 500},
                 {"501", 500},
                 {"99999999999999999999", 500},
                 {"abc", std::nullopt},
                 {"12a", std::nullopt},
                 {"", std::nullopt},
                 {"1.5", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(CheatToLevel::ParseLevel(c.text, 500), c.level) << c.text;
}

class CheatToLevelTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Prefs::Open(engine::Prefs::DefaultPath());
    }
    // Built with the fixture, so it is in place before SetUp opens the store at its default path.
    testing_support::TempDataFolder data;
};

TEST_F(CheatToLevelTest, TheFieldsLevelBecomesTheShownLevelWithTheChestRecomputed) {
    engine::GameObject* go = engine::GameObject::Create("CheatToLevel");
    auto* field = go->AddComponent<engine::InputField>();
    auto* jump = go->AddComponent<CheatToLevel>();
    jump->_inputField = field;
    struct Case {
        const char* text;
        // The cases run on one shared state. "0" ends at a shown level of 2, not 1, and "abc" must
        // leave the 2 set just before it untouched.
        int shown;
    } cases[] = {{"12", 12}, {"0", 2}, {"2", 2}, {"abc", 2}, {"900", 500}};
    for (const Case& c : cases) {
        field->SetText(c.text);
        jump->OnClickCheat();
        EXPECT_EQ(GameData::GetCurrentDisplayLevel(), c.shown) << c.text;
        // Integer division puts a new chest at each ten levels: a current level of 11 gives 12 /
        // 10 + 1 = 2.
        EXPECT_EQ(engine::Prefs::GetInt("LevelChestReward", 0), (GameData::GetCurrentLevel() + 1) / 10 + 1);
    }
    EXPECT_EQ(FirebaseRemoteConfigMgr::CheatLevelMax, 500);
}

}  // namespace
}  // namespace game
