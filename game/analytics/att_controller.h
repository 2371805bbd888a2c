#pragma once
// The panel before the system's tracking-permission prompt: it records the player's confirmation, and the home
// screen reports the answer given later in the system settings.
#include <functional>

#include "engine/core/component.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

class ATTController : public engine::Component {
  public:
    static constexpr const char* ClickedATTSettingKey = "ClickedATTSettingKey";
    static constexpr const char* ShowAskingATTDailyKey = "ShowAskingATTDailyKey";

    void Awake() override;
    void OnEnable() override;
    void OnAllowClicked();
    bool UsedToShowATTNative() const;
    void SaveShowNativeATT();
    // Sends "ShowReaskATT" once after the player went to the settings from the prompt.
    static void CheckAndTrackEventReaskATT();
    // The remaining members of the panel do nothing in this game.
    void ShowATT() {}
    void OnGoToSettingClicked() {}

    engine::RectTransform* moveablePanel = nullptr;
    float bounceInDuration = 0.3f;
    engine::GameObject* AskingShowNativePart = nullptr;
    engine::Button* nextButton = nullptr;
    std::function<void()> OnDoneAuthorization;
    bool onNextConfirm = false;
};
