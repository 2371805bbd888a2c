/*
 * Drives provider sign-in, linking, account switching, guest fallback, account deletion and
 * country detection. A button click runs an asynchronous chain in the manager (provider, account
 * check, possibly a reload) that ends in Decide, which links, offers a switch or new account, or
 * confirms the own one. Results of the sign-in client come back through SocialListener events to
 * OnLoggedIn, OnLinked and OnDeleteAccount. These handlers read what the starting code left
 * behind: RecentLoginButton, _onSwitchAccount, autoSignIn_ and AutoLoginStep, so those must be set
 * before a sign-in starts. At start-up and after a lost session AutoLogin tries the last provider,
 * then a guest.
 */
#include "game/social/profile/account/social_login.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/net/http.h"
#include "engine/net/reachability.h"
#include "engine/tools/game_trace.h"
#include "game/data/plexa_data.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/popups/account_popups.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/widgets/social_utils.h"
#include "game/social/profile/zv_social_account_data.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/state_setting.h"
#include "services/backend/backend_app.h"
#include "services/core/service_settings.h"
#include "services/device/device_info.h"

namespace Plexa {

namespace {
// The reference is dropped on a static reset, so no manager of an earlier run is found afterwards.
engine::Ref<SocialLoginButtonManager> s_instance;
engine::StaticReset s_reset{[] { s_instance = nullptr; }};

// No document, a kind without a user key and a missing field all give "", which callers read as
// not linked.
std::string IdField(const engine::Value::Map* doc, SignInType type) {
    auto key = SignInConst::UserKey(type);
    if (!doc || !key) return "";
    auto it = doc->find(*key);
    std::string s;
    if (it != doc->end()) it->second.TryGet(s);
    return s;
}

// The signed-in user lists this provider account among its links.
bool OwnsIdentity(SignInType type, const std::string& providerUid) {
    // Both the provider and its user id must match: the same provider with a different id is
    // someone else's identity.
    const auto& user = LoginManager::CurrentUser();
    auto providerId = SignInConst::ProviderKey(type);
    if (!user || !providerId) return false;
    for (const auto& p : user->providers)
        if (p.providerId == *providerId && p.uid == providerUid) return true;
    return false;
}

// Points into UserManager's document, so callbacks fetch it again instead of capturing it.
const engine::Value::Map* Doc() {
    const auto& d = UserManager::CurrentUser();
    return d ? &*d : nullptr;
}

// The fields of a provider check's answer that describe the found account: "displayName" and "gameData"."level".
engine::Value::Map OtherAccountOf(const engine::Value::Map& check) {
    // "gameData" is taken over only when it is a map, so the switch popup never gets another type
    // under that key.
    engine::Value::Map out;
    if (auto it = check.find("displayName"); it != check.end()) out["displayName"] = it->second;
    if (auto it = check.find("gameData"); it != check.end() && it->second.AsMap()) out["gameData"] = it->second;
    return out;
}

// A missing "success" or one that is not a bool counts as failure.
bool Success(const engine::Value::Map& m) {
    auto it = m.find("success");
    bool b = false;
    return it != m.end() && it->second.TryGet(b) && b;
}

// `para` is taken by value because TrackEvent wants a pointer to a map; the copy gives temporaries
// such as {} an address for the length of the call.
void Track(const char* name, engine::Value::Map para) {
    if (IPlexaConstant* game = IPlexaData::Delegate) game->TrackEvent(name, &para);
}

SocialPopUpManager* PopUps() { return SocialPopUpManager::Instance(); }

// The geolocation service of the deployment (services.json "geolocation": {"url", "key"} for an HTTPS service, or
// {"answer"} for the local stand-in's fixed body).
struct GeoSettings {
    std::string url;
    std::string key;
    std::optional<std::string> answer;
};
// A missing section leaves the strings empty and `answer` unset. An empty string in "answer" still
// counts as configured, because DetectCountry tests the optional and not its text.
GeoSettings ReadGeo() {
    GeoSettings g;
    if (auto s = services::ServiceSettings::Section("geolocation"); s && s->is_object()) {
        g.url = s->value("url", "");
        g.key = s->value("key", "");
        if (s->contains("answer") && (*s)["answer"].is_string()) g.answer = (*s)["answer"].get<std::string>();
    }
    return g;
}
}  // namespace

// ---- buttons ----

bool SocialBasicLoginButton::DidLogoutProvider() const {
    // The flag belongs to the provider kind, not to this object, so all buttons of one kind share
    // it.
    return SocialAccountData::GetDidLogoutProvider(MySignInType());
}
void SocialBasicLoginButton::SetDidLogoutProvider(bool value) {
    SocialAccountData::SetDidLogoutProvider(MySignInType(), value);
}

// Game Center gets None, so a caller has to test for it before showing the popup.
SocialPopUpType SocialBasicLoginButton::FailurePopUp() const {
    switch (MySignInType()) {
        case SignInType::Facebook:
            return SocialPopUpType::LoginFailedFB;
        case SignInType::Apple:
            return SocialPopUpType::LoginFailedApple;
        case SignInType::Google:
            return SocialPopUpType::LoginFailedGoogle;
        default:
            return SocialPopUpType::None;
    }
}

// Decide offers this popup when the player's document already holds an id for this kind but the
// provider returned an identity no account uses.
SocialPopUpType SocialBasicLoginButton::NewAccountPopUp() const {
    switch (MySignInType()) {
        case SignInType::Facebook:
            return SocialPopUpType::NewAccountFB;
        case SignInType::Apple:
            return SocialPopUpType::NewAccountApple;
        case SignInType::Google:
            return SocialPopUpType::NewAccountGoogle;
        default:
            return SocialPopUpType::None;
    }
}

// With the label "Google" and the text "Sign in" the button reads "Google: Sign in"; without a
// label it shows the text alone.
void SocialBasicLoginButton::UpdateLoginButtonText(const std::string& text) {
    if (LoginButton_Text) LoginButton_Text->SetText(label.empty() ? text : label + ": " + text);
}

void SocialBasicLoginButton::EnableButton(bool on) {
    if (LoginButton) LoginButton->SetInteractable(on);
}

// The sign-in text is set first and replaced only for a provider that is linked and not logged out
// here. This also enables a button again that OnLoginSuccess or OnLinkSuccess had disabled.
void SocialBasicLoginButton::UpdateUI() {
    UpdateLoginButtonText(LoginButton_SignInString);
    const engine::Value::Map* doc = Doc();
    EnableButton(doc != nullptr && LoginManager::IsLoggedIn());
    if (doc && !IdField(doc, MySignInType()).empty() && !DidLogoutProvider())
        UpdateLoginButtonText(LoginButton_SignOutString);
}

// The id sits in "data"."userId" of the provider's answer. Game Center, a "data" that is not a map
// and a missing id all give "".
std::string SocialBasicLoginButton::GetProviderId(const engine::Value::Map& token) const {
    if (MySignInType() == SignInType::GameCenter) return "";
    auto it = token.find("data");
    const engine::Value::Map* data = it == token.end() ? nullptr : it->second.AsMap();
    if (!data) return "";
    auto u = data->find("userId");
    std::string id;
    if (u != data->end()) u->second.TryGet(id);
    return id;
}

// Clearing the flag makes HaveAnyProvider count the provider again and the button show its
// sign-out text.
void SocialBasicLoginButton::OnLoginSuccess() { SetDidLogoutProvider(false); }
void SocialBasicLoginButton::OnLinkSuccess() { SetDidLogoutProvider(false); }

// One button does both: it starts the sign-in flow when the provider is not linked or is logged
// out here, and otherwise logs it out on this device.
void SocialBasicLoginButton::OnSignInButtonClicked() {
    const engine::Value::Map* doc = Doc();
    if (!doc || IdField(doc, MySignInType()).empty() || DidLogoutProvider()) {
        if (SocialLoginButtonManager* m = SocialLoginButtonManager::Instance()) m->OnSignInClicked(this);
        return;
    }
    // Set before the refresh below, since UpdateUI reads the flag to choose the text. The id stays
    // in the document, so the next click takes the sign-in branch because of the flag alone.
    SetDidLogoutProvider(true);
    LogoutProvider();
    engine::GameTrace::Emit("social_provider_logout", {{"kind", SignInConst::Name(MySignInType())}});
    if (SocialLoginButtonManager* m = SocialLoginButtonManager::Instance()) m->UpdateAccountStatus();
}

template <SignInType Type>
void SocialProviderLoginButton<Type>::OnLoginSuccess() {
    // Blocks further clicks until the next UpdateUI, which the manager triggers once the result is
    // handled.
    EnableButton(false);
    game::ZvSocialAccountData::EnableForcedSync = true;
    game::StateManager* registry = game::StateManager::I();
    // The forced-sync flag is raised first so that it is already in place when the fetch starts.
    // Without a settings screen the fetch is left out and the flag stays up.
    if (registry && registry->StateSetting) registry->StateSetting->FetchNewDataAndSyncData(true);
    SocialBasicLoginButton::OnLoginSuccess();
}

template <SignInType Type>
void SocialProviderLoginButton<Type>::OnLinkSuccess() {
    EnableButton(false);
    game::ZvSocialAccountData::EnableForcedSync = true;
    // The game's Facebook and Apple buttons sync once more when the home screen is idle.
    if constexpr (Type == SignInType::Facebook || Type == SignInType::Apple) SocialAccountData::SyncDataWhenHomeIdle();
    SocialBasicLoginButton::OnLinkSuccess();
}

// Shared by the login buttons to read their label, text and click handler from a layout.
void SocialBasicLoginButton::ReadButtonFields(SocialBasicLoginButton* b, const nlohmann::json& f,
                                              game::LayoutContext& ctx) {
    ctx.Read(f, "label", b->label);
    b->LoginButton = b->gameObject()->GetComponent<engine::Button>();
    // The text arrives through a callback, so LoginButton_Text may still be null when the button
    // is first used; UpdateLoginButtonText tests for that.
    ctx.Part<engine::Text>(f, "text", b, [b](engine::Text* t) { b->LoginButton_Text = t; });
    // The listener holds a Ref and not the raw pointer, so a click after the component is gone
    // does nothing.
    engine::Ref<SocialBasicLoginButton> self(b);
    if (b->LoginButton)
        b->LoginButton->onClick.AddListener([self] {
            if (self) self->OnSignInButtonClicked();
        });
}

// Deleting needs the same state as the login buttons: a signed-in player with a loaded document.
void SocialDeleteButton::UpdateUI() {
    if (button) button->SetInteractable(Doc() != nullptr && LoginManager::IsLoggedIn());
}

// Only opens the confirmation; the outcome of a deletion reaches the manager through the
// OnDeletedAccount event.
void SocialDeleteButton::OnClickDelete() {
    if (SocialPopUpManager* m = PopUps()) m->ShowPopUp(SocialPopUpType::DeleteAccount);
}

void SocialDeleteButton::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    auto* d = go->AddComponent<SocialDeleteButton>();
    d->button = go->GetComponent<engine::Button>();
    engine::Ref<SocialDeleteButton> self(d);
    if (d->button)
        d->button->onClick.AddListener([self] {
            if (self) self->OnClickDelete();
        });
}

