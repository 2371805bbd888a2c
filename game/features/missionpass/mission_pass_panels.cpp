/*
 * Drives the pass's popup: check point rows with a free and a premium cell, the message bubble,
 * the bonus bank, the header with its scroll list, and the shop, info and level panels. Static
 * rule functions work out cell states, icons, reward totals, row sizes, scroll positions and
 * texts, and the components apply the results to their parts. ReadLayout fills the part
 * references, and most are checked for null before use because a layout may lack them. Rows and
 * bank read the same saved user progress. Tween callbacks hold a Ref and test it, since the object
 * may be gone when they run.
 */
#include "game/features/missionpass/mission_pass_panels.h"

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
#include "game/features/missionpass/mission_pass_purchase.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/features/missionpass/mission_pass_user_progress.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

namespace {

// Searching resumes behind the inserted text, so a replacement that contains `what` is not
// expanded again and the loop ends. `what` must not be empty: an empty string is found at every
// position, and the loop would keep inserting.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// An empty sprite name hides the icon, which is how callers show a reward without a known picture.
// The sprite takes the icon's layout size, or 96 by 96 when the icon has no RectTransform.
void SetIcon(engine::GameObject* root, const std::string& path, const std::string& sprite) {
    auto* icon = game::LayoutContext::FindIn<engine::Image>(root, path);
    if (!icon) return;
    icon->gameObject()->SetActive(!sprite.empty());
    if (sprite.empty()) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(icon->transform());
    const engine::Vector2 size = rt ? rt->sizeDelta() : engine::Vector2{96, 96};
    icon->sprite = engine::Sprite::Create(sprite, size.x, size.y);
}

// Rewards whose abbreviation contains "Time" are formatted as a duration. The others read as a
// count, so a quantity of 5 gives "x5".
std::string RewardText(const RewardData& r) {
    const std::string& abbreviation = r.RewardType.AbbreviationName;
    if (abbreviation.find("Time") != std::string::npos)
        return game::MissionPassRewardView::GetFormatTimeReward(r.Quantity);
    return "x" + std::to_string(r.Quantity);
}

}  // namespace

// ---- rules ----

RewardState MissionPassCellRules::State(bool vip, bool passActive, bool reached, bool claimed) {
    if (vip && !passActive) return RewardState::Locked;
    if (!reached) return RewardState::Unlocked;
    return claimed ? RewardState::AlreadyClaim : RewardState::ReadyToClaim;
}

std::string MissionPassCellRules::ChestSprite(int checkPointIndex, bool vip) {
    if (!vip) return "SRTX_MPass_ChestFree";
    // The premium picture changes every five check points and repeats after thirty. Index 12 gives
    // 12 / 5 = 2, so Chest2. Indexes 0 to 4 and 30 to 34 give 0, which stands for the sixth
    // picture. Negative indexes count as 0.
    const int k = (std::max(0, checkPointIndex) / 5) % 6;
    return "SRTX_MPass_Chest" + std::to_string(k == 0 ? 6 : k);
}

std::string MissionPassCellRules::IconOf(const std::string& rewardName) {
    static const std::map<std::string, std::string> icons = {
        {"Coin", "Icon_Coin"},
        {"Freeze", "Booster_Freeze"},
        {"Magnet", "Booster_Magnet"},
        {"Growth", "Booster_Growth"},
        {"Compass", "Booster_Compass"},
        {"Lightning", "Booster_Lightning"},
        {"Heart", "Icon_Heart"},
        {"HeartTime", "Icon_Infinity"},
        {"ExtraTTime", "Booster_ExtraTime"},
        {"SRTX_MPass_Coin", "Icon_Coin"},
        {"SRTX_MPass_BoosterFreeze", "Booster_Freeze"},
        {"SRTX_MPass_BoosterExtraTime", "Booster_ExtraTime"},
        {"SRTX_MPass_BoosterMagnet", "Booster_Magnet"},
        {"SRTX_MPass_BoosterHint", "Booster_Compass"},
    };
    // Exact names win, then any name containing "Chest", then any containing "MPVip".
    // ChestSprite's names are not in the table, so they all end up as "Icon_Chest". An empty
    // result makes SetIcon hide the icon.
    if (auto it = icons.find(rewardName); it != icons.end()) return it->second;
    if (rewardName.find("Chest") != std::string::npos) return "Icon_Chest";
    if (rewardName.find("MPVip") != std::string::npos) return "Icon_Star";
    return "";
}

// Adds up the premium rewards of all check points by abbreviation, including the contents of
// chests. Order is set by first appearance: the shop's configured items, then the catalogue in key
// order, then kinds found only in check points. With "Coin" configured and cells of 50 Coin, 2
// Heart and 100 Coin, the result is Coin 150, Heart 2.
std::vector<RewardData> ShopRewardList::Totals(const std::vector<MissionPassCheckPoint>& checkPoints,
                                               const std::vector<std::string>& itemIndexesInShop,
                                               const std::optional<std::map<std::string, std::string>>& catalogue) {
    std::vector<RewardData> totals;
    // Holds positions rather than pointers, because push_back may move the elements of `totals`.
    std::map<std::string, size_t> at;
    auto add = [&](const std::string& abbreviation) {
        if (at.count(abbreviation)) return;
        at[abbreviation] = totals.size();
        RewardData total(MissionPassRewardTypeManager::GetRewardType(abbreviation), 0);
        // Written back so the entry keeps the key it is stored under, whatever type the lookup
        // returned.
        total.RewardType.AbbreviationName = abbreviation;
        totals.push_back(total);
    };
    for (const auto& a : itemIndexesInShop) add(a);
    if (catalogue)
        for (const auto& [abbreviation, name] : *catalogue) add(abbreviation);
    for (const auto& cp : checkPoints) {
        const MissionPassReward* cell = cp.GetRewardVip();
        if (!cell) continue;
        for (const auto& r : cell->GetRewards()) {
            const std::string& a = r.RewardType.AbbreviationName;
            if (!at.count(a)) {
                at[a] = totals.size();
                RewardData total = r;
                total.Quantity = 0;
                totals.push_back(total);
            }
            RewardData& total = totals[at[a]];
            // An entry made without a known type takes the type of the first reward that has one,
            // so its icon can be found.
            if (!total.HasType && r.HasType) total.RewardType = r.RewardType;
            total.Quantity += r.Quantity;
        }
    }
    // The entries made up front only fix the order. Kinds no check point pays still stand at zero
    // and are dropped here. After this the positions in `at` no longer hold.
    std::erase_if(totals, [](const RewardData& r) { return r.Quantity <= 0; });
    return totals;
}

std::vector<int> ShopRewardList::RowSizes(int count, int maximumItemPerRow) {
    if (count <= 0) return {};
    const int perRow = std::max(1, maximumItemPerRow);
    // Rounds up to the fewest rows that fit, then spreads the items evenly, with the extra ones
    // going to the lowest rows. Five items at four per row give two rows of 2 and 3; ten give 3, 3
    // and 4. No row exceeds the maximum. A maximum below 1 counts as 1, which avoids dividing by
    // zero.
    const int rows = (count + perRow - 1) / perRow;
    std::vector<int> sizes(static_cast<size_t>(rows), count / rows);
    for (int i = 0; i < count % rows; ++i) sizes[static_cast<size_t>(rows - 1 - i)] += 1;
    return sizes;
}

float MissionPassScrollMath::FocusedPosition(float contentHeight, float viewportHeight, float focusFromTop) {
    // Content that fits stays at the top. The test also keeps the divisor below positive.
    if (contentHeight <= viewportHeight) return 1;
    // Normalised 0 is the bottom: measure the focus from the content's bottom.
    const float focus = contentHeight - focusFromTop;
    // Puts the focus in the middle of the viewport. With content 1000, viewport 400 and a focus
    // 300 from the top, the focus is 700 from the bottom, and (700 - 200) / 600 gives about 0.83.
    // Clamping keeps rows near either end from asking for a position outside the list.
    return std::clamp((focus - viewportHeight * 0.5f) / (contentHeight - viewportHeight), 0.0f, 1.0f);
}

