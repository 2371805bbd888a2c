#pragma once
// `CloudFunctionManager`: calls the back end's server functions by name, with an optional short answer cache
// (`CachingManager`) and a guard that refuses the same call (name and parameters) while the first is less than one
// second of real time old. The callback (may be absent) is called exactly once on the main thread: before `Call`
// returns for the not-ready answer, a cached answer and a refusal; later for a call that went out.
//
// Cache keys carry each parameter's name and value ("prefix#name=value"; "\", "#" and "=" escaped), so two calls
// that differ in any name or value never share an entry.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/io/value.h"

namespace Plexa {

// The names of the server functions.
struct CloudFunction {
    static constexpr const char* DELETE_ACCOUNT = "deleteAccount";
    static constexpr const char* CHECK_USER_PROVIDER = "checkUserProvider";
    static constexpr const char* PUSH_LEADERBOARD = "pushLeaderboardData";
    static constexpr const char* GET_RANK = "getRank";
    static constexpr const char* GET_AROUND_PLAYERS = "getAroundPlayers";
    static constexpr const char* GET_TOP_RANKS = "getTopRanks";
    static constexpr const char* CREATE_GUILD = "createGuild";
    static constexpr const char* SEND_GUILD_APPLICATION = "sendGuildApplication";
    static constexpr const char* REPLY_GUILD_APPLICATION = "replyGuildApplication";
    static constexpr const char* SEND_GUILD_INVITATION = "sendGuildInvitation";
    static constexpr const char* REPLY_GUILD_INVITATION = "replyGuildInvitation";
    static constexpr const char* UPDATE_GUILD_MEMBER_ROLE = "updateGuildMemberRole";
    static constexpr const char* UPDATE_GUILD_MEMBER_INFO = "updateGuildMemberInfo";
    static constexpr const char* UPDATE_GUILD_INFO = "updateGuildInfo";
    static constexpr const char* UPDATE_GUILD_SHARED_DATA = "updateGuildSharedData";
    static constexpr const char* SEND_MAIL = "sendMail";
    static constexpr const char* GET_PROVIDER_USER = "getProviderUser";
    static constexpr const char* KICK_GUILD_MEMBER = "kickGuildMember";
    static constexpr const char* LEAVE_GUILD = "leaveGuild";
};

// The failure texts the social clients report.
struct ErrorMessage {
    static constexpr const char* FIREBASE_ERROR = "Firebase error.";
    static constexpr const char* FUNCTION_ERROR = "Function error.";
    static constexpr const char* USER_NOT_FOUND = "User not found.";
    static constexpr const char* USER_LOAD_FAILED = "User load failed.";
    static constexpr const char* UNAUTHENTICATED = "Un-authenticated.";
    static constexpr const char* USER_NO_GUILD = "User has no guild.";
    static constexpr const char* SEARCH_GUILD_FAILED = "Search guild failed.";
    static constexpr const char* CREATE_GUILD_FAILED = "Create guild failed.";
    static constexpr const char* LOAD_GUILD_FAILED = "Load guild failed.";
    static constexpr const char* LOAD_GUILD_MEMBERS_FAILED = "Load guild members failed.";
    static constexpr const char* USER_ALREADY_HAS_GUILD = "User has already in a guild.";
    static constexpr const char* LOAD_GUILD_LIST_FAILED = "Load guild list failed.";
    static constexpr const char* LOAD_GUILD_APPLICATION_FAILED = "Load guild application failed.";
    static constexpr const char* LOAD_GUILD_INVITATION_FAILED = "Load guild invitation failed.";
    static constexpr const char* LEADERBOARD_NOT_FOUND = "Leaderboard not found.";
    static constexpr const char* LEADERBOARD_LOAD_FAILED = "Leaderboard load failed.";
    static constexpr const char* LEADERBOARD_LOAD_TOP_RANKS_FAILED = "Leaderboard load top ranks failed.";
    static constexpr const char* LEADERBOARD_LOAD_HISTORY_FAILED = "Leaderboard load history failed.";
    static constexpr const char* LEADERBOARD_LOAD_HISTORY_RANKS_FAILED = "Leaderboard load history ranks failed.";
    static constexpr const char* MAIL_LISTEN_FAILED = "Mailbox listen failed.";
    static constexpr const char* MAIL_STOP_LISTENING_FAILED = "Mailbox stop listening failed.";
    static constexpr const char* MAIL_FETCH_FAILED = "Mailbox fetch failed.";
    static constexpr const char* MAIL_GET_COUNT_FAILED = "Mailbox get mail count failed.";
    static constexpr const char* MAIL_SEND_FAILED = "Mailbox send mail failed.";
};

// Key prefixes of the clients' cached reads (each text is the constant's name).
struct CachingKey {
    static constexpr const char* LEADERBOARD_GET_INFO = "LEADERBOARD_GET_INFO";
    static constexpr const char* LEADERBOARD_LOAD_HISTORY = "LEADERBOARD_LOAD_HISTORY";
    static constexpr const char* LEADERBOARD_LOAD_HISTORY_RANKS = "LEADERBOARD_LOAD_HISTORY_RANKS";
    static constexpr const char* GUILD_GET_INFO = "GUILD_GET_INFO";
    static constexpr const char* GUILD_LOAD_INFO = "GUILD_LOAD_INFO";
    static constexpr const char* GUILD_LOAD_LIST = "GUILD_LOAD_LIST";
    static constexpr const char* GUILD_LOAD_MEMBERS = "GUILD_LOAD_MEMBERS";
    static constexpr const char* GUILD_LOAD_APPLICATIONS = "GUILD_LOAD_APPLICATIONS";
    static constexpr const char* GUILD_LOAD_INVITATIONS = "GUILD_LOAD_INVITATIONS";
    static constexpr const char* MAIL_FETCH = "MAIL_FETCH";
    static constexpr const char* MAIL_COUNT = "MAIL_COUNT";
    static constexpr const char* MAIL_COUNT_WITH_PARAMS = "MAIL_COUNT_WITH_PARAMS";
};

struct CachingInfo {
    int64_t Time = 0;  // device unix seconds when stored
    engine::Value Data;
};

// A client's short memory of answers: an entry answers for `CachingTime` seconds after it was stored.
class CachingManager {
  public:
    bool IsCaching = true;
    int CachingTime = 60;
    std::map<std::string, CachingInfo> Data;