void RegisterLoginButtons() {
    game::RegisterLayoutComponent<SocialFacebookLoginButton>("SocialFacebookLoginButton");
    game::RegisterLayoutComponent<SocialAppleLoginButton>("SocialAppleLoginButton");
    game::RegisterLayoutComponent<SocialGoogleLoginButton>("SocialGoogleLoginButton");
    game::RegisterLayoutComponent<SocialGameCenterLoginButton>("SocialGameCenterLoginButton");
    game::RegisterLayoutComponent<SocialDeleteButton>("SocialDeleteButton");
}

// ---- manager ----

SocialLoginButtonManager* SocialLoginButtonManager::Instance() { return s_instance.get(); }

// Decides whether a retry can succeed, not whether the device is online: a back end whose mode is
// not "server", or whose host is this machine, answers true even offline.
bool SocialLoginButtonManager::HasInternet() {
    if (engine::Reachability::IsReachable()) return true;
    // A back end in the game or on this machine needs no network.
    auto backend = services::ServiceSettings::Read<services::BackendSettings>("backend");
    return backend.mode != "server" || backend.host == "127.0.0.1" || backend.host == "localhost";
}
void SocialLoginButtonManager::SetDidLogoutProvider(SignInType t, bool v) {
    SocialAccountData::SetDidLogoutProvider(t, v);
}
bool SocialLoginButtonManager::GetDidLogoutProvider(SignInType t) { return SocialAccountData::GetDidLogoutProvider(t); }
void SocialLoginButtonManager::ResetAllLogoutProviderStatus() { SocialAccountData::ResetAllLogoutProviderStatus(); }

