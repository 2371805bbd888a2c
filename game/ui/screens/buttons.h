#pragma once
// The press feel of the game's buttons and the settings toggles. The click itself is the engine Button's `onClick`,
// bound by each screen; these components sit beside it and react only to touches of their own button.
//
// Contract:
// - A press of an interactable button plays "Sound 7" (or the override), a light haptic, and moves / scales / tints
//   the graphic as configured; a press of a disabled one plays only "ui_decline". Release restores the resting look.
//   A button that became disabled during the press keeps its pressed look until it is disabled or the app regains
//   focus (then the scale resets).
// - `GButton` held scale is absolute (0.9, or the override, and 1.05 for the outer bounce), signed like the resting
//   scale so a mirrored graphic stays mirrored.
// - Press tweens take 0.1 s and target the graphic (`Tweens::Kill(graphic)` stops them).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/event_system.h"

namespace engine {
class Button;
class Graphic;
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace game {

// Sound names and timing shared by the press-feel components.
struct ButtonFeel {
    static constexpr const char* kTapSound = "Sound 7";
    static constexpr const char* kDeclineSound = "ui_decline";
    static constexpr float kPressDuration = 0.1f;
    static constexpr float kInnerScale = 0.9f;
    static constexpr float kOuterScale = 1.05f;
    static constexpr float kPlusScale = 0.95f;
    static constexpr float kHoverDarken = 0.6f;
};

// Adds the tap sound and the haptic to a button's press.
class ButtonTapSound : public engine::Component {
  public:
    bool playSoundByDefault = true;
    bool vibrateByDefault = true;
    void Awake() override;
    void OnPointerDown();
};

// Base of the press-feel components: the pointer handlers of a UI behaviour.
class PressFeel : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
  public:
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}

  protected:
    // The standard button on the same object is interactable (true without one).
    bool Interactable() const;
    engine::Ref<engine::Button> _button;
};

// The common press feel: scale bounce, shadow-like offset, overridable sounds.
class GButton : public PressFeel {
  public:
    engine::Ref<engine::RectTransform> graphic;
    bool useExpectedOriginScale = false;
    bool canVibrate = true;
    bool canPlaySoundActive = true;
    bool canPlaySoundInActive = true;
    bool canInnerBounce = true;
    bool canOutterBounce = false;
    bool isShadowLike = false;
    bool isUpdateOriginScaleBeforeAnim = false;
    bool isOverrideInnerBounceValue = false;
    float innerBoundOverrideValue = ButtonFeel::kInnerScale;
    float yOffset = 0;
    std::string overrideBtnActiveSound;    // sound name; "" = "Sound 7"
    std::string overrideBtnInactiveSound;  // sound name; "" = "ui_decline"
    engine::Vector3 expectedOriginScale{0, 0, 0};

    bool isHolding() const { return _isHolding; }
    engine::Vector3 originScale() const { return _originScale; }

    void Start() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

  private:
    void ScaleTo(float v);
    engine::Vector2 _originPos;
    engine::Vector3 _originScale{1, 1, 1};
    bool _isHolding = false;
};

// Colour tint and a small uniform scale.
class GButtonPlus : public PressFeel {
  public:
    engine::Ref<engine::RectTransform> graphic;
    bool canVibrate = true;
    bool canPlaySoundActive = true;
    bool canPlaySoundInActive = true;
    bool isShadowLike = true;
    bool isColorTint = true;
    bool isScale = false;
    float yOffset = 22;
    std::vector<engine::Ref<engine::Graphic>> maskableGraphics;
    std::vector<engine::Color> maskableGraphicsOriginColor;
    std::vector<engine::Color> maskableGraphicsHoverColor;
    float AnimationDuration = ButtonFeel::kPressDuration;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

  private:
    void Tint(const std::vector<engine::Color>& colors);
    engine::Vector2 _originPos;
    bool _isPointerDown = false;
};

// Hides a real drop-shadow while its button is pressed.
class GButtonRealShadowHelper : public PressFeel {
  public:
    engine::Ref<engine::Graphic> shadow;
    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

// A sprite toggle shown in `status`. With `offBackground` set, the button's own image also turns to it (and
// `offColor`) while off, so a switched-off setting reads as off at a glance.
class ToggleButton : public engine::Component {
  public:
    engine::Ref<engine::Image> status;
    std::shared_ptr<engine::Sprite> onSprite;
    std::shared_ptr<engine::Sprite> offSprite;
    engine::Ref<engine::Image> background;
    std::shared_ptr<engine::Sprite> onBackground, offBackground;
    engine::Color onColor = engine::Color::white(), offColor = engine::Color::white();
    // The stored setting is shown from the first frame, not the template's "on" look.
    void Start() override { UpdateStatus(); }
    virtual void UpdateStatus(bool isOn);
    virtual void OnClicked() {}
    virtual void UpdateStatus() {}
};

// Flips the sound setting.
class ButtonSound : public ToggleButton {
  public:
    void OnClicked() override;
    void UpdateStatus() override;
    using ToggleButton::UpdateStatus;
};

// Flips the vibration setting; turning it on gives one light haptic.
class ButtonVibrate : public ToggleButton {
  public:
    void OnClicked() override;
    void UpdateStatus() override;
    using ToggleButton::UpdateStatus;
};

// The music toggle: its click does nothing.
class ButtonMusic : public ToggleButton {};

enum class ButtonSide { Left = 0, Right = 1 };

// An order hint for button rows; nothing reads it.
class ButtonOrderAlignment : public engine::Component {
  public:
    bool replaceable = false;
    int priority = 0;
    ButtonSide buttonStartSide = ButtonSide::Left;
    bool Replaceable() const { return replaceable; }
    int Priority() const { return priority; }
    ButtonSide ButtonStartSide() const { return buttonStartSide; }
};

// Moves rows down below a screen cut-out: 100 UI units when the safe area is shorter than the screen, else 20.
class UIShifter : public engine::Component {
  public:
    static constexpr float kCutOutShift = 100;
    static constexpr float kPlainShift = 20;
    std::vector<engine::Ref<engine::RectTransform>> uiNeedShift;
    void Start() override;
};

}  // namespace game

namespace TamselLibs::UIComponent {

// Tint to a colour, configurable press scale, follows the finger out of and back into the button.
class AdvancedButton : public game::PressFeel {
  public:
    engine::Ref<engine::RectTransform> graphic;
    bool canVibrate = true;
    bool canPlaySoundActive = true;
    bool canPlaySoundInActive = true;
    bool isShadowLike = true;
    float yOffset = 22;
    bool isScalable = false;
    float initScale = 1;
    float scaleTo = 1;
    bool canTintGraphics = true;
    engine::Color tintColor{0.8f, 0.8f, 0.8f, 1};
    std::vector<engine::Ref<engine::Graphic>> tints;

    bool pressedDown() const { return pressedDown_; }

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    // Plays nothing in this class.
    virtual void PlaySound(bool isActive) { (void)isActive; }
    // A light haptic; no caller.
    void Vibrate();

  private:
    void PressedLook();
    void ReleasedLook();
    engine::Vector2 originPos;
    std::vector<engine::Color> originColors;
    bool pressedDown_ = false;
};

}  // namespace TamselLibs::UIComponent
