#pragma once
// `ShoppingBasketCompleteLevel`: the crown-rush basket banner of the win and fail popups (from display level 21):
// a bar of three steps with "{0}/3", and basket pictures that follow the step. On entry it shows the step before
// the level; its animation slides the banner in, moves the bar to the step after the level and bursts (a light and
// a win burst on a win, a fail burst on a loss). The popups place and draw it.
//
// Contract:
// - Below display level 21 (read after a win raised it) nothing changes.
// - The basket picture of a step s is entry clamp(s - 1, 0, 2); step 0 shows the first picture.
// - Timings scale with `animTime` (game time): slide 0.3, fill 0.3 after it, the basket's reaction at 0.4.
#include <string>

#include "engine/core/component.h"

namespace game {

class ShoppingBasketCompleteLevel : public engine::Component {
  public:
    static constexpr int kFirstLevel = 21;
    float animTime = 1.0f;

    void SetupData(bool isWin);
    void OnPlayAnimation(bool isWin);
    void OnResetShoppingBasketAnim();

    // The look.
    float fill() const { return fill_; }
    const std::string& progressText() const { return text_; }
    int basketPicture() const { return picture_; }
    bool bannerIn() const { return bannerIn_; }
    bool lightShown() const { return light_; }
    int winBursts() const { return winBursts_; }
    int failBursts() const { return failBursts_; }
    int punches() const { return punches_; }
    static int PictureOf(int step);

  private:
    bool Active() const;
    int prev_ = 0, target_ = 0;
    float fill_ = 0;
    std::string text_ = "0/3";
    int picture_ = 0;
    bool bannerIn_ = false, light_ = false;
    int winBursts_ = 0, failBursts_ = 0, punches_ = 0;
};

}  // namespace game
