/*
 * Carries a player's team requests along two paths. Reads go through `Query`, or `LoadInfo` for a
 * single document, and are answered from `pages_` while `Caching` still holds the key; otherwise
 * the database is asked and its reply stored. Changes go through `Function`, which forwards a
 * payload to a named cloud function and stores nothing in `pages_`. Most results are raised on
 * events kept in one static `State`, so listeners can subscribe before a `GuildManager` exists.
 * `Awake` publishes the instance and ties the cache to the signed-in account.
 */
#include "game/social/client/guild_manager.h"

#include "engine/core/static_reset.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"

namespace Plexa {
namespace {

// The events outlive the component: replies still under way hold references into this array, and
// `OnDestroy` leaves it alone. The accessors below use each index from 0 to 17 once, so a new
// event needs a larger array and its own index.
struct State {
    engine::Ref<GuildManager> instance;
    SocialEvent events[18];
};
State& S() {
    static State s;
    return s;
}
// The reset assigns a fresh `State` into the same object, so references to the events handed out
// earlier still point at live storage.
engine::StaticReset s_reset{[] { S() = State{}; }};

std::string HeldText(const char* key) {
    const auto& doc = UserManager::CurrentUser();
    if (!doc) return "";
    auto it = doc->find(key);
    std::string out;
    if (it != doc->end()) it->second.TryGet(out);
    return out;
}

engine::Value::Map WithFields(const std::optional<engine::Value::Map>& customFields) {
    return customFields.value_or(engine::Value::Map{});
}

}  // namespace

SocialEvent& GuildListener::OnCreate() { return S().events[0]; }
SocialEvent& GuildListener::OnLoadList() { return S().events[1]; }
SocialEvent& GuildListener::OnLoadListWithPriority() { return S().events[2]; }
SocialEvent& GuildListener::OnLoadMembers() { return S().events[3]; }
SocialEvent& GuildListener::OnLoadApplications() { return S().events[4]; }
SocialEvent& GuildListener::OnSendApplication() { return S().events[5]; }
SocialEvent& GuildListener::OnAcceptApplication() { return S().events[6]; }
SocialEvent& GuildListener::OnDenyApplication() { return S().events[7]; }
SocialEvent& GuildListener::OnLoadInvitations() { return S().events[8]; }
SocialEvent& GuildListener::OnSendInvitation() { return S().events[9]; }
SocialEvent& GuildListener::OnAcceptInvitation() { return S().events[10]; }
SocialEvent& GuildListener::OnDenyInvitation() { return S().events[11]; }
SocialEvent& GuildListener::OnUpdateMemberRole() { return S().events[12]; }
SocialEvent& GuildListener::OnUpdateMemberInfo() { return S().events[13]; }
SocialEvent& GuildListener::OnUpdateInfo() { return S().events[14]; }
SocialEvent& GuildListener::OnUpdateSharedData() { return S().events[15]; }
SocialEvent& GuildListener::OnKickMember() { return S().events[16]; }
SocialEvent& GuildListener::OnLeave() { return S().events[17]; }
void GuildListener::RemoveAllListeners() {
    for (auto& e : S().events) e.Clear();
}

GuildManager* GuildManager::instance() { return S().instance.get(); }

void GuildManager::Awake() {
    S().instance = engine::Ref<GuildManager>(this);
    // The two stores are cleared together: `Caching` holds a marker per key, `pages_` holds the
    // documents, and a read needs both to be served from memory.
    auto forget = [this] {
        Caching->Clear();
        pages_.clear();
    };
    loggedOut_ = SocialListener::OnLoggedOut().Subscribe(forget);
    // Compares with the account of the previous login. With `uid_` at "a", another login as "a"
    // keeps the cache, while a login as "b" clears it and then remembers "b". `uid_` starts empty,
    // so a first login with a non-empty id clears too.
    loggedIn_ = SocialListener::OnLoggedIn().Subscribe([this, forget](bool) {
        if (LoginManager::UserId() != uid_) forget();
        uid_ = LoginManager::UserId();
    });
}

void GuildManager::OnDestroy() {
    // Both handlers captured `this`, so they must be gone before the object is.
    SocialListener::OnLoggedOut().Unsubscribe(loggedOut_);
    SocialListener::OnLoggedIn().Unsubscribe(loggedIn_);
    // If another manager has run `Awake` since, the handle is that manager's and stays in place.
    if (S().instance.get() == this) S().instance = {};
}

// Sends a change and reports it on `event` alone. The event is captured by reference and must live
// until the reply, as the static ones do. Without a function manager the fault is raised before
// this returns, so listeners may run inside the caller.
void GuildManager::Function(const char* name, engine::Value::Map payload, SocialEvent& event) {
    CloudFunctionManager* fn = CloudFunctionManager::instance();
    if (!fn) return event.Raise(true, ErrorMessage::FUNCTION_ERROR, payload, {});
    fn->Call(name, payload, nullptr, [&event, payload](const CloudFunctionCallback& r) {
        event.Raise(!r.Success, r.Exception, payload, {{}, r.Result});
    });
}

// `keyParameters` has two uses: together with `prefix` it forms the cache key, and listeners get
// it back as the request's parameters. A value that changes the result therefore belongs in it. A
// null `prefix` turns off both the lookup and the storing.
void GuildManager::Query(const char* prefix, const engine::Value::Map& keyParameters, const std::string& collection,
                         std::vector<FirestoreQueryParameter> steps, const char* failure, SocialEvent& event,
                         SocialCallback callback) {
    auto answer = [&event, callback, keyParameters](bool faulted, const std::optional<std::string>& error,
                                                    const SocialResult& result) {
        event.Raise(faulted, error, keyParameters, result);
        if (callback) callback(faulted, error, keyParameters, result);
    };
    std::string key = prefix ? CachingManager::GetCachingKey(prefix, keyParameters) : "";
    auto kept = pages_.find(key);
    // An expired entry stays in `pages_` until a new reply overwrites it or `forget` clears it, so
    // finding it there is not enough; `Caching` decides whether it still counts.
    if (prefix && Caching->InCaching(key) && kept != pages_.end())
        return answer(false, std::nullopt, {kept->second, {}});
    FirestoreManager* db = FirestoreManager::instance();
    std::string text = failure;
    if (!db) return answer(true, text, {});
    engine::Ref<GuildManager> self(this);
    bool cache = prefix != nullptr;
    db->QueryData(collection, steps, [self, answer, key, text, cache](const FirestoreQueryResult& r) {
        if (!r.Success || !r.Query) return answer(true, text, {});
        answer(false, std::nullopt, {*r.Query, {}});
        // The answer has already gone out. `self` is tested because the component may be gone when
        // the reply comes, and then only the storing is skipped.
        if (self && cache) {
            self->Caching->Save(key, static_cast<int>(r.Query->size()));
            self->pages_[key] = *r.Query;
        }
    });
}

void GuildManager::HasGuild(std::function<void(bool)> callback) {
    if (!callback) return;
    if (UserManager::CurrentUser()) return callback(UserManager::HaveGuild());
    UserManager* users = UserManager::instance();
    if (!users) return callback(false);
    // `HaveGuild` is asked only after the load has finished. A failed load gives false, the same
    // answer as having no team.
    users->LoadUser([callback](bool ok, bool has) { callback(ok && has && UserManager::HaveGuild()); });
}

void GuildManager::Search(const std::string& field, const std::string& value, int limit, SocialCallback callback) {
    // Bounded above as well, so only names that start with the text come back.
    std::vector<FirestoreQueryParameter> steps = {
        FirestoreQueryParameter::Where(FirestoreQueryMethod::GREATER_OR_EQUAL, field, value),
        FirestoreQueryParameter::Where(FirestoreQueryMethod::LESS, field, value + "\uf8ff"),
        {FirestoreQueryMethod::LIMIT, limit, {}}};
    // `Query` needs an event that outlives the request, yet a search answers through its callback
    // alone. This one is not handed out, so nothing can subscribe to it.
    static SocialEvent none;
    Query(nullptr, {{"field", field}, {"value", value}, {"limit", limit}}, Collection::USER_GUILD, steps,
          ErrorMessage::SEARCH_GUILD_FAILED, none, std::move(callback));
}

void GuildManager::Create(const engine::Value::Map& info) {
    Function(CloudFunction::CREATE_GUILD, info, GuildListener::OnCreate());
}

// The callback's first argument means faulted, so true comes without a document. An empty
// `guildId` stands for the signed-in player's own team; if there is none, that is a fault and no
// request is made.
void GuildManager::LoadInfo(
    const std::string& guildId,
    std::function<void(bool, const std::optional<services::backend::DocumentSnapshot>&)> callback) {
    std::string id = guildId.empty() ? HeldText("guild") : guildId;
    if (id.empty()) {
        if (callback) callback(true, std::nullopt);
        return;
    }
    // The key names the team read and the account, so no other team's or player's answer is served.
    std::string key = CachingManager::GetCachingKey(
        CachingKey::GUILD_LOAD_INFO, engine::Value::Map{{"guildId", id}, {"uid", LoginManager::UserId()}});
    auto kept = pages_.find(key);
    // `pages_` also holds lists from `Query`, which may be empty, hence the test before `front()`.
    if (Caching->InCaching(key) && kept != pages_.end() && !kept->second.empty()) {
        if (callback) callback(false, kept->second.front());
        return;
    }
    FirestoreManager* db = FirestoreManager::instance();
    if (!db) {
        if (callback) callback(true, std::nullopt);
        return;
    }
    engine::Ref<GuildManager> self(this);
    db->GetData(Collection::USER_GUILD, id, [self, key, callback](const FirestoreQueryResult& r) {
        if (!r.Success || !r.DocSnapshot) {
            if (callback) callback(true, std::nullopt);
            return;
        }
        if (callback) callback(false, r.DocSnapshot);
        if (self) {
            self->Caching->Save(key, true);
            // Kept as a list of one to fit `pages_`.
            self->pages_[key] = {*r.DocSnapshot};
        }
    });
}

void GuildManager::LoadGuildList(int limit, const std::vector<FirestoreQueryParameter>& steps,
                                 const std::optional<services::backend::DocumentSnapshot>& startAfter) {
    // Each step's method and its value's full text: lists that differ in a filter's value never share an entry.
    engine::Value::Map key = {{"limit", limit}};
    for (const auto& s : steps) key[s.Method] = s.Value;
    if (startAfter) key["startAfter"] = startAfter->id;
    std::vector<FirestoreQueryParameter> query = steps;
    // The cursor follows the caller's steps, so an ordering among them is in place before it, and
    // precedes the limit, which then counts from the cursor on.
    if (startAfter) query.push_back({FirestoreQueryMethod::START_AFTER, {}, startAfter});
    query.push_back({FirestoreQueryMethod::LIMIT, limit, {}});
    Query(CachingKey::GUILD_LOAD_LIST, key, Collection::USER_GUILD, query, ErrorMessage::LOAD_GUILD_LIST_FAILED,
          GuildListener::OnLoadList());
}

void GuildManager::LoadMembers(const std::string& guildId, int limit) {
    std::vector<FirestoreQueryParameter> steps = {
        FirestoreQueryParameter::Where(FirestoreQueryMethod::EQUAL, "guild", guildId)};
    // A negative limit, such as -1, asks for every match; 0 still adds a limit step.
    if (limit >= 0) steps.push_back({FirestoreQueryMethod::LIMIT, limit, {}});
    // Other players come back as the back end's public projection of their "User" documents.
    Query(CachingKey::GUILD_LOAD_MEMBERS, {{"guildId", guildId}, {"limit", limit}}, Collection::USER, steps,
          ErrorMessage::LOAD_GUILD_MEMBERS_FAILED, GuildListener::OnLoadMembers());
}

void GuildManager::LoadApplications() {
    if (!UserManager::CurrentUser())
        return GuildListener::OnLoadApplications().Raise(true, ErrorMessage::USER_NOT_FOUND, {}, {});
    std::string guild = HeldText("guild");
    if (guild.empty()) return GuildListener::OnLoadApplications().Raise(true, ErrorMessage::USER_NO_GUILD, {}, {});
    Query(CachingKey::GUILD_LOAD_APPLICATIONS, {{"guildId", guild}, {"uid", LoginManager::UserId()}},
          Collection::GUILD_APPLICATION,
          {FirestoreQueryParameter::Where(FirestoreQueryMethod::EQUAL, "guildId", guild)},
          ErrorMessage::LOAD_GUILD_APPLICATION_FAILED, GuildListener::OnLoadApplications());
}

void GuildManager::LoadInvitations() {
    if (!UserManager::CurrentUser())
        return GuildListener::OnLoadInvitations().Raise(true, ErrorMessage::USER_NOT_FOUND, {}, {});
    // The id comes from the held user document, not from `LoginManager`, and the one value feeds
    // both the key and the filter, so the two agree.
    std::string uid = HeldText("firebaseUserId");
    Query(CachingKey::GUILD_LOAD_INVITATIONS, {{"uid", uid}}, Collection::GUILD_INVITATION,
          {FirestoreQueryParameter::Where(FirestoreQueryMethod::EQUAL, "uid", uid)},
          ErrorMessage::LOAD_GUILD_INVITATION_FAILED, GuildListener::OnLoadInvitations());
}

void GuildManager::SendApplication(const std::string& guildId, const std::optional<engine::Value::Map>& customFields) {
    engine::Value::Map payload = WithFields(customFields);
    // Set after the custom fields, so a "guildId" among them cannot replace the argument.
    payload["guildId"] = guildId;
    Function(CloudFunction::SEND_GUILD_APPLICATION, payload, GuildListener::OnSendApplication());
}

// One cloud function takes both replies and the flag picks the event. A refusal that fails is thus
// raised on `OnDenyApplication` with the faulted flag set, not on a separate error event.
void GuildManager::ReplyApplication(const std::string& memberId, bool isAccept) {
    Function(CloudFunction::REPLY_GUILD_APPLICATION, {{"memberId", memberId}, {"isAccept", isAccept}},
             isAccept ? GuildListener::OnAcceptApplication() : GuildListener::OnDenyApplication());
}

void GuildManager::SendInvitation(const std::string& uid, const std::optional<engine::Value::Map>& customFields) {
    engine::Value::Map payload = WithFields(customFields);
    payload["uid"] = uid;
    Function(CloudFunction::SEND_GUILD_INVITATION, payload, GuildListener::OnSendInvitation());
}

void GuildManager::ReplyInvitation(const std::string& guildId, bool isAccept,
                                   const std::optional<engine::Value::Map>& customFields) {
    engine::Value::Map payload = WithFields(customFields);
    payload["guildId"] = guildId;
    payload["isAccept"] = isAccept;
    Function(CloudFunction::REPLY_GUILD_INVITATION, payload,
             isAccept ? GuildListener::OnAcceptInvitation() : GuildListener::OnDenyInvitation());
}

void GuildManager::UpdateMemberRole(const std::string& memberId, const std::string& role) {
    Function(CloudFunction::UPDATE_GUILD_MEMBER_ROLE, {{"memberId", memberId}, {"role", role}},
             GuildListener::OnUpdateMemberRole());
}

// A missing key is left out, not sent as null. Given "name" and "level", both the payload and the
// parameters that listeners get back hold just "name".
void GuildManager::UpdateMemberInfo(const engine::Value::Map& info) {
    engine::Value::Map profile;
    for (const char* k : {"name", "moreInfo"})
        if (auto it = info.find(k); it != info.end()) profile[k] = it->second;
    Function(CloudFunction::UPDATE_GUILD_MEMBER_INFO, profile, GuildListener::OnUpdateMemberInfo());
}

void GuildManager::UpdateInfo(const engine::Value::Map& info) {
    Function(CloudFunction::UPDATE_GUILD_INFO, info, GuildListener::OnUpdateInfo());
}

void GuildManager::UpdateSharedData(const engine::Value::Map& data) {
    Function(CloudFunction::UPDATE_GUILD_SHARED_DATA, data, GuildListener::OnUpdateSharedData());
}

void GuildManager::KickMember(const std::string& memberId, bool addToBlackList, bool sendMail) {
    Function(CloudFunction::KICK_GUILD_MEMBER,
             {{"memberId", memberId}, {"addToBlackList", addToBlackList}, {"sendMail", sendMail}},
             GuildListener::OnKickMember());
}

void GuildManager::Leave() { Function(CloudFunction::LEAVE_GUILD, engine::Value::Map{}, GuildListener::OnLeave()); }

}  // namespace Plexa
