#pragma once
// The back end itself: accounts, the document database with its access rules, callable functions and server time,
// behind one request form that both the embedded client and the HTTP server use.
//
// Contract:
// - `Handle(op, request, idToken, address)` answers {"ok": true, ...} or {"ok": false, "error": text, "code": text};
//   it never throws. Operations: "auth.anonymous", "auth.customToken", "auth.emailCreate", "auth.emailSignIn",
//   "auth.provider", "auth.refresh", "auth.user", "auth.link", "auth.unlink", "auth.updateProfile", "db.get",
//   "db.query", "db.count", "db.commit", "fn.call", "time", "store.record".
// - Rules (backend_rules.cpp) are checked against the caller of `idToken`: a player reads and writes only his own
//   "User" document's private fields (others see "displayName", "country", "profile", "guild", "firebaseUserId", and
//   queries on the other fields see only the caller's own document); mail is made only by functions, its recipient
//   may only set "info.isRead" or delete it; chat is written, read and followed only in a team channel the caller is
//   a member of, its sender and times set here; a team's private data is for its members; teams and leaderboards
//   change only through functions; "LevelDesign" documents belong to their "uid". Every refusal is logged ("Backend:
//   refused ...") and answered with code "permission-denied". Queries name only the indexed fields of
//   `QueriedFields()`; an inequality filter without an order is ordered by its field.
// - A commit with preconditions that no longer hold answers code "aborted" (the client's transaction retries); a
//   store that cannot be read or written answers "unavailable", never an empty answer.
// - Password checks run outside the core's lock, limited per account and per address with a growing delay
//   (code "too-many-requests").
// - `Listen` answers the query's current result at once ({"docs": [...]}) and after every commit that changes it
//   only what changed: {"added": [docs], "modified": [docs], "removed": [ids]} and, when its order changed,
//   "at": [[index, id]...] (where the new documents go, when the others kept their order) or "ids" (the whole
//   order); `LiveAnswer` (backend_client.h) puts the whole answer back together. Listeners are found by an index on
//   their collection and equality filters, and by the documents of their last answer; a stream ends with an
//   "unauthenticated" answer when its token expires. With `SetNotifyOffThread(true)` (the server) a commit only records
//   what it wrote and returns: the answers are computed on a thread of the core's own, on a reader connection of its
//   own, so no commit or request waits for them; otherwise (embedded) inline, after the commit. Callbacks must only
//   hand the answer on.
// - All members are safe to call from several threads; the core serialises store access, or gives a request a
//   connection of its own (readers; writers on PostgreSQL).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "services/backend/attempt_limiter.h"
#include "services/backend/auth_service.h"
#include "services/backend/document_store.h"
#include "services/backend/rank_index.h"

namespace services::backend {

int64_t SystemNowNanos();

class BackendCore {
  public:
    BackendCore(std::unique_ptr<IDocumentStore> store, AuthSettings auth,
                std::function<int64_t()> nowNanos = SystemNowNanos);
    ~BackendCore();

    Json Handle(const std::string& op, const Json& request, const std::string& idToken,
                const std::string& address = "");

    // One answer to a live query ({"ok": true, "docs": [...]}, or a change), shared by every listener it is the
    // same for: its stream text is made once, whoever asks first.
    class ListenAnswer {
      public:
        explicit ListenAnswer(Json answer) : state_(std::make_shared<State>(std::move(answer))) {}
        const Json& value() const { return state_->json; }
        operator const Json&() const { return state_->json; }
        // "data: <answer>\n\n".
        std::shared_ptr<const std::string> Event() const;

