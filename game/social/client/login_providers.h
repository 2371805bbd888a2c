#pragma once
// The provider contract of sign-in and the last sign-in record.
//
// - `ILogin` / `ILoginProvider`: what the sign-in manager asks of each kind. `AnonymousLogin` and `GuestLogin` only
//   store the record; the four provider objects (`AppleLogin`, `FacebookLogin`, `GameCenterLogin`, `GoogleLogin`)
//   run their provider's interactive step through its manager component, turn the answer into a credential of the
//   authentication service and hand it to the sign-in manager.
// - The last sign-in record: the kind and the account's user id in the preference store ("Plexa_LastSignInType",
//   "Plexa_LastFirebaseUserId"); the provider's items (tokens) only in `engine::CredentialStore`, one item
//   "Plexa_<name>" each. Tokens are never logged. Every provider item of every kind is deleted when the kind changes
//   and at sign-out, so no stale token outlives the sign-in it belonged to.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/value.h"
#include "game/social/client/sign_in_const.h"

namespace Plexa {

// The authentication service's credential of a provider sign-in.
struct ProviderCredential {
    SignInType type = SignInType::Facebook;
    std::string providerId;
    std::string idToken;   // the provider's signed token
    std::string rawNonce;  // Apple: the nonce whose hash the token carries
};

// What `GetCredential` answers: "success" is always true; `entries` holds the provider's own entries.
struct CredentialMap {
    bool success = true;
    ProviderCredential credential;
    engine::Value::Map entries;
};

using AuthCallback = std::function<void(const engine::Value::Map&)>;

class ILogin {
  public:
    virtual ~ILogin() = default;
    virtual void SignIn(const std::optional<engine::Value::Map>& authData, std::function<void()> onSuccess,
                        std::function<void()> onFail) = 0;
    virtual engine::Value::Map LoadInfo() = 0;
    virtual void SaveInfo(const engine::Value::Map& info) = 0;
    virtual void DeleteInfo() = 0;
};

class ILoginProvider : public ILogin {
  public:
    virtual void LinkProvider(const std::optional<engine::Value::Map>& authData, std::function<void()> onSuccess,
                              std::function<void()> onFail) = 0;
    // {"success": true, "data": the provider's sign-in result} or {"success": false}.
    virtual void AuthToProvider(AuthCallback callback) = 0;
    virtual CredentialMap GetCredential(const engine::Value& authData) = 0;
};

class AnonymousLogin : public ILogin {
  public:
    void SignIn(const std::optional<engine::Value::Map>& authData, std::function<void()>,
                std::function<void()>) override;
    engine::Value::Map LoadInfo() override { return {}; }
    void SaveInfo(const engine::Value::Map&) override {}
    void DeleteInfo() override {}
};

class GuestLogin : public ILogin {
  public:
    void SignIn(const std::optional<engine::Value::Map>& authData, std::function<void()>,
                std::function<void()>) override;
    engine::Value::Map LoadInfo() override { return {}; }
    void SaveInfo(const engine::Value::Map&) override {}
    void DeleteInfo() override {}
};

// What tells the four provider objects apart, beside their interactive step and their credential.
struct ProviderTraits {
    SignInType kind = SignInType::Facebook;
    // "Apple" -> "SignInWithApple encountered an error", "LinkToApple encountered an error", "Please add AppleManager".
    const char* name = "";
    // Items the record keeps (item name -> entry of the credential map); the items are also what is saved.
    std::vector<std::pair<std::string, std::string>> recordItems;
    // Runs the interactive step even when sign-in data is handed in.
    bool alwaysInteractive = false;
};

// The shared flow of the four provider objects.
class ProviderLogin : public ILoginProvider {
  public:
    explicit ProviderLogin(ProviderTraits traits) : traits_(std::move(traits)) {}
    void SignIn(const std::optional<engine::Value::Map>& authData, std::function<void()> onSuccess,
                std::function<void()> onFail) override;
    void LinkProvider(const std::optional<engine::Value::Map>& authData, std::function<void()> onSuccess,
                      std::function<void()> onFail) override;
    engine::Value::Map LoadInfo() override;
    void SaveInfo(const engine::Value::Map& info) override;
    void DeleteInfo() override;

  protected:
    ProviderTraits traits_;

  private:
    void Run(const std::optional<engine::Value::Map>& authData, bool link, std::function<void()> onFail);
};

class AppleManager;
class FacebookManager;
class GameCenterManager;
class GoogleManager;

// The interactive step of the four provider objects, one for all: the provider's manager component (or "Please add
// <Manager>" and a failed answer), then its answer remembered as the provider's credential and handed on as
// {"success": true, "data": the answer's map form}.
template <typename Manager>
class ProviderStandIn : public ProviderLogin {
  public:
    using ProviderLogin::ProviderLogin;
    void AuthToProvider(AuthCallback callback) override;
};
extern template class ProviderStandIn<AppleManager>;
extern template class ProviderStandIn<FacebookManager>;
extern template class ProviderStandIn<GameCenterManager>;
extern template class ProviderStandIn<GoogleManager>;

class AppleLogin : public ProviderStandIn<AppleManager> {
  public:
    static constexpr const char* ID_TOKEN_KEY = "AppleIdToken";
    static constexpr const char* RAW_NONCE_KEY = "AppleRawNonce";
    static inline const std::vector<std::string> SAVE_INFO_KEYS{ID_TOKEN_KEY, RAW_NONCE_KEY};
    AppleLogin();
    CredentialMap GetCredential(const engine::Value& authData) override;
};

class FacebookLogin : public ProviderStandIn<FacebookManager> {
  public:
    static constexpr const char* ACCESS_TOKEN_KEY = "FacebookAccessToken";
    FacebookLogin();
    CredentialMap GetCredential(const engine::Value& authData) override;
};

class GoogleLogin : public ProviderStandIn<GoogleManager> {
  public:
    static constexpr const char* ID_TOKEN_KEY = "GoogleIdToken";
    static constexpr const char* ACCESS_TOKEN_KEY = "GoogleAccessToken";
    static inline const std::vector<std::string> SAVE_INFO_KEYS{ID_TOKEN_KEY, ACCESS_TOKEN_KEY};
    GoogleLogin();
    CredentialMap GetCredential(const engine::Value& authData) override;
};

// Game Center keeps no items and always runs its own interactive step first.
class GameCenterLogin : public ProviderStandIn<GameCenterManager> {
  public:
    GameCenterLogin();
    CredentialMap GetCredential(const engine::Value& authData) override;
};

// The provider factory and the last sign-in record.
class LoginUtils {
  public:
    // A new provider object for the four outside kinds; none for Anonymous and Guest.
    static std::unique_ptr<ILoginProvider> GetLoginProvider(SignInType type);
    // {"signInType": kind (int32), "firebaseUserId", provider items...} or none.
    static std::optional<engine::Value::Map> LastLoginInfo();
    // Stores the record (none deletes it and every provider item).
    static void SetLastLoginInfo(const std::optional<engine::Value::Map>& record);
    // Deletes the saved items of every provider kind.
    static void DeleteAllProviderItems();
};

}  // namespace Plexa
