/*
 * Restores each upgrade's level from preferences and then stores every later change. Initialise
 * sets the level before it subscribes, so the restore itself is not written back, and OnDestroy
 * drops the subscriptions because the upgrade assets are shared and can outlive the controller.
 */
#include "engine/template/upgrades_controller.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"

namespace engine {

namespace {
Ref<UpgradesController> g_instance;
StaticReset g_reset{[] { g_instance = nullptr; }};
}  // namespace

UpgradesController* UpgradesController::instance() { return g_instance.get(); }

void UpgradesController::Awake() {
    if (!g_instance) g_instance = this;
}

void UpgradesController::OnDestroy() {
    for (auto& [upgrade, token] : subscriptions_) upgrade->OnUpgraded.Unsubscribe(token);
    subscriptions_.clear();
    if (g_instance.get() == this) g_instance = nullptr;
}

std::string UpgradesController::SaveKey(UpgradeType type) {
    return "UpgradeLevel_" + std::to_string(static_cast<int>(type));
}

void UpgradesController::Initialise() {
    if (initialised_) return;
    initialised_ = true;
    for (auto& upgrade : upgrades) {
        if (!upgrade) continue;
        BaseUpgrade* u = upgrade.get();
        int count = u->StageCount();
        int saved = Prefs::GetInt(SaveKey(u->GetUpgradeType()), u->UpgradeLevel);
        // With 3 stages a saved 7 becomes 2 and a saved -1 becomes 0. An empty ladder is handled
        // apart, since clamp needs a lower bound that is not above the upper one.
        u->UpgradeLevel = count > 0 ? std::clamp(saved, 0, count - 1) : 0;
        u->Initialise();
        EventToken token =
            u->OnUpgraded.Subscribe([u](bool) { Prefs::SetInt(SaveKey(u->GetUpgradeType()), u->UpgradeLevel); });
        subscriptions_.emplace_back(u, token);
    }
}

BaseUpgrade* UpgradesController::GetUpgrade(UpgradeType type) const {
    for (const auto& upgrade : upgrades)
        if (upgrade && upgrade->GetUpgradeType() == type) return upgrade.get();
    return nullptr;
}

}  // namespace engine
