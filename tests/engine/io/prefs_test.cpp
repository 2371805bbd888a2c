/*
 * Exercises the static Prefs store against real files in a temporary data folder, and once purely
 * in memory. The usual path is to set values, Save, Close and read again, which forces the answers
 * to come from the file instead of the cache. StaticReset stands in for a process that dies with
 * unsaved changes. The later tests damage or block the file before Open and check both what the
 * store still holds and what it logs. Prefs is shared by the whole process, so a test must not
 * rely on state left by another.
 */
#include "engine/io/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <random>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "temp_folder.h"

using engine::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    // Redirects the default store location: tests that never call Open still work on prefs.sqlite
    // inside this folder.
    testing_support::TempDataFolder folder;
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveSaveAndReopen) {
    Prefs::SetInt("coin", 250);
    // 0.1f has no exact binary form, and the read below compares with plain equality, so any
    // rounding on the way to the file and back would show.
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetString("ProfileStats", "{\"a\":1}");
    Prefs::SetString("unicode", "h\xC3\xA9llo");
    Prefs::SetInt("min", std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetInt("coin", 0), 250);  // read sees the write before Save
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::PendingCount(), 0u);
    Prefs::Close();

    // No Open follows the Close: the reads below must reach the default file by themselves.
    EXPECT_EQ(Prefs::FilePath(), folder / "prefs.sqlite");
    EXPECT_EQ(Prefs::GetInt("coin", 0), 250);
    EXPECT_EQ(Prefs::GetFloat("volume", 0), 0.1f);
    EXPECT_EQ(Prefs::GetString("ProfileStats", ""), "{\"a\":1}");
    EXPECT_EQ(Prefs::GetString("unicode", ""), "h\xC3\xA9llo");
    EXPECT_EQ(Prefs::GetInt("min", 0), std::numeric_limits<int>::min());
}

TEST_F(PrefsTest, DefaultsAndOneValuePerKey) {
    EXPECT_EQ(Prefs::GetInt("compass", 3), 3);
    EXPECT_EQ(Prefs::GetString("gameLvl", "none"), "none");
    EXPECT_FALSE(Prefs::HasKey("compass"));

    // A text that looks like a number stays a text: GetInt and GetFloat give their defaults
    // instead of converting "12".
    Prefs::SetString("k", "12");
    // The developer view reads any key with sentinel defaults: only the matching getter answers.
    EXPECT_EQ(Prefs::GetInt("k", -2147483648), -2147483648);
    EXPECT_EQ(Prefs::GetFloat("k", -3.4028235e38f), -3.4028235e38f);
    EXPECT_EQ(Prefs::GetString("k", "NO DATA!!!"), "12");

    Prefs::SetInt("k", 5);  // another kind replaces the value
    EXPECT_EQ(Prefs::GetString("k", "NO DATA!!!"), "NO DATA!!!");
    EXPECT_EQ(Prefs::GetInt("k", 0), 5);
    // Reopening shows that the int replaced the text in the file too: one key is counted, not one
    // for each kind it has had.
    Prefs::Save();
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("k", 0), 5);
    EXPECT_EQ(Prefs::Count(), 1u);
}

