#pragma once
// The in-level page: holds the joystick, the blind-hazard overlay and the frame of the in-level banner, and switches
// joystick and banner with the gameplay state while the page is shown.
//
// Contract:
// - Play -> Pause hides the banner and the joystick; Pause -> Play shows both again; any -> Null hides the banner.
// - The banner frame is shown exactly when the banner is asked for, ad removal was not bought, the remote banner
//   flag is on and forced ads are on.
// - The blind overlay fades in over 1 s (QuadOut) and out over 1 s (QuadIn, then hidden); a new fade replaces a
//   running one. Without an overlay image both do nothing.
#include "engine/template/ui_page.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/hole/joystick_adapter.h"
#include "game/gameplay/level/i_react_on_state.h"

namespace game {

class UIPersistent : public engine::UIPage, public IReactOnState {
  public:
    engine::Ref<JoystickAdapter> joystick;
    engine::Ref<engine::Image> blindOverlay;
    engine::Ref<engine::RectTransform> BannerHolder;  // frames the banner

    JoystickAdapter* Joystick() const { return joystick.get(); }

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    void ReactOnState(GamePlayState prev, GamePlayState curr) override;
    void OnDestroy() override;

    // The banner condition: the remote banner flag.
    static bool CheckBannerConfigCondition();
    // Shows the banner (a level was prepared) and its frame.
    void ShowInGameBanner();
    // Hides the banner (a level was completed) and its frame.
    void HideInGameBanner();
    void AdjustBannerBorder(bool activate);
    void ShowBlindOverlay();
    void HideBlindOverlay();

  private:
    bool subscribed_ = false;
};

}  // namespace game
