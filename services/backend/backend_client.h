#pragma once
// The game's side of the back end: one client, whether the back end runs inside the game (embedded, the default:
// its database in the data folder) or in a `sandlow-backend` server (JSON over HTTP, live queries over server-sent
// events). services.json chooses: "backend": {"mode": "embedded" | "server" | "off", "host": "127.0.0.1", "port":
// 8787}.
//
// Contract:
// - Every `...Async` answers a task that completes on the main thread, never inside the call: embedded answers
//   complete at the end of the same frame, server answers in a later frame. A failure completes the task with
//   `ok` false and the server's message; nothing throws.
// - The client keeps the signed-in session (identity and refresh token); the identity token is refreshed when the
//   server calls it expired, once, and then the request is sent again.
// - Listener callbacks run on the main thread: first the current answer, then one after every change.
// - Local persistence (on by default): documents read or queried are kept in memory (at most 2,000), and a read
//   that cannot reach the back end answers the kept copy with `fromCache` set. Writes forget their documents.
// - Transactions run their body, then commit with the versions read; on a conflict the body runs again, at most
//   `kMaxTransactionAttempts` times in all.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/io/value.h"
#include "services/backend/wire_value.h"

namespace services::backend {

class BackendCore;
struct AuthSettings;

struct BackendResult {
    bool ok = false;
    std::string error;
    std::string code;
};

struct BackendUser {
    std::string uid;
    std::string email;
    std::string displayName;
    bool isAnonymous = false;
    struct Provider {
        std::string providerId, uid, email;
    };
    std::vector<Provider> providers;
    int64_t creationTimeMs = 0;
    int64_t lastSignInTimeMs = 0;
};

struct AuthResult : BackendResult {
    std::optional<BackendUser> user;
};

struct DocumentSnapshot {
    std::string collection;
    std::string id;
    bool exists = false;
    engine::Value::Map data;
    int64_t version = 0;
    std::string path() const { return collection + "/" + id; }
};

struct DocumentResult : BackendResult {
    DocumentSnapshot doc;
    bool fromCache = false;  // answered from the local cache while the back end could not be reached
};

struct QueryResult : BackendResult {
    std::vector<DocumentSnapshot> docs;
};

struct CountResult : BackendResult {
    int64_t count = 0;
};

struct FunctionResult : BackendResult {
    engine::Value result;
};

struct WriteResult : BackendResult {
    std::string id;  // the generated id of an add
};

// A query: steps as the game names them ("whereEqualTo", "WhereGreaterThan", ..., "orderBy", "orderByDescending",
// "limit", "startAfter").
struct BackendQuery {
    std::string collection;
    struct Filter {
        std::string field, op;
        engine::Value value;
    };
    std::vector<Filter> filters;
    std::vector<std::pair<std::string, bool>> orders;  // field, descending
    int limit = -1;
    std::optional<DocumentSnapshot> startAfter;

    BackendQuery& Where(std::string field, std::string op, engine::Value value);
    BackendQuery& OrderBy(std::string field, bool descending = false);
    BackendQuery& Limit(int n);
    BackendQuery& StartAfter(DocumentSnapshot doc);
    Json ToWire() const;
};

// Writes committed together (at most 400).
class WriteBatch {
  public:
    WriteBatch& Set(const std::string& path, engine::Value::Map data, bool merge = false);
    WriteBatch& Update(const std::string& path, engine::Value::Map fields);
    WriteBatch& Delete(const std::string& path);
    size_t size() const { return writes_.size(); }
    const Json& writes() const { return writes_; }

  private:
    Json writes_ = Json::array();
};

// What a transaction body sees: reads record the version, writes are collected for the commit.
class Transaction {
  public:
    explicit Transaction(class BackendClient& client) : client_(client) {}
    engine::Task<DocumentResult> GetAsync(const std::string& path);
    void Set(const std::string& path, engine::Value::Map data, bool merge = false) {
        batch_.Set(path, std::move(data), merge);
    }
    void Update(const std::string& path, engine::Value::Map fields) { batch_.Update(path, std::move(fields)); }
    void Delete(const std::string& path) { batch_.Delete(path); }
    Json Preconditions() const { return reads_; }
    const WriteBatch& batch() const { return batch_; }