TEST_F(PrefsTest, UnsavedWritesAreLostSavedOnesKept) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("gone", 1);
    Prefs::Save();
    Prefs::SetInt("b", 2);
    // A delete is pending just like a write, so losing it brings the key back: "gone" is present
    // again after the reset.
    Prefs::DeleteKey("gone");
    engine::StaticReset::ResetAll();   // drops the store without saving, as a killed process would
    EXPECT_EQ(Prefs::FilePath(), "");  // and leaves a memory store
    // The reset left a memory store, so the file has to be opened explicitly here; a plain read
    // would not go back to it.
    Prefs::Open(Prefs::DefaultPath());
    EXPECT_EQ(Prefs::GetInt("a", 0), 1);
    EXPECT_TRUE(Prefs::HasKey("gone"));
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, DeletesAreBatchedAndDurable) {
    for (int i = 0; i < 9999; ++i) Prefs::SetInt("WinstreakEventEverOpen_" + std::to_string(i), 1);
    Prefs::SetInt("coin", 7);
    ASSERT_TRUE(Prefs::Save());
    for (int i = 0; i < 9999; ++i) Prefs::DeleteKey("WinstreakEventEverOpen_" + std::to_string(i));
    // The Save before the deletes left nothing pending and each key is deleted once, so the count
    // is exactly 9999.
    EXPECT_EQ(Prefs::PendingCount(), 9999u);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    EXPECT_EQ(Prefs::Count(), 1u);
    EXPECT_EQ(Prefs::GetInt("coin", 0), 7);

    // The order of the two calls must hold both before and after writing: "coin" is gone at once
    // and stays gone in the file, while "after", set later, is kept. Flush takes the place of Save
    // here and has to write just as durably.
    Prefs::DeleteAll();
    Prefs::SetInt("after", 1);  // a write after DeleteAll survives it
    EXPECT_FALSE(Prefs::HasKey("coin"));
    Prefs::Flush();
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("coin"));
    EXPECT_EQ(Prefs::GetInt("after", 0), 1);
}

// Sets and deletes of the same keys across saves and reopenings, some within one save: each key ends as its last
// call says, in the cache and in the file.
TEST_F(PrefsTest, EveryKeyEndsAsItsLastCallSaysAcrossSavesAndReopenings) {
    // The model receives the same calls as Prefs and serves as the expected content. The generator
    // has a fixed seed, so a failure repeats with the same sequence.
    std::map<std::string, int> model;
    std::mt19937 random(7);
    // With 900 calls over 300 names, a key is touched about three times a round, so sets and
    // deletes of one key often meet within a single save.
    auto key = [&] { return "key_" + std::to_string(random() % 300); };
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 900; ++i) {
            const std::string k = key();
            // About a third of the calls delete, and some of those hit keys that are not there,
            // which must change nothing.
            if (random() % 3 == 0) {
                Prefs::DeleteKey(k);
                model.erase(k);
            } else {
                const int v = static_cast<int>(random() % 1000);
                Prefs::SetInt(k, v);
                model[k] = v;
            }
            // Saves also fall at random places inside a round, about one in 200 calls, so a key's
            // set and its delete can land in different saves.
            if (random() % 200 == 0) {
                ASSERT_TRUE(Prefs::Save());
            }
        }
        ASSERT_TRUE(Prefs::Save());
        // The Close comes before the checks, so rounds 1, 3 and 5 compare the model with what the
        // file holds, while rounds 0, 2 and 4 compare it with the live cache.
        if (round % 2 == 1) Prefs::Close();  // the next round starts from the file's rows
        // The count catches leftover keys as a total; the loop below then names the key that
        // differs.
        ASSERT_EQ(Prefs::Count(), model.size()) << "round " << round;
        for (int k = 0; k < 300; ++k) {
            const std::string name = "key_" + std::to_string(k);
            auto it = model.find(name);
            ASSERT_EQ(Prefs::HasKey(name), it != model.end()) << name << " round " << round;
            if (it != model.end()) {
                ASSERT_EQ(Prefs::GetInt(name, -1), it->second) << name << " round " << round;
            }
        }
    }
}