// The first manager stays the instance; a second one does not replace it.
void SocialLoginButtonManager::Awake() {
    if (!s_instance) s_instance = this;
}

// A second manager that goes away must not clear the reference to the first.
void SocialLoginButtonManager::OnDestroy() {
    if (s_instance.get() == this) s_instance = nullptr;
}

// OnDisable unsubscribes by position, so the order of this list and the indexes there must change
// together.
void SocialLoginButtonManager::OnEnable() {
    tokens_ = {SocialListener::OnLoggedIn().Subscribe([this](bool ok) { OnLoggedIn(ok); }),
               SocialListener::OnDeletedAccount().Subscribe([this](bool ok) { OnDeleteAccount(ok); }),
               SocialListener::OnLoggedOut().Subscribe([this] { UpdateAccountStatus(); }),
               SocialListener::OnUpdatedProfile().Subscribe([this](bool ok) {
                   if (ok) UpdateAccountStatus();
               })};
    linkToken_ = SocialListener::OnLinked().Subscribe([this](bool ok, SignInType t) { OnLinked(ok, t); });
}

void SocialLoginButtonManager::OnDisable() {
    SocialListener::OnLoggedIn().Unsubscribe(tokens_[0]);
    SocialListener::OnDeletedAccount().Unsubscribe(tokens_[1]);
    SocialListener::OnLoggedOut().Unsubscribe(tokens_[2]);
    SocialListener::OnUpdatedProfile().Unsubscribe(tokens_[3]);
    SocialListener::OnLinked().Unsubscribe(linkToken_);
    tokens_.clear();
}

void SocialLoginButtonManager::Start() { StartRoutine(C_Start()); }

