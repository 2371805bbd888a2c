/*
 * Tests the delayed call queue, the owner guard, the service port and the stored ids on the engine
 * fixture. Scheduled calls run from Step or AdvanceSeconds, not from After, so the tests move time
 * themselves and then compare the order. Queued calls and bound services outlive the statements
 * that made them, and two tests call Engine::Reset to check that it drops them.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "services/core/delayed_calls.h"
#include "services/core/lifetime.h"
#include "services/core/service_port.h"
#include "services/core/stored_id.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace services {
namespace {

class CoreTest : public engine::TestEngine {};

TEST_F(CoreTest, DelayedCallsRunInDueOrderOnRealTime) {
    std::vector<int> order;
    DelayedCalls::After(0.1, [&] { order.push_back(2); });
    DelayedCalls::After(0, [&] { order.push_back(1); });
    // Due before both 0.1 calls, so if Cancel failed, 99 would stand between 1 and 2 in the final
    // list.
    int cancelled = DelayedCalls::After(0.05, [&] { order.push_back(99); });
    // Same delay as the first call: equal due times keep the order of scheduling, so 3 follows 2.
    DelayedCalls::After(0.1, [&] { order.push_back(3); });
    DelayedCalls::Cancel(cancelled);
    EXPECT_TRUE(order.empty());  // never inside the call
    // With game time stopped, the delays must still run out.
    SetTimeScale(0);
    Step();
    EXPECT_EQ(order, (std::vector<int>{1}));
    AdvanceSeconds(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    DelayedCalls::After(5, [&] { order.push_back(4); });
    engine::Engine::Reset();
    EXPECT_EQ(DelayedCalls::PendingCount(), 0);
}

TEST_F(CoreTest, GuardSkipsCallsOfDestroyedOwners) {
    int calls = 0;
    auto owner = std::make_unique<Lifetime>();
    auto fn = Guard(*owner, [&] { ++calls; });
    fn();
    owner.reset();
    fn();
    EXPECT_EQ(calls, 1);
}

struct IFake {
    virtual ~IFake() = default;
    virtual int Answer() = 0;
    static std::shared_ptr<IFake> CreateLocal();
};
struct LocalFake : IFake {
    int Answer() override { return 1; }
};
struct OtherFake : IFake {
    int Answer() override { return 2; }
};
std::shared_ptr<IFake> IFake::CreateLocal() { return std::make_shared<LocalFake>(); }

TEST_F(CoreTest, PortGivesLocalStandInUntilBoundAndResets) {
    EXPECT_EQ(ServicePort<IFake>::Get().Answer(), 1);
    ServicePort<IFake>::Bind(std::make_shared<OtherFake>());
    EXPECT_EQ(ServicePort<IFake>::Get().Answer(), 2);
    engine::Engine::Reset();
    EXPECT_FALSE(ServicePort<IFake>::IsCreated());
    EXPECT_EQ(ServicePort<IFake>::Get().Answer(), 1);
}

TEST_F(CoreTest, StoredIdsAreUuidsKeptInTheDataFolder) {
    testing_support::TempDataFolder data;
    std::string a = StoredId::Get("some_id");
    EXPECT_EQ(StoredId::Get("some_id"), a);
    EXPECT_NE(StoredId::Get("other_id"), a);
    // In the 8-4-4-4-12 layout, index 14 (8+1+4+1) opens the third group and holds the UUID
    // version.
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(StoredId::NewUuid(), StoredId::NewUuid());

    // Attribution and support look a player up by these: a damaged one is kept aside, and a new one made.
    ASSERT_TRUE(engine::DataFolder::WriteText("some_id", "\x01\x02 not an id"));
    engine::LogCapture log;
    std::string fresh = StoredId::Get("some_id");
    EXPECT_NE(fresh, a);
    EXPECT_EQ(StoredId::Get("some_id"), fresh);
    EXPECT_EQ(engine::DataFolder::ReadText("some_id.corrupt").value_or(""), "\x01\x02 not an id");
    EXPECT_EQ(log.Count("StoredId: some_id is unreadable (not an id), moved to "), 1);
    ASSERT_TRUE(engine::DataFolder::Delete("other_id"));
    // Puts a non-empty folder where the id's file stood, so reading it fails with a system error
    // rather than bad content.
    ASSERT_TRUE(engine::DataFolder::CreateDirectory("other_id/inside"));
    EXPECT_EQ(StoredId::Get("other_id").size(), 36u);
    EXPECT_EQ(log.Count("StoredId: other_id is unreadable (Is a directory), moved to "), 1);
}

}  // namespace
}  // namespace services
