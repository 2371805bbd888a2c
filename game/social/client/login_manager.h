#pragma once
// `LoginManager`: signs the player in to the authentication service (anonymous, guest, or one of the four
// providers), links and unlinks providers, signs out, and records the sign-in facts in the player's user document
// before it reports success, so a listener of `SocialListener::OnLoggedIn(true)` finds the document loaded.
//
// Contract:
// - `SignIn` ends with exactly one `OnLoggedIn(success)`, except a call refused because a sign-in is already running:
//   that call answers false at once and touches neither `IsLoggingIn` nor the running sign-in's outcome.
// - Guest sign-in proves the device with a 128-bit secret made by the system's strong random source at the first
//   guest sign-in and kept in `engine::CredentialStore`; the device identifier only names the account and is never
//   a credential. The secret, the tokens and the provider ids never reach the log or the trace.
// - A sign-in whose user document cannot be read or written signs out of the authentication service again and
//   reports failure; a sign-out during a running sign-in drops that sign-in's late answers.
// - The trace gets "social_sign_in" {"success", "kind", "uid"} and "social_sign_out" {}.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/io/value.h"
#include "game/social/client/login_providers.h"
#include "game/social/client/sign_in_const.h"
#include "services/backend/backend_client.h"

namespace Plexa {

class LoginManager : public engine::Component {
  public:
    static LoginManager* instance();
    // The signed-in user of the authentication service, or none.
    static const std::optional<services::backend::BackendUser>& CurrentUser();
    static bool IsLoggedIn();
    // The signed-in user's id ("" when none).
    static const std::string& UserId();
    static bool IsLoggingIn();
    static std::optional<engine::Value::Map> LastLoginInfo() { return LoginUtils::LastLoginInfo(); }
    static void SetLastLoginInfo(const std::optional<engine::Value::Map>& r) { LoginUtils::SetLastLoginInfo(r); }
    // Provider id -> e-mail of the linked providers (Apple's private relay addresses left out).
    static std::map<std::string, std::string> ProviderEmails();
    // The credential of the last interactive provider step of this run (memory only), for the provider check.
    static std::optional<ProviderCredential> ProviderCredentialFor(SignInType type);
    static void RememberProviderCredential(const ProviderCredential& credential);
    // Replaces the held user after a profile change at the authentication service.
    static void RefreshUser(const services::backend::BackendUser& user);
    // True when the last guest sign-in found the device's guest secret lost (its file damaged past recovery, or
    // refused by the back end): no new guest secret is made in this run, and the game offers the account's other
    // sign-ins instead. A good secret put back clears it.
    static bool GuestSecretLost();

    void Awake() override;
    void OnDestroy() override;

    // Starts a sign-in of `type`; false (and nothing else) when one is already running.
    bool SignIn(SignInType type, const std::optional<engine::Value::Map>& authData = std::nullopt);
    void AuthToProvider(SignInType type, AuthCallback callback);
    void LinkToProvider(SignInType type, const std::optional<engine::Value::Map>& authData = std::nullopt);
    void UnlinkProvider(SignInType type);
    bool IsLinkedToProvider(SignInType type) const;
    // A freshly issued identity token, or none.
    void GetIdToken(std::function<void(const std::optional<std::string>&)> callback);
    void SignOut();

    // Used by the provider objects.
    void SignInWithOtherProvider(SignInType type, const ProviderCredential& credential, std::function<void()> callback);
    void StartLinkToProvider(SignInType type, const ProviderCredential& credential);

  private:
    void OnLoginSuccess(SignInType type);
    void OnLoginFailed(SignInType type);
    void OnAuthenticated(SignInType type, const services::backend::BackendUser& user);
    void OnSignedIn(SignInType type);
    bool CheckToAddMoreFields(engine::Value::Map& data);
    void OnLinked(SignInType type);
    void OnUnlinked(SignInType type);
    void GuestRoutine(const std::optional<engine::Value::Map>& authData);
    void AnonymousRoutine();
    // True while the answer belongs to the sign-in that is still current.
    bool Current(int generation) const;
};

}  // namespace Plexa
