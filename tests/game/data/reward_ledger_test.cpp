/*
 * Checks that a reward is paid once per key and that the payment outlives a sudden stop of the
 * program. RewardLedger::Grant puts the reward, the caller's own write and the record of the key
 * into one commit, so a later call with that key finds the record and pays nothing. The tests work
 * on a store file, because a kill has to leave something to read back.
 */
#include "game/data/reward_ledger.h"

#include "engine/io/prefs.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "kill_point.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Prefs;

class RewardLedgerTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        Prefs::Close();  // the data folder's store file from here on
    }
    // Members are built before SetUp runs and destroyed in reverse order, so the folder outlasts
    // the kill helper declared after it.
    testing_support::TempDataFolder folder;
    testing_support::KillPoint kill;
};

TEST_F(RewardLedgerTest, AKeyPaysOnceAndTheRewardAndKeySurviveAKillRightAfter) {
    AnimateResource coins;
    coins.Coin = 50;
    coins.Freeze = 2;
    const int freeze = GameData::GetFreeze();
    const std::string key = RewardLedger::ClaimKey("pass", "s7", "free.0");
    EXPECT_EQ(key, "pass/s7/free.0");
    ASSERT_TRUE(RewardLedger::Grant(key, coins, [] { Prefs::SetInt("PassRecord", 1); }));
    EXPECT_FALSE(RewardLedger::Grant(key, coins)) << "a key already present grants nothing";
    EXPECT_EQ(GameData::GetCoin(), 50);

    // Nothing was saved by hand before this kill, so whatever is still there afterwards was made
    // durable by the grant itself.
    kill.Kill();
    EXPECT_EQ(GameData::GetCoin(), 50);
    EXPECT_EQ(GameData::GetFreeze(), freeze + 2);
    EXPECT_EQ(Prefs::GetInt("PassRecord", 0), 1) << "the feature's write rides in the same commit";
    EXPECT_TRUE(RewardLedger::Has(key));
    // The entry lists the amounts paid and leaves out counters at zero.
    EXPECT_EQ(RewardLedger::Entry(key), R"({"coin":50,"freeze":2})");
    EXPECT_FALSE(RewardLedger::Grant(key, coins)) << "nor after a restart";
    EXPECT_EQ(GameData::GetCoin(), 50);
}

TEST_F(RewardLedgerTest, WritesMadeBeforeTheGrantButNotSavedAreLostOrKeptTogetherWithIt) {
    // A plain write and a kill: lost, as the store promises; through the ledger it lands with the reward.
    GameData::IncreaseCoin(10);
    kill.Kill();
    EXPECT_EQ(GameData::GetCoin(), 0);
    AnimateResource lives;
    lives.HeartMinute = 15;
    ASSERT_TRUE(RewardLedger::Grant("chest/level/3", lives));
    kill.Kill();
    EXPECT_TRUE(Heart::isUnlimitHeartTime());
    // This fixture does not set Clock, so the tolerance of 0.1 minute, six seconds, leaves room
    // for time passing.
    EXPECT_NEAR(Heart::GetUnLimitHeartTimeRemaining(), 15.0, 0.1);
}

TEST_F(RewardLedgerTest, EmptyKeysAreRefusedAndPurchasesShareTheStoresTransactionRecord) {
    AnimateResource coins;
    coins.Coin = 5;
    EXPECT_FALSE(RewardLedger::Grant("", coins));
    EXPECT_EQ(GameData::GetCoin(), 0);
    EXPECT_FALSE(RewardLedger::Has(""));
    // The shop's safe purchase path records "IAPGranted_<transaction>": the ledger reads the same record.
    Prefs::SetString("IAPGranted_tx-1", "pack1");
    EXPECT_TRUE(RewardLedger::Has(RewardLedger::PurchaseKey("tx-1")));
    EXPECT_FALSE(RewardLedger::Grant(RewardLedger::PurchaseKey("tx-1"), coins));
    // Sharing works in the other direction too: a purchase granted here leaves the record that the
    // shop looks for.
    EXPECT_TRUE(RewardLedger::Grant(RewardLedger::PurchaseKey("tx-2"), coins));
    EXPECT_TRUE(Prefs::HasKey("IAPGranted_tx-2"));
}

}  // namespace
}  // namespace game
