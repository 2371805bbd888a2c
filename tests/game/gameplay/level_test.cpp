/*
 * Builds small levels and databases in memory and checks what they answer: which level an index
 * yields, which goals get a card, how bombs and scales are read, and what the lookup tables return
 * for unknown or repeated keys. LevelWithGoals makes one level, DatabaseOf fills a database with
 * such levels and hides each index in the timer, and IndexOf reads it back.
 * BonusLevelConfig::Instance is shared static state, so the test that sets it also clears it at
 * its end.
 */
#include "game/gameplay/level/level.h"

#include <gtest/gtest.h>

#include "engine/io/json_record.h"
#include "game/data/game_data.h"
#include "game/data/remote_json_configs.h"
#include "game/gameplay/ground/map_theme_database.h"
#include "game/gameplay/level/game_defines_data.h"
#include "game/gameplay/level/level_database.h"
#include "test_engine.h"

namespace game {
namespace {

// Each entry in placed becomes one prop, so repeating an id places it twice. Goals need not be
// placed, which lets the tests build goals without props.
Level LevelWithGoals(const std::vector<std::string>& goals, const std::vector<std::string>& placed) {
    Level level;
    level.goalsUniqueIDs = goals;
    for (const std::string& id : placed)
        level.props.emplace_back(id, engine::Vector3{}, engine::Vector3{}, engine::Vector3{1, 1, 1});
    return level;
}

// Goal and prop are both "A" so that the levels pass the database's own checks. Ordinary level i
// gets timer i + 1 and bonus level i gets 1000 + i, which keeps the two lists apart for counts
// below 1000.
LevelDatabase DatabaseOf(int count, int bonus = 0) {
    LevelDatabase db;
    for (int i = 0; i < count; ++i) {
        Level l = LevelWithGoals({"A"}, {"A"});
        l.timer = static_cast<float>(i + 1);  // marks the index
        db.levels.push_back(l);
    }
    for (int i = 0; i < bonus; ++i) {
        Level l = LevelWithGoals({"A"}, {"A"});
        l.timer = 1000.0f + static_cast<float>(i);
        l.levelDifficulty = LevelDifficulty::Bonus;
        db.bonusLevels.push_back(l);
    }
    return db;
}

// Turns a timer of 8 back into index 7. A null level gives -1, so a failed lookup shows as a wrong
// number instead of a crash.
int IndexOf(Level* level) { return level ? static_cast<int>(level->timer) - 1 : -1; }

class LevelDataTest : public engine::TestEngine {};

TEST_F(LevelDataTest, GetLevelWrapsPastTheEndIntoIndexFiftyAndUp) {
    LevelDatabase db = DatabaseOf(120);
    struct Case {
        int asked, played;
    };
    // With 120 levels, the 70 from index 50 on repeat: 189 is 69 past the end and gives 50 + 69 =
    // 119, and 190 starts again at 50. A negative index gives the first level.
    for (Case c : {Case{0, 0}, Case{119, 119}, Case{120, 50}, Case{189, 119}, Case{190, 50}, Case{-3, 0}})
        EXPECT_EQ(IndexOf(db.GetLevel(c.asked)), c.played) << c.asked;
}

TEST_F(LevelDataTest, SmallDatabasesWrapOverTheWholeListAndEmptyOnesAnswerNull) {
    // Fifty levels leave nothing at index 50 or above to repeat, so the whole list cycles: 123 mod
    // 50 is 23.
    LevelDatabase small = DatabaseOf(50);
    EXPECT_EQ(IndexOf(small.GetLevel(50)), 0);
    EXPECT_EQ(IndexOf(small.GetLevel(123)), 23);
    LevelDatabase empty;
    EXPECT_EQ(empty.GetLevel(3), nullptr);
    // With no level to ask, the difficulty falls back to Normal instead of failing on null.
    EXPECT_EQ(empty.GetLevelDifficulty(3), LevelDifficulty::Normal);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(small.IsValid());
}

TEST_F(LevelDataTest, BonusLevelsTakeOverWhenTheCounterIsReachedUnlessThereAreNone) {
    BonusLevelConfig::Instance = std::make_shared<BonusLevelConfig>();
    BonusLevelConfig::Instance->isEnable = true;
    // Bonus play is due at a counter of 2, so the first increase below still yields ordinary level
    // 7 and the second switches over.
    BonusLevelConfig::Instance->masterPerBonus = 2;
    LevelDatabase db = DatabaseOf(60, 3);
    GameData::IncreaseBonusLevelIndices();
    EXPECT_EQ(IndexOf(db.GetLevel(7)), 7);
    GameData::IncreaseBonusLevelIndices();
    // The asked index also picks the bonus level, wrapped over the three there are: 7 mod 3 is 1,
    // whose timer is 1000 + 1.
    EXPECT_EQ(db.GetLevel(7)->timer, 1001.0f);
    EXPECT_EQ(db.GetLevelDifficulty(7), LevelDifficulty::Bonus);
    // The counter is still at its limit here, but with an empty bonus list the ordinary level is
    // played.
    LevelDatabase noBonus = DatabaseOf(60, 0);
    EXPECT_EQ(IndexOf(noBonus.GetLevel(7)), 7);
    BonusLevelConfig::Instance = nullptr;
}

TEST_F(LevelDataTest, GoalCountsKeepCardOrderAndAtMostSixPositions) {
    // The limit of six applies to positions in the goal list, not to cards shown. A takes the
    // first position but is not placed, so five cards remain, and G in seventh place does not move
    // up.
    Level missingA = LevelWithGoals({"A", "B", "C", "D", "E", "F", "G"}, {"B", "C", "D", "E", "F", "G", "B"});
    auto counts = missingA.GetGoalCounts();
    EXPECT_EQ(counts.Keys(), (std::vector<std::string>{"B", "C", "D", "E", "F"}));
    EXPECT_EQ(*counts.Find("B"), 2);
    Level all = LevelWithGoals({"A", "B", "C", "D", "E", "F", "G"}, {"A", "B", "C", "D", "E", "F", "G"});
    EXPECT_EQ(all.GetGoalCounts().Keys(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    // An empty goal id is skipped without disturbing the goals after it.
    Level emptyId = LevelWithGoals({"", "A"}, {"A", "X"});
    EXPECT_EQ(emptyId.GetGoalCounts().Keys(), (std::vector<std::string>{"A"}));
    // GetPropNums covers the props that are not goals: A is placed too, but is left out.
    EXPECT_EQ(emptyId.GetPropNums(), (std::map<std::string, int>{{"X", 1}}));
    Level special = LevelWithGoals({"A"}, {"X"});
    special.specialProps.emplace_back("A", engine::Vector3{}, engine::Vector3{}, engine::Vector3{2, 2, 2});
    EXPECT_EQ(*special.GetGoalCounts().Find("A"), 1);
    Level onlySpecial = LevelWithGoals({"A"}, {});  // goals placed only as special props still get their card
    onlySpecial.specialProps = special.specialProps;
    EXPECT_EQ(onlySpecial.GetGoalCounts().Keys(), (std::vector<std::string>{"A"}));
    // A goal placed neither as a prop nor as a special prop gets no card.
    EXPECT_TRUE(LevelWithGoals({"A"}, {}).GetGoalCounts().Keys().empty());
}

TEST_F(LevelDataTest, MechanicsBombsAndScales) {
    Level level = LevelWithGoals({"A", "B"}, {"A"});
    // Each goal has an entry even while goalMechanicTypes is empty, and placement does not matter:
    // B is not among the props.
    EXPECT_EQ(level.GetGoalMechanicTypes().at("B"), GoalCardMechanicType::None);
    // Mechanics pair with goals by position, so A is Hidden and B is Bonus.
    level.goalMechanicTypes = {GoalCardMechanicType::Hidden, GoalCardMechanicType::Bonus};
    EXPECT_EQ(level.GetGoalMechanicTypes().at("B"), GoalCardMechanicType::Bonus);
    level.specialProps.emplace_back("Bomb", engine::Vector3{}, engine::Vector3{}, engine::Vector3{2, 2, 2});
    // The id is matched with its case, so this one does not count as a bomb.
    level.specialProps.emplace_back("bomb", engine::Vector3{}, engine::Vector3{}, engine::Vector3{2, 2, 2});
    EXPECT_EQ(level.GetNumCustomBomb(), 1);
    EXPECT_EQ(level.specialProps[0].scale, (engine::Vector3{2, 2, 2}));

    PropPlacement zero("A", {}, {}, {0, 0, 0});
    EXPECT_EQ(zero.Scale(), (engine::Vector3{1, 1, 1}));
    // The field itself holds 1 as well, so code that reads scale directly after this sees the same
    // value as Scale().
    EXPECT_EQ(zero.scale, (engine::Vector3{1, 1, 1}));

    LevelDatabase db = DatabaseOf(3);
    EXPECT_EQ(db.GetFirstLevelBomb(), -1);
    db.levels[2].specialProps.emplace_back("Bomb", engine::Vector3{}, engine::Vector3{}, engine::Vector3{1, 1, 1});
    // The answer is a one-based level number, with -1 for none: levels[2] gives 3.
    EXPECT_EQ(db.GetFirstLevelBomb(), 3);
    db.levels[1].bombNumber = 2;
    // A positive bombNumber counts like a placed Bomb, and the earliest level wins.
    EXPECT_EQ(db.GetFirstLevelBomb(), 2);
    EXPECT_FLOAT_EQ((LevelBounds{-3, 2, -9, 4}).MaxAbsCoord(), 9.0f);
}

TEST_F(LevelDataTest, LevelsReadFromJsonAndThemesLookUp) {
    // Enums are read from their numbers, 3 as Water and 1 as Hard. Rotation and scale are left out
    // of the text, and the level still loads.
    auto db = engine::Json::FromJson<LevelDatabase>(
        R"({"levels":[{"timer":90,"gameMode":3,"levelDifficulty":1,"goalsUniqueIDs":["Apple"],)"
        R"("props":[{"propUniqueID":"Apple","position":{"x":1,"y":0,"z":2}}],)"
        R"("specialProps":[{"propUniqueID":"Bomb","scaleSize":{"x":2,"y":2,"z":2}}]}]})");
    ASSERT_TRUE(db);
    ASSERT_EQ(db->levels.size(), 1u);
    const Level& l = db->levels[0];
    EXPECT_EQ(l.gameMode, GameModeType::Water);
    EXPECT_EQ(l.levelDifficulty, LevelDifficulty::Hard);
    EXPECT_EQ(l.props[0].position, (engine::Vector3{1, 0, 2}));
    EXPECT_EQ(l.specialProps[0].ScaleSize(), (engine::Vector3{2, 2, 2}));

    MapThemeDatabase themes;
    themes.mapThemeContainers.resize(2);
    themes.mapThemeContainers[0].MapTheme = MapTheme::Ice;
    themes.mapThemeContainers[0].SeaThemeMaterial.name = "first";
    themes.mapThemeContainers[1].MapTheme = MapTheme::Ice;
    themes.mapThemeContainers[1].SeaThemeMaterial.name = "second";
    // For a repeated theme the last container wins, while an unknown theme gives null with no
    // fallback.
    EXPECT_EQ(themes.GetThemeContainer(MapTheme::Ice)->SeaThemeMaterial.name, "second");
    EXPECT_EQ(themes.GetThemeContainer(MapTheme::Sea), nullptr);
}

TEST_F(LevelDataTest, DefinitionsFallBackToTheFirstPropAndSkipDuplicates) {
    GameDefinesData defs;
    defs.SetProps({Prop("Apple", "Fruits", "Props/Apple", 2), Prop("Apple", "Other", "Props/X", 9),
                   Prop("Pear", "Fruits", "Props/Pear", 3)});
    EXPECT_EQ(defs.GetProp("Pear")->cost, 3);
    // Here the first entry wins: the second Apple, with theme Other and cost 9, is dropped with a
    // warning.
    EXPECT_EQ(defs.GetProp("Apple")->themeName, "Fruits");
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Warning, "Duplicate uniqueID 'Apple' found in props. Skipping duplicate."));
    // An unknown id gives the first prop rather than null, so callers must watch the error log to
    // notice a wrong id.
    EXPECT_EQ(defs.GetProp("Nope")->uniqueID, "Apple");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Prop with uniqueID 'Nope' not found. Returning default prop."));
    defs.themeDatabase.resize(2);
    // Indexes on either side of the valid 0 to 1 fall back to the first theme database.
    EXPECT_EQ(defs.GetTheme(-1), &defs.themeDatabase[0]);
    EXPECT_EQ(defs.GetTheme(2), &defs.themeDatabase[0]);
    EXPECT_EQ(defs.GetTheme(1), &defs.themeDatabase[1]);
}

}  // namespace
}  // namespace game
