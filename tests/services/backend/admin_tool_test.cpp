/*
 * Runs an operator's import, export, seasonal restore and season turn against a freshly opened
 * store, with the suite repeated for each engine name. An import goes in two stages: ParseImport
 * turns text into a plan holding either writes or an error, and ApplyWrites commits that plan or
 * merely counts it on a dry run. Tests seed documents along the same path and then read the store
 * back, so parsing and writing are exercised together. The last test leaves the shared fixture and
 * plays a season through BackendCore, moving the server's clock by hand.
 */
#include "services/backend/admin_tool.h"

#include <gtest/gtest.h>

#include "services/backend/backend_core.h"
#include "store_fixture.h"

namespace {

using namespace services::backend;

// Nanoseconds since the Unix epoch: 1.8 billion seconds times 1'000'000'000. The digits need a
// 64-bit type.
constexpr int64_t kNow = 1'800'000'000'000'000'000LL;

// The parameter is the engine name handed to OpenFreshStore, so one test body must hold for each
// engine listed at the instantiation.
class AdminToolTest : public ::testing::TestWithParam<std::string> {
  protected:
    // An engine that cannot be opened gives a null store. Skipping here also keeps the test body
    // from running, which is why the bodies use the store without a null check.
    void SetUp() override {
        store = backend_test::OpenFreshStore(GetParam());
        if (!store) GTEST_SKIP() << GetParam() << " is not available";
    }
    // Goes through dumped text rather than handing over the Json, so the real parser sees it. A
    // parse error fails the test but does not stop it; callers still have to check ok on the
    // result.
    AdminResult Import(const Json& file, bool dryRun = false) {
        ImportPlan plan = ParseImport(file.dump(), kNow);
        EXPECT_EQ(plan.error, "");
        return ApplyWrites(*store, plan.writes, dryRun, kNow);
    }
    // A missing document becomes a null Json, so is_null() in the tests means "not stored".
    Json Doc(const std::string& collection, const std::string& id) {
        auto d = store->Get(collection, id);
        return d ? d->data : Json();
    }
    // Keeps two history places, fewer than the three players of the season test, so the cut is
    // visible there. The explicit Json::array is needed because a braced list of string-keyed
    // pairs would otherwise turn into an object.
    static Json Board() {
        return {{"type", "seasonal"},
                {"aggregation", "maximum"},
                {"seasonal",
                 {{"lifeCycle", "weekly"},
                  {"historyTopCount", 2},
                  {"giftConfig", Json::array({{{"minRank", 0}, {"maxRank", 0}, {"gifts", Json::array()}}})}}}};
    }
    std::unique_ptr<IDocumentStore> store;
};

TEST_P(AdminToolTest, ImportWritesStepsInOrderAndDryRunWritesNothing) {
    // Two steps touch Setting/game: the merge must add "at" and leave the fields of the earlier
    // set alone. The last step deletes what the third one made, so a wrong order would leave
    // GameEvent/e1 behind. The four-part path names document u1 in the collection
    // LeaderboardHistory/h1/TopItems.
    Json file = {{"writes",
                  {{{"op", "set"}, {"path", "Setting/game"}, {"data", {{"levelCount", 40}, {"old", 1}}}},
                   {{"op", "merge"}, {"path", "Setting/game"}, {"data", {{"at", {{"$time", "2026-12-28T10:00:00Z"}}}}}},
                   {{"op", "set"}, {"path", "GameEvent/e1"}, {"data", {{"end", {{"$in", 60}}}}}},
                   {{"op", "set"}, {"path", "LeaderboardHistory/h1/TopItems/u1"}, {"data", {{"value", 3}}}},
                   {{"op", "delete"}, {"path", "GameEvent/e1"}}}}};
    AdminResult dry = Import(file, true);
    EXPECT_TRUE(dry.ok);
    // Counts steps, not documents: three sets and one merge make 4, although Setting/game appears
    // twice.
    EXPECT_EQ(dry.written, 4);
    EXPECT_EQ(dry.deleted, 1);
    EXPECT_TRUE(Doc("Setting", "game").is_null());

    ASSERT_TRUE(Import(file).ok);
    Json game = Doc("Setting", "game");
    EXPECT_EQ(game["levelCount"], 40);
    EXPECT_EQ(game["old"], 1);
    // The $time text is stored as a timestamp: its 1'798'452'000 epoch seconds, scaled to
    // nanoseconds.
    EXPECT_EQ(game["at"], TimestampWire(1'798'452'000LL * 1'000'000'000LL));
    EXPECT_TRUE(Doc("GameEvent", "e1").is_null());
    EXPECT_EQ(Doc("LeaderboardHistory/h1/TopItems", "u1")["value"], 3);
}

TEST_P(AdminToolTest, MalformedFilesAreRefusedWhole) {
    // In order: text that is no JSON, writes that are no array, a path without a document id, a
    // path with a parent step, an unknown op, a set without data, an unreadable time, an unknown $
    // marker, and a good step followed by a bad one. The last shows that one bad step refuses the
    // file.
    const char* bad[] = {
        "not json",
        R"({"writes": {}})",
        R"({"writes": [{"op": "set", "path": "Setting", "data": {}}]})",
        R"({"writes": [{"op": "set", "path": "Setting/../x", "data": {}}]})",
        R"({"writes": [{"op": "put", "path": "Setting/a", "data": {}}]})",
        R"({"writes": [{"op": "set", "path": "Setting/a"}]})",
        R"({"writes": [{"op": "set", "path": "Setting/a", "data": {"t": {"$time": "yesterday"}}}]})",
        R"({"writes": [{"op": "set", "path": "Setting/a", "data": {"$bad": 1}}]})",
        R"({"writes": [{"op": "set", "path": "Setting/ok", "data": {}}, 5]})",
    };
    for (const char* text : bad) {
        ImportPlan plan = ParseImport(text, kNow);
        EXPECT_NE(plan.error, "") << text;
        EXPECT_TRUE(plan.writes.empty() || !plan.error.empty()) << text;
    }
    // A file that cannot be read comes back as a failed result, like any other refusal, and does
    // not throw.
    EXPECT_FALSE(ImportFile(*store, "/nonexistent/file.json", false, kNow).ok);
    EXPECT_TRUE(Doc("Setting", "ok").is_null());
}

TEST_P(AdminToolTest, ExportRestoresItsDocumentsOnAnotherStore) {
    // A board, a history entry, an item nested below that entry, and a player's document to be
    // left out.
    Json writes = Json::array({{{"op", "set"}, {"path", "Leaderboard/s1"}, {"data", Board()}},
                               {{"op", "set"}, {"path", "LeaderboardHistory/h1"}, {"data", {{"leaderboardId", "s1"}}}},
                               {{"op", "set"}, {"path", "LeaderboardHistory/h1/TopItems/u1"}, {"data", {{"value", 9}}}},
                               {{"op", "set"}, {"path", "User/u1"}, {"data", {{"displayName", "Ann"}}}}});
    ASSERT_TRUE(Import({{"writes", writes}}).ok);
    std::string text;
    AdminResult exported = ExportText(*store, {}, text);
    ASSERT_TRUE(exported.ok);
    // The three are Leaderboard/s1, LeaderboardHistory/h1 and its TopItems/u1; User/u1 is not
    // counted.
    EXPECT_EQ(exported.written, 3);  // the players' documents are not the operator's

    // From here the exported text is the sole link to the first store, which is not read again.
    auto other = backend_test::OpenFreshStore(GetParam());
    ImportPlan plan = ParseImport(text, kNow);
    ASSERT_EQ(plan.error, "");
    ASSERT_TRUE(ApplyWrites(*other, plan.writes, false, kNow).ok);
    EXPECT_EQ(other->Get("Leaderboard", "s1")->data, Board());
    EXPECT_EQ(other->Get("LeaderboardHistory/h1/TopItems", "u1")->data["value"], 9);
    EXPECT_FALSE(other->Get("User", "u1"));
}

TEST_P(AdminToolTest, RestoreSeasonalCopiesTheBlockAndRefusesAMissingOne) {
    // Shares lifeCycle and historyTopCount with Board() but with other values, adds id, and lacks
    // giftConfig, so overwriting, adding and keeping can be told apart.
    Json oldBlock = {{"lifeCycle", "monthly"}, {"historyTopCount", 5}, {"id", "m"}};
    ASSERT_TRUE(Import({{"writes",
                         {{{"op", "set"}, {"path", "LeaderboardHistory/h1"}, {"data", {{"seasonal", oldBlock}}}},
                          {{"op", "set"}, {"path", "LeaderboardHistory/h2"}, {"data", {{"type", "seasonal"}}}},
                          {{"op", "set"}, {"path", "Leaderboard/plain"}, {"data", {{"name", "Levels"}}}},
                          {{"op", "set"}, {"path", "Leaderboard/s1"}, {"data", Board()}}}}})
                    .ok);
    // A board without a block gains it; a second run leaves the board as it is.
    ASSERT_TRUE(RestoreSeasonal(*store, "h1", "plain", false, kNow).ok);
    Json once = Doc("Leaderboard", "plain");
    EXPECT_EQ(once["seasonal"], oldBlock);
    EXPECT_EQ(once["name"], "Levels");
    ASSERT_TRUE(RestoreSeasonal(*store, "h1", "plain", false, kNow).ok);
    EXPECT_EQ(Doc("Leaderboard", "plain"), once);
    // A different block gets the held fields written over its own.
    ASSERT_TRUE(RestoreSeasonal(*store, "h1", "s1", false, kNow).ok);
    Json merged = Doc("Leaderboard", "s1")["seasonal"];
    EXPECT_EQ(merged["lifeCycle"], "monthly");
    EXPECT_EQ(merged["historyTopCount"], 5);
    // The held block has no giftConfig, so the board's own must survive: fields are merged, the
    // block is not replaced.
    EXPECT_TRUE(merged.contains("giftConfig"));

    Json before = Doc("Leaderboard", "s1");
    // A history without a block, a missing history, a missing board, and an id that would step out
    // of its collection. The first element spells out std::pair so the list's element type can be
    // deduced.
    for (auto [history, board] : {std::pair{"h2", "s1"}, {"missing", "s1"}, {"h1", "missing"}, {"../h1", "s1"}})
        EXPECT_FALSE(RestoreSeasonal(*store, history, board, false, kNow).ok) << history << " " << board;
    EXPECT_EQ(Doc("Leaderboard", "s1"), before);
}

TEST_P(AdminToolTest, TurnSeasonArchivesTheTopAndStartsAnEmptySeason) {
    Json writes = Json::array({{{"op", "set"}, {"path", "Leaderboard/s1"}, {"data", Board()}}});
    // Scores are 0, 10 and 20 for u0, u1 and u2, held both in the board's rows and in each
    // player's seasonScores.
    for (int i = 0; i < 3; ++i) {
        std::string uid = "u" + std::to_string(i);
        writes.push_back({{"op", "set"},
                          {"path", "UserLeaderboard/s1_" + uid},
                          {"data", {{"leaderboardId", "s1"}, {"uid", uid}, {"value", 10 * i}}}});
        writes.push_back({{"op", "set"}, {"path", "User/" + uid}, {"data", {{"seasonScores", {{"s1", 10 * i}}}}}});
    }
    // A row of another board, which the turn must leave alone.
    writes.push_back({{"op", "set"},
                      {"path", "UserLeaderboard/other_u0"},
                      {"data", {{"leaderboardId", "other"}, {"uid", "u0"}, {"value", 1}}}});
    ASSERT_TRUE(Import({{"writes", writes}}).ok);

    // The dry run reports success yet writes no history, so the real turn below can still use the
    // id h1.
    ASSERT_TRUE(TurnSeason(*store, "s1", "h1", true, kNow).ok);
    EXPECT_TRUE(Doc("LeaderboardHistory", "h1").is_null());

    AdminResult turned = TurnSeason(*store, "s1", "h1", false, kNow);
    ASSERT_TRUE(turned.ok) << turned.message;
    Json history = Doc("LeaderboardHistory", "h1");
    EXPECT_EQ(history["leaderboardId"], "s1");
    EXPECT_EQ(history["seasonal"], Board()["seasonal"]);
    EXPECT_EQ(history["endTime"], TimestampWire(kNow));
    // Sorted by value, highest first: u2 with 20, then u1 with 10. Ranks count from 0, and u0
    // falls outside the two places.
    auto top = store->Query(StoreQuery{"LeaderboardHistory/h1/TopItems", {}, {{"value", true}}});
    ASSERT_EQ(top.size(), 2u);  // historyTopCount
    EXPECT_EQ(top[0].data["uid"], "u2");
    EXPECT_EQ(top[0].data["currentRank"], 0);
    EXPECT_EQ(top[1].data["uid"], "u1");
    // The rows go for the whole board, including u0's, which was not archived.
    EXPECT_TRUE(store->Query(StoreQuery{"UserLeaderboard", {{"leaderboardId", FilterOp::Equal, "s1"}}}).empty());
    EXPECT_FALSE(Doc("UserLeaderboard", "other_u0").is_null());
    EXPECT_FALSE(Doc("User", "u2")["seasonScores"].contains("s1"));
    // Board() carries no seasonNumber; the missing number counts as 0, so the first turn gives 1.
    EXPECT_EQ(Doc("Leaderboard", "s1")["seasonNumber"], 1);
    // The same history id again, or a board without a season, is refused.
    EXPECT_FALSE(TurnSeason(*store, "s1", "h1", false, kNow).ok);
    // "other" has a score row but no Leaderboard document.
    EXPECT_FALSE(TurnSeason(*store, "other", "h2", false, kNow).ok);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdminToolTest, ::testing::Values("sqlite", "postgres"));

// The seasonal board ranks the levels the server saw the player win in its running season: a repeated push counts
// once, a total the player writes himself counts nothing, and a new season counts from zero.
TEST(SeasonalPushTest, RanksTheServersCountOfTheSeasonsWins) {
    AuthSettings auth;
    auth.secretKey = std::string(32, 'k');
    int64_t now = kNow;
    // The clock reads the local variable by reference, so adding to now moves the server's time.
    BackendCore core(OpenSqliteStore(":memory:"), auth, [&] { return now; });
    auto board = [&](int season) {
        ImportPlan plan = ParseImport(Json{{"writes",
                                            {{{"op", "set"},
                                              {"path", "Leaderboard/s1"},
                                              {"data",
                                               {{"type", "seasonal"},
                                                {"aggregation", "sum"},
                                                {"seasonNumber", season},
                                                {"seasonal", Json::object()}}}}}}}
                                          .dump(),
                                      now);
        // ASSERT_TRUE returns from this lambda, not from the test, and needs it to return void.
        ASSERT_TRUE(ApplyWrites(core.store(), plan.writes, false, now).ok);
    };
    board(0);
    std::string token = core.Handle("auth.anonymous", Json::object(), "")["idToken"];
    std::string uid = core.Handle("auth.user", Json::object(), token)["user"]["uid"];
    auto call = [&](const std::string& name, const Json& data) {
        return core.Handle("fn.call", {{"name", name}, {"data", data}}, token);
    };
    // A win takes a ticket from startLevel and a later reportWin with it; a minute of server time
    // passes in between.
    auto win = [&] {
        std::string ticket = call("startLevel", Json::object())["result"]["ticketId"];
        now += 60 * 1'000'000'000LL;
        ASSERT_TRUE(call("reportWin", {{"ticketId", ticket}})["ok"]);
    };
    auto push = [&] { return call("pushLeaderboardData", {{"leaderboardId", "s1"}, {"value", 999}}); };
    EXPECT_EQ(push()["code"], "failed-precondition");  // nothing won yet
    // The player may write this total into his own document, so the commit succeeds, but the push
    // must not use it.
    ASSERT_TRUE(core.Handle(
        "db.commit",
        {{"writes",
          Json::array({{{"kind", "merge"}, {"path", "User/" + uid}, {"data", {{"seasonScores", {{"s1", 40}}}}}}})}},
        token)["ok"]);
    for (int i = 0; i < 3; ++i) win();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(push()["ok"].get<bool>());
    // Three wins give 3: not the pushed 999, not the self-written 40, and not 6 for two pushes.
    EXPECT_EQ(core.store().Get("UserLeaderboard", "s1_" + uid)->data["value"], 3);
    // Replaces the board under the next season number. The three wins belong to season 0, so the
    // push is refused until a new one is reported.
    board(1);
    EXPECT_EQ(push()["code"], "failed-precondition");
    win();
    // The count restarts at 1 under the new number instead of going on to 4.
    EXPECT_EQ(core.store().Get("_Progress", uid)->data["seasons"]["s1"], (Json{{"number", 1}, {"wins", 1}}));
}

}  // namespace