// The buttons are refreshed before the wait so that they show their state while Firebase still
// starts; signing in has to wait for it.
engine::Routine SocialLoginButtonManager::C_Start() {
    RefreshLoginButtons();
    co_await engine::Wait::Until([] { return FirebaseManager::IsInitialized(); });
    AutoLogin();
}

void SocialLoginButtonManager::RefreshLoginButtons() { UpdateAccountStatus(); }

void SocialLoginButtonManager::UpdateAccountStatus() {
    // Buttons of popups built after the start (the settings popup) join here.
    LoginButtons.clear();
    // The list is rebuilt on each refresh, so buttons destroyed since the last one drop out as
    // well.
    for (PlxLoginButton* b : engine::FindObjectsOfType<PlxLoginButton>(true)) LoginButtons.emplace_back(b);
    for (const auto& b : LoginButtons)
        if (b) b->UpdateUI();
}

// AutoLoginStep tells what to try next: 0 the last provider, 1 the guest, 2 nothing more. A failed
// automatic attempt comes back here through OnLoggedIn and finds the step already advanced, so the
// sequence ends after at most two sign-ins.
void SocialLoginButtonManager::AutoLogin() {
    // Update retries only once this is set, so its timer cannot sign in ahead of the first attempt
    // in C_Start.
    _needToCheckInternetConnection = true;
    if (AutoLoginStep >= 2) return;
    if (AutoLoginStep == 1) return LoginWithGuest();
    LoginManager* login = LoginManager::instance();
    auto last = LoginManager::LastLoginInfo();
    std::optional<SignInType> type;
    if (last)
        if (auto it = last->find("signInType"); it != last->end()) {
            // The stored kind may be a number or a string. Parse takes text, so a number is turned
            // into its digits first, and anything else leaves `type` unset and leads to the guest.
            int32_t n = -1;
            std::string s;
            if (it->second.TryGet(n))
                type = SignInConst::Parse(std::to_string(n));
            else if (it->second.TryGet(s))
                type = SignInConst::Parse(s);
        }
    auto entry = [&](const char* key) {
        std::string s;
        if (last)
            if (auto it = last->find(key); it != last->end()) it->second.TryGet(s);
        return s;
    };
    // Without a usable last sign-in the guest is next, and LoginWithGuest moves the step to 2
    // itself.
    if (!login || !type) return LoginWithGuest();
    switch (*type) {
        case SignInType::Facebook: {
            std::string token = entry("FacebookAccessToken");
            if (token.empty()) return LoginWithGuest();
            // Step and flag are set before SignIn: if the failure is reported during the call,
            // OnLoggedIn must already see an automatic attempt and go on to the guest.
            AutoLoginStep = 1;
            autoSignIn_ = true;
            // Built in the shape of a provider's answer, so the sign-in needs no provider dialog
            // first. Facebook's "data" is the bare token, while Apple and Google pass a map of two
            // values.
            login->SignIn(SignInType::Facebook, engine::Value::Map{{"success", true}, {"data", token}});
            return;
        }
        case SignInType::Apple:
        case SignInType::Google: {
            const bool apple = *type == SignInType::Apple;
            std::string a = entry(apple ? "AppleIdToken" : "GoogleIdToken");
            std::string b = entry(apple ? "AppleRawNonce" : "GoogleAccessToken");
            // Apple and Google each need both stored values; with one missing the stored sign-in
            // is not tried.
            if (a.empty() || b.empty()) return LoginWithGuest();
            AutoLoginStep = 1;
            autoSignIn_ = true;
            engine::Value::Map data{{apple ? "AppleIdToken" : "GoogleIdToken", a},
                                    {apple ? "AppleRawNonce" : "GoogleAccessToken", b}};
            login->SignIn(*type, engine::Value::Map{{"success", true}, {"data", data}});
            return;
        }
        case SignInType::GameCenter:
            AutoLoginStep = 1;
            autoSignIn_ = true;
            // No stored credentials are passed for Game Center, only the kind.
            login->SignIn(SignInType::GameCenter);
            return;
        default:
            return LoginWithGuest();
    }
}

// The last step of the sequence. Moving to 2 first means a failed guest sign-in does not start
// another at once; Update sets the step back to 0 when it is time to try again.
void SocialLoginButtonManager::LoginWithGuest() {
    AutoLoginStep = 2;
    LoginManager* login = LoginManager::instance();
    if (!login) return;
    // The last account's id only names the account; the device secret the sign-in client keeps proves it.
    std::string uid;
    if (auto last = LoginManager::LastLoginInfo())
        if (auto it = last->find("firebaseUserId"); it != last->end()) it->second.TryGet(uid);
    autoSignIn_ = true;
    // Without a remembered account the sign-in names none; otherwise the id goes along as
    // "guestId" to ask for that same account.
    if (uid.empty())
        login->SignIn(SignInType::Guest);
    else
        login->SignIn(SignInType::Guest, engine::Value::Map{{"guestId", uid}});
}

