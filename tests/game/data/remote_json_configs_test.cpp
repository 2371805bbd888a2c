/*
 * Feeds JSON text to remotely set game options and checks what survives parsing and validation. A
 * test puts text into a config's FirebaseValue, LoadConfig reads it, and the static getters answer
 * from the result, so the load must be repeated after each change of text. Bad text leaves the
 * continue offers empty, while the bonus level goes back to its defaults.
 */
#include "game/data/remote_json_configs.h"

#include "test_engine.h"

namespace game {
namespace {

class RemoteJsonConfigTest : public engine::TestEngine {};

TEST_F(RemoteJsonConfigTest, BuiltInContinueOffers) {
    ContinueCondition::LoadConfig();
    auto first = ContinueCondition::GetOption(0, true);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->VideoContinue->AllowVideo);
    EXPECT_EQ(first->VideoContinue->TimeGained, 30);
    EXPECT_EQ(first->CoinContinue->CoinCost, 900);
    EXPECT_EQ(first->CoinContinue->TimeGained, 60);
    EXPECT_EQ(first->CoinContinue->TimeStamp, 0);
    auto late = ContinueCondition::GetOption(5, true);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->CoinContinue->TimeGained, 60) << "past the end: the last option";
    // The index is clamped at the upper end only, so a negative one gives no option at all.
    EXPECT_FALSE(ContinueCondition::GetOption(-1, true));
    EXPECT_EQ(ContinueCondition::GetOption(0, false)->VideoContinue->TimeStamp, 15);
}

TEST_F(RemoteJsonConfigTest, InvalidFetchedContinueTextLeavesNoOffers) {
    struct Case {
        const char* text;
        bool offers;
    };
    // The first text is well-formed but has an empty list for the bomb and yields no offer. The
    // second keeps its offer although the video part has a time of -1.
    Case cases[] = {
        {R"({"TimeUp":{"Values":[{"CoinContinue":{"CoinCost":1,"TimeGained":1}}]},"BombExploded":{"Values":[]}})",
         false},
        {R"({"TimeUp":{"Values":[{"VideoContinue":{"TimeGained":-1},"CoinContinue":{"CoinCost":5,"TimeGained":9}}]},)"
         R"("BombExploded":{"Values":[{"CoinContinue":{"CoinCost":5,"TimeGained":9}}]}})",
         true},
        {"not json", false},
    };
    for (auto& c : cases) {
        ContinueConfigConstant::FirebaseValue = c.text;
        // The text that is not JSON comes after a row that did leave offers, so the last check
        // also proves that a failed load clears the earlier result.
        ContinueCondition::LoadConfig();
        EXPECT_EQ(ContinueCondition::GetOption(0, true).has_value(), c.offers) << c.text;
    }
}

TEST_F(RemoteJsonConfigTest, BonusLevelValidationFallsBackToTheDefault) {
    struct Case {
        const char* text;
        float multiplier;
        int perBonus;
    };
    // A refused text is dropped as a whole: in the second row the multiplier 1.25 is at fault, yet
    // the acceptable 3 is replaced by the default 2 as well.
    Case cases[] = {
        {R"({"isEnable":true,"multiplier":1.5,"masterPerBonus":3})", 1.5f, 3},
        {R"({"isEnable":true,"multiplier":1.25,"masterPerBonus":3})", 1.0f, 2},
        {R"({"isEnable":true,"multiplier":0.5,"masterPerBonus":3})", 1.0f, 2},
        {R"({"isEnable":true,"multiplier":2,"masterPerBonus":0})", 1.0f, 2},
    };
    for (auto& c : cases) {
        BonusLevelConfigConstant::FirebaseValue = c.text;
        BonusLevelConfig::LoadConfig();
        EXPECT_FLOAT_EQ(BonusLevelConfig::Multiplier(), c.multiplier) << c.text;
        EXPECT_EQ(BonusLevelConfig::MasterPerBonus(), c.perBonus) << c.text;
        EXPECT_TRUE(BonusLevelConfig::Enabled());
    }
    // One message for each refused row, and none for the first.
    EXPECT_EQ(log->Count("[BonusLevelConfig] BonusLevelConfig JSON failed validation"), 3);
}

TEST_F(RemoteJsonConfigTest, DifficultyAndCupValidity) {
    DifficultConfig d;
    EXPECT_TRUE(d.IsValid());
    d.BombPerLevelHard = 0;
    EXPECT_FALSE(d.IsValid());
    EXPECT_EQ(DifficultConfig{}.ToString(),
              "DifficultLevelStart: 100, TimePerLevelHard: 100, BombPerLevelHard: 100, TimePerLevelSuperHard: 100, "
              "BombPerLevelSuperHard: 100");
    // The ratios are floats, and 0.1f is not exactly 0.1, so the text below also fixes that they
    // print in short form.
    CupAppearRatioConfig cup{true, 5, 0.1f, 0.2f, 0.3f};
    EXPECT_TRUE(cup.IsValid());
    EXPECT_EQ(cup.ToString(),
              "IsEnable: True, LevelStart: 5, NormalLevelRatio: 0.1, HardLevelRatio: 0.2, SuperLevelRatio: 0.3");
    cup.LevelStart = 0;
    EXPECT_FALSE(cup.IsValid());
}

}  // namespace
}  // namespace game
