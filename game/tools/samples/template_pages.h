#pragma once
// The game template's sample pieces that no screen of the game uses: the scale animation, the game-over page and
// the upgrade button, shown by the "template" sample.
//
// Contract:
// - `UIScaleAnimation::Show` grows to the multiplier over 0.64 of the duration (cubic out) then settles to 1 over
//   0.36 (cubic in); `Hide` grows over 0.36 then shrinks to 0 over 0.64; a running scale tween is stopped first.
// - The game-over page's buttons only play the button sound.
// - The upgrade button buys the next stage when the stage's currency suffices (the price taken, the stage raised);
//   at the last stage it does nothing.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/template/control_input.h"
#include "engine/template/skin_store.h"
#include "engine/template/ui_page.h"
#include "engine/template/upgrade.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class ScreenCamera;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game::samples {
struct SampleContext;
}

namespace Volmara {

class UIScaleAnimation {
  public:
    UIScaleAnimation() = default;
    explicit UIScaleAnimation(engine::RectTransform* rect) : rect(rect) {}
    engine::RectTransform* RectTransform() const { return rect.get(); }
    void Show(float scaleMultiplier = 1.1f, float duration = 0.5f, float delay = 0, bool immediately = false,
              std::function<void()> onCompleted = {});
    void Hide(float scaleMultiplier = 1.1f, float duration = 0.5f, float delay = 0, bool immediately = false,
              std::function<void()> onCompleted = {});
    void Kill();

    engine::Ref<engine::RectTransform> rect;
    engine::Sequence scaleTweenCase;
};

class UIGameOver : public engine::UIPage {
  public:
    float noThanksDelay = 1.5f;
    UIScaleAnimation levelFailed;
    UIScaleAnimation continueButton;
    engine::Ref<engine::CanvasGroup> backgroundFade;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Text> noThanksText;
    engine::Tween continuePingPongCase;
    float HiddenPageDelay = 0;
    // The page controller that shows it (reports opened / closed).
    engine::Ref<engine::UIPageController> controller;

    void Initialise() override {}
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    void ShowNoThanksButton(float delayToShow, bool immediately = false);
    void HideNoThanksButton();
    void ContinueButton();
    void NoThanksButton();
};

class UpgradeButtonBehaviour : public engine::Component {
  public:
    engine::UpgradeType upgradeType = engine::UpgradeType::None;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> priceImage;
    engine::Ref<engine::GameObject> maxObject;
    engine::Ref<engine::GameObject> activationStateObject;
    engine::Ref<engine::GameObject> tutorialObject;
    engine::Color backgroundDefaultColor{1, 1, 1, 1};
    engine::Color backgroundMaxColor{1, 0.92156863f, 0.015686275f, 1};
    engine::Ref<engine::Button> button;
    engine::BaseUpgrade* baseUpgrade = nullptr;
    std::string titleFormatText;
    engine::Ref<engine::Component> mainMenu;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector2 defaultAnchoredPosition;
    int multipliedPrice = 0;

    void Initialise(engine::Component* menu);
    void UpgradeUI();
    void PlayAnimation(float delay);
    void OnCurrencyAmountChanged(int currency, int amountDifference);
    void OnButtonClicked();
    bool CanBeUpgraded() const;
    void SetTutorialState(bool state);
    void OnDestroy() override;

  private:
    bool AtLastStage() const;
    const engine::UpgradeStageBase* NextStage() const;
    engine::EventToken currencyToken_ = 0;
};

// The template's on-screen joystick: the background jumps to the touch, the handle follows the drag within the
// background's radius; its input is the control's movement while active.
class JoystickOld : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler,
                    public engine::IControlBehaviour {
  public:
    static inline engine::Ref<JoystickOld> Instance;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> handleImage;
    engine::Color backgroundActiveColor{1, 1, 1, 1}, backgroundDisableColor{1, 1, 1, 1};
    engine::Color handleActiveColor{1, 1, 1, 1}, handleDisableColor{1, 1, 1, 1};
    float handleRange = 1;
    float deadZone = 0;
    engine::Ref<engine::RectTransform> baseRectTransform;
    engine::Ref<engine::RectTransform> backgroundRectTransform;
    engine::Ref<engine::RectTransform> handleRectTransform;
    bool isActive = false;
    bool canDrag = false;
    engine::Ref<engine::Canvas> canvas;
    const engine::ScreenCamera* canvasCamera = nullptr;
    engine::Vector2 input;
    engine::Vector2 defaultAnchoredPosition;
    bool hideVisualsActive = false;
    engine::Event<> OnMovementInputActivated;

    void Awake() override;
    void OnDestroy() override;
    void Initialise(engine::Canvas* parentCanvas);
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void EnableMovementControl();
    void DisableMovementControl();
    void ShowVisuals();
    void HideVisuals();
    void SetupBasePosition();
    engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const;

    engine::Vector3 MovementInput() const override { return {input.x, 0, input.y}; }
    bool IsMovementInputNonZero() const override { return isActive && input.sqrMagnitude() > 0; }
    engine::Vector3 Input() const { return {input.x, input.y, 0}; }

  private:
    void ResetJoystick();
    void Tint(bool active);
};

namespace SkinStore {

// One skin of the store page: its picture (opened or locked), its price, the selection outline.
class UISkinItem : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> productImage;
    engine::Ref<engine::Image> productMaskImage;
    engine::Ref<engine::Image> costOutline;
    engine::Ref<engine::Image> costBackground;
    engine::Ref<engine::Image> currencyImage;
    engine::Ref<engine::Text> costText;
    engine::Color inGamePurchaseTypeBackColor{0.98f, 0.8f, 0.25f, 1};
    engine::Color rewardedPurchaseTypeBackColor{0.45f, 0.75f, 1, 1};
    engine::Color availableCostColor{1, 1, 1, 1};
    engine::Color notAvailableCostColor{1, 0.35f, 0.3f, 1};
    engine::Ref<engine::Image> selectionOutlineImage;
    engine::Ref<engine::Transform> bounce;
    engine::SkinData Data;
    bool IsSelected = false;

    void Init(const engine::SkinData& data, bool selected);
    void UpdatePriceText();
    void SetSelectedStatus(bool isSelected);
    void OnButtonClicked();

  private:
    void ShowCost(bool shown);
};

}  // namespace SkinStore

}  // namespace Volmara

namespace game::samples {
// Builds the "template" sample: the game-over page on a page controller and two upgrade buttons with a wallet.
void BuildTemplateSample(SampleContext& ctx);
}  // namespace game::samples
