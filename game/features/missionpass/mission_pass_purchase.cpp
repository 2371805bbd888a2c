#include "game/features/missionpass/mission_pass_purchase.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/social/teams/quorrel_social_adapter.h"

namespace MissionPass {

namespace MissionPassPurchase {

namespace {
int g_activations = 0;
}

int ActivationCount() { return g_activations; }

void RegisterGrant() {
    TamselLibs::IAPManager::RegisterGrant(kProductKey, [] {
        const std::string& transaction = TamselLibs::IAPManager::GrantingTransaction();
        engine::Prefs::SetString(kPendingKey, transaction);
        engine::GameTrace::Emit("mission_pass_bought", {{"transactionId", transaction}});
        // Applied once the store manager has saved the grant with its record.
        engine::Tweens::DelayedCall(
            0, [] { ApplyPendingActivation(); }, true);
    });
}

void Buy(std::function<void(TamselLibs::PurchaseOutcome)> onOutcome) {
    engine::GameTrace::Emit("mission_pass_buy", {{"product", kProductKey}});
    TamselLibs::IAPManager::BuyProduct(kProductKey, [onOutcome](TamselLibs::PurchaseOutcome outcome) {
        engine::GameTrace::Emit("mission_pass_buy_outcome",
                                {{"outcome", TamselLibs::IAPManager::OutcomeText(outcome)}});
        if (onOutcome) onOutcome(outcome);
    });
}

bool ApplyPendingActivation() {
    const std::string transaction = engine::Prefs::GetString(kPendingKey, "");
    if (transaction.empty()) return false;
    MissionPassUserProgress* progress = MissionPassGameEventDataManager::UserProgress();
    MissionPassCheckPointManager* model = MissionPassGameEventDataManager::CheckPointManager();
    if (!progress || !model) return false;  // kept until a season's progress exists
    if (!TamselLibs::IAPManager::IsGranted(transaction)) {
        engine::Log::Error("MissionPassPurchase: pending activation " + transaction +
                           " has no purchase record, dropped");
        engine::Prefs::DeleteKey(kPendingKey);
        engine::Prefs::Save();
        return false;
    }
    PremiumRecord::Record(*progress, transaction);
    {
        MissionPassUserProgress::SaveBatch batch(*progress);
        progress->SetActivePass(true);
        // The activation reward of the first check point is the pass itself.
        if (const MissionPassCheckPoint* first = model->GetCheckPointByIndex(0))
            if (first->GetRewardVip() && first->GetRewardVip()->IsVip())
                if (Data::CheckPoint* record = progress->GetCheckPoint(0)) {
                    record->rewardDataVip = Data::RewardData(true, true);
                }
        model->CheckAndSaveCheckPointsList();
    }
    // The premium right is in the per-event record before the pending note goes; a kill before this is caught up
    // from the premium record at the next start.
    game::GameEventPlayerPrefsExtensions::ForceSaveToFileNow(PassStore());
    // The pass frame and golden name last to the season's end. Asked while the pending note still stands: the team
    // gift is held in the store's file here, so a kill before the note goes runs this again (a second hold of one
    // purchase adds nothing) and none after it can lose the gift.
    if (const MissionPassEventConfig* config = MissionPassGameEventDataManager::EventConfig()) {
        auto end = config->GetSeasonEndDate(config->GetSeason());
        game::QuorrelSocialAdapter::HandleActiveMissionPass(end ? end->ToUnixSeconds() : 0,
                                                            engine::Clock::Now().ToUnixSeconds(), transaction);
    }
    engine::Prefs::DeleteKey(kPendingKey);
    engine::Prefs::Save();
    ++g_activations;
    engine::GameTrace::Emit("mission_pass_activated", {{"transactionId", transaction}});
    MissionPassGameEventDelegates::RaiseAction("OnBoughtPass");
    if (MissionPassGameEvent* e = MissionPassGameEvent::Instance()) e->UpdateUIButtonMissionPass();
    return true;
}

}  // namespace MissionPassPurchase

}  // namespace MissionPass
