#pragma once
// The game's generic upgrade ladder over the template's base upgrade: an array of stages of type T in stage order.
//
// Contract: stage look-ups never read outside the array. `GetCurrentStage` with `UpgradeLevel` out of range first
// clamps it to the last stage (logging "[Perks]: Perk level is out of range!"); `UpgradeStage` at the last stage
// does nothing and raises nothing.
#include <vector>

#include "engine/core/log.h"
#include "engine/template/upgrade.h"

namespace game {

template <typename T>
class Upgrade : public engine::BaseUpgrade {
  public:
    // The ladder, in stage order (not empty in authored data).
    std::vector<T> upgrades;

    const std::vector<T>& Upgrades() const { return upgrades; }
    int StageCount() const override { return static_cast<int>(upgrades.size()); }
    const engine::UpgradeStageBase* StageAt(int i) const override { return GetStage(i); }

    // The stage at `UpgradeLevel` (null only for an empty ladder).
    const T* GetCurrentStage() {
        if (upgrades.empty()) return nullptr;
        if (UpgradeLevel < 0 || UpgradeLevel >= StageCount()) {
            UpgradeLevel = StageCount() - 1;
            engine::Log::Warning("[Perks]: Perk level is out of range!");
        }
        return &upgrades[UpgradeLevel];
    }
    // The stage after the current one, or null past the end.
    const T* GetNextStage() const { return GetStage(UpgradeLevel + 1); }
    // The stage at i, or null outside the ladder.
    const T* GetStage(int i) const { return i >= 0 && i < StageCount() ? &upgrades[static_cast<size_t>(i)] : nullptr; }
    // One stage up when there is a next stage; raises OnUpgraded(false).
    void UpgradeStage() override {
        if (!GetNextStage()) return;
        ++UpgradeLevel;
        OnUpgraded.Raise(false);
    }
    // Developer shortcut for `UpgradeStage`.
    void TestUpgrade() { UpgradeStage(); }
};

}  // namespace game
