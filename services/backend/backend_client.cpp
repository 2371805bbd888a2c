/*
 * Turns typed calls into JSON requests for the transport and decodes each answer into a result
 * struct carrying `ok`, `error` and `code`. Session calls are sent without a token; when they
 * succeed they store the token pair and the user that later requests depend on. Other requests
 * pass through `RequestAsync`, which adds the identity token and can refresh it once. Reads fill
 * an in-memory cache that `GetAsync` may fall back on, and commits drop the paths they wrote.
 * Transactions send the versions they read along with their writes. `LiveAnswer` keeps its own
 * state and rebuilds a live query's whole answer from change events.
 */
#include "services/backend/backend_client.h"

#include "engine/core/log.h"
#include "services/backend/auth_service.h"

namespace services::backend {
namespace {

// Makes a failed result of whichever result type the caller returns. `error` and `code` fall back
// separately: {"ok": false, "code": "aborted"} keeps "aborted" but gets the default message, while
// null or a non-object gets both defaults.
template <typename R>
R Fail(const Json& answer) {
    R r;
    r.ok = false;
    auto text = [&](const char* key, const char* otherwise) {
        auto it = answer.is_object() ? answer.find(key) : answer.end();
        return answer.is_object() && it != answer.end() && it->is_string() ? it->get<std::string>()
                                                                           : std::string(otherwise);
    };
    r.error = text("error", "The back end did not answer.");
    r.code = text("code", "unavailable");
    return r;
}

// Used when an answer says ok but its content cannot be decoded, since such an answer has no error
// text of its own for `Fail` to copy.
Json BadAnswer() { return {{"ok", false}, {"error", "The back end answered badly."}, {"code", "unavailable"}}; }

// Strict on purpose of type: only the boolean true counts, so 1, "true" or a missing "ok" is a
// failure.
bool Ok(const Json& answer) {
    if (!answer.is_object()) return false;
    auto it = answer.find("ok");
    return it != answer.end() && it->is_boolean() && it->get<bool>();
}

// A text member or "" (coroutines keep no literal temporaries of their own).
// A member or null.
const Json& Member(const Json& j, const char* key) {
    // Static, so the returned reference stays valid when there is no such member. Otherwise the
    // reference points into `j` and lives only as long as `j` does.
    static const Json none;
    if (!j.is_object()) return none;
    auto it = j.find(key);
    return it != j.end() ? *it : none;
}

std::string Str(const Json& j, const char* key) {
    if (!j.is_object()) return std::string();
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Whether `key` is absent or of the kind `test` accepts.
template <typename Test>
bool AbsentOr(const Json& j, const char* key, Test test) {
    // A key that is present but null does not count as absent: it goes to `test`, and the kind
    // tests used here refuse it.
    auto it = j.find(key);
    return it == j.end() || test(*it);
}
bool IsText(const Json& v) { return v.is_string(); }
// Refuses floating-point numbers even when they are whole, such as 3.0.
bool IsInteger(const Json& v) { return v.is_number_integer(); }

// One "set" guarded by a precondition of version 0 on the same path. In the nested braces the
// outer pair lists the array's elements and the inner ones form the object, so each array holds
// exactly one object.
Json AddRequest(const std::string& path, Json data) {
    return {{"preconditions", Json::array({{{"path", path}, {"version", 0}}})},
            {"writes", Json::array({{{"kind", "set"}, {"path", path}, {"data", std::move(data)}}})}};
}

// Request builders: coroutines take their literals through these (no array temporaries in coroutine frames).
std::string Op(const char* name) { return name; }
Json Obj(const char* k1, Json v1) { return Json{{k1, std::move(v1)}}; }
Json Obj(const char* k1, Json v1, const char* k2, Json v2) { return Json{{k1, std::move(v1)}, {k2, std::move(v2)}}; }

Json RefreshRequest(const std::string& token) { return {{"refreshToken", token}}; }

void LogRetry() { engine::Log::Info("Backend: transaction conflict, running it again"); }

// The starting result of a transaction, reported when the body declines before any commit has been
// sent.
Json Declined() { return {{"ok", false}, {"error", "The transaction was declined."}, {"code", "cancelled"}}; }

}  // namespace

BackendQuery& BackendQuery::Where(std::string field, std::string op, engine::Value value) {
    filters.push_back({std::move(field), std::move(op), std::move(value)});
    return *this;
}
BackendQuery& BackendQuery::OrderBy(std::string field, bool descending) {
    orders.emplace_back(std::move(field), descending);
    return *this;
}
BackendQuery& BackendQuery::Limit(int n) {
    limit = n;
    return *this;
}
BackendQuery& BackendQuery::StartAfter(DocumentSnapshot doc) {
    startAfter = std::move(doc);
    return *this;
}
// The cursor is sent as id and data only, without its collection or version. A `limit` that was
// never set goes out as -1.
Json BackendQuery::ToWire() const {
    Json q = {{"collection", collection}, {"filters", Json::array()}, {"orders", Json::array()}, {"limit", limit}};
    // The namespace is spelled out because inside this method a plain `ToWire` would find the
    // member, which takes no argument.
    for (const auto& f : filters)
        q["filters"].push_back({{"field", f.field}, {"op", f.op}, {"value", backend::ToWire(f.value)}});
    for (const auto& [field, desc] : orders) q["orders"].push_back({{"field", field}, {"descending", desc}});
    if (startAfter) q["startAfter"] = {{"id", startAfter->id}, {"data", MapToWire(startAfter->data)}};
    return q;
}

// Every kind of write carries a "path" member; `BackendClient::Forget` reads it to drop the cached
// copies.
WriteBatch& WriteBatch::Set(const std::string& path, engine::Value::Map data, bool merge) {
    writes_.push_back({{"kind", merge ? "merge" : "set"}, {"path", path}, {"data", MapToWire(data)}});
    return *this;
}
WriteBatch& WriteBatch::Update(const std::string& path, engine::Value::Map fields) {
    writes_.push_back({{"kind", "update"}, {"path", path}, {"data", MapToWire(fields)}});
    return *this;
}
WriteBatch& WriteBatch::Delete(const std::string& path) {
    writes_.push_back({{"kind", "delete"}, {"path", path}});
    return *this;
}

std::optional<DocumentSnapshot> DecodeSnapshot(const Json& doc) {
    // Kinds are checked before anything is read, because `value()` on a JSON object throws when
    // the member has another kind than its default. Absent members are fine: {} decodes to a
    // snapshot with `exists` false and version 0, while {"version": "3"} is refused.
    if (!doc.is_object() || !AbsentOr(doc, "collection", IsText) || !AbsentOr(doc, "id", IsText) ||
        !AbsentOr(doc, "exists", [](const Json& v) { return v.is_boolean(); }) ||
        !AbsentOr(doc, "version", IsInteger) || !AbsentOr(doc, "data", [](const Json& v) { return v.is_object(); }))
        return std::nullopt;
    DocumentSnapshot s;
    s.collection = Str(doc, "collection");
    s.id = Str(doc, "id");
    s.exists = doc.value("exists", false);
    s.version = doc.value("version", int64_t{0});
    if (doc.contains("data")) s.data = MapFromWire(doc["data"]);
    return s;
}

DocumentSnapshot SnapshotFromWire(const Json& doc) { return DecodeSnapshot(doc).value_or(DocumentSnapshot{}); }

// Same scheme as `DecodeSnapshot`: a missing member takes its default, a member of the wrong kind
// refuses the whole user.
std::optional<BackendUser> DecodeUser(const Json& u) {
    if (!u.is_object()) return std::nullopt;
    for (const char* k : {"uid", "email", "displayName"})
        if (!AbsentOr(u, k, IsText)) return std::nullopt;
    if (!AbsentOr(u, "creationTime", IsInteger) || !AbsentOr(u, "lastSignInTime", IsInteger) ||
        !AbsentOr(u, "isAnonymous", [](const Json& v) { return v.is_boolean(); }) ||
        !AbsentOr(u, "providers", [](const Json& v) { return v.is_array(); }))
        return std::nullopt;
    BackendUser user;
    user.uid = Str(u, "uid");
    user.email = Str(u, "email");
    user.displayName = Str(u, "displayName");
    user.isAnonymous = u.value("isAnonymous", false);
    user.creationTimeMs = u.value("creationTime", int64_t{0});
    user.lastSignInTimeMs = u.value("lastSignInTime", int64_t{0});
    for (const auto& p : u.value("providers", Json::array())) {
        // An entry that is not an object refuses the user, but inside an entry a missing or
        // non-text member just reads as "".
        if (!p.is_object()) return std::nullopt;
        user.providers.push_back({Str(p, "providerId"), Str(p, "uid"), Str(p, "email")});
    }
    return user;
}

BackendUser UserFromWire(const Json& u) { return DecodeUser(u).value_or(BackendUser{}); }

QueryResult DecodeQueryAnswer(const Json& answer) {
    if (!Ok(answer)) return Fail<QueryResult>(answer);
    const Json& docs = Member(answer, "docs");
    if (!docs.is_array()) return Fail<QueryResult>(BadAnswer());
    QueryResult r;
    r.docs.reserve(docs.size());
    for (const auto& d : docs) {
        auto snap = DecodeSnapshot(d);
        // One bad document fails the whole answer, and the failure is built afresh, so callers
        // never see a partial list.
        if (!snap) return Fail<QueryResult>(BadAnswer());
        r.docs.push_back(std::move(*snap));
    }
    r.ok = true;
    return r;
}

// A document that does not exist can still be an ok result, with `doc.exists` false. A missing
// "doc" is a failure: `Member` yields null, which `DecodeSnapshot` refuses.
DocumentResult DecodeGetAnswer(const Json& answer) {
    if (!Ok(answer)) return Fail<DocumentResult>(answer);
    auto snap = DecodeSnapshot(Member(answer, "doc"));
    if (!snap) return Fail<DocumentResult>(BadAnswer());
    DocumentResult r;
    r.ok = true;
    r.doc = std::move(*snap);
    return r;
}

// An ok result always has `user` set; `SessionAsync` dereferences it on that ground.
AuthResult DecodeUserAnswer(const Json& answer) {
    if (!Ok(answer)) return Fail<AuthResult>(answer);
    auto user = DecodeUser(Member(answer, "user"));
    if (!user) return Fail<AuthResult>(BadAnswer());
    AuthResult r;
    r.ok = true;
    r.user = std::move(user);
    return r;
}

// Reads go to the client, so they do not see writes collected in this transaction's own batch. A
// read at version 7 adds {"path": ..., "version": 7} to the preconditions. Failed reads add
// nothing, and one answered from the cache adds the cached version.
engine::Task<DocumentResult> Transaction::GetAsync(const std::string& path) {
    DocumentResult r = co_await client_.GetAsync(path);
    if (r.ok) reads_.push_back({{"path", path}, {"version", r.doc.version}});
    co_return r;
}

engine::Task<Json> BackendClient::RequestAsync(std::string op, Json request) {
    Json answer = co_await transport_->Send(op, request, idToken_);
    // Only an "unauthenticated" refusal leads to a refresh, and only with a refresh token at hand.
    // There is no loop: the second answer is returned whatever it says, and if the refresh fails
    // the caller gets the first refusal.
    if (!Ok(answer) && Str(answer, "code") == Op("unauthenticated") && !refreshToken_.empty()) {
        Json refreshed = co_await transport_->Send(Op("auth.refresh"), RefreshRequest(refreshToken_), std::string());
        if (Ok(refreshed) && !Str(refreshed, "idToken").empty()) {
            // Must come before the second send, which reads the new `idToken_`.
            SetTokens(Str(refreshed, "idToken"), Str(refreshed, "refreshToken"));
            answer = co_await transport_->Send(op, request, idToken_);
        }
    }
    co_return answer;
}

engine::Task<AuthResult> BackendClient::SessionAsync(std::string op, Json request) {
    Json answer = co_await transport_->Send(op, request, std::string());
    AuthResult r = DecodeUserAnswer(answer);
    if (!r.ok) co_return r;
    // Checked before any state changes, so an answer without an identity token leaves the previous
    // session as it was.
    if (Str(answer, "idToken").empty()) co_return Fail<AuthResult>(BadAnswer());
    SetTokens(Str(answer, "idToken"), Str(answer, "refreshToken"));
    user_ = r.user;
    const BackendUser signedIn = *user_;  // a listener may sign out
    // Raised after tokens and user are stored, so a listener can send requests for the new session
    // at once.
    OnSignedIn().Raise(signedIn);
    co_return r;
}

// One event shared by all clients, made on first use, so it can be subscribed to before any client
// exists.
engine::Event<const BackendUser&>& BackendClient::OnSignedIn() {
    static engine::Event<const BackendUser&> e;
    return e;
}

// For calls that change the signed-in account. Without a session it fails here and sends nothing.
// On success only the stored user is replaced by the one in the answer; the session itself goes
// on, and `OnSignedIn` is not raised.
engine::Task<AuthResult> BackendClient::UserAnswerAsync(std::string op, Json request) {
    if (idToken_.empty()) {
        AuthResult r;
        r.error = "No user is signed in.";
        r.code = "unauthenticated";
        co_return r;
    }
    Json answer = co_await RequestAsync(op, request);
    AuthResult r = DecodeUserAnswer(answer);
    if (r.ok) user_ = r.user;
    co_return r;
}

// This and the account calls below are plain functions that hand on the task of `SessionAsync` or
// `UserAnswerAsync`, so their JSON lists are built outside any coroutine frame.
engine::Task<AuthResult> BackendClient::SignInAnonymouslyAsync() {
    return SessionAsync("auth.anonymous", Json::object());
}
engine::Task<AuthResult> BackendClient::SignInWithCustomTokenAsync(std::string token) {
    return SessionAsync("auth.customToken", {{"token", token}});
}
engine::Task<AuthResult> BackendClient::CreateUserWithEmailAsync(std::string email, std::string password) {
    return SessionAsync("auth.emailCreate", {{"email", email}, {"password", password}});
}
engine::Task<AuthResult> BackendClient::SignInWithEmailAsync(std::string email, std::string password) {
    return SessionAsync("auth.emailSignIn", {{"email", email}, {"password", password}});
}
engine::Task<AuthResult> BackendClient::SignInWithProviderAsync(std::string providerId, std::string idToken,
                                                                std::string rawNonce) {
    return SessionAsync("auth.provider", {{"providerId", providerId}, {"idToken", idToken}, {"rawNonce", rawNonce}});
}
engine::Task<AuthResult> BackendClient::LinkProviderAsync(std::string providerId, std::string idToken,
                                                          std::string rawNonce) {
    return UserAnswerAsync(
        "auth.link", {{"credential", {{"providerId", providerId}, {"idToken", idToken}, {"rawNonce", rawNonce}}}});
}
// Uses the same operation as `LinkProviderAsync`; the provider id "password" marks the credential
// as an email and password.
engine::Task<AuthResult> BackendClient::LinkEmailAsync(std::string email, std::string password) {
    return UserAnswerAsync("auth.link",
                           {{"credential", {{"providerId", "password"}, {"email", email}, {"password", password}}}});
}
engine::Task<AuthResult> BackendClient::UnlinkAsync(std::string providerId) {
    return UserAnswerAsync("auth.unlink", {{"providerId", providerId}});
}
engine::Task<AuthResult> BackendClient::UpdateDisplayNameAsync(std::string name) {
    return UserAnswerAsync("auth.updateProfile", {{"displayName", name}});
}

// Answers none when no one is signed in or a forced refresh fails. A failed refresh leaves the old
// tokens and user in place.
engine::Task<std::optional<std::string>> BackendClient::GetIdTokenAsync(bool forceRefresh) {
    if (idToken_.empty()) co_return std::nullopt;
    if (forceRefresh) {
        Json answer = co_await transport_->Send(Op("auth.refresh"), RefreshRequest(refreshToken_), std::string());
        AuthResult decoded = DecodeUserAnswer(answer);
        // Stricter than the refresh in `RequestAsync`: the answer must also hold a valid user,
        // because `user_` is replaced along with the tokens.
        if (!decoded.ok || Str(answer, "idToken").empty()) co_return std::nullopt;
        SetTokens(Str(answer, "idToken"), Str(answer, "refreshToken"));
        user_ = decoded.user;
    }
    co_return idToken_;
}

// Local only, no request is sent. An empty `idToken_` is what the other methods take as signed
// out, and the empty refresh token stops `RequestAsync` from renewing the session.
void BackendClient::SignOut() {
    SetTokens("", "");
    user_.reset();
}

// Both tokens change together here, and the transport is told each time, since its reconnecting
// streams need the newest identity token. Assigning the members directly would leave the transport
// with an old one.
void BackendClient::SetTokens(std::string idToken, std::string refreshToken) {
    idToken_ = std::move(idToken);
    refreshToken_ = std::move(refreshToken);
    transport_->SetIdToken(idToken_);
}

void BackendClient::SetPersistence(bool on) {
    persistence_ = on;
    // `Remember` stores nothing while persistence is off, so after this clear `GetAsync` has no
    // copy to fall back on.
    if (!on) cache_.clear();
}

void BackendClient::Remember(const DocumentSnapshot& doc) {
    if (!persistence_) return;
    // A full cache is emptied rather than trimmed: with 2,000 entries, the next document stored
    // becomes the only one, even if its path was already held.
    if (cache_.size() >= 2000) cache_.clear();
    // The key is built from the answer's own collection and id, while `GetAsync` looks up the path
    // it was asked for; the two must be spelled alike for a hit.
    cache_[doc.path()] = doc;
}

void BackendClient::Forget(const Json& writes) {
    for (const auto& w : writes) cache_.erase(Str(w, "path"));
}

engine::Task<DocumentResult> BackendClient::GetAsync(std::string path) {
    Json answer = co_await RequestAsync(Op("db.get"), Obj("path", path));
    DocumentResult decoded = DecodeGetAnswer(answer);
    if (!decoded.ok) {
        auto kept = cache_.find(path);
        // The code is read from the raw answer, not from `decoded`, whose code defaults to
        // "unavailable" for malformed answers too. So a kept copy is served only when the answer
        // itself says "unavailable", and a refusal such as a missing permission reaches the
        // caller.
        if (Str(answer, "code") == Op("unavailable") && kept != cache_.end()) {
            DocumentResult r;
            r.ok = true;
            r.doc = kept->second;
            r.fromCache = true;
            co_return r;
        }
        co_return decoded;
    }
    Remember(decoded.doc);
    co_return decoded;
}

engine::Task<QueryResult> BackendClient::QueryAsync(BackendQuery query) {
    Json answer = co_await RequestAsync(Op("db.query"), query.ToWire());
    QueryResult r = DecodeQueryAnswer(answer);
    // Fills the cache for later single reads by path. A failed result has no documents, so nothing
    // is stored; queries themselves have no cached fallback.
    for (const auto& d : r.docs) Remember(d);
    co_return r;
}

engine::Task<CountResult> BackendClient::CountAsync(BackendQuery query) {
    Json answer = co_await RequestAsync(Op("db.count"), query.ToWire());
    if (!Ok(answer)) co_return Fail<CountResult>(answer);
    Json count = Member(answer, "count");
    if (!count.is_number_integer()) co_return Fail<CountResult>(BadAnswer());
    CountResult r;
    r.ok = true;
    r.count = count.get<int64_t>();
    co_return r;
}

engine::Task<WriteResult> BackendClient::CommitAsync(WriteBatch batch) {
    Json answer = co_await RequestAsync(Op("db.commit"), Obj("writes", batch.writes()));
    // Done before the outcome is looked at, so that after a failed commit too no later read can
    // fall back on a copy the writes may have changed.
    Forget(batch.writes());
    if (!Ok(answer)) co_return Fail<WriteResult>(answer);
    WriteResult r;
    r.ok = true;
    co_return r;
}

// This and the two methods below are batches of one write, so they share the cache handling of
// `CommitAsync`.
engine::Task<WriteResult> BackendClient::SetAsync(std::string path, engine::Value::Map data, bool merge) {
    WriteBatch b;
    b.Set(path, std::move(data), merge);
    return CommitAsync(std::move(b));
}
engine::Task<WriteResult> BackendClient::UpdateAsync(std::string path, engine::Value::Map fields) {
    WriteBatch b;
    b.Update(path, std::move(fields));
    return CommitAsync(std::move(b));
}
engine::Task<WriteResult> BackendClient::DeleteAsync(std::string path) {
    WriteBatch b;
    b.Delete(path);
    return CommitAsync(std::move(b));
}

engine::Task<WriteResult> BackendClient::AddAsync(std::string collection, engine::Value::Map data) {
    // The id is chosen on this side, so the result can name the new document without the answer
    // carrying it.
    std::string id = RandomId();
    Json answer = co_await RequestAsync(Op("db.commit"), AddRequest(collection + "/" + id, MapToWire(data)));
    if (!Ok(answer)) co_return Fail<WriteResult>(answer);
    WriteResult r;
    r.ok = true;
    r.id = id;
    co_return r;
}

// The body may run up to `kMaxTransactionAttempts` times, so its effects outside `tx` must bear
// repeating. If every attempt conflicts, the last conflict is the result.
engine::Task<WriteResult> BackendClient::RunTransactionAsync(std::function<engine::Task<bool>(Transaction&)> body) {
    Json last = Declined();
    for (int attempt = 0; attempt < kMaxTransactionAttempts; ++attempt) {
        // New for each attempt, so versions and writes of a conflicting run are not sent again.
        Transaction tx(*this);
        bool go = co_await body(tx);
        // On the first attempt this reports "cancelled"; after a conflict `last` holds that
        // conflict's answer, and it is reported instead.
        if (!go) co_return Fail<WriteResult>(last);
        last = co_await RequestAsync(Op("db.commit"),
                                     Obj("preconditions", tx.Preconditions(), "writes", tx.batch().writes()));
        Forget(tx.batch().writes());
        if (Ok(last)) {
            WriteResult r;
            r.ok = true;
            co_return r;
        }
        // Only "aborted" means a conflict worth another run; any other failure ends the loop and
        // is returned.
        if (Str(last, "code") != Op("aborted")) break;
        LogRetry();
    }
    co_return Fail<WriteResult>(last);
}

std::shared_ptr<const Json> LiveAnswer::Apply(Json event) {
    if (!event.is_object() || !event.value("ok", false)) {
        // After a refusal or an end, changes are ignored until an event with "docs" starts a new
        // whole answer.
        whole_ = false;
        first_.reset();
        order_.clear();
        docs_.clear();
        return std::make_shared<const Json>(std::move(event));
    }
    auto idOf = [](const Json& doc) {
        auto it = doc.find("id");
        return doc.is_object() && it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (auto docs = event.find("docs"); docs != event.end()) {
        // Read before the move below, because `docs` points into `event`.
        whole_ = docs->is_array();
        order_.clear();
        docs_.clear();
        auto answer = std::make_shared<const Json>(std::move(event));
        first_ = whole_ ? answer : nullptr;
        return answer;
    }
    if (!whole_) {
        engine::Log::Warning("Backend: a live query's change came without its whole answer; ignored");
        return nullptr;
    }
    if (first_) {
        // The first change: the whole answer is taken apart here, not when it came.
        for (const auto& d : (*first_)["docs"]) {
            order_.push_back(idOf(d));
            docs_[order_.back()] = d;
        }
        first_.reset();
    }
    // Added and modified documents are stored alike, replacing any earlier copy. Their places come
    // only from "ids" or "at" below.
    for (const char* kind : {"added", "modified"})
        if (auto list = event.find(kind); list != event.end() && list->is_array())
            for (const auto& d : *list) docs_[idOf(d)] = d;
    if (auto removed = event.find("removed"); removed != event.end() && removed->is_array())
        for (const auto& id : *removed)
            if (id.is_string()) docs_.erase(id.get<std::string>());
    // "ids" replaces the order outright and wins over "at". With neither, the old order stands and
    // the last loop drops the removed ids.
    if (auto ids = event.find("ids"); ids != event.end() && ids->is_array()) {
        order_.clear();
        for (const auto& id : *ids)
            if (id.is_string()) order_.push_back(id.get<std::string>());
    } else if (auto at = event.find("at"); at != event.end() && at->is_array()) {
        // The others kept their order: the gone ones leave it, the new ones go in where they are now.
        std::erase_if(order_, [this](const std::string& id) { return !docs_.count(id); });
        // Places are applied one after another, each index counting in the order as it stands by
        // then. With [a, b, c], b removed and "at" [[0, x], [2, y]]: [a, c], then [x, a, c], then
        // [x, a, y, c].
        for (const auto& place : *at) {
            if (!place.is_array() || place.size() != 2 || !place[0].is_number_integer() || !place[1].is_string() ||
                place[0].get<int64_t>() < 0)
                continue;
            // A place past the end is cut to the end, since inserting beyond it is undefined: 9 in
            // an order of 3 becomes 3, an append. Negative places were skipped above, so the
            // unsigned read is sound.
            const size_t index = std::min<size_t>(place[0].get<uint64_t>(), order_.size());
            order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(index), place[1].get<std::string>());
        }
    }
    // What is not in the order is gone from the answer.
    Json docs = Json::array();
    std::vector<std::string> order;
    std::map<std::string, Json> kept;
    // Rebuilds order and documents so that they match one to one. An id without a document is
    // dropped, and since each document leaves `docs_` once placed, a repeated id keeps only its
    // first place.
    for (auto& id : order_)
        if (auto it = docs_.find(id); it != docs_.end()) {
            // Copied before the move on the next line, because both the answer and the kept state
            // need the document.
            docs.push_back(it->second);
            kept.emplace(id, std::move(it->second));
            docs_.erase(it);
            order.push_back(std::move(id));
        }
    order_ = std::move(order);
    docs_ = std::move(kept);
    // A new object for every change, as callers may still hold the pointers to earlier answers.
    Json answer = Json::object();
    answer["ok"] = true;
    answer["docs"] = std::move(docs);
    return std::make_shared<const Json>(std::move(answer));
}

int BackendClient::Listen(BackendQuery query, std::function<void(const QueryResult&)> onAnswer) {
    // `alive_` is destroyed with the client, so an expired `alive` tells the callback that the
    // members reached through `this` are gone. The test therefore stands before the read of
    // `refreshToken_`.
    std::weak_ptr<int> alive = alive_;
    return transport_->Listen(query.ToWire(), idToken_, [this, alive, onAnswer](const Json& answer) {
        QueryResult r = DecodeQueryAnswer(answer);
        // A stream the server ended at the token's expiry comes back with a fresh token (the transport reconnects
        // with the newest one).
        if (!r.ok && r.code == "unauthenticated" && !alive.expired() && !refreshToken_.empty()) GetIdTokenAsync(true);
        // Failures are passed on too, including the refusal that set off a refresh.
        onAnswer(r);
    });
}

void BackendClient::StopListening(int id) { transport_->StopListening(id); }

engine::Task<FunctionResult> BackendClient::CallAsync(std::string name, engine::Value::Map data) {
    Json answer = co_await RequestAsync(Op("fn.call"), Obj("name", name, "data", MapToWire(data)));
    if (!Ok(answer)) co_return Fail<FunctionResult>(answer);
    FunctionResult r;
    r.ok = true;
    // A missing "result" is not a failure: `Member` gives null, and that is what gets converted.
    r.result = FromWire(Member(answer, "result"));
    co_return r;
}

engine::Task<BackendResult> BackendClient::RecordPurchaseAsync(std::string transactionId, std::string storeId,
                                                               std::string storeKey) {
    if (!user_) co_return Fail<BackendResult>(Json{{"error", "No one is signed in."}, {"code", "unauthenticated"}});
    std::string uid = user_->uid;
    Json request = Json::object();
    request["uid"] = uid;
    request["transactionId"] = transactionId;
    request["storeId"] = storeId;
    // The signature covers the same three values that are sent, so they must go out unchanged. The
    // key itself is not put in the request.
    request["signature"] = StorePurchaseSignature(storeKey, uid, transactionId, storeId);
    Json answer = co_await RequestAsync(Op("store.record"), std::move(request));
    if (!Ok(answer)) co_return Fail<BackendResult>(answer);
    BackendResult recorded;
    recorded.ok = true;
    co_return recorded;
}

engine::Task<int64_t> BackendClient::ServerTimeNanosAsync() {
    Json answer = co_await RequestAsync(Op("time"), Json::object());
    // Any answer without an integer "nanos" gives 0, so callers must take 0 as no time known
    // rather than as a time.
    co_return Member(answer, "nanos").is_number_integer() ? Member(answer, "nanos").get<int64_t>() : 0;
}

}  // namespace services::backend
