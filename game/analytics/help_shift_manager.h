#pragma once
// Binds the game to the player-support desk: installs it with the app id and domain of the settings asset when it
// wakes, and opens its questions and conversation screens.
//
// Contract:
// - A user login is sent at most once per run, and only for an identity the back end vouches for: `identityVoucher`
//   answers the back end's identity token for a user id. Until a back end fills it, no login is sent (a user id the
//   client chose is not an identity); the screens open all the same.
// - The login carries "userId", "identityToken" and, when given, "userName" and "userEmail".
// - Returning to the app after a support screen clears `isShowingHelpShift` and the analytics session flag.
// - Without the settings asset the desk is not installed (logged); later calls reach the uninstalled desk.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/core/config/help_shift_app_config.h"
#include "game/core/singletons/singleton_mono.h"
#include "services/helpdesk/help_desk.h"

namespace game {

class HelpShiftManager : public Korvane::SingletonMono<HelpShiftManager> {
  public:
    // The back end's identity token for a user id, or none when it does not vouch for it.
    using IdentityVoucher = std::function<std::optional<std::string>(const std::string& userId)>;
    // Filled by the back-end client once one exists; empty means no identity can be vouched for.
    static inline IdentityVoucher identityVoucher;

    services::HelpDeskOptions configMap;          // options passed with every desk call (none)
    std::shared_ptr<HelpShiftAppConfig> _Config;  // may be set in scene data
    bool isShowingHelpShift = false;              // a support screen opened and the app has not come back yet

    // The settings in use, or none.
    const HelpShiftAppConfig* Config() const { return _Config.get(); }
    // True once a login was sent.
    bool isFailToLogin() const { return _isFailToLogin; }

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Loads the settings asset when none is set.
    void LoadConfig();
    // Installs the desk.
    void Init();
    // Opens the questions screen, first logging in a vouched-for user.
    void ShowFAQs(const std::string& UserID, const std::string& UserName, const std::string& Email);
    // Opens the questions screen.
    void ShowFAQs();
    // Opens the conversation screen.
    void ShowConversation();

  private:
    static services::IHelpDesk& Desk();
    bool _isFailToLogin = false;
};

}  // namespace game
