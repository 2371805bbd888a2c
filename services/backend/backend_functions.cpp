// The callable functions: teams, leaderboards, accounts, the guest token, help donations and team-offer rewards.
// Each checks its caller, reads what it needs and commits all its writes at once.
#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"
#include "services/backend/backend_rules.h"
#include "services/backend/team_rules.h"
#include "services/signin/provider_credential.h"

namespace services::backend {
namespace {

// The most members of a team unless "Setting"/"guild" "maxMember" says otherwise (the game's default is the same).
constexpr int64_t kDefaultMaxMembers = 50;
// Limits of what a client may put into team and leaderboard records.
constexpr size_t kMaxNameLength = 64;
// Measured on the serialized JSON text (`dump().size()`), so quotes, braces and escapes count too.
// Both the member's extra data in a team and a leaderboard entry's extra data keep to it.
constexpr size_t kMaxMoreInfoBytes = 4096;
// A team's own fields, as the game's forms allow them.
constexpr size_t kMaxDescriptionChars = 200;
constexpr size_t kMaxBadgeIdChars = 32;
constexpr size_t kMaxCountryChars = 8;
// The highest level the game has (a "Setting"/"game" document's "levelCount" may say otherwise).
constexpr int64_t kDefaultLevelCount = 5000;
// The values `UpdateGuildMemberRole` accepts. The set gives no ranking; what each role may do is
// decided by string comparisons in `CallerGuild`, `SendGuildInvitation` and `KickGuildMember`, so
// a new role needs a look at each of them.
const std::set<std::string> kRoles = {"admin", "elder", "member"};

// Folds a missing key and a value of another type into "", so callers test `empty()` or compare
// directly and need no type check of their own. Use `CheckedText` instead where a wrong type has
// to be refused.
std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// Takes `extra` by value and sets "success" last, so a "success" key already in `extra` is
// overwritten with true.
Json Success(Json extra = Json::object()) {
    extra["success"] = true;
    return extra;
}

// The pointer leads into the `members` array of the given document, so writing through it edits
// that copy. It must not be used after members are added or erased, since either can move the
// elements.
Json* FindMember(Json& guild, const std::string& uid) {
    for (auto& m : guild["members"])
        if (Text(m, "uid") == uid) return &m;
    return nullptr;
}

// The id is derived from board and player (or team) alone, so each pair has one entry and a later
// push replaces it: board "b1" and uid "u1" give "b1_u1".
std::string EntryId(const std::string& board, const std::string& uid) { return board + "_" + uid; }

// The fields a leaderboard entry takes from the request, with their longest lengths (the country is the account's).
const std::pair<const char*, size_t> kEntryFields[] = {
    {"displayName", 64}, {"avatar", 64}, {"frame", 64}, {"firebaseUserId", 128}};

// Characters of a UTF-8 text (continuation bytes not counted).
size_t Chars(const std::string& s) {
    // A continuation byte has the form 10xxxxxx, which masks to 0x80. For "é" (C3 A9) the first
    // byte masks to C0 and counts, the second to 80 and does not, so the result is 1.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A team's text field: absent is "", anything but a text of at most `limit` characters is refused.
std::string CheckedText(const Json& data, const char* key, size_t limit) {
    auto it = data.find(key);
    // JSON null is treated like an absent key. In `UpdateGuildInfo`, where the key is known to be
    // present, sending null therefore clears the field.
    if (it == data.end() || it->is_null()) return "";
    if (!it->is_string() || Chars(it->get_ref<const std::string&>()) > limit)
        throw BackendError(
            std::string("The team's ") + key + " must be a text of at most " + std::to_string(limit) + " characters.",
            "invalid-argument");
    return it->get<std::string>();
}

bool CheckedPublic(const Json& data) {
    auto it = data.find("isPublic");
    // A team is open unless it says otherwise. Null is refused by the type check below, unlike in
    // `CheckedText`, where it counts as absent.
    if (it == data.end()) return true;
    if (!it->is_boolean()) throw BackendError("The team's isPublic must be true or false.", "invalid-argument");
    return it->get<bool>();
}
// Purchases the store confirmed ("store.record" or the operator), paid for once by "sendTeamOfferReward".
constexpr char kPurchases[] = "_StorePurchase";

// Deletes or rewrites every document a query finds, in batches of the largest commit.
template <typename Change>
void ForEachFound(IDocumentStore& store, const StoreQuery& q, int64_t now, Change change) {
    // The query's whole result is read before the first write, so the changes cannot disturb what
    // is being walked. Each batch is a commit of its own without preconditions: the run as a whole
    // is not atomic, and batches already written stay when a later one fails.
    std::vector<DocumentWrite> writes;
    for (const auto& d : store.Query(q)) {
        writes.push_back(change(d));
        if (writes.size() == kMaxBatchWrites) {
            store.Commit({}, writes, now);
            writes.clear();
        }
    }
    // Writes the last, partly filled batch. Nothing is left here when the query found no document
    // or an exact multiple of the batch size.
    if (!writes.empty()) store.Commit({}, writes, now);
}

}  // namespace

// Membership must hold from both sides: the player's document names the team, and the team's list
// holds the player. The team comes from the caller's own record, not from the request, so the
// functions built on this cannot be pointed at another team. The returned copy keeps its version,
// which callers pass as the precondition of their commit.
StoredDocument BackendCore::CallerGuild(const Caller& caller, bool mustBeAdmin) {
    auto user = store_->Get("User", caller.uid);
    std::string guildId = user ? Text(user->data, "guild") : "";
    if (guildId.empty()) throw BackendError("You are not in a team.", "failed-precondition");
    auto guild = store_->Get("UserGuild", guildId);
    if (!guild) throw BackendError("The team does not exist.", "not-found");
    Json* me = FindMember(guild->data, caller.uid);
    // Reached when the player's document names a team whose list does not hold him. Callers rely
    // on this check when they dereference `FindMember` for the caller without testing it.
    if (!me) throw BackendError("You are not in a team.", "failed-precondition");
    if (mustBeAdmin && Text(*me, "role") != "admin") Refuse("team change by a non-admin", caller);
    return *guild;
}

// Commits nothing itself: it edits `guild` in place and appends the writes that belong together.
// The caller has to commit them with the team's version as a precondition, or a member who joined
// in the meantime would be lost when the list is written back.
void BackendCore::RemoveMember(StoredDocument& guild, const std::string& uid, std::vector<DocumentWrite>& writes) {
    Json& members = guild.data["members"];
    bool wasAdmin = false;
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (Text(*it, "uid") == uid) {
            wasAdmin = Text(*it, "role") == "admin";
            members.erase(it);
            // Erasing invalidates the iterator, so the loop has to end here.
            break;
        }
    }
    // The marker removes the field instead of storing an empty text, and the rest of the player's
    // document stays as it is.
    writes.push_back({WriteKind::Update, "User", uid, {{"guild", DeleteMarker()}}});
    // The last member takes the team with him. Returning here also keeps `members[0]` below from
    // being read on an empty array.
    if (members.empty()) {
        writes.push_back({WriteKind::Delete, "UserGuild", guild.id});
        return;
    }
    if (wasAdmin) members[0]["role"] = "admin";  // the longest-standing member takes over
    // `memberCount` repeats the length of `members`, so every path that adds or removes a member
    // has to set it in the same write.
    guild.data["privateData"]["memberCount"] = members.size();
    // This write takes the team's data as it stands now. Changes a caller wants stored, such as a
    // new blacklist entry, must be made before calling `RemoveMember`.
    writes.push_back({WriteKind::Set, "UserGuild", guild.id, guild.data});
}

Json BackendCore::CreateGuild(const Json& data, const Caller& caller) {
    auto user = store_->Get("User", caller.uid);
    if (!user) throw BackendError("The player has no profile yet.", "failed-precondition");
    // The early test gives a clear message; the player's version in the commit below is what stops
    // two simultaneous requests from both creating a team for him.
    if (!Text(user->data, "guild").empty()) throw BackendError("You are already in a team.", "failed-precondition");
    // A missing name is passed on as JSON null, so `CheckedTeamName` judges absent and malformed
    // names alike.
    std::string name = CheckedTeamName(data.value("name", Json()));
    Json guild = {{"name", name},
                  {"description", CheckedText(data, "description", kMaxDescriptionChars)},
                  {"badgeId", CheckedText(data, "badgeId", kMaxBadgeIdChars)},
                  {"levelRequire", CheckedLevelRequire(data)},
                  {"isPublic", CheckedPublic(data)},
                  {"country", CheckedText(data, "country", kMaxCountryChars)},
                  {"createdAt", ServerTimeMarker()},
                  {"members", Json::array({{{"uid", caller.uid},
                                            {"role", "admin"},
                                            {"joinedAt", ServerTimeMarker()},
                                            {"name", Text(user->data, "displayName")}}})},
                  {"privateData", {{"memberCount", 1}, {"blackList", Json::array()}}}};
    std::string id = RandomId();
    // Version 0 demands that the document does not exist yet, so a random id that is already taken
    // cannot overwrite a team. Team and player are written in one commit, because `CallerGuild`
    // needs both sides to agree.
    CommitOrThrow({{"UserGuild", id, 0}, {"User", caller.uid, user->version}},
                  {{WriteKind::Set, "UserGuild", id, guild}, {WriteKind::Update, "User", caller.uid, {{"guild", id}}}});
    return Success({{"guildId", id}});
}

// Has two outcomes: an open team takes the player at once, while a closed one gets a stored
// application that `ReplyGuildApplication` settles. Bans, free places and the level requirement
// are tested before the two part, so they apply to both.
Json BackendCore::SendGuildApplication(const Json& data, const Caller& caller) {
    std::string guildId = Text(data, "guildId");
    auto user = store_->Get("User", caller.uid);
    if (!user) throw BackendError("The player has no profile yet.", "failed-precondition");
    if (!Text(user->data, "guild").empty()) throw BackendError("You are already in a team.", "failed-precondition");
    // The id comes from the request, so its form is checked before it is used as a document path.
    // A malformed id then ends in the same "not-found" as an unknown one.
    auto guild = IsDocumentPath("UserGuild/" + guildId) ? store_->Get("UserGuild", guildId) : std::nullopt;
    if (!guild) throw BackendError("The team does not exist.", "not-found");
    for (const auto& b : guild->data["privateData"].value("blackList", Json::array()))
        if (b == caller.uid) Refuse("application to a team that banned the player", caller);
    if (static_cast<int64_t>(guild->data["members"].size()) >= MaxMembers())
        throw BackendError("The team is full.", "failed-precondition");
    // The level is the one the server holds, which is 0 for a player without one. He can therefore
    // join just those teams whose requirement is 0 or less.
    if (PlayerLevel(caller.uid) < TeamLevelRequire(guild->data))
        throw BackendError("Your level is not enough to join this team", "failed-precondition");
    // The conditional yields a temporary copy, not a reference into the team's data, and the const
    // reference keeps it alive to the end of the function. Adding the member below cannot affect
    // it.
    const Json& open = guild->data.contains("isPublic") ? guild->data["isPublic"] : Json(true);
    // A missing or non-boolean "isPublic" counts as open, which matches the default
    // `CheckedPublic` gives a new team.
    if (!open.is_boolean() || open.get<bool>()) {
        guild->data["members"].push_back({{"uid", caller.uid},
                                          {"role", "member"},
                                          {"joinedAt", ServerTimeMarker()},
                                          {"name", Text(user->data, "displayName")}});
        guild->data["privateData"]["memberCount"] = guild->data["members"].size();
        // The team's version guards the member limit: if two players go for the last place, the
        // second commit finds a changed team and fails. The player's version keeps him from
        // joining two teams at once.
        CommitOrThrow({{"UserGuild", guildId, guild->version}, {"User", caller.uid, user->version}},
                      {{WriteKind::Set, "UserGuild", guildId, guild->data},
                       {WriteKind::Update, "User", caller.uid, {{"guild", guildId}}}});
        return Success({{"guildId", guildId}, {"joined", true}});
    }
    // A closed team: one application per player and team, answered by the team's admin.
    std::string appId = guildId + "_" + caller.uid;
    // What the team's leaders see of the applicant is the server's, never the client's payload.
    Json app = {{"guildId", guildId},
                {"uid", caller.uid},
                {"inviteBy", ""},
                {"name", Text(user->data, "displayName")},
                {"level", PlayerLevel(caller.uid)},
                {"createdAt", ServerTimeMarker()}};
    // No precondition is needed, because the id is fixed by team and player: applying again
    // replaces the earlier application with the current name, level and time.
    CommitOrThrow({}, {{WriteKind::Set, "GuildApplication", appId, app}});
    // "success" is false although nothing failed: the player is not a member yet, and "applied"
    // tells this outcome from a refusal, which is thrown.
    return {{"success", false}, {"applied", true}, {"guildId", guildId}};
}

// The application's id is built from the admin's own team and the player named in the request, so
// an admin can answer applications to his team alone. Accepting moves three documents in one
// commit: the application goes, the team gains a member and the player's document names the team.
Json BackendCore::ReplyGuildApplication(const Json& data, const Caller& caller) {
    StoredDocument guild = CallerGuild(caller, true);
    std::string memberId = Text(data, "memberId");
    bool accept = data.value("isAccept", false);
    std::string appId = guild.id + "_" + memberId;
    auto app = IsDocumentPath("GuildApplication/" + appId) ? store_->Get("GuildApplication", appId) : std::nullopt;
    if (!app) throw BackendError("There is no such application.", "not-found");
    std::vector<DocumentWrite> writes = {{WriteKind::Delete, "GuildApplication", appId}};
    std::vector<Precondition> pre = {{"UserGuild", guild.id, guild.version}};
    if (accept) {
        auto member = store_->Get("User", memberId);
        // An applicant may have joined elsewhere or deleted his account while the application
        // waited.
        if (!member || !Text(member->data, "guild").empty()) {
            // At this point `writes` holds just the deletion. It is committed before the throw, so
            // the stale application is gone even though the admin gets an error.
            CommitOrThrow({}, writes);
            throw BackendError("The player has joined another team.", "failed-precondition");
        }
        // Unlike the case above, a full team leaves the application in place, so it can still be
        // accepted once a member has left.
        if (static_cast<int64_t>(guild.data["members"].size()) >= MaxMembers())
            throw BackendError("The team is full.", "failed-precondition");
        guild.data["members"].push_back({{"uid", memberId},
                                         {"role", "member"},
                                         {"joinedAt", ServerTimeMarker()},
                                         {"name", Text(member->data, "displayName")}});
        guild.data["privateData"]["memberCount"] = guild.data["members"].size();
        writes.push_back({WriteKind::Set, "UserGuild", guild.id, guild.data});
        writes.push_back({WriteKind::Update, "User", memberId, {{"guild", guild.id}}});
        // The player's version keeps two teams from accepting him at the same moment: the first
        // commit changes his document and the second then fails.
        pre.push_back({"User", memberId, member->version});
    }
    CommitOrThrow(pre, writes);
    return Success({{"memberId", memberId}, {"isAccept", accept}});
}

// Admins and elders may invite. The invitation is a document of its own and changes neither the
// team nor the player until `ReplyGuildInvitation` accepts it.
Json BackendCore::SendGuildInvitation(const Json& data, const Caller& caller) {
    StoredDocument guild = CallerGuild(caller, false);
    std::string role = Text(*FindMember(guild.data, caller.uid), "role");
    if (role != "admin" && role != "elder") Refuse("invitation by role \"" + role + "\"", caller);
    // The player may be named by "uid" or by "memberId"; "uid" wins when both are given.
    std::string memberId = Text(data, "uid").empty() ? Text(data, "memberId") : Text(data, "uid");
    auto member = IsDocumentPath("User/" + memberId) ? store_->Get("User", memberId) : std::nullopt;
    if (!member) throw BackendError("There is no such player.", "not-found");
    if (!Text(member->data, "guild").empty()) throw BackendError("The player is in a team.", "failed-precondition");
    // No place is reserved by an invitation, so the limit is tested again when it is accepted.
    if (static_cast<int64_t>(guild.data["members"].size()) >= MaxMembers())
        throw BackendError("The team is full.", "failed-precondition");
    // One open invitation per team and player: a second one is refused, not stacked.
    std::string id = guild.id + "_" + memberId;
    // This lookup supplies the specific "already-exists" answer. The version 0 in the commit below
    // upholds the same rule when another invitation is stored in between.
    if (store_->Get("GuildInvitation", id)) throw BackendError("The player is already invited.", "already-exists");
    Json invitation = {{"guildId", guild.id},
                       {"uid", memberId},
                       {"inviteBy", caller.uid},
                       {"guildName", Text(guild.data, "name")},
                       {"badgeId", Text(guild.data, "badgeId")},
                       {"createdAt", ServerTimeMarker()}};
    // The team's name and badge are copied into the invitation, so they show the team as it was
    // when the invitation was sent.
    CommitOrThrow({{"GuildInvitation", id, 0}}, {{WriteKind::Set, "GuildInvitation", id, invitation}});
    return Success({{"invitationId", id}});
}

// The invitation's id ends in the caller's uid, so a player can answer just his own. Declining
// needs neither the team nor a profile, so an invitation of a team that has since gone can still
// be cleared away.
Json BackendCore::ReplyGuildInvitation(const Json& data, const Caller& caller) {
    std::string guildId = Text(data, "guildId");
    std::string id = guildId + "_" + caller.uid;
    auto invitation = IsDocumentPath("GuildInvitation/" + id) ? store_->Get("GuildInvitation", id) : std::nullopt;
    if (!invitation || Text(invitation->data, "uid") != caller.uid)
        throw BackendError("There is no such invitation.", "not-found");
    bool accept = data.value("isAccept", false);
    std::vector<DocumentWrite> writes = {{WriteKind::Delete, "GuildInvitation", id}};
    std::vector<Precondition> pre = {{"GuildInvitation", id, invitation->version}};
    // A missing "isAccept" means no, and that answer deletes the invitation for good.
    if (!accept) {
        CommitOrThrow(pre, writes);
        return Success({{"guildId", guildId}, {"isAccept", false}});
    }
    // Accepted: the player joins as through an accepted application.
    auto user = store_->Get("User", caller.uid);
    auto guild = store_->Get("UserGuild", guildId);
    if (!user || !guild) throw BackendError("The team does not exist.", "not-found");
    if (!Text(user->data, "guild").empty()) throw BackendError("You are already in a team.", "failed-precondition");
    // The ban is tested at this point because it may be younger than the invitation.
    for (const auto& b : guild->data["privateData"].value("blackList", Json::array()))
        if (b == caller.uid) Refuse("joining a team that banned the player", caller);
    if (static_cast<int64_t>(guild->data["members"].size()) >= MaxMembers())
        throw BackendError("The team is full.", "failed-precondition");
    guild->data["members"].push_back({{"uid", caller.uid},
                                      {"role", "member"},
                                      {"joinedAt", ServerTimeMarker()},
                                      {"name", Text(user->data, "displayName")}});
    guild->data["privateData"]["memberCount"] = guild->data["members"].size();
    // Together with the invitation's version set above, the commit depends on three documents: the
    // invitation is used once, the team has not changed since its size was tested, and the player
    // has joined no other team.
    pre.push_back({"UserGuild", guildId, guild->version});
    pre.push_back({"User", caller.uid, user->version});
    writes.push_back({WriteKind::Set, "UserGuild", guildId, guild->data});
    writes.push_back({WriteKind::Update, "User", caller.uid, {{"guild", guildId}}});
    CommitOrThrow(pre, writes);
    return Success({{"guildId", guildId}, {"isAccept", true}});
}

// Read from the store on each call, so a changed setting applies to the next request. A missing,
// non-integer, zero or negative value falls back to the default: 0 gives 50 and 80 gives 80. A
// limit lowered below a team's size removes nobody; it just blocks further joins.
int64_t BackendCore::MaxMembers() {
    auto setting = store_->Get("Setting", "guild");
    const Json* n = setting ? FindField(setting->data, "maxMember") : nullptr;
    return n && n->is_number_integer() && n->get<int64_t>() > 0 ? n->get<int64_t>() : kDefaultMaxMembers;
}

// Follows the same fallback as `MaxMembers`: the stored count holds when it is a positive integer,
// otherwise 5000 does.
int64_t BackendCore::LevelCount() {
    auto setting = store_->Get("Setting", "game");
    const Json* n = setting ? FindField(setting->data, "levelCount") : nullptr;
    return n && n->is_number_integer() && n->get<int64_t>() > 0 ? n->get<int64_t>() : kDefaultLevelCount;
}

// Runs on the admin's own team and rewrites the whole team document, so the version precondition
// is what keeps a join or donation stored in the meantime from being overwritten.
Json BackendCore::UpdateGuildMemberRole(const Json& data, const Caller& caller) {
    StoredDocument guild = CallerGuild(caller, true);
    std::string memberId = Text(data, "memberId");
    std::string role = Text(data, "role");
    if (!kRoles.count(role)) throw BackendError("Unknown role.", "invalid-argument");
    Json* target = FindMember(guild.data, memberId);
    if (!target) throw BackendError("The player is not in the team.", "not-found");
    // The admin cannot step down by himself; he gives the role to another member instead, or
    // `RemoveMember` passes it on when he leaves. This keeps a team from ending up without an
    // admin.
    if (memberId == caller.uid) throw BackendError("You cannot change your own role.", "failed-precondition");
    (*target)["role"] = role;
    // One admin per team: handing it over makes the caller an elder.
    if (role == "admin") (*FindMember(guild.data, caller.uid))["role"] = "elder";
    CommitOrThrow({{"UserGuild", guild.id, guild.version}}, {{WriteKind::Set, "UserGuild", guild.id, guild.data}});
    return Success({{"memberId", memberId}, {"role", role}});
}

// Changes the caller's own row in the member list and nobody else's. Keys missing from the request
// keep their stored value, while the level is refreshed on every call.
Json BackendCore::UpdateGuildMemberInfo(const Json& data, const Caller& caller) {
    StoredDocument guild = CallerGuild(caller, false);
    Json* me = FindMember(guild.data, caller.uid);
    // The client sends its profile subset; "help" is counted by the donation function and "level" is the member's
    // own progress as the server holds it.
    if (data.contains("name")) {
        if (!data["name"].is_string() || data["name"].get<std::string>().size() > kMaxNameLength)
            throw BackendError("A member name is a text of at most 64 characters.", "invalid-argument");
        (*me)["name"] = data["name"];
    }
    if (data.contains("moreInfo")) {
        if (!data["moreInfo"].is_object() || data["moreInfo"].dump().size() > kMaxMoreInfoBytes)
            throw BackendError("The member's extra data is too large.", "invalid-argument");
        (*me)["moreInfo"] = data["moreInfo"];
        // Has to follow the assignment: it corrects the copy about to be stored, so that the pass
        // frame shows as the server granted it and not as the request claims.
        KeepGoldenName((*me)["moreInfo"], caller.uid);
    }
    (*me)["level"] = PlayerLevel(caller.uid);
    CommitOrThrow({{"UserGuild", guild.id, guild.version}}, {{WriteKind::Set, "UserGuild", guild.id, guild.data}});
    return Success();
}

// The `contains` tests matter because `CheckedText` returns "" and `CheckedPublic` returns true
// for an absent key; without them a request that changes one field would reset the others. All
// edits go to a local copy, so a value refused halfway leaves the stored team untouched.
Json BackendCore::UpdateGuildInfo(const Json& data, const Caller& caller) {
    StoredDocument guild = CallerGuild(caller, true);
    if (data.contains("description"))
        guild.data["description"] = CheckedText(data, "description", kMaxDescriptionChars);
    if (data.contains("badgeId")) guild.data["badgeId"] = CheckedText(data, "badgeId", kMaxBadgeIdChars);
    if (data.contains("isPublic")) guild.data["isPublic"] = CheckedPublic(data);
    if (data.contains("country")) guild.data["country"] = CheckedText(data, "country", kMaxCountryChars);
    if (data.contains("name")) guild.data["name"] = CheckedTeamName(data["name"]);
    if (data.contains("levelRequire")) guild.data["levelRequire"] = CheckedLevelRequire(data);
    CommitOrThrow({{"UserGuild", guild.id, guild.version}}, {{WriteKind::Set, "UserGuild", guild.id, guild.data}});
    return Success();
}

// The removed player's row, his "guild" field, the optional ban and the optional notice mail are
// stored in one commit, so he cannot be out of the team on one side and still in it on the other.
Json BackendCore::KickGuildMember(const Json& data, const Caller& caller) {
    StoredDocument guild = CallerGuild(caller, false);
    std::string memberId = Text(data, "memberId");
    std::string myRole = Text(*FindMember(guild.data, caller.uid), "role");
    Json* target = FindMember(guild.data, memberId);
    if (!target) throw BackendError("The player is not in the team.", "not-found");
    // Copied as text, because `target` points into the array that `RemoveMember` erases from.
    std::string theirRole = Text(*target, "role");
    // Admins kick anyone, elders kick plain members.
    bool allowed = memberId != caller.uid &&
                   (myRole == "admin" || (myRole == "elder" && theirRole != "admin" && theirRole != "elder"));
    // Kicking oneself is refused for every role; `LeaveGuild` is the way out. An elder may remove
    // a member whose role is neither "admin" nor "elder", which includes a row without a role.
    if (!allowed) Refuse("kick by role \"" + myRole + "\" of role \"" + theirRole + "\"", caller);
    // Must come before `RemoveMember`, which copies the team's data into the write it appends; an
    // entry added afterwards would not be stored.
    if (data.value("addToBlackList", false)) guild.data["privateData"]["blackList"].push_back(memberId);
    std::vector<DocumentWrite> writes;
    RemoveMember(guild, memberId, writes);
    // The removed member's notice is the server's (clients write no mail for others), sent unless the game's team
    // setting turns it off ("sendMail": false).
    std::vector<Precondition> pre = {{"UserGuild", guild.id, guild.version}};
    const Json* send = FindField(data, "sendMail");
    // An absent or non-boolean "sendMail" sends the notice; an explicit false is what holds it
    // back.
    bool mailed = !send || !send->is_boolean() || send->get<bool>();
    if (mailed) {
        // The sender's name is decoration here: without a profile document the mail goes out with
        // an empty name.
        auto kicker = store_->Get("User", caller.uid);
        std::string mailId = RandomId();
        writes.push_back({WriteKind::Set, "UserMail", mailId,
                          KickMemberMail(memberId, caller.uid, kicker ? Text(kicker->data, "displayName") : "",
                                         Text(guild.data, "name"), now_())});
        pre.push_back({"UserMail", mailId, 0});
    }
    CommitOrThrow(pre, writes);
    return Success({{"memberId", memberId}, {"mailed", mailed}});
}

// Works for every role: if the admin leaves, the first remaining member becomes admin, and if the
// last member leaves, the team is deleted. Should the team change in between, the version
// precondition fails the commit rather than writing an old member list.
Json BackendCore::LeaveGuild(const Caller& caller) {
    StoredDocument guild = CallerGuild(caller, false);
    std::vector<DocumentWrite> writes;
    RemoveMember(guild, caller.uid, writes);
    CommitOrThrow({{"UserGuild", guild.id, guild.version}}, writes);
    return Success({{"guildId", guild.id}});
}

// Turns a board's stored settings into a complete set, so callers can read "aggregation",
// "sorting", "topItemsLimit" and "seasonal" without testing for them. The limit is clamped: 0
// becomes 1 and 5000 becomes 1000.
Json BackendCore::BoardOf(const std::string& leaderboardId) {
    if (leaderboardId.empty() || !IsDocumentPath("Leaderboard/" + leaderboardId))
        throw BackendError("Unknown leaderboard.", "invalid-argument");
    auto board = store_->Get("Leaderboard", leaderboardId);
    // A board is the operator's document or one of the game's own; an invented id is no board.
    bool builtIn =
        leaderboardId == kGameLevelBoard || leaderboardId == kGameSeasonalBoard || leaderboardId == kGameTeamBoard;
    if (!board && !builtIn) throw BackendError("Unknown leaderboard.", "not-found");
    // The game's own boards work without a stored document; the empty object then lets every
    // setting fall to its default.
    Json b = board ? board->data : Json::object();
    std::string aggregation = b.value("aggregation", "last");
    // An aggregation other than "maximum" or "minimum" is read as "last", meaning the newest value
    // replaces the old one.
    Json out = {{"aggregation", aggregation == "maximum" || aggregation == "minimum" ? aggregation : "last"},
                {"sorting", b.value("sorting", "desc")},
                {"topItemsLimit", std::clamp(b.value("topItemsLimit", 100), 1, 1000)},
                {"seasonal", false}};
    // A seasonal board ranks the levels each player won in its running season, as the server counted them.
    if (board ? Text(b, "type") == "seasonal" : leaderboardId == kGameSeasonalBoard) {
        // Overrides whatever aggregation the board's document names.
        out["aggregation"] = "maximum";
        out["seasonal"] = true;
        out["seasonNumber"] =
            b.contains("seasonNumber") && b["seasonNumber"].is_number_integer() ? b["seasonNumber"].get<int64_t>() : 0;
    }
    return out;
}

// Builds the entry from the server's records and replaces the stored one as a whole, so an
// optional field missing from this request is gone from the entry afterwards. For a team the entry
// belongs to the team's id, and any member may push it.
Json BackendCore::PushLeaderboardData(const Json& data, const Caller& caller) {
    std::string boardId = Text(data, "leaderboardId");
    Json board = BoardOf(boardId);
    bool isGuild = data.value("isGuild", false);
    std::string uid = caller.uid;
    std::optional<StoredDocument> team;
    auto user = store_->Get("User", caller.uid);
    // Every score is the server's: a player's level or season wins from his progress record, a team's the sum of
    // its members' levels; the country is the account's (or the team's). Nothing the request says counts.
    int64_t value = 0;
    std::string country;
    if (isGuild) {
        team = CallerGuild(caller, false);
        uid = team->id;
        // A team's score is summed afresh on each push: members at levels 12, 30 and 8 give 50. A
        // member without a stored level adds 0.
        for (const auto& m : team->data["members"]) value += PlayerLevel(Text(m, "uid"));
        country = Text(team->data, "country");
    } else {
        value = board["seasonal"].get<bool>() ? SeasonWins(caller.uid, boardId, board["seasonNumber"].get<int64_t>())
                                              : PlayerLevel(caller.uid);
        // A player without counted progress gets no entry at all, rather than one with the value
        // 0.
        if (value <= 0) throw BackendError("No stored progress for this leaderboard.", "failed-precondition");
        country = user ? Text(user->data, "country") : "";
    }
    // A country that is too long is dropped, not cut, because a shortened code could name another
    // group in "filterValue".
    if (country.size() > kMaxCountryChars) country.clear();
    // Only leaves a trace in the log; the request goes on with the server's value.
    if (data.contains("value") && data["value"].is_number() && data["value"] != value)
        engine::Log::Warning("Backend: leaderboard value of the client replaced by the server's count");
    std::string id = EntryId(boardId, uid);
    auto entry = store_->Get("UserLeaderboard", id);
    // Combines the new value with the stored one by the board's rule. With 40 stored and 55
    // counted, "minimum" keeps 40, while "maximum" and "last" give 55; with 55 stored and 40
    // counted, "maximum" keeps 55 and "last" takes 40.
    if (entry && entry->data["value"].is_number_integer()) {
        int64_t old = entry->data["value"].get<int64_t>();
        std::string agg = board["aggregation"];
        if (agg == "minimum")
            value = std::min(old, value);
        else if (agg == "maximum")
            value = std::max(old, value);
    }
    // Only the named fields, as short texts; team name and badge come from the team's own document.
    Json doc = Json::object();
    if (isGuild) {
        doc["displayName"] = Text(team->data, "name");
        doc["badgeId"] = Text(team->data, "badgeId");
        doc["countMember"] = team->data["members"].size();
        doc["isGuild"] = true;
    } else {
        // A field that is not a text or is too long is left out without an error, whereas unfit
        // extra data below fails the whole push.
        for (const auto& [key, limit] : kEntryFields) {
            auto it = data.find(key);
            if (it != data.end() && it->is_string() && it->get_ref<const std::string&>().size() <= limit)
                doc[key] = *it;
        }
        if (data.contains("moreInfo") && data["moreInfo"].is_object() &&
            data["moreInfo"].dump().size() <= kMaxMoreInfoBytes)
            doc["moreInfo"] = data["moreInfo"];
        else if (data.contains("moreInfo"))
            throw BackendError("The entry's extra data is too large.", "invalid-argument");
        // Indexing creates the key when the request sent no extra data; the next line turns that
        // null into an object so the team fields can be set on it.
        Json& more = doc["moreInfo"];
        if (!more.is_object()) more = Json::object();
        // The request's team details are removed even when the player is in no team. They are
        // filled in again below from the team his own document names, provided that team exists.
        more.erase("guildID");
        more.erase("guildName");
        more.erase("guildBadgeID");
        KeepGoldenName(more, caller.uid);
        std::string guildId = user ? Text(user->data, "guild") : "";
        if (auto guild = guildId.empty() ? std::nullopt : store_->Get("UserGuild", guildId)) {
            more["guildID"] = guildId;
            more["guildName"] = Text(guild->data, "name");
            more["guildBadgeID"] = Text(guild->data, "badgeId");
        }
        doc["country"] = country;
    }
    std::string asked = Text(data, "filterValue");
    if (!asked.empty() && asked != country)
        engine::Log::Info("Backend: leaderboard country of the client replaced by the account's");
    // These fields are the same for players and teams. "filterValue" carries the country, so a
    // board can be narrowed to one country through the same field for both.
    doc["leaderboardId"] = boardId;
    doc["uid"] = uid;
    doc["value"] = value;
    doc["filterValue"] = country;
    doc["updatedAt"] = ServerTimeMarker();
    // The lifetime is given in seconds from now and capped at 366 days, which is 31,622,400
    // seconds. The cap comes before the conversion to nanoseconds, so a huge request cannot
    // overflow the 64-bit product. Without a positive integer the entry gets no "ttl".
    if (data.contains("expireTime") && data["expireTime"].is_number_integer() &&
        data["expireTime"].get<int64_t>() > 0) {
        int64_t seconds = std::min<int64_t>(data["expireTime"].get<int64_t>(), 366LL * 86400);
        doc["ttl"] = TimestampWire(now_() + seconds * 1'000'000'000LL);
    }
    // Uses the version read before aggregation, or 0 for a first entry, so two pushes at once
    // cannot both build on the same old value.
    CommitOrThrow({{"UserLeaderboard", id, entry ? entry->version : 0}},
                  {{WriteKind::Set, "UserLeaderboard", id, doc}});
    return Success({{"value", value}});
}

// An empty result means the name belongs to another group of functions; it is not an error by
// itself.
std::optional<Json> BackendCore::RuleFunction(const std::string& name, const Json& data, const Caller& caller) {
    if (name == "startLevel") return StartLevel(data, caller);
    if (name == "reportWin") return ReportWin(data, caller);
    if (name == "claimGoldenName") return ClaimGoldenName(data, caller);
    return std::nullopt;
}

// Tells a signed-in player whether the provider account he has just proved already belongs to a
// player here. The answer leaves out that player's uid.
Json BackendCore::CheckUserProvider(const Json& data, const Caller& caller) {
    // Only a signed-in player, and only for a provider account it proves with the provider's credential: a bare
    // provider user id would let anyone probe who plays.
    if (caller.uid.empty()) Refuse("checkUserProvider without sign-in", caller);
    auto [providerId, providerUid] = auth_.VerifyProviderCredential(data);
    // A claimed provider id is optional, but when given it has to match the one the credential
    // proves. The lookup below uses the proved id in either case.
    if (!Text(data, "providerUid").empty() && Text(data, "providerUid") != providerUid)
        Refuse("checkUserProvider for another provider account", caller);
    std::string uid = auth_.FindProviderUser(providerId, providerUid);
    if (uid.empty()) return Success({{"exist", false}});
    // The caller proved the provider account: the switch pop-up may show that account's name and level, nothing more.
    Json answer = {{"exist", true}};
    // The account can exist without a player document; the answer is then "exist" without name or
    // level.
    if (auto user = store_->Get("User", uid)) {
        if (user->data.contains("displayName") && user->data["displayName"].is_string())
            answer["displayName"] = user->data["displayName"];
        const Json& game = user->data.contains("gameData") ? user->data["gameData"] : Json();
        // The level is passed on as stored, whether integer or text; any other type is left out.
        if (game.is_object() && game.contains("level") &&
            (game["level"].is_number_integer() || game["level"].is_string()))
            answer["gameData"] = {{"level", game["level"]}};
    }
    return Success(answer);
}

// Removes the player's data in several commits, with the sign-in account last. If a step throws,
// the sign-in account is still there and the deletion can be asked for again.
Json BackendCore::DeleteAccount(const Caller& caller) {
    auto user = store_->Get("User", caller.uid);
    if (user && !Text(user->data, "guild").empty()) {
        try {
            // Has to run while the player's document exists, because `CallerGuild` finds the team
            // through it. It also hands on the admin role or deletes a team that would be left
            // empty.
            LeaveGuild(caller);
        } catch (const BackendError&) {
            // A dangling team id is no reason to keep the account.
        }
    }
    const std::string& uid = caller.uid;
    int64_t now = now_();
    auto remove = [](const StoredDocument& d) { return DocumentWrite{WriteKind::Delete, d.collection, d.id}; };
    // The player's mail, chat lines, event data and board entries go; mail he sent to others stays, anonymised.
    ForEachFound(*store_, {"UserMail", {{"uid", FilterOp::Equal, uid}}}, now, remove);
    // The dotted key changes one field inside "info" and leaves the rest of the mail alone. Mail
    // the player sent to himself is already gone through the deletion before.
    ForEachFound(*store_, {"UserMail", {{"sender", FilterOp::Equal, uid}}}, now, [](const StoredDocument& d) {
        return DocumentWrite{WriteKind::Update, d.collection, d.id, {{"sender", ""}, {"info.senderName", ""}}};
    });
    ForEachFound(*store_, {"UserChat", {{"sender", FilterOp::Equal, uid}}}, now, remove);
    ForEachFound(*store_, {"UserEvent", {{"uid", FilterOp::Equal, uid}}}, now, remove);
    ForEachFound(*store_, {"UserLeaderboard", {{"uid", FilterOp::Equal, uid}}}, now, remove);
    // These documents have the uid as their id, so they are deleted directly and not by a query.
    // "UserEvent" appears in both forms: by its "uid" field above and by its id here.
    CommitOrThrow({}, {{WriteKind::Delete, "User", uid},
                       {WriteKind::Delete, "UserEvent", uid},
                       {WriteKind::Delete, kProgressRecords, uid}});
    auth_.DeleteAccount(uid);
    // Done after the account is gone, so the player's open live queries do not outlive it.
    EndListenersOf(uid);
    engine::Log::Info("Backend: account deleted");
    return Success();
}

Json BackendCore::GenerateAccessToken(const Json& data, const Caller& caller) {
    return {{"accessToken", auth_.GuestToken(Text(data, "uid"), Text(data, "guestSecret"), caller.uid)}};
}

// ---- team chat: help donations and team offers ----

namespace {

// A help request's kind -> the gift it asks for and one donation's default amount. One table: the game's names.
struct HelpGift {
    // This text serves twice: it is the type stored with the help request and the mail type of the
    // gift.
    const char* kind;
    // Names the gift in the mail and is also the key looked up in "Setting"/"helpDonation".
    const char* gift;
    int64_t amount;
};
constexpr HelpGift kHelpGifts[] = {{"donate_live", "live", 1}, {"donate_coin", "coin", 10}};
// The most givers one request may have, whatever the request says.
constexpr int64_t kMaxDonors = 8;
// Nanoseconds in a second: stored time stamps and `now_()` count nanoseconds, while fields such as
// "helpAt" and "until" are in seconds.
constexpr int64_t kSecond = 1'000'000'000LL;
constexpr int64_t kMailDays = 30;
// The team offers the store sells (the shop's bundles) and their message's life; "M_P" is the pass's team gift, paid
// for by a pass purchase.
const std::set<std::string> kTeamOffers = {"Gold", "Silver", "Bronze"};
constexpr const char* kPassTeamGift = "M_P";
constexpr int64_t kTeamOfferHours = 168;

// Returns a pointer into the static table, or null for a kind that is no help request.
const HelpGift* HelpGiftOf(const std::string& kind) {
    for (const auto& g : kHelpGifts)
        if (kind == g.kind) return &g;
    return nullptr;
}

// Nanoseconds of a stored time stamp, or -1.
int64_t WireNanos(const Json& j) {
    // Callers read -1 as "no time stamp", so a message without a usable "ttl" does not expire.
    return j.is_object() && j.contains("$ts") && j["$ts"].is_number_integer() ? j["$ts"].get<int64_t>() : -1;
}

// Monday 00:00 UTC of the week holding `seconds`.
int64_t WeekStart(int64_t seconds) {
    // Rounds down for times before 1970 too, where plain division would round towards zero: -1
    // second gives (-1 - 86399) / 86400 = -1, the day before day 0.
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    int64_t weekday = ((days % 7) + 7 + 3) % 7;  // 1970-01-01 was a Thursday: Monday is 0
    // For 1,000,000 seconds, `days` is 11 and `weekday` is (4 + 7 + 3) % 7 = 0, so day 11 is
    // itself a Monday and the result is 950,400. Day 0 has weekday 3, so its week starts at day
    // -3.
    return (days - weekday) * 86400;
}

// Numbers held as text or as floating point are not converted; they give the fallback like a
// missing key.
int64_t IntField(const Json& j, const char* key, int64_t fallback) {
    return j.contains(key) && j[key].is_number_integer() ? j[key].get<int64_t>() : fallback;
}

// A gift mail in the mailbox's record shape ("info" describes it; the texts are the mail type's template).
Json GiftMail(const std::string& to, const std::string& from, const std::string& senderName,
              const std::string& mailType, const Json& gifts, int64_t now, int64_t days) {
    // "ttl" is worked out from `now`, while "createdAt" is a marker filled in by the server.
    // `gifts` is an array of objects with "nameGift" and "countGift".
    return {{"uid", to},
            {"sender", from},
            {"createdAt", ServerTimeMarker()},
            {"ttl", TimestampWire(now + days * 86400 * kSecond)},
            {"GiftMails", gifts},
            {"info",
             {{"senderName", senderName},
              {"mailType", mailType},
              {"description", ""},
              {"title", ""},
              {"content", ""},
              {"isRead", false}}}};
}

}  // namespace

// One donation touches four documents in one commit: the gift mail to the asker, the server's
// record of givers, the copy of that list in the chat message, and the giver's counter in the
// team. A failed precondition leaves all four as they were, so no gift goes out without being
// counted.
Json BackendCore::DonateHelpRequest(const Json& data, const Caller& caller) {
    std::string requestId = Text(data, "requestId");
    bool valid = IsDocumentPath("UserChat/" + requestId);
    auto request = valid ? store_->Get("UserChat", requestId) : std::nullopt;
    // The kind, the maximum and the givers are kept by the server beside the message (the asker cannot rewrite them).
    auto record = valid ? store_->Get(kHelpRequests, requestId) : std::nullopt;
    // Both documents have the same id and both are needed: the record decides who asked and for
    // what, the message holds the expiry and is what the team sees.
    if (!request || !record) throw BackendError("There is no such help request.", "not-found");
    StoredDocument guild = CallerGuild(caller, false);
    std::string requester = Text(record->data, "requester");
    // The asker must still be in the team. A request left behind by a departed member cannot be
    // answered, even by his former teammates.
    if (Text(record->data, "channel") != guild.id || !FindMember(guild.data, requester))
        Refuse("help donation outside the player's team", caller);
    if (requester == caller.uid) Refuse("help donation to oneself", caller);
    int64_t now = now_();
    if (int64_t ttl = WireNanos(request->data.value("ttl", Json())); ttl >= 0 && ttl < now)
        throw BackendError("The help request has expired.", "failed-precondition");
    const HelpGift* gift = HelpGiftOf(Text(record->data, kTypeChat));
    if (!gift) throw BackendError("There is no such help request.", "not-found");
    Json donors = record->data.value("donors", Json::array());
    // The list holds uids as JSON strings, so the caller's uid is wrapped to compare like with
    // like. This makes it one donation per player and request.
    if (std::find(donors.begin(), donors.end(), Json(caller.uid)) != donors.end())
        throw BackendError("You have already helped with this request.", "already-exists");
    // The stored maximum defaults to 5 and is held between 1 and 8: a stored 20 gives 8 and a
    // stored 0 gives 1. With a maximum of 5, the fifth giver is accepted and the sixth refused.
    int64_t max = std::clamp<int64_t>(IntField(record->data, kMaxDonate, 5), 1, kMaxDonors);
    if (static_cast<int64_t>(donors.size()) >= max)
        throw BackendError("The help request is complete.", "failed-precondition");
    donors.push_back(caller.uid);
    // How much one donation gives: the server's settings ("Setting"/"helpDonation" {"live": n, "coin": n}).
    int64_t count = gift->amount;
    // The setting replaces the table's amount for this kind of gift. It is held between 1 and
    // 1000, and a value that is no integer keeps the table's amount.
    if (auto setting = store_->Get("Setting", "helpDonation"); setting && setting->data.contains(gift->gift))
        count = std::clamp<int64_t>(IntField(setting->data, gift->gift, count), 1, 1000);
    auto sender = store_->Get("User", caller.uid);
    std::string mailId = RandomId();
    Json mail = GiftMail(requester, caller.uid, sender ? Text(sender->data, "displayName") : "", gift->kind,
                         Json::array({{{"nameGift", gift->gift}, {"countGift", count}}}), now, kMailDays);
    // The giver's weekly help counter (Monday-based weeks in UTC).
    if (Json* donor = FindMember(guild.data, caller.uid)) {
        int64_t nowSeconds = now / kSecond;
        // A new week starts the counter again at 1. A giver who has never helped has "helpAt" 0,
        // which lies in the first week of 1970, so his count starts at 1 as well.
        bool sameWeek = WeekStart(IntField(*donor, "helpAt", 0)) == WeekStart(nowSeconds);
        (*donor)["help"] = (sameWeek ? IntField(*donor, "help", 0) : 0) + 1;
        (*donor)["helpAt"] = nowSeconds;
    }
    int64_t given = static_cast<int64_t>(donors.size());
    // The record's version keeps two givers from both taking the last place, and the team's
    // version protects the member list that is written back whole. The chat message gets the new
    // list and maximum so that the team's view follows the record.
    CommitOrThrow(
        {{"UserChat", requestId, request->version},
         {kHelpRequests, requestId, record->version},
         {"UserMail", mailId, 0},
         {"UserGuild", guild.id, guild.version}},
        {{WriteKind::Set, "UserGuild", guild.id, guild.data},
         {WriteKind::Update, kHelpRequests, requestId, {{"donors", donors}}},
         {WriteKind::Update,
          "UserChat",
          requestId,
          {{kDonors, donors}, {kMoreInfo + std::string(".") + kMaxDonate, max}, {"updatedAt", ServerTimeMarker()}}},
         {WriteKind::Set, "UserMail", mailId, mail}});
    return Success({{"count", given}, {kMaxDonate, max}});
}

// {"purchaseId", "offerId"}: the store recorded the purchase for the caller; the server posts the offer's message in
// the caller's team chat, once per purchase. Teammates claim it with "claimTeamOffer".
Json BackendCore::SendTeamOfferReward(const Json& data, const Caller& caller) {
    std::string purchaseId = Text(data, "purchaseId"), offerId = Text(data, "offerId");
    // The id comes from the request and becomes part of a document path, so its form is checked
    // before the lookup.
    if (purchaseId.empty() || !IsDocumentPath(std::string(kPurchases) + "/" + purchaseId))
        throw BackendError("The purchase is missing.", "invalid-argument");
    if (!kTeamOffers.count(offerId) && offerId != kPassTeamGift)
        throw BackendError("There is no such team offer.", "invalid-argument");
    auto purchase = store_->Get(kPurchases, purchaseId);
    if (!purchase || Text(purchase->data, "uid") != caller.uid)
        Refuse("team offer for a purchase the store did not record for the player", caller);
    // The pass's gift comes with a pass only, and the shop's offers never with one.
    if ((offerId == kPassTeamGift) != IsPassStoreId(Text(purchase->data, "storeId")))
        Refuse("team offer " + offerId + " for a purchase of another kind", caller);
    // Answers an ordinary repeat. Two requests at the same moment both pass this test and are told
    // apart by the purchase's version in the commit.
    if (purchase->data.contains("rewardedAt"))
        throw BackendError("The purchase was already rewarded.", "already-exists");
    StoredDocument guild = CallerGuild(caller, false);
    auto sender = store_->Get("User", caller.uid);
    int64_t now = now_();
    std::string messageId = RandomId();
    // The times are plain stamps taken from one `now`, not markers, so the copy handed to
    // `Committed` below already carries them. The "teamOffer_" prefix is what `ClaimTeamOffer`
    // recognises an offer by, and the empty list collects those who claim it.
    Json message = {{"channel", guild.id},
                    {"sender", caller.uid},
                    {"message", "team offer"},
                    {kTypeChat, "teamOffer_" + offerId},
                    {"isPublic", true},
                    {kDonors, Json::array()},
                    {kMoreInfo, {{"displayName", sender ? Text(sender->data, "displayName") : ""}}},
                    {"createdAt", TimestampWire(now)},
                    {"updatedAt", TimestampWire(now)},
                    {"ttl", TimestampWire(now + kTeamOfferHours * 3600 * kSecond)}};
    // The purchase is marked in the same commit as the message: a replay finds it marked.
    auto r = store_->Commit({{kPurchases, purchaseId, purchase->version}, {"UserChat", messageId, 0}},
                            {{WriteKind::Update,
                              kPurchases,
                              purchaseId,
                              {{"offerId", offerId}, {"messageId", messageId}, {"rewardedAt", ServerTimeMarker()}}},
                             {WriteKind::Set, "UserChat", messageId, message}},
                            now);
    // The store is called directly so that a conflict can be told apart: another request has
    // rewarded this purchase, so the answer is "already-exists" and not one that invites another
    // try.
    if (r.status == CommitStatus::Conflict) throw BackendError("The purchase was already rewarded.", "already-exists");
    if (!r.ok()) throw BackendError("The database is unavailable.", "unavailable");
    // Needed because the store was called directly here: it passes the new chat message to the
    // live queries following the channel.
    Committed({{WriteKind::Set, "UserChat", messageId, message}});
    return Success({{"messageId", messageId}});
}

// {"messageId"}: a teammate claims a team offer of his team's chat, once; the reward (the server's settings,
// "Setting"/"teamOffer" "gifts") arrives as a gift mail.
Json BackendCore::ClaimTeamOffer(const Json& data, const Caller& caller) {
    std::string messageId = Text(data, "messageId");
    auto message = IsDocumentPath("UserChat/" + messageId) ? store_->Get("UserChat", messageId) : std::nullopt;
    // `rfind` with position 0 tests for the prefix. Other chat messages are answered like unknown
    // ids.
    if (!message || Text(message->data, kTypeChat).rfind("teamOffer_", 0) != 0)
        throw BackendError("There is no such team offer.", "not-found");
    StoredDocument guild = CallerGuild(caller, false);
    if (Text(message->data, "channel") != guild.id) Refuse("team-offer claim outside the player's team", caller);
    if (Text(message->data, "sender") == caller.uid) Refuse("team-offer claim of one's own purchase", caller);
    int64_t now = now_();
    if (int64_t ttl = WireNanos(message->data.value("ttl", Json())); ttl >= 0 && ttl < now)
        throw BackendError("The team offer has expired.", "failed-precondition");
    // The message's giver list doubles as the list of claimers, so each teammate is entered once
    // and a second claim is found below.
    Json claimers =
        message->data.contains(kDonors) && message->data[kDonors].is_array() ? message->data[kDonors] : Json::array();
    if (std::find(claimers.begin(), claimers.end(), Json(caller.uid)) != claimers.end())
        throw BackendError("You have already claimed this team offer.", "already-exists");
    claimers.push_back(caller.uid);
    auto setting = store_->Get("Setting", "teamOffer");
    // Without an operator's setting the gift follows the offer: the pass's gift coins, the shop's offers minutes of
    // unlimited lives.
    const std::string kind = Text(message->data, kTypeChat).substr(10);
    // `kind` is what follows the ten characters of "teamOffer_": "teamOffer_Silver" gives "Silver"
    // and 30 minutes. Zero marks an offer without minutes, such as the pass's gift, which becomes
    // 50 coins below.
    const int minutes = kind == "Bronze" ? 15 : kind == "Silver" ? 30 : kind == "Gold" ? 60 : 0;
    // An array in the setting replaces the defaults for every kind of offer, even when it is
    // empty.
    Json gifts = setting && setting->data.contains("gifts") && setting->data["gifts"].is_array()
                     ? setting->data["gifts"]
                 : minutes ? Json::array({{{"nameGift", "HeartMinutes"}, {"countGift", minutes}}})
                           : Json::array({{{"nameGift", "coin"}, {"countGift", 50}}});
    // The buyer may have deleted his account since; the mail then carries an empty name.
    auto buyer = store_->Get("User", Text(message->data, "sender"));
    std::string mailId = RandomId();
    Json mail = GiftMail(caller.uid, Text(message->data, "sender"), buyer ? Text(buyer->data, "displayName") : "",
                         "team_offer", gifts, now, kMailDays);
    // The message's version keeps two teammates claiming at once from overwriting each other's
    // entry in the list. The entry and the mail are stored together, so a claim is not marked
    // without its gift.
    CommitOrThrow({{"UserChat", messageId, message->version}, {"UserMail", mailId, 0}},
                  {{WriteKind::Update, "UserChat", messageId, {{kDonors, claimers}, {"updatedAt", ServerTimeMarker()}}},
                   {WriteKind::Set, "UserMail", mailId, mail}});
    return Success({{"mailId", mailId}, {"gifts", gifts}});
}

void BackendCore::RecordStorePurchase(const std::string& uid, const std::string& transactionId,
                                      const std::string& storeId) {
    // The mutex is recursive, so this works both when called directly and from `RecordPurchase` on
    // a thread that already holds the lock.
    std::lock_guard lock(mutex_);
    if (uid.empty() || !IsDocumentPath("User/" + uid) || !IsDocumentPath(std::string(kPurchases) + "/" + transactionId))
        throw BackendError("Bad purchase record.", "invalid-argument");
    // A repeat counts as success and leaves the record alone. Writing it again would erase
    // "rewardedAt" and let the same purchase be rewarded twice.
    if (store_->Get(kPurchases, transactionId)) return;  // the store delivers a transaction more than once
    CommitOrThrow({{kPurchases, transactionId, 0}},
                  {{WriteKind::Set,
                    kPurchases,
                    transactionId,
                    {{"uid", uid}, {"storeId", storeId}, {"recordedAt", ServerTimeMarker()}}}});
}

// "store.record" {"uid", "transactionId", "storeId", "signature"}: the store's receipt check reports a paid
// transaction, signed with its private key and checked with its public key (settings "storeKey"); nothing else can
// make a purchase record.
Json BackendCore::RecordPurchase(const Json& req) {
    const std::string& publicKey = auth_.StoreKey();
    std::string uid = Text(req, "uid"), txn = Text(req, "transactionId"), storeId = Text(req, "storeId");
    // The signature covers uid, transaction and store id joined by "|" in this order, for example
    // "u1|t1|s1". The signing side must build exactly the same text, and changing one part alone
    // makes the check fail.
    if (!services::signin::VerifyDetached(publicKey, uid + "|" + txn + "|" + storeId, Text(req, "signature"))) {
        engine::Log::Warning("Backend: refused store.record: missing or wrong signature");
        throw BackendError("The purchase record is not signed by the store.", "permission-denied");
    }
    RecordStorePurchase(uid, txn, storeId);
    return Success();
}

// A stored array replaces the built-in list as a whole, so an empty one means that no purchase
// counts as a pass. Ids are compared exactly, including case.
bool BackendCore::IsPassStoreId(const std::string& storeId) const {
    auto setting = store_->Get("Setting", "store");
    Json passes = setting && setting->data.contains("passStoreIds") && setting->data["passStoreIds"].is_array()
                      ? setting->data["passStoreIds"]
                      : Json::array({"com.sandlow.ios.missionpass", "com.sandlow.game.missionpass", "MissionPass"});
    return std::find(passes.begin(), passes.end(), Json(storeId)) != passes.end();
}

// {"purchaseId", "until"}: the pass the store recorded for the caller unlocks the pass frame (the golden name) until
// "until" (unix seconds), at most 35 days after the purchase was recorded.
Json BackendCore::ClaimGoldenName(const Json& data, const Caller& caller) {
    std::string purchaseId = Text(data, "purchaseId");
    auto purchase = !purchaseId.empty() && IsDocumentPath(std::string(kPurchases) + "/" + purchaseId)
                        ? store_->Get(kPurchases, purchaseId)
                        : std::nullopt;
    // An unknown id and another player's purchase get the same refusal, so the answer does not
    // reveal which purchases exist.
    if (!purchase || Text(purchase->data, "uid") != caller.uid)
        Refuse("golden name without a purchase the store recorded for the player", caller);
    if (!IsPassStoreId(Text(purchase->data, "storeId"))) Refuse("golden name for a purchase that is no pass", caller);
    int64_t recorded = WireNanos(purchase->data.value("recordedAt", Json()));
    // The limit runs from the recorded time, so claiming again with the same purchase does not
    // extend it. A purchase recorded at 1,700,000,000 seconds allows at most 1,703,024,000, which
    // is 35 days or 3,024,000 seconds later.
    int64_t latest = (recorded >= 0 ? recorded : now_()) / kSecond + 35LL * 86400;
    // A request without an integer "until" gets the full span, and a later time is cut to the
    // limit.
    int64_t until = std::min(IntField(data, "until", latest), latest);
    if (until <= now_() / kSecond) throw BackendError("The pass has ended.", "failed-precondition");
    // The dotted path sets one frame's end time and leaves the player's other frames alone. The
    // same time is noted on the purchase, in the same commit.
    CommitOrThrow(
        {{kPurchases, purchaseId, purchase->version}},
        {{WriteKind::Update, "User", caller.uid, {{std::string("profile.unlockedFrames.") + kGoldenFrame, until}}},
         {WriteKind::Update, kPurchases, purchaseId, {{"goldenUntil", until}}}});
    return Success({{"until", until}});
}

}  // namespace services::backend
