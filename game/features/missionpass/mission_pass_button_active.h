#pragma once
// The pass popup's "activate" button: it opens the premium shop while the season runs and the pass is not active;
// with the pass active it shows its second picture and takes no tap; before or between seasons it is grey.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}  // namespace engine

namespace MissionPass {

class GrayScaleButton;

class MissionPassButtonActive : public engine::Component {
  public:
    engine::Ref<engine::Button> buttonActivate;
    engine::Ref<GrayScaleButton> grayScaleButton;
    // 0: not active, 1: active.
    std::string spritesActivate[2] = {"Button_Green", "Button_Green"};
    // The label of each picture.
    std::string labels[2] = {"Activate Premium", "Premium Active"};

    enum class Look { Offer, Active, Grey };
    static Look LookFor(bool passActive, bool seasonRunning);
    void UpdateUI();
    // "OnOpenPopupBuyVipPassManual", then the shop through the main popup's port.
    void OnButtonActiveClicked();
    void SetActiveButton(bool) {}
    bool IsButtonActive() const { return false; }
};

}  // namespace MissionPass
