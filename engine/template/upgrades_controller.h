#pragma once
// The template's upgrades controller: the list of upgrade assets, looked up by kind, with their levels saved.
//
// Contract:
// - `Initialise` restores each upgrade's saved level (preference key "UpgradeLevel_" + kind number, clamped to the
//   ladder), calls the upgrade's own `Initialise` and from then on stores the level after every `OnUpgraded`.
// - The first controller that wakes is `instance()`; null when none exists.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/template/player_upgrade_stat.h"
#include "engine/template/upgrade.h"

namespace engine {

class UpgradesController : public Component {
  public:
    // The upgrade assets (the game's upgrades database).
    std::vector<std::shared_ptr<BaseUpgrade>> upgrades;
    // The player's per-stage configuration.
    std::shared_ptr<PlayerUpgradeStat> playerUpgradeStat = std::make_shared<PlayerUpgradeStat>();

    // The scene's controller, or null.
    static UpgradesController* instance();

    void Awake() override;
    void OnDestroy() override;
    // Restores saved levels and initialises every upgrade (once; later calls do nothing).
    void Initialise();
    bool isInitialised() const { return initialised_; }
    // The first upgrade of that kind, or null.
    BaseUpgrade* GetUpgrade(UpgradeType type) const;
    template <typename T>
    T* GetUpgrade(UpgradeType type) const {
        return dynamic_cast<T*>(GetUpgrade(type));
    }
    // The first upgrade of that kind as a shared handle (for holders that outlive the controller), or null.
    template <typename T>
    std::shared_ptr<T> GetUpgradeShared(UpgradeType type) const {
        for (const auto& upgrade : upgrades)
            if (upgrade && upgrade->GetUpgradeType() == type) return std::dynamic_pointer_cast<T>(upgrade);
        return nullptr;
    }
    // The preference key of a kind's saved level.
    static std::string SaveKey(UpgradeType type);

  private:
    bool initialised_ = false;
    std::vector<std::pair<BaseUpgrade*, EventToken>> subscriptions_;
};

}  // namespace engine
