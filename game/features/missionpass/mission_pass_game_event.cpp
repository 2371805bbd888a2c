/*
 * Runs the live event behind the pass: picks the season's configuration, builds the check point
 * model, counts finished levels, decides when button and popup appear, and pays what an ended
 * season owes. Data flows from FetchConfig into the list built by LoadAndUpdateConfig, then
 * through CheckAvailable into InitData, so the order matters. Progress, configuration and model
 * live in the shared data manager, and pointers to them go stale when InitData or SetData replaces
 * them. CheckAvailable and RefreshData call each other; one flag stops that loop after a single
 * round.
 */
#include "game/features/missionpass/mission_pass_game_event.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/tools/game_trace.h"
#include "game/data/reward_ledger.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_ledger.h"
#include "game/features/missionpass/mission_pass_purchase.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_info.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/shop/iap_manager.h"
#include "game/social/profile/zv_social_account_data.h"

namespace MissionPass {

using namespace game::GameEventPlayerPrefsExtensions;
using DM = MissionPassGameEventDataManager;

namespace {

// Set by Awake and cleared by OnDestroy of the same object; a later Awake takes the place over.
MissionPassGameEvent* g_instance = nullptr;

// The season state of a configuration, at the device's local time.
bool InSeason(const MissionPassEventConfig& c) { return c.IsInEvent() && !c.IsInDelayTime(); }

// An absent cell counts as not claimable.
bool Claimable(const std::optional<Data::RewardData>& cell) { return cell && cell->isUnlocked && !cell->isClaimed; }

}  // namespace

// ---- the premium right ----

namespace PremiumRecord {

// Event key and season both go into the name, so a purchase holds for one season: key summer with
// season 3 gives ActivePassTransaction_summer_3, and season 4 finds no record.
std::string Key(const MissionPassUserProgress& progress) {
    return "ActivePassTransaction_" + progress.eventKey + "_" + std::to_string(progress.currentSeason);
}

void Record(const MissionPassUserProgress& progress, const std::string& transactionId) {
    engine::Prefs::SetString(Key(progress), transactionId);
    engine::Prefs::Save();
}

// A stored id alone does not open the pass: the purchase manager must also hold it as granted. An
// empty id is turned down before the manager is asked.
bool Has(const MissionPassUserProgress& progress) {
    const std::string id = engine::Prefs::GetString(Key(progress), "");
    return !id.empty() && TamselLibs::IAPManager::IsGranted(id);
}

}  // namespace PremiumRecord

// ---- the event ----

MissionPassGameEvent* MissionPassGameEvent::Instance() { return g_instance; }

void MissionPassGameEvent::Awake() {
    g_instance = this;
    PrefabFolderPath = "GameEvent/MissionPass";
    ConfigFilesFolderPath = "Configs/GameEvent/MissionPass";
    // With a configuration already in the data manager, the progress in memory is kept; reading
    // the store again could put an older state over it.
    if (!DM::EventConfig()) InitUserProgress();
    engine::Ref<MissionPassGameEvent> self(this);
    // The cloud record carries the progress text; a pulled one goes through the season and premium checks of SetData.
    game::ZvSocialAccountData::SetFeatureField(
        game::ZvSocialAccountData::PassField,
        [] {
            const MissionPassUserProgress* p = DM::UserProgress();
            return p ? p->GetData() : std::string();
        },
        [self](const std::string& text) {
            if (self) self->SetData(text);
        });
    _deleteAccountToken = game::ZvSocialAccountData::CallDeleteAccountDataOnDependencies().Subscribe([self] {
        if (self) self->OnDeleteAccountData();
    });
    if (missionPassButton)
        missionPassButton->RegisterButtonAction([self] {
            if (self) self->OnButtonMissionPassClicked();
        });
}

void MissionPassGameEvent::OnDestroy() {
    game::ZvSocialAccountData::CallDeleteAccountDataOnDependencies().Unsubscribe(_deleteAccountToken);
    _deleteAccountToken = 0;
    // A newer event has put its own callbacks into the cloud field during its Awake. Clearing the
    // field here would cut those off, so only the current instance does it.
    if (g_instance != this) return;
    g_instance = nullptr;
    game::ZvSocialAccountData::ClearFeatureField(game::ZvSocialAccountData::PassField);
}

void MissionPassGameEvent::OnDeleteAccountData() {
    // The waiting cloud text goes first: RefreshData below rebuilds the model through InitData,
    // which could otherwise apply it and bring deleted progress back.
    DeleteKey(PassStore(), kPendingCloudKey);
    if (MissionPassUserProgress* p = DM::UserProgress(); p && p->HasData()) p->DeleteData();
    DM::SetUserProgress(std::nullopt);
    engine::GameTrace::Emit("mission_pass_wiped", {});
    RefreshData();
}

const game::GameEventInfo& MissionPassGameEvent::GameEventType() const { return game::GameEventConstant::MISSION_PASS; }

// Loads the settings on first use and keeps them, so later changes to the file are not seen. A
// missing file gives a default object, so callers get a usable reference either way.
const MissionPassConfigData& MissionPassGameEvent::ConfigData() {
    if (!_configData) {
        const std::string path = ConfigFilePath("MissionPassConfigData");
        auto json = engine::Resources::LoadJson(path);
        if (!json) engine::Log::Warning("MissionPassGameEvent: no " + path + ", the defaults serve");
        _configData = std::make_unique<MissionPassConfigData>(
            json ? MissionPassConfigData::FromJson(nlohmann::json::parse(json->dump())) : MissionPassConfigData{});
    }
    return *_configData;
}

int MissionPassGameEvent::CurrentLevel() const { return game::GameEventExtensions::GetCurrentLevel(this); }

void MissionPassGameEvent::InitUserProgress() {
    const std::string key = ConfigData().PlayerPrefsKeyUserProgress;
    // A stored text that contains this marker is dropped whole, and the key test that follows then
    // leaves the method with no progress set.
    if (GetString(PassStore(), key).find(MissionPassConstant::KeyConditionUnlock) != std::string::npos) {
        engine::Log::Info("Delete key");
        DeleteKey(PassStore(), key);
    }
    if (!HasKey(PassStore(), key)) return;
    std::string why;
    auto progress = MissionPassUserProgress::Parse(GetString(PassStore(), key), &why);
    if (!progress) {
        engine::Log::Error("MissionPassGameEvent: the stored progress " + key + " is " + why + ", left as it is");
        return;
    }
    progress->playerPrefsKey = key;
    DM::SetUserProgress(std::move(progress));
}

// Only refills the raw list; the season in force does not change until LoadAndUpdateConfig builds
// a new list from it.
void MissionPassGameEvent::FetchConfig() {
    engine::Log::Info("Mission Pass Flow - Fetch Config");
    _configs = game::GameEventExtensions::FetchEvents<MissionPassEventConfig>(this, GameEventType().Id);
    engine::GameTrace::Emit("mission_pass_config", {{"listed", _configs.size()}});
}

// Replaces the whole list, so a configuration pointer taken from the old one must not be used
// afterwards. It can run again without a new fetch, since _configs keeps the last answer.
void MissionPassGameEvent::LoadAndUpdateConfig() {
    missionPassEventConfigList = std::make_unique<MissionPassEventConfigList>(ConfigData().MissionPassName, _configs);
    missionPassEventConfigList->UpdateCurrentEvent(ConfigData());
}

// More than a question: CheckAvailable can show or hide the button, rebuild the model and refresh
// the season.
bool MissionPassGameEvent::IsEnableInHomeUI() {
    LoadAndUpdateConfig();
    return CheckAvailable();
}

void MissionPassGameEvent::EnterHome(int inHomeCount) {
    if (missionPassButton) missionPassButton->OnEnter();
    GameEvent::EnterHome(inHomeCount);
    // A finished season's owed rewards are paid at the home entry that finds a new season.
    SettleEndedSeason();
}

// A null or invalid configuration leaves the former one in force, which is why CheckAvailable
// reads the configuration back instead of going on with its choice.
void MissionPassGameEvent::SetEventConfig(const MissionPassEventConfig* config) {
    if (!config || !config->IsValid()) return;
    DM::SetEventConfig(*config);
    engine::Log::Info("Current season: " + std::to_string(config->GetSeason()));
}

// Decides whether the pass is offered and sets the button along the way. It first needs a valid
// configuration and a model built by InitData. A running season is then shown outright; before the
// season, in the delay time and after the end, the outcome hangs on rewards still claimable and on
// whether a refresh finds another season.
bool MissionPassGameEvent::CheckAvailable() {
    engine::Log::Info("Mission Pass Flow - CheckAvailable");
    auto hide = [this] {
        SetActiveButtonMissionPass(false);
        return false;
    };
    auto show = [this] { SetActiveButtonMissionPass(true); };
    if (ConfigData().MissionPassName.empty()) return hide();
    const MissionPassEventConfig* chosen =
        missionPassEventConfigList ? missionPassEventConfigList->GetEventConfig() : nullptr;
    if (!chosen) {
        engine::Log::Info("eventConfig is null. Hide Mission Pass Button");
        return hide();
    }
    if (!MissionPassConfig::VerifyConfig(chosen->configData)) {
        engine::Log::Info("CheckAvailable verify config fail. Hide Mission Pass button");
        return hide();
    }
    SetEventConfig(chosen);
    MissionPassEventConfig* running = DM::EventConfig();
    if (!running) {
        engine::Log::Info("CheckAvailable null event config. Hide Mission Pass button");
        return hide();
    }
    if (MissionPassUserProgress* p = DM::UserProgress()) {
        // A configuration without ladder text counts as a match. With saved text A and
        // configuration text B the model is built from B; with B empty or equal to A it is built
        // from A.
        const bool same = running->configData.empty() || running->configData == p->rawData;
        engine::Log::Info(same ? "Load saved mission pass data" : "Delete mission pass data");
        InitData(same ? p->rawData : running->configData);
    } else {
        if (running->configData.empty()) return hide();
        engine::Log::Info("InitData");
        InitData(running->configData);
    }
    running = DM::EventConfig();
    // InitData reports failure only through _initialized, so this test has to follow it.
    if (!_initialized || !running) return hide();
    const bool inEvent = running->IsInEvent(), delay = running->IsInDelayTime();
    engine::Log::Info("IsInEvent: " + std::string(inEvent ? "True" : "False") +
                      ", IsInDelayTime: " + (delay ? "True" : "False"));
    auto refresh = [this] { UpdateUIButtonMissionPass(); };
    if (InSeason(*running)) {
        engine::Log::Info("Correct condition");
        show();
        if (missionPassButton) missionPassButton->SetText(ConfigData().MissionPassName);
        refresh();
        return true;
    }
    const bool claimable = AnyClaimableGift(1);
    // After a refresh, judged on the configuration the nested check left.
    auto afterRefresh = [&](bool fromPause) {
        // Fetched again because the nested CheckAvailable can have set another configuration, and
        // running may no longer describe the season.
        const MissionPassEventConfig* now = DM::EventConfig();
        if (!now || now->IsPreEvent()) return hide();
        if (InSeason(*now)) {
            engine::Log::Info("Have reward in event");
            show();
            if (fromPause) refresh();
            return true;
        }
        refresh();
        return true;
    };
    if (running->IsPreEvent()) {
        // Rewards still open rule out a refresh, which would delete the stored progress that
        // records them.
        if (claimable) return hide();
        // Inside a refresh this is the nested call, so it ends here instead of starting another
        // round.
        if (_refreshing) return hide();
        RefreshData();
        return afterRefresh(false);
    }
    engine::Log::Info("Have reward claimable2 in event");
    if (delay) {
        if (claimable) {
            const MissionPassUserProgress* p = DM::UserProgress();
            // In the delay time a player who never opened the pass is not offered its rewards: an
            // open count of 0 hides the button, 1 shows it.
            if (!p || p->openCount < 1) return hide();
            show();
            refresh();
            return true;
        }
        // With nothing left to claim, the delay need not be waited out once the list can move to
        // another configuration.
        if (missionPassEventConfigList && missionPassEventConfigList->AbleToUpdateConfig(ConfigData())) {
            // Inside a refresh the fresh season may again owe nothing: no second refresh.
            if (_refreshing) {
                refresh();
                return true;
            }
            RefreshData();
            return afterRefresh(true);
        }
        show();
        refresh();
        return true;
    }
    // Past the delay time the button stays only while something can be claimed; otherwise one
    // refresh looks for another season.
    if (claimable) {
        show();
        refresh();
        return true;
    }
    if (_refreshing) return hide();
    RefreshData();
    return afterRefresh(false);
}

// Starts the pass over from the configurations last fetched. Rewards still owed have to be
// collected before this call, as CheckToShowPopUp does, because the stored progress is deleted.
void MissionPassGameEvent::RefreshData() {
    if (_refreshing) {
        engine::Log::Warning("RefreshData: already refreshing, skipped");
        return;
    }
    // Held over the nested CheckAvailable, whose branches read it to avoid asking for another
    // refresh.
    _refreshing = true;
    engine::Log::Info("RefreshData");
    // Only the stored text goes here; this line leaves the progress in the data manager alone.
    DeleteKey(PassStore(), ConfigData().PlayerPrefsKeyUserProgress);
    LoadAndUpdateConfig();
    CheckAvailable();
    UpdateUIButtonMissionPass();
    _refreshing = false;
}

// Pairs check points by position and stops at the shorter list. With 10 in the model and 8 in the
// progress, indexes 0 to 7 are copied, while 8 and 9 keep what the model was built with.
void MissionPassGameEvent::SyncModel() {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    MissionPassUserProgress* progress = DM::UserProgress();
    if (!model || !progress || !model->GetCheckPoints()) return;
    auto& cps = *model->GetCheckPoints();
    for (size_t i = 0; i < cps.size() && i < progress->checkPoints.size(); ++i)
        MissionPassCheckPointManager::CopyProgressIntoModel(cps[i], progress->checkPoints[i].progresses);
}

void MissionPassGameEvent::InitData(const std::string& rawData) {
    // Cleared first, so that a failure below leaves the pass closed to progress and purchases.
    _initialized = initialized = false;
    engine::Log::Info("MissionPassGameEvent - InitData " + rawData);
    // Parsing without exceptions yields a discarded value for bad text; the manager's
    // IsInitialized then tells whether the ladder could be used.
    const nlohmann::json root = nlohmann::json::parse(rawData, nullptr, false);
    DM::SetCheckPointManager(std::make_unique<MissionPassCheckPointManager>(root, ConfigData()));
    if (!DM::EventConfig() || !DM::CheckPointManager()->IsInitialized) {
        engine::Log::Error("MissionPassGameEvent - InitData fail");
        return;
    }
    _initialized = initialized = true;
    engine::Log::Info("MissionPassGameEvent - InitData success");
    if (MissionPassUserProgress* p = DM::UserProgress(); p && p->playerPrefsKey.empty())
        p->playerPrefsKey = ConfigData().PlayerPrefsKeyUserProgress;
    DM::CheckPointManager()->InitDataCheckPoint(rawData);
    SyncModel();
    // May go through SetData into a second InitData, which replaces both progress and model; the
    // catch-up below therefore fetches them anew.
    ApplyPendingCloud();
    MissionPassPurchase::ApplyPendingActivation();
    // A record that trails the ledger (killed between a grant's commit and the per-event store's save) catches up.
    if (MissionPassUserProgress* p = DM::UserProgress()) PassLedger::CatchUp(*p, DM::CheckPointManager());
}

// Type 1 asks for a claimable cell or a full bonus bank, type 4 whether the pending counts would
// finish the current check point, and type 3 for either. An unknown type answers false.
bool MissionPassGameEvent::AnyClaimableGift(int type) {
    const MissionPassUserProgress* p = DM::UserProgress();
    auto anyCell = [p](bool skipFirst) {
        for (size_t i = 0; i < p->checkPoints.size(); ++i) {
            const auto& cp = p->checkPoints[i];
            // A premium cell counts only with the pass active, even if the cell is already
            // unlocked.
            if (Claimable(cp.rewardDataFree) || (p->isActivePass && Claimable(cp.rewardDataVip)))
                return !(skipFirst && i == 0);
        }
        return false;
    };
    switch (type) {
        case 1:
            if (!p) return false;
            if (anyCell(false)) return true;
            // The bank counts only after the whole ladder: with 10 needed per claim, a level of 9
            // answers false and 10 answers true.
            return DM::IsCompleteAllCheckPoint() && p->bonusBankLevel >= ConfigData().BonusBankValueNeededPerClaim;
        case 2:
            return p && anyCell(true);
        case 3:
            return AnyClaimableGift(1) || AnyClaimableGift(4);
        case 4: {
            if (!p || !p->AnyTempMissionData()) return false;
            MissionPassCheckPointManager* model = DM::CheckPointManager();
            MissionPassCheckPoint* cp = model ? model->GetCheckPointByIndex(p->currentCheckPoint) : nullptr;
            // A check point that is missing or has no missions has nothing left to fulfil, so only
            // a finished ladder speaks against it.
            if (!cp || !cp->GetMission() || cp->GetMission()->GetMissionList().empty())
                return !DM::IsCompleteAllCheckPoint();
            for (const auto& m : cp->GetMission()->GetMissionList()) {
                int remaining = m->GetRemainingValue();
                // Only Level and Collect missions have pending counts taken off. A Level mission
                // with 3 remaining and 3 pending comes to 0 and passes; with 2 pending, 1 is left
                // and the whole answer is false.
                if (m->GetMissionType() == MissionType::Level || m->GetMissionType() == MissionType::Collect)
                    remaining -= p->GetTempMissionData(m->GetMissionType(), "");
                if (remaining > 0) return false;
            }
            return !DM::IsCompleteAllCheckPoint();
        }
        default:
            return false;
    }
}

// Also false when no season is set up, so it is no proof that the level is reached; AbleToBuyVip
// and IncreaseProgress ask IsLevelReached themselves.
bool MissionPassGameEvent::IsNotEnoughLevel() {
    if (!_initialized) return false;
    const MissionPassEventConfig* c = DM::EventConfig();
    return c && !c->IsMatchLevelRequired(CurrentLevel());
}

bool MissionPassGameEvent::AbleToBuyVip() {
    const MissionPassEventConfig* c = DM::EventConfig();
    const MissionPassUserProgress* p = DM::UserProgress();
    return _initialized && c && c->IsValid() && c->IsLevelReached(CurrentLevel()) && p && !p->isActivePass;
}

// A win first goes into a pending count, which AnyClaimableGift(4) weighs against the missions.
// Wins that come while the pass is not open are traced with 0 added and not kept.
void MissionPassGameEvent::IncreaseProgress(int valueToAdd) {
    const MissionPassEventConfig* c = DM::EventConfig();
    MissionPassUserProgress* p = DM::UserProgress();
    if (!_initialized || !c || !c->IsValid() || !c->IsLevelReached(CurrentLevel()) || !p) {
        engine::GameTrace::Emit("mission_pass_progress", {{"added", 0}, {"reason", "not open"}});
        return;
    }
    if (DM::IsCompleteAllCheckPoint()) {
        // After the last check point only the premium pass banks wins; without it they add nothing.
        p->IncreaseBonusBankLevel(valueToAdd);
        engine::GameTrace::Emit("mission_pass_progress", {{"bonusBank", p->bonusBankLevel}, {"added", valueToAdd}});
        return;
    }
    p->CountTempData(MissionType::Level, valueToAdd, "");
    engine::GameTrace::Emit("mission_pass_progress",
                            {{"added", valueToAdd}, {"pending", p->GetTempMissionData(MissionType::Level, "")}});
}

void MissionPassGameEvent::CompleteLevel(const game::GameEventParameters& parameters) {
    GameEvent::CompleteLevel(parameters);
    IncreaseProgress(1);
}

// Only a count of 0 lets a waiting deep link be considered. The level flag goes into the log
// alone; the caller learns just whether to open.
bool MissionPassGameEvent::CheckAutoShow(int inHomeCount) {
    auto [any, notEnough] = CheckToShowMissionPass(inHomeCount == 0);
    engine::Log::Info("Any thing to show: " + std::string(any ? "True" : "False") +
                      ". Is not enough level: " + (notEnough ? "True" : "False"));
    return any;
}

// Returns whether to open the pass and, second, whether the player's level is too low for it. A
// deep link is tried first and bypasses the timer, the rewards and AutoShow; the ordinary path has
// to pass them.
std::pair<bool, bool> MissionPassGameEvent::CheckToShowMissionPass(bool firstTimeCheck) {
    engine::Log::Info("CheckToShowMissionPass");
    if (!missionPassButton || !missionPassButton->IsButtonActive()) return {false, false};
    const bool online = MissionPassUtilities::HasInternetConnection();
    if (firstTimeCheck && WillOpenMissionPass) {
        if (online) {
            if (!IsNotEnoughLevel()) {
                // The request is used up in each outcome of this block, so a link does not come
                // back at the next home entry.
                WillOpenMissionPass = false;
                return {true, false};
            }
            AnalyticServiceManager::TrackOpenDeepLink();
            engine::Log::Info("You not enough level");
            WillOpenMissionPass = false;
            // During the event the pass is still reported as worth showing despite the low level;
            // outside it, the ordinary tests below go on.
            if (const auto* c = DM::EventConfig(); c && c->IsInEvent()) return {true, true};
        } else {
            WillOpenMissionPass = false;
        }
    }
    const bool daily = TimeFromEventHelper::MeetConditionToExecuteNextEvent(GetKeyAutoShow(), nullptr);
    // A check point that the pending counts would finish gets past a timer that does not allow a
    // show yet.
    if (!daily && !AnyClaimableGift(4)) return {false, false};
    if (!AnyClaimableGift(3)) return {false, false};
    if (!online) return {false, false};
    if (IsNotEnoughLevel()) {
        engine::Log::Info("You not enough level1");
        return {false, false};
    }
    if (!AutoShow) return {false, false};
    WillOpenMissionPass = false;
    return {true, false};
}

// The qualified call reaches the base class's Show; a plain Show() would run the override below
// and could come back here without end.
void MissionPassGameEvent::OpenPopup() { GameEvent::Show(); }

void MissionPassGameEvent::Show() {
    const bool online = MissionPassUtilities::HasInternetConnection();
    engine::Log::Info(std::string("Mission pass: internet ") + (online ? "reachable" : "not reachable"));
    if (!online) {
        PanelNoInternetManager::Show();
        return;
    }
    if (IsNotEnoughLevel()) {
        engine::Log::Info("You not enough level");
        if (const auto* c = DM::EventConfig(); c && InSeason(*c)) OpenPopup();
        return;
    }
    engine::Log::Info("OnButtonMissionPassClicked");
    engine::Ref<MissionPassGameEvent> self(this);
    // The continuation runs at once or not at all: when an ended season is settled instead, the
    // popup stays shut for this press.
    CheckToShowPopUp([self] {
        engine::Log::Info("show panel main");
        if (self) self->OpenPopup();
    });
    engine::Log::Info("Mission Pass Flow - Show UI");
}

void MissionPassGameEvent::ShowClaimAll(const std::vector<RewardData>& rewards, const std::string& claimKey,
                                        const std::vector<std::string>& cellKeys) {
    std::vector<DynamicReward::RewardData> lines;
    nlohmann::json traced = nlohmann::json::array();
    for (const auto& r : rewards) {
        // The host grants by the catalogue's reward name.
        lines.emplace_back(r.RewardType.RewardName, r.Quantity, false, "");
        traced.push_back({{"name", r.RewardType.RewardName}, {"quantity", r.Quantity}});
    }
    engine::GameTrace::Emit("mission_pass_claim_all", {{"reason", "season over"}, {"rewards", traced}});
    // The collection is paid once under the season's end key; each cell it pays is noted in the same commit, so a
    // fresh progress of the season (a clock set back) finds them claimed.
    if (!claimKey.empty() && !game::RewardLedger::Has(claimKey))
        for (const std::string& key : cellKeys) game::RewardLedger::Note(key);
    engine::Ref<MissionPassGameEvent> self(this);
    game::GameEventExtensions::ShowClaimAllReward(
        this, lines, ConfigData().TextCollectUnclaimedRewardsDescription,
        [self] {
            if (self) self->RefreshInHomeButton();
            // Taken out before it is called, so it runs once and may set a follow-up of its own
            // that is not wiped afterwards. A moved-from std::function has no guaranteed state,
            // hence the explicit null.
            if (auto action = std::move(ActionInvokeAfterClaimAllReward)) {
                ActionInvokeAfterClaimAllReward = nullptr;
                action();
            }
        },
        claimKey);
}

// Has three outcomes: nothing before the event, the continuation for a running season or outside
// the event, and settling when the season is in its delay time or the progress belongs to another
// one. Settling does not run the continuation.
void MissionPassGameEvent::CheckToShowPopUp(std::function<void()> continuation) {
    const MissionPassEventConfig* c = DM::EventConfig();
    if (!c) return;
    engine::Log::Info(std::string("CheckToShowPopUp: IsInEvent: ") + (c->IsInEvent() ? "True" : "False") +
                      ", IsPreEvent: " + (c->IsPreEvent() ? "True" : "False") +
                      ", IsInDelayTim: " + (c->IsInDelayTime() ? "True" : "False"));
    if (c->IsPreEvent()) return;
    if (!c->IsInEvent()) {
        if (continuation) continuation();
        return;
    }
    MissionPassUserProgress* p = DM::UserProgress();
    const int season = c->GetSeason();
    // Number and key both have to match: progress of season 3 differs from season 4 under the same
    // key, and from season 3 under another key.
    const bool same = p && season == p->currentSeason && c->remoteConfigKey == p->eventKey;
    engine::Log::Info("Season " + std::to_string(season) + " / " + std::to_string(p ? p->currentSeason : -1) +
                      ", key " + c->remoteConfigKey + " / " + (p ? p->eventKey : ""));
    if (same && !c->IsInDelayTime()) {
        if (continuation) continuation();
        return;
    }
    if (same) {
        engine::Log::Info("Claim gift Mission Pass after end 3");
        std::vector<std::string> paid;
        // Gathered before Conclude, so the list reflects the record as the player left it.
        auto rewards = MissionPassCheckPointManager::GetRewardAfterEnd(p, ConfigData(), &paid);
        PassLedger::Conclude(*p);
        if (rewards && !rewards->empty()) {
            ShowClaimAll(*rewards, PassLedger::EndKey(*p), paid);
            if (missionPassButton) missionPassButton->UpdateRedDotForMissionPass();
        }
        // The saved season is still the current one here, so the refresh waits until there is a
        // configuration to move to.
        if (missionPassEventConfigList && missionPassEventConfigList->AbleToUpdateConfig(ConfigData())) {
            RefreshData();
            RefreshInHomeButton();
        }
        return;
    }
    engine::Log::Info("Claim gift Mission Pass after end 2");
    std::vector<std::string> paid;
    auto rewards = MissionPassCheckPointManager::GetRewardAfterEnd(p, ConfigData(), &paid);
    if (p) PassLedger::Conclude(*p);
    if (rewards && !rewards->empty()) ShowClaimAll(*rewards, PassLedger::EndKey(*p), paid);
    // The configuration already belongs to another season, so this refresh is unconditional. It
    // follows ShowClaimAll because it deletes the stored progress behind the payment.
    RefreshData();
    RefreshInHomeButton();
}

// Acts only when the running configuration names another season than the progress and something is
// claimable; the result tells whether settling was started.
bool MissionPassGameEvent::SettleEndedSeason() {
    const MissionPassEventConfig* c = DM::EventConfig();
    MissionPassUserProgress* p = DM::UserProgress();
    if (!c || !p || !c->IsInEvent()) return false;
    if (c->GetSeason() == p->currentSeason && c->remoteConfigKey == p->eventKey) return false;
    if (!MissionPassCheckPointManager::AnyClaimableReward(p, ConfigData())) return false;
    // Without a continuation, entering home collects the old rewards and does not open the popup.
    CheckToShowPopUp(nullptr);
    return true;
}

void MissionPassGameEvent::UpdateUIButtonMissionPass() {
    if (missionPassButton) missionPassButton->UpdateUI();
}

void MissionPassGameEvent::SetActiveButtonMissionPass(bool isActive) {
    if (missionPassButton) missionPassButton->SetActiveButton(isActive);
}

// ---- progress from outside ----

std::optional<std::string> MissionPassGameEvent::GetData() {
    const MissionPassUserProgress* p = DM::UserProgress();
    // Empty text stands for no progress, and SetData ignores it when it comes back.
    if (!p) return std::string();
    return p->GetData();
}

// Takes in cloud progress only if it belongs to the running season, then merges it with the local
// one. The merged record is saved, put into the data manager and used to rebuild the model.
void MissionPassGameEvent::SetData(const std::string& data) {
    engine::Log::Info("Check Match Pass Data: " + data);
    if (data.empty()) return;
    std::string why;
    auto incoming = MissionPassUserProgress::Parse(data, &why);
    if (!incoming) {
        // The stored progress (a bought pass among it) stays.
        engine::Log::Error("MissionPassGameEvent: the cloud progress is " + why + ", the stored progress stays");
        engine::GameTrace::Emit("mission_pass_cloud", {{"applied", false}, {"reason", "unreadable"}});
        return;
    }
    const MissionPassEventConfig* c = DM::EventConfig();
    MissionPassUserProgress* local = DM::UserProgress();
    if (!c || c->remoteConfigKey.empty() || !local) {
        // Kept until the season's progress exists.
        SetString(PassStore(), kPendingCloudKey, data);
        engine::GameTrace::Emit("mission_pass_cloud", {{"applied", false}, {"reason", "kept for later"}});
        return;
    }
    const bool sameLadder = c->configData.empty() || c->configData == incoming->rawData;
    engine::Log::Info(std::string("Cloud progress for the running ladder: ") + (sameLadder ? "True" : "False"));
    // Ladder, key and season must all agree, since check points are merged by position and would
    // otherwise mix two seasons.
    if (!sameLadder || incoming->eventKey != local->eventKey || incoming->currentSeason != local->currentSeason) {
        engine::GameTrace::Emit("mission_pass_cloud", {{"applied", false}, {"reason", "another season"}});
        return;
    }
    engine::Log::Info("Set data");
    // The local key is taken over so that SaveData writes to the record in use.
    incoming->playerPrefsKey = local->playerPrefsKey;
    // Premium only with the purchase record; a claim made here stays made.
    const bool wantsPremium = incoming->isActivePass || local->isActivePass;
    // If either side claims premium and the purchase is granted, the pass is premium; without the
    // grant it is free. If neither side claims it, the flag stays off here even with a grant.
    incoming->isActivePass = wantsPremium && PremiumRecord::Has(*local);
    if (wantsPremium && !incoming->isActivePass)
        engine::Log::Warning(
            "MissionPassGameEvent: the cloud progress claims the premium pass without a purchase "
            "record, the pass stays free");
    for (size_t i = 0; i < incoming->checkPoints.size() && i < local->checkPoints.size(); ++i) {
        auto keep = [](std::optional<Data::RewardData>& in, const std::optional<Data::RewardData>& mine) {
            if (mine && mine->isClaimed) {
                // The cloud may lack a cell that was claimed here; it is created to carry the
                // mark, or the reward could be claimed a second time.
                if (!in) in.emplace();
                in->isClaimed = true;
            }
        };
        keep(incoming->checkPoints[i].rewardDataFree, local->checkPoints[i].rewardDataFree);
        keep(incoming->checkPoints[i].rewardDataVip, local->checkPoints[i].rewardDataVip);
    }
    // The longer list wins: with 8 check points from the cloud and 10 here, indexes 8 and 9 are
    // added from the local progress.
    for (size_t i = incoming->checkPoints.size(); i < local->checkPoints.size(); ++i)
        incoming->checkPoints.push_back(local->checkPoints[i]);
    // Copied because SetUserProgress replaces the progress that local points to, and InitData
    // still needs the ladder text after that.
    const std::string rawBefore = local->rawData;
    incoming->SaveData();
    DM::SetUserProgress(std::move(incoming));
    engine::GameTrace::Emit("mission_pass_cloud", {{"applied", true}, {"premium", DM::UserProgress()->isActivePass}});
    InitData(rawBefore);
    MissionPassPopupMainManager::SetAsLastSiblingBonusBank();
}

void MissionPassGameEvent::ApplyPendingCloud() {
    if (!HasKey(PassStore(), kPendingCloudKey)) return;
    const std::string text = GetString(PassStore(), kPendingCloudKey);
    // Removed before SetData runs, because SetData leads to InitData and back here; a key still
    // present would repeat that without end. SetData stores the text again if it still cannot be
    // judged, and the next InitData then tries it.
    DeleteKey(PassStore(), kPendingCloudKey);
    SetData(text);
}

}  // namespace MissionPass
