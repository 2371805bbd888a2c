/*
 * Draws one reward cell and answers its taps. InitData binds the cell to a check point index,
 * attaches the listeners once and draws the icon and amount; SetState then sets the lock, check,
 * claim button, label and highlight through ApplyState. The reward itself is not stored: Reward
 * looks it up in the shared model on each call, choosing the free or premium side by IsVipCell.
 * Taps read the current state and either show a message or go through OnClaimClicked to the
 * onClaim callback. Child parts and blink effects are searched for once and then kept.
 */
#include "game/features/missionpass/mission_pass_reward_view.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/missionpass/mission_pass_effects.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_message.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

namespace {
// A reward counts as timed when its type's abbreviation contains "Time" anywhere, in that exact
// case; its quantity is then formatted as a duration.
bool IsTimed(const RewardData& r) { return r.RewardType.AbbreviationName.find("Time") != std::string::npos; }
// A type without a sign gives an empty prefix, so its amount is the bare number.
std::string Sign(const RewardData& r) {
    return MissionPassRewardTypeManager::GetSign(r.RewardType.AbbreviationName).value_or("");
}
// Accepts null, so the result of Part can be passed straight in for a part the cell lacks.
void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
}  // namespace

// Nothing is bound here: InitData calls Wire, so a cell has no listeners until it is first given a
// check point.
void MissionPassRewardView::Awake() {}

void MissionPassRewardView::Wire() {
    // InitData can run again on the same cell; without this flag each run would add another
    // listener and one tap would fire several times.
    if (wired) return;
    wired = true;
    // The listeners hold a reference they test before use, since a click may arrive after the cell
    // is gone.
    engine::Ref<MissionPassRewardView> self(this);
    if (engine::Transform* claim = Part("buttonClaim")) {
        buttonClaim = claim->gameObject()->GetComponent<engine::Button>();
        if (buttonClaim)
            buttonClaim->onClick.AddListener([self] {
                if (self) self->OnClaimClicked();
            });
    }
    // The tap calls the virtual OnRewardClicked, so the custom views' overrides receive it.
    if (auto* cell = gameObject()->GetComponent<engine::Button>())
        cell->onClick.AddListener([self] {
            if (self) self->OnRewardClicked();
        });
}

engine::Transform* MissionPassRewardView::Part(const char* name) {
    // Looked up once: a ladder refresh asks every cell for its parts.
    for (const auto& [partName, part] : _parts)
        if (partName == name) return part.get();
    auto* go = game::LayoutContext::FindIn<engine::GameObject>(gameObject(), name);
    // A miss is stored too, as a null entry. An absent optional part is therefore not searched for
    // again, and one added under that name after the first lookup is not found.
    _parts.emplace_back(name, go ? go->transform() : nullptr);
    return go ? go->transform() : nullptr;
}

// Null when the cell is unbound, when there is no model, when the index has no check point, or
// when that check point has no reward on this side. Callers have to handle all of these.
const MissionPassReward* MissionPassRewardView::Reward() const {
    if (!bound) return nullptr;
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    const MissionPassCheckPoint* cp = model ? model->GetCheckPointByIndex(checkPointIndex) : nullptr;
    if (!cp) return nullptr;
    return IsVipCell() ? cp->GetRewardVip() : cp->GetRewardFree();
}

std::vector<RewardData> MissionPassRewardView::GetRewards() const {
    const MissionPassReward* reward = Reward();
    return reward ? reward->GetRewards() : std::vector<RewardData>{};
}

void MissionPassRewardView::InitData(int index) {
    // Starting from None lets the next real state through ApplyState, which skips a state equal to
    // the current one.
    rewardState = RewardState::None;
    checkPointIndex = index;
    // Has to be set before InitUI: Reward returns null for an unbound cell, and InitUI would then
    // hide it.
    bound = true;
    Wire();
    InitUI();
}

void MissionPassRewardView::InitUI() {
    const MissionPassReward* reward = Reward();
    // Works both ways: a cell without a reward is hidden, and a reused cell that was hidden comes
    // back when its new check point has one.
    gameObject()->SetActive(reward != nullptr);
    if (!reward) return;
    // Undoes the cross that SetEmpty may have shown on this cell.
    SetActive(Part("Cross"), false);
    UpdateReward(reward->IsChest());
}

