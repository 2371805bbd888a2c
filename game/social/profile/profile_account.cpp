/*
 * Answers questions about the signed-in player from the user data `UserManager` holds. Nothing is
 * cached here, so each call reflects the document loaded at that moment, and a missing one gives
 * empty results.
 */
#include "game/social/profile/profile_account.h"

#include <algorithm>
#include <cctype>

#include "game/social/client/user_manager.h"
#include "game/social/profile/settings/plx_setting.h"

namespace Plexa {
namespace {

std::string Field(const char* key) {
    const auto& user = UserManager::CurrentUser();
    if (!user) return "";
    auto it = user->find(key);
    std::string out;
    // A missing key leaves the result empty, the same as no document.
    if (it != user->end()) it->second.TryGet(out);
    return out;
}

bool Blank(const std::string& s) {
    // An empty string counts as blank too. The `unsigned char` parameter matters because
    // `std::isspace` is undefined for negative values, which UTF-8 bytes can be.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

std::string ProfileAccount::Uid() {
    auto info = UserManager::Info();
    // The sign-in id takes precedence; the snapshot's id is the fallback.
    if (info && !info->firebaseUserId.empty()) return info->firebaseUserId;
    const auto& snap = UserManager::UserSnapshot();
    return snap ? snap->id : "";
}

std::string ProfileAccount::CountryShown(const std::string& code) {
    return PlxCountry::IsContainsCode(code) ? code : "OTH";
}

std::string ProfileAccount::DisplayName() { return Field("displayName"); }
std::string ProfileAccount::Country() { return Field("country"); }

bool ProfileAccount::IsSetUserNameAndCountry() { return !Blank(DisplayName()) && !Country().empty(); }

// False while no document is loaded, so an unknown profile is not taken for an incomplete one.
bool ProfileAccount::NeedToSetProfile() { return UserManager::CurrentUser() && !IsSetUserNameAndCountry(); }

engine::Value::Map ProfileAccount::Profile() {
    const auto& user = UserManager::CurrentUser();
    if (!user) return {};
    auto it = user->find("profile");
    const engine::Value::Map* map = it != user->end() ? it->second.AsMap() : nullptr;
    return map ? *map : engine::Value::Map{};
}

engine::Value::Map ProfileAccount::UserProfileLeaderboardData() {
    engine::Value::Map profile = Profile(), out;
    // Absent keys are left out, not filled with defaults.
    for (const char* key : {"avatar", "frame", "unlockedAvatars", "unlockedFrames"})
        if (auto it = profile.find(key); it != profile.end()) out[key] = it->second;
    if (std::string fb = Field("facebookUserId"); !fb.empty()) out["facebookUserId"] = fb;
    return out;
}

}  // namespace Plexa
