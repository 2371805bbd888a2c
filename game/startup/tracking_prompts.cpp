/*
 * Joins the tracking popups' buttons to their handlers and checks the push messaging libraries at
 * start. Allow on the first popup closes it and opens the second, whose own Allow only closes that
 * one; the popups share no state beyond the popup manager. Separately, a start routine awaits the
 * dependency check and, on success, subscribes two logging handlers, whose tokens are kept for
 * release on destroy.
 */
#include "game/startup/tracking_prompts.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "game/startup/rating.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "services/backend/backend_app.h"
#include "services/core/service_port.h"
#include "services/messaging/messaging.h"

namespace game {
namespace {

// Finds the button by its path below the popup and leaves quietly when it is absent, so a layout
// may omit one. The click handler holds a Ref and tests it on each click instead of calling
// through the raw popup pointer.
template <typename T>
void Bind(T* popup, const std::string& path, void (T::*handler)()) {
    auto* button = FindPart<engine::Button>(popup, path);
    if (!button) return;
    engine::Ref<T> self(popup);
    button->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

}  // namespace

void PopupAttAsking::ReadLayout(engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<PopupAttAsking>(), f, ctx);
}

void PopupAttAsking::Awake() {
    Bind(this, "Panel/Allow", &PopupAttAsking::OnAllowClicked);
    Bind(this, "Panel/buttonClose", &PopupAttAsking::OnCloseClicked);
    Bind(this, "Panel/PrivacyPolicy", &PopupAttAsking::ShowPrivacyPolicy);
}

void PopupAttAsking::OnCloseClicked() {
    if (PopupManager* popups = PopupManager::I()) popups->ClosePopup(PopupID::AttAsking, true);
}

void PopupAttAsking::OnAllowClicked() {
    // The first popup is closed before the second is requested, through the same handler as the
    // close button.
    OnCloseClicked();
    if (PopupManager* popups = PopupManager::I()) popups->LoadPopup(PopupID::AllowTracking);
}

void PopupAttAsking::ShowPrivacyPolicy() {
    StateManager* registry = StateManager::I();
    if (PolicyController* policy = registry ? registry->PolicyController() : nullptr)
        policy->ShowPolicy();
    else
        engine::Log::Warning("PopupAttAsking: no privacy-policy view in the scene");
}

void PopupAllowTracking::ReadLayout(engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<PopupAllowTracking>(), f, ctx);
}

void PopupAllowTracking::Awake() { Bind(this, "Panel/Allow", &PopupAllowTracking::OnAllowClicked); }

void PopupAllowTracking::OnAllowClicked() {
    if (PopupManager* popups = PopupManager::I()) popups->ClosePopup(PopupID::AllowTracking, true);
}

void CrashlyticsInit::Start() { StartRoutine(C_Check()); }

engine::Routine CrashlyticsInit::C_Check() {
    services::DependencyStatus status =
        co_await services::ServicePort<services::IBackendApp>::Get().CheckAndFixDependenciesAsync();
    // Any status but Available ends the routine before the messaging port is fetched; `hooked_`
    // then stays false and OnDestroy has nothing to release.
    if (status != services::DependencyStatus::Available) {
        engine::Log::Error("CrashlyticsInit: the back end's libraries are not usable (status " +
                           std::to_string(static_cast<int>(status)) + ")");
        co_return;
    }
    services::IPushMessaging& push = services::ServicePort<services::IPushMessaging>::Get();
    tokenHandler_ = push.tokenReceived.Subscribe(
        [](std::string) { engine::Log::Info("CrashlyticsInit: received a registration token"); });
    messageHandler_ = push.messageReceived.Subscribe(
        [](services::PushMessage message) { engine::Log::Info("Received a new message from: " + message.from); });
    hooked_ = true;
}

void CrashlyticsInit::OnDestroy() {
    // Tokens are valid only once `hooked_` is set. IsCreated is asked before Get so that teardown
    // does not reach for a port that is not there.
    if (!hooked_ || !services::ServicePort<services::IPushMessaging>::IsCreated()) return;
    services::IPushMessaging& push = services::ServicePort<services::IPushMessaging>::Get();
    push.tokenReceived.Unsubscribe(tokenHandler_);
    push.messageReceived.Unsubscribe(messageHandler_);
}

}  // namespace game