void MissionPassRewardView::UpdateReward(bool isChest) {
    const MissionPassReward* reward = Reward();
    if (!reward) return;
    auto* amount = game::LayoutContext::FindIn<engine::Text>(gameObject(), "Amount");
    engine::Transform* icon = Part("Icon");
    if (isChest) {
        // GetChestIcon is virtual, so free and premium cells each bring their own picture.
        SetRewardIcon(gameObject(), "Icon", MissionPassCellRules::IconOf(GetChestIcon()));
        // The pass itself shows larger.
        if (icon) icon->SetLocalScale(reward->IsVip() ? 1.33f : 1.0f);
        if (amount) amount->SetText("");
        return;
    }
    // A reused cell may still have the 1.33 scale from showing the pass.
    if (icon) icon->SetLocalScale(1.0f);
    // The first line is read below, which needs a non-empty list. A reward that is not a chest
    // shows that line alone.
    if (reward->GetRewards().empty()) return;
    const RewardData& line = reward->GetRewards().front();
    SetRewardIcon(gameObject(), "Icon", MissionPassCellRules::IconOf(line.RewardType.RewardName));
    if (!amount) return;
    // A quantity of 0 shows no text. A plain quantity of 50 with the sign "x" reads "x50", and a
    // timed one has the formatted duration after its sign.
    if (line.Quantity == 0)
        amount->SetText("");
    else if (IsTimed(line))
        amount->SetText(Sign(line) + game::MissionPassRewardView::GetFormatTimeReward(line.Quantity));
    else
        amount->SetText(Sign(line) + std::to_string(line.Quantity));
}

// The pass takes its picture from its first reward line; if it has no lines, it falls back to the
// numbered chest like any other premium chest.
std::string MissionPassRewardView::VipChestIcon(int index, const MissionPassReward& reward) {
    if (reward.IsVip() && !reward.GetRewards().empty()) return reward.GetRewards().front().RewardType.RewardName;
    return MissionPassCellRules::ChestSprite(index, true);
}

std::string MissionPassRewardVipView::GetChestIcon() const {
    const MissionPassReward* reward = Reward();
    return reward ? VipChestIcon(checkPointIndex, *reward) : MissionPassCellRules::ChestSprite(checkPointIndex, true);
}

// The base view ignores states, so a plain MissionPassRewardView stays at None. The free and
// premium views below forward to ApplyState.
void MissionPassRewardView::SetState(RewardState, bool) {}
void MissionPassRewardFreeView::SetState(RewardState state, bool hasAnimation) { ApplyState(state, hasAnimation); }
void MissionPassRewardVipView::SetState(RewardState state, bool hasAnimation) { ApplyState(state, hasAnimation); }

