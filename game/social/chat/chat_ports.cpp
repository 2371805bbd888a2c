/*
 * Finds a teammate by uid; the pointer refers into members, so it must not outlive the
 * ChatTeamInfo or a change to that vector.
 */
#include "game/social/chat/chat_ports.h"

namespace Plexa {

const ChatTeamMember* ChatTeamInfo::Member(const std::string& uid) const {
    for (const auto& m : members)
        if (m.uid == uid) return &m;
    return nullptr;
}

}  // namespace Plexa
