/*
 * Answers cost-class look-ups through one shared helper, builds the double pack's reward and
 * registers the reset of the one writable threshold.
 */
#include "game/core/config/constant.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace game {

namespace {
// A new process (and every test) starts with the built-in threshold.
engine::StaticReset resetCloudQuestStart{[] { Constant::Level::LEVEL_CLOUD_QUEST_START = 46; }};

// `find` keeps an unknown class apart from a stored value: in `PropIncomeValue` class 4 gives 9,
// while class 12 is logged and gives 0.
int LookUp(const std::map<int, int>& table, int cost) {
    auto it = table.find(cost);
    if (it != table.end()) return it->second;
    engine::Log::Error("Constant: no value for prop cost " + std::to_string(cost));
    return 0;
}
}  // namespace

int Constant::GetPropIncomeValue(int cost) { return LookUp(PropIncomeValue, cost); }

int Constant::GetInGameCoinReceiveValue(int cost) { return LookUp(InGameCoinReceiveValue, cost); }

AnimateResource Constant::ShopBundle::ShopDoublePack() {
    AnimateResource r;
    r.Coin = DOUBLE_PACK_COIN;
    r.Growth = 1;
    r.Freeze = 1;
    r.Compass = 1;
    r.Magnet = 1;
    return r;
}

}  // namespace game