void SocialLoginButtonManager::Update() {
    // Real time: a paused game (time scale 0) still signs in again.
    currentTime += engine::Time::unscaledDeltaTime;
    // The checks below run once per interval, not every frame, since HasInternet may read the
    // settings.
    if (currentTime < internetCheckSeconds) return;
    currentTime = 0;
    // A sign-in under way is left alone, as a second one would mix up the shared flags.
    // HasInternet comes last so that it is asked only when a retry is wanted at all.
    if (_needToCheckInternetConnection && !LoginManager::IsLoggedIn() && !LoginManager::IsLoggingIn() &&
        HasInternet()) {
        AutoLoginStep = 0;
        AutoLogin();
    }
}

void SocialLoginButtonManager::OnLoggedIn(bool success) {
    // Read and cleared before anything else, because AutoLogin further down may start a new
    // attempt that sets it again.
    const bool wasAuto = autoSignIn_;
    autoSignIn_ = false;
    if (success) {
        // Only an account that already has a name and country field is tracked as a login.
        if (!SocialAccountData::NeedToSetProfile()) {
            engine::Value::Map para;
            if (auto last = LoginManager::LastLoginInfo())
                if (auto it = last->find("signInType"); it != last->end()) {
                    int32_t n = 0;
                    if (it->second.TryGet(n))
                        if (auto t = SignInConst::Parse(std::to_string(n))) para["type"] = SignInConst::Name(*t);
                }
            para["hasGuild"] = SocialAccountData::HasGuild();
            Track(Constant::TrackingKey::SOCIAL_LOGIN, para);
        }
        // Runs before the refresh at the end, so the buttons are drawn from the logout flags it
        // changes.
        OnLoginSuccess();
    } else {
        // A failed switch must not leave this set: the next successful sign-in would then wipe the
        // device's data.
        _onSwitchAccount = false;
        ShowGuestSecretLostNotice();
        // Only the automatic sequence moves on (provider from the last record, then the device's guest); a
        // provider sign-in the player asked for never ends in a guest sign-in.
        if (wasAuto) AutoLogin();
    }
    UpdateAccountStatus();
}

// Shown at most once until a static reset, however often sign-ins fail.
void SocialLoginButtonManager::ShowGuestSecretLostNotice() {
    static bool shown = false;
    static engine::StaticReset reset{[] { shown = false; }};
    if (shown || !LoginManager::GuestSecretLost()) return;
    SocialPopUpManager* m = PopUps();
    if (!m) return;  // told when a screen with the popups is up
    shown = true;
    engine::GameTrace::Emit("social_guest_secret_lost", {});
    m->ShowPopUp(SocialPopUpType::Notice,
                 std::string("This device's guest key was damaged, so your account cannot open as a guest. Sign in "
                             "with the account's Facebook, Apple, Google or Game Center login in Settings to get "
                             "it back."));
}

// Common end of every successful sign-in, automatic or asked for; RecentLoginButton is set only
// when a button started it.
void SocialLoginButtonManager::OnLoginSuccess() {
    DetectCountry();
    if (RecentLoginButton) {
        RecentLoginButton->OnLoginSuccess();
        RecentLoginButton = nullptr;
    }
    // Without a switch the device's progress belongs to this player, so it is synced and not
    // thrown away.
    if (!_onSwitchAccount) {
        SocialAccountData::SyncDataWithServerData();
        return;
    }
    _onSwitchAccount = false;
    // The order matters. The flags go first, as Gate would refuse the pull if the account's
    // provider were still marked logged out. The device's data goes before the pull, so that the
    // old player's progress neither mixes with the loaded record nor gets pushed into the new
    // account.
    ResetAllLogoutProviderStatus();
    SocialAccountData::DeleteDeviceData();
    SocialAccountData::PullPlayerDataFromServer();
    Track(Constant::TrackingKey::SOCIAL_SWITCH_ACCOUNT, {});
    engine::GameTrace::Emit("social_switch_account", {{"uid", SocialAccountData::UserID()}});
}

// Shared exit for each failing step of the sign-in chain; `why` names the step in the log and the
// trace only.
void SocialLoginButtonManager::FlowFailed(SocialBasicLoginButton* button, const std::string& why) {
    engine::Log::Warning("SocialLogin: the provider flow failed (" + why + ")");
    engine::GameTrace::Emit("social_provider_flow", {{"result", "failed"}, {"step", why}});
    if (SocialPopUpManager* m = PopUps()) {
        if (button && button->FailurePopUp() != SocialPopUpType::None) m->ShowPopUp(button->FailurePopUp());
        m->HideLoading("Failed!", 1);
    }
    // Forgotten so that a later automatic sign-in does not report its success to this button.
    RecentLoginButton = nullptr;
    UpdateAccountStatus();
}

