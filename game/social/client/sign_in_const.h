#pragma once
// Sign-in facts every part of the social client reads: the kinds of sign-in, the user-document field and the
// authentication service's provider id of each kind, the names of the last sign-in record, and the event hub
// `SocialListener` on which the back end's readiness and every sign-in outcome are announced (main thread only).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/io/value.h"

namespace Plexa {

// Stored by name in the last sign-in record.
enum class SignInType : int32_t { Anonymous = 0, Guest = 1, Facebook = 2, Apple = 3, GameCenter = 4, Google = 5 };

struct SignInConst {
    static constexpr const char* PLAYER_PREFS_PREFIX = "Plexa_";
    static constexpr const char* PLAYER_PREFS_LAST_SIGN_IN_KEY = "LastSignInType";
    static constexpr const char* PLAYER_PREFS_LAST_FIREBASE_USER_ID = "LastFirebaseUserId";

    // Kind -> user-document field of its user id; a kind is valid for sign-in exactly when it is listed here.
    static const std::map<SignInType, std::string>& SignInUserKeys();
    // Kind -> the authentication service's provider id (the four outside providers only).
    static const std::map<SignInType, std::string>& SignInProviderKeys();
    // {"success": true, "data": kind} for a kind's exact name or decimal number, else {"success": false}.
    static engine::Value::Map ConvertToSignInType(const std::string& text);
    // The kind named by `ConvertToSignInType`'s answer, or none.
    static std::optional<SignInType> Parse(const std::string& text);
    // "Anonymous", "Guest", "Facebook", "Apple", "GameCenter", "Google".
    static std::string Name(SignInType type);
    static std::optional<std::string> UserKey(SignInType type);
    static std::optional<std::string> ProviderKey(SignInType type);
};

// The social client's static event hub; raising an event without subscribers does nothing.
class SocialListener {
  public:
    static engine::Event<>& OnFirebaseInitialized();
    static engine::Event<bool>& OnLoggedIn();
    static engine::Event<bool, SignInType>& OnLinked();
    static engine::Event<bool, SignInType>& OnUnlinked();
    static engine::Event<>& OnLoggedOut();
    static engine::Event<bool>& OnDeletedAccount();
    static engine::Event<bool>& OnUpdatedProfile();
};

}  // namespace Plexa
