/*
 * Checks leaderboard ranks at two levels. A RankTree runs beside a std::set holding the same keys,
 * and its size, positions and counts must equal what the set gives. Then a BackendCore on an
 * in-memory store answers getTopRanks, getRank and getAroundPlayers, while the tests write entries
 * straight into the store, so a new score has to reach the ranks through the commit alone. The
 * core reads its clock from a fixture member through a lambda, which lets a test make an entry
 * expire.
 */
#include "services/backend/rank_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "services/backend/backend_core.h"
#include "services/backend/wire_value.h"

namespace {

using namespace services::backend;

// The tree against a sorted list, through random inserts and erases (ties on the value, order by the id).
TEST(RankTreeTest, CountsAndPositionsMatchASortedList) {
    std::mt19937 rng(7);
    std::vector<std::string> ids;
    // Keys hold pointers into this vector, so it is filled before the first insert; growing it
    // later could move the strings out from under the tree.
    for (int i = 0; i < 600; ++i) ids.push_back("id" + std::to_string(i));
    std::vector<double> values(ids.size());
    std::set<std::pair<double, std::string>> model;
    RankTree tree;
    // An id is in the tree at most once: a step either erases it under the value it went in with,
    // or draws a new value and inserts it. values[i] changes only while the id is out, otherwise
    // Erase would look for a key the tree does not hold.
    for (int step = 0; step < 4000; ++step) {
        size_t i = rng() % ids.size();
        auto key = std::make_pair(values[i], ids[i]);
        if (model.count(key)) {
            ASSERT_TRUE(tree.Erase({values[i], &ids[i]}));
            model.erase(key);
        } else {
            values[i] = static_cast<double>(rng() % 20);
            tree.Insert({values[i], &ids[i]});
            model.insert({values[i], ids[i]});
        }
        ASSERT_EQ(tree.size(), static_cast<int64_t>(model.size()));
    }
    // Drawn values run from 0 to 19, so no key holds 99 and Erase must report a miss.
    EXPECT_FALSE(tree.Erase({99, &ids[0]}));
    int64_t pos = 0;
    for (const auto& [value, id] : model) {
        RankTree::Key at = tree.At(pos);
        ASSERT_EQ(at.value, value);
        ASSERT_EQ(*at.id, id);
        // This id pointer leads to the set's own string, so the tree has to compare the text and
        // not the pointer.
        ASSERT_EQ(tree.CountBelow({value, &id}), pos);
        int64_t below = 0, atMost = 0;
        for (const auto& entry : model) {
            below += entry.first < value;
            atMost += entry.first <= value;
        }
        ASSERT_EQ(tree.CountValuesBelow(value, false), below);
        ASSERT_EQ(tree.CountValuesBelow(value, true), atMost);
        ++pos;
    }
}

class RankFunctionsTest : public ::testing::Test {
  protected:
    RankFunctionsTest() {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        core = std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth, [this] { return now; });
        token = core->Handle("auth.anonymous", Json::object(), "")["idToken"];
        Put("Leaderboard", "desc", {{"type", "level"}});
        Put("Leaderboard", "asc", {{"type", "level"}, {"sorting", "asc"}});
    }
    void Put(const std::string& collection, const std::string& id, const Json& data) {
        ASSERT_TRUE(core->store().Commit({}, {{WriteKind::Set, collection, id, data}}, now).ok());
    }
    // The document id joins board and player, so a second Entry for the same pair lands on the
    // same document.
    void Entry(const std::string& board, const std::string& uid, Json value, const std::string& country = "US",
               Json extra = Json::object()) {
        extra["leaderboardId"] = board;
        extra["uid"] = uid;
        extra["value"] = value;
        extra["filterValue"] = country;
        Put("UserLeaderboard", board + "_" + uid, extra);
    }
    // EXPECT, because gtest's ASSERT macros need a void function; a refused call is reported with
    // its whole answer.
    Json Call(const std::string& name, Json data) {
        Json a = core->Handle("fn.call", {{"name", name}, {"data", data}}, token);
        EXPECT_TRUE(a.value("ok", false)) << a.dump();
        return a["result"];
    }
    int64_t Rank(const std::string& board, const std::string& uid, bool filtered = false) {
        return Call("getRank", {{"leaderboardId", board}, {"uid", uid}, {"filtered", filtered}})["currentRank"];
    }
    // The around list as "uid:rank" texts.
    std::vector<std::string> Around(const std::string& board, const std::string& uid, int count,
                                    bool filtered = false) {
        std::vector<std::string> out;
        Json around = Call("getAroundPlayers",
                           {{"leaderboardId", board}, {"uid", uid}, {"count", count}, {"filtered", filtered}});
        for (const auto& e : around["aroundPlayers"])
            out.push_back(e["uid"].get<std::string>() + ":" + std::to_string(e["currentRank"].get<int64_t>()));
        return out;
    }
    int64_t now = 1'800'000'000'000'000'000LL;
    std::unique_ptr<BackendCore> core;
    std::string token;
};