void MissionPassRewardView::ApplyState(RewardState state, bool hasAnimation) {
    // Skipping a repeated state keeps a refresh from restarting pops already running. Locked is
    // applied again each time, and it takes the instant path below.
    if (state != RewardState::Locked && state == rewardState) return;
    rewardState = state;
    SetActive(Part("Cross"), false);
    engine::Transform* lock = Part("Lock");
    engine::Transform* claimed = Part("Check");
    engine::Transform* claim = Part("buttonClaim");
    // Only a shown part can have a pop running (each shows its part first).
    for (engine::Transform* t : {lock, claimed, claim})
        if (t) {
            // The tween has to be stopped before the scale is reset, or it would go on writing its
            // own scale over the 1 set below.
            if (t->gameObject()->activeSelf()) engine::Tweens::Kill(t);
            t->SetLocalScale({1, 1, 1});
        }
    // A ready cell shows the word "Claim" only when it has no claim button. Unlocked and None
    // clear the label.
    if (auto* label = game::LayoutContext::FindIn<engine::Text>(gameObject(), "Label"))
        label->SetText(state == RewardState::Locked         ? "Locked"
                       : state == RewardState::ReadyToClaim ? (claim ? "" : "Claim")
                       : state == RewardState::AlreadyClaim ? "Claimed"
                                                            : "");
    // Ready and claimed cells are opaque; locked, unlocked and None cells are dimmed to 0.55.
    if (auto* bg = gameObject()->GetComponent<engine::Image>())
        bg->color.a = state == RewardState::ReadyToClaim || state == RewardState::AlreadyClaim ? 1.0f : 0.55f;
    // A claimable cell is highlighted by its light; every other state stops it.
    if (state == RewardState::ReadyToClaim)
        PlayAnimation();
    else
        StopAnimation();
    // The instant path: each part is simply switched on or off to match the state. Locked comes
    // here even when animation is asked for, and None returns without changing which parts are
    // visible.
    if (!hasAnimation || state == RewardState::Locked || state == RewardState::None) {
        if (state == RewardState::None) return;
        SetActive(lock, state == RewardState::Locked);
        SetActive(claimed, state == RewardState::AlreadyClaim);
        SetActive(claim, state == RewardState::ReadyToClaim);
        return;
    }
    // The premium lock shrinks away when the pass opens it; the free cell's goes at once.
    auto dropLock = [this, lock] {
        if (IsVipCell() && lock && lock->gameObject()->activeSelf())
            HideObject(lock, 0.2f);
        else
            SetActive(lock, false);
    };
    // Only Unlocked, ReadyToClaim and AlreadyClaim get this far, and with animation on. Each case
    // also switches off the parts of the other states, because the cell can jump between states
    // without passing through those in between.
    switch (state) {
        case RewardState::Unlocked:
            SetActive(claimed, false);
            SetActive(claim, false);
            dropLock();
            break;
        case RewardState::ReadyToClaim:
            SetActive(claimed, false);
            dropLock();
            ShowObject(claim, buttonClaimShowUpDelay);
            break;
        case RewardState::AlreadyClaim:
            SetActive(lock, false);
            ShowObject(claimed, buttonClaimShowUpDelay);
            // A claim button that is already hidden is left alone, so no hide animation runs on
            // it.
            if (claim && claim->gameObject()->activeSelf()) HideObject(claim, 0);
            break;
        default:
            break;
    }
}

// The flag is kept apart from the list so that a cell with no blink effects is not searched again
// at every state change.
const std::vector<engine::Ref<BlinkEffect>>& MissionPassRewardView::Blinks() {
    if (!_blinksFound) {
        _blinksFound = true;
        for (BlinkEffect* blink : gameObject()->GetComponentsInChildren<BlinkEffect>(true)) _blinks.emplace_back(blink);
    }
    return _blinks;
}

// Effects that are already playing are left running, so applying the state again does not restart
// the light.
void MissionPassRewardView::PlayAnimation() {
    for (const auto& blink : Blinks())
        if (blink && !blink->IsPlaying()) blink->PlayAnimation();
}

void MissionPassRewardView::StopAnimation() {
    for (const auto& blink : Blinks())
        if (blink && blink->IsPlaying()) blink->StopAnimation();
}

// Offline, the notice is shown and onClaim is not called. The cell does not change its own state
// in either case; the claimed look comes from a later SetState.
void MissionPassRewardView::OnClaimClicked() {
    if (!MissionPassUtilities::HasInternetConnection()) {
        PanelNoInternetManager::Show();
        return;
    }
    if (onClaim) onClaim();
}

void MissionPassRewardView::OnRewardClicked() {
    const MissionPassReward* reward = Reward();
    const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
    MissionPassMessage* message = MissionPassMessage::Instance();
    if (!reward) return;
    switch (rewardState) {
        case RewardState::Locked:
            // A locked chest shows its contents, except when it is the pass itself. The pass and
            // single rewards bring the text about activating the pass instead.
            if (reward->IsChest() && !reward->IsVip())
                ShowMessageRewardInChest();
            else if (message && data)
                message->ShowMessage(transform(), data->GetTextActivePass());
            break;
        case RewardState::Unlocked:
            // Here the pass is not excepted: as a chest it goes to ShowMessageRewardInChest, which
            // shows its fixed text.
            if (reward->IsChest())
                ShowMessageRewardInChest();
            else if (message && data)
                message->ShowMessage(transform(), data->TextPassLevel);
            break;
        case RewardState::ReadyToClaim:
            // Takes the same route as the claim button, including the network check.
            OnClaimClicked();
            break;
        case RewardState::AlreadyClaim:
            if (message && data) message->ShowMessage(transform(), data->TextAlreadyClaimReward);
            break;
        // Unbound and emptied cells, and cells not yet given a state, ignore taps.
        case RewardState::None:
            break;
    }
}