      private:
        struct State {
            explicit State(Json j) : json(std::move(j)) {}
            Json json;
            std::once_flag once;
            std::shared_ptr<const std::string> event;
        };
        std::shared_ptr<State> state_;
    };
    using ListenFn = std::function<void(const ListenAnswer& answer)>;
    // Starts a live query; 0 with `error` (and `code`) set when it is refused.
    int Listen(const Json& query, const std::string& idToken, ListenFn fn, std::string& error,
               std::string* code = nullptr);
    // Ends a live query; no answer reaches its callback once this returns.
    void StopListening(int id);
    // Ends a live query without waiting for the answers being computed (a closed stream, from the server's loop);
    // `FinishStops` makes the ends asked so far final, for an owner about to go away.
    void StopListeningSoon(int id);
    void FinishStops();
    // The uid behind an identity token: "" for no token, none for an expired or forged one.
    std::optional<std::string> CallerOf(const std::string& idToken);
    void SetNotifyOffThread(bool on);
    // Opens up to `count` reader connections: reads ("db.get", "db.query", "db.count") then run on them, beside
    // commits and outside the core's lock. Without them (or on SQLite in memory) reads take the lock. With one writer
    // connection (SQLite) a "db.commit" checks its writes on one too, and only its store commit takes the lock,
    // gathered with the others waiting for it (`CommitGathered`).
    void EnableReaders(int count);
    // Opens up to `count` writer connections where the engine allows several (PostgreSQL): commits and functions then
    // run on them outside the core's lock, kept apart by row locks and version checks (a function that loses to
    // another's commit runs again, up to 10 times). SQLite keeps its one writer.
    void EnableWriters(int count);
    // Several servers on one database: the commits of the others reach this one's live queries (through the store's
    // change channel), and after a gap in that channel every live query is answered afresh.
    void WatchOtherServers();
    // Ends the live queries whose token has expired (the notifier does it every second).
    void ExpireListeners();
    // Records a purchase the store confirmed for `uid` (what "sendTeamOfferReward" pays for, once).
    void RecordStorePurchase(const std::string& uid, const std::string& transactionId, const std::string& storeId);
    // Each account's level designs are bounded in number and in stored bytes (the sizes of their JSON texts), kept in
    // a server-only record per account ("_quota", id the uid) written in the same commit; a write past a bound
    // answers "resource-exhausted" and stores nothing. Deletes and shrinking writes always go.
    void SetQuota(int64_t documents, int64_t bytes);
    // The document fields queries may name (each has an index made at start).
    static const std::vector<std::string>& QueriedFields();
    // Deletes expired documents (the owner calls it now and then).
    int SweepExpired();
    // Reads the ranks of every board (the operator's and the game's) from the store, so that no player's first look
    // waits for it; a board left out is read on its first look.
    void LoadRanks();
    IDocumentStore& store() { return *store_; }

    // ---- Stream bounds across servers (backend_listeners.cpp) ----
    // With `ShareStreamBounds(true)` (several servers on one database) an account's open live-query streams are
    // counted in the database, one server-only document per key ("_streamLeases", id a hash of the key) holding each
    // server's share with a lease a minute long that the notifier renews; a killed server's share lapses with it.
    // `ReserveSharedStream` answers whether this server may open one more stream for `key` under `limit` across
    // all servers (counted through the document's version, retried); a store that cannot be read or written leaves
    // this server's own count to decide (logged). Off: every answer is yes (the caller keeps its own count).
    void ShareStreamBounds(bool on);
    bool SharesStreamBounds() const { return shareStreams_; }
    bool ReserveSharedStream(const std::string& key, int limit);
    void ReleaseSharedStream(const std::string& key);
    // Gives back this server's whole share at a clean stop, so the others need not wait for its leases to lapse.
    void ReleaseAllSharedStreams();
    // Renews this server's leases, many keys in one transaction (a thread of the core's does it every 20 s, on a
    // writer connection where the engine has them, so it holds up neither commits nor live-query answers).
    void RenewSharedStreams();

