#pragma once
// The home queue's one-time pop-up that invites the player to the teams once they are unlocked: "Join" slides to
// the Team tab, the cross only closes.
#include "game/ui/screens/game_view.h"

namespace Plexa {

class PopupUnlockTeamChat : public game::GamePopup {
  public:
    void Awake() override;
    // Enters without the slide.
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnClick_Confirm();
    void OnClick_Close();
    // The component type and the template "Popups/PopupUnlockTeamChat".
    static void Register();
};

}  // namespace Plexa