// The loading display is closed only when Decide opened no popup; with one showing it is left to
// that popup.
void SocialLoginButtonManager::FlowEnded() {
    UpdateAccountStatus();
    if (SocialPopUpManager* m = PopUps(); m && !m->IsAnyPopUpShowing()) m->HideLoading("Loading...", 2);
}

// Asks the provider first, then whether its identity belongs to an account, and reloads the
// document only if it is the player's own. Each step runs in the callback of the one before, and
// each failure ends in FlowFailed.
void SocialLoginButtonManager::OnSignInClicked(SocialBasicLoginButton* loginButton) {
    if (!loginButton) return;
    RecentLoginButton = loginButton;
    // Clears a switch left over from an earlier flow, so that this sign-in cannot wipe the
    // device's data by mistake.
    _onSwitchAccount = false;
    // Each click gets its own number. If click 1 is still waiting when click 2 raises flow_ to 2,
    // the late answers for 1 are stale and dropped, leaving the loading display to flow 2.
    const int flow = ++flow_;
    if (SocialPopUpManager* m = PopUps()) m->ShowLoading("Loading...", 999);
    LoginManager* login = LoginManager::instance();
    UserManager* users = UserManager::instance();
    if (!login || !users) return FlowFailed(loginButton, "no sign-in client");
    const SignInType type = loginButton->MySignInType();
    // Button and manager may be destroyed while the provider's dialog is open, so the callbacks
    // hold Refs and test them.
    engine::Ref<SocialBasicLoginButton> button(loginButton);
    engine::Ref<SocialLoginButtonManager> self(this);
    auto stale = [self, flow] { return !self || self->flow_ != flow; };
    login->AuthToProvider(type, [=](const engine::Value::Map& answer) {
        if (stale()) return;
        bool hasData = false;
        if (auto it = answer.find("data"); it != answer.end()) hasData = !it->second.IsNull();
        // Success alone is not enough: without "data" there are no credentials to sign in or link
        // with.
        if (!Success(answer) || !hasData) return self->FlowFailed(button.get(), "provider");
        const std::string providerId = button ? button->GetProviderId(answer) : "";
        // Looked up again in each callback, since the pointer from the start of the flow may no
        // longer be valid.
        UserManager* users = UserManager::instance();
        if (!users) return self->FlowFailed(button.get(), "no user client");
        // The inner lambda copies `answer` although it is a reference here, so the credentials are
        // still there when the check returns.
        users->CheckUserProvider(type, providerId, [=](const engine::Value::Map& check) {
            if (stale()) return;
            if (!Success(check)) return self->FlowFailed(button.get(), "check");
            bool exist = false;
            if (auto it = check.find("exist"); it != check.end()) it->second.TryGet(exist);
            // Another account's document is never read (the back end answers only that it exists); the own one is
            // reloaded. The check was just asked: asking it again within a second would be refused by the guard.
            if (exist && !OwnsIdentity(type, providerId)) {
                // Kept in the manager until Decide merges it into the data of the switch popup.
                self->otherAccount_ = OtherAccountOf(check);
                return self->Decide(button.get(), type, answer, true, false);
            }
            // No account uses this identity yet, so Decide either links it or offers a new
            // account.
            if (!exist) return self->Decide(button.get(), type, answer, false, false);
            UserManager* users = UserManager::instance();
            if (!users) return self->FlowFailed(button.get(), "no user client");
            // Decide is reached only after the reload succeeded, so the button is refreshed from
            // the current document.
            users->GetUserInfo(type, providerId, [=](const engine::Value::Map& info) {
                if (stale()) return;
                if (!Success(info)) return self->FlowFailed(button.get(), "read");
                self->Decide(button.get(), type, answer, true, true);
            });
        });
    });
}

