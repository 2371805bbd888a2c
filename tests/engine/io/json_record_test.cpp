/*
 * Checks the mapping between C++ records and JSON, driven by each record's static table of named
 * fields. Writing walks the table in its declared order; reading looks up members by name in any
 * order, keeps the initial value of missing ones and fails as a whole on a wrong kind. The same
 * table also sets fields from CSV cells and gives typed access to them. Further tests cover enums,
 * dates, tuples, numeric limits and the nesting cap of the parser.
 */
#include "engine/io/json_record.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/time/time_zone.h"

using engine::Field;
using engine::OrderedJson;
using engine::RecordFields;
namespace Json = engine::Json;

namespace fixtures {

enum class Rarity { Common = 0, Rare = 1, Epic = 2 };
// The names serve text parsing, while JSON carries the number. The unused parameter just selects
// the overload for this enum type, and the list need not be in value order.
std::vector<std::pair<Rarity, std::string>> EnumNames(Rarity) {
    return {{Rarity::Rare, "Rare"}, {Rarity::Common, "Common"}, {Rarity::Epic, "Epic"}};
}

struct Reward {
    std::string name;
    int count = 0;
    static const RecordFields<Reward>& Fields() {
        static const RecordFields<Reward> f{Field("name", &Reward::name), Field("count", &Reward::count)};
        return f;
    }
};

// One field of nearly every supported kind. Several initial values differ from zero or empty, so a
// test can tell a kept default from a value that was read as zero.
struct Save {
    int CheckPointIndex = 0;
    float Speed = 1.5f;
    double Ratio = 0;
    bool Done = false;
    std::string Name = "initial";
    int64_t Ticks = 0;
    Rarity Kind = Rarity::Common;
    std::vector<int> Stars;
    std::optional<int> _currentCheckPointIndex;
    std::map<std::string, int> Counts;
    std::vector<Reward> Rewards;
    engine::Vector3 Position;
    static const RecordFields<Save>& Fields() {
        static const RecordFields<Save> f{Field("CheckPointIndex", &Save::CheckPointIndex),
                                          Field("Speed", &Save::Speed),
                                          Field("Ratio", &Save::Ratio),
                                          Field("Done", &Save::Done),
                                          Field("Name", &Save::Name),
                                          Field("Ticks", &Save::Ticks),
                                          Field("Kind", &Save::Kind),
                                          Field("Stars", &Save::Stars),
                                          Field("_currentCheckPointIndex", &Save::_currentCheckPointIndex),
                                          Field("Counts", &Save::Counts),
                                          Field("Rewards", &Save::Rewards),
                                          Field("Position", &Save::Position)};
        return f;
    }
};

struct Base {
    int a = 1;
    static const RecordFields<Base>& Fields() {
        static const RecordFields<Base> f{Field("a", &Base::a)};
        return f;
    }
};
struct Derived : Base {
    std::string b;
    static const RecordFields<Derived>& Fields() {
        // The base table comes first, so inherited fields are written before the record's own.
        static const RecordFields<Derived> f{Base::Fields(), {Field("b", &Derived::b)}};
        return f;
    }
};

}  // namespace fixtures

using fixtures::Rarity;
using fixtures::Save;

TEST(JsonRecordTest, WritesCompactInDeclaredOrder) {
    Save s;
    s.CheckPointIndex = 1;
    s.Speed = 0.1f;
    s.Stars = {1, 2};
    // Inserted as b, a but written as a, b, because std::map iterates in key order.
    s.Counts = {{"b", 2}, {"a", 1}};
    s.Rewards = {{"coin", 5}};
    s.Position = {1, 2.5f, -0.125f};
    // Whole floating-point values keep a ".0", so Ratio gives 0.0. A float is written with its own
    // shortest digits, 0.1 rather than the longer expansion it has as a double. An empty optional
    // gives null, and the field is still written.
    EXPECT_EQ(Json::ToJson(s),
              "{\"CheckPointIndex\":1,\"Speed\":0.1,\"Ratio\":0.0,\"Done\":false,\"Name\":\"initial\",\"Ticks\":0,"
              "\"Kind\":0,\"Stars\":[1,2],\"_currentCheckPointIndex\":null,\"Counts\":{\"a\":1,\"b\":2},"
              "\"Rewards\":[{\"name\":\"coin\",\"count\":5}],\"Position\":{\"x\":1.0,\"y\":2.5,\"z\":-0.125}}");
}

