/*
 * Runs one ladder row: its two reward cells, the fill of its check point, and the line and
 * highlight that mark the current row. `InitUI` has to come first, because it stores the index
 * that `UpdateUI` uses to look up the saved record. `UpdateUI` then turns config and save into a
 * state for each cell and sets the fill. Showing or hiding the line also switches the highlight,
 * so callers need only the line methods. Callbacks that run after a tween or a delay hold a `Ref`
 * and test it, since the row may be gone by then.
 */
#include "game/features/missionpass/mission_pass_check_point_mono.h"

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
#include "game/features/missionpass/mission_pass_reward_view.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/features/missionpass/mission_pass_user_progress.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

// ---- a check point row ----

MissionPassRewardView* MissionPassCheckPointMono::Cell(bool vip) {
    // A reference to the member, not a copy, so the view found or added below is kept and later
    // calls return at once.
    engine::Ref<MissionPassRewardView>& cell = vip ? _rewardVIP : _rewardFree;
    if (cell) return cell.get();
    engine::Button* b = vip ? buttonVip.get() : buttonFree.get();
    // Without a button there is nothing to hold a view; the callers here test for null.
    if (!b) return nullptr;
    cell = b->gameObject()->GetComponent<MissionPassRewardView>();
    // A row template without its views gets the game's.
    if (!cell)
        cell =
            vip ? static_cast<MissionPassRewardView*>(b->gameObject()->AddComponent<MissionPassRewardVipViewCustom>())
                : b->gameObject()->AddComponent<MissionPassRewardFreeViewCustom>();
    return cell.get();
}

void MissionPassCheckPointMono::InitUI(int checkPointIndex, const MissionPassCheckPoint& checkPoint) {
    index = checkPointIndex;
    // Check point 0 shows the star in place of a number; the rows from 1 on show their index.
    if (star) star->SetActive(checkPointIndex == 0);
    if (textCheckPoint) {
        textCheckPoint->gameObject()->SetActive(checkPointIndex != 0);
        textCheckPoint->SetText(std::to_string(checkPointIndex));
    }
    for (const bool vip : {false, true}) {
        MissionPassRewardView* cell = Cell(vip);
        const MissionPassReward* reward = vip ? checkPoint.GetRewardVip() : checkPoint.GetRewardFree();
        if (!cell) continue;
        // A side without a reward is emptied here, and `UpdateUI` skips it, so it stays empty
        // through later refreshes.
        if (reward)
            cell->InitData(checkPointIndex);
        else
            cell->SetEmpty();
        // Only the first reward of a cell that is not a chest is checked. The warning names the
        // reward and the row, and the row is still built.
        if (reward && !reward->IsChest() && !reward->GetRewards().empty() &&
            MissionPassCellRules::IconOf(reward->GetRewards().front().RewardType.RewardName).empty())
            engine::Log::Warning("MissionPassCheckPointMono: no icon for the reward \"" +
                                 reward->GetRewards().front().RewardType.AbbreviationName + "\" of check point " +
                                 std::to_string(checkPointIndex));
    }
    // Starts the row unmarked. If it was the current row before, its line goes at once while its
    // highlight still fades out.
    HideLineYellow(false, false);
}