    // `prefix`, then "#value" for each parameter whose value is not none, in the map's order (a '#' or a backslash
    // inside a value is escaped with a backslash); the names are not part of the key.
    static std::string GetCachingKey(const std::string& prefix, const std::optional<engine::Value::Map>& parameters);
    bool InCaching(const std::string& key) const;
    void Save(const std::string& key, engine::Value data);
    // Every entry whose key (white space at both ends ignored) starts with `prefix`; all with an empty prefix.
    void Clear(const std::string& prefix = "");
    // The cached answer (none unless `InCaching`).
    const engine::Value* Get(const std::string& key) const;
};

struct CloudFunctionCallback {
    bool Success = false;
    std::optional<std::string> Exception;  // the failure's message; none on success (and for a cancelled call)
    engine::Value Result;
    std::string Code = {};  // the back end's code of a refusal ("already-exists", ...), else empty
};

class CloudFunctionManager : public engine::Component {
  public:
    static constexpr float LIMIT_DELAY_TIME = 1.0f;

    static CloudFunctionManager* instance();

    void Awake() override;
    void OnDestroy() override;

    void Call(const std::string& funcName, const std::optional<engine::Value::Map>& parameters,
              const std::shared_ptr<CachingManager>& caching,
              std::function<void(const CloudFunctionCallback&)> callback);

  private:
    // Keys of the calls started during the last `LIMIT_DELAY_TIME` real seconds, with their start time.
    std::vector<std::pair<std::string, double>> _callingFunctions;
};

}  // namespace Plexa