TEST(JsonRecordTest, IndentedOutputUsesTwoSpacesAndLf) {
    fixtures::Reward r{"heart", 2};
    EXPECT_EQ(Json::ToJson(r, true), "{\n  \"name\": \"heart\",\n  \"count\": 2\n}");
    // An empty list stays on one line even in indented output.
    std::vector<int> empty;
    EXPECT_EQ(Json::ToJson(empty, true), "[]");
}

TEST(JsonRecordTest, ReadKeepsMissingIgnoresUnknownAcceptsAnyOrder) {
    auto s = Json::FromJson<Save>(
        R"({"Name":"x","Unknown":{"deep":[1]},"CheckPointIndex":4,"Stars":null,"Kind":2,
            "_currentCheckPointIndex":7,"Counts":{"z":1},"Rewards":[{"count":3}],"Position":{"y":2},
            "Ticks":9223372036854775807,"Done":null})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Name, "x");
    EXPECT_EQ(s->CheckPointIndex, 4);
    EXPECT_EQ(s->Speed, 1.5f);  // missing: keeps the initial value
    EXPECT_FALSE(s->Done);      // null counts as missing
    // Null for a list also counts as missing, so the list keeps its initial empty state.
    EXPECT_TRUE(s->Stars.empty());
    EXPECT_EQ(s->Kind, Rarity::Epic);
    EXPECT_EQ(s->_currentCheckPointIndex, 7);
    EXPECT_EQ(s->Counts.at("z"), 1);
    ASSERT_EQ(s->Rewards.size(), 1u);
    // Missing members inside list elements get their defaults too: this element had a count but no
    // name.
    EXPECT_EQ(s->Rewards[0].name, "");
    EXPECT_EQ(s->Rewards[0].count, 3);
    EXPECT_EQ(s->Position.y, 2.0f);
    // The largest 64-bit value comes back exact; a detour through a double, with its 53 bits of
    // precision, would change it.
    EXPECT_EQ(s->Ticks, INT64_MAX);
}

TEST(JsonRecordTest, WrongKindOrMalformedFailsTheWholeRead) {
    // Nothing is converted between kinds: no text to number, no fraction to integer, no 1 to true.
    // 4294967296 is 2^32, which would wrap to 0 in a 32-bit int, so it is refused. One bad element
    // deep in a list or map fails the record around it.
    const char* bad[] = {R"({"CheckPointIndex":"1"})",
                         R"({"CheckPointIndex":1.5})",
                         R"({"CheckPointIndex":4294967296})",
                         R"({"Stars":{"a":1}})",
                         R"({"Stars":[1,"x"]})",
                         R"({"Name":3})",
                         R"({"Done":1})",
                         R"({"Rewards":[{"count":true}]})",
                         R"({"Counts":{"a":"b"}})",
                         R"({"Position":[1,2,3]})",
                         R"([1,2])",
                         R"({"Name":"x")",
                         "",
                         "not json",
                         R"({"Name":"x"} trailing)"};
    for (const char* text : bad) EXPECT_FALSE(Json::FromJson<Save>(text)) << text;

    Save target;
    target.Name = "kept";
    // Name comes first and is valid, yet it must not change, because the error in the later field
    // undoes the whole overwrite. Callers can go on using the target after a failed read.
    EXPECT_FALSE(Json::FromJsonOverwrite(R"({"Name":"changed","CheckPointIndex":"bad"})", target));
    EXPECT_EQ(target.Name, "kept");
    EXPECT_TRUE(Json::FromJsonOverwrite(R"({"CheckPointIndex":2})", target));
    EXPECT_EQ(target.Name, "kept");
    EXPECT_EQ(target.CheckPointIndex, 2);
}