void MissionPassCheckPointMono::UpdateUI(const MissionPassCheckPoint& checkPoint, MissionPassUserProgress& progress,
                                         bool hasAnimation) {
    // With `currentCheckPoint` at 5, rows 0 to 4 count as reached, and row 5 does so only once its
    // check point is complete.
    const bool reached = checkPoint.IsComplete() || index < progress.currentCheckPoint;
    const Data::CheckPoint* record = progress.GetCheckPoint(index);
    for (const bool vip : {false, true}) {
        MissionPassRewardView* cell = Cell(vip);
        const MissionPassReward* reward = vip ? checkPoint.GetRewardVip() : checkPoint.GetRewardFree();
        if (!cell || !reward) continue;
        std::optional<Data::RewardData> saved;
        // With no saved record for this index `saved` stays empty, and the cell counts as not
        // claimed.
        if (record) saved = vip ? record->rewardDataVip : record->rewardDataFree;
        RewardState state = MissionPassCellRules::State(vip, progress.isActivePass, reached, saved && saved->isClaimed);
        // A cell the saved record cannot pay yet (unlocks at the next save) is not offered.
        if (state == RewardState::ReadyToClaim && !MallPassButton::IsClaimable(saved, vip))
            state = RewardState::Unlocked;
        // Every state answers a tap: a claim, the chest's contents, or the bubble saying why not.
        if (engine::Button* b = vip ? buttonVip.get() : buttonFree.get(); b && !b->interactable())
            b->SetInteractable(true);
        cell->SetState(state, hasAnimation);
    }
    // Sets the fill at once and ends a fill animation still running on this row, so a refresh in
    // the middle of `PlayAnimationFill` jumps to the final value.
    SetComplete(reached);
}

// Reports the state the view holds from its last update; nothing is worked out again from the
// save. A row without that button gives `None`.
RewardState MissionPassCheckPointMono::GetRewardState(bool vip) {
    MissionPassRewardView* cell = Cell(vip);
    return cell ? cell->GetRewardState() : RewardState::None;
}

// A row's own tweens are killed only when it started one: every kill looks through all running tweens, and a ladder
// refresh touches every row.
void MissionPassCheckPointMono::SetComplete(bool complete) {
    if (!imageCheckPoint) return;
    if (_filling) engine::Tweens::Kill(imageCheckPoint.get());
    // This is the only place the flag is cleared. A fill that ended by itself leaves it set, which
    // costs just one extra kill at the next call.
    _filling = false;
    imageCheckPoint->SetFillAmount(complete ? 1.0f : 0.0f);
}

void MissionPassCheckPointMono::PlayAnimationFill(float delay) {
    if (!imageCheckPoint) return;
    // Ends an earlier fill first, so two tweens never drive the same amount. The new one starts
    // from the amount shown now and reaches 1 in 0.18 s once the delay is over.
    engine::Tweens::Kill(imageCheckPoint.get());
    _filling = true;
    engine::DOFillAmount(imageCheckPoint.get(), 1, 0.18f).SetEase(engine::Ease::Linear).SetDelay(delay);
}

void MissionPassCheckPointMono::CheckpointAnimations(bool isShowing) {
    // A row already without its highlight has nothing to take away.
    if (!isShowing && !_highlighted) return;
    // Set before the null checks, so it is right for rows without a light or a lock too. Only a
    // repeated hide is skipped; a repeated show plays the pop again.
    _highlighted = isShowing;
    if (imageBgLight) {
        engine::Tweens::Kill(imageBgLight.get());
        engine::DOFade(imageBgLight.get(), isShowing ? 1.0f : 0.0f, 0.25f);
    }
    if (!imageLockCheckPoint) return;
    engine::Tweens::Kill(imageLockCheckPoint.get());
    if (!isShowing) {
        engine::DOScale(imageLockCheckPoint.get(), 0, 0.15f);
        return;
    }
    // The lock grows to 1.15 in 0.15 s, then springs back to 1 in 0.35 s, half a second in all.
    // The second tween starts from a callback, so the lock is held in a `Ref` and tested there.
    engine::Ref<engine::RectTransform> lock(imageLockCheckPoint.get());
    engine::DOScale(lock.get(), 1.15f, 0.15f).OnComplete([lock] {
        if (lock) engine::DOScale(lock.get(), 1, 0.35f).SetEase(engine::Ease::OutElastic);
    });
}

