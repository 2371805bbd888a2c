#pragma once
// `ScreenAudit`: watches what a player meets. Once a screen has settled (the same popup stack and view, and no touch
// block, for `settleSeconds`), every shown, interactable button of the front screen must take a tap at its centre.
// A button that another object covers, or whose centre lies off the screen, is logged as a warning and traced
// ("button_covered": the button and what a tap there meets), once per settled screen, so that a scripted run's
// trace shows it (scripts/check_pictures.py --trace fails on it).
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class ScreenAudit : public engine::Component {
  public:
    struct Miss {
        std::string button;  // the button's path
        std::string meets;   // what a tap at its centre meets: an object's path, or "off the screen"
    };

    // Unscaled seconds a screen must stay unchanged and unblocked before it is audited.
    float settleSeconds = 0.6f;

    void Update() override;

    // The buttons of the front screen (the front popup, else the views and bars) that a tap at their centre misses.
    static std::vector<Miss> CoveredButtons();

  private:
    std::string lastKey_;
    float settled_ = 0;
    bool audited_ = false;
};

}  // namespace game
