#pragma once
// The amounts of a reward record that are not zero, by field name: the reward trace and the ledger's entries.
#include "game/core/config/animate_resource.h"
#include "nlohmann/json.hpp"

namespace game {

nlohmann::json RewardFields(const AnimateResource& r);

}  // namespace game
