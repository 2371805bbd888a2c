/*
 * Drives the social sample screens from a sign-in window to a row of tabs. SocialUIDemo binds
 * buttons and sign-in events in Start; a successful sign-in shows the tabs and fills the profile,
 * and a sign-out brings the sign-in window back. Requests go out through manager singletons,
 * fetched and tested for null at the point of use, and outcomes return through SocialListener
 * events or a callback. While _autoCreateTesting is set, the same sign-in event instead feeds a
 * loop that makes guest accounts, and sign-outs leave the windows as they are.
 */
#include "game/tools/samples/social_shell_sample.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/leaderboard_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/share_manager.h"
#include "game/social/client/sign_in_const.h"
#include "game/social/client/user_manager.h"
#include "game/tools/samples/sample_ui.h"
#include "game/tools/samples/social_team_samples.h"
#include "game/ui/screens/layout_builder.h"
#include "services/backend/auth_service.h"

namespace Plexa::Demo::Basic {

// ---- Profile.

void SocialProfileDemo::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SocialProfileDemo>();
    ctx.Part<engine::InputField>(f, "nameField", c, [c](engine::InputField* i) { c->nameField = i; });
    ctx.Part<engine::Dropdown>(f, "countryDropdown", c, [c](engine::Dropdown* d) { c->countryDropdown = d; });
}

void SocialProfileDemo::Awake() {
    // Handlers hold a Ref and test it, because a button or the deletion event can still call them
    // after this component is gone.
    engine::Ref<SocialProfileDemo> self(this);
    OnClick(this, "Buttons/Save", [self] {
        if (self) self->Save();
    });
    OnClick(this, "Buttons/Delete", [self] {
        if (self) self->DeleteAccount();
    });
    // The client reports a deletion through the sign-in events; this sample listens there.
    deleted_ = SocialListener::OnDeletedAccount().Subscribe([self](bool ok) {
        if (self) self->OnDeletedAccount(ok);
    });
}

void SocialProfileDemo::OnDestroy() { SocialListener::OnDeletedAccount().Unsubscribe(deleted_); }

// Fills the form from the signed-in user's record. The setters without notify keep this from
// looking like an edit by the player. A country that matches no option leaves the drop-down on its
// present choice.
void SocialProfileDemo::UpdateInfo() {
    if (nameField) nameField->SetTextWithoutNotify(UserText("displayName"));
    if (!countryDropdown) return;
    const std::string country = UserText("country");
    for (size_t i = 0; i < countryDropdown->options.size(); ++i)
        if (countryDropdown->options[i].text == country) {
            countryDropdown->SetValueWithoutNotify(static_cast<int>(i));
            break;
        }
}

// country stays empty when there is no drop-down or its value is outside the options, for example
// -1; a missing name field likewise sends an empty name.
void SocialProfileDemo::Save() {
    UserManager* users = UserManager::instance();
    if (!users) return;
    std::string country;
    if (countryDropdown && countryDropdown->value() >= 0 &&
        countryDropdown->value() < static_cast<int>(countryDropdown->options.size()))
        country = countryDropdown->options[countryDropdown->value()].text;
    users->UpdateProfile(
        {{"displayName", nameField ? nameField->text() : std::string()}, {"country", country}, {"avatar", "facebook"}},
        [](bool ok) { SampleConsole::Log(ok ? "Update info success" : "Update info failed"); });
}

// Only starts the deletion. The answer comes back through the event subscribed in Awake, and
// OnDeletedAccount then signs out, so a refused deletion leaves the player signed in.
void SocialProfileDemo::DeleteAccount() {
    if (UserManager* users = UserManager::instance()) users->DeleteAccount();
}

void SocialProfileDemo::OnDeletedAccount(bool success) {
    if (!success) {
        SampleConsole::LogError("Delete account failed");
        return;
    }
    if (LoginManager* login = LoginManager::instance()) login->SignOut();
}

// ---- Share.

void SocialShareDemo::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    auto* c = go->AddComponent<SocialShareDemo>();
    engine::Ref<SocialShareDemo> self(c);
    // Bound by the shell's layout: the node is the button.
    if (auto* b = go->GetComponent<engine::Button>())
        b->onClick.AddListener([self] {
            if (self) self->ShareLink();
        });
}

void SocialShareDemo::ShareLink() {
    ShareManager* share = ShareManager::instance();
    if (!share) return;
    share->GenerateLink([](const std::string& link) {
        if (link.empty())
            SampleConsole::LogError("Share link failed.");
        else
            SampleConsole::Log("Share link: " + link);
    });
}

