#pragma once
// The endless slot sequence of the chain offer, without any screen: the packs follow the configured order (the
// fixed ids once, then the loop ids for ever), each pack gives its buy slot (slot 0, when it has one) and then its
// free slots 1..n. The chain shows `places` consecutive slots; only the first can be claimed; a claim moves the
// first position one slot on and brings the next slot of the sequence in at the end.
//
// Contract:
// - Works only on a configuration `FerrowManager::IsCorrectConfigFormat` accepted (non-empty order lists, ids inside
//   the pack list, every pack with a slot), so no step indexes past a list.
// - bgId grows by one per slot and wraps at `totalHighestBgAmount`; a layout's picture is bgId modulo its own count.
// - The first position is read from and written to the saved status ("Fw_firstPackStatusInfo"); the next
//   position lives only in memory.
#include <string>
#include <vector>

#include "game/offers/ferrow/ferrow_config.h"

namespace FerrowPlugin {

// One reward as a slot shows it.
struct RewardItemInSlot {
    bool isSpecialObj = false;
    std::string rewardName;
    int amount = 0;
    bool isMinuteComponent = false;
    bool isShowInfinite = false;
    bool operator==(const RewardItemInSlot&) const = default;
};

// The rewards a slot record shows: amounts of 0 or less left out; a reward whose event is not valid shows its
// replacement.
std::vector<RewardItemInSlot> CountRewardInSlot(const EndlessSlotDto& slot,
                                                const std::vector<EventValidation>& validations);

class PackChain {
  public:
    // One place of the chain: which slot of the sequence it shows.
    struct Place {
        int packId = 0;
        int slotId = 0;  // 0 = buy slot, k = free slot k
        int bgId = 0;
        bool operator==(const Place&) const = default;
    };

    // Takes the configuration and the saved first position; lays the chain out.
    void Init(const FerrowEventConfig& config, int totalHighestBgAmount, int places);
    const std::vector<Place>& Places() const { return places_; }
    const PackStatusInfoDto& First() const { return first_; }
    const PackStatusInfoDto& Next() const { return next_; }
    const FerrowEventConfig& Config() const { return config_; }
    // The record a place shows.
    const EndlessSlotDto* SlotOf(const Place& place) const;

    // A claim of the first place: the first position moves on (and is saved); the slot that enters at the end is
    // returned; the next position moves on.
    Place Advance();

    // Steps a position to the next pack of the order (slot id and bgId left to the caller).
    void IncreasePackIdAndCheckConfigLoop(PackStatusInfoDto& position) const;
    // Moves a position one slot on (next pack after the last free slot; bgId wraps).
    void HandleIncreaseIndexWhenChangeData(PackStatusInfoDto& position) const;

  private:
    bool HasBuySlot(int packId) const;
    int FreeCount(int packId) const;
    int EntrySlot(int packId) const { return HasBuySlot(packId) ? 0 : 1; }
    void Normalize(PackStatusInfoDto& position) const;
    void SetDataToUI();

    FerrowEventConfig config_;
    int totalHighestBgAmount_ = 1;
    int placeCount_ = 0;
    PackStatusInfoDto first_;
    PackStatusInfoDto next_;
    std::vector<Place> places_;
};

}  // namespace FerrowPlugin
