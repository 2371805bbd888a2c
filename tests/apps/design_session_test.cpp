// The level-design program's commands as a designer types them: every value the game could not play is refused
// with the level, the field and its range, and the file stays as it was.
#include "apps/sandlow-leveldesign/design_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "temp_folder.h"

namespace leveldesign_app {
namespace {

// The single level holds two props, the apple at index 0, which is also its only goal, and the
// ball at index 1. So a prop placed on top of these is reported as props[2], and deleting index 0
// leaves the level without a placed goal.
const char* kDatabase =
    "{\"levels\":[\n"
    "{\"themeName\":\"Fruits\",\"timer\":60.0,\"bombNumber\":0,\"levelDifficulty\":0,\"gameMode\":0,"
    "\"goalsUniqueIDs\":[\"Fruits_Apple\"],\"props\":[{\"propUniqueID\":\"Fruits_Apple\",\"position\":{\"x\":1.5,"
    "\"y\":0.02,\"z\":2.0},\"rotation\":{\"x\":0,\"y\":0,\"z\":0},\"scale\":{\"x\":1,\"y\":1,\"z\":1}},"
    "{\"propUniqueID\":\"Toy_Ball\",\"position\":{\"x\":-4,\"y\":0.02,\"z\":6},\"rotation\":{\"x\":0,\"y\":0,"
    "\"z\":0},\"scale\":{\"x\":1,\"y\":1,\"z\":1}}]}\n"
    "],\"bonusLevels\":[],\"themes\":[\"Fruits\"]}\n";

// The folder is declared before the session, so it is destroyed after it and outlives the session
// that works on a file inside it.
class DesignSessionTest : public testing::Test {
  protected:
    testing_support::TempDataFolder folder;
    std::string db;
    std::unique_ptr<DesignSession> session;
    void SetUp() override {
        db = folder.path() + "/LevelDatabase.json";
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before Start reads it. Binary mode keeps the bytes equal to kDatabase for the later
        // comparison.
        std::ofstream(db, std::ios::binary) << kDatabase;
        DesignSession::Settings settings;
        settings.databasePath = db;
        session = std::make_unique<DesignSession>(settings);
        std::string error;
        ASSERT_TRUE(session->Start(&error)) << error;
    }
    std::string File() {
        std::ifstream in(db, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(DesignSessionTest, BadValuesAreRefusedByFieldAndRangeAndNeverSaved) {
    ASSERT_TRUE(session->Run("open 1").ok);
    // The large numbers test different limits. 1e30 fits a float and is echoed, while 1e39 exceeds
    // the float maximum of about 3.4e38 and shows as inf. 1e400 exceeds even a double, and twenty
    // nines exceed 64 bits, so both are quoted as typed. 4294967297 is 2^32 + 1, which cut to 32
    // bits would become 1 and open the only level. The closing save finds nothing to write, which
    // shows that no refused command left a change behind.
    const struct {
        const char* line;
        const char* answer;
    } cases[] = {
        {"place Fruits_Apple 1e30 1e30",
         "refused: level 1: props[2].position.x: 1e+30 is outside the ground, -100 to 100"},
        {"place Fruits_Apple 3 1e39", "refused: level 1: props[2].position.z: inf is outside the ground, -100 to 100"},
        {"move 0 101 0", "refused: level 1: props[0].position.x: 101 is outside the ground, -100 to 100"},
        {"timer 1e30", "refused: level 1: timer: 1e+30 is outside 1 to 3600 seconds"},
        {"timer 1e400", "refused: level 1: timer: \"1e400\" is not a number of seconds from 1 to 3600"},
        {"bombs 99999999999", "refused: level 1: bombNumber: 99999999999 is outside 0 to 20"},
        {"bombs 99999999999999999999",
         "refused: level 1: bombNumber: \"99999999999999999999\" is not a whole number "
         "from 0 to 20"},
        {"bombs -3", "refused: level 1: bombNumber: -3 is outside 0 to 20"},
        {"goals", "refused: level 1: goalsUniqueIDs: empty (a level needs at least one goal)"},
        {"scale 0 50", "refused: level 1: props[0].scale: 50 is outside above 0 to 10"},
        {"open 4294967297", "refused: no level 4294967297 (the file has 1)"},
        {"save", "nothing to save"},
    };
    for (const auto& c : cases) EXPECT_EQ(session->Run(c.line).line, c.answer) << c.line;
    // A level left without a placed goal is refused at save, naming the field.
    EXPECT_TRUE(session->Run("delete 0").ok);
    // Deleting the goal prop is allowed while editing, and the rule is enforced only here, so a
    // designer can pass through an unfinished state.
    CommandResult save = session->Run("save");
    EXPECT_FALSE(save.ok);
    EXPECT_EQ(save.line, "refused: level 1: goalsUniqueIDs: no goal prop is placed in the level; nothing written");
    EXPECT_EQ(File(), kDatabase);
    // The values at the edges are taken and echoed as stored.
    EXPECT_TRUE(session->Run("undo").ok);
    // The undo has brought the apple back, without which the save below would be refused again.
    EXPECT_EQ(session->Run("bombs 20").line, "bombs 20");
    EXPECT_EQ(session->Run("timer 3600").line, "timer 3600.000");
    EXPECT_TRUE(session->Run("save").ok);
    EXPECT_NE(File().find("\"bombNumber\":20"), std::string::npos);
}

}  // namespace
}  // namespace leveldesign_app
