/*
 * Holds the popup's choices: `Fill` sets the slots, `OpenDetail` starts editing one, `Tap` changes
 * the panel's selection and `Confirm` copies it into the slot, where `PurchasePack` reads it. The
 * panel is open while `_editing` is 0 or more.
 */
#include "game/offers/glimmet/glimmet_pick.h"

#include <algorithm>

namespace GlimmetPlugin {

void PickState::Fill(const std::array<std::optional<PackDto>, kSlots>& packs, bool isCustomizable) {
    _isCustomizable = isCustomizable;
    for (int i = 0; i < kSlots; ++i) _slots[static_cast<size_t>(i)] = Slot{packs[static_cast<size_t>(i)], false, {}};
    ClearPanel();
    _infoShown = false;
}

void PickState::ClearPanel() {
    _editing = -1;
    _selected.fill(false);
    _place.fill(0);
}

bool PickState::IsReady(int slot) const {
    if (slot < 0 || slot >= kSlots || !At(slot).pack) return false;
    return !_isCustomizable || At(slot).isConfirmed;
}

std::optional<PackDto> PickState::PurchasePack(int slot) const {
    if (!IsReady(slot)) return std::nullopt;
    PackDto pack = *At(slot).pack;
    // The slot's own choice: another slot's later confirm never changes what this one sells.
    if (_isCustomizable) pack.packDetail = At(slot).chosen;
    return pack;
}

int PickState::SelectedCount() const { return static_cast<int>(std::count(_selected.begin(), _selected.end(), true)); }

// Replays a confirmed choice in index order, so icon places can change: freeze tapped before
// magnet reopens with magnet at 1 and freeze at 2.
bool PickState::OpenDetail(int slot) {
    if (!_isCustomizable || slot < 0 || slot >= kSlots || !At(slot).pack) return false;
    ClearPanel();
    _editing = slot;
    _infoShown = false;
    // A confirmed slot shows its remembered choice.
    if (At(slot).isConfirmed)
        for (int i = 0; i < PackDetailDto::kCount; ++i)
            if (At(slot).chosen[i]) Tap(i);
    return true;
}

bool PickState::Tap(int item) {
    if (_editing < 0 || item < 0 || item >= PackDetailDto::kCount) return false;
    const size_t i = static_cast<size_t>(item);
    if (!At(_editing).pack->packDetail[item]) return false;
    if (_selected[i]) {
        _selected[i] = false;
        _place[i] = 0;
        return true;
    }
    // Tested after the deselect above, so a full chest still lets a chosen item go.
    if (SelectedCount() >= ConstHandler::MaxSelectedItem) return false;
    // With places 1 and 2 taken, dropping the first leaves 2, and the next choice gets 1 again.
    const bool firstTaken = std::find(_place.begin(), _place.end(), 1) != _place.end();
    _selected[i] = true;
    _place[i] = firstTaken ? 2 : 1;
    return true;
}

bool PickState::Confirm() {
    if (_editing < 0 || !CanConfirm()) return false;
    Slot& s = _slots[static_cast<size_t>(_editing)];
    // Emptied first, or items of an earlier confirm would stay beside the new two.
    s.chosen = {};
    for (int i = 0; i < PackDetailDto::kCount; ++i)
        if (_selected[static_cast<size_t>(i)]) s.chosen[i] = s.pack->packDetail[i];
    s.isConfirmed = true;
    ClearPanel();
    return true;
}

void PickState::ExitDetail() { ClearPanel(); }

void PickState::ToggleChestInfo(int slot) {
    _infoShown = slot == _infoSlot ? !_infoShown : true;
    _infoSlot = slot;
}

}  // namespace GlimmetPlugin
