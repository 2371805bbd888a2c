#pragma once
// The player-support desk: install, log in a user, open the questions or a conversation.
//
// Contract (local stand-in): every call is recorded in `Calls()`; opening a screen shows the desk's own screen
// (`HelpDeskOverlay`: the questions, or the conversation) and takes the app off the front until the player closes
// it, as leaving for the support screen does. Calls before `Install` are recorded and otherwise ignored
// ("HelpDesk: not installed" is logged once).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace services {

using HelpDeskOptions = std::map<std::string, std::string>;

class IHelpDesk {
  public:
    virtual ~IHelpDesk() = default;
    virtual void Install(const std::string& appId, const std::string& domain, const HelpDeskOptions& options) = 0;
    virtual void Login(const HelpDeskOptions& user) = 0;
    virtual void ShowFAQs(const HelpDeskOptions& options) = 0;
    virtual void ShowConversation(const HelpDeskOptions& options) = 0;
    static std::shared_ptr<IHelpDesk> CreateLocal();
};

class LocalHelpDesk : public IHelpDesk {
  public:
    void Install(const std::string& appId, const std::string& domain, const HelpDeskOptions& options) override;
    void Login(const HelpDeskOptions& user) override;
    void ShowFAQs(const HelpDeskOptions& options) override;
    void ShowConversation(const HelpDeskOptions& options) override;

    bool installed() const { return installed_; }
    const std::vector<std::string>& Calls() const { return calls_; }
    // The user of the last login.
    const HelpDeskOptions& user() const { return user_; }

  private:
    bool Ready();
    void Open(const std::string& screen);
    bool installed_ = false;
    bool warned_ = false;
    HelpDeskOptions user_;
    std::vector<std::string> calls_;
};

// Takes the app off the front now and back in the next frame (screens of outside services).
void LeaveAppForOneFrame();

}  // namespace services