TEST(JsonRecordTest, RoundTripKeepsEveryField) {
    Save s;
    s.CheckPointIndex = -3;
    // The extremes here need exact text: this is the largest float, Ratio needs 17 significant
    // digits, and Ticks is beyond what a double can hold exactly.
    s.Speed = 3.4028235e38f;
    s.Ratio = 0.30000000000000004;
    s.Done = true;
    s.Name = "quote \" and \\ and \n and \xC3\xA9";
    s.Ticks = -8589410755236151217;
    s.Kind = Rarity::Rare;
    // Set to 0 rather than left empty, so that a present zero is told apart from null.
    s._currentCheckPointIndex = 0;
    auto back = Json::FromJson<Save>(Json::ToJson(s, true));
    ASSERT_TRUE(back);
    // Compares the written forms, which covers all fields at once. The checks after it compare the
    // numbers themselves, in case both texts were rounded alike.
    EXPECT_EQ(Json::ToJson(*back), Json::ToJson(s));
    EXPECT_EQ(back->Speed, s.Speed);
    EXPECT_EQ(back->Ratio, s.Ratio);
    EXPECT_EQ(back->Ticks, s.Ticks);
}

TEST(JsonRecordTest, DerivedRecordAddsItsFields) {
    fixtures::Derived d;
    d.a = 5;
    d.b = "x";
    EXPECT_EQ(Json::ToJson(d), R"({"a":5,"b":"x"})");
    auto back = Json::FromJson<fixtures::Derived>(R"({"b":"y","a":9})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->a, 9);
    EXPECT_EQ(back->b, "y");
}

TEST(JsonRecordTest, OrderedNodesKeepDocumentOrder) {
    // The keys are not in alphabetical order, so a sorting container would fail the comparison
    // below.
    auto node = Json::Parse(R"({"StarterPurchaser":{"Default":["b","a"]},"Purchaser":1,"NonPurchaser":2})");
    ASSERT_TRUE(node);
    std::vector<std::string> keys;
    for (auto it = node->begin(); it != node->end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"StarterPurchaser", "Purchaser", "NonPurchaser"}));
    EXPECT_EQ(Json::Dump((*node)["StarterPurchaser"]["Default"][0]), "\"b\"");
    std::string error;
    EXPECT_FALSE(Json::Parse("{", &error));
    EXPECT_FALSE(error.empty());
    // Invalid UTF-8 is replaced on output instead of throwing.
    OrderedJson bad = std::string("\xFF");
    // The single invalid byte becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(Json::Dump(bad), "\"\xEF\xBF\xBD\"");
}

TEST(JsonRecordTest, DictionariesOfTextToValues) {
    std::map<std::string, double> stats{{"wins", 3}, {"rate", 0.5}};
    std::string text = Json::ToJson(stats);
    EXPECT_EQ(text, R"({"rate":0.5,"wins":3.0})");
    auto back = Json::FromJson<std::map<std::string, double>>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, stats);
    // Null means missing for a field, but at the top level there is no initial value to keep, so
    // the read fails.
    EXPECT_FALSE((Json::FromJson<std::map<std::string, double>>("null")));
}

