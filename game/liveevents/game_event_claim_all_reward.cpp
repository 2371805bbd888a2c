#include "game/liveevents/game_event_claim_all_reward.h"

#include "engine/core/static_reset.h"

namespace game {

namespace {
engine::Ref<GameEventClaimAllReward> s_instance;
engine::StaticReset s_reset{[] { s_instance = nullptr; }};
}  // namespace

GameEventClaimAllReward* GameEventClaimAllReward::Instance() { return s_instance.get(); }

void GameEventClaimAllReward::Awake() { s_instance = this; }

void GameEventClaimAllReward::OnDestroy() {
    if (s_instance.get() == this) s_instance = nullptr;
}

}  // namespace game
