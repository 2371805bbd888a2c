/*
 * Takes one record through saving, loading, refused calls and being moved aside. The steps share a
 * data folder and build on each other, so their order matters.
 */
#include "engine/io/save_game.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "temp_folder.h"

namespace {

TEST(SaveGameTest, RoundTripRefusalsAndMoveAside) {
    testing_support::TempDataFolder data;
    engine::LogCapture log;
    EXPECT_FALSE(engine::SaveGame::Load("Rec", false, "pw").has_value());
    ASSERT_TRUE(engine::SaveGame::Save("Rec", R"({"a":1})", false, "pw"));
    EXPECT_EQ(*engine::SaveGame::Load("Rec", false, "pw"), R"({"a":1})");

    EXPECT_FALSE(engine::SaveGame::Save("../escape", "x", false, ""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SaveGame: refused identifier \"../escape\""));
    EXPECT_FALSE(engine::SaveGame::Save("Rec", "x", true, "pw"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SaveGame: encoded entries are not supported"));
    // The capture covers all calls above, so the password must appear in none of their messages.
    EXPECT_FALSE(log.Contains("pw"));

    std::string moved = engine::SaveGame::MoveAside("Rec");
    EXPECT_EQ(moved, data / "SaveGame/Rec.json.corrupt");
    EXPECT_FALSE(engine::SaveGame::Exists("Rec"));
    // The first move left no record, so a new one is needed; with .corrupt taken, it goes to
    // .corrupt1.
    engine::SaveGame::Save("Rec", "{}", false, "");
    EXPECT_EQ(engine::SaveGame::MoveAside("Rec"), data / "SaveGame/Rec.json.corrupt1");
}

}  // namespace
