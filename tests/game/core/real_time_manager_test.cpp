/*
 * Tests a clock that takes the time from a back end or from the Date header of HTTP answers, then
 * carries it forward with the real seconds that pass. Most cases serve answers from a local test
 * server, build the manager with its settings in place before it wakes, and run frames until a
 * time is known. The device clock is pinned years away from the served date, so the value shows
 * which source answered. The remaining cases cover the cheat settings, a connectivity probe and
 * shifts of the device clock.
 */
#include "game/core/services/real_time_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/net/http.h"
#include "engine/time/clock.h"
#include "engine/time/time_zone.h"
#include "game/core/config/cheat_keys.h"
#include "game/core/services/connectivity_manager.h"
#include "game/core/services/server_time_source.h"
#include "http_test_server.h"
#include "services/backend/backend_client.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "temp_folder.h"
#include "test_engine.h"

using engine::DateTime;
using WeeklyChallenge::RealTimeManager;

namespace {

// In the fixture's zone, one hour ahead of UTC, this reads as 11:00.
const char* kDate = "Mon, 05 Feb 2024 10:00:00 GMT";

class RealTimeTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Prefs::UseMemory();
        // A fixed zone makes results independent of the machine. As it is not UTC, a forgotten
        // conversion shows up as an error of one hour.
        engine::TimeZone::SetLocal(engine::TimeZone::Fixed(engine::TimeSpan(1, 0, 0)));
        engine::Clock::Set(DateTime(2030, 1, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    }
    void TearDown() override {
        // The zone is set for the whole process, so it is put back for the tests that follow.
        engine::TimeZone::SetLocal(nullptr);
        engine::TestEngine::TearDown();
    }
    // Builds the manager on an inactive object, because adding it to an active one would wake it
    // with its default settings. Activating the object at the end starts it with the given
    // sources.
    RealTimeManager* MakeClock(std::vector<std::string> paths, bool cheat = false, bool backendFirst = false) {
        go = engine::GameObject::Create("RealTime");
        go->SetActive(false);
        RealTimeManager* clock = go->AddComponent<RealTimeManager>();
        clock->useBackendTime = backendFirst;
        clock->SERVER_URL.clear();
        for (const auto& p : paths) clock->SERVER_URL.push_back(server.Url(p));
        clock->fetchTimeServerInterval = 3;
        clock->allowTimeCheatOpt = cheat;
        go->SetActive(true);
        return clock;
    }
    // Callers assert on the result, since a comparison of times means little when no source has
    // answered.
    bool WaitAvailable() {
        return testing_support::RunFramesUntil([] { return RealTimeManager::IsRealTimeAvailable(); });
    }
    static double SecondsBetween(DateTime a, DateTime b) { return std::abs((a - b).TotalSeconds()); }

    testing_support::HttpTestServer server;
    engine::GameObject* go = nullptr;
};

TEST_F(RealTimeTest, NetworkTimePlusRealSecondsInLocalTime) {
    server.Respond("/a", 200, "", {{"Date", kDate}});
    EXPECT_EQ(RealTimeManager::GetRealCurrentTime(), engine::Clock::Now());  // before any fetch: device time
    MakeClock({"/a"});
    ASSERT_TRUE(WaitAvailable());
    EXPECT_TRUE(log->Contains("real current time: 02/05/2024 11:00:00 AM"));
    // Real time at the moment of the fetch. The expected value is 11:00:00 plus the seconds since
    // then, about 11:01:00 after the advance below, and is computed from the engine's own count
    // because frames need not add up to exactly 60.
    const float fetchedAt = RealTimeManager::_previousElapsedTimeValue;
    AdvanceSeconds(60.0f);
    DateTime expected = DateTime(2024, 2, 5, 11, 0, 0, 0, engine::DateTimeKind::Local)
                            .AddSeconds(engine::Time::realtimeSinceStartup - fetchedAt);
    EXPECT_LT(SecondsBetween(RealTimeManager::GetRealCurrentTime(), expected), 0.001);
    // Confirms that the minute really passed; otherwise the check above could hold for a clock
    // that stands still.
    EXPECT_GT(engine::Time::realtimeSinceStartup - fetchedAt, 59.9f);

    engine::Prefs::SetInt("CheatLocalTime", 1);
    engine::Prefs::SetInt("CheatDay", -1);
    engine::Prefs::SetInt("CheatHour", 2);
    if (!game::CheatKeys::IsDeveloperRun()) {  // a stored shift outside a developer run changes nothing
        EXPECT_LT(SecondsBetween(RealTimeManager::GetRealCurrentTime(), expected), 0.001);
    }
    // In a developer run the stored shift replaces the network time and starts from the device
    // clock: 08:00 UTC, one day back and two hours on, is 10:00 UTC the day before.
    game::CheatKeys::SetDeveloperRun(true);
    EXPECT_EQ(RealTimeManager::GetRealCurrentTime(), engine::Clock::Now().AddDays(-1).AddHours(2));
}

TEST_F(RealTimeTest, FailingSourceThenSecondAfterOneWait) {
    server.Respond("/b", 200, "", {{"Date", kDate}});
    RealTimeManager* clock = MakeClock({"/missing", "/b"});
    // Waits until the request has arrived and none is active, so the failure is complete before
    // frames are counted.
    ASSERT_TRUE(testing_support::RunFramesUntil(
        [&] { return server.Hits("/missing") == 1 && engine::Http::ActiveCount() == 0; }));
    // A few frames for the manager to take in the failure and begin its wait.
    Step(2);
    EXPECT_FALSE(RealTimeManager::IsRealTimeAvailable());
    EXPECT_EQ(server.Hits("/b"), 0);
    // Just short of the 3 second interval, so the second source must not have been asked yet.
    AdvanceSeconds(2.9f);
    EXPECT_EQ(server.Hits("/b"), 0);  // still waiting out the interval
    ASSERT_TRUE(WaitAvailable());
    // The index names the source that answered, counted from 0. The first one was tried once and
    // not again.
    EXPECT_EQ(clock->serverIndex(), 1);
    EXPECT_EQ(server.Hits("/missing"), 1);
}

TEST_F(RealTimeTest, AnswerWithoutDateHeaderCountsAsFailure) {
    // A 200 status is not enough: without a Date header there is no time to take, so the manager
    // moves on to the next source.
    server.Respond("/nodate", 200, "hello");
    server.Respond("/b", 200, "", {{"Date", kDate}});
    RealTimeManager* clock = MakeClock({"/nodate", "/b"});
    ASSERT_TRUE(WaitAvailable());
    EXPECT_EQ(clock->serverIndex(), 1);
    EXPECT_EQ(server.Hits("/nodate"), 1);
}

TEST_F(RealTimeTest, ResumeAfterSuccessSendsNoRequest) {
    server.Respond("/a", 200, "", {{"Date", kDate}});
    MakeClock({"/a"});
    ASSERT_TRUE(WaitAvailable());
    engine::Engine::SetPause(true);
    engine::Engine::SetPause(false);
    // Ten frames give a request wrongly started by the resume the chance to show up in the hit
    // count.
    Step(10);
    EXPECT_EQ(server.Hits("/a"), 1);
}

TEST_F(RealTimeTest, CheatModeIsAvailableAtOnceAndNeverFetches) {
    server.Respond("/a", 200, "", {{"Date", kDate}});
    MakeClock({"/a"}, true);
    // Asked before a single frame has run, so the time cannot have come from a request.
    EXPECT_TRUE(RealTimeManager::IsRealTimeAvailable());
    EXPECT_TRUE(RealTimeManager::IsAllowCheatTime());
    Step(10);
    EXPECT_EQ(server.Hits("/a"), 0);
    EXPECT_EQ(RealTimeManager::GetRealCurrentTime(), engine::Clock::Now());
}

TEST_F(RealTimeTest, ProbeComingOnlineStartsAFetch) {
    engine::GameObject* probeObject = engine::GameObject::Create("Probe");
    probeObject->SetActive(false);
    auto* probe = probeObject->AddComponent<game::ConnectivityManager>();
    // Keeps the probe from starting by itself; the test sets its state by hand below.
    probe->StartOnAwake = false;
    probeObject->SetActive(true);

    // Nothing is served under this path yet, so the first fetch fails and leaves the manager
    // without a time.
    RealTimeManager* clock = MakeClock({"/late"});
    ASSERT_TRUE(
        testing_support::RunFramesUntil([&] { return server.Hits("/late") == 1 && engine::Http::ActiveCount() == 0; }));
    Step(2);
    clock->StopAllRoutines();  // the retry loop is gone; only the probe can start a fetch now
    server.Respond("/late", 200, "", {{"Date", kDate}});
    probe->SetIsConnected(true);
    ASSERT_TRUE(WaitAvailable());
    // One failed request from the start and one caused by the probe.
    EXPECT_EQ(server.Hits("/late"), 2);
}

// The shipped settings ask the back end first; its embedded clock moves with services.json.
TEST_F(RealTimeTest, BackendTimeIsTheFirstSourceAndMovesWithItsSettings) {
    testing_support::TempDataFolder data;
    // 4 * 86400 is 345600 seconds, four days ahead. The override comes before the manager exists,
    // so its first question already gets the shifted time.
    services::ServiceSettings::Override("backend", {{"timeOffsetSeconds", 4 * 86400}});
    server.Respond("/a", 200, "", {{"Date", kDate}});
    go = engine::GameObject::Create("RealTime");
    // The object is active, so the component wakes as it is added, with its default settings.
    auto* clock = go->AddComponent<RealTimeManager>();
    EXPECT_TRUE(clock->useBackendTime);
    ASSERT_TRUE(WaitAvailable());
    EXPECT_EQ(server.Hits("/a"), 0);
    // Expected time comes from the system clock and not from the pinned engine clock, which the
    // embedded back end does not follow here. The tolerance of 5 seconds covers the time the test
    // itself takes.
    const DateTime system = DateTime::FromUnixMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                               std::chrono::system_clock::now().time_since_epoch())
                                                               .count())
                                .ToLocalTime();
    EXPECT_LT(SecondsBetween(RealTimeManager::GetRealCurrentTime(), system.AddDays(4)), 5.0);
}

