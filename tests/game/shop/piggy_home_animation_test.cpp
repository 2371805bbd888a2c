// The piggy bank's home button on a home entry after a win: the pending gain applied, five coins flying in along
// their arc while the amount counts up, "FULL" at the end for a full bank, and no coins on a run's first entry.
#include <gtest/gtest.h>

#include "game/home/home_fixture.h"
#include "game/home/screen/home_offer_port.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/shop/state_piggy_bank_animation.h"

namespace game {
namespace {

class PiggyHomeAnimationTest : public test::HomeFixture {
  protected:
    StatePiggyBankAnimation* Play(int progress, int enterHomeCount) {
        SetDisplayLevel(10);
        BuildHome();
        PiggyBankController::IncreaseProgress(progress);
        PiggyBankController::IncreaseTempProgress();
        home->EnterHomeCount = enterHomeCount;
        HomeOfferPort::Get().PlayCoinsIntoPiggy();
        return StatePiggyBankAnimation::instance();
    }
};

TEST_F(PiggyHomeAnimationTest, CoinsFlyInWhileTheGainCountsUp) {
    StatePiggyBankAnimation* piggy = Play(1000, 1);
    ASSERT_TRUE(piggy);
    EXPECT_EQ(PiggyBankController::GetPiggybankProgress(), 1500);  // applied at once
    EXPECT_EQ(piggy->ShownText(), "1000");                         // and counted in from 500 below
    EXPECT_TRUE(piggy->isCoinAnim);
    AdvanceSeconds(0.5f);
    EXPECT_GT(piggy->FlyingCoins(), 0);
    AdvanceSeconds(0.9f);  // 1.4 s: three coins have landed (at 0.9, 1.1 and 1.3 s)
    EXPECT_EQ(piggy->ShownText(), "1300");
    AdvanceSeconds(1.6f);
    EXPECT_EQ(piggy->ShownText(), "1500");
    EXPECT_EQ(piggy->FlyingCoins(), 0);  // every coin back in the pool
    EXPECT_FALSE(piggy->isCoinAnim);
}

TEST_F(PiggyHomeAnimationTest, AFullBankReadsFullAfterTheCoins) {
    StatePiggyBankAnimation* piggy = Play(5800, 1);
    ASSERT_TRUE(piggy);
    EXPECT_EQ(piggy->ShownText(), "5500");
    AdvanceSeconds(3.1f);
    EXPECT_EQ(piggy->ShownText(), "FULL");
}

TEST_F(PiggyHomeAnimationTest, TheFirstEntryOfARunOnlyAppliesTheGain) {
    StatePiggyBankAnimation* piggy = Play(1000, 0);
    ASSERT_TRUE(piggy);
    EXPECT_EQ(piggy->ShownText(), "1500");
    EXPECT_FALSE(piggy->isCoinAnim);
    AdvanceSeconds(1);
    EXPECT_EQ(piggy->FlyingCoins(), 0);
}

}  // namespace
}  // namespace game
