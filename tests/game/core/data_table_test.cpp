/*
 * Exercises two ways of turning stored text into typed values. The first tests fill a DataTable in
 * memory, or load one from JSON under a temporary resource root, then compare what the getters
 * answer with the error lines the test engine's log captured. The later tests bind a fake reader
 * with a remote map and a defaults map, and check which of the two supplies the record and what is
 * logged when neither will do.
 */
#include "game/core/config/data_table.h"

#include <gtest/gtest.h>

#include <clocale>

#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "fake_remote.h"
#include "game/core/config/remote_config_utils.h"
#include "temp_folder.h"
#include "test_engine.h"

using Yondo::DataTable;
using Yondo::TableEntry;
using VT = Yondo::TableEntry::ValueType;

namespace {

// Other fields of the entry, CustomData among them, keep their defaults, so a Data entry made here
// has no payload until a test assigns one.
TableEntry Entry(std::string key, VT type, std::string value) {
    TableEntry e;
    e.key = std::move(key);
    e.type = type;
    e.value = std::move(value);
    return e;
}

// Payload record for Data entries. The JSON strings expected below list its members in the same
// order as Fields().
struct Bundle {
    std::string Name;
    int Version = 0;
    static const engine::RecordFields<Bundle>& Fields() {
        // A function-local static is built once, on the first call, and the same list is then
        // handed out by reference.
        static const engine::RecordFields<Bundle> f{engine::Field("Name", &Bundle::Name),
                                                    engine::Field("Version", &Bundle::Version)};
        return f;
    }
};

class DataTableTest : public engine::TestEngine {};

TEST_F(DataTableTest, TypedGettersConvertTextAndLogFailures) {
    DataTable t;
    // The texts probe the edges of parsing: a leading space, mixed case, a fraction under an Int
    // type, a repeated key and a decimal comma.
    t.entries = {Entry("int", VT::Int, " 12"),       Entry("frac", VT::Int, "12.5"),
                 Entry("b1", VT::Bool, " TRUE "),    Entry("b2", VT::Bool, "1"),
                 Entry("d", VT::Double, "0.25"),     Entry("dup", VT::String, "first"),
                 Entry("dup", VT::String, "second"), Entry("dcomma", VT::Double, "0,25")};
    EXPECT_EQ(t.GetInt("int"), 12);
    // Text that will not parse gives 0, while a missing key gives -1, each with its own error
    // line.
    EXPECT_EQ(t.GetInt("frac"), 0);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Yondo: Your key is not integer"));
    EXPECT_EQ(t.GetInt("missing"), -1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Yondo: Your key is not inited"));
    EXPECT_TRUE(t.GetBool("b1"));
    // "1" is not accepted as a bool. The result is false plus an error, so only the log tells it
    // apart from a stored false.
    EXPECT_FALSE(t.GetBool("b2"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Yondo: Your key is not bool"));
    EXPECT_FALSE(t.GetBool("missing"));
    EXPECT_DOUBLE_EQ(t.GetDouble("missing"), -1);
    EXPECT_EQ(t.GetString("missing"), "");
    EXPECT_EQ(t.GetString("dup"), "first");
    // GetString stops at the first entry with the key, but in the map from GetAllValue the later
    // entry wins, so a repeated key reads differently through the two calls.
    EXPECT_EQ(std::get<std::string>(t.GetAllValue().at("dup")), "second");
    EXPECT_DOUBLE_EQ(t.GetDouble("dcomma"), 0);  // no device locale: a comma is not a decimal point
}

TEST_F(DataTableTest, DoubleIsInvariantUnderDecimalCommaLocale) {
    DataTable t;
    t.entries = {Entry("d", VT::Double, "0.25")};
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The text behind the pointer may be overwritten by the next setlocale call, so it is copied
    // before the locale changes.
    std::string saved = old ? old : "C";
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_DOUBLE_EQ(t.GetDouble("d"), 0.25);
    // The locale belongs to the whole process, so it is put back before the skip below, which
    // returns from the test.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!switched) GTEST_SKIP() << "no decimal-comma locale installed";
}

TEST_F(DataTableTest, DataAndPathEntries) {
    DataTable t;
    TableEntry data = Entry("LevelDesign", VT::Data, "");
    auto custom = std::make_shared<Yondo::RecordDataCustom<Bundle>>();
    custom->Data.Name = "LevelDesign";
    custom->Data.Version = 3;
    // The payload is attached before the list is built, because the braces copy the entry as it
    // stands at that moment.
    data.CustomData = custom;
    t.entries = {data,
                 Entry("NoData", VT::Data, ""),
                 Entry("tag", VT::Path, "Configs/ConfigProps"),
                 Entry("gone", VT::Path, "Configs/NoSuchFile"),
                 Entry("n", VT::Int, "4"),
                 Entry("f", VT::Double, "1.5")};
    EXPECT_EQ(t.GetString("LevelDesign"), R"({"Name":"LevelDesign","Version":3})");
    // A Data entry without a payload answers an empty string and logs an error instead of
    // throwing.
    EXPECT_EQ(t.GetString("NoData"), "");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "SOS: Custom data is null"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // It shows that a Path entry answers the content of the resource, not its path.
    EXPECT_EQ(t.GetString("tag").rfind("PackID,ID,", 0), 0u);
    EXPECT_EQ(t.GetString("gone"), "");

    auto all = t.GetAllValue();
    // A path that fails to load is left out of the map altogether, while GetString answers an
    // empty string for the same key.
    EXPECT_EQ(all.count("gone"), 0u);
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Error,
                      "Load data entry path id: gone value:Configs/NoSuchFile with~ exception: resource not found"));
    EXPECT_EQ(std::get<int>(all.at("n")), 4);
    EXPECT_DOUBLE_EQ(std::get<double>(all.at("f")), 1.5);
    EXPECT_EQ(std::get<std::string>(all.at("LevelDesign")), R"({"Name":"LevelDesign","Version":3})");
    // Six entries go in and only "gone" is dropped, which leaves five.
    EXPECT_EQ(all.size(), 5u);  // NoData gives ""
}

TEST_F(DataTableTest, TableAndCustomAssetLoadFromJsonFiles) {
    testing_support::TempFolder assets;
    engine::Files::CreateDirectories(assets / "Defaults");
    // The type is stored as a number, so renumbering ValueType would change the meaning of saved
    // tables. CustomData names a second asset by its path under the root, without the .json
    // ending.
    engine::Files::WriteAtomic(assets / "Defaults/Table.json",
                               R"({"entries":[{"key":"Coins","type":1,"value":"50"},)"
                               R"({"key":"LevelDesign","type":4,"value":"","CustomData":"Defaults/LevelDesignSO"}]})");
    // The asset wraps the record in a "Data" member, and GetString on the table answers only the
    // inner object.
    engine::Files::WriteAtomic(assets / "Defaults/LevelDesignSO.json", R"({"Data":{"Name":"x","Version":1}})");
    engine::Resources::SetRoot(assets.path());
    auto table = engine::Resources::Load<DataTable>("Defaults/Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetInt("Coins"), 50);
    EXPECT_EQ(table->GetString("LevelDesign"), R"({"Name":"x","Version":1})");
    // The root is set through a static call and would otherwise still point at this test's folder
    // in later tests.
    engine::Resources::SetRoot("");
}

TEST_F(DataTableTest, ShowLogWritesBoolIntAndTextEntries) {
    Entry("a", VT::Bool, "true").ShowLog();
    Entry("b", VT::Int, "7").ShowLog();
    Entry("c", VT::String, "hi").ShowLog();
    Entry("d", VT::Double, "2").ShowLog();
    // Four entries are shown but three lines are expected, because the Double entry writes
    // nothing.
    ASSERT_EQ(log->Lines().size(), 3u);
    EXPECT_EQ(log->Lines()[0].text, "Remote:True");
    EXPECT_EQ(log->Lines()[1].text, "Remote:7");
    EXPECT_EQ(log->Lines()[2].text, "Remote:hi");
}

// ---- typed remote readers ----

struct Difficulty {
    // These initial values are also what a caller gets when no reader is bound, as the last test
    // checks.
    int Start = 100;
    int Time = 100;
    // Fields absent from the JSON keep their initial values, so {"Start":0} still has Time 100 and
    // is rejected for Start alone.
    bool IsValid() const { return Start >= 1 && Time >= 1; }
    // The log lines expected below end with this text, so its format is part of what they check.
    std::string ToString() const { return "Start: " + std::to_string(Start) + ", Time: " + std::to_string(Time); }
    static const engine::RecordFields<Difficulty>& Fields() {
        static const engine::RecordFields<Difficulty> f{engine::Field("Start", &Difficulty::Start),
                                                        engine::Field("Time", &Difficulty::Time)};
        return f;
    }
};

// The initial values describe a disabled cup, so an unbound reader reads as disabled.
struct Cup {
    bool IsEnable = false;
    int LevelStart = 0;
    bool IsValid() const { return IsEnable && LevelStart > 0; }
    std::string ToString() const { return "LevelStart: " + std::to_string(LevelStart); }
    static const engine::RecordFields<Cup>& Fields() {
        static const engine::RecordFields<Cup> f{engine::Field("IsEnable", &Cup::IsEnable),
                                                 engine::Field("LevelStart", &Cup::LevelStart)};
        return f;
    }
};

class RemoteConfigUtilsTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        fake = std::make_shared<FakeRemote>();
        // The utilities are static and share one reader. The fixture keeps its own pointer so that
        // tests can change the maps after binding.
        Yondo::RemoteConfigUtils::SetReader(fake);
        // Both defaults are valid, so a test only has to set or spoil the remote value to steer
        // the outcome.
        fake->defaults["DifficultLevel"] = R"({"Start":10,"Time":120})";
        fake->defaults["CupAppearRatio"] = R"({"IsEnable":true,"LevelStart":5})";
    }
    std::shared_ptr<FakeRemote> fake;
};

TEST_F(RemoteConfigUtilsTest, DifficultyTakesValidRemoteElseDefault) {
    fake->remote["DifficultLevel"] = R"({"Start":3,"Time":90})";
    EXPECT_EQ(Yondo::RemoteConfigUtils::GetLevelDifficulty<Difficulty>().Start, 3);
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Info, "[@Hosk - RemoteConfigUtils]: GetLevelDifficulty: Start: 3, Time: 90"));

    // The three texts fail at different stages: a value out of range, a member of the wrong type,
    // and text that is not JSON. Each must end at the default with Start 10.
    for (const char* bad : {R"({"Start":0})", R"({"Start":"x"})", "not json"}) {
        fake->remote["DifficultLevel"] = bad;
        // Without clearing, a message from the previous round would satisfy the checks of this
        // one.
        log->Clear();
        EXPECT_EQ(Yondo::RemoteConfigUtils::GetLevelDifficulty<Difficulty>().Start, 10) << bad;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                                  "[@Hosk - RemoteConfigUtils]: GetLevelDifficulty: No valid "
                                  "difficulty config found. Using default."));
        EXPECT_TRUE(log->Contains("[@Hosk - RemoteConfigUtils]: GetLevelDifficulty: Start: 10, Time: 120"));
    }
}

