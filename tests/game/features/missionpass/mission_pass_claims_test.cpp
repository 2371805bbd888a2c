// What the pass pays survives a kill at any instant: cells, the bought premium right, the bonus bank and the
// season-end collection are granted in one commit with their ledger keys, and a progress record that trails the
// ledger (the per-event store is written a moment later) catches up at the next start.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_data.h"
#include "game/data/reward_ledger.h"
#include "game/features/missionpass/mission_pass_event_popup.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_ledger.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_popup_delegates.h"
#include "game/liveevents/game_event_manager.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/startup/live_events_adapters.h"
#include "game/startup/mission_pass_startup.h"
#include "kill_point.h"
#include "temp_folder.h"
#include "test_engine.h"
#include "tests/support/game/mission_pass_doubles.h"

namespace MissionPass {
namespace {

using nlohmann::json;

// The shipped reward table: the game's reward names ("Coin", "Freeze"...), as the pass's delegates read it.
std::string ShippedRewardTypes() {
    auto j = engine::Resources::LoadJson("Configs/GameEvent/MissionPass/RewardTypeListScriptable");
    if (!j) return RewardTypeManager::BuiltInList();
    auto raw = j->find("RewardTypeListRawData");
    return raw != j->end() && raw->is_string() ? raw->get<std::string>() : j->dump();
}

using Catalogue = testing_support::PassRewardCatalogue;
using TemplateFolder = testing_support::PassTemplateFolder;

// Check point 0 is reached at once and pays 50 coins free, 2 freezes premium.
const char* kLadder = R"({"enable":true,"startDate":"2024-01-01","loop":{"type":"month","value":1,"delay":0},
    "levelRequired":5,"checkpoints":[{"checkpoint":{"missions":["L,0"],"free":["C,50"],"vip":["F,2"]}},
    {"checkpoint":{"missions":["L,2"],"free":["C,100"],"vip":["C,200","M,1"]}}]})";

class MissionPassClaimsTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder folder;
    testing_support::KillPoint kill;
    Catalogue catalogue{ShippedRewardTypes()};
    TemplateFolder port;

    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Prefs::Close();  // the data folder's store file from here on
        Start();
    }
    void TearDown() override {
        MissionPassGameEventManager::Init(nullptr);
        MissionPassRewardTypeManager::Init(nullptr);
        MissionPassGameEventDataManager::Reset();
        engine::TestEngine::TearDown();
    }
    // A start of the game on the data folder: the host that grants, the pass's model, and its progress read back
    // from the per-event store as the event reads it, then brought up to the ledger.
    void Start() {
        engine::GameObject::Create("Host")->AddComponent<game::CustomGameEventDelegate>();
        game::GameEventPlayerPrefsManager::CreateOneIfNeeded();
        MissionPassConfig::RewardListType = MissionPassEnums::RewardListType::Both;
        MissionPassRewardTypeManager::Init(&catalogue);
        MissionPassGameEventManager::Init(&port);
        game::MissionPassStartup::RegisterScreens();
        MissionPassEventConfig config;
        ASSERT_TRUE(config.FromJson(json::parse(kLadder)));
        config.configData = kLadder;
        config.remoteConfigKey = "MissionPass";
        MissionPassGameEventDataManager::Reset();
        MissionPassGameEventDataManager::SetEventConfig(config);
        MissionPassGameEventDataManager::SetCheckPointManager(
            std::make_unique<MissionPassCheckPointManager>(json::parse(kLadder), port.data));
        const std::string key = port.data.PlayerPrefsKeyUserProgress;
        const std::string stored = game::GameEventPlayerPrefsExtensions::GetString(PassStore(), key, "");
        if (auto read = MissionPassUserProgress::Parse(stored)) {
            read->playerPrefsKey = key;
            MissionPassGameEventDataManager::SetUserProgress(std::move(read));
        }
        MissionPassGameEventDataManager::CheckPointManager()->InitDataCheckPoint(kLadder);
        if (MissionPassUserProgress* p = Progress())
            PassLedger::CatchUp(*p, MissionPassGameEventDataManager::CheckPointManager());
    }
    static MissionPassUserProgress* Progress() { return MissionPassGameEventDataManager::UserProgress(); }
    static std::string StoreFile() { return *game::GameEventPlayerPrefsManager::FilePath(PassStore()->GameEventID()); }
    static void SaveStoreNow() { game::GameEventPlayerPrefsExtensions::ForceSaveToFileNow(PassStore()); }
    MissionPassEventPopup* NewPopup() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("MissionPassPopup", canvas->transform());
        go->AddComponent<engine::RectTransform>();
        auto* popup = go->AddComponent<MissionPassEventPopup>();
        go->AddComponent<MissionPassDelegates>();
        popup->Init();
        return popup;
    }
    static bool FreeClaimed(int index) {
        const Data::CheckPoint* cp = Progress() ? Progress()->GetCheckPoint(index) : nullptr;
        return cp && cp->rewardDataFree && cp->rewardDataFree->isClaimed;
    }
};

