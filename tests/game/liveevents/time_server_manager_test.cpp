/*
 * Exercises a clock that takes its time from the Date header of web answers or from the back end,
 * then carries it forward with real time. The fixture fixes the network state, time zone and
 * device clock, and a local HTTP server plays the endpoints and counts requests. Each test builds
 * its clock through MakeClock and runs frames until a time is known or a request has been made.
 * Current time, listeners and the last clock jump are reached through static functions, so an
 * earlier clock object is destroyed before a test makes another.
 */
#include "game/liveevents/time_server_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/net/http.h"
#include "engine/net/reachability.h"
#include "engine/time/clock.h"
#include "engine/time/time_zone.h"
#include "http_test_server.h"
#include "test_engine.h"

namespace {

using engine::DateTime;
using TimeServer::TimeServerManager;

class TimeServerTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // One hour off UTC, so that a mix-up of local and universal time shows as a difference of
        // an hour.
        engine::TimeZone::SetLocal(engine::TimeZone::Fixed(engine::TimeSpan(1, 0, 0)));
        engine::Clock::Set(DateTime(2030, 1, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    }
    void TearDown() override {
        // These overrides are global and would otherwise reach into the tests that follow.
        engine::Reachability::SetOverride(std::nullopt);
        engine::TimeZone::SetLocal(nullptr);
        engine::TestEngine::TearDown();
    }
    TimeServerManager* MakeClock(const std::vector<std::string>& urls, bool backend = false) {
        auto* go = engine::GameObject::Create("TimeServerManager");
        // The component is added while its object is inactive, so the endpoints and the back-end
        // switch are set before the object is turned on and the clock starts work.
        go->SetActive(false);
        auto* clock = go->AddComponent<TimeServerManager>();
        clock->_serverUrls = urls;
        clock->useBackendTime = backend;
        go->SetActive(true);
        return clock;
    }
    bool WaitKnown() {
        return testing_support::RunFramesUntil([] { return TimeServerManager::CheckInitialized(); });
    }
    testing_support::HttpTestServer server;
};

TEST_F(TimeServerTest, TheMinimumDateUntilTheFirstAnswerThenTheHeaderPlusRealTime) {
    EXPECT_EQ(TimeServerManager::CurrentDateTime(), DateTime::MinValue());  // creates one on demand
    ASSERT_TRUE(TimeServerManager::I());
    // Reading the time has just created a clock. It has to go, so that the one built below is the
    // one the static functions use.
    engine::DestroyImmediate(TimeServerManager::I()->gameObject());

    // The status is a 404 on purpose: the Date header counts even when the page is missing.
    server.Respond("/a", 404, "", {{"Date", "Sun, 06 Nov 1994 08:49:37 GMT"}});
    MakeClock({server.Url("/a"), server.Url("/a"), server.Url("/a")});
    ASSERT_TRUE(WaitKnown());
    const DateTime first = TimeServerManager::CurrentDateTime();
    EXPECT_EQ(first.ToUniversalTime(), DateTime(1994, 11, 6, 8, 49, 37, 0, engine::DateTimeKind::Utc));
    AdvanceSeconds(10);
    EXPECT_NEAR((TimeServerManager::CurrentDateTime() - first).TotalSeconds(), 10, 0.05);
    EXPECT_EQ(server.Hits("/a"), 1);  // no re-synchronisation
}

TEST_F(TimeServerTest, AnUnusableAnswerMovesToTheNextEndpointAndTheLastPausesThirtySeconds) {
    server.Respond("/none", 200, "");
    // A date without weekday and zone is not accepted, so this answer is as useless as one without
    // the header.
    server.Respond("/other", 200, "", {{"Date", "06 Nov 1994 08:49:37"}});
    server.Respond("/good", 200, "", {{"Date", "Mon, 05 Feb 2024 10:00:00 GMT"}});
    // Plain http to a host that is not loopback is never asked.
    TimeServerManager* clock =
        MakeClock({server.Url("/none"), "http://time.example.com/?key=secret", server.Url("/other")});
    // A hit only shows that the request arrived. Waiting for no active requests, and then two more
    // frames, lets the clock deal with the answer first.
    ASSERT_TRUE(testing_support::RunFramesUntil(
        [&] { return server.Hits("/other") == 1 && engine::Http::ActiveCount() == 0; }));
    Step(2);
    EXPECT_FALSE(clock->Initialized());
    // After the last endpoint the index is back at the first, where the next round begins.
    EXPECT_EQ(clock->serverIndex(), 0);
    EXPECT_FALSE(log->Count("secret"));
    AdvanceSeconds(29);
    EXPECT_EQ(server.Hits("/none"), 1);  // still in the pause after the last endpoint
    // At 0.02 s a frame, 200 frames are 4 s, enough to cross the 30 s mark from the 29 s already
    // waited.
    ASSERT_TRUE(testing_support::RunFramesUntil([&] { return server.Hits("/none") == 2; }, 200));
}

// The endpoints are named only to prove that they stay unasked: zero hits once the time is known.
TEST_F(TimeServerTest, TheBackEndsTimeIsAskedFirst) {
    MakeClock({server.Url("/never"), server.Url("/never"), server.Url("/never")}, true);
    ASSERT_TRUE(WaitKnown());
    EXPECT_EQ(server.Hits("/never"), 0);
    EXPECT_GT(TimeServerManager::CurrentDateTime().Year(), 2000);
}

TEST_F(TimeServerTest, TheClockNeverRunsBackAndReportsEveryBackwardMove) {
    std::vector<double> jumps;
    TimeServerManager::DeviceClockJumped().Subscribe([&](engine::TimeSpan s) { jumps.push_back(s.TotalSeconds()); });
    TimeServerManager* clock = MakeClock({server.Url("/never"), server.Url("/never"), server.Url("/never")}, true);
    ASSERT_TRUE(WaitKnown());
    EXPECT_TRUE(clock->DeviceBound());  // the embedded back end reads the device's clock
    const DateTime start = TimeServerManager::CurrentDateTime();

    // Two days back on the device: the served time holds its ground, and listeners get one jump of
    // about -172800 s.
    engine::Clock::Shift(engine::TimeSpan::FromDays(-2));
    EXPECT_GE(TimeServerManager::CurrentDateTime(), start);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_NEAR(jumps[0], -2 * 86400.0, 1);
    ASSERT_TRUE(TimeServerManager::LastDeviceClockJump());

    // Forward is time that passed unseen: followed.
    engine::Clock::Shift(engine::TimeSpan::FromDays(1));
    // The device now stands one day behind where it began, yet the served time is a day ahead of
    // `start`. The forward step is added to the held time, and no further jump is reported.
    EXPECT_NEAR((TimeServerManager::CurrentDateTime() - start).TotalSeconds(), 86400.0, 1);
    EXPECT_EQ(jumps.size(), 1u);
}

TEST_F(TimeServerTest, ADeviceOnlyTimeStartsNoEarlierThanTheLastOneServed) {
    // A previous run served 2031 (the date since set back); a bad mark is ignored.
    const DateTime mark(2031, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
    // The mark is the latest served time, kept as UTC ticks in text. The device says 2030, so the
    // clock starts from the mark in 2031 and records the difference as a backward jump.
    engine::Prefs::SetString(TimeServerManager::kHighWaterKey, std::to_string(mark.Ticks()));
    const std::vector<std::string> never{server.Url("/never"), server.Url("/never"), server.Url("/never")};
    MakeClock(never, true);
    ASSERT_TRUE(WaitKnown());
    EXPECT_NEAR((TimeServerManager::CurrentDateTime().ToUniversalTime() - mark).TotalSeconds(), 0, 1);
    ASSERT_TRUE(TimeServerManager::LastDeviceClockJump());
    EXPECT_LT(TimeServerManager::LastDeviceClockJump()->TotalSeconds(), 0);
    AdvanceSeconds(11);
    // By now the clock may have saved a newer mark. It must never be lower than the one it started
    // from.
    EXPECT_GE(std::stoll(engine::Prefs::GetString(TimeServerManager::kHighWaterKey)), mark.Ticks());
    engine::DestroyImmediate(TimeServerManager::I()->gameObject());

    // Set after the old clock is destroyed, so that nothing it saves can replace this text. With
    // no usable mark the device's 2030 is served.
    engine::Prefs::SetString(TimeServerManager::kHighWaterKey, "not a time");
    MakeClock(never, true);
    ASSERT_TRUE(WaitKnown());
    EXPECT_LT(TimeServerManager::CurrentDateTime().ToUniversalTime(), mark);
}

TEST_F(TimeServerTest, OnlyHttpsOrLoopbackEndpointsAreAsked) {
    for (auto [url, ok] : std::vector<std::pair<const char*, bool>>{{"https://time.example.com/", true},
                                                                    {"http://127.0.0.1:8080/", true},
                                                                    {"http://localhost/", true},
                                                                    {"http://time.example.com/", false},
                                                                    {"http://127.0.0.1.evil.com/", false},
                                                                    {"ftp://127.0.0.1/", false},
                                                                    {"", false}})
        EXPECT_EQ(TimeServerManager::IsAllowedUrl(url), ok) << url;
    // The query and the fragment are cut off, as they may carry keys that don't belong in a log.
    EXPECT_EQ(TimeServerManager::LoggableUrl("https://a.example/p?token=1#x"), "https://a.example/p");
}

TEST_F(TimeServerTest, WaitersAreCalledOnceWithTheOutcome) {
    TimeServerManager* clock = MakeClock({server.Url("/nothing"), server.Url("/nothing"), server.Url("/nothing")});
    int calls = 0;
    // Starts as true, so the false expected below can only come from the callback.
    bool answer = true;
    TimeServerManager::WaitUntilInitialized(
        [&](bool ok) {
            ++calls;
            answer = ok;
        },
        0);
    // With a wait of 0 the callback reports failure within two frames, and it must not be called
    // again if a time arrives later.
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer);

    auto* owner = engine::GameObject::Create("Owner");
    int changes = 0;
    TimeServerManager::AddListenerOnConnectivityChanged(owner, [&] { ++changes; });
    // Adds 10 rather than 1 so that the total tells the listeners apart: 10 means this one ran
    // once, 11 that the removed one ran too, 20 that this one ran twice.
    TimeServerManager::AddListenerOnConnectivityChanged(engine::GameObject::Create("Other"), [&] { changes += 10; });
    TimeServerManager::RemoveListenerOnConnectivityChanged(owner);
    Step(1);
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    AdvanceSeconds(1.1f);
    EXPECT_EQ(changes, 10);
    (void)clock;
}

}  // namespace
