/*
 * Drives a typed record store through a test engine whose clock is pinned, so the timed save pass
 * comes due when a test moves time. Records are fetched by type, changed in memory and then
 * compared with the JSON text under SaveGame in a temporary data folder. Restart cases reset the
 * engine and fetch again, which shows what really came from disk. The observer case registers
 * recorders on a record and counts calls per scope.
 */
#include "game/core/services/local_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/time/clock.h"
#include "temp_folder.h"
#include "test_engine.h"

using Yondo::BasicUserData;
using Yondo::LocalData;

namespace {

// Counts its own hooks so that a test can tell a fresh record, which gets OnInit and OnLoad, from
// a stored one, which gets OnLoad alone.
class CountingRecord : public Yondo::UserData {
  public:
    int coins = 0;
    int inits = 0, loads = 0;
    void OnInit() override { ++inits; }
    void OnLoad() override { ++loads; }
    // Just coins is listed here, so the two counters never reach the file. They start at zero in
    // each new object, and the stored text is exactly {"coins":N}.
    static const engine::RecordFields<CountingRecord>& Fields() {
        static const engine::RecordFields<CountingRecord> f{engine::Field("coins", &CountingRecord::coins)};
        return f;
    }
};

// Keeps one entry per call, in order, so calls.size() is the number of notifications and calls[i]
// the scopes sent with that one.
struct Recorder : Yondo::IObserver {
    std::vector<std::vector<std::string>> calls;
    void OnNotify(Yondo::IObservable*, const std::vector<std::string>& scopes) override { calls.push_back(scopes); }
};

class LocalDataTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Clock::Set(engine::DateTime(2024, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc));
    }
    // Reads the text on disk, not the live record, so a change that has not been saved does not
    // show here. The result is dereferenced without a check, so the record must have been fetched
    // once before, as that writes its entry.
    std::optional<std::string> Stored(const std::string& name) {
        return engine::DataFolder::ReadText("SaveGame/" + name + ".json");
    }
    // Stands in for the next run of the program: the data folder stays, the engine starts over,
    // and the clock is pinned to the same instant again. Record pointers taken earlier belong to
    // the old run, so tests fetch them anew.
    void Restart() {
        engine::Engine::Reset();
        engine::Clock::Set(engine::DateTime(2024, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc));
    }
    testing_support::TempDataFolder data;
};

TEST_F(LocalDataTest, FirstGetCreatesInitialisesAndWritesRecordOnce) {
    BasicUserData* user = BasicUserData::Ins();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->userName, "");
    EXPECT_TRUE(user->soundOn);
    EXPECT_TRUE(user->musicOn);
    // The comparison is on the exact text, so it also fixes the field order and the fact that
    // empty values are written out.
    EXPECT_EQ(*Stored("BasicUserData"), R"({"userID":"","userName":"","facebookID":"","soundOn":true,"musicOn":true})");
    EXPECT_EQ(LocalData::Get<BasicUserData>(), user);
    EXPECT_EQ(LocalData::Ins()->password, "lundofith");

    CountingRecord* r = LocalData::Get<CountingRecord>();
    EXPECT_EQ(r->inits, 1);
    EXPECT_EQ(r->loads, 1);
    // A repeated Get hands out the record already in memory, so the load hook must not run a
    // second time.
    LocalData::Get<CountingRecord>();
    EXPECT_EQ(r->loads, 1);
}

TEST_F(LocalDataTest, StoredRecordLoadsOnNextRunWithoutInit) {
    CountingRecord* r = LocalData::Get<CountingRecord>();
    r->coins = 40;
    r->Save();
    Restart();
    CountingRecord* again = LocalData::Get<CountingRecord>();
    EXPECT_EQ(again->coins, 40);
    // The counter belongs to the new object and is not stored, so zero means that OnInit did not
    // run after the restart.
    EXPECT_EQ(again->inits, 0);
    EXPECT_EQ(again->loads, 1);
}

TEST_F(LocalDataTest, UnreadableEntryIsKeptAsideAndRecordStartsFresh) {
    // The broken text has to be in place before the first Get, since that is when the entry is
    // read.
    engine::DataFolder::WriteText("SaveGame/CountingRecord.json", "{broken");
    CountingRecord* r = LocalData::Get<CountingRecord>();
    EXPECT_EQ(r->inits, 1);
    EXPECT_TRUE(engine::Files::Exists(data / "SaveGame/CountingRecord.json.corrupt"));
    EXPECT_EQ(*engine::Files::ReadText(data / "SaveGame/CountingRecord.json.corrupt"), "{broken");
    EXPECT_EQ(log->Count("LocalData: stored CountingRecord is unreadable"), 1);
}