  private:
    struct Caller {
        std::string uid;  // empty when not signed in
    };
    struct Listener {
        std::string uid;
        int64_t expires = 0;  // token expiry in seconds; 0: signed out
        StoreQuery query;
        ListenFn fn;
        std::string key;       // the query's text: listeners of one query share its run
        std::string indexKey;  // field and value of the equality filter it is indexed by; empty: none
        bool answered = false;
        // The documents of the last answer in its order, with their versions.
        std::vector<std::pair<std::string, int64_t>> last;
    };
    // The listeners of one collection, by what a written document must hold to concern them.
    struct CollectionListeners {
        std::set<int> unkeyed;                            // no equality filter: every write concerns them
        std::map<std::string, std::set<int>> byEquality;  // IndexKey(field, value)
        std::map<std::string, int> keyedFields;           // field -> how many listeners are indexed by it
        std::map<std::string, std::set<int>> byDocument;  // id -> listeners whose last answer holds it
        bool empty() const { return unkeyed.empty() && byEquality.empty(); }
    };
    // What the answering stage has to do next, gathered from commits and stops.
    struct PendingChanges {
        std::set<std::pair<std::string, std::string>> keys;  // (collection, id); empty id: any of the collection
        bool all = false;                                    // answer every listener afresh
        std::set<std::string> endUids;                       // accounts deleted
        std::set<int> stops;
        std::vector<std::pair<int, Listener>> opens;  // new listeners, answered first
        bool empty() const { return keys.empty() && !all && endUids.empty() && stops.empty() && opens.empty(); }
    };
    using QueryRuns = std::map<std::string, std::vector<StoredDocument>>;
    // What one listener's answer changed, kept for the listeners of the same query, rights and last answer in one
    // pass, which get the same change (and the same text).
    struct AnswerChange {
        std::vector<std::pair<std::string, int64_t>> before, after;  // the documents of the last and the new answer
        std::vector<std::string> indexed, unindexed;                 // documents the listener now holds, or no more
        std::optional<ListenAnswer> answer;                          // none: nothing to send
    };
    using SharedAnswers = std::unordered_map<std::string, AnswerChange>;
    // The team (id and members) behind a chat channel, read once per answer.
    using TeamCache = std::map<std::string, std::optional<std::set<std::string>>>;

    Json Guarded(const std::string& op, const std::function<Json()>& body);
    Caller CallerOrThrow(const std::string& op, const std::string& idToken);
    Json Dispatch(const std::string& op, const Json& request, const Caller& caller);
    Json PasswordOperation(const std::string& op, const Json& request, const std::string& idToken,
                           const std::string& address);
    Json SessionAnswer(const AuthSession& s);
    Json Get(const Json& request, const Caller& caller);
    Json RunQuery(const StoreQuery& query, const Caller& caller);
    Json VisibleDocs(const std::vector<StoredDocument>& found, const Caller& caller);
    int64_t CountQuery(const StoreQuery& query, const Caller& caller);
    std::optional<std::set<std::string>> TeamMembers(const std::string& channel, TeamCache& cache);
    Json Commit(const Json& request, const Caller& caller);
    // `settled`: set when the caller's own precondition no longer holds (another try would fail alike).
    Json CommitChecked(const Json& request, const Caller& caller, bool& settled);
    Json CallFunction(const std::string& name, const Json& data, const Caller& caller);
    void CommitOrThrow(const std::vector<Precondition>& pre, const std::vector<DocumentWrite>& writes);
    // The store commit of a request that holds no lock, on the one writer connection: handed to whichever request
    // thread is committing those already waiting (in one transaction, under the core's lock), or, when none is,
    // committed by this thread with whatever has gathered meanwhile. Returns once its own commit is done.
    CommitResult CommitGathered(const std::vector<Precondition>& pre, const std::vector<DocumentWrite>& writes);
    // Adds the quota record's write (and its precondition) for the caller's level designs among `writes`; throws
    // "resource-exhausted" when they would pass a bound.
    void ChargeQuota(const Caller& caller, std::vector<Precondition>& pre, std::vector<DocumentWrite>& writes);
    // After a store commit of this request: counts it and hands what it wrote to the listeners.
    void Committed(const std::vector<DocumentWrite>& writes);
    void Enqueue(PendingChanges changes);
    // The answering stage: finds the listeners `changes` concern and answers them. Holds `answerMutex_`.
    void AnswerChanges(PendingChanges& changes);
    void Answer(Listener& l, int id, QueryRuns& runs, TeamCache& teams, bool recheck, SharedAnswers* shared = nullptr);
    AnswerChange ChangeOf(const Listener& l, QueryRuns& runs, TeamCache& teams, bool recheck);
    void ApplyChange(Listener& l, int id, const AnswerChange& change);
    // Who reads a query's documents alike: "" every caller, else a text naming the group the caller is in.
    std::string ReadersKey(const StoreQuery& query, const std::string& uid);
    void IndexListener(int id, const Listener& l);
    // Registers a parsed listener and sends its whole answer; false (forgotten) when the store cannot answer.
    void OpenListener(int id, Listener l, QueryRuns& runs, TeamCache& teams, SharedAnswers& shared);
    void EndListener(std::map<int, Listener>::iterator it, const std::string& why);
    void ForgetListener(std::map<int, Listener>::iterator it);
    void NotifierLoop();
    void EndListenersOf(const std::string& uid);
    StoreQuery ParseQuery(const Json& request, const Caller& caller);
    std::optional<Json> Visible(const StoredDocument& doc, const Caller& caller, TeamCache& teams);
    void CheckQueryRights(StoreQuery& query, const Caller& caller);
    // The write as it is stored; server-kept records it implies go to `extra`.
    DocumentWrite CheckWrite(const DocumentWrite& write, const Caller& caller, std::vector<Precondition>& pre,
                             std::vector<DocumentWrite>& extra);
    // The wire form of a document with the data the caller may see (taken over, not copied).
    Json DocumentAnswer(const StoredDocument& doc, Json visible);
    [[noreturn]] void Refuse(const std::string& why, const Caller& caller);

