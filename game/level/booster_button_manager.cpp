/*
 * Keeps one shared map from booster type to button, filled by the buttons and queried by the rest
 * of the game; a static reset swaps in an empty manager.
 */
#include "game/level/booster_button_manager.h"

#include "engine/core/static_reset.h"

namespace game {
namespace {
BoosterButtonManager g_manager;
engine::StaticReset g_reset([] { g_manager = BoosterButtonManager{}; });
}  // namespace

BoosterButtonManager& BoosterButtonManager::I() { return g_manager; }

void BoosterButtonManager::AddButton(BoosterType boosterType, BaseLockableButton* button) {
    if (!button) return;
    auto it = buttons_.find(boosterType);
    // An entry whose reference has gone empty counts as free, so a button created later can take
    // over its type.
    if (it != buttons_.end() && it->second) return;  // the first registered button of a type stays
    buttons_[boosterType] = button;
}

BaseLockableButton* BoosterButtonManager::GetButton(BoosterType boosterType) const {
    auto it = buttons_.find(boosterType);
    return it == buttons_.end() ? nullptr : it->second.get();
}

int BoosterButtonManager::GetTimeRemaining(BoosterType boosterType) const {
    BaseLockableButton* b = GetButton(boosterType);
    return b ? b->GetTimeRemaining() : 0;
}

}  // namespace game
