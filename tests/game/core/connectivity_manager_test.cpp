/*
 * Runs the connectivity probe against a local HTTP server and checks which target it asks next and
 * when it reports a change. A failed answer moves the probe to the next target, a success keeps it
 * on the same one, and subscribers hear of it only when the connected state flips. MakeProbe
 * collects those reports in events, and Answer runs frames until a reply has arrived and been
 * taken in. The last test keeps the probe's default targets and varies the back end's mode and the
 * network state instead.
 */
#include "game/core/services/connectivity_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/net/http.h"
#include "engine/net/reachability.h"
#include "http_test_server.h"
#include "services/backend/backend_client.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "temp_folder.h"
#include "test_engine.h"

using game::ConnectivityManager;

namespace {

class ConnectivityTest : public engine::TestEngine {
  protected:
    // A probe over four local targets, not yet awake.
    ConnectivityManager* MakeProbe(bool start = true) {
        go = engine::GameObject::Create("Connectivity");
        // Targets, start switch and subscriber must be set before the object wakes; otherwise the
        // first check could use the default targets and its event could be missed.
        go->SetActive(false);
        ConnectivityManager* probe = go->AddComponent<ConnectivityManager>();
        probe->pingUrl = {server.Url("/t0"), server.Url("/t1"), server.Url("/t2"), server.Url("/t3")};
        probe->StartOnAwake = start;
        probe->OnConnectivityChange.Subscribe([this](bool c, std::string reason) { events.emplace_back(c, reason); });
        go->SetActive(true);
        return probe;
    }
    // Runs until the probe of `path` has been answered `hits` times and the loop took the answer.
    void Answer(const std::string& path, int hits) {
        // The server may count a hit before the client has finished with the reply, so both
        // conditions are needed. A failed ASSERT here leaves this helper only, and the calling
        // test goes on.
        ASSERT_TRUE(testing_support::RunFramesUntil(
            [&] { return server.Hits(path) >= hits && engine::Http::ActiveCount() == 0; }));
        // The request is finished, but the probe's loop still needs a frame to read the result and
        // move its index.
        Step(2);
    }
    testing_support::HttpTestServer server;
    engine::GameObject* go = nullptr;
    std::vector<std::pair<bool, std::string>> events;
};

TEST_F(ConnectivityTest, OfflineRaisesNothingAndWalksTheTargets) {
    ConnectivityManager* probe = MakeProbe();
    EXPECT_TRUE(probe->IsTestingConnectivity());
    EXPECT_EQ(ConnectivityManager::Instance(), probe);
    for (int round = 0; round < 5; ++round) {
        // Round 4 wraps around to /t0 and waits for its second hit (4 / 4 + 1 = 2), after which
        // the index is (4 + 1) % 4 = 1.
        Answer("/t" + std::to_string(round % 4), round / 4 + 1);
        EXPECT_EQ(probe->serverIndex(), (round + 1) % 4);
        // Gets past the pause between two checks, so that the next round finds a new request.
        AdvanceSeconds(5.0f);
    }
    // The probe starts as not connected, so a failure is no change and raises nothing.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(probe->isConnected);
    EXPECT_EQ(server.Hits("/t0"), 2);
}

TEST_F(ConnectivityTest, ChangeEventsOnlyWhenTheAnswerFlips) {
    server.Respond("/t0", 200, "ok");
    ConnectivityManager* probe = MakeProbe();
    ASSERT_TRUE(testing_support::RunFramesUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0], std::make_pair(true, std::string()));
    Answer("/t0", 2);  // the same target again after a success, and no new event
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(probe->serverIndex(), 0);

    // The next check of the same target now fails, which flips the state and gives the second
    // event.
    server.Respond("/t0", 500, "down");
    ASSERT_TRUE(testing_support::RunFramesUntil([&] { return events.size() == 2; }));
    EXPECT_FALSE(events[1].first);
    // rfind with position 0 tests for a prefix, so any text after the status is accepted.
    EXPECT_EQ(events[1].second.rfind("HTTP 500", 0), 0u);
    // After the failure the probe goes on to /t1, which has no prepared answer and fails too. The
    // state stays the same, so there is no third event.
    Answer("/t1", 1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ConnectivityTest, EmptyTargetFailsAndDebugLogsFollowTheSwitch) {
    ConnectivityManager* probe = MakeProbe(false);
    probe->pingUrl = {"", "", "", ""};
    probe->printDebugMessages = true;
    probe->StartConnectionCheck();
    // The second start is refused with a warning and must not run a second loop, which would log
    // the missing target twice.
    probe->StartConnectionCheck();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "ConnectivityManager:: Connection check already started!"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "ConnectivityManager:: Ping URL in Connectivity Manager ( Inspector ) is missing"));
    EXPECT_EQ(log->Count("Ping URL in Connectivity Manager"), 1);  // one loop
    probe->StopConnectionCheck();
    EXPECT_FALSE(probe->IsTestingConnectivity());
    probe->StopConnectionCheck();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "ConnectivityManager:: No active Connection check!"));

    probe->printDebugMessages = false;
    // Messages from the first half would hide whether SetIsConnected stays silent with the switch
    // off.
    log->Clear();
    probe->SetIsConnected(true);
    EXPECT_TRUE(log->Lines().empty());
    probe->printDebugMessages = true;
    probe->SetIsConnected(false);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "ConnectivityManager:: Is Connected:: False"));
}

TEST_F(ConnectivityTest, LaterInstanceDestroysItsOwnObject) {
    ConnectivityManager* first = MakeProbe(false);
    engine::GameObject* other = engine::GameObject::Create("Second");
    engine::Ref<engine::GameObject> otherRef(other);
    // The component finds an instance already registered and removes the whole object it sits on;
    // one frame later the Ref is empty.
    other->AddComponent<ConnectivityManager>()->StartOnAwake = false;
    Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(ConnectivityManager::Instance(), first);
}

// The shipped probe asks the back end for its time first: the embedded back end answers within the frame, a back
// end switched off in services.json or a device without network does not, and the probe moves on.
TEST_F(ConnectivityTest, TheBackEndsTimeAnswerIsTheFirstTarget) {
    struct Case {
        const char* mode;
        bool reachable;
        bool connected;
    } cases[] = {{"embedded", true, true}, {"off", true, false}, {"embedded", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.reachable ? ", network up" : ", no network"));
        testing_support::TempDataFolder data;
        // Mode and reachability are set before the probe exists, so that its first check already
        // meets them.
        services::ServiceSettings::Override("backend", {{"mode", c.mode}});
        engine::Reachability::SetOverride(c.reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : engine::NetworkReachability::NotReachable);
        engine::GameObject* probeObject = engine::GameObject::Create("Connectivity");
        ConnectivityManager* probe = probeObject->AddComponent<ConnectivityManager>();
        ASSERT_FALSE(probe->pingUrl.empty());
        EXPECT_EQ(probe->pingUrl[0], game::kBackendTimeTarget);
        Step(3);
        EXPECT_EQ(probe->isConnected, c.connected);
        // Index 0 means that the first target answered and was kept; 1 means that it failed and
        // the probe moved on.
        EXPECT_EQ(probe->serverIndex(), c.connected ? 0 : 1);
        // The old probe has to be gone before the next pass, because a later instance destroys
        // itself while an earlier one lives.
        engine::Destroy(probeObject);
        Step();
        services::ServicePort<services::backend::BackendClient>::Bind(nullptr);  // the next case's mode
    }
}

}  // namespace