// Picks one of five outcomes: own identity, someone else's account, a second identity of a kind
// the player already has, a plain link, or failure when nobody is signed in.
void SocialLoginButtonManager::Decide(SocialBasicLoginButton* loginButton, SignInType type,
                                      const engine::Value::Map& answer, bool exist, bool own) {
    engine::Ref<SocialBasicLoginButton> button(loginButton);
    engine::Ref<SocialLoginButtonManager> self(this);
    const engine::Value::Map* doc = Doc();
    SocialPopUpManager* popups = PopUps();
    engine::Value::Map found{{"exist", exist}};
    // The popup gets the other account's name and progress next to "exist", so the player can see
    // what the switch leads to.
    if (exist && !own)
        for (const auto& [key, value] : otherAccount_) found[key] = value;
    // Emptied in each case, so one flow's details cannot show up in the next one's popup.
    otherAccount_.clear();
    // The identity is already linked to this player: there is nothing to sign in to, only the
    // button's success handling and its logout flag.
    if (own) {
        engine::GameTrace::Emit("social_provider_flow", {{"result", "same_account"}});
        if (button) button->OnLoginSuccess();
        RecentLoginButton = nullptr;
    } else if (exist) {
        engine::GameTrace::Emit("social_provider_flow", {{"result", "switch_offered"}});
        if (popups)
            popups->ShowPopUp(
                SocialPopUpType::SwitchAccount, found,
                [=](const std::any&) {
                    // Runs when the player accepts, which may be long after the flow, so the
                    // manager is tested again.
                    if (!self) return;
                    // Set before SignIn because OnLoginSuccess reads it to replace the device's
                    // progress instead of syncing it.
                    self->_onSwitchAccount = true;
                    self->AutoLoginStep = 0;
                    if (LoginManager* l = LoginManager::instance()) {
                        l->SignOut();
                        l->SignIn(type, answer);
                    }
                },
                [=] {
                    // After a refusal the provider session has no use here, so it is ended and the
                    // provider's failure popup is shown, if it has one.
                    if (button) button->LogoutProvider();
                    if (SocialPopUpManager* p = PopUps();
                        p && button && button->FailurePopUp() != SocialPopUpType::None)
                        p->ShowPopUp(button->FailurePopUp());
                });
    } else if (LoginManager::IsLoggedIn() && doc && !IdField(doc, type).empty()) {
        // The document holds one id per kind, so a second identity of that kind cannot be linked
        // beside the first and gets its own account.
        engine::GameTrace::Emit("social_provider_flow", {{"result", "new_account_offered"}});
        if (popups)
            popups->ShowPopUp(button ? button->NewAccountPopUp() : SocialPopUpType::None, {}, [=](const std::any&) {
                if (LoginManager* l = LoginManager::instance()) {
                    // _onSwitchAccount stays false here, so the sign-in ends in a sync; an account
                    // without "gameData" then receives the device's progress.
                    l->SignOut();
                    l->SignIn(type, answer);
                }
                ResetAllLogoutProviderStatus();
            });
    } else if (LoginManager::IsLoggedIn() && doc) {
        // The result arrives later in OnLinked, which also tells the button.
        engine::GameTrace::Emit("social_provider_flow", {{"result", "link"}});
        if (LoginManager* l = LoginManager::instance()) l->LinkToProvider(type, answer);
    } else {
        // Returns because FlowFailed already refreshes the buttons and closes the loading display.
        return FlowFailed(button.get(), "not signed in");
    }
    FlowEnded();
}

// A link keeps the current account, so a pending switch is dropped whatever the result.
void SocialLoginButtonManager::OnLinked(bool success, SignInType type) {
    _onSwitchAccount = false;
    Track(Constant::TrackingKey::SOCIAL_LINK_PROVIDER,
          {{"type", SignInConst::Name(type)}, {"success", success ? "True" : "False"}});
    engine::GameTrace::Emit("social_link", {{"kind", SignInConst::Name(type)}, {"success", success}});
    if (success) {
        if (RecentLoginButton) {
            // Comes before the sync below: it clears the logout flag, without which Gate could
            // still refuse that sync.
            RecentLoginButton->OnLinkSuccess();
            RecentLoginButton = nullptr;
        }
        SocialAccountData::SyncDataWithServerData();
        if (SocialPopUpManager* m = PopUps()) m->HideLoading("Success!", 1);
    } else {
        // A failed link leaves the logout flag as it was; only the button is forgotten.
        RecentLoginButton = nullptr;
        if (SocialPopUpManager* m = PopUps()) m->HideLoading("Failed!", 1);
    }
    UpdateAccountStatus();
}

// Leaves the result readable for a second. The popup manager is looked up after the wait, as the
// screen may have changed by then.
engine::Routine SocialLoginButtonManager::C_HideDeletePopUpLater() {
    co_await engine::Wait::Seconds(1);
    if (SocialPopUpManager* m = PopUps()) m->HidePopUp(SocialPopUpType::DeleteAccount);
}

// A failed deletion changes nothing on the device; only the loading display and the trace report
// it.
void SocialLoginButtonManager::OnDeleteAccount(bool success) {
    if (success) {
        ResetAllLogoutProviderStatus();
        // Chosen order: every stored key goes, then the progress is wiped to its defaults, then a new guest.
        engine::Prefs::DeleteAll();
        SocialAccountData::DeleteDeviceDataForAccountDeletion();
        AutoLoginStep = 0;
        // Called directly and not through AutoLogin, so the deleted account's provider is not
        // tried again.
        LoginWithGuest();
        StartRoutine(C_HideDeletePopUpLater());
        if (SocialPopUpManager* m = PopUps()) m->HideLoading("Success!", 1);
        Track(Constant::TrackingKey::SOCIAL_DELETE_ACCOUNT, {});
    } else if (SocialPopUpManager* m = PopUps()) {
        m->HideLoading("Failed!", 1);
    }
    engine::GameTrace::Emit("social_delete_account", {{"success", success}});
    RecentLoginButton = nullptr;
}

