#pragma once
// The back end itself: accounts, the document database with its access rules, callable functions and server time,
// behind one request form that both the embedded client and the HTTP server use.
//
// Contract:
// - `Handle(op, request, idToken)` answers {"ok": true, ...} or {"ok": false, "error": text, "code": text}; it never
//   throws. Operations: "auth.anonymous", "auth.customToken", "auth.emailCreate", "auth.emailSignIn",
//   "auth.provider", "auth.refresh", "auth.user", "auth.link", "auth.unlink", "auth.updateProfile", "db.get",
//   "db.query", "db.count", "db.commit", "fn.call", "time".
// - Rules are checked against the caller of `idToken`: a player reads and writes only his own "User" document's
//   private fields (others see "displayName", "country", "profile", "guild", "firebaseUserId"); mail is made only by
//   functions, its recipient may only set "info.isRead" or delete it; chat is created, read and followed only in the
//   caller's own team channel, its sender and times set here, donor lists and help counters kept for the donation
//   function; teams and leaderboards change only through functions; "LevelDesign" documents belong to their "uid".
//   Every refusal is logged
//   ("Backend: refused ...") and answered with code "permission-denied".
// - A commit with preconditions that no longer hold answers code "aborted" (the client's transaction retries).
// - `Listen` answers the query's current result at once and again after every commit that changes it; the callback
//   runs on the thread that committed, under the core's lock, so it must only hand the answer on.
// - All members are safe to call from several threads; the core serialises them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "services/backend/auth_service.h"
#include "services/backend/document_store.h"

namespace services::backend {

int64_t SystemNowNanos();

class BackendCore {
  public:
    BackendCore(std::unique_ptr<IDocumentStore> store, AuthSettings auth,
                std::function<int64_t()> nowNanos = SystemNowNanos);
    ~BackendCore();

    Json Handle(const std::string& op, const Json& request, const std::string& idToken);

    using ListenFn = std::function<void(const Json& answer)>;  // answer: {"ok": true, "docs": [...]}
    // Starts a live query; 0 with `error` set when it is refused.
    int Listen(const Json& query, const std::string& idToken, ListenFn fn, std::string& error);
    void StopListening(int id);
    // Deletes expired documents (the owner calls it now and then).
    int SweepExpired();
    IDocumentStore& store() { return *store_; }

  private:
    struct Caller {
        std::string uid;  // empty when not signed in
    };
    struct Listener {
        std::string uid;
        StoreQuery query;
        ListenFn fn;
        std::string last;  // the last answer sent, to skip unchanged ones
    };

    Json Dispatch(const std::string& op, const Json& request, const Caller& caller);
    Json SessionAnswer(const AuthSession& s);
    Json Get(const Json& request, const Caller& caller);
    Json RunQuery(const StoreQuery& query, const Caller& caller);
    Json Commit(const Json& request, const Caller& caller);
    Json CallFunction(const std::string& name, const Json& data, const Caller& caller);
    void CommitOrThrow(const std::vector<Precondition>& pre, const std::vector<DocumentWrite>& writes);
    void NotifyListeners(const std::vector<DocumentWrite>& writes);
    StoreQuery ParseQuery(const Json& request, const Caller& caller);
    std::optional<Json> Visible(const StoredDocument& doc, const Caller& caller);
    DocumentWrite CheckWrite(const DocumentWrite& write, const Caller& caller, std::vector<Precondition>& pre);
    Json DocumentAnswer(const StoredDocument& doc, const Json& visible);
    [[noreturn]] void Refuse(const std::string& why, const Caller& caller);
    // The caller's team id (its chat channel), "" without one.
    std::string CallerChannel(const Caller& caller);

    // Functions (backend_functions.cpp).
    Json CreateGuild(const Json& data, const Caller& caller);
    Json SendGuildApplication(const Json& data, const Caller& caller);
    Json SendGuildInvitation(const Json& data, const Caller& caller);
    Json ReplyGuildInvitation(const Json& data, const Caller& caller);
    Json ReplyGuildApplication(const Json& data, const Caller& caller);
    Json UpdateGuildMemberRole(const Json& data, const Caller& caller);
    Json UpdateGuildMemberInfo(const Json& data, const Caller& caller);
    Json UpdateGuildInfo(const Json& data, const Caller& caller);
    Json KickGuildMember(const Json& data, const Caller& caller);
    Json LeaveGuild(const Caller& caller);
    Json PushLeaderboardData(const Json& data, const Caller& caller);
    Json GetRank(const Json& data, const Caller& caller);
    Json GetTopRanks(const Json& data, const Caller& caller);
    Json GetAroundPlayers(const Json& data, const Caller& caller);
    Json CheckUserProvider(const Json& data, const Caller& caller);
    Json DeleteAccount(const Caller& caller);
    Json GenerateAccessToken(const Json& data, const Caller& caller);
    Json DonateHelpRequest(const Json& data, const Caller& caller);
    Json SendTeamOfferReward(const Json& data, const Caller& caller);
    // Team helpers.
    StoredDocument CallerGuild(const Caller& caller, bool mustBeAdmin);
    void RemoveMember(StoredDocument& guild, const std::string& uid, std::vector<DocumentWrite>& writes);
    Json BoardOf(const std::string& leaderboardId);
    // The game's level count (the highest stored progress a leaderboard takes).
    int64_t LevelCount();
    std::vector<StoredDocument> BoardEntries(const std::string& leaderboardId, const std::string& filterValue,
                                             int limit);
    int64_t RankOf(const std::string& leaderboardId, const Json& entry, bool filtered);

    std::unique_ptr<IDocumentStore> store_;
    std::function<int64_t()> now_;
    AuthService auth_;
    std::recursive_mutex mutex_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace services::backend
