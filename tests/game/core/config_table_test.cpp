/*
 * Checks how CSV text becomes typed records and how those are found again. A table skips the first
 * line, converts the cells of each further line by the type of the field at the same position, and
 * adds the record to those it already holds. Row stands in for a config record, and RowTable
 * supplies the index on Name that the lookup tests use. The last test loads the shipped prop table
 * through ConfigManager.
 */
#include <gtest/gtest.h>

#include "engine/time/culture.h"
#include "game/core/config/config_manager.h"
#include "game/core/config/config_props.h"
#include "test_engine.h"

namespace CsvFixtures {

// Any has the lowest value but is listed last, so the empty-cell check can tell the lowest member
// from the first one listed.
enum class Kind { Small = 2, Big = 5, Any = -1 };
// The argument is unnamed because only its type matters: it selects the overload for this enum.
inline std::vector<std::pair<Kind, std::string>> EnumNames(Kind) {
    return {{Kind::Small, "Small"}, {Kind::Big, "Big"}, {Kind::Any, "Any"}};
}

struct Row {
    std::string Name;
    // Neither 0 nor a value used in the test data, so a kept default cannot be mistaken for a
    // converted cell.
    int Count = -7;
    bool Flag = false;
    float Ratio = 0;
    Kind Size = Kind::Big;
    // The order here is the column order. Cells are matched by position and the header names are
    // not consulted, as the tests with the header "h" show.
    static const engine::RecordFields<Row>& Fields() {
        static const engine::RecordFields<Row> f{engine::Field("Name", &Row::Name), engine::Field("Count", &Row::Count),
                                                 engine::Field("Flag", &Row::Flag), engine::Field("Ratio", &Row::Ratio),
                                                 engine::Field("Size", &Row::Size)};
        return f;
    }
};

class RowTable : public game::ConfigDataTable<Row> {
  public:
    // Runs as part of loading: the tests can query Name without building that index first.
    void RebuildIndex() override { RebuildIndexByField<std::string>("Name"); }
};

}  // namespace CsvFixtures

using namespace CsvFixtures;

class ConfigTableTest : public engine::TestEngine {};

TEST_F(ConfigTableTest, HeaderOnlyOrEmptySecondLineYieldsNoRecords) {
    // In the second text an empty line follows the header, and loading stops there although a
    // valid row comes after it.
    for (const char* text : {"Name,Count,Flag,Ratio,Size", "Name,Count,Flag,Ratio,Size\n\nA,1,1,1,Big\n"}) {
        RowTable t;
        t.LoadFromTextAsset(text);
        EXPECT_TRUE(t.isLoaded);
        EXPECT_TRUE(t.Records().empty()) << text;
    }
}

TEST_F(ConfigTableTest, CellsConvertByFieldTypeAndBadCellsKeepDefaults) {
    RowTable t;
    // The rows cover both line endings, an escaped line break inside a cell, an enum name with
    // spaces and other case, and surplus cells, which are ignored. 99999999999 does not fit a
    // 32-bit int, so Count keeps -7.
    t.LoadFromTextAsset(
        "Name,Count,Flag,Ratio,Size\r\n"
        "Two\\nLines,12,1,0.25, big \r\n"
        "B,x,TRUE,1e2,\n"
        "C,99999999999,yes,abc,small\n"
        "D,-3,False,2,Huge,extra,cells\n");
    ASSERT_EQ(t.Records().size(), 4u);
    const auto& r = t.Records();
    EXPECT_EQ(r[0].Name, "Two\nLines");
    EXPECT_EQ(r[0].Count, 12);
    EXPECT_TRUE(r[0].Flag);
    EXPECT_FLOAT_EQ(r[0].Ratio, 0.25f);
    EXPECT_EQ(r[0].Size, Kind::Big);
    EXPECT_EQ(r[1].Count, -7);  // not a number: default kept
    EXPECT_TRUE(r[1].Flag);
    EXPECT_FLOAT_EQ(r[1].Ratio, 100.0f);
    EXPECT_EQ(r[1].Size, Kind::Any);  // empty cell: the lowest member
    EXPECT_EQ(r[2].Count, -7);        // overflow
    EXPECT_FALSE(r[2].Flag);          // "yes" leaves the default
    EXPECT_EQ(r[2].Size, Kind::Small);
    EXPECT_EQ(r[3].Size, Kind::Big);  // no member matches: default kept
    EXPECT_EQ(r[3].Name, "D");
}

