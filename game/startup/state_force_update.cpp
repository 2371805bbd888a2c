/*
 * Decides whether the player must see an update prompt and runs that prompt. The popup's creation
 * starts one store request and installs the check that the home view calls; the check then
 * combines the remote option with the store's answer. The outcome lives in static fields, so the
 * static check and the popup instance share it. When a prompt opens, the caller's action waits in
 * `_callback` until a close button releases it.
 */
#include "game/startup/state_force_update.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/ui/selectable.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/home/state_home.h"
#include "game/startup/app_links.h"
#include "game/startup/ump_manager.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"
#include "services/web/web.h"

namespace game {
namespace {

// Statics outlive the popup object, so without this reset a stored callback or an old store answer
// would carry over into the next run.
engine::StaticReset g_reset([] {
    StateForceUpdate::_callback = nullptr;
    StateForceUpdate::_option = 0;
    StateForceUpdate::_updateAvailable = false;
    StateForceUpdate::_requestFinished = false;
});

void Show(engine::Button* b, bool shown, bool enabled) {
    if (!b) return;
    b->gameObject()->SetActive(shown);
    b->SetInteractable(enabled);
}

}  // namespace

// The button references may stay null, which is why the other methods test them before use.
void StateForceUpdate::ReadLayout(engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
    auto* p = go->AddComponent<StateForceUpdate>();
    ReadGamePopupFields(p, f, ctx);
    ctx.Part<engine::Button>(f, "closeButton", p, [p](engine::Button* b) { p->closeButton = b; });
    ctx.Part<engine::Button>(f, "closeButton2", p, [p](engine::Button* b) { p->closeButton2 = b; });
    ctx.Part<engine::Button>(f, "updateButton", p, [p](engine::Button* b) { p->updateButton = b; });
}

void StateForceUpdate::Awake() {
    // The listeners hold a checked reference, so a click that arrives after the popup is destroyed
    // does nothing.
    engine::Ref<StateForceUpdate> self(this);
    for (engine::Button* b : {closeButton.get(), closeButton2.get()})
        if (b)
            b->onClick.AddListener([self] {
                if (self) self->OnCloseClicked();
            });
    if (updateButton)
        updateButton->onClick.AddListener([self] {
            if (self) self->OnUpdateClicked();
        });
    StartRoutine(C_RequestUpdateInfo());
    // The home view's first entry asks through this.
    StateHome::ForceUpdateCheck = [](std::function<void()> next) { CheckNeedToUpdate(std::move(next)); };
}

engine::Routine StateForceUpdate::C_RequestUpdateInfo() {
    services::AppUpdateInfo info = co_await services::ServicePort<services::IAppUpdate>::Get().GetAppUpdateInfoAsync();
    // A failed request leaves this false yet still counts as finished below.
    _updateAvailable = info.success && info.updateAvailability == services::UpdateAvailability::UpdateAvailable;
    _requestFinished = true;
}

void StateForceUpdate::CheckNeedToUpdate(std::function<void()> callback) {
    _option = FirebaseRemoteConfigMgr::ForceUpdate();
    // With option 2, a non-empty version and a finished request that found an update, the popup
    // opens; option 3 or a pending request falls through to the callback.
    const bool prompt = (_option == 1 || _option == 2) && !BuildNumberIdentifier::GetVersion().empty() &&
                        _requestFinished && _updateAvailable;
    if (prompt) {
        _callback = std::move(callback);
        if (PopupManager* popups = PopupManager::I()) popups->LoadPopup(PopupID::ForceUpdate);
        return;
    }
    if (callback) callback();
}

std::string StateForceUpdate::StoreUrl() {
    const std::string& package = services::ServicePort<services::IDeviceInfo>::Get().Info().packageName;
    const std::string& host = AppLinks::Get().storeWebAddress;
    if (host.empty() || package.empty()) return {};
    // A host "H" and package "a.b" give "H/store/apps/details?id=a.b", so the host must not end in
    // a slash.
    return host + "/store/apps/details?id=" + package;
}

void StateForceUpdate::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;
    // Option 1 shows and enables both close buttons, option 2 hides both. Setting them at every
    // entry also undoes the disabling done by the last close.
    if (_option == 1 || _option == 2) {
        const bool optional = _option == 1;
        Show(closeButton.get(), optional, optional);
        Show(closeButton2.get(), optional, optional);
    }
    if (updateButton) updateButton->SetInteractable(true);
    GamePopup::OnEnter(isAnim, false);
}

void StateForceUpdate::OnUpdateClicked() {
    std::string url = StoreUrl();
    if (url.empty()) return;
    services::ServicePort<services::IUrlOpener>::Get().OpenURL(url);
}

void StateForceUpdate::OnCloseClicked() {
    if (_callback) {
        // The member is emptied before the call, so a second click cannot run the action again,
        // and an action that starts a new check can store its own callback.
        auto callback = std::move(_callback);
        _callback = nullptr;
        callback();
    }
    if (updateButton) updateButton->SetInteractable(false);
    if (closeButton) closeButton->SetInteractable(false);
    if (closeButton2) closeButton2->SetInteractable(false);
    if (PopupManager* popups = PopupManager::I()) popups->ClosePopup(PopupID::ForceUpdate, true);
}

}  // namespace game
