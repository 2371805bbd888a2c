/*
 * Feeds hand-built data through the live event adapters and checks the records that come out. Name
 * and amount lines are folded into one AnimateResource; board entries go through EntryFrom into a
 * flat entry and from there through RecordsFrom into user records. The last test runs the longer
 * path: it installs a request function and a user source, holds the answers back and releases them
 * in the opposite order. Both are set through static setters, so the test takes them out again at
 * its end.
 */
#include "game/startup/live_events_adapters.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "test_engine.h"

namespace game {
namespace {

class LiveEventsAdaptersTest : public engine::TestEngine {};

TEST_F(LiveEventsAdaptersTest, OfLinesOfOneNameTheLastOneWins) {
    const AnimateResource r = CustomGameEventDelegate::ToResource(
        {{"Coin", 100}, {"HeartTime", 30}, {"Coin", 50}, {"Unknown", 9}, {"ExtraTTime", 15}, {"ExtraT", 2}});
    // Lines replace rather than add up: 100 and then 50 gives 50, not 150.
    EXPECT_EQ(r.Coin, 50);
    EXPECT_EQ(r.HeartMinute, 30);
    EXPECT_EQ(r.ExtraTimeMinute, 15);
    EXPECT_EQ(r.ExtraTime, 2);
    // Adding these two would overflow an int; replacing leaves 5.
    EXPECT_EQ(CustomGameEventDelegate::ToResource({{"Coin", INT32_MAX}, {"Coin", 5}}).Coin, 5);
}

TEST_F(LiveEventsAdaptersTest, ABoardEntryGivesItsNameFromMoreInfoWhenItHasNoneOfItsOwn) {
    using engine::Value;
    struct Case {
        Value entry;
        std::string name, country;
    };
    // In order: a name and country of its own; no name, so the one in moreInfo; an empty name,
    // which counts as none; and a list in place of a map, which gives empty fields instead of
    // failing.
    const std::vector<Case> cases{
        {Value(Value::Map{{"uid", "a"}, {"displayName", "Ann"}, {"country", "US"}, {"value", 12}}), "Ann", "US"},
        {Value(
             Value::Map{{"uid", "b"}, {"moreInfo", Value(Value::Map{{"displayName", "Bea"}})}, {"filterValue", "VN"}}),
         "Bea", ""},
        {Value(Value::Map{{"uid", "c"}, {"displayName", ""}, {"moreInfo", Value(Value::Map{{"displayName", "Cy"}})}}),
         "Cy", ""},
        {Value(Value::List{}), "", ""},
    };
    for (const Case& c : cases) {
        auto entry = GESocial_PlexaAdapter::EntryFrom(c.entry);
        EXPECT_EQ(entry["displayName"], c.name);
        EXPECT_EQ(entry["country"], c.country);
        EXPECT_EQ(entry.count("moreInfo"), 0u);  // nested maps never reach the records
    }
    // The records take the filter value as the country of an entry without one.
    auto records =
        GESocial_PlexaAdapter::RecordsFrom({true, {GESocial_PlexaAdapter::EntryFrom(cases[1].entry)}}, 1, "");
    ASSERT_EQ(records.size(), 1u);
    // The whole record is compared, so a uid or filterValue carried along would fail here.
    EXPECT_EQ(records[0], (GameEventUserRecord{{"displayName", "Bea"}, {"country", "VN"}}));
}

TEST_F(LiveEventsAdaptersTest, EachAroundUsersCallerGetsItsOwnAnswerOnce) {
    struct Pending {
        std::string board;
        int count;
        std::function<void(AroundRanksAnswer)> answer;
    };
    std::vector<Pending> asked;
    GESocial_PlexaAdapter::SetAroundRanksRequest(
        [&](const std::string& board, int count, std::function<void(AroundRanksAnswer)> answer) {
            asked.push_back({board, count, std::move(answer)});
        });
    GESocial_PlexaAdapter::SetCurrentUserSource([] {
        return std::optional<GameEventUserRecord>(
            {{"firebaseUserId", "me"}, {"displayName", "Me"}, {"country", "FR"}, {"email", "me@example.com"}});
    });
    auto* adapter = engine::GameObject::Create("Social")->AddComponent<GESocial_PlexaAdapter>();
    std::vector<std::vector<GameEventUserRecord>> first, second;
    adapter->GetAroundUsers("A", 4, [&](std::vector<GameEventUserRecord> u) { first.push_back(std::move(u)); });
    adapter->GetAroundUsers("B", 20, [&](std::vector<GameEventUserRecord> u) { second.push_back(std::move(u)); });
    ASSERT_EQ(asked.size(), 2u);
    // One more than wanted is asked for, which leaves room for the player's own row, and ten is
    // the most: 4 asks for 5, 20 asks for 10.
    EXPECT_EQ(asked[0].count, 5);
    EXPECT_EQ(asked[1].count, 10);

    AroundRanksAnswer b{true, {{{"uid", "x"}, {"displayName", "X"}, {"filterValue", "DE"}, {"secret", "s"}}}};
    asked[1].answer(b);
    asked[1].answer(b);  // a repeated answer reaches nobody
    ASSERT_EQ(second.size(), 1u);
    // One real row came back for 20 wanted; the list is filled up to 20 with the real row in
    // front.
    ASSERT_EQ(second[0].size(), 20u);
    EXPECT_EQ(second[0][0], (GameEventUserRecord{{"displayName", "X"}, {"country", "DE"}}));
    EXPECT_TRUE(first.empty());

    AroundRanksAnswer a{true, {{{"uid", "me"}, {"displayName", "Me"}}, {{"uid", "y"}, {"displayName", "Y"}}}};
    asked[0].answer(a);
    ASSERT_EQ(first.size(), 1u);
    // Two rows came back and one is the player's, so one real row and three made-up ones reach the
    // four wanted.
    ASSERT_EQ(first[0].size(), 4u);
    EXPECT_EQ(first[0][0].at("displayName"), "Y");  // the signed-in player is left out

    // A failed request is made up with fake users; a request for nobody answers empty at once.
    std::vector<GameEventUserRecord> failed;
    adapter->GetAroundUsers("C", 3, [&](std::vector<GameEventUserRecord> u) { failed = std::move(u); });
    asked.back().answer({false, {}});
    EXPECT_EQ(failed.size(), 3u);
    bool empty = false;
    adapter->GetAroundUsers("D", 0, [&](std::vector<GameEventUserRecord> u) { empty = u.empty(); });
    EXPECT_TRUE(empty);

    EXPECT_EQ(adapter->GetCurrentUser(), (GameEventUserRecord{{"displayName", "Me"}, {"country", "FR"}}));
    // The request function holds `asked` by reference and must go before that local does.
    GESocial_PlexaAdapter::SetAroundRanksRequest(nullptr);
    GESocial_PlexaAdapter::SetCurrentUserSource(nullptr);
}

}  // namespace
}  // namespace game
