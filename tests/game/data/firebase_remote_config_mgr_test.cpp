/*
 * Checks how remote settings reach the game. UseRemote writes a JSON file and binds a local config
 * service that reads it; the manager then fetches over several frames, copies accepted values into
 * static fields and fills the price and difficulty tables. Completion is a static flag that is set
 * after a failed fetch too, with built-in values in force. Other tests feed the difficulty tables
 * directly and check the rows, the win multiplier and the label on screen.
 */
#include "game/data/firebase_remote_config_mgr.h"

#include "engine/io/files.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/booster_price_controller.h"
#include "game/data/game_data.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/data/remote_json_configs.h"
#include "services/core/service_port.h"
#include "services/remote_config/local_remote_config.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

using Mgr = FirebaseRemoteConfigMgr;

class RemoteConfigMgrTest : public engine::TestEngine {
  protected:
    // Call this before Mgr::I(), so that the manager finds the service already bound. The 0.05 s
    // delay spreads the fetch over frames instead of letting it finish at once.
    void UseRemote(const std::string& json, const std::string& fetch = "success") {
        engine::Files::WriteAtomic(data / "remote_config.json", json);
        services::RemoteConfigSettings s;
        s.fetch = fetch;
        s.delaySeconds = 0.05;
        services::ServicePort<services::IRemoteConfig>::Bind(std::make_shared<services::LocalRemoteConfig>(s));
    }
    // Creates the manager and runs frames until its fetch finished.
    Mgr* RunFetch() {
        Mgr* m = Mgr::I();
        // The cap of 500 frames turns a fetch that never ends into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 500 && !Mgr::fetchComplete; ++i) Step(1);
        EXPECT_TRUE(Mgr::fetchComplete);
        return m;
    }
    // A new fixture object is made for each test, so no test reads the remote file of another.
    testing_support::TempDataFolder data;
};

TEST_F(RemoteConfigMgrTest, SuccessfulFetchCopiesValidatedValuesAndKeepsDefaultOnlyKeys) {
    // The values probe different rules: 5 is below its minimum, 7 is outside the accepted range,
    // -1 is negative, and two keys may not be changed remotely at all. BoosterPrice is a JSON
    // object held as text, hence the escaped quotes.
    UseRemote(R"({"LevelShowCRUFO": 5, "MusicOpt": 7, "TimeBetweenInterGeneral": -1, "MagnetNoBoom": false,
                  "TeamChest": "{\"enable\":true}", "EnableBanner": true, "BoosterPrice":
                  "{\"Lightning\":10,\"ExtraTime\":20,\"Freeze\":30,\"Growth\":40,\"Magnet\":50,\"Compass\":60}"})");
    Mgr* m = RunFetch();
    EXPECT_TRUE(m->IsCheckFireBaseCompleted);
    EXPECT_TRUE(Mgr::CRUFOEnable);
    EXPECT_EQ(Mgr::LevelCRUFO(), 20) << "below 20 reads as 20";
    EXPECT_EQ(Mgr::MusicOpt(), 2);
    EXPECT_EQ(Mgr::TimeBetweenTwoInterAds, 30) << "a negative value is ignored";
    EXPECT_TRUE(Mgr::magnetNoBoom) << "default only";
    EXPECT_EQ(Mgr::TeamChestJson, R"({"enable":false})") << "default only";
    EXPECT_TRUE(Mgr::enableBanner);
    EXPECT_EQ(BoosterPriceController::LightningPrice, 10);
    // The remote price text has no Shield entry, so this price does not come from it, while
    // Lightning above does.
    EXPECT_EQ(BoosterPriceController::ShieldPrice, 1000);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Remote config fetch completed successfully."));
    ASSERT_TRUE(ContinueCondition::GetOption(0, true)) << "the built-in continue offers load";
}

TEST_F(RemoteConfigMgrTest, FailedFetchKeepsBuiltInsAndStillCompletes) {
    // Both values differ from the built-in ones, so either would show up below if a failed fetch
    // still copied it.
    UseRemote(R"({"LevelShowCRUFO": 35, "EnableBanner": true})", "failure");
    Mgr* m = RunFetch();
    (void)m;
    EXPECT_EQ(Mgr::LevelCRUFO(), 20);
    EXPECT_FALSE(Mgr::enableBanner);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Load Config Failed."));
    EXPECT_EQ(BoosterPriceController::LightningPrice, 1900) << "defaults on failure too";
    // The tables are filled on the failure path as well, so code that waits for completion does
    // not meet an empty one.
    EXPECT_FALSE(LevelDifficultyRewardCtrl::hardLevelRewardDataList.empty()) << "built-in reward row loaded";
}