// A scripted clock move shifts the device clock: the embedded back end's time and a known network time follow it.
TEST_F(RealTimeTest, ShiftedDeviceClockMovesTheBackendAndTheKnownNetworkTime) {
    testing_support::TempDataFolder data;
    // Gives up the instant pinned in SetUp, so that the shift below moves a running clock.
    engine::Clock::UseSystem();
    go = engine::GameObject::Create("RealTime");
    go->AddComponent<RealTimeManager>();
    ASSERT_TRUE(WaitAvailable());
    const DateTime known = RealTimeManager::GetRealCurrentTime();
    engine::Clock::Shift(engine::TimeSpan::FromDays(7));
    // No frame runs between the shift and this check, so the known time has to follow without a
    // new fetch.
    EXPECT_LT(SecondsBetween(RealTimeManager::GetRealCurrentTime(), known.AddDays(7)), 5.0);
    // Asks the back end directly, apart from the manager, to show that its own answer has moved by
    // the same seven days.
    auto answer = game::ServerTimeSource::FetchUtcAsync();
    ASSERT_TRUE(testing_support::RunFramesUntil([&] { return answer.IsCompleted(); }));
    ASSERT_TRUE(answer.Result());
    EXPECT_LT(SecondsBetween(answer.Result()->ToLocalTime(), known.AddDays(7)), 5.0);
}

TEST_F(RealTimeTest, UnreachableBackendFallsBackToTheOutsideSources) {
    // Nothing is expected to answer at this end point, so back end requests fail. It is bound
    // before the manager is made, whose first source is the back end.
    services::ServicePort<services::backend::BackendClient>::Bind(
        std::make_shared<services::backend::BackendClient>(services::backend::MakeHttpTransport("127.0.0.1", 1)));
    server.Respond("/a", 200, "", {{"Date", kDate}});
    RealTimeManager* clock = MakeClock({"/a"}, false, true);
    ASSERT_TRUE(WaitAvailable());
    // With the back end in use it takes index 0, so the first outside address is index 1.
    EXPECT_EQ(clock->serverIndex(), 1);
    EXPECT_EQ(server.Hits("/a"), 1);
    EXPECT_TRUE(log->Contains("real current time: 02/05/2024 11:00:00 AM"));
}

}  // namespace
