#pragma once
// What the team functions accept from a client: a team's name and required level, and the notice mail a removed
// member gets. Every check throws a `BackendError` the caller sees as "invalid-argument".
#include <cstdint>
#include <string>

#include "services/backend/wire_value.h"

namespace services::backend {

// Longest team name, in characters (the game's form allows the same).
inline constexpr size_t kMaxTeamNameChars = 20;
// Highest level a team may require.
inline constexpr int64_t kMaxLevelRequired = 50;

// The name trimmed of white space at both ends: refused when empty, longer than `kMaxTeamNameChars`, not valid
// UTF-8, or holding markup ('<', '>') or control characters.
std::string CheckedTeamName(const Json& name);
// The required level as the whole-number text the team keeps ("0" when absent); refused unless 0..kMaxLevelRequired.
std::string CheckedLevelRequire(const Json& data);
// The parsed required level of a team document (0 when absent or unreadable).
int64_t TeamLevelRequire(const Json& guild);
// The removed member's notice: no gifts, the remover's name, the team's name for the template.
Json KickMemberMail(const std::string& memberId, const std::string& senderUid, const std::string& senderName,
                    const std::string& guildName, int64_t nowNanos);

}  // namespace services::backend