// Ranks count the better values, so tied entries share theirs; the entries around one follow the top list's order
// (ties by id, descending on a "desc" board), the tied ones among them, and a country counts only its own.
TEST_F(RankFunctionsTest, RanksFollowTheTopListOrder) {
    for (const auto& board : {"desc", "asc"}) {
        Entry(board, "a", 5);
        Entry(board, "b", 7, "DE");
        Entry(board, "c", 5, "DE");
        Entry(board, "d", 9);
        Entry(board, "e", 5);
    }
    Json top = Call("getTopRanks", {{"leaderboardId", "desc"}});
    std::vector<std::string> order;
    for (const auto& e : top) order.push_back(e["uid"]);
    ASSERT_EQ(order, (std::vector<std::string>{"d", "b", "e", "c", "a"}));
    // Only 9 and 7 beat 5, so e, c and a share rank 2 although they stand at positions 2, 3 and 4.
    const std::vector<int64_t> ranks = {0, 1, 2, 2, 2};
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(Rank("desc", order[i]), ranks[i]) << order[i];
    EXPECT_EQ(Rank("desc", "nobody"), -1);
    EXPECT_EQ(Around("desc", "c", 3), (std::vector<std::string>{"e:2", "c:2", "a:2"}));
    EXPECT_EQ(Around("desc", "d", 3), (std::vector<std::string>{"d:0", "b:1", "e:2"}));
    // The window opens count / 2 places above the player and is cut at the list's end: a stands at
    // position 4, so a count of 4 covers positions 2 to 5 and finds three entries. At the top, d
    // still gets its full three.
    EXPECT_EQ(Around("desc", "a", 4), (std::vector<std::string>{"e:2", "c:2", "a:2"}));
    EXPECT_EQ(Around("desc", "c", 5, true), (std::vector<std::string>{"b:0", "c:1"}));
    EXPECT_EQ(Rank("desc", "a", true), 1);
    EXPECT_EQ(Rank("asc", "a"), 0);
    EXPECT_EQ(Rank("asc", "d"), 4);
    // Ties ascend by id on this board, giving a, c, e, b, d; three entries have a lower value than
    // b, hence its rank 3.
    EXPECT_EQ(Around("asc", "e", 3), (std::vector<std::string>{"c:0", "e:0", "b:3"}));
}

// After the first look, every later write reaches the ranks: a new score, a moved country, a deletion, an expiry
// swept by the store.
TEST_F(RankFunctionsTest, WritesAfterTheFirstLookReachTheRanks) {
    Entry("desc", "a", 1);
    Entry("desc", "b", 2);
    Entry("desc", "c", 3, "US", {{"ttl", TimestampWire(now + 1'000'000'000LL)}});
    ASSERT_EQ(Rank("desc", "a"), 2);
    Entry("desc", "a", 10);
    EXPECT_EQ(Rank("desc", "a"), 0);
    EXPECT_EQ(Rank("desc", "b"), 2);
    Entry("desc", "b", 2, "DE");
    EXPECT_EQ(Rank("desc", "b", true), 0);
    EXPECT_EQ(Rank("desc", "c", true), 1);
    ASSERT_TRUE(core->store().Commit({}, {{WriteKind::Delete, "UserLeaderboard", "desc_a"}}, now).ok());
    EXPECT_EQ(Rank("desc", "c"), 0);
    // Two seconds go past the one-second ttl of c; the sweep drops it and leaves b alone on the
    // board.
    now += 2'000'000'000LL;
    core->SweepExpired();
    EXPECT_EQ(Rank("desc", "b"), 0);
    EXPECT_EQ(Around("desc", "b", 10), (std::vector<std::string>{"b:0"}));
}

}  // namespace
