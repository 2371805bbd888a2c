// Levels the game cannot play are refused wherever they come from: the built-in list skips them with one log line,
// a downloaded list holding one is not taken at all.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/gameplay/level/level_database.h"
#include "test_engine.h"

namespace game {
namespace {

// Spoils a level that is otherwise accepted and compares the exact text that comes back. Playable
// builds that level, with a goal that is also among its props, as the rules demand. The first test
// hands spoiled copies to LevelDatabase::LevelFault, where an empty string means no fault. The
// other two meet the same wording through a database: GetLevel passes over a faulty entry and logs
// it, while IsValid returns false and puts the list and the one-based level number in front of the
// reason.
Level Playable(float timer = 60) {
    Level level;
    level.timer = timer;
    level.goalsUniqueIDs = {"Fruits_Apple"};
    level.props = {PropPlacement("Fruits_Apple", {2, 0.02f, -3}, {0, 45, 0}, {1, 1, 1}),
                   PropPlacement("Toy_Ball", {-8, 0.02f, 4}, {}, {0, 0, 0})};  // a zero scale stands for unscaled
    return level;
}

TEST(LevelFaultTest, EachValueTheGameCannotPlayIsNamedWithItsRange) {
    const float inf = std::numeric_limits<float>::infinity();
    // The spoil function edits a fresh playable level in place, and fault is the whole expected
    // message, number format included: 1e30f reads as 1e+30.
    struct Case {
        const char* name;
        std::function<void(Level&)> spoil;
        std::string fault;
    } cases[] = {
        {"playable", [](Level&) {}, ""},
        {"off the ground", [](Level& l) { l.props[0].position.x = 1e30f; },
         "props[0].position.x: 1e+30 is outside the ground, -100 to 100"},
        {"far side", [](Level& l) { l.props[1].position.z = -100.5f; },
         "props[1].position.z: -100.5 is outside the ground, -100 to 100"},
        {"not a number", [](Level& l) { l.props[0].position.y = std::nanf(""); },
         "props[0].position.y: nan is outside -5 to 20"},
        {"timer", [](Level& l) { l.timer = 1e30f; }, "timer: 1e+30 is outside 1 to 3600"},
        {"no time", [](Level& l) { l.timer = 0; }, "timer: 0 is outside 1 to 3600"},
        {"bombs", [](Level& l) { l.bombNumber = 1215752191; }, "bombNumber: 1215752191 is outside 0 to 20"},
        {"rotation", [inf](Level& l) { l.props[0].rotation.y = inf; },
         "props[0].rotation.y: inf is outside -360 to 360"},
        {"negative scale",
         [](Level& l) {
             // Only y is negative. The message gives the offending value, -1, but not its axis,
             // unlike those for position and rotation.
             l.props[0].scale = {1, -1, 1};
         },
         "props[0].scale: -1 is outside above 0 to 10"},
        {"special size",
         [](Level& l) {
             l.specialProps.push_back(SpecialPropPlacement("Bomb", {}, {}, {1, 1, 1}));
             // The plain scale of 1 is within range, so the message can only come from scaleSize,
             // which is held to the same limits.
             l.specialProps[0].scaleSize = {50, 50, 50};
         },
         "specialProps[0].scaleSize: 50 is outside above 0 to 10"},
        {"gate",
         [](Level& l) {
             // The third value is z; tunnels share the ground range of the props, -100 to 100.
             l.tunnels.push_back({0, 0, 300});
         },
         "tunnels[0].z: 300 is outside the ground, -100 to 100"},
        {"no goal", [](Level& l) { l.goalsUniqueIDs.clear(); }, "goalsUniqueIDs: no goal (a level needs at least one)"},
        {"goal never placed", [](Level& l) { l.goalsUniqueIDs = {"Toy_Car"}; },
         "goalsUniqueIDs: no goal prop is placed in the level"},
        {"no placements",
         [](Level& l) {
             // With placements and goals both gone, the missing placements are reported, so that
             // check takes precedence over the one for goals.
             l.props.clear();
             l.goalsUniqueIDs.clear();
         },
         "props: no placements"},
        {"no id", [](Level& l) { l.props[1].propUniqueID.clear(); }, "props[1].propUniqueID: missing"},
    };
    for (const Case& c : cases) {
        // Built anew for each case so that one case's fault cannot leak into the next.
        Level level = Playable();
        c.spoil(level);
        EXPECT_EQ(LevelDatabase::LevelFault(level), c.fault) << c.name;
    }
}

class LevelRefusalTest : public engine::TestEngine {};

TEST_F(LevelRefusalTest, AFaultyLevelIsSkippedForTheNextPlayableOneWithOneLogLine) {
    LevelDatabase db;
    // Timers 10, 20 and 30 are all in range and tell which level GetLevel returned.
    for (float marker : {1.f, 2.f, 3.f}) db.levels.push_back(Playable(marker * 10));
    // Both x and z are off the ground, yet the log line expected below names only x: one fault is
    // reported per level.
    db.levels[1].props[0].position = {1e30f, 0.02f, 1e30f};
    db.levels[2].goalsUniqueIDs.clear();
    // Starts before the first GetLevel call, so that a line logged by any of them is caught.
    engine::LogCapture capture;
    EXPECT_EQ(db.GetLevel(0)->timer, 10);
    EXPECT_EQ(db.GetLevel(1)->timer, 10);  // level 2 refused, level 3 too: the list wraps to level 1
    // Asking again gives the same substitute without a new log line: three calls ask for a faulty
    // level, but only two errors are expected, one per refused level.
    EXPECT_EQ(db.GetLevel(1)->timer, 10);
    EXPECT_EQ(db.GetLevel(2)->timer, 10);
    std::vector<std::string> errors;
    for (const auto& line : capture.Lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "LevelDatabase: level 2 refused: props[0].position.x: 1e+30 is outside the ground, -100 to 100; "
              "playing level 1 instead");
    EXPECT_EQ(errors[1],
              "LevelDatabase: level 3 refused: goalsUniqueIDs: no goal (a level needs at least one); playing "
              "level 1 instead");
    // Nothing playable: no level rather than a broken one.
    db.levels[0].timer = -1;
    // A timer of -1 is below the minimum of 1, so now all three levels are faulty.
    EXPECT_EQ(db.GetLevel(0), nullptr);
    // The level-design tool's own copy shows a level as it stands.
    db.keepFaultyLevels = true;
    // The answer is the address of the stored entry itself, although level 2 still has its
    // position off the ground.
    EXPECT_EQ(db.GetLevel(1), &db.levels[1]);
}

TEST_F(LevelRefusalTest, ADownloadedListWithOneFaultyLevelIsNotTaken) {
    LevelDatabase db;
    db.levels = {Playable(), Playable()};
    db.bonusLevels = {Playable()};
    std::string why;
    EXPECT_TRUE(db.IsValid(&why)) << why;
    // The ordinary levels are still fine; one bad bonus level is enough to reject the whole list.
    db.bonusLevels[0].timer = 1e30f;
    EXPECT_FALSE(db.IsValid(&why));
    EXPECT_EQ(why, "bonus level 1: timer: 1e+30 is outside 1 to 3600");
    // Repaired first, so that the next message can only come from the ordinary list.
    db.bonusLevels[0].timer = 60;
    db.levels[1].bombNumber = -2;
    EXPECT_FALSE(db.IsValid(&why));
    EXPECT_EQ(why, "level 2: bombNumber: -2 is outside 0 to 20");
}

}  // namespace
}  // namespace game