  private:
    BackendClient& client_;
    Json reads_ = Json::array();
    WriteBatch batch_;
};

// The whole answer of a live query, put back together from its events: the first of a stream is whole ("docs"),
// the later ones carry only what changed ("added" and "modified" documents, "removed" ids, and when the order
// changed either "at", the places of the new documents among the others, or "ids", the whole order). A refusal or an
// end passes through and forgets the answer.
class LiveAnswer {
  public:
    // The whole answer after `event`; none for a change that has no whole answer to apply to (logged). A whole
    // answer is kept as it came (shared with the caller, not copied) until the first change to it.
    std::shared_ptr<const Json> Apply(Json event);

  private:
    bool whole_ = false;
    std::shared_ptr<const Json> first_;  // the whole answer not yet taken apart
    std::vector<std::string> order_;
    std::map<std::string, Json> docs_;
};

// How requests reach a back end.
class IBackendTransport {
  public:
    virtual ~IBackendTransport() = default;
    virtual engine::Task<Json> Send(const std::string& op, Json request, std::string idToken) = 0;
    virtual int Listen(Json query, std::string idToken, std::function<void(const Json&)> onAnswer) = 0;
    virtual void StopListening(int id) = 0;
    // The newest identity token, for streams that reconnect.
    virtual void SetIdToken(const std::string&) {}
};

// The embedded back end: a core in this process, answered at the end of the frame.
std::shared_ptr<IBackendTransport> MakeEmbeddedTransport(std::shared_ptr<BackendCore> core);
// How the game's transport reaches a server over TLS.
struct HttpTls {
    bool on = false;
    std::string caFile;  // PEM authorities the server's certificate must chain to; empty: the system's
};
// A `sandlow-backend` server at host:port (HTTPS with `tls.on`, its certificate and host name verified).
std::shared_ptr<IBackendTransport> MakeHttpTransport(const std::string& host, int port, HttpTls tls = {});
// A core over the SQLite file `backend/backend.db` in the data folder, its secret key in `backend/secret_key`; its
// clock runs `timeOffsetSeconds` ahead of the system's.
std::shared_ptr<BackendCore> OpenEmbeddedCore(double timeOffsetSeconds = 0);
// Provider id -> key from a JSON map file (a server's provider_keys.json); empty when the file is missing or bad.
std::map<std::string, std::string> LoadProviderKeys(const std::string& path);
// What `LoadOrCreateSecretKey` does with a key file it cannot use.
enum class KeyDamage {
    Replace,  // set it aside and go on with a new key (the embedded back end: the game must start)
    Refuse,   // leave it in place and answer none (a server: its operator mends it)
};
// The key file beside a server's or the embedded database: 32 random bytes in hex, made on first use (mode 0600).
// A file that is not a key (32 to 64 letters, no spaces) is never taken as another key: the one key still legible
// in it (surrounding whitespace, or one run of 64 hex digits) is recovered with the file set aside, else `onDamage`
// holds. Each damage is logged with the path.
std::optional<std::string> LoadOrCreateSecretKey(const std::string& path, KeyDamage onDamage = KeyDamage::Replace);
// A deployment's key file {"secret": S, "active": ID, "keys": {ID: KEY, ...}} into `auth` (the guest-proof secret
// and the token signing keys); false with a log line, naming no key, when it is missing or malformed.
bool LoadKeySet(const std::string& path, AuthSettings& auth);
// The store key of the embedded back end (services.json "backend" "storeKey", else `backend/store_key` in the data
// folder, made on first use); none when the back end is not embedded.
std::optional<std::string> EmbeddedStoreKey();
// What "store.record" checks: the store's Ed25519 signature of "uid|transactionId|storeId" (hex) with its private
// key `key` (the hex of a 32-byte seed; "" for a malformed key), and the public key the back end verifies it with
// ("" for a malformed private key).
std::string StorePurchaseSignature(const std::string& key, const std::string& uid, const std::string& transactionId,
                                   const std::string& storeId);
std::string StorePublicKey(const std::string& key);

constexpr int kMaxTransactionAttempts = 5;

class BackendClient {
  public:
    explicit BackendClient(std::shared_ptr<IBackendTransport> transport) : transport_(std::move(transport)) {}
    // The client services.json asks for (embedded unless "mode" is "server"); none when the embedded database
    // cannot be opened.
    static std::shared_ptr<BackendClient> CreateFromSettings();
    // For `ServicePort<BackendClient>`: as above, but an unopenable database falls back to one in memory for this
    // run (logged), leaving the file untouched.
    static std::shared_ptr<BackendClient> CreateLocal();

