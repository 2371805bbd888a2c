/*
 * Drives a per-event key-value store through its typed accessors and compares the results with the
 * JSON file it keeps on disk. The fixture takes the store for one event id from the manager, and
 * tests change it, then let time pass, pause the app, destroy the manager or force a save before
 * reading the file. Other tests put a file on disk first and then ask the manager for that id,
 * because a file's content is taken in only once per run.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

using namespace GameEventPlayerPrefsExtensions;
using M = GameEventPlayerPrefsManager;

class PerEventStoreTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder data;
    GameEventPlayerPrefs* prefs = nullptr;

    void SetUp() override {
        engine::TestEngine::SetUp();
        prefs = M::Get(std::string("tournamentV2"));
    }

    std::string FileText(const std::string& id = "tournamentV2") {
        return engine::Files::ReadText(*M::FilePath(id)).value_or("<none>");
    }
    void WriteFile(const std::string& id, const std::string& text) {
        // The folder may not exist yet, since a test can write a file before the store has saved
        // anything.
        engine::Files::CreateDirectories(M::FolderPath());
        engine::Files::WriteAtomic(*M::FilePath(id), text);
    }
};

TEST_F(PerEventStoreTest, TypedReadsGoThroughTheTextForm) {
    SetInt(prefs, "i", 5);
    SetFloat(prefs, "half", 2.5f);
    SetFloat(prefs, "whole", 3.0f);
    // 4294967301: too wide for an int, and its low 32 bits are 5, which is what GetInt returns
    // below.
    SetLong(prefs, "big", (1LL << 32) + 5);
    SetString(prefs, "t", " 42 ");
    EXPECT_EQ(GetLong(prefs, "i", 0), 5);
    EXPECT_FLOAT_EQ(GetFloat(prefs, "i", 0), 5.0f);
    // The text "2.5" is no whole number, so the default 7 comes back rather than a rounded 2 or 3.
    // 3.0f does read as 3.
    EXPECT_EQ(GetInt(prefs, "half", 7), 7);
    EXPECT_EQ(GetInt(prefs, "whole", 7), 3);
    EXPECT_EQ(GetInt(prefs, "big", 0), 5);
    EXPECT_EQ(GetInt(prefs, "t", 0), 42);
    EXPECT_EQ(GetString(prefs, "half", ""), "2.5");
    EXPECT_EQ(GetInt(prefs, "missing", -1), -1);

    // Setting a string to no value removes the key instead of storing an empty text.
    SetString(prefs, "t", std::nullopt);
    EXPECT_FALSE(HasKey(prefs, "t"));

    const engine::DateTime when = engine::DateTime(2025, 3, 10, 9, 30, 0, 0, engine::DateTimeKind::Utc);
    SetDateTime(prefs, "join", when);
    // 638771958000000000 ticks of 100 ns plus 2^62, the bit that marks UTC. That is how the kind
    // survives the round trip.
    EXPECT_EQ(GetString(prefs, "join", ""), "5250457976427387904");
    auto back = GetDateTime(prefs, "join");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, when);
    EXPECT_EQ(back->Kind(), engine::DateTimeKind::Utc);
    EXPECT_FALSE(GetDateTime(prefs, "none"));
}

TEST_F(PerEventStoreTest, ABurstIsWrittenOnceAfterAQuietFifthOfASecondOfRealTime) {
    SetTimeScale(0);  // a paused game still saves
    const size_t before = M::FileWrites();
    for (int i = 0; i < 1000; ++i) SetInt(prefs, "k", i);
    Step(9);  // 0.18 s
    EXPECT_EQ(M::FileWrites(), before);
    // Eleven steps make 0.22 s, just past the 0.2 s limit, so the thousand changes end in one
    // write that holds the last value.
    Step(2);
    EXPECT_EQ(M::FileWrites(), before + 1);
    EXPECT_EQ(FileText(), R"({"k":999})");
    Step(20);
    EXPECT_EQ(M::FileWrites(), before + 1);
    SetTimeScale(1);
}

TEST_F(PerEventStoreTest, PendingChangesAreWrittenWhenTheAppPausesOrTheManagerGoes) {
    SetInt(prefs, "a", 1);
    ASSERT_EQ(M::PendingCount(), 1u);
    // No frame runs between the change and the check, so the write has to happen inside this call.
    // The same goes for the destruction below.
    M::I()->OnApplicationPause(true);
    EXPECT_EQ(FileText(), R"({"a":1})");
    EXPECT_EQ(M::PendingCount(), 0u);

    SetInt(prefs, "a", 2);
    engine::DestroyImmediate(M::I()->gameObject());
    EXPECT_EQ(FileText(), R"({"a":2})");
}

TEST_F(PerEventStoreTest, TheFileFormIsCompactAsciiAndReadsBack) {
    SetString(prefs, "s", "line\nbreak \"q\" caf\xc3\xa9");
    SetFloat(prefs, "f", 0.75f);
    SetFloat(prefs, "tiny", 0.00001f);
    SetFloat(prefs, "huge", 10000000.0f);
    SetInt(prefs, "n", -3);
    ForceSaveToFileNow(prefs);
    EXPECT_EQ(FileText(), R"({"f":0.75,"huge":1E+07,"n":-3,"s":"line\nbreak \"q\" caf\u00e9","tiny":1E-05})");
    auto store = M::ConvertFromString(FileText());
    ASSERT_TRUE(store);
    EXPECT_EQ(std::get<std::string>(store->at("s")), "line\nbreak \"q\" caf\xc3\xa9");
    DeleteAll(prefs);
    ForceSaveToFileNow(prefs);
    EXPECT_EQ(FileText(), "{}");
}

TEST_F(PerEventStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* id;
        std::string text;
    };
    // Some of these are well-formed JSON and still refused: an array at the top, a nested object,
    // and a text of 2097152 characters that is simply too large. 1e999 overflows a double.
    const Case cases[] = {{"truncated", R"({"a":1,"b":)"},
                          {"notjson", "hello"},
                          {"array", "[1,2]"},
                          {"infinite", R"({"a":1e999})"},
                          {"nested", R"({"a":{"b":1}})"},
                          {"large", "{\"a\":\"" + std::string(2 << 20, 'x') + "\"}"}};
    for (const Case& c : cases) {
        WriteFile(c.id, c.text);
        GameEventPlayerPrefs* p = M::Get(std::string(c.id));
        EXPECT_FALSE(HasKey(p, "a")) << c.id;
        EXPECT_TRUE(engine::Files::Exists(*M::FilePath(c.id) + ".corrupt")) << c.id;
        EXPECT_FALSE(engine::Files::Exists(*M::FilePath(c.id))) << c.id;
    }
}

TEST_F(PerEventStoreTest, AnIdThatIsNoFileNameStaysInMemory) {
    for (const char* id :
         {"../escape", "a/b", "", "x y", "toolongxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}) {
        GameEventPlayerPrefs* p = M::Get(std::string(id));
        // Values work as usual for such an id. Only the file is left out, so the forced save must
        // neither fail nor drop them.
        SetInt(p, "v", 1);
        ForceSaveToFileNow(p);
        EXPECT_EQ(GetInt(p, "v", 0), 1) << id;
        EXPECT_FALSE(M::FilePath(id)) << id;
    }
    EXPECT_FALSE(engine::Files::Exists(data.path() + "/escape.json"));
}

TEST_F(PerEventStoreTest, TheFileIsReadOncePerRun) {
    WriteFile("missionpass", R"({"CurrentSeasonIndex":2,"Score":0.75})");
    GameEventPlayerPrefs* p = M::Get(std::string("missionpass"));
    EXPECT_EQ(GetInt(p, "CurrentSeasonIndex", 0), 2);
    EXPECT_FLOAT_EQ(GetFloat(p, "Score", 0), 0.75f);
    // Changing the file behind the store's back has no effect: the value stays 2, and a second Get
    // returns the same object.
    WriteFile("missionpass", R"({"CurrentSeasonIndex":9})");
    EXPECT_EQ(GetInt(p, "CurrentSeasonIndex", 0), 2);
    EXPECT_EQ(M::Get(std::string("missionpass")), p);
}

}  // namespace
}  // namespace game
