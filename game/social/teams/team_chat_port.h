#pragma once
// What the team manager and the team screen ask of the team chat, which sits above them (the chat reads the team
// manager). The chat fills it at start-up; unfilled, the chat parts do nothing and a team-offer post answers false.
#include <functional>
#include <string>

#include "game/core/ports/port.h"

namespace engine {
class GameObject;
}

namespace Plexa {

struct GuildInfoAdvance;

enum class TeamNotice { Join, Left };

class TeamChatPort : public game::Port<TeamChatPort> {
  public:
    // Listens to the player's team channel (the team from the user document).
    virtual void SetUpChat() {}
    virtual void Disconnected() {}
    // Empties the chat view and forgets the channel's history position.
    virtual void ClearAll() {}
    // Posts the display name followed by " joined the team" / " left the team".
    virtual void SendNotification(TeamNotice /*notice*/) {}
    virtual void SetLastTimeSeen() {}
    // Name and badge of the chat header; also refreshes the view.
    virtual void UpdateUI(const GuildInfoAdvance* /*team*/) {}
    virtual void SendPublicTeamOfferMessage(const std::string& /*key*/, const std::string& /*purchaseId*/,
                                            std::function<void(bool)> callback) {
        if (callback) callback(false);
    }
    // Shows or hides the chat view placed inside the in-team panel under `panel`.
    virtual void ShowChatView(engine::GameObject* /*panel*/, bool /*show*/) {}
};

}  // namespace Plexa