TEST_F(ConfigTableTest, ShortLineIsLoggedWithItsNumberAndDropped) {
    RowTable t;
    t.LoadFromTextAsset("Name,Count,Flag,Ratio,Size\nA,1\nB,2,0,1,Big\n");
    ASSERT_EQ(t.Records().size(), 1u);
    EXPECT_EQ(t.Records()[0].Name, "B");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "Load textasset Name,Count,Flag,Ratio,Size\nA,1\nB,2,0,1,Big\n line 1 error 2,5"));
}

TEST_F(ConfigTableTest, IndexesAnswerFirstOrAllRecordsAndNullForUnknown) {
    RowTable t;
    t.LoadFromTextAsset("h\nA,1,0,0,Big\nB,2,0,0,Big\nA,3,0,0,Big\n");
    EXPECT_EQ(t.GetRecordByIndex<std::string>("Name", "A")->Count, 1);
    auto all = t.GetRecordsByIndex<std::string>("Name", "A");
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[1]->Count, 3);
    EXPECT_FALSE(t.GetRecordsByIndex<std::string>("Name", "Z").has_value());
    // A lookup on a field without an index gives null even though a matching record exists; it
    // does not fall back to a search.
    EXPECT_EQ(t.GetRecordByIndex<int>("Count", 2), nullptr);  // no index on Count yet
    EXPECT_TRUE(t.RebuildIndexByField<int>("Count"));
    EXPECT_EQ(t.GetRecordByIndex<int>("Count", 2)->Name, "B");
    EXPECT_FALSE(t.RebuildIndexByField<int>("Missing"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Field [Missing] not found"));

    t.LoadFromTextAsset("h\nC,4,0,0,Big\n");  // appends: indexes stay valid
    EXPECT_EQ(t.Records().size(), 4u);
    EXPECT_EQ(t.GetRecordByIndex<std::string>("Name", "C")->Count, 4);
    // Clears the indexes together with the records, otherwise the lookup of "A" would still find
    // an entry.
    t.Clear();
    EXPECT_TRUE(t.Records().empty());
    EXPECT_EQ(t.GetRecordByIndex<std::string>("Name", "A"), nullptr);
}

TEST_F(ConfigTableTest, ConvertDataTable) {
    EXPECT_EQ(RowTable::ConvertData<bool>("1"), true);
    // An empty optional marks unreadable text, which keeps it apart from a valid false.
    EXPECT_EQ(RowTable::ConvertData<bool>("yes"), std::nullopt);
    EXPECT_EQ(RowTable::ConvertData<int>(" -4"), -4);
    // A comma is not taken as a decimal separator, and the whole cell is refused instead of being
    // read as 1.
    EXPECT_EQ(RowTable::ConvertData<double>("1,5"), std::nullopt);
    EXPECT_EQ(RowTable::ConvertData<std::string>("a\\nb"), "a\nb");
}

TEST_F(ConfigTableTest, ConfigManagerLoadsShippedPropTableOnceWithPackIndex) {
    EXPECT_FALSE(game::ConfigManager::IsLoadedConfigLocal());
    game::ConfigManager* mgr = game::ConfigManager::I();
    mgr->LoadCsvConfigs();
    ASSERT_NE(mgr->ConfigProps(), nullptr);
    EXPECT_TRUE(game::ConfigManager::IsLoadedConfigLocal());
    const auto& all = mgr->ConfigProps()->GetAllConfig();
    ASSERT_FALSE(all.empty());
    // Taken as a number before the second load. Loading appends, so parsing the file again would
    // leave more records than this.
    size_t count = all.size();

    const game::ConfigPropsRecord* fruit = mgr->ConfigProps()->GetConfigByTheme("Fruits");
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->ID, "Apple");
    EXPECT_EQ(fruit->PathID(), "Fruits/Apple");
    EXPECT_EQ(fruit->UniqueID(), "Fruits_Apple");
    EXPECT_EQ(mgr->ConfigProps()->GetRecordByIndex<std::string>("ID", "Bomb")->SpecialObjectType, 666);

    EXPECT_EQ(engine::Culture::Current().longDatePattern, "MM/dd/yyyy HH:mm:ss");
    EXPECT_EQ(engine::Culture::Current().shortDatePattern, "MM/dd/yyyy");
    mgr->LoadCsvConfigs();  // once per run
    EXPECT_EQ(mgr->ConfigProps()->GetAllConfig().size(), count);
    EXPECT_EQ(game::ConfigPropsRecord::GetValue("\"Apple\""), "Apple");
}
