#pragma once
// `SocialGuildManager`: the player's team as the game's screens see it. The teams subsystem is not in the game
// yet, so no team information is ever loaded: the player has no team and no team-offer message is posted.
#include <functional>
#include <optional>
#include <string>

namespace game {

// What the screens read of the player's team.
struct GuildInfoAdvance {
    std::string badgeId;
};

class SocialGuildManager {
  public:
    // The manager, or null while the teams subsystem is not running (always, for now).
    static SocialGuildManager* instance() { return nullptr; }

    // The player's team information; none until loaded.
    const std::optional<GuildInfoAdvance>& GuildInfo() const { return guildInfo_; }
    // Posts a team-offer chat message for `offerKey` (announcement only: crediting teammates is the back end's
    // job). Without a team nothing is posted and `callback` hears false.
    void SendTeamOfferMessage(const std::string& offerKey, std::function<void(bool)> callback = nullptr);

  private:
    std::optional<GuildInfoAdvance> guildInfo_;
};

}  // namespace game
