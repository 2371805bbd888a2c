// The access rules of the documents: what a caller may read, query and write. The functions (backend_functions.cpp)
// change what clients may not.
#include "services/backend/backend_rules.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "services/backend/backend_core.h"

namespace services::backend {
namespace {

const std::set<std::string> kUserPublic = {"displayName", "country", "profile", "guild", "firebaseUserId"};
// Changed only by the server's functions.
const std::set<std::string> kServerOnly = {"UserGuild",       "GuildApplication",   "GuildInvitation",
                                           "Leaderboard",     "LeaderboardHistory", "UserLeaderboard",
                                           "LeaderboardTree", "GameEvent",          "Setting"};
// Clients may write these (each with its own rule below).
const std::set<std::string> kClientWritable = {"User", "UserChat", "UserMail", "UserEvent", "LevelDesign"};
// A help request's bounds.
constexpr int64_t kDefaultMaxDonate = 5;
constexpr int64_t kMostDonors = 8;
// The chat kinds a player writes; team offers are the server's.
const std::set<std::string> kPlayerHelpKinds = {"donate_coin", "donate_live"};
constexpr size_t kMaxMoreInfoBytes = 4096;
// A chat text's longest form (the game sends at most 500 characters).
constexpr size_t kMaxChatBytes = 2048;
// A whole chat message and a player's event document, whatever fields they carry.
constexpr size_t kMaxChatDocumentBytes = 8192;
constexpr size_t kMaxEventDocumentBytes = 65536;
constexpr int64_t kHour = 3600LL * 1'000'000'000LL;
// A help request's kind: the asker's cool-down before the next one of that kind, and its life in the chat.
struct HelpKind {
    const char* kind;
    int64_t coolDownHours;
};
constexpr HelpKind kHelpKinds[] = {{"donate_coin", 24}, {"donate_live", 4}};
// Life requests stop while this many life gifts wait in the asker's mailbox.
constexpr int64_t kMostWaitingLifeGifts = 10;
// The asker's last request of each kind ("_HelpCoolDown"/uid {kind: nanoseconds}).
constexpr char kHelpCoolDowns[] = "_HelpCoolDown";

std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string FirstSegment(const std::string& field) { return field.substr(0, field.find('.')); }

bool IsHelpRequest(const Json& message) { return Text(message, kTypeChat).rfind("donate_", 0) == 0; }

// The world channels ("world", "world-<n>") are open to every player; every other channel is a team's.
bool WorldChannel(const std::string& channel) { return channel == "world" || channel.rfind("world-", 0) == 0; }

bool ServerChatKind(const std::string& kind) {
    if (kind.rfind("teamOffer", 0) == 0) return true;
    return kind.rfind("donate_", 0) == 0 && !kPlayerHelpKinds.count(kind);
}

}  // namespace

void BackendCore::KeepGoldenName(Json& info, const std::string& uid) {
    if (!info.is_object() || !info.contains("unlockedFrames") || !info["unlockedFrames"].is_object()) return;
    auto user = store_->Get("User", uid);
    const Json* golden = user ? FindField(user->data, std::string("profile.unlockedFrames.") + kGoldenFrame) : nullptr;
    if (golden)
        info["unlockedFrames"][kGoldenFrame] = *golden;
    else
        info["unlockedFrames"].erase(kGoldenFrame);
}

bool BackendCore::PassActive(const std::string& uid, int64_t nowNanos) {
    // The pass frame's unlock is written only by the server, for a pass purchase the store recorded.
    auto user = store_->Get("User", uid);
    const Json* until = user ? FindField(user->data, std::string("profile.unlockedFrames.") + kGoldenFrame) : nullptr;
    return until && until->is_number_integer() && until->get<int64_t>() > nowNanos / 1'000'000'000LL;
}

int64_t BackendCore::WaitingLifeGifts(const std::string& uid) {
    StoreQuery q;
    q.collection = "UserMail";
    q.filters = {{"uid", FilterOp::Equal, uid}, {"info.mailType", FilterOp::Equal, "donate_live"}};
    return store_->Count(q);
}

bool PerDocumentRights(const std::string& collection) {
    std::string top = TopCollection(collection);
    return top == "UserMail" || top == "UserEvent" || top == "UserChat" || top == "GuildApplication" ||
           top == "GuildInvitation";
}

std::optional<std::set<std::string>> BackendCore::TeamMembers(const std::string& channel, TeamCache& cache) {
    if (channel.empty() || !IsDocumentPath("UserGuild/" + channel)) return std::nullopt;
    auto it = cache.find(channel);
    if (it != cache.end()) return it->second;
    std::optional<std::set<std::string>> members;
    if (auto guild = store_->Get("UserGuild", channel)) {
        members.emplace();
        if (guild->data.contains("members") && guild->data["members"].is_array())
            for (const auto& m : guild->data["members"])
                if (m.is_object()) members->insert(Text(m, "uid"));
    }
    cache[channel] = members;
    return members;
}

std::optional<Json> BackendCore::Visible(const StoredDocument& doc, const Caller& caller, TeamCache& teams) {
    std::string top = TopCollection(doc.collection);
    if (top.empty() || top[0] == '_') return std::nullopt;
    if (top == "User" && doc.collection == "User") {
        if (doc.id == caller.uid) return doc.data;
        Json pub = Json::object();
        for (const auto& [k, v] : doc.data.items())
            if (kUserPublic.count(k)) pub[k] = v;
        return pub;
    }
    if (top == "UserMail") {
        if (Text(doc.data, "uid") == caller.uid || Text(doc.data, "sender") == caller.uid) return doc.data;
        return std::nullopt;
    }
    if (top == "UserEvent") {
        if (caller.uid.empty() || (doc.id != caller.uid && Text(doc.data, "uid") != caller.uid)) return std::nullopt;
    }
    // An application or invitation is for the player it names and the leaders (admin, elders) of its team.
    if (top == "GuildApplication" || top == "GuildInvitation") {
        if (caller.uid.empty()) return std::nullopt;
        if (Text(doc.data, "uid") == caller.uid) return doc.data;
        auto guild = store_->Get("UserGuild", Text(doc.data, "guildId"));
        bool leader = false;
        if (guild && guild->data.contains("members") && guild->data["members"].is_array())
            for (const auto& m : guild->data["members"])
                leader = leader || (m.is_object() && Text(m, "uid") == caller.uid &&
                                    (Text(m, "role") == "admin" || Text(m, "role") == "elder"));
        if (!leader) return std::nullopt;
    }
    if (top == "UserChat") {
        // A team's channel (its id) is for its members, as the team stands now.
        std::string channel = Text(doc.data, "channel");
        if (WorldChannel(channel)) return caller.uid.empty() ? std::nullopt : std::optional<Json>(doc.data);
        auto members = TeamMembers(channel, teams);
        if (!members || !members->count(caller.uid)) return std::nullopt;
    }
    if (top == "UserGuild" && doc.collection == "UserGuild") {
        auto members = TeamMembers(doc.id, teams);
        if (!members || !members->count(caller.uid)) {
            // Outsiders see the team's size (the team list sorts on it), not the rest of its private data.
            Json pub = doc.data;
            if (pub.contains("privateData") && pub["privateData"].is_object()) {
                Json priv = Json::object();
                if (pub["privateData"].contains("memberCount")) priv["memberCount"] = pub["privateData"]["memberCount"];
                pub["privateData"] = priv;
            }
            return pub;
        }
    }
    return doc.data;
}

// Mirrors `Visible`: the collections whose documents each caller sees in his own way, and the world channels that
// every signed-in player reads alike.
std::string BackendCore::ReadersKey(const StoreQuery& q, const std::string& uid) {
    const std::string top = TopCollection(q.collection);
    if (top == "UserChat") {
        for (const auto& f : q.filters)
            if (f.op == FilterOp::Equal && f.field == "channel" && f.value.is_string() &&
                WorldChannel(f.value.get<std::string>()))
                return uid.empty() ? "signed-out" : "signed-in";
        return "uid:" + uid;
    }
    if (top == "User" || top == "UserMail" || top == "UserEvent" || top == "GuildApplication" ||
        top == "GuildInvitation" || top == "UserGuild")
        return "uid:" + uid;
    return "";
}

void BackendCore::CheckQueryRights(StoreQuery& q, const Caller& caller) {
    std::string top = TopCollection(q.collection);
    // Mail is queried by its recipient or sender: the filter must name the caller.
    if (top == "UserMail") {
        bool own = false;
        for (const auto& f : q.filters)
            if (f.op == FilterOp::Equal && (f.field == "uid" || f.field == "sender") && f.value == caller.uid &&
                !caller.uid.empty())
                own = true;
        if (!own) Refuse("mail query without the caller's uid", caller);
    }
    // Private fields of players are seen only in the caller's own document: a filter or an order on them finds
    // only that one.
    if (top == "User" && q.collection == "User") {
        bool privateField = false;
        for (const auto& f : q.filters) privateField = privateField || !kUserPublic.count(FirstSegment(f.field));
        for (const auto& o : q.orders) privateField = privateField || !kUserPublic.count(FirstSegment(o.field));
        if (privateField) q.onlyId = caller.uid;
    }
    // Chat is queried and followed by channel: a world channel, or a team the caller is in.
    if (top == "UserChat") {
        TeamCache teams;
        bool own = false;
        for (const auto& f : q.filters) {
            if (f.field != "channel" || f.op != FilterOp::Equal || !f.value.is_string()) continue;
            own = true;
            if (WorldChannel(f.value.get<std::string>()) && !caller.uid.empty()) continue;
            auto members = TeamMembers(f.value.get<std::string>(), teams);
            if (!members || !members->count(caller.uid)) Refuse("chat of a team the caller is not in", caller);
        }
        if (!own) Refuse("chat query outside the caller's team channel", caller);
    }
}

DocumentWrite BackendCore::CheckWrite(const DocumentWrite& w, const Caller& caller, std::vector<Precondition>& pre,
                                      std::vector<DocumentWrite>& extra) {
    std::string top = TopCollection(w.collection);
    std::string path = w.collection + "/" + w.id;
    if (caller.uid.empty()) Refuse("write of " + path + " without sign-in", caller);
    if (top.empty() || top[0] == '_' || kServerOnly.count(top) || !kClientWritable.count(top) || w.collection != top)
        Refuse("write of " + path, caller);
    auto current = store_->Get(w.collection, w.id);
    pre.push_back({w.collection, w.id, current ? current->version : 0});
    std::optional<Json> before = current ? std::optional<Json>(current->data) : std::nullopt;
    int64_t now = now_();
    std::string error;
    std::optional<Json> after = ApplyWrite(before, w, now, error);
    if (!error.empty()) throw BackendError(error, "not-found");
    const Json empty = Json::object();
    const Json& b = before ? *before : empty;

    if (top == "User") {
        if (w.id != caller.uid) Refuse("write of another player's User document", caller);
        if (!after) Refuse("delete of a User document (deleteAccount does it)", caller);
        // The team field belongs to the team functions, the team chest's saved claims to its functions.
        for (const char* k : {"guild", "eventSaved"}) {
            if (b.contains(k))
                (*after)[k] = b[k];
            else
                after->erase(k);
        }
        // Identity fields name only the caller itself and the providers linked to its own account; an expiry lies
        // at most 31 days ahead.
        auto changed = [&](const char* k) {
            bool had = b.contains(k), has = after->contains(k);
            return had != has || (has && b[k] != (*after)[k]);
        };
        for (const char* k : {"firebaseUserId", "anonymousUserId", "guestUserId"})
            if (changed(k) && after->contains(k) && !((*after)[k].is_string() && (*after)[k] == caller.uid))
                Refuse(std::string("identity field ") + k + " of another account", caller);
        static const std::map<std::string, std::string> kProviderFields = {{"facebookUserId", "facebook.com"},
                                                                           {"appleUserId", "apple.com"},
                                                                           {"gamecenterUserId", "gc.apple.com"},
                                                                           {"googleUserId", "google.com"}};
        for (const auto& [field, providerId] : kProviderFields) {
            if (!changed(field.c_str()) || !after->contains(field)) continue;
            bool linked = false;
            for (const auto& p : auth_.User(caller.uid).value("providers", Json::array()))
                linked = linked || (p.value("providerId", "") == providerId && p.value("uid", "") == (*after)[field]);
            if (!linked) Refuse("provider field " + field + " without that link", caller);
        }
        // The golden name is the server's ("claimGoldenName" for a recorded pass purchase): a client's own unlock
        // of the pass frame is replaced by what the server holds.
        const Json* golden = FindField(b, std::string("profile.unlockedFrames.") + kGoldenFrame);
        Json* profile = after->contains("profile") && (*after)["profile"].is_object() ? &(*after)["profile"] : nullptr;
        if (golden && profile) {
            if (!(*profile)["unlockedFrames"].is_object()) (*profile)["unlockedFrames"] = Json::object();
            (*profile)["unlockedFrames"][kGoldenFrame] = *golden;
        } else if (profile && profile->contains("unlockedFrames") && (*profile)["unlockedFrames"].is_object()) {
            (*profile)["unlockedFrames"].erase(kGoldenFrame);
        }
        // Season totals of the seasonal boards: whole numbers within the game's level count (a push checks the rise).
        if (changed("seasonScores") && after->contains("seasonScores")) {
            const Json& totals = (*after)["seasonScores"];
            if (!totals.is_object()) Refuse("season totals that are not a map", caller);
            for (const auto& [board, total] : totals.items())
                if (!total.is_number_integer() || total.get<int64_t>() < 0 || total.get<int64_t>() > LevelCount())
                    Refuse("season total out of range", caller);
        }
        if (changed("ttl") && after->contains("ttl")) {
            const Json& ttl = (*after)["ttl"];
            int64_t at = ttl.is_object() && ttl.contains("$ts") && ttl["$ts"].is_number_integer()
                             ? ttl["$ts"].get<int64_t>()
                             : -1;
            if (at < now || at > now + 31LL * 86400 * 1'000'000'000LL) Refuse("expiry out of range", caller);
        }
    } else if (top == "UserChat") {
        TeamCache teams;
        const Json& channelOf = after ? *after : b;
        auto members = TeamMembers(Text(channelOf, "channel"), teams);
        bool world = WorldChannel(Text(channelOf, "channel"));
        if (!world && (!members || !members->count(caller.uid)))
            Refuse("chat message in a team the caller is not in", caller);
        if (before && after && Text(b, "channel") != Text(*after, "channel"))
            Refuse("move of a chat message to another channel", caller);
        bool own = !before || Text(b, "sender") == caller.uid;
        if (!own) {
            // Teammates answer messages (help, team offers) through the server's functions only.
            Refuse("change of another player's chat message", caller);
        } else if (after) {
            auto it = after->find("sender");
            if (it != after->end() && !(it->is_string() && *it == caller.uid))
                Refuse("chat message with a forged sender", caller);
            (*after)["sender"] = caller.uid;
        }
        if (after && after->contains(kMoreInfo) && after->at(kMoreInfo).dump().size() > kMaxMoreInfoBytes)
            throw BackendError("The message's extra data is too large.", "invalid-argument");
        if (after && after->contains(kMoreInfo)) KeepGoldenName((*after)[kMoreInfo], caller.uid);
        if (after && after->contains("message") &&
            (!(*after)["message"].is_string() ||
             (*after)["message"].get_ref<const std::string&>().size() > kMaxChatBytes))
            throw BackendError("The chat message is too long.", "invalid-argument");
        if (after) {
            (*after)["createdAt"] = before && b.contains("createdAt") ? b["createdAt"] : TimestampWire(now);
            (*after)["updatedAt"] = TimestampWire(now);
            // A help request's kind, maximum and donors are the server's: kept in a record only it writes.
            auto record = store_->Get(kHelpRequests, w.id);
            if (!before && IsHelpRequest(*after)) {
                // A used id keeps its donors: a request deleted and written again is no new request.
                if (record) Refuse("help request under a used id", caller);
                const std::string kind = Text(*after, kTypeChat);
                int64_t coolDown = 0;
                for (const auto& k : kHelpKinds)
                    if (kind == k.kind) coolDown = k.coolDownHours * kHour;
                auto asked = store_->Get(kHelpCoolDowns, caller.uid);
                const Json* last = asked ? FindField(asked->data, kind) : nullptr;
                if (last && last->is_number_integer() && now - last->get<int64_t>() < coolDown)
                    throw BackendError("You asked the team for help too recently.", "failed-precondition");
                if (kind == "donate_live" && WaitingLifeGifts(caller.uid) >= kMostWaitingLifeGifts)
                    throw BackendError("Your mailbox holds enough life gifts.", "failed-precondition");
                Json times = asked ? asked->data : Json::object();
                times[kind] = now;
                pre.push_back({kHelpCoolDowns, caller.uid, asked ? asked->version : 0});
                extra.push_back({WriteKind::Set, kHelpCoolDowns, caller.uid, times});
                // The request lives as long as its kind's cool-down, whatever expiry the client stamped.
                (*after)["ttl"] = TimestampWire(now + coolDown);
                // How many may give is the server's: more while the asker's pass is active. An asker may ask for
                // fewer, never for more.
                int64_t max = PassActive(caller.uid, now) ? kMostDonors : kDefaultMaxDonate;
                if (const Json* m = FindField(*after, std::string(kMoreInfo) + "." + kMaxDonate);
                    m && m->is_number_integer())
                    max = std::clamp<int64_t>(m->get<int64_t>(), 1, max);
                pre.push_back({kHelpRequests, w.id, record ? record->version : 0});
                extra.push_back({WriteKind::Set,
                                 kHelpRequests,
                                 w.id,
                                 {{"requester", caller.uid},
                                  {kTypeChat, Text(*after, kTypeChat)},
                                  {kMaxDonate, max},
                                  {"channel", Text(*after, "channel")},
                                  {"donors", Json::array()}}});
                (*after)[kDonors] = Json::array();
                if (!(*after)[kMoreInfo].is_object()) (*after)[kMoreInfo] = Json::object();
                (*after)[kMoreInfo][kMaxDonate] = max;
            } else if (record) {
                (*after)[kTypeChat] = record->data[kTypeChat];
                if (!(*after)[kMoreInfo].is_object()) (*after)[kMoreInfo] = Json::object();
                (*after)[kMoreInfo][kMaxDonate] = record->data[kMaxDonate];
                (*after)[kDonors] = record->data.value("donors", Json::array());
            } else {
                // Donor lists and help counters of other messages are kept as they were.
                if (before && b.contains(kDonors))
                    (*after)[kDonors] = b[kDonors];
                else
                    after->erase(kDonors);
            }
            after->erase("help");  // not a field of the game's messages
            if (ServerChatKind(Text(*after, kTypeChat))) Refuse("chat message of a server kind", caller);
            if (after->dump().size() > kMaxChatDocumentBytes)
                throw BackendError("The chat message is too large.", "invalid-argument");
        }
    } else if (top == "UserMail") {
        // Mail is made by the server's functions; its recipient may only mark it read or delete it.
        if (!before) Refuse("mail written by a client", caller);
        if (Text(b, "uid") != caller.uid) Refuse("change of a mail of another player", caller);
        if (after) {
            Json kept = b;
            const Json* read = FindField(*after, "info.isRead");
            if (read && read->is_boolean()) {
                if (!kept["info"].is_object()) kept["info"] = Json::object();
                kept["info"]["isRead"] = *read;
            }
            *after = kept;
        }
    } else if (top == "UserEvent") {
        // A team's chest is the team chest functions' alone.
        if (Text(b, "type") == "teamchest" || (after && Text(*after, "type") == "teamchest") ||
            w.id.rfind("teamchest_", 0) == 0)
            Refuse("client write of a team chest", caller);
        // A player's own event document is the one under his uid, or one whose "uid" names him; the id of another
        // account is that account's, whatever the written "uid" says.
        bool own = w.id == caller.uid || (before ? Text(b, "uid") == caller.uid
                                                 : after && Text(*after, "uid") == caller.uid && !auth_.Exists(w.id));
        if (!own) Refuse("write of another player's event data", caller);
        if (after && after->contains("uid") && Text(*after, "uid") != caller.uid)
            Refuse("event data for another player", caller);
        if (after && after->dump().size() > kMaxEventDocumentBytes)
            throw BackendError("The event data is too large.", "invalid-argument");
    } else if (top == "LevelDesign") {
        if (before && Text(b, "uid") != caller.uid) Refuse("change of another owner's level design", caller);
        if (after) {
            auto it = after->find("uid");
            if (it != after->end() && !(it->is_string() && *it == caller.uid))
                Refuse("level design for another owner", caller);
            (*after)["uid"] = caller.uid;
        }
    }
    if (!after) return {WriteKind::Delete, w.collection, w.id};
    return {WriteKind::Set, w.collection, w.id, *after};
}

}  // namespace services::backend
