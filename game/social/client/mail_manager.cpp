/*
 * Reads, counts, sends, changes and deletes the signed-in player's mail and reports the results
 * through static events, callbacks or both. Queries start from Mine(), which limits them to the
 * current account, and run through FirestoreManager, while sending goes through a cloud function.
 * At most one live query is open at a time; it is tied to the account that started it and closed
 * on logout, on a change of account and on destruction. Paged fetches and counts are cached under
 * keys that include the user id. Answers can arrive after the component is gone, so lambdas hold a
 * Ref and test it before touching the caches.
 */
#include "game/social/client/mail_manager.h"

#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "game/core/config/social_logger.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/user_manager.h"

namespace Plexa {
namespace {

// Shared by the static MailListener accessors and the manager, so subscriptions don't depend on a
// manager being alive.
struct State {
    engine::Ref<MailManager> instance;
    SocialEvent listening, stopListening, reloaded, fetched, fetchedAll, count, countWith;
};
// Built on first use, so it is ready even when another static object asks for it during start-up.
State& S() {
    static State s;
    return s;
}
// Replaces the whole state at once, dropping the instance reference and the subscribers together.
engine::StaticReset s_reset{[] { S() = State{}; }};

const std::string kMailListenFailed = ErrorMessage::MAIL_LISTEN_FAILED;
const std::string kMailFetchFailed = ErrorMessage::MAIL_FETCH_FAILED;
const std::string kMailCountFailed = ErrorMessage::MAIL_GET_COUNT_FAILED;

// Documents fill the first member of a SocialResult; the count methods leave it empty and fill the
// second.
SocialResult Docs(const std::vector<services::backend::DocumentSnapshot>& docs) { return {docs, {}}; }

}  // namespace

// createdAt may hold a value of any type. When it isn't a timestamp the current time is returned,
// so two calls on the same mail can then give different numbers.
int64_t MailMessage::CreatedAtLong() const {
    engine::Timestamp ts;
    if (createdAt.TryGet(ts)) return Utils::ConvertFirestoreTimestampToLong(ts);
    return Utils::CurrentTime();
}

// Maps the stored field names to members; the names must match the documents exactly. The table is
// built once, on the first call. The id is not in it, because it is the document's own id and
// FromSnapshot sets it.
const ValueFields<MailMessage>& MailMessage::Fields() {
    static const ValueFields<MailMessage> f = [] {
        ValueFields<MailMessage> t;
        t.Text("uid", &MailMessage::uid)
            .Text("sender", &MailMessage::sender)
            .Any("createdAt", &MailMessage::createdAt)
            .Time("ttl", &MailMessage::ttl)
            .Any("GiftMails", &MailMessage::GiftMails)
            .Any("info", &MailMessage::info);
        return t;
    }();
    return f;
}

MailMessage MailMessage::FromSnapshot(const services::backend::DocumentSnapshot& doc) {
    MailMessage m;
    std::string bad;
    // A field of the wrong type is logged but doesn't reject the mail: the message is returned
    // with its id either way.
    if (!Fields().Read(doc.data, m, &bad)) Logger::LogError("MailMessage: field \"" + bad + "\" of another type");
    m.id = doc.id;
    return m;
}

SocialEvent& MailListener::OnListening() { return S().listening; }
SocialEvent& MailListener::OnStopListening() { return S().stopListening; }
SocialEvent& MailListener::OnReloaded() { return S().reloaded; }
SocialEvent& MailListener::OnFetched() { return S().fetched; }
SocialEvent& MailListener::OnFetchedAll() { return S().fetchedAll; }
SocialEvent& MailListener::OnGetMailCount() { return S().count; }
SocialEvent& MailListener::OnGetMailCountWithParameters() { return S().countWith; }
// The list must name each event in State; one added there but not here would keep its subscribers.
void MailListener::RemoveAllListeners() {
    for (SocialEvent* e :
         {&S().listening, &S().stopListening, &S().reloaded, &S().fetched, &S().fetchedAll, &S().count, &S().countWith})
        e->Clear();
}

// Null until Awake has run and again after the current instance is destroyed.
MailManager* MailManager::instance() { return S().instance.get(); }

void MailManager::Awake() {
    S().instance = engine::Ref<MailManager>(this);
    // The live query belongs to the account that started it.
    loggedOut_ = SocialListener::OnLoggedOut().Subscribe([this] { StopListening(); });
    // A repeated login of the same account keeps its live query; only another user id closes it.
    loggedIn_ = SocialListener::OnLoggedIn().Subscribe([this](bool) {
        if (registration_ != 0 && LoginManager::UserId() != listeningUid_) StopListening();
    });
}

// Unsubscribes first, since both handlers capture `this` and must not be called after destruction.
void MailManager::OnDestroy() {
    SocialListener::OnLoggedOut().Unsubscribe(loggedOut_);
    SocialListener::OnLoggedIn().Unsubscribe(loggedIn_);
    StopListening();
    // Another manager's Awake may have taken the place in the meantime; its reference must stay.
    if (S().instance.get() == this) S().instance = {};
}

bool MailManager::IsInitialized() const {
    if (FirebaseManager::IsInitialized() && LoginManager::IsLoggedIn()) return true;
    Logger::Log("MailManager: Please Initialize first.");
    return false;
}

// The user id is read at the time of the call, so build the steps anew for each request and don't
// keep them across logins.
std::vector<FirestoreQueryParameter> MailManager::Mine() const {
    return {FirestoreQueryParameter::Where(FirestoreQueryMethod::EQUAL, "uid", LoginManager::UserId())};
}

// Opens the live query for the newest `limit` mails. OnListening tells whether it was opened; the
// documents themselves come through OnReloaded, each time the query answers.
void MailManager::Listen(int limit) {
    engine::Value::Map parameters = {{"limit", limit}};
    if (!IsInitialized()) return MailListener::OnListening().Raise(true, kMailListenFailed, parameters, {});
    // Closes an earlier query first, which also raises OnStopListening. Without this its
    // registration number would be overwritten and the query could no longer be stopped.
    StopListening();
    auto steps = Mine();
    steps.push_back({FirestoreQueryMethod::ORDER_DESCENDING, "createdAt", {}});
    steps.push_back({FirestoreQueryMethod::LIMIT, limit, {}});
    FirestoreManager* db = FirestoreManager::instance();
    if (!db) return MailListener::OnListening().Raise(true, kMailListenFailed, parameters, {});
    std::string uid = LoginManager::UserId();
    // Kept for the login handler in Awake, which compares it with the new account.
    listeningUid_ = uid;
    registration_ = db->ListenData(Collection::USER_MAIL, steps, [parameters, uid](const auto& docs) {
        // An answer that arrives after the account changed belongs to nobody.
        if (LoginManager::UserId() != uid) return;
        MailListener::OnReloaded().Raise(false, std::nullopt, parameters, Docs(docs));
    });
    engine::GameTrace::Emit("social_mail_listen", {{"limit", limit}});
    MailListener::OnListening().Raise(false, std::nullopt, parameters, {});
}

void MailManager::StopListening() {
    // Zero means no open query, so repeated calls do nothing and raise no event.
    if (registration_ == 0) return;
    // During teardown FirestoreManager may already be gone; the registration is then released
    // directly at the back end.
    if (FirestoreManager* db = FirestoreManager::instance())
        db->StopListening(registration_);
    else
        FirebaseManager::Backend().StopListening(registration_);
    // Cleared before the event is raised: a listener may call Listen from it, and clearing
    // afterwards would erase the new registration.
    registration_ = 0;
    listeningUid_.clear();
    engine::GameTrace::Emit("social_mail_stop");
    MailListener::OnStopListening().Raise(false, std::nullopt, {}, {});
}

// Fetches one page, newest first, and answers through OnFetched. For the next page, pass the last
// document of the previous one as startAfter; its id becomes part of the cache key, so each page
// is cached separately.
void MailManager::Fetch(int limit, const std::optional<services::backend::DocumentSnapshot>& startAfter) {
    engine::Value::Map parameters = {{"limit", limit}};
    if (startAfter) parameters["startAfter"] = startAfter->id;
    if (!IsInitialized()) return MailListener::OnFetched().Raise(true, kMailFetchFailed, parameters, {});
    // The key names the account too: another player's cached page never answers.
    engine::Value::Map keyed = parameters;
    keyed["uid"] = LoginManager::UserId();
    std::string key = CachingManager::GetCachingKey(CachingKey::MAIL_FETCH, keyed);
    auto cached = cachedDocs_.find(key);
    // Both halves are needed: Caching decides whether the key still counts, but holds only the
    // number of documents, while the documents themselves are in cachedDocs_.
    if (Caching->InCaching(key) && cached != cachedDocs_.end())
        return MailListener::OnFetched().Raise(false, std::nullopt, parameters, Docs(cached->second));
    auto steps = Mine();
    steps.push_back({FirestoreQueryMethod::ORDER_DESCENDING, "createdAt", {}});
    if (startAfter) steps.push_back({FirestoreQueryMethod::START_AFTER, {}, startAfter});
    steps.push_back({FirestoreQueryMethod::LIMIT, limit, {}});
    engine::Ref<MailManager> self(this);
    FirestoreManager::instance()->QueryData(
        Collection::USER_MAIL, steps, [self, parameters, key](const FirestoreQueryResult& r) {
            if (!r.Success || !r.Query) return MailListener::OnFetched().Raise(true, kMailFetchFailed, parameters, {});
            MailListener::OnFetched().Raise(false, std::nullopt, parameters, Docs(*r.Query));
            // The event is raised even if the manager is gone; only the caches need it alive.
            if (self) {
                self->Caching->Save(key, static_cast<int>(r.Query->size()));
                self->cachedDocs_[key] = *r.Query;
            }
        });
}

// Each parameter becomes an equality filter and all must match: {"sender": "a"} with limit 10
// gives up to ten of the player's mails from "a". No order is set, nothing is cached, and the
// result goes to the callback alone, without an event.
void MailManager::Fetch(int limit, const engine::Value::Map& parameters, SocialCallback callback) {
    if (!IsInitialized()) {
        if (callback) callback(true, kMailFetchFailed, parameters, {});
        return;
    }
    auto steps = Mine();
    for (const auto& [field, value] : parameters)
        steps.push_back(FirestoreQueryParameter::Where(FirestoreQueryMethod::EQUAL, field, value));
    steps.push_back({FirestoreQueryMethod::LIMIT, limit, {}});
    FirestoreManager::instance()->QueryData(Collection::USER_MAIL, steps,
                                            [parameters, callback](const FirestoreQueryResult& r) {
                                                if (!callback) return;
                                                if (!r.Success || !r.Query)
                                                    return callback(true, kMailFetchFailed, parameters, {});
                                                callback(false, std::nullopt, parameters, Docs(*r.Query));
                                            });
}

// "All" ends at 1000 mails, in no requested order. The lambda captures nothing, so the answer
// doesn't depend on this object's lifetime.
void MailManager::FetchAll() {
    if (!IsInitialized()) return MailListener::OnFetchedAll().Raise(true, kMailFetchFailed, {}, {});
    auto steps = Mine();
    steps.push_back({FirestoreQueryMethod::LIMIT, 1000, {}});
    FirestoreManager::instance()->QueryData(Collection::USER_MAIL, steps, [](const FirestoreQueryResult& r) {
        if (!r.Success || !r.Query) return MailListener::OnFetchedAll().Raise(true, kMailFetchFailed, {}, {});
        MailListener::OnFetchedAll().Raise(false, std::nullopt, {}, Docs(*r.Query));
    });
}

// Counts twice, one query after the other: first all the player's mails, then those whose
// isReadField is true. Unread is the difference, so 12 mails with 5 read give total 12 and unread
// 7. A mail without the flag counts as unread.
void MailManager::GetMailCount(const std::string& isReadField) {
    engine::Value::Map parameters = {{"requestTimestamp", static_cast<long long>(Utils::CurrentTime())}};
    if (!isReadField.empty()) parameters["isReadField"] = isReadField;
    if (!IsInitialized()) return MailListener::OnGetMailCount().Raise(true, kMailCountFailed, parameters, {});
    engine::Value::Map keyed = parameters;
    keyed["uid"] = LoginManager::UserId();
    std::string key = CachingManager::GetCachingKey(CachingKey::MAIL_COUNT, keyed);
    if (const engine::Value* cached = Caching->Get(key))
        return MailListener::OnGetMailCount().Raise(false, std::nullopt, parameters, {{}, *cached});
    FirestoreManager* db = FirestoreManager::instance();
    auto steps = Mine();
    engine::Ref<MailManager> self(this);
    db->CountDocuments(Collection::USER_MAIL, steps, [self, steps, parameters, key, isReadField](const auto& total) {
        if (!total.Success || !total.AggregateSnapshot)
            return MailListener::OnGetMailCount().Raise(true, kMailCountFailed, parameters, {});
        // Extends the steps of the first count, so both counts use the same user id even if the
        // account changes in between.
        auto readSteps = steps;
        readSteps.push_back(FirestoreQueryParameter::Where(FirestoreQueryMethod::EQUAL, isReadField, true));
        int64_t all = *total.AggregateSnapshot;
        FirestoreManager::instance()->CountDocuments(
            Collection::USER_MAIL, readSteps, [self, parameters, key, all](const FirestoreQueryResult& read) {
                // If the second count fails, the whole request fails; the total alone is not
                // reported.
                if (!read.Success || !read.AggregateSnapshot)
                    return MailListener::OnGetMailCount().Raise(true, kMailCountFailed, parameters, {});
                engine::Value result(
                    engine::Value::Map{{"total", static_cast<long long>(all)},
                                       {"unread", static_cast<long long>(all - *read.AggregateSnapshot)}});
                // The response time goes only into this event's parameters, not into the key or
                // the saved value, so an answer from the cache carries none.
                engine::Value::Map answered = parameters;
                answered["responseTimestamp"] = static_cast<long long>(Utils::CurrentTime());
                MailListener::OnGetMailCount().Raise(false, std::nullopt, answered, {{}, result});
                if (self) self->Caching->Save(key, result);
            });
    });
}

// Counts the mails that match all the given fields and caches the number.
void MailManager::GetMailCount(const engine::Value::Map& parameters, SocialCallback callback) {
    // The single exit for failures, cached numbers and fresh ones, so the event and the optional
    // callback get the same values, event first.
    auto answer = [parameters, callback](bool faulted, const SocialResult& result) {
        std::optional<std::string> error = faulted ? std::optional<std::string>(kMailCountFailed) : std::nullopt;
        MailListener::OnGetMailCountWithParameters().Raise(faulted, error, parameters, result);
        if (callback) callback(faulted, error, parameters, result);
    };
    if (!IsInitialized()) return answer(true, {});
    engine::Value::Map keyed = parameters;
    // Added to the key only: the event and callback still get the caller's parameters unchanged.
    keyed["uid"] = LoginManager::UserId();
    std::string key = CachingManager::GetCachingKey(CachingKey::MAIL_COUNT_WITH_PARAMS, keyed);
    if (const engine::Value* cached = Caching->Get(key)) return answer(false, {{}, *cached});
    auto steps = Mine();
    for (const auto& [field, value] : parameters)
        steps.push_back(FirestoreQueryParameter::Where(FirestoreQueryMethod::EQUAL, field, value));
    engine::Ref<MailManager> self(this);
    FirestoreManager::instance()->CountDocuments(Collection::USER_MAIL, steps,
                                                 [self, key, answer](const FirestoreQueryResult& r) {
                                                     if (!r.Success || !r.AggregateSnapshot) return answer(true, {});
                                                     engine::Value count(static_cast<long long>(*r.AggregateSnapshot));
                                                     answer(false, {{}, count});
                                                     if (self) self->Caching->Save(key, count);
                                                 });
}

// Also writes into the caller's message: sender, createdAt and ttl are set even if the send then
// fails for lack of a recipient. The request carries none of the three, only the recipient, the
// lifetime and the optional values.
void MailManager::Send(MailMessage& message, double expireTime, FirestoreCallback callback) {
    if (!IsInitialized()) {
        if (callback) callback(FirestoreQueryResult{});
        return;
    }
    message.sender = LoginManager::UserId();
    message.createdAt = Utils::CurrentFirestoreTimestamp();
    // From the server-anchored clock: a device set back must not write a past expiry.
    message.ttl = engine::Timestamp{TimeServer::CurrentUnixSeconds() + static_cast<int64_t>(expireTime), 0};
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    if (message.uid.empty() || !functions) {
        if (callback) callback(FirestoreQueryResult{});
        return;
    }
    // Clients write no mail themselves: the back end's function stores it for a teammate, without gifts, under the
    // sender's own name and its own clock.
    engine::Value::Map request = {{"uid", message.uid}, {"expireTime", expireTime}};
    // Null values are left out of the request and not sent as null.
    if (!message.info.IsNull()) request["info"] = message.info;
    if (!message.GiftMails.IsNull()) request["GiftMails"] = message.GiftMails;
    functions->Call(CloudFunction::SEND_MAIL, request, nullptr, [callback](const CloudFunctionCallback& r) {
        FirestoreQueryResult answer;
        std::string id;
        if (r.Success)
            if (const engine::Value* v = r.Result.Find("mailId")) v->TryGet(id);
        // A successful call that brings no mail id still counts as a failure, because the
        // document's path couldn't be built without it.
        answer.Success = r.Success && !id.empty();
        if (answer.Success)
            answer.DocReference = std::string(Collection::USER_MAIL) + "/" + id;
        else
            Logger::LogError(std::string(ErrorMessage::MAIL_SEND_FAILED) + " " + r.Exception.value_or(""));
        if (callback) callback(answer);
    });
}

// Passes on everything ToDictionary gives, so the check in the overload below covers each of those
// fields except the two times.
void MailManager::UpdateMail(const MailMessage& message, FirestoreCallback callback) {
    UpdateMail(message.id, message.ToDictionary(), std::move(callback));
}

namespace {

// None, an empty text, list or map: what a document without the field reads as.
bool Blank(const engine::Value& v) {
    // Numbers and bools are not blank: 0 and false are real values, so a missing read flag doesn't
    // pass for a written false.
    std::string text;
    if (v.IsNull()) return true;
    if (v.TryGet(text)) return text.empty();
    if (const auto* l = v.AsList()) return l->empty();
    if (const auto* m = v.AsMap()) return m->empty();
    return false;
}

// Whether `stored` holds what `written` wrote: maps key by key (the stored map may hold more), other values equal;
// a blank value is held by an absent one.
bool Holds(const engine::Value* stored, const engine::Value& written) {
    // Written {"info": {}} is held by a document without "info"; written {"info": "x"} is not.
    if (!stored) return Blank(written);
    const engine::Value::Map* w = written.AsMap();
    // The second test lets different blanks match, such as a stored null for a written "".
    if (!w) return *stored == written || (Blank(*stored) && Blank(written));
    const engine::Value::Map* s = stored->AsMap();
    if (!s) return Blank(written);
    // Only the written keys are compared, at each depth. Written {"a": 1} is held by stored {"a":
    // 1, "b": 2}, but not by {"b": 2}, where "a" is passed down as null.
    for (const auto& [k, v] : *w) {
        auto it = s->find(k);
        if (!Holds(it == s->end() ? nullptr : &it->second, v)) return false;
    }
    return true;
}

}  // namespace

void MailManager::UpdateMail(const std::string& messageId, const engine::Value::Map& data, FirestoreCallback callback) {
    if (!IsInitialized() || messageId.empty()) {
        if (callback) callback(FirestoreQueryResult{});
        return;
    }
    // The lambda keeps its own copy of `data`, which it needs to compare with the document that
    // comes back.
    FirestoreManager::instance()->UpdateData(
        Collection::USER_MAIL, messageId, data, [data, callback](const FirestoreQueryResult& r) {
            FirestoreQueryResult answer = r;
            // The back end keeps of a mail only what its recipient may change (the read flag): a change it did not
            // keep is a failure, not a success the screens would believe.
            if (r.Success && r.DocSnapshot) {
                // The comparison runs only when the answer brings the document; otherwise the
                // result is passed on as it came. The first field that was not kept ends the loop.
                for (const auto& [k, v] : data) {
                    if (k == "createdAt" || k == "ttl") continue;  // the server's times
                    auto it = r.DocSnapshot->data.find(k);
                    if (!Holds(it == r.DocSnapshot->data.end() ? nullptr : &it->second, v)) {
                        Logger::LogWarning("MailManager: the back end did not keep the mail's \"" + k + "\"");
                        // Only the flag changes: the callback still gets the returned document and
                        // can show what is really stored.
                        answer.Success = false;
                        break;
                    }
                }
            }
            if (callback) callback(answer);
        });
}

// With an empty id or no FirestoreManager nothing is sent, and the callback gets a result that was
// never filled in.
void MailManager::Delete(const std::string& messageId, FirestoreCallback callback) {
    FirestoreManager* db = FirestoreManager::instance();
    if (messageId.empty() || !db) {
        if (callback) callback(FirestoreQueryResult{});
        return;
    }
    db->DeleteData(Collection::USER_MAIL, messageId, std::move(callback));
}

// Collects the deletions in one batch, so the callback is handed over once for the whole list and
// not per mail.
void MailManager::MultipleDelete(const std::vector<std::string>& messageIds, FirestoreCallback callback) {
    FirestoreManager::Batch batch = FirestoreManager::Batch::Create();
    for (const auto& id : messageIds) batch.Delete(Collection::USER_MAIL, id);
    batch.Commit(std::move(callback));
}

}  // namespace Plexa