// ---- The shell.

void SocialUIDemo::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SocialUIDemo>();
    ctx.Part<engine::GameObject>(f, "tab", c, [c](engine::GameObject* g) { c->tab = g; });
    ctx.Part<engine::GameObject>(f, "window", c, [c](engine::GameObject* g) { c->window = g; });
    ctx.Part<engine::GameObject>(f, "signInWindow", c, [c](engine::GameObject* g) { c->signInWindow = g; });
    ctx.Part<SocialProfileDemo>(f, "profileUI", c, [c](SocialProfileDemo* p) { c->profileUI = p; });
    ctx.Read(f, "autoTestLeaderboardId", c->autoTestLeaderboardId);
    ctx.Read(f, "autoCreateMax", c->_autoCreateMax);
    ctx.Read(f, "autoCreateCountry", c->_autoCreateCountry);
}

// The tab buttons are bound by child index, and UpdateWindows compares that same index with the
// children of window, so both nodes must keep their children in the same order. A child without a
// button still takes up an index: with a label at 2, the button at 3 opens window 3.
void SocialUIDemo::Start() {
    engine::Ref<SocialUIDemo> self(this);
    if (tab) {
        tab->SetActive(false);
        for (int i = 0; i < tab->transform()->childCount(); ++i)
            if (auto* b = tab->transform()->GetChild(i)->gameObject()->GetComponent<engine::Button>())
                b->onClick.AddListener([self, i] {
                    if (self) self->ChangeTab(i);
                });
    }
    UpdateWindows();
    if (signInWindow) signInWindow->SetActive(true);
    const std::pair<const char*, SignInType> kinds[] = {{"SignIn/Guest", SignInType::Guest},
                                                        {"SignIn/Facebook", SignInType::Facebook},
                                                        {"SignIn/Apple", SignInType::Apple},
                                                        {"SignIn/GameCenter", SignInType::GameCenter},
                                                        {"SignIn/Google", SignInType::Google}};
    // type is copied into the handler because kinds is a local array that ends with Start.
    for (const auto& kind : kinds)
        OnClick(this, kind.first, [self, type = kind.second] {
            if (self) self->SignIn(static_cast<int>(type));
        });
    OnClick(this, "SignIn/Last", [self] {
        if (self) self->SignInWithLast();
    });
    OnClick(this, "SignIn/AutoTest", [self] {
        if (self) self->AutoCreateAndPushLeaderboard();
    });
    ready_ = SocialListener::OnFirebaseInitialized().Subscribe([] { SampleConsole::Log("Firebase is ready."); });
    signedIn_ = SocialListener::OnLoggedIn().Subscribe([self](bool ok) {
        if (self) self->OnSignedIn(ok);
    });
    // The client reports sign-outs here; the shell goes back to its sign-in window.
    signedOut_ = SocialListener::OnLoggedOut().Subscribe([self] {
        if (self) self->OnSignedOut();
    });
}

void SocialUIDemo::OnDestroy() {
    SocialListener::OnFirebaseInitialized().Unsubscribe(ready_);
    SocialListener::OnLoggedIn().Unsubscribe(signedIn_);
    SocialListener::OnLoggedOut().Unsubscribe(signedOut_);
}

// Shows the window whose index equals _currentTab and disables that tab's button, so the open tab
// cannot be pressed again. With -1 nothing matches: the windows close and the tab buttons accept
// clicks.
void SocialUIDemo::UpdateWindows() {
    if (window)
        for (int i = 0; i < window->transform()->childCount(); ++i)
            window->transform()->GetChild(i)->gameObject()->SetActive(i == _currentTab);
    if (tab)
        for (int i = 0; i < tab->transform()->childCount(); ++i)
            if (auto* b = tab->transform()->GetChild(i)->gameObject()->GetComponent<engine::Button>())
                b->SetInteractable(i != _currentTab);
}

void SocialUIDemo::ChangeTab(int n) {
    _currentTab = n;
    UpdateWindows();
}

void SocialUIDemo::SignIn(int type) {
    if (LoginManager* login = LoginManager::instance()) login->SignIn(static_cast<SignInType>(type));
}