    // Functions (backend_functions.cpp).
    // The level the server holds for a player (0 when it holds none).
    int64_t PlayerLevel(const std::string& uid);
    // How many levels the server saw the player win (0 without a record).
    int64_t WonLevels(const std::string& uid);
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
    // The store ids of the pass ("Setting"/"store" "passStoreIds", else the game's own).
    bool IsPassStoreId(const std::string& storeId) const;
    Json ClaimTeamOffer(const Json& data, const Caller& caller);
    // Server-kept progress (progress_functions.cpp).
    Json SaveProgress(const Json& data, const Caller& caller);
    Json StartLevel(const Json& data, const Caller& caller);
    Json ReportWin(const Json& data, const Caller& caller);
    int64_t MinLevelNanos();
    // The seasonal boards and their running season numbers.
    std::vector<std::pair<std::string, int64_t>> SeasonalBoards();
    // The levels a player won in a board's season, as the server counted them.
    int64_t SeasonWins(const std::string& uid, const std::string& boardId, int64_t seasonNumber);
    // The server's rule functions (the progress tickets, the golden name); none when `name` is not one.
    std::optional<Json> RuleFunction(const std::string& name, const Json& data, const Caller& caller);
    // A profile copy ("moreInfo") of `uid` shows the pass frame only as the server granted it to him.
    void KeepGoldenName(Json& info, const std::string& uid);
    // The player's pass is active: the server granted its frame until a later time than `nowNanos`.
    bool PassActive(const std::string& uid, int64_t nowNanos);
    Json ClaimGoldenName(const Json& data, const Caller& caller);
    // The life gifts waiting in a player's mailbox.
    int64_t WaitingLifeGifts(const std::string& uid);
    // The most members a team may have (the game reads the same number from "Setting"/"guild").
    int64_t MaxMembers();
    // The social client's functions (social_functions.cpp); none for another name.
    std::optional<Json> SocialFunction(const std::string& name, const Json& data, const Caller& caller);
    Json RecordPurchase(const Json& request);
    // The team chest (team_chest_functions.cpp).
    struct ChestContext {
        std::string teamId, name, country, seasonId, docId;
        int64_t joinedAt = 0;  // when the caller joined his team
        Json season;           // the schedule entry
        Json teamMembers = Json::array();
    };
    ChestContext TeamChestContext(const Caller& caller, int64_t graceNanos, const char* fn);
    std::optional<StoredDocument> TeamChestDocument(const ChestContext& c, const Caller& caller, const char* fn);
    Json TeamChestAnswer(const ChestContext& c, const Json& doc, Json extra = Json::object());
    Json TeamChestGet(const Caller& caller);
    Json TeamChestRegister(const Caller& caller);
    Json TeamChestReport(const Json& data, const Caller& caller);
    Json TeamChestClaim(const Json& data, const Caller& caller, bool leaderboard);
    // Team helpers.
    StoredDocument CallerGuild(const Caller& caller, bool mustBeAdmin);
    void RemoveMember(StoredDocument& guild, const std::string& uid, std::vector<DocumentWrite>& writes);
    Json BoardOf(const std::string& leaderboardId);
    // The game's level count (the highest stored progress a leaderboard takes).
    int64_t LevelCount();
    // Ranks (rank_functions.cpp).
    std::vector<StoredDocument> BoardEntries(const std::string& leaderboardId, const std::string& filterValue,
                                             int limit);
    // The stored entry of `uid` on a board (none when it has none).
    std::optional<StoredDocument> BoardEntry(const std::string& leaderboardId, const std::string& uid);

