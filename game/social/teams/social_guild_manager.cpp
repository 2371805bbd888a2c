#include "game/social/teams/social_guild_manager.h"

#include "engine/core/log.h"

namespace game {

void SocialGuildManager::SendTeamOfferMessage(const std::string& offerKey, std::function<void(bool)> callback) {
    engine::Log::Info("SocialGuildManager: no team to tell of " + offerKey);
    if (callback) callback(false);
}

}  // namespace game