TEST_F(RemoteConfigUtilsTest, CupRatioDisabledAnswersNoneAndFallsBackToDefault) {
    EXPECT_TRUE(Yondo::RemoteConfigUtils::CupAppearRatioEnabled<Cup>());
    // The remote map is still empty, so the cup comes from the defaults and the fallback is logged
    // as an error.
    auto cup = Yondo::RemoteConfigUtils::GetCupAppearRatio<Cup>();
    ASSERT_TRUE(cup.has_value());
    EXPECT_EQ(cup->LevelStart, 5);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "[@Hosk - RemoteConfigUtils]: GetCupAppearRatio: No valid cup "
                              "appear ratio config found. Using default."));

    fake->remote["CupAppearRatio"] = R"({"IsEnable":true,"LevelStart":8})";
    EXPECT_EQ(Yondo::RemoteConfigUtils::GetCupAppearRatio<Cup>()->LevelStart, 8);

    fake->remote.clear();
    // A disabled default gives no cup at all, and the error differs from the one for the fallback.
    fake->defaults["CupAppearRatio"] = R"({"IsEnable":false,"LevelStart":5})";
    EXPECT_FALSE(Yondo::RemoteConfigUtils::GetCupAppearRatio<Cup>().has_value());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "[@Hosk - RemoteConfigUtils]: GetCupAppearRatio: Cup appear ratio is disabled."));

    Yondo::RemoteConfigUtils::SetReader(nullptr);  // unbound: initial values
    EXPECT_EQ(Yondo::RemoteConfigUtils::GetLevelDifficulty<Difficulty>().Start, 100);
    EXPECT_FALSE(Yondo::RemoteConfigUtils::CupAppearRatioEnabled<Cup>());
}

}  // namespace