std::string BonusBankTexts::Mission(const MissionPassConfigData& data) {
    // No bonus-bank rewards configured: no text rather than a read past the list.
    if (data.BonusBankRewards.empty()) return "";
    // X2 becomes the first reward's quantity and X3 the value needed per claim. The inserted
    // digits contain no "X", so the first replacement cannot create a match for the second.
    return Replace(Replace(data.TextBonusBankMission, "X2", std::to_string(data.BonusBankRewards.front().Quantity)),
                   "X3", std::to_string(data.BonusBankValueNeededPerClaim));
}

std::string BonusBankTexts::Benefit(const MissionPassConfigData& data, int checkPointCount) {
    if (checkPointCount <= 0) return "_TextBenefit";
    // X1 becomes the index of the last check point, because indexes start at 0: with 31 check
    // points the text says 30. A count of zero or less never gets here and returns the placeholder
    // key instead.
    std::string text = Replace(data.GetTextBonusBankBenefit(), "X1", std::to_string(checkPointCount - 1));
    const int quantity = data.BonusBankRewards.empty() ? 0 : data.BonusBankRewards.front().Quantity;
    return Replace(Replace(text, "X2", std::to_string(quantity)), "X3",
                   std::to_string(data.BonusBankValueNeededPerClaim));
}

std::string BonusBankTexts::ActiveToGet(const MissionPassConfigData& data) {
    return data.GetTextActiveToUnlockBonusBank();
}

std::string MissionPassPopupNotEnoughLevel::Text(const MissionPassConfigData& data, int levelRequired) {
    // Replaces every lowercase "x" in the text, so the configured text has to keep that letter for
    // the level number alone.
    return Replace(data.TextNotEnoughLevel, "x", std::to_string(levelRequired));
}

// ---- a check point row ----

void MissionPassCheckPointMono::InitUI(int checkPointIndex, const MissionPassCheckPoint& checkPoint) {
    index = checkPointIndex;
    // The row with index 0 is the starting point, so it shows the star instead of a number.
    if (star) star->SetActive(checkPointIndex == 0);
    if (textCheckPoint) {
        textCheckPoint->gameObject()->SetActive(checkPointIndex != 0);
        textCheckPoint->SetText(std::to_string(checkPointIndex));
    }
    for (const bool vip : {false, true}) {
        engine::Button* b = vip ? buttonVip.get() : buttonFree.get();
        const MissionPassReward* cell = vip ? checkPoint.GetRewardVip() : checkPoint.GetRewardFree();
        if (!b) continue;
        // A check point may have a reward on one side only; the other side's button is hidden
        // rather than left blank.
        b->gameObject()->SetActive(cell != nullptr);
        if (!cell) continue;
        std::string icon;
        if (cell->IsChest()) {
            icon = MissionPassCellRules::IconOf(MissionPassCellRules::ChestSprite(checkPointIndex, vip));
        } else if (!cell->GetRewards().empty()) {
            const RewardData& r = cell->GetRewards().front();
            icon = MissionPassCellRules::IconOf(r.RewardType.RewardName);
            if (icon.empty())
                engine::Log::Warning("MissionPassCheckPointMono: no icon for the reward \"" +
                                     r.RewardType.AbbreviationName + "\" of check point " +
                                     std::to_string(checkPointIndex));
        }
        SetIcon(b->gameObject(), "Icon", icon);
        std::string amount;
        if (!cell->IsChest() && !cell->GetRewards().empty()) amount = RewardText(cell->GetRewards().front());
        if (auto* t = game::LayoutContext::FindIn<engine::Text>(b->gameObject(), "Amount")) t->SetText(amount);
    }
    // Puts the row's line and light into the hidden state at once, without an animation.
    HideLineYellow(false, false);
}

// Works out the state of both cells from the model and the saved progress, and can be called again
// whenever either changes. A missing record means nothing is claimed yet.
void MissionPassCheckPointMono::UpdateUI(const MissionPassCheckPoint& checkPoint, MissionPassUserProgress& progress,
                                         bool hasAnimation) {
    // Either sign is enough: the model's own completion flag, or the saved position being past
    // this row.
    const bool reached = checkPoint.IsComplete() || index < progress.currentCheckPoint;
    const Data::CheckPoint* record = progress.GetCheckPoint(index);
    for (const bool vip : {false, true}) {
        engine::Button* b = vip ? buttonVip.get() : buttonFree.get();
        const MissionPassReward* cell = vip ? checkPoint.GetRewardVip() : checkPoint.GetRewardFree();
        if (!b || !cell) continue;
        std::optional<Data::RewardData> saved;
        if (record) saved = vip ? record->rewardDataVip : record->rewardDataFree;
        RewardState state = MissionPassCellRules::State(vip, progress.isActivePass, reached, saved && saved->isClaimed);
        // A cell the saved record cannot pay yet (unlocks at the next save) is not offered.
        if (state == RewardState::ReadyToClaim && !MallPassButton::IsClaimable(saved, vip))
            state = RewardState::Unlocked;
        // Every state answers a tap: a claim, or the bubble saying why not.
        b->SetInteractable(true);
        // Indexed by the numeric value of RewardState, so the entries must follow the enum's
        // order, and a new state needs an entry here.
        static const char* labels[] = {"", "Locked", "", "Claim", "Claimed"};
        if (auto* t = game::LayoutContext::FindIn<engine::Text>(b->gameObject(), "Label"))
            t->SetText(labels[static_cast<int>(state)]);
        SetState(vip, state, hasAnimation);
        if (auto* bg = b->gameObject()->GetComponent<engine::Image>()) {
            const bool ready = state == RewardState::ReadyToClaim;
            // Cells that can be claimed or already are show at full strength; locked and unlocked
            // ones are dimmed to 0.55.
            bg->color.a = ready || state == RewardState::AlreadyClaim ? 1.0f : 0.55f;
        }
    }
    SetComplete(reached);
}

void MissionPassCheckPointMono::SetState(bool vip, RewardState state, bool hasAnimation) {
    RewardState& current = _states[vip ? 1 : 0];
    // Repeating an unchanged state would restart the tweens and the blinking. Locked is the
    // exception and is redrawn each time.
    if (state != RewardState::Locked && state == current) return;
    current = state;
    engine::Button* b = vip ? buttonVip.get() : buttonFree.get();
    if (!b) return;
    auto part = [b](const char* name) -> engine::Transform* {
        auto* go = game::LayoutContext::FindIn<engine::GameObject>(b->gameObject(), name);
        return go ? go->transform() : nullptr;
    };
    engine::Transform* lock = part("Lock");
    engine::Transform* claimed = part("Check");
    engine::Transform* claim = part("Label");
    // An earlier change may have left a part shrunk to zero or with a tween waiting. Both are
    // cleared first, so whatever is switched on below appears at full size.
    for (engine::Transform* t : {lock, claimed, claim})
        if (t) {
            engine::Tweens::Kill(t);
            t->SetLocalScale({1, 1, 1});
        }
    auto set = [](engine::Transform* t, bool on) {
        if (t) t->gameObject()->SetActive(on);
    };
    // A claimable cell is highlighted by its light; every other state stops it.
    if (auto* blink = b->gameObject()->GetComponentInChildren<BlinkEffect>(true)) {
        if (state == RewardState::ReadyToClaim)
            blink->PlayAnimation();
        else
            blink->StopAnimation();
    }
    // Locked and None skip the tweens even when an animation is asked for.
    if (!hasAnimation || state == RewardState::Locked || state == RewardState::None) {
        set(lock, state == RewardState::Locked);
        set(claimed, state == RewardState::AlreadyClaim);
        set(claim, true);
        return;
    }
    // The premium lock shrinks away when the pass opens it; the free cell has none to lose.
    auto dropLock = [&] {
        if (vip && lock && lock->gameObject()->activeSelf())
            HideObject(lock, 0.2f);
        else
            set(lock, false);
    };
    switch (state) {
        case RewardState::Unlocked:
            set(claimed, false);
            dropLock();
            break;
        case RewardState::ReadyToClaim:
            set(claimed, false);
            dropLock();
            // The label grows in after its delay, which draws the eye to the cell that has just
            // become claimable.
            ShowObject(claim, buttonClaimShowUpDelay);
            break;
        case RewardState::AlreadyClaim:
            set(lock, false);
            ShowObject(claimed, buttonClaimShowUpDelay);
            break;
        default:
            break;
    }
}

