/*
 * Keeps a sliding window of offer slots over an endless sequence of packs: the fixed packs once,
 * then the loop packs repeatedly. Two cursors share the same stepping rules, first_ for the front
 * of the window and next_ for the slot that enters behind it. Init loads the saved front and
 * SetDataToUI rebuilds the window and next_ from it, so Advance has to save first_ alone. Init
 * must run before the other chain methods, as they read its configuration.
 */
#include "game/offers/ferrow/ferrow_chain.h"

namespace FerrowPlugin {

std::vector<RewardItemInSlot> CountRewardInSlot(const EndlessSlotDto& slot,
                                                const std::vector<EventValidation>& validations) {
    std::vector<RewardItemInSlot> out;
    for (const EndlessReward& r : slot.rewardList) {
        // A line without a positive amount is dropped before its replacement is considered.
        if (r.amount <= 0) continue;
        bool inEvent = true;
        if (!r.eventName.empty())
            for (const EventValidation& v : validations)
                if (v.eventName == r.eventName && !v.isValid) inEvent = false;
        RewardItemInSlot item;
        item.isSpecialObj = r.isSpecialObject;
        if (inEvent) {
            item.rewardName = r.name;
            item.amount = r.amount;
            item.isMinuteComponent = r.name.find("Time") != std::string::npos;
            item.isShowInfinite = item.isMinuteComponent && !r.notInfinite;
        } else {
            item.rewardName = r.replaceReward;
            item.amount = r.replaceAmount;
            // The search is case-sensitive. Unlike the branch above, notInfinite has no say for a
            // replacement.
            item.isMinuteComponent = item.isShowInfinite = r.replaceReward.find("Time") != std::string::npos;
        }
        out.push_back(std::move(item));
    }
    return out;
}

// packId indexes the list unchecked here and in FreeCount, so callers must pass one the
// configuration holds.
bool PackChain::HasBuySlot(int packId) const { return config_.endlessList[packId].HasBuySlot(); }
int PackChain::FreeCount(int packId) const { return config_.endlessList[packId].FreeSlotCount(); }

const EndlessSlotDto* PackChain::SlotOf(const Place& place) const {
    if (place.packId < 0 || place.packId >= static_cast<int>(config_.endlessList.size())) return nullptr;
    const EndlessPackDto& pack = config_.endlessList[place.packId];
    // Slot 0 is the buy slot and free slots count from 1, so slotId 3 reads freeSlotList[2]. The
    // pointer leads into config_ and is valid until Init replaces it.
    if (place.slotId == 0) return pack.buySlot ? &*pack.buySlot : nullptr;
    if (place.slotId > pack.FreeSlotCount()) return nullptr;
    return &pack.freeSlotList[place.slotId - 1];
}

void PackChain::IncreasePackIdAndCheckConfigLoop(PackStatusInfoDto& p) const {
    const auto& fixed = config_.packOrder->fixedPack;
    const auto& loop = config_.packOrder->packLoop;
    const int fixedCount = static_cast<int>(fixed.size());
    ++p.packIdOrderInLoop;
    // With fixed packs 4, 7 and loop packs 1, 2 the order runs 4, 7, 1, 2, 1, 2: stepping past
    // index 3 returns to index 2, not 0. The loop needs at least one pack.
    if (p.packIdOrderInLoop >= fixedCount + static_cast<int>(loop.size()) || p.packIdOrderInLoop < 0) {
        p.packIdOrderInLoop = fixedCount;
        p.packId = loop[0];
    } else if (p.packIdOrderInLoop < fixedCount) {
        p.packId = fixed[p.packIdOrderInLoop];
    } else {
        p.packId = loop[p.packIdOrderInLoop - fixedCount];
    }
}

void PackChain::HandleIncreaseIndexWhenChangeData(PackStatusInfoDto& p) const {
    ++p.slotId;
    ++p.bgId;
    if (p.slotId > FreeCount(p.packId)) {
        IncreasePackIdAndCheckConfigLoop(p);
        p.slotId = EntrySlot(p.packId);
    }
    // One subtraction is enough because the index grows by one per call.
    if (p.bgId >= totalHighestBgAmount_) p.bgId -= totalHighestBgAmount_;
}

// Makes a position showable without stepping a valid one: slot 4 of a pack with 3 free slots moves
// to the next pack, and slot 0 without a buy slot becomes 1.
void PackChain::Normalize(PackStatusInfoDto& p) const {
    if (p.slotId > FreeCount(p.packId)) {
        IncreasePackIdAndCheckConfigLoop(p);
        p.slotId = EntrySlot(p.packId);
    }
    if (p.slotId == 0 && !HasBuySlot(p.packId)) p.slotId = 1;
}

void PackChain::Init(const FerrowEventConfig& config, int totalHighestBgAmount, int places) {
    config_ = config;
    // Kept at 1 or more because it serves as a modulus.
    totalHighestBgAmount_ = totalHighestBgAmount > 0 ? totalHighestBgAmount : 1;
    placeCount_ = places;
    first_ = DataManager::LoadPackStatusInfo(SlotType::FirstPack);
    SetDataToUI();
}

void PackChain::SetDataToUI() {
    const int packCount = static_cast<int>(config_.endlessList.size());
    const int orderCount = static_cast<int>(config_.packOrder->fixedPack.size() + config_.packOrder->packLoop.size());
    // A saved position this configuration cannot show (another pack list) starts the order again.
    const bool outside = first_.packId >= packCount || first_.packIdOrderInLoop >= orderCount ||
                         first_.bgId >= totalHighestBgAmount_ || first_.slotId < 0 ||
                         (first_.bgId >= 0 && first_.packId < 0);
    // This test has to come before the pack lookups below, which index the list by packId. A
    // negative bgId also starts the order from the first fixed pack.
    if (first_.bgId < 0 || outside) {
        first_ = {false, 0, config_.packOrder->fixedPack[0], 0, 0};
    }
    if (first_.slotId == 0 && !HasBuySlot(first_.packId)) first_.slotId = 1;
    if (first_.slotId > FreeCount(first_.packId)) Normalize(first_);

    PackStatusInfoDto w = first_;
    w.isDoneFixedLoop = false;
    int j = 0;
    int s = w.slotId;
    places_.clear();
    for (int i = 0; i < placeCount_; ++i) {
        // j is the window index at which the current pack began. From slot 2 of a pack with 3 free
        // slots, followed by a pack entered at slot 0, the window shows 2, 3, 0, 1.
        s = i + w.slotId - j;
        if (s > FreeCount(w.packId)) {
            IncreasePackIdAndCheckConfigLoop(w);
            w.slotId = EntrySlot(w.packId);
            s = w.slotId;
            j = i;
        }
        places_.push_back({w.packId, s, (i + first_.bgId) % totalHighestBgAmount_});
    }
    // Holds the last slot shown, from which next_ continues below.
    w.slotId = s;

    next_.packIdOrderInLoop = w.packIdOrderInLoop;
    next_.packId = w.packId;
    next_.isDoneFixedLoop = w.isDoneFixedLoop;
    // The window can be longer than the set of backgrounds, so the wrap repeats: 3 plus 5 places
    // with 4 backgrounds goes 8, 4, 0.
    next_.bgId = first_.bgId + placeCount_;
    while (next_.bgId >= totalHighestBgAmount_) next_.bgId -= totalHighestBgAmount_;
    if (w.slotId + 1 <= FreeCount(w.packId)) {
        next_.slotId = w.slotId + 1;
    } else {
        IncreasePackIdAndCheckConfigLoop(next_);
        next_.slotId = EntrySlot(next_.packId);
    }
}

PackChain::Place PackChain::Advance() {
    HandleIncreaseIndexWhenChangeData(first_);
    DataManager::SavePackStatusInfo(first_, SlotType::FirstPack);
    Normalize(next_);
    // Copied before next_ steps on, since the entering place is the one next_ pointed at. Dropping
    // the front and adding this one keeps the window's length.
    const Place entering{next_.packId, next_.slotId, next_.bgId};
    HandleIncreaseIndexWhenChangeData(next_);
    if (!places_.empty()) {
        places_.erase(places_.begin());
        places_.push_back(entering);
    }
    return entering;
}

}  // namespace FerrowPlugin