std::string MissionPassRewardView::ChestText(const std::vector<RewardData>& rewards) {
    std::string text;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const RewardData& r = rewards[i];
        // Starts a new row of four. With five rewards the break comes at i = 4, before the fifth.
        if (i > 0 && i % 4 == 0) text += "\n";
        text +=
            "<sprite name=" + r.RewardType.AbbreviationName + "> +" +
            (IsTimed(r) ? game::MissionPassRewardView::GetFormatTimeReward(r.Quantity) : std::to_string(r.Quantity));
        // No blanks after the last reward or after every fourth one, so no row ends in spaces.
        if (i + 1 < rewards.size() && (i + 1) % 4 != 0) text += "  ";
    }
    return text;
}

// The pass has a fixed text; other chests show icons or the ChestText string, depending on
// isUseChestRewardImage.
void MissionPassRewardView::ShowMessageRewardInChest() {
    const MissionPassReward* reward = Reward();
    MissionPassMessage* message = MissionPassMessage::Instance();
    if (!reward || !message) return;
    if (reward->IsVip())
        message->ShowMessage(transform(), "VIP Reward");
    else if (isUseChestRewardImage)
        message->ShowMessageObject(transform(), reward->GetRewards());
    else
        message->ShowMessage(transform(), ChestText(reward->GetRewards()));
}

void MissionPassRewardView::SetEmpty() {
    // A cell without its cross has nothing to show: it steps aside.
    engine::Transform* cross = Part("Cross");
    if (!cross) gameObject()->SetActive(false);
    SetActive(cross, true);
    // The cross stands alone, so every other part is hidden whatever state the cell was in.
    for (const char* name : {"Icon", "Lock", "Check", "buttonClaim"}) SetActive(Part(name), false);
    if (auto* amount = game::LayoutContext::FindIn<engine::Text>(gameObject(), "Amount")) amount->SetText("");
    // With None a tap does nothing, and the next real state is applied rather than skipped as a
    // repeat.
    rewardState = RewardState::None;
}

// Only a ready chest is handled here. A ready single reward falls through to the base and is
// claimed by the tap.
void MissionPassRewardFreeViewCustom::OnRewardClicked() {
    const MissionPassReward* reward = Reward();
    if (rewardState == RewardState::ReadyToClaim && reward && reward->IsChest()) {
        ShowMessageRewardInChest();
        return;
    }
    MissionPassRewardView::OnRewardClicked();
}

// The same rule for premium cells. A ready pass that counts as a chest shows its fixed text on a
// tap, and the claim button still claims it.
void MissionPassRewardVipViewCustom::OnRewardClicked() {
    const MissionPassReward* reward = Reward();
    if (rewardState == RewardState::ReadyToClaim && reward && reward->IsChest()) {
        ShowMessageRewardInChest();
        return;
    }
    MissionPassRewardView::OnRewardClicked();
}

// Only the chest display option is read from the layout fields; the cell finds its parts later by
// name.
void MissionPassRewardFreeViewCustom::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                                 game::LayoutContext& ctx) {
    auto* v = go->AddComponent<MissionPassRewardFreeViewCustom>();
    ctx.Read(fields, "useChestImage", v->isUseChestRewardImage);
}

void MissionPassRewardVipViewCustom::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                                game::LayoutContext& ctx) {
    auto* v = go->AddComponent<MissionPassRewardVipViewCustom>();
    ctx.Read(fields, "useChestImage", v->isUseChestRewardImage);
}

}  // namespace MissionPass