TEST_F(PrefsTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
    std::string path = folder / "prefs.sqlite";
    ASSERT_TRUE(engine::Files::WriteAtomic(path, std::string(8192, 'x')));
    // The plain .corrupt name is taken beforehand, so the damaged store has to move to .corrupt1
    // and must not overwrite the earlier copy.
    ASSERT_TRUE(engine::Files::WriteAtomic(path + ".corrupt", "an older casualty"));
    engine::LogCapture log;
    EXPECT_TRUE(Prefs::Open(path));
    // The message is matched in two halves because the reason between the parentheses is not fixed
    // here.
    EXPECT_EQ(log.Count("Prefs: store " + path + " is unreadable ("), 1);
    EXPECT_EQ(log.Count("), moved to " + path + ".corrupt1"), 1);
    EXPECT_EQ(engine::Files::ReadText(path + ".corrupt1"), std::string(8192, 'x'));  // kept, not deleted
    EXPECT_EQ(engine::Files::ReadText(path + ".corrupt"), "an older casualty");
    Prefs::SetInt("fresh", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("fresh", 0), 1);
}

// A value grown past the limit is measured, not loaded: every other key reads back, that one reads as unset and is
// named in the log; an empty file starts a new player with a line naming it.
TEST_F(PrefsTest, AnOversizedValueIsNotLoadedAndAnEmptyStoreIsTold) {
    std::string path = folder / "prefs.sqlite";
    {
        // The inner scope ends this capture before the next one starts, which expects no "is
        // empty" line for a filled store.
        engine::LogCapture log;
        ASSERT_TRUE(engine::Files::WriteAtomic(path, ""));
        ASSERT_TRUE(Prefs::Open(path));
        EXPECT_GE(log.Count("Prefs: store " + path + " is empty (0 bytes)"), 1);
    }
    Prefs::SetInt("level", 6);
    Prefs::SetString("ProfileStats", "{\"a\":1}");
    // The two values sit on either side of the limit: exactly kMaxValueBytes is loaded, one byte
    // more is not. Saving accepts both, since the limit shows only when the store is opened.
    Prefs::SetString("huge", std::string(Prefs::kMaxValueBytes + 1, 'z'));
    Prefs::SetString("justFits", std::string(Prefs::kMaxValueBytes, 'y'));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    engine::LogCapture log;
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("level", 0), 6);
    EXPECT_EQ(Prefs::GetString("ProfileStats"), "{\"a\":1}");
    EXPECT_EQ(Prefs::GetString("justFits").size(), Prefs::kMaxValueBytes);
    EXPECT_FALSE(Prefs::HasKey("huge"));
    EXPECT_GE(log.Count("Prefs: the value of huge in " + path + " is "), 1);
    EXPECT_EQ(log.Count("is empty"), 0);
    // The key reads as unset although its row is still in the file, so a new value has to replace
    // that row for the next Open to return it.
    Prefs::SetString("huge", "small again");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetString("huge"), "small again");
}