void MissionPassCheckPointMono::ShowLineYellow(bool isLeft, bool hasAnimation, bool isUpperLine) {
    // Leaves before the highlight is touched. A row with a light but no line does not stop here:
    // it goes on to the next branch and is lit.
    if (isUpperLine && imageBgLight && lineYellow) return;
    auto* line = lineYellow ? lineYellow->GetComponent<engine::RectTransform>() : nullptr;
    if (!line) {
        CheckpointAnimations(true);
        return;
    }
    // A slide-out may still be running, and its end would switch off the line that is about to be
    // shown.
    engine::Tweens::Kill(line);
    if (!hasAnimation) {
        line->SetAnchoredPositionX(0);
        lineYellow->SetActive(true);
        CheckpointAnimations(true);
        return;
    }
    MissionPassGameEventDelegates::RaiseAction("ShowLineYellow");
    // With the default of 1 the slide takes 0.5 s.
    const float slide = progressAnimationTimeDiff * 0.5f;
    line->SetAnchoredPositionX(line->anchoredPosition().x + (isLeft ? -line->width() : line->width()));
    lineYellow->SetActive(true);
    engine::DOAnchorPosX(line, 0, slide);
    engine::Ref<MissionPassCheckPointMono> self(this);
    // The highlight waits for as long as the slide takes, so the row lights up when its line has
    // arrived.
    engine::Tweens::DelayedCall(slide, [self] {
        if (self) self->CheckpointAnimations(true);
    });
}

void MissionPassCheckPointMono::HideLineYellow(bool isLeft, bool hasAnimation) {
    // Comes before the line checks, so a row that has no line, or whose line is already hidden,
    // still loses its highlight.
    CheckpointAnimations(false);
    auto* line = lineYellow ? lineYellow->GetComponent<engine::RectTransform>() : nullptr;
    if (!line) return;
    // A hidden line has no slide running (every slide shows it first).
    if (!lineYellow->activeSelf()) return;
    engine::Tweens::Kill(line);
    // A slide-in cut short leaves the line off its place; putting it back at 0 makes the way out a
    // full width.
    line->SetAnchoredPositionX(0);
    if (!hasAnimation || !lineYellow->activeSelf()) {
        lineYellow->SetActive(false);
        return;
    }
    MissionPassGameEventDelegates::RaiseAction("HideLineYellow");
    engine::Ref<engine::GameObject> go(lineYellow.get());
    // The line has to stay active while it moves or the slide would not be seen, so it is switched
    // off only at the end. With a width of 300 it ends at -300 for left and at 300 for right.
    engine::DOAnchorPosX(line, isLeft ? -line->width() : line->width(), 0.5f).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}

void MissionPassCheckPointMono::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                           game::LayoutContext& ctx) {
    // The component is added here and its parts are handed over through the callbacks. The methods
    // above test each part before using it, so a template may leave some out.
    auto* r = go->AddComponent<MissionPassCheckPointMono>();
    ctx.Part<engine::Text>(fields, "number", r, [r](engine::Text* t) { r->textCheckPoint = t; });
    ctx.Part<engine::GameObject>(fields, "star", r, [r](engine::GameObject* g) { r->star = g; });
    ctx.Part<engine::Image>(fields, "fill", r, [r](engine::Image* i) { r->imageCheckPoint = i; });
    ctx.Part<engine::GameObject>(fields, "line", r, [r](engine::GameObject* g) { r->lineYellow = g; });
    ctx.Part<engine::Image>(fields, "bgLight", r, [r](engine::Image* i) { r->imageBgLight = i; });
    ctx.Part<engine::RectTransform>(fields, "lockCheckPoint", r,
                                    [r](engine::RectTransform* t) { r->imageLockCheckPoint = t; });
    ctx.Read(fields, "progressAnimationTimeDiff", r->progressAnimationTimeDiff);
    ctx.Part<engine::Button>(fields, "free", r, [r](engine::Button* b) { r->buttonFree = b; });
    ctx.Part<engine::Button>(fields, "vip", r, [r](engine::Button* b) { r->buttonVip = b; });
}

}  // namespace MissionPass
