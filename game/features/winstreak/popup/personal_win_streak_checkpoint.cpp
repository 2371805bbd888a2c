/*
 * Keeps one chest on the map in step with the saved progress and pays it out once. InitChestReward
 * stores the index, lets UpdateChestStatus pick the look, copies the rewards and binds the
 * buttons; a chest still locked after that listens to the shared reveal event. SetMarker ties in
 * the bar's second button and must come after it, as it copies the state of the chest's own claim
 * button. Both buttons end in OnPressClaim, which hides them at once and pays 0.2 s later.
 */
#include "game/features/winstreak/popup/personal_win_streak_checkpoint.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/selectable.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint_marker.h"
#include "game/features/winstreak/popup/personal_win_streak_chest.h"

namespace PersonalWinStreak {

namespace {
PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }
}  // namespace

// One event shared by all check points, built on first use. The index it carries says which of
// them is meant.
engine::Event<int>& PersonalWinStreakCheckpoint::PlayAnimationShowClaimButton() {
    static engine::Event<int> e;
    return e;
}

// Claimed chests drop out first. Then, with a highest check point of 2, indexes 0 and 1 pass and 2
// does not, unless the final check point is reached, which lets every unclaimed index pass.
bool PersonalWinStreakCheckpoint::IsClaimable(int index, const UserProgressData& p) {
    auto* data = Data();
    if (!data || data->IsHasClaimedCheckPoint(index)) return false;
    return index < p.HighestCheckPointReach || data->IsReachedFinalCheckPoint(p);
}

// _subscribed keeps repeated calls from adding a second listener, since _reveal can hold only one
// token to unsubscribe with.
void PersonalWinStreakCheckpoint::Subscribe() {
    if (_subscribed) return;
    engine::Ref<PersonalWinStreakCheckpoint> self(this);
    _reveal = PlayAnimationShowClaimButton().Subscribe([self](int i) {
        if (self) self->AnimationShowClaimButton(i);
    });
    _subscribed = true;
}

void PersonalWinStreakCheckpoint::Unsubscribe() {
    if (!_subscribed) return;
    PlayAnimationShowClaimButton().Unsubscribe(_reveal);
    _subscribed = false;
}

void PersonalWinStreakCheckpoint::OnDestroy() { Unsubscribe(); }

void PersonalWinStreakCheckpoint::InitChestReward(int selfIndex, const UserProgressData& p) {
    selfCheckpointIndex = selfIndex;
    UpdateChestStatus(p);
    // Emptied first so that a second init of the same component does not append the rewards twice.
    // An index past the list leaves them empty.
    checkpointReward.clear();
    if (auto* data = Data(); data && selfIndex < static_cast<int>(data->CheckPointList.size()))
        for (const auto& r : data->CheckPointList[selfIndex].RewardsList) checkpointReward.push_back(r.ToRewardData());
    engine::Ref<PersonalWinStreakCheckpoint> self(this);
    if (claimButton) {
        // Old listeners go first, because the map can init the same check point again and each
        // press should call the handler once.
        claimButton->onClick.RemoveAllListeners();
        claimButton->onClick.AddListener([self] {
            if (self) self->OnPressClaim();
        });
    }
    if (infoButton) {
        infoButton->onClick.RemoveAllListeners();
        infoButton->onClick.AddListener([self] {
            if (self) self->ShowToolTip();
        });
    }
    // Relies on UpdateChestStatus having run above: it sets isShowClaimed for claimed and
    // claimable chests, so only a locked one waits for the bar.
    if (!isShowClaimed) Subscribe();
}