    // Connections a thread leases for one request.
    struct StorePool {
        std::vector<std::unique_ptr<IDocumentStore>> all;
        std::vector<IDocumentStore*> free;
        std::mutex mutex;
        std::condition_variable cv;
    };
    void Fill(StorePool& pool, int count, bool writers);
    Json Pooled(StorePool& pool, IDocumentStore*& slot, const std::function<Json()>& body);

    // Commits waiting for the writer connection (`CommitGathered`).
    struct GatheredCommit {
        PendingCommit commit;
        bool done = false;
    };
    std::mutex gatherMutex_;
    std::condition_variable gatherCv_;
    std::vector<GatheredCommit*> gathered_;
    bool gathering_ = false;  // a thread is committing a gathered batch

    RankIndex ranks_;                        // kept from the commits of `store_`
    std::unique_ptr<IDocumentStore> store_;  // a ReadRouting over the engine
    StorePool readers_, writers_;
    std::function<int64_t()> now_;
    AuthService auth_;
    std::recursive_mutex mutex_;
    // Live queries: their registry and answers, apart from the core's lock (commits never take it).
    std::recursive_mutex answerMutex_;
    std::map<int, Listener> listeners_;
    std::map<std::string, CollectionListeners> index_;
    std::atomic<int> nextListener_{1};
    AttemptLimiter accountAttempts_{5};
    AttemptLimiter addressAttempts_{20};
    // Accounts made per address (signin_limits.cpp): 20, then each further one waits a growing delay.
    AttemptLimiter accountCreations_{20};
    void LimitAccountCreation(const std::string& address);
    // The notifier: what commits wrote since its last pass, and its own reader connection.
    std::atomic<bool> notifyOffThread_{false};
    std::mutex pendingMutex_;
    std::condition_variable pendingCv_;
    PendingChanges pending_;
    bool quit_ = false;
    std::thread notifier_;
    std::unique_ptr<IDocumentStore> notifierReader_;
    // Stream bounds across servers: this server's share per key, its tag in the lease documents.
    std::atomic<int64_t> quotaDocuments_{1000};
    std::atomic<int64_t> quotaBytes_{32LL * 1024 * 1024};
    std::atomic<bool> shareStreams_{false};
    std::string streamTag_;
    std::mutex leaseMutex_;  // this server's shares and their writes
    std::map<std::string, int> ownStreams_;
    std::condition_variable leaseCv_;
    std::thread leaseRenewer_;
    bool WriteStreamLease(const std::string& key, int delta, int limit);
    // The lease document of `key` with this server's share `mine`; none when nobody holds a share any more.
    DocumentWrite LeaseWrite(const std::string& key, const std::optional<StoredDocument>& doc, int mine,
                             int* others = nullptr);
    // Runs `body` on a writer connection of the pool, else on the main one under the core's lock.
    void OnLeaseStore(const std::function<void()>& body);
};

}  // namespace services::backend
