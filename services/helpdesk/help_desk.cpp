/*
 * Records support-desk calls and, once installed, opens the desk's overlay while taking the app's
 * focus away. ShowFAQs and ShowConversation both go through Open, which records the call before
 * asking Ready, so calls made too early still appear in the list. Focus comes back through the
 * closing action handed to the overlay.
 */
#include "services/helpdesk/help_desk.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/core/delayed_calls.h"
#include "services/helpdesk/help_desk_overlay.h"

namespace services {

std::shared_ptr<IHelpDesk> IHelpDesk::CreateLocal() { return std::make_shared<LocalHelpDesk>(); }

void LeaveAppForOneFrame() {
    engine::Engine::SetFocus(false);
    DelayedCalls::After(0, [] { engine::Engine::SetFocus(true); });
}

void LocalHelpDesk::Install(const std::string& appId, const std::string& domain, const HelpDeskOptions&) {
    installed_ = true;
    calls_.push_back("Install " + appId + " " + domain);
}

bool LocalHelpDesk::Ready() {
    if (installed_) return true;
    if (!warned_) engine::Log::Warning("HelpDesk: not installed");
    warned_ = true;
    return false;
}

void LocalHelpDesk::Login(const HelpDeskOptions& user) {
    calls_.push_back("Login");
    if (Ready()) user_ = user;
}

void LocalHelpDesk::Open(const std::string& screen) {
    calls_.push_back(screen);
    if (!Ready()) return;
    // shown() has to be read before Show, which turns it true; read later, the focus would never
    // be taken away.
    HelpDeskOverlay* overlay = HelpDeskOverlay::Install();
    // A second open while the desk shows only changes its page: the app is already away.
    const bool away = overlay->shown();
    // Any screen name other than "ShowConversation" opens the questions. A repeated Show replaces
    // the closing action, so one close gives the focus back once.
    overlay->Show(
        screen == "ShowConversation" ? HelpDeskOverlay::Screen::Conversation : HelpDeskOverlay::Screen::Questions,
        [] { engine::Engine::SetFocus(true); });
    if (!away) engine::Engine::SetFocus(false);
}

void LocalHelpDesk::ShowFAQs(const HelpDeskOptions&) { Open("ShowFAQs"); }
void LocalHelpDesk::ShowConversation(const HelpDeskOptions&) { Open("ShowConversation"); }

}  // namespace services
