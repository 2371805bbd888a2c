/*
 * Shows the bonus bank as a benefit panel or a claim panel and pays out its rewards once the bank
 * is full. The panels, texts and bar are redrawn from the player's progress record and the event's
 * config, both fetched anew on each call and possibly null. Taps on the bank and on the claim
 * button meet in OnClaimClicked, which grants, resets the level, saves and redraws, in that order.
 * Two flags in the record keep the unlock and full analytics from being sent on every redraw.
 */
#include "game/features/missionpass/mission_pass_bonus_bank.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/missionpass/mall_pass_glue.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_ledger.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_purchase.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/features/missionpass/mission_pass_user_progress.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

// ---- bonus bank ----

void MissionPassBonusBank::Awake() {
    // The buttons must be set before this runs: an unset one is skipped, and nothing later wires
    // it.
    engine::Ref<MissionPassBonusBank> self(this);
    if (buttonClaim)
        buttonClaim->onClick.AddListener([self] {
            if (self) self->OnClaimClicked();
        });
    if (buttonBank)
        buttonBank->onClick.AddListener([self] {
            if (self) self->OnBonusBankClicked();
        });
}

void MissionPassBonusBank::OnBonusBankClicked() {
    MissionPassGameEventDelegates::RaiseAction("BonusBankClicked");
    // A full bank is claimed by a tap anywhere on it; otherwise the tap only explains what is
    // missing.
    if (ClaimBonusBankReady()) {
        OnClaimClicked();
        return;
    }
    MissionPassMessage* message = MissionPassMessage::Instance();
    const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
    if (!message || !data) return;
    const MissionPassUserProgress* progress = DM::UserProgress();
    // With an active pass the hint depends on the panel on show: the claim panel gets the mission
    // text, the benefit panel the text about completing all check points. Without the pass it is
    // the bank's condition text.
    if (progress && progress->isActivePass)
        message->ShowMessage(transform(), panelClaim && panelClaim->activeSelf()
                                              ? BonusBankTexts::Mission(*data)
                                              : data->GetTextCompleteAllCheckPoint());
    else
        message->ShowMessage(transform(), data->GetTextBonusBankCondition());
}

void MissionPassBonusBank::UpdateUI(bool isCompleteAllCheckPoints) {
    MissionPassUserProgress* progress = DM::UserProgress();
    const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
    // Stands in while there is no config, so that the panels and texts can still be drawn.
    const MissionPassConfigData fallback;
    const MissionPassConfigData& d = data ? *data : fallback;
    const bool active = progress && progress->isActivePass;
    // The claim panel needs both the active pass and a completed ladder. The lock depends on the
    // pass alone, so an active pass with check points left shows the benefit panel unlocked.
    const bool open = active && isCompleteAllCheckPoints;
    if (panelBenefit) panelBenefit->SetActive(!open);
    if (panelClaim) panelClaim->SetActive(open);
    if (imageLock) imageLock->SetActive(!active);
    if (open) {
        UpdateProgress();
        // The flag is saved with the record, so later redraws do not report the unlock again.
        if (!progress->didTrackBonusBankUnlock) {
            AnalyticServiceManager::TrackUnlockBonusBank();
            progress->didTrackBonusBankUnlock = true;
            progress->SaveData();
        }
        if (textMission) textMission->SetText(BonusBankTexts::Mission(d));
        return;
    }
    if (!textBenefit) return;
    if (active) {
        MissionPassCheckPointManager* model = DM::CheckPointManager();
        // A missing model or list counts as 0 check points.
        const int count = model && model->GetCheckPoints() ? static_cast<int>(model->GetCheckPoints()->size()) : 0;
        textBenefit->SetText(BonusBankTexts::Benefit(d, count));
    } else {
        textBenefit->SetText(BonusBankTexts::ActiveToGet(d));
    }
}

void MissionPassBonusBank::UpdateProgress() {
    MissionPassUserProgress* progress = DM::UserProgress();
    const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
    if (!progress || !data) return;
    // At least 1, which keeps the division below from dividing by zero. The level is capped at the
    // same number: with 15 needed, a level of 6 shows 6/15 and a fill of 0.4, while 20 shows 15/15
    // and a fill of 1.
    const int needed = std::max(1, data->BonusBankValueNeededPerClaim);
    const int level = std::min(progress->bonusBankLevel, needed);
    if (textProgress) textProgress->SetText(std::to_string(level) + "/" + std::to_string(needed));
    if (imageProgress) imageProgress->SetFillAmount(static_cast<float>(level) / static_cast<float>(needed));
    const bool full = level >= needed;
    if (buttonClaim) buttonClaim->SetInteractable(full);
    // Sent once per filling: OnClaimClicked clears the flag after a claim.
    if (full && !progress->didTrackBonusBankFull) {
        AnalyticServiceManager::TrackFullBonusBank();
        progress->didTrackBonusBankFull = true;
        progress->SaveData();
    }
}

