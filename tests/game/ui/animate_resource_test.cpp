/*
 * Checks which fields a resource bundle's counters include, and that HeartMinuteTeamOffer neither
 * ends the default state nor survives DeepCopy.
 */
#include "game/core/config/animate_resource.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimateResource, CountsAndCopy) {
    AnimateResource r;
    EXPECT_TRUE(r.IsDefault());
    r.HeartMinuteTeamOffer = 30;
    EXPECT_TRUE(r.IsDefault());
    r.Coin = 500;
    EXPECT_FALSE(r.IsDefault());
    EXPECT_EQ(r.GetCountType(), 0);
    r.Growth = 2;
    r.HeartMinute = 60;
    r.DoubleCollect = 15;
    EXPECT_EQ(r.GetCountType(), 3);
    // Growth gives its 2, the two timed fields 1 each: 2 + 1 + 1 = 4.
    EXPECT_EQ(r.GetTotalCount(), 4);
    AnimateResource copy = r.DeepCopy();
    EXPECT_EQ(copy.HeartMinuteTeamOffer, 0);
    EXPECT_EQ(copy.Coin, 500);
    EXPECT_EQ(copy.HeartMinute, 60);
}

}  // namespace
