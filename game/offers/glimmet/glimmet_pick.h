#pragma once
// The pick popup's slots and its detail panel, without screens: three slots of one pack each; in a customizable
// offer a slot is bought once two of its items were chosen and confirmed in the detail panel.
//
// Contract:
// - `Fill` resets every slot and the panel's memory (each opening of the popup starts afresh).
// - The panel edits one slot: at most `ConstHandler::MaxSelectedItem` items, only items the pack holds; the first
//   free icon place of the chest takes a new choice. `Confirm` (with two chosen) keeps the choice for that slot
//   only; leaving without a confirm changes no slot.
// - `PurchasePack(slot)` carries that slot's own confirmed items (a customizable slot not confirmed has none to
//   buy), or the whole pack in a fixed offer.
#include <array>
#include <optional>

#include "game/offers/glimmet/glimmet_config.h"

namespace GlimmetPlugin {

class PickState {
  public:
    static constexpr int kSlots = 3;
    struct Slot {
        std::optional<PackDto> pack;
        bool isConfirmed = false;
        PackDetailDto chosen;  // the confirmed items (customizable offers)
    };

    void Fill(const std::array<std::optional<PackDto>, kSlots>& packs, bool isCustomizable);
    const Slot& At(int slot) const { return _slots[static_cast<size_t>(slot)]; }
    bool IsCustomizable() const { return _isCustomizable; }
    // A slot that can be bought now.
    bool IsReady(int slot) const;
    std::optional<PackDto> PurchasePack(int slot) const;

    // Detail panel.
    bool OpenDetail(int slot);
    bool IsDetailOpen() const { return _editing >= 0; }
    int EditingSlot() const { return _editing; }
    // Flips item `item`; false when nothing changed (a third choice, an item the pack lacks, a fixed offer).
    bool Tap(int item);
    bool IsSelected(int item) const { return _selected[static_cast<size_t>(item)]; }
    int SelectedCount() const;
    // 1 or 2: the chest's icon place of a chosen item; 0 when not in the chest.
    int IconPlace(int item) const { return _place[static_cast<size_t>(item)]; }
    bool CanConfirm() const { return SelectedCount() >= ConstHandler::MaxSelectedItem; }
    bool Confirm();
    void ExitDetail();

    // The chest-info popup: toggles on the same slot, moves to another one.
    void ToggleChestInfo(int slot);
    void HideChestInfo() { _infoShown = false; }
    bool IsChestInfoShown() const { return _infoShown; }
    int ChestInfoSlot() const { return _infoSlot; }

  private:
    void ClearPanel();
    std::array<Slot, kSlots> _slots;
    bool _isCustomizable = false;
    int _editing = -1;
    std::array<bool, PackDetailDto::kCount> _selected{};
    std::array<int, PackDetailDto::kCount> _place{};
    bool _infoShown = false;
    int _infoSlot = 0;
};

}  // namespace GlimmetPlugin
