#pragma once
// The scene components that talk to the outside sign-in providers (through services/signin's stand-ins) and turn
// their answers into the records the provider objects of login_providers.h take. Each registers itself as its
// class's `instance` when created. Tokens pass through here and are never logged.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/io/value.h"

namespace Plexa {

// Apple's answer.
struct AppleFullName {
    std::string givenName, middleName, familyName, nickname, namePrefix, nameSuffix;
};
struct AppleCredential {
    std::string UserId;
    std::string IdToken;
    std::string RawNonce;
    std::optional<AppleFullName> FullName;

    // "Dr Ann Lee" from prefix, given, middle, family names (the nickname when those are empty) and suffix.
    std::string GetFullName() const;
    // The map form the provider object takes ("userId", "AppleIdToken", "AppleRawNonce").
    engine::Value ToValue() const;
};

class AppleManager : public engine::Component {
  public:
    static AppleManager* instance();
    void Awake() override;
    void OnDestroy() override;
    // The device's Apple sign-in: a credential, or none on failure, cancel or a device without Apple sign-in.
    void SignIn(std::function<void(const std::optional<AppleCredential>&)> callback);
    // A nonce of `length` characters of the 64-letter alphabet from the system's strong random source; throws
    // std::invalid_argument("Expected nonce to have positive length") for a length below 1.
    static std::string GenerateRandomString(int length);
    // SHA-256 of the nonce's UTF-8 bytes, 64 lower-case hex digits.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
};

// Facebook's access-token record.
struct FacebookAccessToken {
    std::string UserId;
    std::string TokenString;
    engine::Value ToValue() const;  // {"userId", "accessToken"}
};

// A downloaded picture.
struct AvatarImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
};

using AvatarCallback = std::function<void(bool, const std::string&, const std::shared_ptr<AvatarImage>&)>;

class FacebookListener {
  public:
    static engine::Event<bool, const std::optional<FacebookAccessToken>&>& OnLoggedIn();
    static engine::Event<>& OnLoggedInCancel();
    static engine::Event<>& OnLoggedOut();
    static engine::Event<bool, const std::optional<engine::Value::Map>&>& OnFetchUserProfile();
};

class FacebookManager : public engine::Component {
  public:
    // Largest picture side a request may ask for.
    static constexpr int kMaxAvatarSide = 1024;

    std::optional<FacebookAccessToken> accessToken;

    static FacebookManager* instance();
    void Awake() override;
    void OnDestroy() override;

    // Logs in when needed and answers the token (none on failure or cancel); without a callback the answer goes to
    // `FacebookListener::OnLoggedIn`.
    void LogIn(std::function<void(const std::optional<FacebookAccessToken>&)> callback);
    void LogOut();
    // The player's profile ("/me?fields=" + the fields, "id,name" when none) to `FacebookListener::OnFetchUserProfile`:
    // each field asked that the graph knows of the player ("id", "name", "first_name", "last_name", "short_name",
    // "email"); the others are left out.
    void FetchUserProfile(const std::optional<std::vector<std::string>>& fields);
    // The graph path the profile request asks for.
    static std::string ProfilePath(const std::optional<std::vector<std::string>>& fields);
    // A user's picture; requests for one id while one is under way are answered together, in call order. Only an
    // id of digits and a size within `kMaxAvatarSide` is asked for; anything else answers (false, id, none) at once.
    void FetchAvatar(const std::string& facebookUserId, AvatarCallback callback, int width, int height);
    // The picture path "/{id}/picture?width={w}&height={h}", or none for an id that is not all digits.
    static std::optional<std::string> AvatarPath(const std::string& facebookUserId, int width, int height);
    // Completes a waiting picture request from a graph answer.
    void OnAvatarPhotoCallback(const std::string& facebookUserId, const std::string& error, bool cancelled,
                               const std::shared_ptr<AvatarImage>& image);

  private:
    engine::Value::Map profile_;  // the graph's fields of the logged-in player
    std::map<std::string, std::vector<AvatarCallback>> _fetchingAvatarCallbacks;
    void Answer(const std::string& id, bool ok, const std::shared_ptr<AvatarImage>& image);
};

class GameCenterManager : public engine::Component {
  public:
    static GameCenterManager* instance();
    void Awake() override;
    void OnDestroy() override;
    // Authenticates the local player and answers the authentication service's credential ({"providerId",
    // "idToken"}), or none.
    void SignIn(std::function<void(const std::optional<engine::Value>&)> callback);
};

struct GoogleUserInfo {
    std::string sub, name, given_name, family_name, picture, email, locale;
    bool email_verified = false;
};
struct GoogleCredential {
    std::string IdToken;
    std::string AccessToken;
    GoogleUserInfo UserInfo;
    engine::Value ToValue() const;  // {"GoogleIdToken", "GoogleAccessToken", "sub"}
};

class GoogleManager : public engine::Component {
  public:
    static GoogleManager* instance();
    // Whether the sign-in client was made from its settings ("Plexa/Login").
    bool HasGoogleAuth() const { return hasAuth_; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SignIn(std::function<void(const std::optional<GoogleCredential>&)> callback);
    void GetAccessToken(std::function<void(const std::optional<GoogleCredential>&)> callback, GoogleUserInfo user);
    void SignOut(bool revokeAccessToken);
    void LogError();

  private:
    bool hasAuth_ = false;
};

}  // namespace Plexa
