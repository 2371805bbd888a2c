#pragma once
// The authored list of upgrades the template's upgrades controller works on.
#include <memory>
#include <vector>

#include "engine/template/upgrade.h"

namespace game {

struct UpgradesDatabase {
    std::vector<std::shared_ptr<engine::BaseUpgrade>> upgrades;
};

}  // namespace game
