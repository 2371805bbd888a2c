/*
 * Brings the back end up and shares its state through one static `State`: the current component
 * and a ready flag. `Start` launches `InitFirebaseApp`, a routine that repeats the dependency
 * check and passes each outcome to `OnFirebaseInitialized`, which alone turns the flag on and
 * raises the listener event. As the flag lives outside the component, destroying the component
 * leaves it set. Renaming goes through `Backend()` and feeds the changed user back to
 * `LoginManager`; the `OnAdd...` methods attach sibling clients to the same game object.
 */
#include "game/social/client/firebase_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "game/core/config/social_logger.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/leaderboard_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/mail_manager.h"
#include "game/social/client/share_manager.h"
#include "game/social/client/user_manager.h"
#include "services/backend/backend_app.h"
#include "services/core/service_port.h"

namespace Plexa {
namespace {

struct State {
    engine::Ref<FirebaseManager> instance;
    bool initialized = false;
};
State& S() {
    // Built on first use, so it does not depend on the order in which static objects of different
    // source files are constructed.
    static State s;
    return s;
}
engine::StaticReset s_reset{[] { S() = State{}; }};

const char* StatusName(services::DependencyStatus status) {
    switch (status) {
        case services::DependencyStatus::Available:
            return "Available";
        case services::DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case services::DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case services::DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case services::DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case services::DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case services::DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case services::DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the listed cases. With no `default` above, a compiler can
    // still warn when a new status is added and not named here.
    return "UnavailableOther";
}

}  // namespace

FirebaseManager* FirebaseManager::instance() { return S().instance.get(); }
bool FirebaseManager::IsInitialized() { return S().initialized; }
bool FirebaseManager::IsLoggedIn() { return LoginManager::IsLoggedIn(); }

services::backend::BackendClient& FirebaseManager::Backend() {
    return services::ServicePort<services::backend::BackendClient>::Get();
}

void FirebaseManager::Awake() { S().instance = engine::Ref<FirebaseManager>(this); }

void FirebaseManager::Start() {
    if (autoInit) StartRoutine(InitFirebaseApp());
}

void FirebaseManager::OnDestroy() {
    // Only the current holder clears the reference: if A wakes, then B, destroying A leaves B in
    // place.
    if (S().instance.get() == this) S().instance = {};
}

engine::Routine FirebaseManager::InitFirebaseApp() {
    // Tested again after each wait, so a second run of this routine ends without another check
    // once one has succeeded.
    while (!S().initialized) {
        engine::Task<services::DependencyStatus> check =
            services::ServicePort<services::IBackendApp>::Get().CheckAndFixDependenciesAsync();
        services::DependencyStatus status = co_await check;
        // Tested before `status`, which carries no usable answer when the task faulted. The task
        // is kept in a named variable so that it can still be asked after the await.
        if (check.IsFaulted()) {
            Logger::LogError("FirebaseManager: InitFirebaseApp failed.");
            OnFirebaseInitialized(false);
            co_await engine::Wait::RealSeconds(RetryInitDelayTime);
            continue;
        }
        if (status == services::DependencyStatus::Available) {
            OnFirebaseInitialized(true);
            co_return;
        }
        Logger::LogError(std::string("Could not resolve all Firebase dependencies: ") + StatusName(status));
        OnFirebaseInitialized(false);
        co_await engine::Wait::RealSeconds(RetryInitDelayTime);
    }
}

void FirebaseManager::OnFirebaseInitialized(bool success) {
    bool was = S().initialized;
    S().initialized = success || was;  // ready is final for the run
    // Raised only on the change from not ready to ready, and after the flag is stored, so a
    // listener that asks `IsInitialized` gets true. Outcomes false, true, true raise it once, at
    // the second.
    if (success && !was) SocialListener::OnFirebaseInitialized().Raise();
}

void FirebaseManager::ChangeDisplayName(const std::string& newName, std::function<void(bool)> callback) {
    if (!LoginManager::IsLoggedIn()) {
        // Not called back: the caller checks the sign-in first (UserManager.UpdateProfile does).
        Logger::LogError("User not logged in.");
        return;
    }
    // The continuation captures the callback by value and not `this`, so it does not need the
    // component to outlive the request.
    Backend().UpdateDisplayNameAsync(newName).ContinueWith(
        [callback](const engine::Task<services::backend::AuthResult>& t) {
            bool ok = !t.IsFaulted() && t.Result().ok;
            if (!ok) Logger::LogError("OnChangeDisplayName failed.");
            // The login state is refreshed before the callback runs, so the callback can already
            // read the new name there. An answer without a user still counts as success.
            if (ok && t.Result().user) LoginManager::RefreshUser(*t.Result().user);
            if (callback) callback(ok);
        });
}

namespace {
// The component type decides whether one is present; `name` serves only the log text.
template <typename T>
void AddOnce(engine::GameObject* go, const char* name) {
    if (go->GetComponent<T>()) {
        Logger::LogError(std::string(name) + " has already added.");
        return;
    }
    go->AddComponent<T>();
}
}  // namespace

void FirebaseManager::OnAddLeaderboardManager() { AddOnce<LeaderboardManager>(gameObject(), "LeaderboardManager"); }
void FirebaseManager::OnAddGuildManager() { AddOnce<GuildManager>(gameObject(), "GuildManager"); }
void FirebaseManager::OnAddShareManager() { AddOnce<ShareManager>(gameObject(), "ShareManager"); }
void FirebaseManager::OnAddMailManager() { AddOnce<MailManager>(gameObject(), "MailManager"); }
void FirebaseManager::OnAddFriendManager() { AddOnce<FriendManager>(gameObject(), "FriendManager"); }

}  // namespace Plexa
