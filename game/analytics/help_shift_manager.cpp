/*
 * Connects the game object's life cycle to the help desk service. Awake keeps the object across
 * scenes, then loads the settings before Init reads them to install the desk. Opening the
 * questions screen raises isShowingHelpShift, and the next focus gain consumes it to clear the
 * analytics session flag.
 */
#include "game/analytics/help_shift_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "game/analytics/game_event_log.h"
#include "services/core/service_port.h"

namespace game {

namespace {
// The voucher is static and outlives the component, so it needs its own reset.
engine::StaticReset resetVoucher{[] { HelpShiftManager::identityVoucher = nullptr; }};
}  // namespace

services::IHelpDesk& HelpShiftManager::Desk() { return services::ServicePort<services::IHelpDesk>::Get(); }

void HelpShiftManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    LoadConfig();
    Init();
}

void HelpShiftManager::LoadConfig() {
    // Settings already assigned in scene data win over the asset on disk.
    if (!_Config)
        _Config = engine::Resources::Load<HelpShiftAppConfig>(HelpShiftAppConfig::HelpShiftSettingRelativePath);
    if (!_Config) engine::Log::Error("Help shift config not found. Please it check again!!!");
    HelpShiftAppConfig::instance = _Config;
}

void HelpShiftManager::Init() {
    if (!_Config) {
        engine::Log::Error("Help shift config not found!!!");
        return;
    }
    const auto& platform = _Config->Android;
    Desk().Install(platform.APP_ID, platform.DOMAIN_NAME, configMap);
}

void HelpShiftManager::ShowFAQs(const std::string& UserID, const std::string& UserName, const std::string& Email) {
    isShowingHelpShift = true;
    if (!_isFailToLogin && !UserID.empty() && identityVoucher) {
        // A refused voucher leaves _isFailToLogin false, so the next call asks again.
        if (std::optional<std::string> token = identityVoucher(UserID)) {
            services::HelpDeskOptions user{{"userId", UserID}, {"identityToken", *token}};
            if (!UserName.empty()) user["userName"] = UserName;
            if (!Email.empty()) user["userEmail"] = Email;
            // Despite its name, this flag records that a login was sent; it blocks a second one.
            _isFailToLogin = true;
            Desk().Login(user);
        }
    }
    ShowFAQs();
}

void HelpShiftManager::ShowFAQs() {
    isShowingHelpShift = true;
    Desk().ShowFAQs(configMap);
}

void HelpShiftManager::ShowConversation() { Desk().ShowConversation(configMap); }

void HelpShiftManager::OnApplicationFocus(bool hasFocus) {
    // Losing focus must not clear the flag, because only the return to the app counts.
    if (!hasFocus || !isShowingHelpShift) return;
    isShowingHelpShift = false;
    GameEventLog::sessionFlag = false;
}

}  // namespace game
