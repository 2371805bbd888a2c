/*
 * Checks that an override decides both IsReachable and Current until Engine::Reset drops it.
 */
#include "engine/net/reachability.h"

#include <gtest/gtest.h>

#include "test_engine.h"

namespace engine {
namespace {

class ReachabilityTest : public TestEngine {};

TEST_F(ReachabilityTest, OverrideWinsUntilClearedOrReset) {
    Reachability::SetOverride(NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Reachability::IsReachable());
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Engine::Reset();
    EXPECT_FALSE(Reachability::Override());
    // Compared with a fresh ReadSystem call, not a fixed value, because the result depends on the
    // machine that runs the test.
    EXPECT_EQ(Reachability::Current(), Reachability::ReadSystem());
}

}  // namespace
}  // namespace engine
