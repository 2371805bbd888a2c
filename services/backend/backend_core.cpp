#include "services/backend/backend_core.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "engine/core/log.h"

namespace services::backend {
namespace {

const std::set<std::string> kUserPublic = {"displayName", "country", "profile", "guild", "firebaseUserId"};
// Changed only by the server's functions.
const std::set<std::string> kServerOnly = {"UserGuild",       "GuildApplication",   "GuildInvitation",
                                           "Leaderboard",     "LeaderboardHistory", "UserLeaderboard",
                                           "LeaderboardTree", "GameEvent",          "Setting"};
// Clients may write these (each with its own rule below).
const std::set<std::string> kClientWritable = {"User", "UserChat", "UserMail", "UserEvent", "LevelDesign"};

std::string TopCollection(const std::string& collection) { return collection.substr(0, collection.find('/')); }

std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

FilterOp ParseOp(const std::string& op) {
    static const std::map<std::string, FilterOp> ops = {
        {"whereEqualTo", FilterOp::Equal},       {"WhereNotEqualTo", FilterOp::NotEqual},
        {"WhereGreaterThan", FilterOp::Greater}, {"WhereGreaterThanOrEqualTo", FilterOp::GreaterOrEqual},
        {"WhereLessThan", FilterOp::Less},       {"WhereLessThanOrEqualTo", FilterOp::LessOrEqual}};
    auto it = ops.find(op);
    if (it == ops.end()) throw BackendError("Unknown filter \"" + op + "\".", "invalid-argument");
    return it->second;
}

WriteKind ParseKind(const std::string& kind) {
    if (kind == "set") return WriteKind::Set;
    if (kind == "merge") return WriteKind::Merge;
    if (kind == "update") return WriteKind::Update;
    if (kind == "delete") return WriteKind::Delete;
    throw BackendError("Unknown write \"" + kind + "\".", "invalid-argument");
}

// The chat kinds a player writes; team offers and other kinds are the server's.
const std::set<std::string> kPlayerChatKinds = {"normal", "notification", "donate_coin", "donate_live"};
constexpr size_t kMaxMoreInfoBytes = 4096;

// "collection/id" split at its last "/".
std::pair<std::string, std::string> SplitDocPath(const std::string& path) {
    if (!IsDocumentPath(path)) throw BackendError("Bad document path.", "invalid-argument");
    auto slash = path.rfind('/');
    return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

int64_t SystemNowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

BackendCore::BackendCore(std::unique_ptr<IDocumentStore> store, AuthSettings auth, std::function<int64_t()> nowNanos)
    : store_(std::move(store)), now_(std::move(nowNanos)), auth_(*store_, std::move(auth), now_) {}

BackendCore::~BackendCore() = default;

Json BackendCore::Handle(const std::string& op, const Json& request, const std::string& idToken) {
    std::lock_guard lock(mutex_);
    try {
        if (!request.is_object()) throw BackendError("The request is not a map.", "invalid-argument");
        Caller caller;
        if (!idToken.empty()) {
            auto uid = auth_.VerifyIdToken(idToken);
            if (!uid) {
                engine::Log::Warning("Backend: refused " + op + ": expired or forged identity token");
                throw BackendError("The identity token is expired or invalid.", "unauthenticated");
            }
            caller.uid = *uid;
        }
        Json answer = Dispatch(op, request, caller);
        answer["ok"] = true;
        return answer;
    } catch (const BackendError& e) {
        return {{"ok", false}, {"error", e.what()}, {"code", e.code()}};
    } catch (const Json::exception&) {
        engine::Log::Warning("Backend: refused " + op + ": wrong value types");
        return {{"ok", false}, {"error", "A value has the wrong type."}, {"code", "invalid-argument"}};
    } catch (const std::exception& e) {
        engine::Log::Error("Backend: " + op + " failed: " + e.what());
        return {{"ok", false}, {"error", "The back end failed."}, {"code", "internal"}};
    }
}

Json BackendCore::SessionAnswer(const AuthSession& s) {
    return {{"idToken", s.idToken}, {"refreshToken", s.refreshToken}, {"user", s.user}};
}

void BackendCore::Refuse(const std::string& why, const Caller& caller) {
    engine::Log::Warning("Backend: refused " + why + " (caller " + (caller.uid.empty() ? "signed out" : caller.uid) +
                         ")");
    throw BackendError("Permission denied: " + why + ".", "permission-denied");
}

Json BackendCore::Dispatch(const std::string& op, const Json& req, const Caller& caller) {
    auto needUser = [&] {
        if (caller.uid.empty()) Refuse(op + " without sign-in", caller);
    };
    if (op == "time") return {{"nanos", now_()}};
    if (op == "auth.anonymous") return SessionAnswer(auth_.SignInAnonymously());
    if (op == "auth.customToken") return SessionAnswer(auth_.SignInWithCustomToken(Text(req, "token")));
    if (op == "auth.emailCreate")
        return SessionAnswer(auth_.CreateEmailUser(Text(req, "email"), Text(req, "password")));
    if (op == "auth.emailSignIn")
        return SessionAnswer(auth_.SignInWithEmail(Text(req, "email"), Text(req, "password")));
    if (op == "auth.provider") return SessionAnswer(auth_.SignInWithProvider(req));
    if (op == "auth.refresh") return SessionAnswer(auth_.Refresh(Text(req, "refreshToken")));
    if (op == "auth.user") {
        needUser();
        return {{"user", auth_.User(caller.uid)}};
    }
    if (op == "auth.link") {
        needUser();
        return {{"user", auth_.Link(caller.uid, req.value("credential", Json::object()))}};
    }
    if (op == "auth.unlink") {
        needUser();
        return {{"user", auth_.Unlink(caller.uid, Text(req, "providerId"))}};
    }
    if (op == "auth.updateProfile") {
        needUser();
        return {{"user", auth_.UpdateDisplayName(caller.uid, Text(req, "displayName"))}};
    }
    if (op == "db.get") return Get(req, caller);
    if (op == "db.query") return RunQuery(ParseQuery(req, caller), caller);
    if (op == "db.count") return {{"count", store_->Count(ParseQuery(req, caller))}};
    if (op == "db.commit") return Commit(req, caller);
    if (op == "fn.call")
        return {{"result", CallFunction(Text(req, "name"), req.value("data", Json::object()), caller)}};
    engine::Log::Warning("Backend: refused unknown operation");
    throw BackendError("Unknown operation.", "not-found");
}

std::optional<Json> BackendCore::Visible(const StoredDocument& doc, const Caller& caller) {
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
    // Chat is read only in the caller's own team channel, as the team stands now.
    if (top == "UserChat") {
        std::string channel = CallerChannel(caller);
        if (channel.empty() || Text(doc.data, "channel") != channel) return std::nullopt;
    }
    return doc.data;
}

std::string BackendCore::CallerChannel(const Caller& caller) {
    if (caller.uid.empty()) return "";
    auto user = store_->Get("User", caller.uid);
    return user ? Text(user->data, "guild") : "";
}

Json BackendCore::DocumentAnswer(const StoredDocument& doc, const Json& visible) {
    return {
        {"id", doc.id}, {"collection", doc.collection}, {"exists", true}, {"data", visible}, {"version", doc.version}};
}

Json BackendCore::Get(const Json& req, const Caller& caller) {
    auto [collection, id] = SplitDocPath(Text(req, "path"));
    if (collection[0] == '_') Refuse("read of " + collection, caller);
    auto doc = store_->Get(collection, id);
    if (!doc) return {{"doc", {{"id", id}, {"collection", collection}, {"exists", false}, {"version", 0}}}};
    auto visible = Visible(*doc, caller);
    if (!visible) Refuse("read of " + collection + "/" + id, caller);
    return {{"doc", DocumentAnswer(*doc, *visible)}};
}

StoreQuery BackendCore::ParseQuery(const Json& req, const Caller& caller) {
    StoreQuery q;
    q.collection = Text(req, "collection");
    if (!IsCollectionPath(q.collection)) throw BackendError("Bad collection path.", "invalid-argument");
    std::string top = TopCollection(q.collection);
    if (top[0] == '_') Refuse("query of " + q.collection, caller);
    for (const auto& f : req.value("filters", Json::array())) {
        q.filters.push_back(
            {f.at("field").get<std::string>(), ParseOp(f.at("op").get<std::string>()), f.value("value", Json())});
    }
    for (const auto& o : req.value("orders", Json::array()))
        q.orders.push_back({o.at("field").get<std::string>(), o.value("descending", false)});
    q.limit = req.value("limit", -1);
    if (req.contains("startAfter") && req["startAfter"].is_object()) {
        const Json& s = req["startAfter"];
        q.startAfter = StoredDocument{q.collection, Text(s, "id"), s.value("data", Json::object()), 0};
    }
    if (auto fault = CheckQuery(q); !fault.empty()) throw BackendError("Bad query: " + fault + ".", "invalid-argument");
    // Mail is queried by its recipient or sender: the filter must name the caller.
    if (top == "UserMail") {
        bool own = false;
        for (const auto& f : q.filters)
            if (f.op == FilterOp::Equal && (f.field == "uid" || f.field == "sender") && f.value == caller.uid &&
                !caller.uid.empty())
                own = true;
        if (!own) Refuse("mail query without the caller's uid", caller);
    }
    // Chat is queried and followed by channel, and only the caller's own team channel.
    if (top == "UserChat") {
        std::string channel = CallerChannel(caller);
        bool own = false;
        for (const auto& f : q.filters)
            if (f.op == FilterOp::Equal && f.field == "channel" && f.value.is_string() && !channel.empty() &&
                f.value.get<std::string>() == channel)
                own = true;
        if (!own) Refuse("chat query outside the caller's team channel", caller);
    }
    return q;
}

Json BackendCore::RunQuery(const StoreQuery& query, const Caller& caller) {
    Json docs = Json::array();
    for (const auto& d : store_->Query(query))
        if (auto v = Visible(d, caller)) docs.push_back(DocumentAnswer(d, *v));
    return {{"docs", docs}};
}

DocumentWrite BackendCore::CheckWrite(const DocumentWrite& w, const Caller& caller, std::vector<Precondition>& pre) {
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
        if (changed("ttl") && after->contains("ttl")) {
            const Json& ttl = (*after)["ttl"];
            int64_t at = ttl.is_object() && ttl.contains("$ts") && ttl["$ts"].is_number_integer()
                             ? ttl["$ts"].get<int64_t>()
                             : -1;
            if (at < now || at > now + 31LL * 86400 * 1'000'000'000LL) Refuse("expiry out of range", caller);
        }
    } else if (top == "UserChat") {
        if (before && Text(b, "sender") != caller.uid) Refuse("change of another player's chat message", caller);
        if (after) {
            auto it = after->find("sender");
            if (it != after->end() && !(it->is_string() && *it == caller.uid))
                Refuse("chat message with a forged sender", caller);
            std::string channel = CallerChannel(caller);
            if (channel.empty() || Text(*after, "channel") != channel || (before && Text(b, "channel") != channel))
                Refuse("chat message outside the caller's team channel", caller);
            if (after->contains("typeChat") && !kPlayerChatKinds.count(Text(*after, "typeChat")))
                Refuse("chat message of a server kind", caller);
            if (after->contains("moreInfo") && after->at("moreInfo").dump().size() > kMaxMoreInfoBytes)
                throw BackendError("The message's extra data is too large.", "invalid-argument");
            // Donor lists and help counters belong to the donation function.
            for (const char* k : {"idMemberDonate", "help"}) {
                if (before && b.contains(k))
                    (*after)[k] = b[k];
                else
                    after->erase(k);
            }
            if (!before) {
                auto ask = w.data.find("help");
                if (ask != w.data.end() && ask->is_object()) {
                    int64_t max = ask->value("max", int64_t{5});
                    std::string gift = ask->value("nameGift", "life");
                    (*after)["help"] = {{"count", 0},
                                        {"donors", Json::array()},
                                        {"max", std::clamp<int64_t>(max, 1, 10)},
                                        {"nameGift", gift == "coin" ? "coin" : "life"}};
                }
            }
            (*after)["sender"] = caller.uid;
            (*after)["createdAt"] = before && b.contains("createdAt") ? b["createdAt"] : TimestampWire(now);
            (*after)["updatedAt"] = TimestampWire(now);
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

Json BackendCore::Commit(const Json& req, const Caller& caller) {
    std::vector<Precondition> pre;
    for (const auto& p : req.value("preconditions", Json::array())) {
        auto [c, id] = SplitDocPath(p.at("path").get<std::string>());
        pre.push_back({c, id, p.value("version", int64_t{0})});
    }
    const Json& list = req.value("writes", Json::array());
    if (!list.is_array()) throw BackendError("Writes must be a list.", "invalid-argument");
    if (list.size() > kMaxBatchWrites) throw BackendError("A batch holds at most 400 writes.", "invalid-argument");
    std::vector<DocumentWrite> raw;
    for (const auto& w : list) {
        auto [c, id] = SplitDocPath(w.at("path").get<std::string>());
        raw.push_back({ParseKind(w.at("kind").get<std::string>()), c, id, w.value("data", Json::object())});
    }
    if (auto fault = CheckWrites(raw); !fault.empty())
        throw BackendError("Bad write: " + fault + ".", "invalid-argument");
    // Each write is checked against the document as it will be; later writes of one batch see earlier ones through
    // the checked form, so a batch writing one document twice keeps only the last.
    std::vector<DocumentWrite> checked;
    std::vector<Precondition> seen;
    for (const auto& w : raw) checked.push_back(CheckWrite(w, caller, seen));
    for (const auto& s : seen) {
        bool named = false;
        for (const auto& p : pre) named = named || (p.collection == s.collection && p.id == s.id);
        if (!named) pre.push_back(s);
    }
    CommitOrThrow(pre, checked);
    return Json::object();
}

void BackendCore::CommitOrThrow(const std::vector<Precondition>& pre, const std::vector<DocumentWrite>& writes) {
    auto r = store_->Commit(pre, writes, now_());
    if (r.status == CommitStatus::Conflict) throw BackendError("The documents changed meanwhile.", "aborted");
    if (r.status == CommitStatus::Invalid) throw BackendError(r.error, "invalid-argument");
    if (!r.ok()) {
        engine::Log::Error("Backend: store commit failed: " + r.error);
        throw BackendError("The database is unavailable.", "unavailable");
    }
    NotifyListeners(writes);
}

void BackendCore::NotifyListeners(const std::vector<DocumentWrite>& writes) {
    std::set<std::string> changed;
    for (const auto& w : writes) changed.insert(w.collection);
    for (auto& [id, l] : listeners_) {
        if (!changed.count(l.query.collection)) continue;
        Json answer = RunQuery(l.query, Caller{l.uid});
        std::string text = answer.dump();
        if (text == l.last) continue;
        l.last = text;
        answer["ok"] = true;
        l.fn(answer);
    }
}

int BackendCore::Listen(const Json& query, const std::string& idToken, ListenFn fn, std::string& error) {
    std::lock_guard lock(mutex_);
    try {
        Caller caller;
        if (!idToken.empty()) {
            auto uid = auth_.VerifyIdToken(idToken);
            if (!uid) throw BackendError("The identity token is expired or invalid.", "unauthenticated");
            caller.uid = *uid;
        }
        StoreQuery q = ParseQuery(query, caller);
        Json answer = RunQuery(q, caller);
        int id = nextListener_++;
        listeners_[id] = Listener{caller.uid, q, std::move(fn), answer.dump()};
        answer["ok"] = true;
        listeners_[id].fn(answer);
        return id;
    } catch (const BackendError& e) {
        error = e.what();
    } catch (const Json::exception&) {
        error = "A value has the wrong type.";
    }
    return 0;
}

void BackendCore::StopListening(int id) {
    std::lock_guard lock(mutex_);
    listeners_.erase(id);
}

int BackendCore::SweepExpired() {
    std::lock_guard lock(mutex_);
    return store_->SweepExpired(now_());
}

Json BackendCore::CallFunction(const std::string& name, const Json& data, const Caller& caller) {
    if (!data.is_object()) throw BackendError("Function data must be a map.", "invalid-argument");
    if (name == "generateAccessToken") return GenerateAccessToken(data, caller);
    if (name == "checkUserProvider") return CheckUserProvider(data, caller);
    if (caller.uid.empty()) Refuse("function " + name + " without sign-in", caller);
    if (name == "createGuild") return CreateGuild(data, caller);
    if (name == "sendGuildApplication") return SendGuildApplication(data, caller);
    if (name == "sendGuildInvitation") return SendGuildInvitation(data, caller);
    if (name == "replyGuildInvitation") return ReplyGuildInvitation(data, caller);
    if (name == "replyGuildApplication") return ReplyGuildApplication(data, caller);
    if (name == "updateGuildMemberRole") return UpdateGuildMemberRole(data, caller);
    if (name == "updateGuildMemberInfo") return UpdateGuildMemberInfo(data, caller);
    if (name == "updateGuildInfo") return UpdateGuildInfo(data, caller);
    if (name == "kickGuildMember") return KickGuildMember(data, caller);
    if (name == "leaveGuild") return LeaveGuild(caller);
    if (name == "pushLeaderboardData") return PushLeaderboardData(data, caller);
    if (name == "getRank") return GetRank(data, caller);
    if (name == "getTopRanks") return GetTopRanks(data, caller);
    if (name == "getAroundPlayers") return GetAroundPlayers(data, caller);
    if (name == "deleteAccount") return DeleteAccount(caller);
    if (name == "donateHelpRequest") return DonateHelpRequest(data, caller);
    if (name == "sendTeamOfferReward") return SendTeamOfferReward(data, caller);
    engine::Log::Warning("Backend: refused unknown function \"" + name.substr(0, 64) + "\"");
    throw BackendError("Function not found.", "not-found");
}

}  // namespace services::backend