TEST_F(MissionPassClaimsTest, ACellPaysOnceWhetherTheKillLosesItsRecordOrAClockSetBackStartsTheSeasonAfresh) {
    struct Case {
        const char* what;
        bool dropRecord;  // the per-event store lost with the kill: the season's progress starts afresh
    } cases[] = {{"killed before the per-event store wrote the claim", false},
                 {"the season's progress made afresh (a clock set back)", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::DeleteAll();
        engine::Prefs::Save();
        game::GameEventPlayerPrefsExtensions::DeleteAll(PassStore());
        SaveStoreNow();
        kill.Kill();
        Start();
        ASSERT_NE(Progress(), nullptr);
        SaveStoreNow();
        kill.Snapshot(StoreFile());
        const int coins = game::GameData::GetCoin();
        NewPopup()->Claim(0, false);
        ASSERT_EQ(game::GameData::GetCoin(), coins + 50);
        ASSERT_TRUE(FreeClaimed(0));
        if (c.dropRecord) {
            kill = testing_support::KillPoint{};
            std::remove(StoreFile().c_str());
            kill.Snapshot(StoreFile());  // gone, and kept gone through the kill
        }
        kill.Kill();
        Start();
        EXPECT_EQ(game::GameData::GetCoin(), coins + 50) << "the coins were in the claim's commit";
        EXPECT_TRUE(FreeClaimed(0)) << "the record caught up from the ledger";
        NewPopup()->Claim(0, false);
        EXPECT_EQ(game::GameData::GetCoin(), coins + 50) << "the cell does not pay twice";
        kill = testing_support::KillPoint{};
    }
}

TEST_F(MissionPassClaimsTest, ASeasonOnceConcludedDoesNotOpenAfreshWhenTheClockComesBackToIt) {
    ASSERT_NE(Progress(), nullptr);
    const int season = Progress()->currentSeason;
    // The clock ran past this season (a later one took its place), then came back with no progress kept.
    PassLedger::Conclude(*Progress());
    game::GameEventPlayerPrefsExtensions::DeleteAll(PassStore());
    SaveStoreNow();
    kill.Kill();
    Start();
    EXPECT_EQ(Progress(), nullptr) << "no fresh progress of season " << season;
    EXPECT_TRUE(PassLedger::IsConcluded("MissionPass", season));
    EXPECT_FALSE(PassLedger::IsConcluded("MissionPass", season + 1)) << "the next season opens as ever";
}

TEST_F(MissionPassClaimsTest, ABoughtPremiumRightMissingFromTheRecordIsAppliedAgainAtTheNextStart) {
    ASSERT_NE(Progress(), nullptr);
    SaveStoreNow();
    kill.Snapshot(StoreFile());
    // The purchase's grant and the premium record are committed; the record's premium flag is not yet written.
    engine::Prefs::SetString("IAPGranted_tx-pass", "MissionPass");
    PremiumRecord::Record(*Progress(), "tx-pass");
    Progress()->SetActivePass(true);
    kill.Kill();
    Start();
    ASSERT_NE(Progress(), nullptr);
    EXPECT_TRUE(Progress()->isActivePass);
    // An unpaid record (the transaction unknown to the store's ledger) gives nothing.
    engine::Prefs::DeleteKey("IAPGranted_tx-pass");
    Progress()->isActivePass = false;
    EXPECT_FALSE(PassLedger::CatchUp(*Progress(), MissionPassGameEventDataManager::CheckPointManager()));
    EXPECT_FALSE(Progress()->isActivePass);
}

TEST_F(MissionPassClaimsTest, TheBonusBankPaysItsRewardsOnceAndAKillBeforeTheResetEmptiesItAtTheNextStart) {
    ASSERT_NE(Progress(), nullptr);
    port.data.BonusBankValueNeededPerClaim = 3;
    auto coin = catalogue.GetRewardType("C");
    ASSERT_TRUE(coin.has_value());
    port.data.BonusBankRewards = {RewardData(*coin, 300)};
    Progress()->isActivePass = true;
    Progress()->bonusBankLevel = 3;
    SaveStoreNow();
    kill.Snapshot(StoreFile());
    auto* bank = engine::GameObject::Create("Bank")->AddComponent<MissionPassBonusBank>();
    const int coins = game::GameData::GetCoin();
    bank->OnClaimClicked();
    EXPECT_EQ(game::GameData::GetCoin(), coins + 300) << "the bank's coins reach the player";
    EXPECT_EQ(Progress()->bonusBankLevel, 0);
    // Killed with the record's reset unwritten (the snapshot stands for it) and the note still owed.
    engine::Prefs::SetInt("MissionPassBankResetOwed_" + PassLedger::SeasonKey(*Progress()), 1);
    engine::Prefs::Save();
    kill.Kill();
    Start();
    ASSERT_NE(Progress(), nullptr);
    EXPECT_EQ(game::GameData::GetCoin(), coins + 300);
    EXPECT_EQ(Progress()->bonusBankLevel, 0) << "the bank is empty again: it cannot be claimed twice";
}

}  // namespace
}  // namespace MissionPass
