#pragma once
// What the chat asks of the folders above it (the team manager, the mailbox). Start-up or the teams folder fills
// them; unfilled, the player has no team information and the mailbox count fails (no life request is sent).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/value.h"
#include "game/core/ports/port.h"

namespace Plexa {

// What the chat shows of the player's team.
struct ChatTeamMember {
    std::string uid;
    std::string name;
    engine::Value::Map moreInfo;
};
struct ChatTeamInfo {
    std::string id;
    std::string name;
    std::string badgeId;
    std::vector<ChatTeamMember> members;
    const ChatTeamMember* Member(const std::string& uid) const;
};

class ChatTeamPort : public game::Port<ChatTeamPort> {
  public:
    // The team manager's copy of the player's team; none until loaded.
    virtual std::optional<ChatTeamInfo> TeamInfo() { return std::nullopt; }
    // Asks the team screen to load the team's info for the chat panel (answered through `ChatTeamView::UpdateUI`).
    virtual void LoadGuildInfoView() {}
    // The player gave one help (the server counts it; the manager refreshes its copy).
    virtual void OnAddHelp() {}
    // A teammate joined or left (a notice in the chat): the team is read afresh, members and score.
    virtual void OnMembersChanged() {}
};

class ChatMailPort : public game::Port<ChatMailPort> {
  public:
    // Counts the life gifts waiting in the mailbox: callback(success, count).
    virtual void GetDonateLive(std::function<void(bool, int)> callback) {
        if (callback) callback(false, 0);
    }
};

}  // namespace Plexa
