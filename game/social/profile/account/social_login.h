#pragma once
// Automatic sign-in, provider linking, account switching, provider log-out and account deletion.
//
// `SocialLoginButtonManager` (one per scene) signs in by itself once the back end is ready: with the last provider's
// saved credentials (step 1), else as a guest into the last account (step 2, the device secret of the sign-in client
// proves it; the bare id only names it); while nobody is signed in it starts over every 10 s of fixed steps when the
// network is reachable. The provider buttons of the settings popup run the provider flow: credential from the
// provider stand-in, is the identity known, then link it, switch to its account (pop-up), or start a new account with
// it (pop-up). The check counts real time, so a paused game signs in again too. A failed provider flow shows the
// provider's failure pop-up and never signs in as a guest; every end of the flow takes the loading overlay down
// ("Failed!" on failure).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/io/value.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/social/client/sign_in_const.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa {

class PlxLoginButton : public engine::Component {
  public:
    virtual void UpdateUI() {}
    void OnEnable() override { UpdateUI(); }
};

class SocialBasicLoginButton : public PlxLoginButton {
  public:
    engine::Ref<engine::Button> LoginButton;
    engine::Ref<engine::Text> LoginButton_Text;
    std::string LoginButton_SignInString = "Sign in";
    std::string LoginButton_SignOutString = "Log out";
    // The provider's caption before the state ("Facebook: " + "Sign in").
    std::string label;

    void UpdateUI() override;
    virtual SignInType MySignInType() const = 0;
    // The provider's user id in the provider's answer map.
    virtual std::string GetProviderId(const engine::Value::Map& providerToken) const;
    virtual void OnLoginSuccess();
    virtual void OnLinkSuccess();
    virtual void OnSignInButtonClicked();
    virtual void LogoutProvider() {}
    void UpdateLoginButtonText(const std::string& text);
    void EnableButton(bool on);
    bool DidLogoutProvider() const;
    void SetDidLogoutProvider(bool value);
    // The failure and new-account pop-ups of this provider (None for Game Center).
    SocialPopUpType FailurePopUp() const;
    SocialPopUpType NewAccountPopUp() const;

    static void ReadButtonFields(SocialBasicLoginButton* b, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// One provider's button: the game's buttons force the cloud sync after a provider sign-in or link.
template <SignInType Type>
class SocialProviderLoginButton : public SocialBasicLoginButton {
  public:
    SignInType MySignInType() const override { return Type; }
    void OnLoginSuccess() override;
    void OnLinkSuccess() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
        ReadButtonFields(go->AddComponent<SocialProviderLoginButton<Type>>(), fields, ctx);
    }
};
using SocialFacebookLoginButton = SocialProviderLoginButton<SignInType::Facebook>;
using SocialAppleLoginButton = SocialProviderLoginButton<SignInType::Apple>;
using SocialGoogleLoginButton = SocialProviderLoginButton<SignInType::Google>;
using SocialGameCenterLoginButton = SocialProviderLoginButton<SignInType::GameCenter>;

class SocialDeleteButton : public PlxLoginButton {
  public:
    engine::Ref<engine::Button> button;
    void UpdateUI() override;
    void OnClickDelete();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class SocialLoginButtonManager : public engine::Component {
  public:
    static SocialLoginButtonManager* Instance();
    static bool HasInternet();
    static void SetDidLogoutProvider(SignInType type, bool value);
    static bool GetDidLogoutProvider(SignInType type);
    static void ResetAllLogoutProviderStatus();
    static void UpdatePlayerNameFromProviderToken(const std::string& providerName);
    static inline std::string finalName;

    std::vector<engine::Ref<PlxLoginButton>> LoginButtons;
    float currentTime = 0;
    // Seconds of real time between two checks while nobody is signed in.
    float internetCheckSeconds = 10.0f;
    std::string _countryCode;
    engine::Ref<SocialBasicLoginButton> RecentLoginButton;
    bool _onSwitchAccount = false;
    int AutoLoginStep = 0;
    bool _needToCheckInternetConnection = false;

    void OnSignInClicked(SocialBasicLoginButton* loginButton);
    void UpdateAccountStatus();
    void RefreshLoginButtons();
    void AutoLogin();
    void LoginWithGuest();
    void AutoLoginResetStepCount() { AutoLoginStep = 0; }
    void DetectCountry();
    // The country the geolocation answer names, or "" (a body that is not JSON, or no "countryCode").
    static std::string CountryFromAnswer(const std::string& body);
    // The code written: the answer when the table has it, else the device region when it has it, else "OTH".
    static std::string ChooseCountry(const std::string& answered, const std::string& region);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void OnLoggedIn(bool success);
    // Once a run: the device's guest secret is lost, so the player is sent to the account's other sign-ins.
    void ShowGuestSecretLostNotice();
    void OnLoginSuccess();
    void OnLinked(bool success, SignInType type);
    void OnDeleteAccount(bool success);
    void FlowFailed(SocialBasicLoginButton* button, const std::string& why);
    void FlowEnded();
    // Step 6 of the flow: the identity is this account's (`own`), another's (`exist`), or nobody's.
    void Decide(SocialBasicLoginButton* button, SignInType type, const engine::Value::Map& answer, bool exist,
                bool own);
    engine::Routine C_Start();
    engine::Routine C_HideDeletePopUpLater();
    void WriteCountry(const std::string& answered);
    std::vector<engine::EventToken> tokens_;
    engine::EventToken linkToken_ = 0;
    int flow_ = 0;
    // The other account's name and level from the provider check (what the switch pop-up shows).
    engine::Value::Map otherAccount_;
    bool autoSignIn_ = false;  // the sign-in under way is the automatic sequence's  // generation of the provider flow;
                               // a late answer of an older flow is dropped
};

// The layout component types of the buttons ("SocialFacebookLoginButton", ..., "SocialDeleteButton").
void RegisterLoginButtons();

}  // namespace Plexa