// Makes the object active at scale zero, so it is invisible until the delay is over and then pops
// to full size in 0.2 seconds. The kill also cancels a pending HideObject, whose end would switch
// the object off again.
void ShowObject(engine::Transform* t, float delay) {
    if (!t) return;
    engine::Tweens::Kill(t);
    t->SetLocalScale({0, 0, 0});
    t->gameObject()->SetActive(true);
    engine::DOScale(t, 1, 0.2f).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

void HideObject(engine::Transform* t, float delay) {
    if (!t) return;
    engine::Tweens::Kill(t);
    // The callback holds the object rather than the transform, and checks it, because the row may
    // be destroyed during the delay. Afterwards the object is inactive at scale zero, so showing
    // it again takes a scale reset.
    engine::Ref<engine::GameObject> go(t->gameObject());
    engine::DOScale(t, 0, 0.2f).SetEase(engine::Ease::InBack).SetDelay(delay).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}

// ---- blink ----

void BlinkEffect::PlayAnimation() {
    // Stopping first means at most one sequence drives the light, however often this is called.
    StopAnimation();
    if (!_imageLight) return;
    auto* light = dynamic_cast<engine::RectTransform*>(_imageLight->transform());
    if (!light) return;
    _imageLight->gameObject()->SetActive(true);
    ResetPosition();
    _imageLight->SetAlpha(0);
    engine::Ref<BlinkEffect> self(this);
    // One pass takes 4.5 seconds. The light crosses in 1.5 seconds, fading in to 0.4 over the
    // first 0.3 and out from 1.2, so it is gone when it reaches the end. It then rests for 3
    // seconds and jumps back to the start while invisible. The loop has no end of its own, so
    // StopAnimation or OnDestroy has to kill it.
    _sequence = engine::Sequence::Create()
                    .Append(engine::DOAnchorPosX(light, _endXPosition, 1.5f).SetEase(engine::Ease::Linear))
                    .Insert(0, engine::DOFade(_imageLight.get(), 0.4f, 0.3f).SetEase(engine::Ease::Linear))
                    .Insert(1.2f, engine::DOFade(_imageLight.get(), 0, 0.3f).SetEase(engine::Ease::Linear))
                    .AppendInterval(3)
                    .AppendCallback([self] {
                        if (self) self->ResetPosition();
                    })
                    .SetLoops(-1, engine::LoopType::Restart);
}

void BlinkEffect::StopAnimation() {
    _sequence.Kill();
    if (!_imageLight) return;
    // Fades run on the image and movement on its transform, so both targets are cleared. The alpha
    // is set to 0 because the kill may come in the middle of a flash.
    engine::Tweens::Kill(_imageLight.get());
    engine::Tweens::Kill(_imageLight->transform());
    _imageLight->SetAlpha(0);
}

void BlinkEffect::ResetPosition() {
    auto* light = _imageLight ? dynamic_cast<engine::RectTransform*>(_imageLight->transform()) : nullptr;
    // Only x is reset; y keeps the value from the layout.
    if (light) light->SetAnchoredPosition({_startXPosition, light->anchoredPosition().y});
}

// Also true during the 3 second rest between two flashes, when nothing is visible.
bool BlinkEffect::IsPlaying() const { return _sequence.IsActive(); }

// The sequence repeats without end, so it would go on running for a light that no longer exists.
void BlinkEffect::OnDestroy() { _sequence.Kill(); }

void BlinkEffect::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<BlinkEffect>();
    ctx.Read(fields, "startX", b->_startXPosition);
    ctx.Read(fields, "endX", b->_endXPosition);
    ctx.Part<engine::Image>(fields, "light", b, [b](engine::Image* i) { b->_imageLight = i; });
}

void MissionPassCheckPointMono::SetComplete(bool complete) {
    if (!imageCheckPoint) return;
    // Kills a fill started by PlayAnimationFill, which would otherwise overwrite the value set
    // here. It follows that an UpdateUI during the fill cuts the animation short.
    engine::Tweens::Kill(imageCheckPoint.get());
    imageCheckPoint->SetFillAmount(complete ? 1.0f : 0.0f);
}

void MissionPassCheckPointMono::PlayAnimationFill(float delay) {
    if (!imageCheckPoint) return;
    engine::Tweens::Kill(imageCheckPoint.get());
    // Fills from the current amount, so a row that is already full shows no change. The delay lets
    // a caller run several rows one after another.
    engine::DOFillAmount(imageCheckPoint.get(), 1, 0.18f).SetEase(engine::Ease::Linear).SetDelay(delay);
}

// Fades the light behind the row and scales its lock picture in or out. Each part is optional, and
// running tweens on both are killed first so that quick changes do not overlap.
void MissionPassCheckPointMono::CheckpointAnimations(bool isShowing) {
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
    engine::Ref<engine::RectTransform> lock(imageLockCheckPoint.get());
    // Grows to 1.15 first and then settles back to 1 with an elastic bounce, the second tween
    // starting from the first one's end.
    engine::DOScale(lock.get(), 1.15f, 0.15f).OnComplete([lock] {
        if (lock) engine::DOScale(lock.get(), 1, 0.35f).SetEase(engine::Ease::OutElastic);
    });
}

void MissionPassCheckPointMono::ShowLineYellow(bool isLeft, bool hasAnimation, bool isUpperLine) {
    // A row that has both the light and the line ignores a request for the upper line.
    if (isUpperLine && imageBgLight && lineYellow) return;
    auto* line = lineYellow ? lineYellow->GetComponent<engine::RectTransform>() : nullptr;
    if (!line) {
        // A row without a line can still light up, so the request is not lost.
        CheckpointAnimations(true);
        return;
    }
    engine::Tweens::Kill(line);
    if (!hasAnimation) {
        line->SetAnchoredPositionX(0);
        lineYellow->SetActive(true);
        CheckpointAnimations(true);
        return;
    }
    MissionPassGameEventDelegates::RaiseAction("ShowLineYellow");
    const float slide = progressAnimationTimeDiff * 0.5f;
    // The line starts one full width to the left or right of where it stands, and is placed there
    // before it becomes active, so it does not flash in its final position.
    line->SetAnchoredPositionX(line->anchoredPosition().x + (isLeft ? -line->width() : line->width()));
    lineYellow->SetActive(true);
    engine::DOAnchorPosX(line, 0, slide);
    engine::Ref<MissionPassCheckPointMono> self(this);
    // The light waits for the line to arrive. With a progressAnimationTimeDiff of 1, both the
    // slide and this delay are 0.5 seconds.
    engine::Tweens::DelayedCall(slide, [self] {
        if (self) self->CheckpointAnimations(true);
    });
}