// An entry there but unreadable for an I/O reason is not "absent": it is moved aside, never written over.
TEST_F(LocalDataTest, EntryUnreadableForAnIoReasonIsMovedAsideNotOverwritten) {
    const std::string entry = data / "SaveGame/CountingRecord.json";
    engine::Files::CreateDirectories(data / "SaveGame");
    // A FIFO has a name in the folder but is not a regular file, so reading it as an entry fails
    // even for root, whom file permissions would not stop.
    ASSERT_EQ(::mkfifo(entry.c_str(), 0644), 0);
    CountingRecord* r = LocalData::Get<CountingRecord>();
    EXPECT_EQ(r->inits, 1);
    struct stat st {};
    ASSERT_EQ(::stat((entry + ".corrupt").c_str(), &st), 0);
    // The file type survives, which proves that the entry itself was renamed and not copied or
    // rewritten.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(log->Count("LocalData: stored CountingRecord is unreadable, kept as"), 1);
    EXPECT_TRUE(engine::Files::IsFile(entry));  // the fresh record beside it

    if (::geteuid() == 0) return;  // root reads any file: the permission case needs a plain user
    Restart();
    // Mode 0000 leaves an entry that is present but cannot be opened by a plain user. The FIFO
    // already holds the .corrupt name, so this one must go to .corrupt1 and leave the first
    // untouched.
    engine::Files::WriteAtomic(entry, R"({"coins":77})", nullptr, 0000);
    LocalData::Get<CountingRecord>();
    ::chmod((entry + ".corrupt1").c_str(), 0644);
    EXPECT_EQ(*engine::Files::ReadText(entry + ".corrupt1"), R"({"coins":77})");
}

TEST_F(LocalDataTest, PeriodicPassSavesDirtyOnlyAndAppEventsSaveAll) {
    CountingRecord* r = LocalData::Get<CountingRecord>();
    BasicUserData* user = BasicUserData::Ins();
    // Both records are changed without being marked dirty; assigning a field does not set the flag
    // by itself.
    r->coins = 5;
    user->userName = "Ana";
    engine::Clock::Advance(5 * 60.0);
    Step();  // exactly 5 minutes: not yet
    EXPECT_EQ(*Stored("CountingRecord"), R"({"coins":0})");
    // Now 301 seconds have passed, so a pass is due, yet it skips the unmarked record.
    engine::Clock::Advance(1.0);
    Step();
    EXPECT_EQ(*Stored("CountingRecord"), R"({"coins":0})");  // not dirty
    // With the flag set, the next pass writes coins as 5, while the user record, changed but
    // unmarked, keeps its old text.
    r->dirty = true;
    engine::Clock::Advance(5 * 60.0 + 1);
    Step();
    EXPECT_EQ(*Stored("CountingRecord"), R"({"coins":5})");
    EXPECT_EQ(Stored("BasicUserData")->find("Ana"), std::string::npos);

    // Losing focus saves regardless of the flag: the user name was never marked dirty and still
    // reaches the disk.
    engine::Engine::SetFocus(false);
    EXPECT_NE(Stored("BasicUserData")->find("Ana"), std::string::npos);
    user->userName = "Bo";
    engine::Engine::SetPause(true);
    EXPECT_NE(Stored("BasicUserData")->find("Bo"), std::string::npos);
    user->userName = "Cy";
    engine::Engine::SetPause(false);
    EXPECT_EQ(Stored("BasicUserData")->find("Cy"), std::string::npos);  // returning does not save
    engine::Engine::Quit();
    EXPECT_NE(Stored("BasicUserData")->find("Cy"), std::string::npos);
}

TEST_F(LocalDataTest, StoreGoneAnswersNull) {
    ASSERT_NE(BasicUserData::Ins(), nullptr);
    LocalData::DestroyInstance();
    // One frame passes before the question is asked, so a destroy deferred to the end of the frame
    // has been carried out.
    Step();
    EXPECT_EQ(BasicUserData::Ins(), nullptr);
}

TEST_F(LocalDataTest, ObserversByScope) {
    BasicUserData* user = BasicUserData::Ins();
    Recorder all, coins;
    user->Subcribe(&all);
    ASSERT_EQ(all.calls.size(), 1u);  // told the current state at once
    user->Subcribe(&coins, {"coins"});
    user->Subcribe(&coins, {""});
    user->Subcribe(&coins, {"coins"});  // no duplicate
    // Subscribing already produced calls, so they are dropped here and the counts below cover the
    // notifications alone.
    all.calls.clear();
    coins.calls.clear();

    user->Notify({"coins"});
    EXPECT_EQ(all.calls.size(), 1u);
    EXPECT_EQ(coins.calls.size(), 2u);  // once through "coins", once through ""
    EXPECT_EQ(coins.calls[0], std::vector<std::string>{"coins"});

    // Removes the observer from both scopes it was under. If the "" entry stayed, the "name"
    // notification below would still reach it and raise its count to 3.
    user->Unsubcribe(&coins);
    user->SaveAndNotify({"name"});
    EXPECT_EQ(coins.calls.size(), 2u);
    EXPECT_EQ(all.calls.size(), 2u);
    EXPECT_EQ(user->provider.GetByScope("coins").size(), 0u);
}

}  // namespace