TEST(JsonRecordTest, CsvTextSettersFollowTheInvariantRules) {
    struct Case {
        const char* field;
        const char* cell;
        bool gives;
        std::string expect;  // the field's JSON after the set
    };
    // Numbers and enum names may have spaces around them, but " 1" is refused for a bool.
    // 2147483648 is one above the int maximum. An empty cell is valid for the enum and gives 0,
    // yet is refused for an int. The Name cell holds a backslash and an n, and the expected JSON
    // shows that they became a real line break.
    const Case cases[] = {
        {"CheckPointIndex", " -12 ", true, "-12"},
        {"CheckPointIndex", "12.5", false, "0"},
        {"CheckPointIndex", "2147483648", false, "0"},
        {"CheckPointIndex", "", false, "0"},
        {"Speed", "0.25", true, "0.25"},
        {"Speed", "0,25", false, "1.5"},
        {"Speed", "1E-05", true, "1e-05"},
        {"Done", "TRUE", true, "true"},
        {"Done", "1", true, "true"},
        {"Done", "yes", false, "false"},
        {"Done", " 1", false, "false"},
        {"Kind", "", true, "0"},
        {"Kind", "  rARE ", true, "1"},
        {"Kind", "Legend", false, "0"},
        {"Name", "two\\nlines", true, "\"two\\nlines\""},
        {"Ticks", "-9223372036854775808", true, "-9223372036854775808"},
        {"Stars", "1", false, "[]"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so a refused cell must show the field's initial value,
        // such as 1.5 for Speed.
        Save s;
        const auto* f = Save::Fields().Find(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(f->parseText(c.cell, s), c.gives) << c.field << " <- " << c.cell;
        OrderedJson j;
        f->write(s, j);
        EXPECT_EQ(j.dump(), c.expect) << c.field << " <- " << c.cell;
    }
    // Columns in declaration order, readable by type for indexes.
    EXPECT_EQ(Save::Fields().All()[0].name, "CheckPointIndex");
    Save s;
    s.Name = "n";
    EXPECT_EQ(*Save::Fields().Find("Name")->Get<std::string>(s), "n");
    // Get gives null when the requested type is not the field's own, so callers must test the
    // pointer before using it.
    EXPECT_EQ(Save::Fields().Find("Name")->Get<int>(s), nullptr);
}

namespace fixtures {
struct Stamped {
    engine::DateTime At;
    engine::TimeSpan Left;
    static const RecordFields<Stamped>& Fields() {
        static const RecordFields<Stamped> f{Field("At", &Stamped::At), Field("Left", &Stamped::Left)};
        return f;
    }
};
}  // namespace fixtures

TEST(JsonRecordTest, DatesAndSpans) {
    using engine::DateTime;
    using engine::DateTimeKind;
    // A fixed zone keeps the Local case independent of the machine's settings. It is eight hours
    // behind UTC on the January date used below, so mixing up the kinds would shift the time.
    engine::TimeZone::SetLocal(engine::TimeZone::Named("America/Los_Angeles"));
    for (DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified}) {
        fixtures::Stamped s{DateTime(2024, 1, 15, 10, 0, 0, 5, kind), engine::TimeSpan(1, 2, 3, 4)};
        auto back = Json::FromJson<fixtures::Stamped>(Json::ToJson(s));
        ASSERT_TRUE(back) << Json::ToJson(s);
        EXPECT_EQ(back->At, s.At);
        // Checked apart from the value, because the text must also carry whether the time is UTC,
        // local or unspecified.
        EXPECT_EQ(back->At.Kind(), kind);
        EXPECT_EQ(back->Left, s.Left);
    }
    fixtures::Stamped s;
    EXPECT_EQ(Json::ToJson(fixtures::Stamped{DateTime(2024, 1, 15, 10, 0, 0, 0, DateTimeKind::Utc), {}}),
              R"({"At":"2024-01-15T10:00:00.0000000Z","Left":"00:00:00"})");
    EXPECT_FALSE(Json::FromJson<fixtures::Stamped>(R"({"At":"not a date"})"));
    // A span is read from text such as "00:00:00", so a bare number is a wrong kind.
    EXPECT_FALSE(Json::FromJson<fixtures::Stamped>(R"({"Left":5})"));
    const auto* at = fixtures::Stamped::Fields().Find("At");
    // The CSV date format needs the milliseconds after a comma; the same date without them is
    // refused below.
    ASSERT_TRUE(at->parseText("2023-09-01 15:04:05,123", s));
    EXPECT_EQ(s.At, DateTime(2023, 9, 1, 15, 4, 5, 123));
    EXPECT_FALSE(at->parseText("2023-09-01 15:04:05", s));
    engine::StaticReset::ResetAll();
}

TEST(JsonRecordTest, TuplesAsNumberedItems) {
    std::tuple<int, std::string, float> t{1, "a", 0.5f};
    EXPECT_EQ(Json::ToJson(t), R"({"Item1":1,"Item2":"a","Item3":0.5})");
    // Items are matched by name, not position: Item3 comes first, and the missing Item2 stays an
    // empty string. The integer 2 is accepted for a float item.
    auto back = Json::FromJson<std::tuple<int, std::string, float>>(R"({"Item3":2,"Item1":7})");
    ASSERT_TRUE(back);
    EXPECT_EQ(std::get<0>(*back), 7);
    EXPECT_EQ(std::get<1>(*back), "");
    EXPECT_EQ(std::get<2>(*back), 2.0f);
    EXPECT_FALSE((Json::FromJson<std::tuple<int, int>>(R"({"Item2":"x"})")));
}

TEST(JsonRecordTest, NumbersOutOfRangeKeepTheFieldAndAreLogged) {
    engine::LogCapture log;
    // 1e39 passes a double but would narrow to an infinite float.
    auto save = Json::FromJson<Save>(R"({"Speed":-1e39,"CheckPointIndex":3})");
    // Unlike a wrong kind, a float overflow does not fail the read. Speed keeps 1.5 and the other
    // fields are still taken.
    ASSERT_TRUE(save);
    EXPECT_EQ(save->Speed, 1.5f);
    EXPECT_EQ(save->CheckPointIndex, 3);
    EXPECT_EQ(log.Count("JSON: number out of range for a float field, value kept"), 1);
    // What is written back stays a number, never null.
    EXPECT_EQ(Json::ToValue(*save)["Speed"], 1.5);
    // The largest float survives its own shortest text, which lies a little above it; 1e400 is malformed.
    save = Json::FromJson<Save>(R"({"Speed":3.4028235e+38,"Ratio":1e308})");
    ASSERT_TRUE(save);
    // The text is slightly above the largest float but rounds to it, so a plain comparison with
    // the maximum before narrowing would wrongly reject it.
    EXPECT_EQ(save->Speed, std::numeric_limits<float>::max());
    EXPECT_EQ(save->Ratio, 1e308);
    EXPECT_FALSE(Json::FromJson<Save>(R"({"Ratio":1e400})"));
    // A node built by code can hold an infinity: a double field keeps its value then too.
    Save target;
    // The call reports success although the value was dropped; the log entry is the sign of it.
    EXPECT_TRUE(Json::FromValue(OrderedJson{{"Ratio", std::numeric_limits<double>::infinity()}}, target));
    EXPECT_EQ(target.Ratio, 0.0);
    EXPECT_EQ(log.Count("JSON: number out of range for a double field, value kept"), 1);
}

TEST(JsonRecordTest, NestingDeeperThanTheCapIsMalformed) {
    // Builds brackets around nothing: depth 2 gives "[[]]".
    auto nested = [](int depth, char open, char close) { return std::string(depth, open) + std::string(depth, close); };
    std::string error;
    EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth, '[', ']'), &error));
    // The cap is inclusive: 128 levels parse, and the 129th is refused with the message below.
    EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth + 1, '[', ']'), &error));
    EXPECT_EQ(error, "nested deeper than 128 levels");
    // 100,000 levels: refused before anything recursive touches the tree.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
    // Closes every level around the innermost 1, so the text is well formed and depth alone is the
    // reason for the refusal.
    deep += "1" + std::string(100000, '}');
    EXPECT_FALSE(Json::Parse(deep));
    EXPECT_FALSE(Json::FromJson<Save>(deep));
    // Brackets inside texts do not count.
    EXPECT_TRUE(Json::Parse("[\"" + std::string(500, '[') + "\\\"{\"]"));
}