bool MissionPassBonusBank::ClaimBonusBankReady() const {
    const MissionPassUserProgress* progress = DM::UserProgress();
    const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
    if (!progress || !data) return false;
    // Uses the same floor of 1 as UpdateProgress, so this test and the claim button's state agree.
    // A configured 0 still asks for a level of 1.
    const int needed = std::max(1, data->BonusBankValueNeededPerClaim);
    return std::min(progress->bonusBankLevel, needed) >= needed;
}

void MissionPassBonusBank::OnClaimClicked() {
    if (!MissionPassUtilities::HasInternetConnection()) {
        PanelNoInternetManager::Show();
        return;
    }
    MissionPassUserProgress* progress = DM::UserProgress();
    const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
    // Tested again here because the claim button calls this method directly, without the test in
    // OnBonusBankClicked.
    if (!progress || !data || !ClaimBonusBankReady()) return;
    std::vector<DynamicReward::RewardData> lines;
    game::GameEventRewardList grant;
    // `lines` feeds the animation and `grant` the payout; both are filled from the same typed
    // rewards, so what is shown matches what is given.
    for (const auto& r : data->BonusBankRewards)
        if (r.HasType) {
            lines.emplace_back(r.RewardType.RewardName, r.Quantity, false, "");
            grant.emplace_back(r.RewardType.RewardName, r.Quantity);
        }
    // The bank's rewards, the claim's count and the note that the record owes its reset are one commit; the
    // record's reset follows, saved at once, and a kill in between is caught up at the next start.
    MissionPassGameEvent* event = MissionPassGameEvent::Instance();
    // The key is worked out from the record before the call begins, so it cannot already include
    // the claim that CountBankClaim adds.
    const bool granted = game::GameEventExtensions::GrantRewards(event, grant, PassLedger::NextBankKey(*progress),
                                                                 [progress] { PassLedger::CountBankClaim(*progress); });
    progress->ResetBonusBankLevel();
    game::GameEventPlayerPrefsExtensions::ForceSaveToFileNow(PassStore());
    // Comes after the forced save, so the ledger hears that the reset is saved only once the save
    // has been made.
    if (granted) PassLedger::BankResetSaved(*progress);
    engine::GameTrace::Emit("mission_pass_bank_claim", {{"granted", granted}});
    if (!lines.empty() && granted)
        FloatingRewardAndClaimAllRewardManager::PlayAnimationClaim(lines, transform()->position(), false, 1, false);
    // Redraws while the full flag is still set, so this call cannot report a full bank again.
    // Clearing the flag afterwards lets the next filling be reported.
    UpdateProgress();
    if (progress->didTrackBonusBankFull) {
        AnalyticServiceManager::TrackClaimBonusBank();
        progress->didTrackBonusBankFull = false;
    }
    // Stores the cleared flag, which the forced save above came too early for.
    progress->SaveData();
    MissionPassGameEventDelegates::RaiseAction("BonusBankClaimed");
}

void MissionPassBonusBank::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<MissionPassBonusBank>();
    ctx.Part<engine::GameObject>(fields, "panelBenefit", b, [b](engine::GameObject* g) { b->panelBenefit = g; });
    ctx.Part<engine::GameObject>(fields, "panelClaim", b, [b](engine::GameObject* g) { b->panelClaim = g; });
    ctx.Part<engine::Text>(fields, "textBenefit", b, [b](engine::Text* t) { b->textBenefit = t; });
    ctx.Part<engine::Text>(fields, "textMission", b, [b](engine::Text* t) { b->textMission = t; });
    ctx.Part<engine::Text>(fields, "textProgress", b, [b](engine::Text* t) { b->textProgress = t; });
    ctx.Part<engine::Image>(fields, "imageProgress", b, [b](engine::Image* i) { b->imageProgress = i; });
    ctx.Part<engine::Button>(fields, "buttonClaim", b, [b](engine::Button* x) { b->buttonClaim = x; });
    ctx.Part<engine::GameObject>(fields, "lock", b, [b](engine::GameObject* g) { b->imageLock = g; });
    // The bank's own button sits on this object itself, so it has no entry in the layout fields.
    b->buttonBank = go->GetComponent<engine::Button>();
}

}  // namespace MissionPass