// Fills in a name only where the document has none, so a name the player chose is never
// overwritten. Listeners hear of each call: at once with false when nothing is written, otherwise
// with the result of the write.
void SocialLoginButtonManager::UpdatePlayerNameFromProviderToken(const std::string& providerName) {
    const engine::Value::Map* doc = Doc();
    UserManager* users = UserManager::instance();
    if (!doc || doc->count("displayName") || providerName.empty() || !users) {
        SocialAdvanceListener::LogIn::OnUpdateProviderName().Raise(false, providerName);
        return;
    }
    // A negative limit is raised to 0 first, as the cast to size_t would turn it into a huge
    // number. With a limit of 10, "Alexandria Smith" becomes "Alexandria".
    const size_t limit = static_cast<size_t>(std::max(0, PlxSetting::I().LoginSetting.DisplayNameLimit));
    finalName = providerName.substr(0, limit);
    if (SocialPopUpManager* m = PopUps()) m->ShowLoading("Loading...", 35);
    // The callback captures nothing and reads finalName when the answer arrives, so the name has
    // to outlive this call.
    users->UpdateProfile(engine::Value::Map{{"displayName", finalName}}, [](bool ok) {
        if (SocialPopUpManager* m = PopUps()) m->HideLoading(ok ? "Success!" : "Failed!", 1);
        SocialAdvanceListener::LogIn::OnUpdateProviderName().Raise(ok, finalName);
    });
}

// ---- country ----

std::string SocialLoginButtonManager::CountryFromAnswer(const std::string& body) {
    // An empty body gives "" without a warning, while a body without a country code is logged.
    if (body.empty()) return "";
    // Parsing runs with exceptions off; broken JSON gives a value that is not an object and is
    // caught by the test below.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object() || !j.contains("countryCode") || !j["countryCode"].is_string()) {
        engine::Log::Warning("SocialLogin: the geolocation answer names no country");
        return "";
    }
    // Quote marks left inside the value are stripped from both ends, so a value of "VN" that still
    // carries its quotes becomes plain VN.
    std::string code = j["countryCode"].get<std::string>();
    while (!code.empty() && code.front() == '"') code.erase(code.begin());
    while (!code.empty() && code.back() == '"') code.pop_back();
    return code;
}

// The service's answer wins over the device's region, but each counts only if PlxCountry lists it.
// With an unlisted answer and the listed region VN the result is VN; with neither it is "OTH".
std::string SocialLoginButtonManager::ChooseCountry(const std::string& answered, const std::string& region) {
    if (!answered.empty() && PlxCountry::IsContainsCode(answered)) return answered;
    if (!region.empty() && PlxCountry::IsContainsCode(region)) return region;
    return "OTH";
}

// _countryCode keeps the raw answer, which may be empty, while the document gets the chosen code,
// which never is.
void SocialLoginButtonManager::WriteCountry(const std::string& answered) {
    _countryCode = answered;
    const char* lang = std::getenv("LANG");
    // getenv returns null when LANG is not set, and a std::string must not be built from null.
    std::string code = ChooseCountry(answered, services::LocalDeviceInfo::RegionCode(lang ? lang : ""));
    // The request may have outlived the session, so the document is checked again before the
    // write.
    if (UserManager* users = UserManager::instance(); users && Doc())
        users->UpdateProfile(engine::Value::Map{{"country", code}}, nullptr);
}

// Called on each successful sign-in, but a country already in the document ends it at once, so the
// player's value is kept and no request is sent.
void SocialLoginButtonManager::DetectCountry() {
    const engine::Value::Map* doc = Doc();
    if (!doc) return;
    std::string country;
    if (auto it = doc->find("country"); it != doc->end()) it->second.TryGet(country);
    if (!country.empty()) return;
    GeoSettings geo = ReadGeo();
    // A configured answer replaces the request altogether and is handled within this call.
    if (geo.answer) return WriteCountry(CountryFromAnswer(*geo.answer));
    if (geo.url.rfind("https://", 0) != 0 || geo.key.empty()) {
        if (!geo.url.empty()) engine::Log::Warning("SocialLogin: the geolocation service must be an HTTPS address");
        return WriteCountry("");
    }
    engine::Ref<SocialLoginButtonManager> self(this);
    engine::Http::Get(geo.url + "/json?key=" + geo.key, {}, 15)
        .ContinueWith([self](const engine::Task<engine::HttpResponse>& t) {
            // The manager may be gone by the time the answer comes; no country is written then.
            if (!self) return;
            std::string answered;
            // IsFaulted is tested first because only a task that did not fail has a result to
            // read. A failed request still goes on to WriteCountry with an empty answer, so the
            // region or "OTH" is stored.
            if (t.IsFaulted() || !t.Result().ok())
                engine::Log::Warning("Couldn't finish opening request!");
            else
                answered = CountryFromAnswer(t.Result().body);
            self->WriteCountry(answered);
        });
}

}  // namespace Plexa