// A damaged store is not the end of the player's progress: the rows still legible start the fresh store.
TEST_F(PrefsTest, DamagedStoreIsSalvagedIntoTheFreshOne) {
    const std::string path = folder / "prefs.sqlite";
    // Each text is 68 to 70 bytes long, 41890 bytes over the 600 rows, which carries the file past
    // the 40000 bytes required below. The number in the text lets a salvaged row be matched to its
    // own key.
    auto filler = [](int i) { return "filler " + std::to_string(i) + std::string(60, 'f'); };
    auto makeStore = [&] {
        // The store of the previous case is removed, so no salvaged row can be mistaken for a
        // newly written one. It has to be closed by then, which the end of each case sees to.
        std::filesystem::remove(path);
        ASSERT_TRUE(Prefs::Open(path));
        Prefs::SetInt("level", 10);
        Prefs::SetInt("coin", 250);
        Prefs::SetFloat("volume", 0.5f);
        Prefs::SetString("name", "Ada");
        for (int i = 0; i < 600; ++i) Prefs::SetString("filler_" + std::to_string(i), filler(i));
        ASSERT_TRUE(Prefs::Save());
        Prefs::Close();  // the log is folded into the file
        ASSERT_GT(std::filesystem::file_size(path), 40000u);
    };
    // Overwrites a range of the file with random bytes from a fixed seed, stopping at the end of
    // the file if the range is longer.
    auto scramble = [&](size_t at, size_t size) {
        std::string bytes = engine::Files::ReadText(path).value();
        std::mt19937 random(7);
        for (size_t i = at; i < at + size && i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
        ASSERT_TRUE(engine::Files::WriteAtomic(path, bytes));
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool keepsProgress;  // level, coin, volume and name are back
        // A full store has 604 keys, the 600 fillers and 4 progress keys. The minimums lie below
        // that because rows in damaged parts are lost. For the halved file the progress keys are
        // not demanded, only 200 keys of whatever kind.
        size_t atLeast;      // keys salvaged
    } cases[] = {
        {"the header and the table's root scrambled", [&] { scramble(0, 8192); }, true, 500},
        {"a page in the middle scrambled", [&] { scramble(20000, 4096); }, true, 450},
        {"cut in half", [&] { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }, false, 200},
        {"random bytes only", [&] { ASSERT_TRUE(engine::Files::WriteAtomic(path, std::string(9000, '\x5a'))); }, false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeStore();
        c.damage();
        engine::LogCapture log;
        ASSERT_TRUE(Prefs::Open(path));
        EXPECT_EQ(log.Count("is unreadable ("), 1);
        // A minimum of 0 marks the case with nothing to recover, which must log the other message.
        EXPECT_EQ(log.Count(c.atLeast ? "Prefs: salvaged " : "Prefs: nothing could be salvaged from"), 1);
        EXPECT_GE(Prefs::Count(), c.atLeast);
        if (c.keepsProgress) {
            EXPECT_EQ(Prefs::GetInt("level", 0), 10);
            EXPECT_EQ(Prefs::GetInt("coin", 0), 250);
            EXPECT_EQ(Prefs::GetFloat("volume", 0), 0.5f);
            EXPECT_EQ(Prefs::GetString("name", ""), "Ada");
        }
        // The salvaged rows hold what was written (bytes scrambled inside a row's text cannot be told apart).
        size_t exact = 0;
        for (int i = 0; i < 600; ++i) exact += Prefs::GetString("filler_" + std::to_string(i), "") == filler(i);
        // The minimum counts all keys but exact counts only fillers, so the 4 progress keys
        // checked above are added: for a minimum of 500, 496 exact fillers are enough.
        EXPECT_GE(exact + (c.keepsProgress ? 4 : 0), c.atLeast);
        Prefs::Close();  // saved: the next start reads them from the fresh store
        ASSERT_TRUE(Prefs::Open(path));
        EXPECT_GE(Prefs::Count(), c.atLeast);
        Prefs::Close();
        // Clears the copies set aside by this case, so the next one starts with no .corrupt name
        // taken.
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            if (e.path().filename().string().find(".corrupt") != std::string::npos) std::filesystem::remove(e.path());
    }
}

TEST_F(PrefsTest, UnusableLocationFallsBackToMemory) {
    engine::LogCapture log;
    std::string path = folder / "a-file/prefs.sqlite";
    // A regular file stands where the folder should be, so no store can be created below it.
    ASSERT_TRUE(engine::Files::WriteAtomic(folder / "a-file", "not a folder"));
    EXPECT_FALSE(Prefs::Open(path));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Prefs: cannot open " + path + ", keeping values in memory only"));
    Prefs::SetInt("x", 3);
    EXPECT_EQ(Prefs::GetInt("x", 0), 3);
    // Save succeeds on the memory store although nothing reaches the disk, so its result does not
    // tell a caller whether values will outlive the process. Only the false from Open and the log
    // line do.
    EXPECT_TRUE(Prefs::Save());
}

TEST(PrefsMemoryTest, MemoryStoreHasTheSameSemantics) {
    Prefs::UseMemory();
    EXPECT_EQ(Prefs::FilePath(), "");
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "x");
    EXPECT_TRUE(Prefs::HasKey("a"));
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_TRUE(Prefs::Save());
    // This test has no fixture, so it drops the static memory store itself before other tests run.
    engine::StaticReset::ResetAll();
}