TEST_F(RemoteConfigMgrTest, ReadsBeforeCompletionUseTheDefaultTable) {
    UseRemote(R"({"LevelShowCRUFO": 35})");
    Mgr* m = Mgr::I();
    // No frame has run since the manager was created, so the fetch is still open and the read
    // below has to use this entry, turning its text into 50.
    m->_dataConfigDefault.entries.push_back({"Coins", Yondo::TableEntry::ValueType::Int, "50", nullptr, ""});
    EXPECT_EQ(m->GetInt("Coins"), 50);
    EXPECT_TRUE(log->Contains("Yondo: Get int default value key:Coins"));
    RunFetch();
    EXPECT_EQ(Mgr::LevelCRUFO(), 35);
}

TEST_F(RemoteConfigMgrTest, JsonReadsFallBackToDefaultsAndCacheValidRemoteObjects) {
    UseRemote(R"({"DifficultLevel": "", "CupAppearRatio": "{\"IsEnable\":true,\"LevelStart\":3}"})");
    Mgr* m = RunFetch();
    auto difficult = m->GetValue("DifficultLevel");
    ASSERT_TRUE(difficult) << "empty remote text: the default table's object";
    EXPECT_EQ((*difficult)["DifficultLevelStart"], 30);
    // This remote text parses to an object and is served as it is, so LevelStart is the 3 given
    // above.
    auto cup = m->GetValue("CupAppearRatio");
    ASSERT_TRUE(cup);
    EXPECT_EQ((*cup)["LevelStart"], 3);
}

TEST(HardLevelTablesTest, RowsFillInOrderAndOneBadRowEmptiesTheTable) {
    // There is no fixture here, so the test resets the engine itself at both ends; the tables are
    // static and would carry rows into other tests.
    engine::Engine::Reset();
    // The parse result is dereferenced unchecked, so each text must be valid JSON. The bad rows
    // below are well formed and fail on their content.
    auto doc = [](const char* text) { return *engine::Json::Parse(text); };
    LevelDifficultyRewardCtrl::InitHardRewardDataList(
        doc(R"({"from10":{"ExtraHard":[3,2]},"from50":{"SuperHard":[4,1]}})"));
    ASSERT_EQ(LevelDifficultyRewardCtrl::hardLevelRewardDataList.size(), 2u);
    // The number in the key becomes the first level of the row, and rows keep the order of the
    // text, so from50 is at index 1.
    EXPECT_EQ(LevelDifficultyRewardCtrl::hardLevelRewardDataList[1]->fromLevel, 50);
    // The faults are row keys not made of from and a number, an unknown difficulty name and a
    // negative number. In the first text a valid row comes before the bad one and is dropped with
    // it, so a table is filled completely or left empty.
    for (const char* bad : {R"({"from10":{"ExtraHard":[1,1]},"level10":{}})", R"({"fr":{}})",
                            R"({"from10":{"Hard":[1,1]}})", R"({"from10":{"ExtraHard":[-1,1]}})"}) {
        // Cleared so that rows from an earlier load cannot be mistaken for rows the bad text let
        // in.
        LevelDifficultyRewardCtrl::hardLevelRewardDataList.clear();
        LevelDifficultyRewardCtrl::InitHardRewardDataList(doc(bad));
        EXPECT_TRUE(LevelDifficultyRewardCtrl::hardLevelRewardDataList.empty()) << bad;
    }
    LevelDifficultyRewardCtrl::InitLevelLabelDataList(doc(R"({"from5":{"ExtraHard":0}})"));
    EXPECT_TRUE(LevelDifficultyRewardCtrl::hardLevelLabelDataList.empty()) << "a label must be above 0";
    engine::Engine::Reset();
}

