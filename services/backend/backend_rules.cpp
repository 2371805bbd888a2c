// The access rules of the documents: what a caller may read, query and write. The functions (backend_functions.cpp)
// change what clients may not.
#include "services/backend/backend_rules.h"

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
constexpr int64_t kMostDonors = 50;

std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string FirstSegment(const std::string& field) { return field.substr(0, field.find('.')); }

bool IsHelpRequest(const Json& message) { return Text(message, kTypeChat).rfind("donate_", 0) == 0; }

}  // namespace

bool PerDocumentRights(const std::string& collection) {
    std::string top = TopCollection(collection);
    return top == "UserMail" || top == "UserEvent" || top == "UserChat";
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
    if (top == "UserChat") {
        // A team's channel (its id) is for its members.
        auto members = TeamMembers(Text(doc.data, "channel"), teams);
        if (members && !members->count(caller.uid)) return std::nullopt;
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
    if (top == "UserChat") {
        TeamCache teams;
        for (const auto& f : q.filters) {
            if (f.field != "channel" || f.op != FilterOp::Equal || !f.value.is_string()) continue;
            auto members = TeamMembers(f.value.get<std::string>(), teams);
            if (members && !members->count(caller.uid)) Refuse("chat of a team the caller is not in", caller);
        }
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
        // The team field belongs to the team functions.
        if (b.contains("guild"))
            (*after)["guild"] = b["guild"];
        else
            after->erase("guild");
    } else if (top == "UserChat") {
        TeamCache teams;
        const Json& channelOf = after ? *after : b;
        auto members = TeamMembers(Text(channelOf, "channel"), teams);
        if (members && !members->count(caller.uid)) Refuse("chat message in a team the caller is not in", caller);
        if (before && after && Text(b, "channel") != Text(*after, "channel"))
            Refuse("move of a chat message to another channel", caller);
        bool own = !before || Text(b, "sender") == caller.uid;
        if (!own) {
            // A teammate answers a message (claims a team offer) by adding his own id to its donors, nothing else.
            if (!after || !members) Refuse("change of another player's chat message", caller);
            Json was = b, now_is = *after;
            for (Json* j : {&was, &now_is}) {
                j->erase(kDonors);
                j->erase("updatedAt");
            }
            if (was != now_is) Refuse("change of another player's chat message", caller);
            Json donors = b.contains(kDonors) && b[kDonors].is_array() ? b[kDonors] : Json::array();
            bool already = std::find(donors.begin(), donors.end(), Json(caller.uid)) != donors.end();
            if (!already) donors.push_back(caller.uid);
            (*after)[kDonors] = donors;
        } else if (after) {
            auto it = after->find("sender");
            if (it != after->end() && !(it->is_string() && *it == caller.uid))
                Refuse("chat message with a forged sender", caller);
            (*after)["sender"] = caller.uid;
        }
        if (after) {
            (*after)["createdAt"] = before && b.contains("createdAt") ? b["createdAt"] : TimestampWire(now);
            (*after)["updatedAt"] = TimestampWire(now);
            // A help request's kind, maximum and donors are the server's: kept in a record only it writes.
            auto record = store_->Get(kHelpRequests, w.id);
            if (!before && IsHelpRequest(*after)) {
                int64_t max = kDefaultMaxDonate;
                if (const Json* m = FindField(*after, std::string(kMoreInfo) + "." + kMaxDonate);
                    m && m->is_number_integer())
                    max = std::clamp<int64_t>(m->get<int64_t>(), 1, kMostDonors);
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
            } else if (!before) {
                after->erase(kDonors);
            }
        }
    } else if (top == "UserMail") {
        if (before) {
            if (Text(b, "uid") != caller.uid) Refuse("change of a mail of another player", caller);
            if (after) {
                for (const char* k : {"uid", "sender", "createdAt"}) {
                    if (b.contains(k))
                        (*after)[k] = b[k];
                    else
                        after->erase(k);
                }
            }
        } else if (after) {
            auto it = after->find("sender");
            if (it != after->end() && !(it->is_string() && *it == caller.uid))
                Refuse("mail with a forged sender", caller);
            if (Text(*after, "uid").empty())
                throw BackendError("A mail needs its recipient \"uid\".", "invalid-argument");
            (*after)["sender"] = caller.uid;
            (*after)["createdAt"] = TimestampWire(now);
        }
    } else if (top == "UserEvent") {
        bool own =
            w.id == caller.uid || (before ? Text(b, "uid") == caller.uid : after && Text(*after, "uid") == caller.uid);
        if (!own) Refuse("write of another player's event data", caller);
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
