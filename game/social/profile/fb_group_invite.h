#pragma once
// The invitation to the game's community group (popup 47) and the button that opens the group's page.
//
// Contract:
// - `CheckConditionToShow`: false once the player tapped "join", or while no group is configured (remote
//   "FacebookGroupId" empty); otherwise true at most once per day of the month of the meta features' clock (the
//   check itself uses the day up). `OnResetData` (device data wiped) allows it again.
// - "Maybe later" closes it (a shop confirmation in callback-only mode runs its callback once; inside a level the
//   level goes on); "Join" records the tap for good and opens the group's web page.
// - Analytics "facebook_popup_show" {"level"}, "facebook_button_click" {"level", "type": "ask_later" | "join_us"}.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa {

class FacebookGroupButton : public engine::Component {
  public:
    std::string groupId;
    float delayDeepLinkCheck = 1;
    engine::Event<> onBackApp;

    std::string WebLink() const { return "https://www.facebook.com/groups/" + groupId; }
    std::string DeepLink() const { return "fb://group/" + groupId; }
    void OnClick();
    void OnApplicationFocus(bool hasFocus) override;
    bool IsClicked() const { return _isClicked; }

  private:
    bool _isClicked = false;
};

class StateFbGroupInvite : public game::GamePopup {
  public:
    // The configured group ("" none).
    static std::string GroupId();
    static bool CheckConditionToShow();
    // The same check against a given day of the month (1..31).
    static bool CheckConditionToShow(int dayOfMonth);
    static void OnResetData();

    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnMaybeLaterClick();
    void OnClickJoinFacebookGroupInvite();

    static void Register();

  private:
    engine::Ref<FacebookGroupButton> button_;
};

}  // namespace Plexa