void MissionPassCheckPointMono::HideLineYellow(bool isLeft, bool hasAnimation) {
    CheckpointAnimations(false);
    auto* line = lineYellow ? lineYellow->GetComponent<engine::RectTransform>() : nullptr;
    if (!line) return;
    engine::Tweens::Kill(line);
    line->SetAnchoredPositionX(0);
    // A line that is not visible has nothing to slide out, so it takes the same short path as a
    // call without animation.
    if (!hasAnimation || !lineYellow->activeSelf()) {
        lineYellow->SetActive(false);
        return;
    }
    MissionPassGameEventDelegates::RaiseAction("HideLineYellow");
    engine::Ref<engine::GameObject> go(lineYellow.get());
    // Slides out by one line width and is switched off at the end. The light was already told to
    // fade at the top of the method, so both leave together.
    engine::DOAnchorPosX(line, isLeft ? -line->width() : line->width(), 0.5f).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}

void MissionPassCheckPointMono::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                           game::LayoutContext& ctx) {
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

// Explains in the bubble why a tapped cell cannot be claimed. A claimable cell falls through to
// default and gets no message here.
void MissionPassCheckPointMono::OnRewardClicked(engine::Transform* cell, int, const MissionPassReward& reward,
                                                RewardState state, const MissionPassConfigData& data) {
    MissionPassMessage* message = MissionPassMessage::Instance();
    if (!message) return;
    // A free chest shows its contents as a list, while a premium chest gets a short text only.
    auto chest = [&] {
        if (reward.IsVip())
            message->ShowMessage(cell, "VIP Reward");
        else
            message->ShowMessageObject(cell, reward.GetRewards());
    };
    switch (state) {
        case RewardState::Locked:
            if (reward.IsChest() && !reward.IsVip())
                chest();
            else
                message->ShowMessage(cell, data.GetTextActivePass());
            break;
        case RewardState::Unlocked:
            if (reward.IsChest())
                chest();
            else
                message->ShowMessage(cell, data.TextPassLevel);
            break;
        case RewardState::AlreadyClaim:
            message->ShowMessage(cell, data.TextAlreadyClaimReward);
            break;
        default:
            break;
    }
}

// ---- message bubble ----

MissionPassMessage::Placement MissionPassMessage::PlacementFor(engine::Vector3 target, engine::Vector3 self) {
    const bool left = target.x < self.x;
    if (target.y >= self.y) return left ? Placement::TopLeft : Placement::TopRight;
    return left ? Placement::BottomLeft : Placement::BottomRight;
}

void MissionPassMessage::Awake() {
    // The bubble that woke last is the one Instance() returns, and the rows and the bank reach it
    // that way.
    _instance = this;
    if (objectReward) objectReward->SetActive(false);
    HideMessage();
}

void MissionPassMessage::OnDestroy() {
    // A newer bubble may have taken over the slot, so it is cleared only if it still points to
    // this one.
    if (_instance.get() == this) _instance = nullptr;
}

void MissionPassMessage::Update() {
    if (!isShowed) return;
    // A negative _hideIn means no close is pending. Once a press has set it, it counts down in
    // unscaled time, and presses made meanwhile do not restart it.
    if (_hideIn >= 0) {
        _hideIn -= engine::Time::unscaledDeltaTime;
        if (_hideIn < 0) HideMessage();
        return;
    }
    // A press anywhere starts the close; a tap on a bubble target that follows it cancels it.
    if (engine::Input::GetMouseButtonDown(0)) _hideIn = 0.25f;
}

void MissionPassMessage::HideMessage() {
    isShowed = false;
    _hideIn = -1;
    if (!arrow) return;
    engine::Tweens::Kill(arrow.get());
    // Only the arrow is switched off; the text and the entries keep their content until the next
    // opening.
    arrow->gameObject()->SetActive(false);
}

// Returns true only when the caller should fill in content. False means that the target or the
// arrow is missing, or that a second tap on the same target has just closed the bubble.
bool MissionPassMessage::Open(engine::Transform* target, bool rewards) {
    _hideIn = -1;
    if (!target || !arrow) return false;
    if (isShowed && target->GetInstanceID() == _prevTarget) {
        HideMessage();
        return false;
    }
    _prevTarget = target->GetInstanceID();
    // The text and the reward list have separate backgrounds, and one of them is shown at a time.
    if (background) background->gameObject()->SetActive(!rewards);
    if (objectBackground) objectBackground->gameObject()->SetActive(rewards);
    isShowed = true;
    engine::Tweens::Kill(arrow.get());
    arrow->SetLocalScale(0);
    arrow->gameObject()->SetActive(true);
    engine::DOScale(arrow.get(), 1, 0.3f).SetEase(engine::Ease::OutBack);
    Place(target);
    return true;
}

// The top placements have a sign of -1 and the bottom ones 1. The rest of each entry turns and
// mirrors the artwork, so one bubble picture serves all four corners and its content still reads
// upright. BottomRight leaves the switch for the final return, which gives every path a value.
MissionPassMessage::Look MissionPassMessage::LookFor(Placement placement) {
    switch (placement) {
        case Placement::TopLeft:
            return {-1, {0, 180, 180}, {0, 180, 180}, true, false, {1, -1, 1}, {1, 1, 1}};
        case Placement::TopRight:
            return {-1, {0, 0, 180}, {0, 0, 180}, true, true, {1, -1, 1}, {-1, 1, 1}};
        case Placement::BottomLeft:
            return {1, {0, 0, 0}, {0, 0, 0}, false, false, {1, 1, 1}, {1, 1, 1}};
        case Placement::BottomRight:
            break;
    }
    return {1, {0, 180, 0}, {0, 180, 0}, false, true, {1, 1, 1}, {-1, 1, 1}};
}

// Rewards and plus signs alternate, so signs sit at odd positions. Heights 55, 55, 55, -55, -55
// give {3, true}, because the sign at 3 opens the second row. Heights 55, 55, -55 give {1, false},
// because the sign at 1 closes the first. The result is -1 if no sign touches a break. Only the
// first break is reported, which is enough for two rows.
std::pair<int, bool> MissionPassMessage::SeparatorAtRowBreak(const std::vector<float>& ys) {
    for (size_t i = 1; i + 1 < ys.size(); i += 2) {
        if (ys[i] != ys[i - 1]) return {static_cast<int>(i), true};
        if (ys[i] != ys[i + 1]) return {static_cast<int>(i), false};
    }
    return {-1, false};
}

void MissionPassMessage::Place(engine::Transform* target) {
    _placement = PlacementFor(target->position(), transform()->position());
    const Look look = LookFor(_placement);
    const bool top = look.tipSign < 0;
    const bool left = _placement == Placement::TopLeft || _placement == Placement::BottomLeft;
    // A target without a RectTransform has no height to add, so the arrow is then offset by
    // yOffset alone.
    const float half =
        0.5f *
        (dynamic_cast<engine::RectTransform*>(target) ? dynamic_cast<engine::RectTransform*>(target)->height() : 0);
    engine::Vector3 tip = target->position();
    const float scale = transform()->lossyScale().y;
    // The offset is in layout units, and the scale turns it into world units. For a target 100
    // high, a yOffset of 10 and a scale of 1, the arrow sits 60 from the target's centre: below it
    // in the top placements, above it in the bottom ones.
    tip.y += look.tipSign * (half + yOffset) * scale;
    arrow->SetPosition(tip);
    const std::optional<engine::Vector2>& set = _placement == Placement::TopLeft      ? topLeftPosition
                                                : _placement == Placement::TopRight   ? topRightPosition
                                                : _placement == Placement::BottomLeft ? bottomLeftPosition
                                                                                      : bottomRightPosition;
    for (engine::RectTransform* bg : {background.get(), objectBackground.get()}) {
        if (!bg) continue;
        const float h = bg->height() * 0.5f + 20;
        // Towards the middle of the screen, so the bubble never leaves it.
        bg->SetAnchoredPosition(set ? *set : engine::Vector2{left ? 160.0f : -160.0f, top ? -h : h});
        bg->SetEulerAngles(look.backgroundRotation);
    }
    // Undoes the background's turn for the text, which would otherwise appear flipped.
    if (textMessage) textMessage->transform()->SetLocalEulerAngles(look.textRotation);
    // Entries made afterwards copy the template, so they come out upright.
    if (objectReward) {
        objectReward->transform()->SetLocalScale(look.entryScale);
        if (auto* amount = game::LayoutContext::FindIn<engine::Text>(objectReward.get(), "Amount"))
            amount->transform()->SetLocalScale(look.amountScale);
        if (auto* icon = game::LayoutContext::FindIn<engine::Image>(objectReward.get(), "Icon")) {
            const engine::Vector3 e = icon->transform()->localEulerAngles();
            icon->transform()->SetLocalEulerAngles({e.x, top ? 180.0f : 0.0f, e.z});
        }
    }
}

void MissionPassMessage::ShowMessage(engine::Transform* target, const std::string& message) {
    if (!Open(target, false)) return;
    if (textMessage) textMessage->SetText(message);
    engine::GameTrace::Emit("mission_pass_message", {{"text", message}});
}

// Builds the list anew on each opening. Open comes first because it sets _placement, which decides
// the corner the grid is filled from.
void MissionPassMessage::ShowMessageObject(engine::Transform* target, const std::vector<RewardData>& rewards) {
    if (!Open(target, true)) return;
    for (auto& e : _entries)
        if (e) engine::Destroy(e.get());
    _entries.clear();
    if (!objectReward || !objectBackground) return;
    // rows is a divisor further down, so ConstraintCount has to return at least 1 for the sizes
    // that are passed in.
    const int rows = ConstraintCount(rewards.size());
    const bool plus = usePlusSign && plusSignObject;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const RewardData& r = rewards[i];
        const bool timed = r.RewardType.AbbreviationName.find("Time") != std::string::npos;
        engine::GameObject* entry = engine::Instantiate(objectReward.get(), objectBackground.get());
        if (!entry) continue;
        SetIcon(entry, "Icon", MissionPassCellRules::IconOf(r.RewardType.RewardName));
        if (auto* clock = game::LayoutContext::FindIn<engine::GameObject>(entry, "Clock")) clock->SetActive(timed);
        if (auto* t = game::LayoutContext::FindIn<engine::Text>(entry, "Amount"))
            t->SetText(timed ? game::MissionPassRewardView::GetFormatTimeReward(r.Quantity)
                             : std::to_string(r.Quantity));
        // The template is kept inactive, so its copies have to be switched on.
        entry->SetActive(true);
        _entries.emplace_back(entry);
        // Signs go between rewards and not after the last one: three rewards make five entries.
        if (plus && i + 1 < rewards.size()) {
            engine::GameObject* sign = engine::Instantiate(plusSignObject.get(), objectBackground.get());
            if (!sign) continue;
            sign->SetActive(true);
            _entries.emplace_back(sign);
        }
    }
    // A grid of a fixed row count, filled row by row from the placement's first corner.
    const Look look = LookFor(_placement);
    const int count = static_cast<int>(_entries.size());
    // Rounded up, so no entry is left without a cell: five entries in two rows give three per row.
    const int perRow = std::max(1, (count + rows - 1) / rows);
    constexpr float cell = 110;
    objectBackground->SetSizeDelta(
        {std::max(560.0f, cell * static_cast<float>(perRow) + 40), objectBackground->sizeDelta().y});
    std::vector<float> ys;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, column = i % perRow;
        // The last row may be shorter, and it is centred by its own count. With five entries in
        // two rows, the first row's x values are -110, 0 and 110 and the second's -55 and 55, at
        // heights 55 and -55.
        const int inRow = std::min(perRow, count - row * perRow);
        float x = cell * (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f);
        float y = cell * (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row));
        if (look.gridFromRight) x = -x;
        if (look.gridFromBottom) y = -y;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(_entries[static_cast<size_t>(i)]->transform()))
            rt->SetAnchoredPosition({x, y});
        ys.push_back(y);
    }
    if (plus && rows == 2) {
        // The "+" at the row break would hang at a row's end or start.
        const auto [at, imageOnly] = SeparatorAtRowBreak(ys);
        if (at >= 0) {
            engine::GameObject* sign = _entries[static_cast<size_t>(at)].get();
            // A sign that opens the second row loses only its picture and stays active, while one
            // that closes the first row is switched off entirely.
            if (auto* image = imageOnly ? sign->GetComponent<engine::Graphic>() : nullptr)
                image->SetEnabled(false);
            else
                sign->SetActive(false);
        }
    }
    engine::GameTrace::Emit("mission_pass_message", {{"rewards", static_cast<int>(rewards.size())}});
}