void SocialUIDemo::SignInWithLast() {
    auto last = LoginManager::LastLoginInfo();
    // kind points into last, so last must live until the value is read. It stays null both when
    // there is no record and when the record has no signInType; past the check below, last is
    // therefore known to hold a record.
    const engine::Value* kind = nullptr;
    if (last)
        if (auto it = last->find("signInType"); it != last->end()) kind = &it->second;
    int type = 0;
    if (!kind || !kind->TryGetIntValue(type)) {
        SampleConsole::Log("Dont have login info");
        return;
    }
    // Only the kind and the user id: the record's provider credentials stay out of the log.
    for (const char* key : {"signInType", "firebaseUserId"})
        if (auto it = last->find(key); it != last->end())
            SampleConsole::Log(std::string(key) + ": " + it->second.KeyText());
    SignIn(type);
}

// A test sign-in leaves before any window changes, and the routine carries on with the new guest.
// After a normal one no sample window is open until a tab is clicked if _currentTab is -1, as it
// is after a sign-out.
void SocialUIDemo::OnSignedIn(bool success) {
    if (!success) {
        SampleConsole::Log("Login failed.");
        return;
    }
    if (_autoCreateTesting) {
        StartRoutine(AfterTestSignIn());
        return;
    }
    if (tab) tab->SetActive(true);
    UpdateWindows();
    if (signInWindow) signInWindow->SetActive(false);
    if (profileUI) profileUI->UpdateInfo();
}

// The test signs out between guests, so those events are ignored. Otherwise the tab is reset to -1
// before UpdateWindows, which reads it, so the next player starts with no window open.
void SocialUIDemo::OnSignedOut() {
    if (_autoCreateTesting) return;
    if (tab) tab->SetActive(false);
    _currentTab = -1;
    UpdateWindows();
    if (signInWindow) signInWindow->SetActive(true);
}

// Runs one step of the loop, and is called again when a guest is finished. The count goes up
// before the test: with a maximum of 15, calls 1 to 15 each start a sign-in and call 16 ends the
// run. The flag must be set before SignIn, since OnSignedIn reads it to choose the test path.
void SocialUIDemo::AutoCreateAndPushLeaderboard() {
    if (++_autoCreateCurrent > _autoCreateMax) {
        _autoCreateTesting = false;
        SampleConsole::Log("All Done.");
        return;
    }
    _autoCreateTesting = true;
    LoginManager* login = LoginManager::instance();
    if (!login) return;
    // A fresh account the back end binds to this device's guest secret; its id cannot be guessed.
    login->SignIn(SignInType::Guest, engine::Value::Map{{"guestId", "Test_" + services::backend::RandomHex(16)}});
}

// Second half of a test step: set the guest's profile, win levels, push the level handed back,
// sign out, then start the next guest. A failed profile update skips to the next guest; a refused
// level call never reaches the callback given to WinLevels, so the loop stops there.
engine::Routine SocialUIDemo::AfterTestSignIn() {
    co_await engine::Wait::Seconds(1);
    UserManager* users = UserManager::instance();
    if (!users) co_return;
    engine::Ref<SocialUIDemo> self(this);
    users->UpdateProfile({{"displayName", UserText("firebaseUserId")}, {"country", _autoCreateCountry}},
                         [self](bool ok) {
                             if (!self) return;
                             LoginManager* login = LoginManager::instance();
                             if (!ok) {
                                 if (login) login->SignOut();
                                 self->AutoCreateAndPushLeaderboard();
                                 return;
                             }
                             // Copied out of the component because the WinLevels callback runs
                             // later and uses the board before self is tested.
                             const std::string board = self->autoTestLeaderboardId;
                             // The server ranks the levels it saw won: the guest wins a few levels as the game plays
                             // them, then pushes the level the server holds.
                             SocialLeaderboardDemo::WinLevels(engine::Random::Range(1, 4), [self, board](int level) {
                                 auto pushed = [self, level](bool done) {
                                     if (!self || !done) return;  // a refused push ends the test there
                                     if (LoginManager* l = LoginManager::instance()) l->SignOut();
                                     SampleConsole::Log("Done: " + std::to_string(level));
                                     self->AutoCreateAndPushLeaderboard();
                                 };
                                 if (LeaderboardManager* lb = LeaderboardManager::instance())
                                     lb->PushToLeaderboard(board, level, {}, "", pushed);
                             });
                         });
}

void RegisterShellSampleComponents() {
    game::RegisterLayoutComponent<SocialUIDemo>("SocialUIDemo");
    game::RegisterLayoutComponent<SocialProfileDemo>("SocialProfileDemo");
    game::RegisterLayoutComponent<SocialShareDemo>("SocialShareDemo");
    game::RegisterLayoutComponent<SocialFriendDemo>("SocialFriendDemo");
}

}  // namespace Plexa::Demo::Basic
