/*
 * Turns raw client input for a team into values fit to store, and builds the mail document for a
 * removed member. The two checking functions throw on the first rule broken and otherwise return a
 * normalised string, so a caller stores what they return and not what came in. The reader for
 * stored team documents never refuses: it falls back to 0. The functions share no state.
 */
#include "services/backend/team_rules.h"

#include <charconv>

#include "services/backend/auth_service.h"

namespace services::backend {
namespace {

constexpr int64_t kKickMailDays = 30;

// Matches ASCII bytes only, so trimming can never cut into a multi-byte UTF-8 character, whose
// bytes are all 0x80 or above.
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Number of code points, or -1 for bytes that are not UTF-8.
int64_t Utf8Length(const std::string& s) {
    int64_t n = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length. For "é" (C3 A9), 0xC3 >> 5 is 6, so
        // two bytes count as one character; a stray A9 matches no pattern and gives 0.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return -1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
        i += len;
        ++n;
    }
    return n;
}

// The whole text must be consumed: "12a" parses 12 but stops early and returns false. `out` may
// already be overwritten by then, so use it only after true. Blanks and a leading '+' fail, while
// "-5" passes and is left to the caller's range check.
bool ParseWhole(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string CheckedTeamName(const Json& name) {
    if (!name.is_string()) throw BackendError("A team needs a name.", "invalid-argument");
    const std::string& raw = name.get_ref<const std::string&>();
    size_t begin = 0, end = raw.size();
    while (begin < end && IsSpace(static_cast<unsigned char>(raw[begin]))) ++begin;
    while (end > begin && IsSpace(static_cast<unsigned char>(raw[end - 1]))) --end;
    std::string trimmed = raw.substr(begin, end - begin);
    if (trimmed.empty()) throw BackendError("A team needs a name.", "invalid-argument");
    int64_t length = Utf8Length(trimmed);
    // The limit counts code points, so 20 characters may take up to 80 bytes. Invalid UTF-8
    // arrives as -1 and gets the same refusal.
    if (length < 0 || length > static_cast<int64_t>(kMaxTeamNameChars))
        throw BackendError("A team name has at most " + std::to_string(kMaxTeamNameChars) + " characters.",
                           "invalid-argument");
    for (unsigned char c : trimmed)
        if (c == '<' || c == '>' || c < 0x20 || c == 0x7F)
            throw BackendError("A team name cannot hold markup or control characters.", "invalid-argument");
    return trimmed;
}

std::string CheckedLevelRequire(const Json& data) {
    auto it = data.find("levelRequire");
    if (it == data.end() || it->is_null()) return "0";
    int64_t level = -1;
    if (it->is_number_integer()) {
        // Numbers and digit strings both end up in `level`, and the result is printed afresh, so
        // 7, "7" and "007" all return "7". A JSON 7.0 is a float and is refused.
        level = it->get<int64_t>();
    } else if (!it->is_string() || !ParseWhole(it->get<std::string>(), level)) {
        throw BackendError("The required level must be a whole number.", "invalid-argument");
    }
    if (level < 0 || level > kMaxLevelRequired)
        throw BackendError("The required level must lie between 0 and " + std::to_string(kMaxLevelRequired) + ".",
                           "invalid-argument");
    return std::to_string(level);
}

int64_t TeamLevelRequire(const Json& guild) {
    auto it = guild.find("levelRequire");
    int64_t level = 0;
    if (it == guild.end()) return 0;
    if (it->is_number_integer()) return std::max<int64_t>(0, it->get<int64_t>());
    // Unreadable text such as "12a" falls through to 0 even though `level` then holds 12. Negative
    // values are raised to 0.
    if (it->is_string() && ParseWhole(it->get<std::string>(), level)) return std::max<int64_t>(0, level);
    return 0;
}

Json KickMemberMail(const std::string& memberId, const std::string& senderUid, const std::string& senderName,
                    const std::string& guildName, int64_t nowNanos) {
    return {{"uid", memberId},
            {"sender", senderUid},
            {"createdAt", ServerTimeMarker()},
            {"ttl", TimestampWire(nowNanos + kKickMailDays * 86400 * 1'000'000'000LL)},
            {"GiftMails", Json::array()},
            {"info",
             {{"mailType", "kick_member"},
              {"senderName", senderName},
              {"title", "Announcement"},
              {"description", "You has been kicked out of the guild!"},
              {"content", "Dear {displayName},\nYou were kicked out of the guild {guildName}!"},
              {"moreInfo", {{"guildName", guildName}}}}}};
}

}  // namespace services::backend