TEST_F(RemoteConfigMgrTest, HardRewardMultiplierByRowFirstTryAndRepeat) {
    auto doc = [](const char* text) { return *engine::Json::Parse(text); };
    // Each pair holds the multiplier for a first try, then for a repeat. Level 30 uses from10 and
    // level 51 uses from50. The 0 under SuperHard covers a first try without its own multiplier:
    // the repeat value 5 is used and firstTryisZero is set.
    LevelDifficultyRewardCtrl::InitHardRewardDataList(
        doc(R"({"from10":{"ExtraHard":[3,2],"SuperHard":[0,5]},"from50":{"ExtraHard":[7,6]}})"));
    struct Case {
        int level;
        bool firstTry;
        bool super;
        bool has;
        int multiplier;
        bool firstTryIsZero;
    };
    Case cases[] = {
        {5, true, false, false, 1, false},  // no row applies: unchanged
        {30, true, false, true, 3, false}, {30, false, false, true, 2, false},
        {30, true, true, true, 5, true},   {51, true, false, true, 7, false},
    };
    for (auto& c : cases) {
        // Starts at 1 so that the case without a matching row can show the value was left alone,
        // and so no case sees the result of the one before.
        LevelDifficultyRewardCtrl::WinHardLevelReward = 1;
        GameData::ForceUpdateLevel(c.level);
        if (c.firstTry)
            GameData::ResetFirstTry();
        else
            GameData::FirstTryFail();
        // This query also writes the multiplier and the zero flag, so it has to run before the two
        // checks below.
        EXPECT_EQ(LevelDifficultyRewardCtrl::IsHaveHardRewardFor(c.super), c.has) << c.level;
        EXPECT_EQ(LevelDifficultyRewardCtrl::WinHardLevelReward, c.multiplier) << c.level;
        EXPECT_EQ(LevelDifficultyRewardCtrl::firstTryisZero, c.firstTryIsZero) << c.level;
    }
}

TEST_F(RemoteConfigMgrTest, WithoutALevelControllerEveryLevelIsNormalAndNoLabelShows) {
    GameData::ForceUpdateLevel(30);
    EXPECT_EQ(LevelDifficultyRewardCtrl::GetLevelDifficulty(), LevelDifficulty::Normal);
    // A leftover of 4 makes the 0 below meaningful: computing the label clears an old multiplier
    // even when no label is shown.
    LevelDifficultyRewardCtrl::WinHardLevelReward = 4;
    bool firstTryLayout = false;
    EXPECT_FALSE(LevelDifficultyRewardCtrl::ComputeMultiplyLabel(firstTryLayout));
    EXPECT_EQ(LevelDifficultyRewardCtrl::WinHardLevelReward, 0);
    EXPECT_EQ(LevelDifficultyRewardCtrl::WinHardLevelReward_TagDifficulty, 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(RemoteConfigMgrTest, NormalLevelHidesTheLabelAndShowsThePlainLevelText) {
    auto* go = engine::GameObject::Create("Home");
    auto* ctrl = go->AddComponent<LevelDifficultyRewardCtrl>();
    auto* label = engine::GameObject::Create("Label", go->transform());
    // The component's references are wired by hand here, and they must be set before the update
    // calls that use them.
    ctrl->preBoosterMultiplyLabel = label->AddComponent<engine::Image>();
    auto* levelText = engine::GameObject::Create("Level", go->transform());
    levelText->AddComponent<engine::RectTransform>();
    ctrl->LevelTMP = levelText->AddComponent<engine::Text>();
    auto* desc = engine::GameObject::Create("Desc", go->transform());
    ctrl->hardDescriptionTMP = desc->AddComponent<engine::Text>();
    // The stored level counts from zero, so 4 is shown as level 5, padded to two digits.
    GameData::ForceUpdateLevel(4);
    ctrl->UpdateMultiplyLabel(true);
    EXPECT_FALSE(label->activeSelf());
    ctrl->UpdateButtonsAndTags(true);
    // Gives the button change time to play out: 60 frames of 0.02 s are 1.2 s, after which the
    // changing flag must be clear again.
    Step(60);
    EXPECT_EQ(ctrl->LevelTMP->text(), "Level 05");
    EXPECT_FALSE(desc->activeSelf());
    EXPECT_FALSE(ctrl->_isChangingBtn);
}

}  // namespace
}  // namespace game