void MissionPassMessage::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* m = go->AddComponent<MissionPassMessage>();
    ctx.Read(fields, "yOffset", m->yOffset);
    ctx.Part<engine::RectTransform>(fields, "arrow", m, [m](engine::RectTransform* t) { m->arrow = t; });
    ctx.Part<engine::RectTransform>(fields, "background", m, [m](engine::RectTransform* t) { m->background = t; });
    ctx.Part<engine::Text>(fields, "text", m, [m](engine::Text* t) { m->textMessage = t; });
    ctx.Part<engine::RectTransform>(fields, "objectBackground", m,
                                    [m](engine::RectTransform* t) { m->objectBackground = t; });
    ctx.Part<engine::GameObject>(fields, "objectReward", m, [m](engine::GameObject* g) { m->objectReward = g; });
    ctx.Part<engine::GameObject>(fields, "plusSign", m, [m](engine::GameObject* g) {
        m->plusSignObject = g;
        // The plus sign is a template like the reward entry, and is hidden as soon as it is found.
        g->SetActive(false);
    });
    ctx.Read(fields, "usePlusSign", m->usePlusSign);
    const std::pair<const char*, std::optional<engine::Vector2>*> positions[] = {
        {"topLeftPosition", &m->topLeftPosition},
        {"topRightPosition", &m->topRightPosition},
        {"bottomLeftPosition", &m->bottomLeftPosition},
        {"bottomRightPosition", &m->bottomRightPosition}};
    for (const auto& [key, slot] : positions)
        if (auto it = fields.find(key);
            it != fields.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            *slot = engine::Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// ---- bonus bank ----

void MissionPassBonusBank::Awake() {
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

// A tap anywhere on the bank claims if it is full. Otherwise it explains what is missing: the
// pass, the remaining check points, or more progress in the bank.
void MissionPassBonusBank::OnBonusBankClicked() {
    MissionPassGameEventDelegates::RaiseAction("BonusBankClicked");
    if (ClaimBonusBankReady()) {
        OnClaimClicked();
        return;
    }
    MissionPassMessage* message = MissionPassMessage::Instance();
    const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
    if (!message || !data) return;
    const MissionPassUserProgress* progress = DM::UserProgress();
    // The visible claim panel is the sign that all check points are done, so the answer matches
    // what UpdateUI last showed.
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
    const MissionPassConfigData fallback;
    const MissionPassConfigData& d = data ? *data : fallback;
    const bool active = progress && progress->isActivePass;
    // The bank opens only when the pass is active and all check points are complete. The lock
    // depends on the pass alone, so it can be gone while the benefit panel is still showing.
    const bool open = active && isCompleteAllCheckPoints;
    if (panelBenefit) panelBenefit->SetActive(!open);
    if (panelClaim) panelClaim->SetActive(open);
    if (imageLock) imageLock->SetActive(!active);
    if (open) {
        UpdateProgress();
        // The flag is saved together with the progress, so the unlock is reported once and not on
        // each refresh.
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
        // A missing model gives a count of 0, for which Benefit returns its placeholder key.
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
    // The floor of 1 keeps a zero or missing setting from causing a division by zero. The level is
    // capped for display: 130 of 100 reads "100/100" with a full bar.
    const int needed = std::max(1, data->BonusBankValueNeededPerClaim);
    const int level = std::min(progress->bonusBankLevel, needed);
    if (textProgress) textProgress->SetText(std::to_string(level) + "/" + std::to_string(needed));
    if (imageProgress) imageProgress->SetFillAmount(static_cast<float>(level) / static_cast<float>(needed));
    const bool full = level >= needed;
    if (buttonClaim) buttonClaim->SetInteractable(full);
    // This runs on every refresh, so the saved flag limits the event to once per filling.
    // OnClaimClicked clears it after a claim.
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
    // Uses the same floor and cap as UpdateProgress, so a tap on the bank and the claim button
    // agree on when it is full.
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
    // Checked again here because the claim can also come straight from the button, and the
    // progress may have changed since the button was enabled.
    if (!progress || !data || !ClaimBonusBankReady()) return;
    std::vector<DynamicReward::RewardData> lines;
    game::GameEventRewardList grant;
    for (const auto& r : data->BonusBankRewards)
        if (r.HasType) {
            lines.emplace_back(r.RewardType.RewardName, r.Quantity, false, "");
            grant.emplace_back(r.RewardType.RewardName, r.Quantity);
        }
    // The bank's rewards, the claim's count and the note that the record owes its reset are one commit; the
    // record's reset follows, saved at once, and a kill in between is caught up at the next start.
    MissionPassGameEvent* event = MissionPassGameEvent::Instance();
    // The key is worked out before GrantRewards runs the callback that counts the claim, so it
    // belongs to this claim and not to the following one.
    const bool granted = game::GameEventExtensions::GrantRewards(event, grant, PassLedger::NextBankKey(*progress),
                                                                 [progress] { PassLedger::CountBankClaim(*progress); });
    progress->ResetBonusBankLevel();
    game::GameEventPlayerPrefsExtensions::ForceSaveToFileNow(PassStore());
    // Has to come after the forced save. Clearing the note first would leave a moment in which a
    // kill loses both the reset and the reminder that it is owed.
    if (granted) PassLedger::BankResetSaved(*progress);
    engine::GameTrace::Emit("mission_pass_bank_claim", {{"granted", granted}});
    if (!lines.empty() && granted)
        FloatingRewardAndClaimAllRewardManager::PlayAnimationClaim(lines, transform()->position(), false, 1, false);
    // Called while the full flag is still set, so this refresh does not report a full bank for the
    // filling that was just claimed. The flag is cleared below, which allows the next filling to
    // be reported.
    UpdateProgress();
    if (progress->didTrackBonusBankFull) {
        AnalyticServiceManager::TrackClaimBonusBank();
        progress->didTrackBonusBankFull = false;
    }
    // Stores the cleared flag, which was changed after the forced save above.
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
    // The tap area of the whole bank is a button on its own object, not a named part. Without one,
    // only the claim button works.
    b->buttonBank = go->GetComponent<engine::Button>();
}

// ---- main panel ----

void MissionPassPopup::Awake() {
    // Hidden until entry.
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    if (preventTouch) preventTouch->SetActive(false);
}

// The text caps progress at the target. With progress 3 and target 5 it reads "3/5" and the bar
// stands at 0.6 of FullProgress. A target below 1 shows a full bar, which also avoids dividing by
// zero.
void MissionPassPopup::SetProgressView(int checkPointIndex, int progress, int target) {
    if (textCurrentCheckPoint) textCurrentCheckPoint->SetText(std::to_string(checkPointIndex));
    if (textProgress) textProgress->SetText(std::to_string(std::min(progress, target)) + "/" + std::to_string(target));
    if (imageProgress)
        imageProgress->SetFillAmount(
            target >= 1 ? FullProgress * static_cast<float>(progress) / static_cast<float>(target) : 1.0f);
}

// Scrolls so that a row sits in the middle of the view. A negative index means the bonus bank, and
// it goes to the bottom like an index past the last row. The row's centre is taken from RowHeight,
// so for row 3 it is 3.5 row heights from the top.
void MissionPassPopup::CenterOnRow(int rowIndex, int rowCount, float duration, float delay) {
    if (!scroll || !rows) return;
    engine::RectTransform* view = scroll->viewRect();
    const float viewport = view ? view->height() : 0;
    const float content = rows->height();
    const float focus = rowIndex < 0 ? content : (static_cast<float>(rowIndex) + 0.5f) * RowHeight;
    // The first half of the list needs no scroll; the bonus bank or the very bottom goes to the end.
    float end =
        rowIndex < 0 || rowIndex >= rowCount ? 0 : MissionPassScrollMath::FocusedPosition(content, viewport, focus);
    // Comes after the choice above on purpose: a list that fits has nowhere to scroll, even when
    // the bottom was asked for.
    if (content <= viewport) end = 1;
    engine::Tweens::Kill(scroll.get());
    // With neither duration nor delay the position is set at once, so code that follows can rely
    // on it.
    if (duration <= 0 && delay <= 0) {
        scroll->SetVerticalNormalizedPosition(end);
        return;
    }
    engine::DOVerticalNormalizedPos(scroll.get(), end, duration).SetEase(engine::Ease::Linear).SetDelay(delay);
}

namespace {
// The delayed call in PlayParticle has no target object to kill it by, so it is tagged with this
// name for cancelling.
constexpr const char* ParticleTweenId = "MPP_Particle_LevelUp";
}

void MissionPassPopup::PlayParticle() {
    if (!particle) return;
    // A pending switch-off from an earlier level-up would cut the new effect short.
    engine::Tweens::Kill(std::string(ParticleTweenId));
    // Switching off and on again makes the object's enable handlers run once more, which restarts
    // the effect even if it is still showing.
    particle->SetActive(false);
    particle->SetActive(true);
    engine::Ref<engine::GameObject> go(particle.get());
    engine::Tweens::DelayedCall(0.6f, [go] {
        if (go) go->SetActive(false);
    }).SetId(ParticleTweenId);
}

void MissionPassPopup::PulseNumber() {
    if (!panelCurrentCheckPointNumber) return;
    // Completes the running pulse instead of killing it, so the number is back at its normal size
    // before the next one starts. Otherwise quick level-ups would start from an enlarged scale.
    // The two yoyo loops go up to 1.1 and back in 0.2 seconds.
    engine::Tweens::Complete(panelCurrentCheckPointNumber.get());
    engine::DOScale(panelCurrentCheckPointNumber.get(), 1.1f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

// Cancels the pending switch-off of the particle when the popup goes away.
void MissionPassPopup::OnDestroy() { engine::Tweens::Kill(std::string(ParticleTweenId)); }

// Ties the effect to the object's active state: switching it on plays, switching it off stops. The
// null check covers an enable that happens before ReadLayout has set _particle.
void UIParticleManager::OnEnable() {
    if (_particle) _particle->Play();
}

void UIParticleManager::OnDisable() {
    if (_particle) _particle->Stop();
}

void UIParticleManager::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* ps = go->GetComponent<engine::UIParticleSystem>();
    // Reuses a particle system that is already on the object, so there are not two of them.
    if (!ps) ps = go->AddComponent<engine::UIParticleSystem>();
    ctx.Read(fields, "burst", ps->burstCount);
    ctx.Read(fields, "lifetime", ps->startLifetime);
    // Read after the lifetime, so one setting controls both values.
    ps->duration = ps->startLifetime;
    auto* m = go->AddComponent<UIParticleManager>();
    m->_particle = ps;
}

void MissionPassPopup::UpdateButtonActive(bool passActive, bool seasonRunning) {
    if (!buttonActive) return;
    // Once the pass is active the button disappears. Without the pass it stays visible after the
    // season ends, but cannot be tapped.
    buttonActive->gameObject()->SetActive(!passActive);
    buttonActive->SetInteractable(!passActive && seasonRunning);
}

void MissionPassPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<MissionPassPopup>();
    p->canvasGroup = go->GetComponent<engine::CanvasGroup>();
    ctx.Part<engine::RectTransform>(fields, "panel", p, [p](engine::RectTransform* t) { p->panel = t; });
    ctx.Part<engine::Text>(fields, "title", p, [p](engine::Text* t) { p->title = t; });
    ctx.Part<engine::Text>(fields, "timeLeft", p, [p](engine::Text* t) { p->textTimeLeft = t; });
    ctx.Part<engine::Button>(fields, "buttonClose", p, [p](engine::Button* b) { p->buttonClose = b; });
    ctx.Part<engine::Button>(fields, "buttonInfo", p, [p](engine::Button* b) { p->buttonInfo = b; });
    ctx.Part<engine::Button>(fields, "buttonActive", p, [p](engine::Button* b) { p->buttonActive = b; });
    ctx.Part<engine::RectTransform>(fields, "scroll", p, [p](engine::RectTransform* r) {
        // The layout names a plain rectangle; the scrolling behaviour is added here, vertical only
        // and clamped at the ends.
        auto* s = r->gameObject()->AddComponent<engine::ScrollRect>();
        s->horizontal = false;
        s->vertical = true;
        s->movementType = engine::ScrollRect::MovementType::Clamped;
        // The scroll area and the rows can be found in either order. Each callback links the two
        // if the other has already arrived, so the content gets set both ways.
        if (p->rows) s->content = p->rows.get();
        p->scroll = s;
    });
    ctx.Part<engine::RectTransform>(fields, "rows", p, [p](engine::RectTransform* t) {
        p->rows = t;
        if (p->scroll) p->scroll->content = t;
    });
    ctx.Part<MissionPassBonusBank>(fields, "bonusBank", p, [p](MissionPassBonusBank* b) { p->bonusBank = b; });
    ctx.Part<engine::Text>(fields, "currentCheckPoint", p, [p](engine::Text* t) { p->textCurrentCheckPoint = t; });
    ctx.Part<engine::Text>(fields, "progress", p, [p](engine::Text* t) { p->textProgress = t; });
    ctx.Part<engine::Image>(fields, "progressBar", p, [p](engine::Image* i) { p->imageProgress = i; });
    ctx.Part<engine::GameObject>(fields, "preventTouch", p, [p](engine::GameObject* g) { p->preventTouch = g; });
    ctx.Part<engine::RectTransform>(fields, "numberPanel", p,
                                    [p](engine::RectTransform* t) { p->panelCurrentCheckPointNumber = t; });
    ctx.Part<engine::GameObject>(fields, "particle", p, [p](engine::GameObject* g) { p->particle = g; });
}

// ---- shop ----

void MissionPassPanelShop::Awake() {
    if (canvasGroup) canvasGroup->alpha = 0;
    // IsOpen reads this object's active state, so the shop begins closed and is not visible before
    // OnEnter.
    if (panel) panel->SetActive(false);
    engine::Ref<MissionPassPanelShop> self(this);
    if (buttonClose)
        buttonClose->onClick.AddListener([self] {
            if (self) self->OnExit();
        });
}

bool MissionPassPanelShop::IsOpen() const { return panel && panel->activeSelf(); }

void MissionPassPanelShop::OnEnter() {
    AnalyticServiceManager::TrackOpenActivationUI();
    // The popup's opening sound may still be playing, so it is stopped before the shop's own
    // starts.
    MissionPassAudioSystem::StopSound("open_popup");
    MissionPassAudioSystem::PlaySound("open_shop", false);
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        // Taps are refused until the fade-in has finished; its callback turns them on again.
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    if (panelMain) {
        // If the shop is reopened while it is still shrinking, this drops the old tween and with
        // it the callback that would switch the panel off.
        engine::Tweens::Kill(panelMain.get());
        panelMain->SetLocalScale({0.9f, 0.9f, 1});
        engine::DOScale(panelMain.get(), 1, 0.1f);
    }
    if (panel) panel->SetActive(true);
    engine::Log::Info("Panel Shop OnEnter");
    if (canvasGroup) {
        engine::Ref<engine::CanvasGroup> group(canvasGroup.get());
        engine::DOFade(canvasGroup.get(), 1, 0.1f).OnComplete([group] {
            if (!group) return;
            group->interactable = true;
            group->blocksRaycasts = true;
        });
    }
}

void MissionPassPanelShop::OnExit() {
    // The panel stays active until the shrink ends, so a second call during the close still gets
    // past this test. By then onClosePopup is empty, so the owner is not told twice.
    if (!IsOpen()) return;
    if (panelMain) engine::Tweens::Kill(panelMain.get());
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
        engine::DOFade(canvasGroup.get(), 0, fadeOutDuration);
    }
    engine::Ref<MissionPassPanelShop> self(this);
    // Switches the panel off only after the shrink, then tells the popup manager. Without
    // panelMain there is no tween to wait for, and it is called directly.
    auto closed = [self] {
        if (!self) return;
        if (self->panel) self->panel->SetActive(false);
        MissionPassPopupMainManager::OnCloseShop();
    };
    if (panelMain)
        engine::DOScale(panelMain.get(), 0.9f, fadeOutDuration).OnComplete(closed);
    else
        closed();
    MissionPassAudioSystem::StopSound("open_shop");
    // Clearing the member before the call lets the handler install a new callback without losing
    // it. The handler runs while the panel is still shrinking.
    if (auto done = std::move(onClosePopup)) {
        onClosePopup = nullptr;
        done();
    }
}

// Reuses pooled items by slot number. A shorter list leaves the surplus items hidden, and a longer
// one adds to the pool. Without a parent the old items are still hidden, so no outdated rewards
// remain.
void MissionPassPanelShop::CreateListReward(const std::vector<RewardData>& totals) {
    // Items are kept and reused across openings; the rebuild hides them all first.
    for (auto& item : _items)
        if (item) item->SetActive(false);
    if (!parentLayoutGroup) return;
    const std::vector<int> sizes = ShopRewardList::RowSizes(static_cast<int>(totals.size()), maximumItemPerRow);
    constexpr float itemWidth = 170, rowHeight = 170;
    size_t next = 0;
    for (size_t row = 0; row < sizes.size(); ++row) {
        const float y = -rowHeight * (static_cast<float>(row) + 0.5f);
        for (int k = 0; k < sizes[row]; ++k, ++next) {
            // Covers a pool that is too short as well as a slot whose object was destroyed; the
            // latter is refilled at its old position.
            if (next >= _items.size() || !_items[next]) {
                const auto path = MissionPassGameEventManager::GetVariantPrefabPath("MissionPassRewardItem");
                engine::GameObject* made = path ? engine::InstantiatePrefab(*path, parentLayoutGroup.get()) : nullptr;
                if (!made) {
                    engine::Log::Error("MissionPassPanelShop: no reward item template MissionPassRewardItem");
                    return;
                }
                if (next < _items.size())
                    _items[next] = made;
                else
                    _items.emplace_back(made);
            }
            engine::GameObject* item = _items[next].get();
            // Instantiating under a scaled parent or earlier use may leave another scale, so it is
            // set on each rebuild.
            item->transform()->SetLocalScale({1, 1, 1});
            item->SetActive(true);
            item->name = "Reward" + std::to_string(next);
            const RewardData& total = totals[next];
            SetIcon(item, "Icon", MissionPassCellRules::IconOf(total.RewardType.RewardName));
            if (auto* t = game::LayoutContext::FindIn<engine::Text>(item, "Amount")) t->SetText(RewardText(total));
            if (auto* rt = dynamic_cast<engine::RectTransform*>(item->transform()))
                rt->SetAnchoredPosition(
                    {itemWidth * (static_cast<float>(k) - static_cast<float>(sizes[row] - 1) * 0.5f), y});
        }
    }
}

void MissionPassPanelShop::Fill() {
    if (textPrice) TamselLibs::IAPManager::SetPrice(textPrice.get(), MissionPassPurchase::kProductKey, "", nullptr);
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
    // Stands in when there is no model. All totals are then zero, and the reward list ends up
    // empty.
    static const std::vector<MissionPassCheckPoint> none;
    CreateListReward(ShopRewardList::Totals(model && model->GetCheckPoints() ? *model->GetCheckPoints() : none,
                                            data ? data->ItemIndexesInShop : std::vector<std::string>{},
                                            MissionPassRewardTypeManager::GetRewardTypes()));
}

// Call it once per panel, because each call adds one more listener to the buy button and one tap
// would then start several purchases.
void MissionPassPanelShop::BindBuy(bool inContinue, std::function<void(bool granted)> onOutcome) {
    if (!buttonBuy) return;
    engine::Ref<MissionPassPanelShop> self(this);
    buttonBuy->onClick.AddListener([self, inContinue, onOutcome] {
        if (!self || !self->buttonBuy) return;
        // The click is counted before the store is asked, so it is recorded even if the player
        // cancels.
        if (inContinue)
            BuyMallPassButton::OnClickButtonBuyVipPassInContinue();
        else
            BuyMallPassButton::OnClickButtonBuyVipPass();
        // The pass turns premium when the store's grant is recorded, never here.
        self->buttonBuy->SetInteractable(false);
        MissionPassPurchase::Buy([self, onOutcome](TamselLibs::PurchaseOutcome outcome) {
            // The outcome is dropped if the panel has been destroyed in the meantime; onOutcome is
            // for reactions on screen, not for the grant itself.
            if (!self) return;
            // The button is enabled before onOutcome runs, so a handler that wants it disabled
            // still has the last word.
            if (self->buttonBuy) self->buttonBuy->SetInteractable(true);
            if (onOutcome)
                onOutcome(outcome == TamselLibs::PurchaseOutcome::Granted ||
                          outcome == TamselLibs::PurchaseOutcome::AlreadyGranted);
        });
    });
}

void MissionPassPanelShop::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* s = go->AddComponent<MissionPassPanelShop>();
    s->canvasGroup = go->GetComponent<engine::CanvasGroup>();
    ctx.Read(fields, "maximumItemPerRow", s->maximumItemPerRow);
    ctx.Part<engine::GameObject>(fields, "panel", s, [s](engine::GameObject* g) { s->panel = g; });
    ctx.Part<engine::RectTransform>(fields, "panelMain", s, [s](engine::RectTransform* t) { s->panelMain = t; });
    ctx.Part<engine::Button>(fields, "buttonBuy", s, [s](engine::Button* b) { s->buttonBuy = b; });
    ctx.Part<engine::Text>(fields, "price", s, [s](engine::Text* t) { s->textPrice = t; });
    ctx.Part<engine::Button>(fields, "buttonClose", s, [s](engine::Button* b) { s->buttonClose = b; });
    ctx.Part<engine::RectTransform>(fields, "rewards", s, [s](engine::RectTransform* t) { s->parentLayoutGroup = t; });
}

// ---- info ----

void MissionPassPanelInfo::Awake() {
    // An inactive overlay is what IsOpen reports as closed, so the panel starts out closed.
    if (imageOverlay) {
        imageOverlay->SetAlpha(0);
        imageOverlay->gameObject()->SetActive(false);
    }
    engine::Ref<MissionPassPanelInfo> self(this);
    if (buttonClose)
        buttonClose->onClick.AddListener([self] {
            if (self) self->OnExit();
        });
}

bool MissionPassPanelInfo::IsOpen() const { return imageOverlay && imageOverlay->gameObject()->activeSelf(); }

void MissionPassPanelInfo::OnEnter() {
    if (!imageOverlay) return;
    // Both values are read once per opening. k sits below the fraction line in the delays, so it
    // is kept at 0.01 or more.
    const float d = AnimationDuration, k = std::max(0.01f, AnimationDurationDiff);
    imageOverlay->gameObject()->SetActive(true);
    imageOverlay->SetAlpha(0);
    engine::DOFade(imageOverlay.get(), 0.98f, d);
    // The pictures pop in one after the other, then the text.
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        engine::Tweens::Kill(images[i].get());
        images[i]->SetLocalScale({0, 0, 0});
        engine::DOScale(images[i].get(), 1, 2 * d)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(d * static_cast<float>(i + 1) / k * 1.5f);
    }
    if (textDescription) {
        engine::Tweens::Kill(textDescription.get());
        textDescription->SetLocalScale({0, 0, 0});
        // The factor 7 does not follow the number of pictures: with the defaults the text starts
        // at 2.1 seconds, when six pictures have already begun.
        engine::DOScale(textDescription.get(), 1, 2 * d).SetEase(engine::Ease::OutBack).SetDelay(d * 7 / k * 1.5f);
    }
}

