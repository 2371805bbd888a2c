/*
 * Reads, changes and judges a player's public profile map, and offers the catalogue of pictures it
 * may name. Writes funnel through `UpdateProfile`, which wraps the data under "profile" and hands
 * it to `UserManager`; unlocks, level, statistics and the random first picture arrive there. The
 * lock checks take a profile map as argument, so the same rules serve the player's own profile and
 * another player's. The catalogue is built from the social settings on first use and kept until a
 * static reset.
 */
#include "game/social/profile/social_profile_manager.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/net/reachability.h"
#include "engine/tween/tweens.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/profile_account.h"
#include "game/social/profile/settings/plx_setting.h"

namespace Plexa {
namespace {

struct State {
    SocialProfileManager::TrackEvent track;
    engine::Value::Map unlockedItem;
};
State& S() {
    static State s;
    return s;
}
// Replacing the whole object drops the analytics port too, so `SetTrackEvent` has to be called
// again after a reset before events flow.
engine::StaticReset g_reset([] { S() = State{}; });

// First match in catalogue order, null when the code is not held. The pointer looks into the
// vector and dies when the catalogue is reset, so use it at once and do not store it.
const ProfileItem* Find(const std::vector<ProfileItem>& items, const std::string& code) {
    for (const auto& i : items)
        if (i.code == code) return &i;
    return nullptr;
}

void Track(const std::string& name, const engine::Value::Map& parameters) {
    if (S().track) S().track(name, parameters);
}

// True means not usable. The catalogue is asked first: an item open by default ends the search
// without a look at the profile. A code the catalogue does not hold goes on to the unlock map, so
// a valid entry there still opens it.
bool Locked(const std::vector<ProfileItem>& items, const std::string& code, const engine::Value::Map& profile,
            const char* unlockKey) {
    const ProfileItem* item = Find(items, code);
    if (item && !item->defaultLocked) return false;
    if (code.empty()) return true;
    auto it = profile.find(unlockKey);
    if (it == profile.end()) return true;
    const engine::Value* entry = it->second.Find(code);
    if (!entry) {
        // Maps with object keys carry their keys as values.
        if (const auto* om = it->second.AsObjectMap())
            for (const auto& [k, v] : *om)
                if (k.KeyText() == code) entry = &v;
    }
    if (!entry) return true;
    // Null stands for an unlock without end, so it must be told apart from a missing entry before
    // the number is read.
    if (entry->IsNull()) return false;
    int64_t end = 0;
    if (!entry->TryGetInt64(end)) return true;
    // The end itself no longer counts: with an end of 1000 the item is usable at 999 and locked at
    // 1000.
    return TimeServer::CurrentUnixSeconds() >= end;
}

std::string Text(const engine::Value::Map& m, const char* key) {
    auto it = m.find(key);
    std::string out;
    if (it != m.end()) it->second.TryGet(out);
    return out;
}

// One end is worked out before the loop, so the codes of a batch run out together. It counts from
// now and is cut to whole seconds: 1.5 hours at 1000000 gives 1005400.
void Unlock(const char* type, const char* key, const std::vector<std::string>& codes, double hours, bool forever,
            bool single) {
    engine::Value::Map entries;
    engine::Value end = forever ? engine::Value(nullptr)
                                : engine::Value(static_cast<int64_t>(TimeServer::CurrentUnixSeconds() +
                                                                     static_cast<int64_t>(hours * 3600)));
    for (const auto& code : codes) {
        Track("social_profile_unlock", {{"type", type}, {"id", code}, {"value", forever ? -1.0 : hours}});
        entries[code] = end;
    }
    // A batch leaves the remembered unlock as it was, so `UnlockedItem` keeps answering with the
    // last single one.
    if (single) S().unlockedItem = entries;
    SocialProfileManager::UpdateProfile({{key, entries}}, nullptr);
}

}  // namespace

namespace {
// The colour each picture is drawn in; codes without one take the plain grey.
std::string ColorOf(const std::string& code) {
    static const std::map<std::string, std::string> colors = {
        {"default", "#7A8BA8"},   {"fox", "#F28C38"},         {"owl", "#8C6B4F"},        {"cat", "#E0C060"},
        {"frog", "#5DBB63"},      {"whale", "#3C7DD9"},       {"panda", "#E8E8E8"},      {"dragon", "#C94444"},
        {"wood", "#A0522D"},      {"silver", "#C0C8D0"},      {"gold", "#F2C230"},       {"FrameMP", "#B05CFF"},
        {"FrameGold", "#F5C518"}, {"FrameSilver", "#C0C7D0"}, {"FrameBronze", "#CD7F32"}};
    auto it = colors.find(code);
    return it != colors.end() ? it->second : "#7A8BA8";
}

struct Catalogue {
    std::vector<ProfileItem> avatars, frames;
    bool read = false;
};
Catalogue& Cat() {
    static Catalogue c;
    return c;
}
engine::StaticReset g_catalogueReset([] { Cat() = Catalogue{}; });

// The social settings' avatars and frames (the Facebook pictures are not for picking), "default" first.
const Catalogue& ReadCatalogue() {
    Catalogue& c = Cat();
    if (c.read) return c;
    // From here on a change in the settings goes unseen until the static reset clears this flag.
    c.read = true;
    const PlxLoginSetting& login = PlxSetting::I().LoginSetting;
    for (const PlxAvatar& a : login.Avatars)
        if (!a.IsFacebook() && !a.IsFacebookLogin())
            c.avatars.push_back({a.Code, ColorOf(a.Code), a.Lock.DefaultLocked});
    for (const PlxFrame& f : login.Frames) c.frames.push_back({f.Code, ColorOf(f.Code), f.Lock.DefaultLocked});
    // Puts "default" in front without disturbing the rest: fox, owl, default, cat becomes default,
    // fox, owl, cat. Where the settings lack it, an unlocked one is inserted, so the code that
    // `GetAvatarCode` and `GetFrameCode` fall back to is found in both lists.
    auto defaultFirst = [](std::vector<ProfileItem>& items) {
        auto it = std::find_if(items.begin(), items.end(), [](const ProfileItem& i) { return i.code == "default"; });
        if (it == items.end())
            items.insert(items.begin(), ProfileItem{"default", ColorOf("default"), false});
        else
            std::rotate(items.begin(), it, it + 1);
    };
    defaultFirst(c.avatars);
    defaultFirst(c.frames);
    return c;
}
}  // namespace

const std::vector<ProfileItem>& SocialProfileManager::Avatars() { return ReadCatalogue().avatars; }

const std::vector<ProfileItem>& SocialProfileManager::Frames() { return ReadCatalogue().frames; }

const ProfileItem* SocialProfileManager::FindAvatar(const std::string& code) { return Find(Avatars(), code); }
const ProfileItem* SocialProfileManager::FindFrame(const std::string& code) { return Find(Frames(), code); }

void SocialProfileManager::SetTrackEvent(TrackEvent track) { S().track = std::move(track); }

engine::Value::Map SocialProfileManager::Profile() { return ProfileAccount::Profile(); }

engine::Value::Map SocialProfileManager::Stats() {
    engine::Value::Map profile = Profile();
    auto it = profile.find("stats");
    const auto* stats = it != profile.end() ? it->second.AsMap() : nullptr;
    return stats ? *stats : engine::Value::Map{};
}

void SocialProfileManager::UpdateProfile(const engine::Value::Map& profileData, std::function<void(bool)> callback) {
    engine::Value::Map data = profileData;
    if (!ProfileAccount::IsSetUserNameAndCountry()) {
        // Only the unlocks go through before the profile is set up; the rest answers at once.
        data.clear();
        // A mixed call keeps its unlock maps and loses the rest: avatar plus unlockedAvatars
        // writes just unlockedAvatars, and the callback then hears the result of that write.
        for (const char* key : {"unlockedAvatars", "unlockedFrames"})
            if (auto it = profileData.find(key); it != profileData.end()) data[key] = it->second;
        if (data.empty()) {
            engine::Log::Info("SocialProfileManager: profile not set up yet, nothing written");
            if (callback) callback(false);
            return;
        }
    }
    UserManager* users = UserManager::instance();
    if (!users || !UserManager::CurrentUser()) {
        if (callback) callback(false);
        return;
    }
    users->UpdateProfile({{"profile", data}}, std::move(callback));
}

// No callback and no second try: a level sent before the profile is set up is dropped, and a later
// call has to bring it.
void SocialProfileManager::UpdateLevel(int level) { UpdateProfile({{"level", level}}, nullptr); }

void SocialProfileManager::UpdateStats(const engine::Value::Map& stats) {
    UpdateProfile({{"stats", stats}}, nullptr);
    using T = engine::Value::Type;
    for (const auto& [key, value] : stats) {
        // Numbers and texts are tracked one by one; other kinds, such as maps or null, are written
        // but raise no event. The events go out even when the write above was refused.
        T t = value.type();
        if (t == T::Int32 || t == T::Int64 || t == T::Float || t == T::Double || t == T::String)
            Track("social_profile_update_stats", {{"id", key}, {"value", value}});
    }
}

// An empty code means the one chosen in the given profile; the overloads without a code rely on
// that.
bool SocialProfileManager::IsAvatarLocked(const std::string& code, const engine::Value::Map& profile) {
    return Locked(Avatars(), code.empty() ? Text(profile, "avatar") : code, profile, "unlockedAvatars");
}
bool SocialProfileManager::IsFrameLocked(const std::string& code, const engine::Value::Map& profile) {
    return Locked(Frames(), code.empty() ? Text(profile, "frame") : code, profile, "unlockedFrames");
}
bool SocialProfileManager::IsAvatarLocked(const engine::Value::Map& profile) { return IsAvatarLocked("", profile); }
bool SocialProfileManager::IsFrameLocked(const engine::Value::Map& profile) { return IsFrameLocked("", profile); }

// The stored choice stays in the profile while "default" is shown in its place, so a new unlock of
// the same code brings the picture back by itself.
std::string SocialProfileManager::GetAvatarCode(const engine::Value::Map& profile) {
    std::string code = Text(profile, "avatar");
    return code.empty() || IsAvatarLocked(profile) ? "default" : code;
}
std::string SocialProfileManager::GetFrameCode(const engine::Value::Map& profile) {
    std::string code = Text(profile, "frame");
    return code.empty() || IsFrameLocked(profile) ? "default" : code;
}

void SocialProfileManager::UnlockAvatar(const std::string& code, double hours, bool isForever) {
    Unlock("avatar", "unlockedAvatars", {code}, hours, isForever, true);
}
void SocialProfileManager::UnlockFrame(const std::string& code, double hours, bool isForever) {
    Unlock("frame", "unlockedFrames", {code}, hours, isForever, true);
}
void SocialProfileManager::UnlockAvatars(const std::vector<std::string>& codes, double hours, bool isForever) {
    Unlock("avatar", "unlockedAvatars", codes, hours, isForever, false);
}
void SocialProfileManager::UnlockFrames(const std::vector<std::string>& codes, double hours, bool isForever) {
    Unlock("frame", "unlockedFrames", codes, hours, isForever, false);
}

const engine::Value::Map& SocialProfileManager::UnlockedItem() { return S().unlockedItem; }

bool SocialProfileManager::CanShowProfile() {
    return engine::Reachability::IsReachable() && LoginManager::IsLoggedIn() && UserManager::instance() &&
           UserManager::UserSnapshot().has_value();
}

void SocialProfileManager::GetUserProfile(const std::string& uid,
                                          std::function<void(const std::optional<engine::Value::Map>&)> callback) {
    if (!callback) return;
    UserManager* users = UserManager::instance();
    // Until somebody is signed in with a loaded document, the call repeats itself with copies of
    // its arguments. The repeats have no limit and give no answer meanwhile, so a caller must not
    // count on a prompt one.
    if (!LoginManager::IsLoggedIn() || !users || !UserManager::UserSnapshot()) {
        engine::Tweens::DelayedCall(
            0.1f, [uid, callback] { GetUserProfile(uid, callback); }, true);
        return;
    }
    if (uid.empty()) return callback(UserManager::CurrentUser());
    users->GetUser(uid, [callback](bool ok, const std::optional<services::backend::DocumentSnapshot>& doc) {
        if (!ok || !doc || !doc->exists) return callback(std::nullopt);
        callback(doc->data);
    });
}

void SocialProfileManager::RandomAvatarFrame() {
    if (ProfileAccount::NeedToSetProfile() || !UserManager::CurrentUser()) return;
    engine::Value::Map profile = Profile();
    auto has = [&](const char* key) {
        std::string code;
        auto it = profile.find(key);
        return it != profile.end() && it->second.TryGet(code) && !code.empty();
    };
    // One chosen picture stops both picks: a profile with an avatar gets no random frame either.
    if (has("avatar") || has("frame")) return;
    // Draws among the items open by default. An empty text means there was none, and then no key
    // is written for it.
    auto pick = [](const std::vector<ProfileItem>& items) {
        std::vector<const ProfileItem*> open;
        for (const ProfileItem& i : items)
            if (!i.defaultLocked) open.push_back(&i);
        return open.empty() ? std::string() : open[engine::Random::Range(0, static_cast<int>(open.size()))]->code;
    };
    const PlxLoginSetting& login = PlxSetting::I().LoginSetting;
    engine::Value::Map data;
    if (std::string a = login.AutoRandomAvatar ? pick(Avatars()) : ""; !a.empty()) data["avatar"] = a;
    if (std::string f = login.AutoRandomFrame ? pick(Frames()) : ""; !f.empty()) data["frame"] = f;
    if (!data.empty()) UpdateProfile(data, nullptr);
}

void SocialProfileManager::GetGuildInfo(const std::string& guildId,
                                        std::function<void(const std::optional<engine::Value::Map>&)> callback) {
    if (!callback) return;
    GuildManager* guilds = GuildManager::instance();
    if (guildId.empty() || !guilds || !UserManager::CurrentUser()) return callback(std::nullopt);
    // The first flag here means failure, whereas the one from `GetUser` means success; the two
    // tests look alike but are opposite.
    guilds->LoadInfo(guildId, [callback](bool failed, const std::optional<services::backend::DocumentSnapshot>& doc) {
        if (failed || !doc || !doc->exists) return callback(std::nullopt);
        callback(doc->data);
    });
}

}  // namespace Plexa
