/*
 * Supplies the lookup tables between sign-in kinds, their names and their keys, and owns the
 * events behind `SocialListener`. The user-key table is the master list: `Parse` walks it, so a
 * kind missing there cannot be read back from text even if `Name` knows it. All events live in one
 * static object that every accessor reaches through `E`, so raisers and subscribers meet on the
 * same instances.
 */
#include "game/social/client/sign_in_const.h"

#include "engine/core/static_reset.h"

namespace Plexa {
namespace {

struct Events {
    engine::Event<> firebaseInitialized;
    engine::Event<bool> loggedIn;
    engine::Event<bool, SignInType> linked;
    engine::Event<bool, SignInType> unlinked;
    engine::Event<> loggedOut;
    engine::Event<bool> deletedAccount;
    engine::Event<bool> updatedProfile;
};
Events& E() {
    // Built on first use, so an event can be reached during static initialization, whatever the
    // order of the source files.
    static Events e;
    return e;
}
// Assigns fresh events into the same object, so a reference obtained earlier from `SocialListener`
// still refers to the live event afterwards.
engine::StaticReset s_reset{[] { E() = Events{}; }};

}  // namespace

const std::map<SignInType, std::string>& SignInConst::SignInUserKeys() {
    static const std::map<SignInType, std::string> keys = {
        {SignInType::Anonymous, "anonymousUserId"},   {SignInType::Guest, "guestUserId"},
        {SignInType::Facebook, "facebookUserId"},     {SignInType::Apple, "appleUserId"},
        {SignInType::GameCenter, "gamecenterUserId"}, {SignInType::Google, "googleUserId"}};
    return keys;
}

const std::map<SignInType, std::string>& SignInConst::SignInProviderKeys() {
    static const std::map<SignInType, std::string> keys = {{SignInType::Facebook, "facebook.com"},
                                                           {SignInType::Apple, "apple.com"},
                                                           {SignInType::GameCenter, "gc.apple.com"},
                                                           {SignInType::Google, "google.com"}};
    return keys;
}

std::string SignInConst::Name(SignInType type) {
    switch (type) {
        case SignInType::Anonymous:
            return "Anonymous";
        case SignInType::Guest:
            return "Guest";
        case SignInType::Facebook:
            return "Facebook";
        case SignInType::Apple:
            return "Apple";
        case SignInType::GameCenter:
            return "GameCenter";
        case SignInType::Google:
            return "Google";
    }
    // Reached only by a number cast to the enum without a matching kind; 9 gives "9".
    return std::to_string(static_cast<int32_t>(type));
}

// Both spellings are compared as exact text: "Google" and "5" give Google, while "google" and "05"
// give none.
std::optional<SignInType> SignInConst::Parse(const std::string& text) {
    for (const auto& [type, field] : SignInUserKeys()) {
        if (Name(type) == text) return type;
        if (std::to_string(static_cast<int32_t>(type)) == text) return type;
    }
    return std::nullopt;
}

engine::Value::Map SignInConst::ConvertToSignInType(const std::string& text) {
    if (auto type = Parse(text)) return {{"success", true}, {"data", static_cast<int32_t>(*type)}};
    return {{"success", false}};
}

std::optional<std::string> SignInConst::UserKey(SignInType type) {
    auto it = SignInUserKeys().find(type);
    if (it == SignInUserKeys().end()) return std::nullopt;
    return it->second;
}

// None for Anonymous and Guest, which callers use to tell that no outside provider stands behind
// the kind.
std::optional<std::string> SignInConst::ProviderKey(SignInType type) {
    auto it = SignInProviderKeys().find(type);
    if (it == SignInProviderKeys().end()) return std::nullopt;
    return it->second;
}

engine::Event<>& SocialListener::OnFirebaseInitialized() { return E().firebaseInitialized; }
engine::Event<bool>& SocialListener::OnLoggedIn() { return E().loggedIn; }
engine::Event<bool, SignInType>& SocialListener::OnLinked() { return E().linked; }
engine::Event<bool, SignInType>& SocialListener::OnUnlinked() { return E().unlinked; }
engine::Event<>& SocialListener::OnLoggedOut() { return E().loggedOut; }
engine::Event<bool>& SocialListener::OnDeletedAccount() { return E().deletedAccount; }
engine::Event<bool>& SocialListener::OnUpdatedProfile() { return E().updatedProfile; }

}  // namespace Plexa