void PersonalWinStreakCheckpoint::UpdateChestStatus(const UserProgressData& p) {
    auto* data = Data();
    if (!data) return;
    if (Chest)
        Chest->AssignSkin(
            data->configFile.GetChestSkin(selfCheckpointIndex, static_cast<int>(data->CheckPointList.size())));
    const bool claimed = data->IsHasClaimedCheckPoint(selfCheckpointIndex);
    const bool claimable = IsClaimable(selfCheckpointIndex, p);
    // Not claimable covers two cases: claimed rests open with its check mark, locked rests closed
    // without it. In both the claim button is off.
    if (!claimable) {
        if (claimButton) claimButton->gameObject()->SetActive(false);
        if (Chest) Chest->SetState(claimed);
        if (claimed) isShowClaimed = true;
    } else {
        if (claimButton) claimButton->gameObject()->SetActive(true);
        // The button is already out, so the bar's fill must not reveal it a second time; the flag
        // and the unsubscribe both see to that.
        isShowClaimed = true;
        Unsubscribe();
        if (Chest) Chest->PlayClaimableLoop();
    }
    if (checkMark) checkMark->SetActive(claimed);
}

void PersonalWinStreakCheckpoint::SetMarker(PersonalWinStreakCheckpointMarker* marker) {
    _marker = marker;
    if (!marker) return;
    if (marker->_btnClaim) {
        engine::Ref<PersonalWinStreakCheckpoint> self(this);
        marker->_btnClaim->onClick.RemoveAllListeners();
        marker->_btnClaim->onClick.AddListener([self] {
            if (self) self->OnPressClaim();
        });
    }
    // The marker's button follows the chest's own, so the two never start out of step. A check
    // point without a claim button hides the marker's too.
    if (claimButton && claimButton->gameObject()->activeSelf())
        marker->ShowClaimButton();
    else
        marker->HideClaimButton();
}

void PersonalWinStreakCheckpoint::AnimationShowClaimButton(int index) {
    // The event reaches every check point still listening, so each one filters by its own index.
    // The flag makes the reveal happen once.
    if (index != selfCheckpointIndex || isShowClaimed) return;
    isShowClaimed = true;
    if (claimButton) {
        engine::Transform* t = claimButton->transform();
        t->SetLocalScale(0.9f);
        claimButton->gameObject()->SetActive(true);
        engine::Sequence seq = engine::Sequence::Create();
        // A 0.2 s pop: from 0.9 up to 1.0 in 0.1 s, back to 0.95 in 0.05 s, then to 1.0 in 0.05 s.
        seq.Append(engine::DOScale(t, 1.0f, 0.1f).SetEase(engine::Ease::InSine))
            .Append(engine::DOScale(t, 0.95f, 0.05f).SetEase(engine::Ease::Flash))
            .Append(engine::DOScale(t, 1.0f, 0.05f).SetEase(engine::Ease::OutSine))
            .SetTarget(t);
    }
    if (Chest) Chest->PlayUnlockAnimation();
    Unsubscribe();
}

void PersonalWinStreakCheckpoint::OnPressClaim() {
    auto* data = Data();
    // One claim per chest, whichever of its two buttons was pressed.
    if (!data || _claiming || data->IsHasClaimedCheckPoint(selfCheckpointIndex)) return;
    // The claim is recorded only in the delayed call below, so this flag turns away presses during
    // the 0.2 s in between.
    _claiming = true;
    if (claimButton) claimButton->gameObject()->SetActive(false);
    if (_marker) _marker->OnClickClaim();
    if (Chest) Chest->PlayOpenAnimation();
    engine::Ref<PersonalWinStreakCheckpoint> self(this);
    engine::Tweens::DelayedCall(0.2f, [self] {
        auto* d = Data();
        // The check point or the data manager may be gone after the delay; then nothing is raised
        // or recorded.
        if (!self || !d) return;
        self->_claiming = false;
        if (self->checkMark) self->checkMark->SetActive(true);
        d->PlaySound(d->configFile.openChestSound);
        const int index = self->selfCheckpointIndex;
        self->OnClaimReward.Raise(self->checkpointReward, self->transform());
        d->AddClaimReward(index);
        // Asked after AddClaimReward so that the chest just claimed counts; claiming the last one
        // is what raises the conclude event.
        if (d->IsUserClaimAllChest()) d->InvokeOnConcludeUIEvent();
        if (d->gameEvent) d->gameEvent->TrackingClaimChest(index);
    });
}

void PersonalWinStreakCheckpoint::ShowToolTip() {
    auto* data = Data();
    if (!data || !infoButton) return;
    data->ShowToolTips(checkpointReward, infoButton->transform()->position());
}

}  // namespace PersonalWinStreak
