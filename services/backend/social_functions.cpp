// The social client's own functions: a plain mail to a teammate ("sendMail"), the team's shared data
// ("updateGuildSharedData") and the player document of a proven provider account ("getProviderUser"). Gifts are never
// sent this way: they come only from the functions that decide them (help donations, team offers, the team chest).
#include <algorithm>

#include "engine/core/log.h"
#include "services/backend/auth_service.h"
#include "services/backend/backend_core.h"
#include "services/backend/wire_value.h"

namespace services::backend {
namespace {

constexpr int64_t kSecond = 1'000'000'000LL;
// A mail's life, as the game gives its mails (days x 86,400 seconds), held to a month.
constexpr int64_t kMinMailSeconds = 60;
constexpr int64_t kMaxMailSeconds = 30LL * 86400;
constexpr size_t kMaxMailText = 512;
constexpr size_t kMaxMoreInfoBytes = 2048;
constexpr size_t kMaxSharedDataBytes = 4096;
// The mail kinds a player may send: the gift, help and kick kinds are the server's.
constexpr const char* kPlayerMailType = "system";

std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

bool InTeam(const Json& guild, const std::string& uid) {
    if (!guild.contains("members") || !guild["members"].is_array()) return false;
    return std::any_of(guild["members"].begin(), guild["members"].end(),
                       [&](const Json& m) { return m.is_object() && Text(m, "uid") == uid; });
}

}  // namespace

std::optional<Json> BackendCore::SocialFunction(const std::string& name, const Json& data, const Caller& caller) {
    if (name == "sendMail") {
        StoredDocument guild = CallerGuild(caller, false);
        std::string to = Text(data, "uid");
        if (to.empty() || to == caller.uid || !InTeam(guild.data, to))
            Refuse("mail to a player outside the caller's team", caller);
        if (data.contains("GiftMails") && !data["GiftMails"].is_null() &&
            !(data["GiftMails"].is_array() && data["GiftMails"].empty()))
            Refuse("gifts in a player's mail", caller);
        const Json info = data.contains("info") && data["info"].is_object() ? data["info"] : Json::object();
        std::string type = Text(info, "mailType");
        if (!type.empty() && type != kPlayerMailType) Refuse("mail of the server's kind \"" + type + "\"", caller);
        Json stored = {{"mailType", kPlayerMailType}, {"isRead", false}};
        for (const char* k : {"title", "description", "content"}) {
            std::string t = Text(info, k);
            if (t.size() > kMaxMailText) throw BackendError("The mail's text is too long.", "invalid-argument");
            stored[k] = t;
        }
        if (info.contains("moreInfo") && info["moreInfo"].is_object()) {
            if (info["moreInfo"].dump().size() > kMaxMoreInfoBytes)
                throw BackendError("The mail's extra data is too large.", "invalid-argument");
            stored["moreInfo"] = info["moreInfo"];
        }
        // The sender's name is the one the server holds, never the request's.
        auto sender = store_->Get("User", caller.uid);
        stored["senderName"] = sender ? Text(sender->data, "displayName") : "";
        int64_t seconds = data.contains("expireTime") && data["expireTime"].is_number()
                              ? static_cast<int64_t>(data["expireTime"].get<double>())
                              : kMaxMailSeconds;
        seconds = std::clamp(seconds, kMinMailSeconds, kMaxMailSeconds);
        std::string mailId = RandomId();
        Json mail = {{"uid", to},
                     {"sender", caller.uid},
                     {"createdAt", ServerTimeMarker()},
                     {"ttl", TimestampWire(now_() + seconds * kSecond)},
                     {"GiftMails", Json::array()},
                     {"info", stored}};
        CommitOrThrow({{"UserMail", mailId, 0}}, {{WriteKind::Set, "UserMail", mailId, mail}});
        return Json{{"success", true}, {"mailId", mailId}};
    }
    if (name == "updateGuildSharedData") {
        StoredDocument guild = CallerGuild(caller, false);
        if (!data.is_object() || data.empty()) throw BackendError("No shared data was given.", "invalid-argument");
        Json shared = guild.data.contains("sharedData") && guild.data["sharedData"].is_object()
                          ? guild.data["sharedData"]
                          : Json::object();
        // Merged key by key; a null removes its key.
        for (const auto& [k, v] : data.items()) {
            if (k.empty() || k.size() > 64) throw BackendError("A shared data key is malformed.", "invalid-argument");
            if (v.is_null())
                shared.erase(k);
            else
                shared[k] = v;
        }
        if (shared.dump().size() > kMaxSharedDataBytes)
            throw BackendError("The team's shared data is too large.", "invalid-argument");
        CommitOrThrow({{"UserGuild", guild.id, guild.version}},
                      {{WriteKind::Update, "UserGuild", guild.id, {{"sharedData", shared}}}});
        return Json{{"success", true}, {"sharedData", shared}};
    }
    if (name == "getProviderUser") {
        // The player document that carries a provider account the caller proves with the provider's credential (as
        // "checkUserProvider" asks), shown as the back end shows another player's document: its public fields.
        if (caller.uid.empty()) Refuse("getProviderUser without sign-in", caller);
        auto [providerId, providerUid] = auth_.VerifyProviderCredential(data);
        if (!Text(data, "providerUid").empty() && Text(data, "providerUid") != providerUid)
            Refuse("getProviderUser for another provider account", caller);
        std::string uid = auth_.FindProviderUser(providerId, providerUid);
        auto doc = uid.empty() ? std::nullopt : store_->Get("User", uid);
        if (!doc) return Json{{"success", true}, {"exist", !uid.empty()}};
        TeamCache teams;
        Json shown = Visible(*doc, caller, teams).value_or(Json::object());
        shown["Id"] = uid;
        return Json{{"success", true}, {"exist", true}, {"data", shown}};
    }
    return std::nullopt;
}

}  // namespace services::backend