void MissionPassPanelInfo::OnExit() {
    // The close button and other callers may both ask to close; after the overlay is off there is
    // nothing left to do.
    if (!IsOpen()) return;
    if (auto* custom = gameObject()->GetComponent<MallPassPanelInfoCustom>()) custom->OnExit();
    for (auto& image : images)
        if (image) engine::Tweens::Kill(image.get());
    // The text may still be waiting for its turn, and must not start growing during the fade.
    if (textDescription) engine::Tweens::Kill(textDescription.get());
    engine::Ref<engine::Image> overlay(imageOverlay.get());
    engine::DOFade(imageOverlay.get(), 0, AnimationDuration / (std::max(0.01f, AnimationDurationDiff) * 3))
        .OnComplete([overlay] {
            if (overlay) overlay->gameObject()->SetActive(false);
        });
}

void MissionPassPanelInfo::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<MissionPassPanelInfo>();
    ctx.Part<engine::Image>(fields, "overlay", p, [p](engine::Image* i) { p->imageOverlay = i; });
    ctx.Part<engine::RectTransform>(fields, "description", p,
                                    [p](engine::RectTransform* t) { p->textDescription = t; });
    ctx.Part<engine::Button>(fields, "buttonClose", p, [p](engine::Button* b) { p->buttonClose = b; });
    if (fields.contains("images") && fields["images"].is_array())
        for (const auto& path : fields["images"]) {
            if (!path.is_string()) continue;
            // Each path gets its own one-field object, because Part takes a field name and not a
            // bare path. Entries that are not strings were skipped above.
            nlohmann::json one = {{"image", path}};
            ctx.Part<engine::RectTransform>(one, "image", p,
                                            [p](engine::RectTransform* t) { p->images.emplace_back(t); });
        }
}

// ---- not enough level ----

void MissionPassPopupNotEnoughLevel::OnEnter(const MissionPassConfigData& data, int levelRequired) {
    engine::Log::Info("MissionPassPopupNotEnoughLevel - OnEnter");
    // Activated before the text is set, so the popup still opens when the layout has no text part.
    gameObject()->SetActive(true);
    if (textMission) textMission->SetText(Text(data, levelRequired));
}

void MissionPassPopupNotEnoughLevel::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                                game::LayoutContext& ctx) {
    auto* p = go->AddComponent<MissionPassPopupNotEnoughLevel>();
    ctx.Part<engine::Text>(fields, "text", p, [p](engine::Text* t) { p->textMission = t; });
    ctx.Part<engine::Button>(fields, "button", p, [p](engine::Button* b) { p->button = b; });
}

}  // namespace MissionPass