    // Accounts.
    engine::Task<AuthResult> SignInAnonymouslyAsync();
    engine::Task<AuthResult> SignInWithCustomTokenAsync(std::string token);
    engine::Task<AuthResult> CreateUserWithEmailAsync(std::string email, std::string password);
    engine::Task<AuthResult> SignInWithEmailAsync(std::string email, std::string password);
    // A provider credential: the provider's signed token (and the raw nonce of an Apple sign-in).
    engine::Task<AuthResult> SignInWithProviderAsync(std::string providerId, std::string idToken,
                                                     std::string rawNonce = "");
    engine::Task<AuthResult> LinkProviderAsync(std::string providerId, std::string idToken, std::string rawNonce = "");
    engine::Task<AuthResult> LinkEmailAsync(std::string email, std::string password);
    engine::Task<AuthResult> UnlinkAsync(std::string providerId);
    engine::Task<AuthResult> UpdateDisplayNameAsync(std::string name);
    // The identity token, refreshed first when `forceRefresh`.
    engine::Task<std::optional<std::string>> GetIdTokenAsync(bool forceRefresh);
    void SignOut();
    const std::optional<BackendUser>& CurrentUser() const { return user_; }
    // Raised after every new session of any client (a sign-in, an account made), once the user is current: what
    // waited for a signed-in player (the store's unreported purchases) goes now.
    static engine::Event<const BackendUser&>& OnSignedIn();

    // Documents.
    void SetPersistence(bool on);
    engine::Task<DocumentResult> GetAsync(std::string path);
    engine::Task<QueryResult> QueryAsync(BackendQuery query);
    engine::Task<CountResult> CountAsync(BackendQuery query);
    engine::Task<WriteResult> SetAsync(std::string path, engine::Value::Map data, bool merge = false);
    engine::Task<WriteResult> UpdateAsync(std::string path, engine::Value::Map fields);
    engine::Task<WriteResult> DeleteAsync(std::string path);
    engine::Task<WriteResult> AddAsync(std::string collection, engine::Value::Map data);
    engine::Task<WriteResult> CommitAsync(WriteBatch batch);
    // `body` answers false to decline; the task answers the last commit's result.
    engine::Task<WriteResult> RunTransactionAsync(std::function<engine::Task<bool>(Transaction&)> body);
    // Live query; answers an id for `StopListening` (0 when refused).
    int Listen(BackendQuery query, std::function<void(const QueryResult&)> onAnswer);
    void StopListening(int id);

    // Functions and time.
    engine::Task<FunctionResult> CallAsync(std::string name, engine::Value::Map data);
    engine::Task<int64_t> ServerTimeNanosAsync();
    // The store's report of a paid transaction of the signed-in player, signed with the store's key (the store
    // stand-in's receipt check); a failed result (code "unauthenticated") when no one is signed in, else the back
    // end's answer, so a caller can tell an unreachable back end from a refusal.
    engine::Task<BackendResult> RecordPurchaseAsync(std::string transactionId, std::string storeId,
                                                    std::string storeKey);

    // Low level: one request with the session's token (refreshed once when expired).
    engine::Task<Json> RequestAsync(std::string op, Json request);

  private:
    engine::Task<AuthResult> SessionAsync(std::string op, Json request);
    void Remember(const DocumentSnapshot& doc);
    void Forget(const Json& writes);
    engine::Task<AuthResult> UserAnswerAsync(std::string op, Json request);
    void SetTokens(std::string idToken, std::string refreshToken);

    std::shared_ptr<IBackendTransport> transport_;
    std::string idToken_;
    std::string refreshToken_;
    std::optional<BackendUser> user_;
    bool persistence_ = true;
    std::map<std::string, DocumentSnapshot> cache_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Decoders of the answers (shared with the tests and fuzz targets): an answer of the wrong shape is a failed result
// (code "unavailable"), never an exception.
std::optional<DocumentSnapshot> DecodeSnapshot(const Json& doc);
std::optional<BackendUser> DecodeUser(const Json& user);
QueryResult DecodeQueryAnswer(const Json& answer);
DocumentResult DecodeGetAnswer(const Json& answer);
AuthResult DecodeUserAnswer(const Json& answer);
// As above, an empty snapshot or user for a wrong shape.
DocumentSnapshot SnapshotFromWire(const Json& doc);
BackendUser UserFromWire(const Json& user);

}  // namespace services::backend
