/*
 * Runs a set of template UI pieces: a scale-in and scale-out helper, the game-over page built on
 * it, an upgrade button, an on-screen joystick and a skin shop item. The page's delayed steps hold
 * an engine::Ref and test it when they fire, since the page may be gone by then. The upgrade
 * button and the skin item keep no balance of their own; they ask Currencies again when they
 * redraw. Initialise on the button and the joystick records resting positions, and for the button
 * also the title template, so it has to run before the methods that animate, refill or reset from
 * those values.
 */
#include "game/tools/samples/template_pages.h"

#include <cctype>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/template/audio_controller.h"
#include "engine/template/currencies.h"
#include "engine/template/upgrades_controller.h"
#include "engine/template/world_space_raycaster.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/tools/samples/sample_registry.h"
#include "game/ui/widgets/screen_fitting.h"

namespace Volmara {

using engine::Ease;

namespace {

// Silent when no audio controller exists, so the callers need no check of their own.
void ButtonSound() {
    if (auto* audio = engine::AudioController::instance()) audio->PlayButtonSound();
}

}  // namespace

// ---- scale animation ----

void UIScaleAnimation::Kill() {
    if (scaleTweenCase.IsActive()) scaleTweenCase.Kill();
}

// Grows from zero past full size and settles back, splitting duration 64/36. With scaleMultiplier
// 1.1 and duration 0.5 it takes 0.32 s to reach 1.1, then 0.18 s to return to 1. The delay comes
// on top of the duration.
void UIScaleAnimation::Show(float scaleMultiplier, float duration, float delay, bool immediately,
                            std::function<void()> onCompleted) {
    // The running tween has to go first, otherwise two tweens would write the same scale.
    Kill();
    // Without a rect nothing plays and onCompleted is not called, so a caller must not depend on
    // the callback to go on.
    if (!rect) return;
    if (immediately) {
        rect->SetLocalScale({1, 1, 1});
        if (onCompleted) onCompleted();
        return;
    }
    // Set before the delay starts, so the element stays invisible while it waits.
    rect->SetLocalScale({0, 0, 0});
    scaleTweenCase = engine::Sequence::Create()
                         .AppendInterval(delay)
                         .Append(engine::DOScale(rect.get(), scaleMultiplier, 0.64f * duration).SetEase(Ease::OutCubic))
                         .Append(engine::DOScale(rect.get(), 1.0f, 0.36f * duration).SetEase(Ease::InCubic))
                         .OnComplete([onCompleted] {
                             if (onCompleted) onCompleted();
                         });
}

// Mirror of Show with the split reversed: for duration 0.5 it swells for 0.18 s and then shrinks
// to zero for 0.32 s. It starts from whatever scale the rect has now, and the object stays active
// at scale zero.
void UIScaleAnimation::Hide(float scaleMultiplier, float duration, float delay, bool immediately,
                            std::function<void()> onCompleted) {
    Kill();
    if (!rect) return;
    if (immediately) {
        rect->SetLocalScale({0, 0, 0});
        if (onCompleted) onCompleted();
        return;
    }
    scaleTweenCase = engine::Sequence::Create()
                         .AppendInterval(delay)
                         .Append(engine::DOScale(rect.get(), scaleMultiplier, 0.36f * duration).SetEase(Ease::OutCubic))
                         .Append(engine::DOScale(rect.get(), 0.0f, 0.64f * duration).SetEase(Ease::InCubic))
                         .OnComplete([onCompleted] {
                             if (onCompleted) onCompleted();
                         });
}

// ---- game-over page ----

void UIGameOver::PlayShowAnimation() {
    // Both elements are put at scale zero at once, so nothing of the last showing is visible while
    // the background fades in.
    levelFailed.Hide(1.1f, 0.5f, 0, true);
    continueButton.Hide(1.1f, 0.5f, 0, true);
    HideNoThanksButton();
    if (backgroundFade) {
        backgroundFade->alpha = 0;
        engine::DOFade(backgroundFade.get(), 1, 0.3f);
    }
    engine::Ref<UIGameOver> self(this);
    // The content starts 0.24 s in, shortly before the 0.3 s background fade ends, so the two
    // overlap slightly.
    engine::Sequence::Create().AppendInterval(0.24f).AppendCallback([self] {
        if (!self) return;
        self->levelFailed.Show(1.1f, 0.5f);
        // The delay counts from this callback, not from the opening of the page: a noThanksDelay
        // of 2 shows the button about 2.24 s after PlayShowAnimation.
        self->ShowNoThanksButton(self->noThanksDelay);
        // The pulse takes over once the button has scaled in: both on one scale would leave it at the pulse's
        // start (zero).
        self->continueButton.Show(1.05f, 0.5f, 0, false, [self] {
            engine::RectTransform* rt = self ? self->continueButton.RectTransform() : nullptr;
            if (!rt) return;
            // Loops without end between 1 and 1.05, so the handle is kept for PlayHideAnimation to
            // stop it.
            self->continuePingPongCase = engine::DOScale(rt, 1.05f, 0.9f)
                                             .SetEase(Ease::InQuad)
                                             .SetLoops(-1, engine::LoopType::Yoyo)
                                             .SetUpdate(true);
        });
        engine::Log::Info("UIGameOver: opened");
    });
}

void UIGameOver::PlayHideAnimation() {
    // Equal to the fade time below, so the page is deactivated when the background has finished
    // fading and not before.
    HiddenPageDelay = 0.3f;
    if (backgroundFade) engine::DOFade(backgroundFade.get(), 0, 0.3f);
    engine::Ref<UIGameOver> self(this);
    engine::Sequence::Create().AppendInterval(HiddenPageDelay).AppendCallback([self] {
        if (!self) return;
        // The pulse has no end of its own and must be killed before the page is switched off.
        if (self->continuePingPongCase.IsActive()) self->continuePingPongCase.Kill();
        self->gameObject()->SetActive(false);
        engine::Log::Info("UIGameOver: closed");
    });
}

// Button and label are switched on together, either now or after delayToShow. The page is tested
// when the step fires, as it may have been destroyed during the wait.
void UIGameOver::ShowNoThanksButton(float delayToShow, bool immediately) {
    engine::Ref<UIGameOver> self(this);
    auto show = [self] {
        if (!self) return;
        if (self->noThanksButton) self->noThanksButton->gameObject()->SetActive(true);
        if (self->noThanksText) self->noThanksText->gameObject()->SetActive(true);
    };
    if (immediately) {
        show();
        return;
    }
    engine::Sequence::Create().AppendInterval(delayToShow).AppendCallback(show);
}

void UIGameOver::HideNoThanksButton() {
    if (noThanksButton) noThanksButton->gameObject()->SetActive(false);
    if (noThanksText) noThanksText->gameObject()->SetActive(false);
}

void UIGameOver::ContinueButton() { ButtonSound(); }
void UIGameOver::NoThanksButton() { ButtonSound(); }

// ---- upgrade button ----

bool UpgradeButtonBehaviour::AtLastStage() const {
    // Levels count from zero, so with 5 stages level 4 is the last and level 3 still has one to
    // buy. A missing upgrade also counts as the last stage, which lets callers use baseUpgrade
    // freely once this returns false.
    return !baseUpgrade || baseUpgrade->UpgradeLevel >= baseUpgrade->StageCount() - 1;
}

// Gives null when there is no upgrade; callers test the result before reading a price from it.
const engine::UpgradeStageBase* UpgradeButtonBehaviour::NextStage() const {
    return baseUpgrade ? baseUpgrade->StageAt(baseUpgrade->UpgradeLevel + 1) : nullptr;
}

void UpgradeButtonBehaviour::Initialise(engine::Component* menu) {
    mainMenu = menu;
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    auto* upgrades = engine::UpgradesController::instance();
    baseUpgrade = upgrades ? upgrades->GetUpgrade(upgradeType) : nullptr;
    if (rectTransform) defaultAnchoredPosition = rectTransform->anchoredPosition();
    // The template has to be read before UpgradeUI writes the filled title over it. For the same
    // reason Initialise should run once: a second run would take the filled title as the template
    // and find no placeholders.
    if (titleText) titleFormatText = titleText->text();
    UpgradeUI();
    // Listens for balance changes only if there is still a stage to buy. The token is kept for
    // OnDestroy, and the handler holds a Ref so that it does not touch a destroyed button.
    if (!AtLastStage() && NextStage())
        currencyToken_ = engine::Currencies::OnChanged().Subscribe(
            [ref = engine::Ref<UpgradeButtonBehaviour>(this)](int currency, int difference) {
                if (ref) ref->OnCurrencyAmountChanged(currency, difference);
            });
}

void UpgradeButtonBehaviour::OnDestroy() {
    if (currencyToken_) engine::Currencies::OnChanged().Unsubscribe(currencyToken_);
}

// Redraws the button from the current level and balance, and also stores multipliedPrice, which
// the click and the affordability checks rely on. It therefore has to run again after each level
// change.
void UpgradeButtonBehaviour::UpgradeUI() {
    if (!baseUpgrade) return;
    if (titleText) {
        std::string title = baseUpgrade->Title();
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold for bytes outside ASCII.
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string text = titleFormatText;
        // Replaces the first occurrence of the key only, and leaves the text alone if the key is
        // absent. With the template "{0} LV {1}", the title "Speed" and level 2, the result is
        // "SPEED LV 3", as levels are shown from one.
        auto fill = [&](const std::string& key, const std::string& value) {
            if (auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
        };
        fill("{0}", title);
        fill("{1}", std::to_string(baseUpgrade->UpgradeLevel + 1));
        titleText->SetText(text);
    }
    const engine::UpgradeStageBase* current = baseUpgrade->StageAt(baseUpgrade->UpgradeLevel);
    if (iconImage && current) iconImage->gameObject()->name = current->previewSprite;
    if (const engine::UpgradeStageBase* next = AtLastStage() ? nullptr : NextStage()) {
        // Rounds to a whole price; in the default rounding mode halves go to the even neighbour,
        // so 2.5 becomes 2 and 3.5 becomes 4. The same rounded number is shown, compared with the
        // balance and spent.
        multipliedPrice = static_cast<int>(std::nearbyint(static_cast<float>(next->price)));
        if (priceText) priceText->SetText(std::to_string(multipliedPrice));
        if (priceImage) priceImage->gameObject()->name = engine::Currencies::IconName(next->currencyType);
        if (backgroundImage) backgroundImage->color = backgroundDefaultColor;
        if (maxObject) maxObject->SetActive(false);
        const bool affordable = engine::Currencies::Amount(next->currencyType) >= multipliedPrice;
        if (button) button->SetInteractable(affordable);
        if (activationStateObject) activationStateObject->SetActive(affordable);
        return;
    }
    // With no further stage the button stays interactable under the max look, but at the last
    // stage OnButtonClicked returns at once, without even a sound.
    if (button) button->SetInteractable(true);
    if (activationStateObject) activationStateObject->SetActive(false);
    if (backgroundImage) backgroundImage->color = backgroundMaxColor;
    if (maxObject) maxObject->SetActive(true);
}

// Slides the button up from 1200 units below its resting place. The target is the position
// recorded in Initialise, not the current one, so a replay in mid-slide still ends in the right
// spot.
void UpgradeButtonBehaviour::PlayAnimation(float delay) {
    UpgradeUI();
    if (!rectTransform) return;
    rectTransform->SetAnchoredPosition(defaultAnchoredPosition - engine::Vector2{0, 1200});
    engine::DOAnchorPos(rectTransform.get(), defaultAnchoredPosition, 0.4f).SetDelay(delay).SetEase(Ease::OutCubic);
}

void UpgradeButtonBehaviour::OnCurrencyAmountChanged(int currency, int) {
    // The subscription lasts until OnDestroy, so this still fires after the last stage is bought;
    // returning here keeps the max look that UpgradeUI set.
    if (AtLastStage()) return;
    const engine::UpgradeStageBase* next = NextStage();
    const bool affordable =
        next && engine::Currencies::Amount(currency) >= multipliedPrice && currency == next->currencyType;
    if (button) button->SetInteractable(affordable);
    if (activationStateObject) activationStateObject->SetActive(affordable);
    const engine::UpgradeStageBase* current = baseUpgrade->StageAt(baseUpgrade->UpgradeLevel);
    if (iconImage && current) iconImage->gameObject()->name = current->previewSprite;
}

void UpgradeButtonBehaviour::OnButtonClicked() {
    if (AtLastStage()) return;
    const engine::UpgradeStageBase* next = NextStage();
    // The level rises only if the payment went through. UpgradeUI then works out the price of the
    // following stage, so the next click does not charge the old one.
    if (next && engine::Currencies::Spend(next->currencyType, multipliedPrice)) {
        baseUpgrade->UpgradeStage();
        if (button) {
            engine::Transform* t = button->transform();
            // The button is pressed in to 0.8 at once and springs back; OutBack overshoots full
            // size a little before settling.
            t->SetLocalScale({0.8f, 0.8f, 0.8f});
            engine::DOScale(t, 1.0f, 0.3f).SetEase(Ease::OutBack);
        }
        UpgradeUI();
    }
    // Also reached when the payment is refused, so a click on a stage that cannot be paid for is
    // still heard.
    ButtonSound();
}

bool UpgradeButtonBehaviour::CanBeUpgraded() const {
    if (!button || !button->gameObject()->activeSelf() || AtLastStage()) return false;
    const engine::UpgradeStageBase* next = NextStage();
    return next && engine::Currencies::Amount(next->currencyType) >= multipliedPrice;
}

void UpgradeButtonBehaviour::SetTutorialState(bool state) {
    if (tutorialObject) tutorialObject->SetActive(state);
}

// ---- joystick ----

void JoystickOld::Awake() {
    // Only the input type in use may drive movement: under any other type the joystick does not
    // register and switches its object off.
    if (engine::ControlInput::type == engine::ControlInputType::UIJoystick)
        engine::ControlInput::Register(this);
    else
        gameObject()->SetActive(false);
}

void JoystickOld::OnDestroy() {
    engine::ControlInput::Unregister(this);
    // Cleared only if it still points here, so destroying an old joystick does not drop a newer
    // one that has since been initialised.
    if (Instance.get() == this) Instance = nullptr;
}

void JoystickOld::Tint(bool active) {
    auto paint = [this](engine::Image* img, engine::Color c) {
        if (!img) return;
        // Keeps a hidden joystick invisible when a press or release repaints it.
        if (hideVisualsActive) c.a = 0;
        img->color = c;
    };
    paint(backgroundImage.get(), active ? backgroundActiveColor : backgroundDisableColor);
    paint(handleImage.get(), active ? handleActiveColor : handleDisableColor);
}

void JoystickOld::Initialise(engine::Canvas* parentCanvas) {
    canvas = parentCanvas;
    Instance = this;
    if (!baseRectTransform) baseRectTransform = dynamic_cast<engine::RectTransform*>(transform());
    // The camera is needed for converting points only when the canvas is drawn through one.
    if (canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera) canvasCamera = canvas->worldCamera();
    if (backgroundRectTransform) backgroundRectTransform->SetPivot({0.5f, 0.5f});
    if (handleRectTransform) {
        handleRectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        handleRectTransform->SetPivot({0.5f, 0.5f});
        handleRectTransform->SetAnchoredPosition({0, 0});
    }
    isActive = false;
    Tint(false);
    // This is where ResetJoystick returns the background after each press.
    if (backgroundRectTransform) defaultAnchoredPosition = backgroundRectTransform->anchoredPosition();
}

// Converts a screen point to an anchored position for the background. The local point is measured
// from the base's pivot; adding pivot times size measures it from the lower left corner, and
// subtracting anchor times size from the anchor. For a 1000 by 800 base with pivot (0.5, 0.5) and
// anchor (0.5, 0), local (100, -200) becomes (600, 200) and then (100, 200). Only anchorMax is
// read, so the background's two anchors should coincide.
engine::Vector2 JoystickOld::ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const {
    engine::Vector2 local;
    if (!baseRectTransform || !backgroundRectTransform ||
        !engine::ui::ScreenPointToLocalPointInRectangle(baseRectTransform.get(), screenPosition, canvasCamera, local))
        return {};
    const engine::Rect r = baseRectTransform->rect();
    const engine::Vector2 size{r.width, r.height};
    const engine::Vector2 pivot = baseRectTransform->pivot();
    const engine::Vector2 anchor = backgroundRectTransform->anchorMax();
    return local + engine::Vector2{pivot.x * size.x, pivot.y * size.y} -
           engine::Vector2{anchor.x * size.x, anchor.y * size.y};
}

void JoystickOld::OnPointerDown(engine::PointerEventData& e) {
    // A press the world-space raycaster takes is not the joystick's.
    canDrag = !engine::WorldSpaceRaycaster::OfferPress(e.position);
    if (!canDrag) return;
    // The background moves under the finger before OnDrag measures from its centre, so a press
    // starts near zero input instead of jumping.
    if (backgroundRectTransform)
        backgroundRectTransform->SetAnchoredPosition(ScreenPointToAnchoredPosition(e.position));
    Tint(true);
    // Must be set before the OnDrag call below, which ignores an inactive joystick.
    isActive = true;
    OnMovementInputActivated.Raise();
    OnDrag(e);
}

// Turns the pointer's offset from the background's centre into input of length at most 1. The
// radius is in canvas units and the offset in pixels, hence the scale factor: a background 200
// wide at scale 2 has a radius of 200 pixels, so a pointer 150 pixels to the right gives 0.75.
void JoystickOld::OnDrag(engine::PointerEventData& e) {
    if (!isActive || !canDrag || !backgroundRectTransform) return;
    const engine::Rect r = backgroundRectTransform->rect();
    const engine::Vector2 radius{r.width / 2, r.height / 2};
    const engine::Vector3 world =
        backgroundRectTransform->TransformPoint(engine::Vector3{r.center().x, r.center().y, 0});
    const engine::Vector2 centre = engine::ui::WorldToScreenPoint(canvasCamera, world);
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // A background without size or a zero scale would divide by zero; the previous input is kept
    // in that case.
    if (radius.x <= 0 || radius.y <= 0 || scale <= 0) return;
    input = {(e.position.x - centre.x) / (radius.x * scale), (e.position.y - centre.y) / (radius.y * scale)};
    const float m = input.magnitude();
    // Offsets inside the dead zone give no input. Past it the length is kept as it is, not
    // stretched to start from zero, and anything beyond the rim is cut to length 1: (0.9, 1.2) has
    // length 1.5 and becomes (0.6, 0.8).
    if (m <= deadZone)
        input = {};
    else if (m > 1)
        input = input / m;
    if (handleRectTransform)
        handleRectTransform->SetAnchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
}

void JoystickOld::OnPointerUp(engine::PointerEventData&) {
    // Done on every release, because a press taken by the raycaster never made the joystick active
    // and would otherwise not be ended here.
    engine::WorldSpaceRaycaster::Release();
    if (isActive) ResetJoystick();
}

void JoystickOld::ResetJoystick() {
    isActive = false;
    Tint(false);
    if (backgroundRectTransform) backgroundRectTransform->SetAnchoredPosition(defaultAnchoredPosition);
    input = {};
    if (handleRectTransform) handleRectTransform->SetAnchoredPosition({0, 0});
}

void JoystickOld::EnableMovementControl() {
    gameObject()->SetActive(true);
    ShowVisuals();
}

// The reset clears the input as well, so a stick held at this moment does not leave its last
// direction behind.
void JoystickOld::DisableMovementControl() {
    gameObject()->SetActive(false);
    ResetJoystick();
}

void JoystickOld::ShowVisuals() {
    hideVisualsActive = false;
    if (backgroundImage) backgroundImage->color.a = 1;
    if (handleImage) handleImage->color.a = 1;
}

// Changes only the alpha and leaves the object active, so presses and drags go on producing input.
void JoystickOld::HideVisuals() {
    hideVisualsActive = true;
    if (backgroundImage) backgroundImage->color.a = 0;
    if (handleImage) handleImage->color.a = 0;
}

void JoystickOld::SetupBasePosition() {
    if (!baseRectTransform || !backgroundRectTransform) return;
    const float inset = game::SafeAreaPanel::GetHeightDifferenceBottomFromCanvas(canvas.get());
    // Centred across the base and raised by the bottom inset: a base 1080 wide with an inset of 40
    // gives (540, 690).
    backgroundRectTransform->SetAnchoredPosition({baseRectTransform->rect().width / 2, inset + 650});
}

// ---- skin item ----

namespace SkinStore {

namespace {
constexpr engine::Color kOpened{1, 1, 1, 1};
constexpr engine::Color kLocked{0.3f, 0.3f, 0.35f, 1};
}  // namespace

void UISkinItem::ShowCost(bool shown) {
    for (engine::Image* img : {costOutline.get(), costBackground.get(), currencyImage.get()})
        if (img) img->gameObject()->SetActive(shown);
    if (costText) costText->gameObject()->SetActive(shown);
}

void UISkinItem::Init(const engine::SkinData& data, bool selected) {
    // Stored first, because the price and selection methods called below read Data instead of
    // taking it as an argument.
    Data = data;
    bounce = transform();
    const bool unlocked = engine::SkinStore::IsUnlocked(Data);
    if (Data.isDummy) {
        if (productImage) productImage->color = kLocked;
        ShowCost(false);
    } else if (unlocked) {
        if (productImage) productImage->color = kOpened;
        ShowCost(false);
        if (button) button->SetInteractable(true);
    } else {
        if (productImage) productImage->color = kLocked;
        ShowCost(true);
        const bool rewarded = Data.purchaseType == engine::SkinPurchaseType::RewardedVideo;
        if (costBackground)
            costBackground->color = rewarded ? rewardedPurchaseTypeBackColor : inGamePurchaseTypeBackColor;
        if (currencyImage)
            currencyImage->gameObject()->name = rewarded ? "AdIcon" : engine::Currencies::IconName(Data.currency);
        if (rewarded && button) button->SetInteractable(true);
        UpdatePriceText();
    }
    if (productMaskImage) productMaskImage->color = engine::SkinStore::TabProductBackground();
    // Comes last because it has the final say on whether the button can be clicked: an unlocked
    // skin made interactable above is switched off again if it is the selected one.
    SetSelectedStatus(selected);
}

void UISkinItem::UpdatePriceText() {
    if (!costText) return;
    if (Data.purchaseType == engine::SkinPurchaseType::RewardedVideo) {
        costText->color = availableCostColor;
        // Rewarded skins show progress instead of a price: 1 video watched of 3 reads "1/3".
        costText->SetText(std::to_string(engine::SkinStore::WatchedVideos(Data)) + "/" + std::to_string(Data.cost));
        return;
    }
    costText->SetText(std::to_string(Data.cost));
    costText->color =
        engine::Currencies::Amount(Data.currency) >= Data.cost ? availableCostColor : notAvailableCostColor;
}

void UISkinItem::SetSelectedStatus(bool isSelected) {
    IsSelected = isSelected;
    const bool unlocked = engine::SkinStore::IsUnlocked(Data);
    const bool rewarded = Data.purchaseType == engine::SkinPurchaseType::RewardedVideo;
    const bool affordable = engine::Currencies::Amount(Data.currency) >= Data.cost;
    // A dummy or the selected skin cannot be clicked. Others can if they are unlocked, bought with
    // videos, or affordable: a locked skin costing 500 stays off at a balance of 499 and comes on
    // at 500.
    if (button) button->SetInteractable(!Data.isDummy && !isSelected && (unlocked || rewarded || affordable));
    if (selectionOutlineImage) selectionOutlineImage->gameObject()->SetActive(isSelected);
}

void UISkinItem::OnButtonClicked() {
    ButtonSound();
    if (bounce) {
        bounce->SetLocalScale({0.9f, 0.9f, 0.9f});
        engine::DOScale(bounce.get(), 1.0f, 0.2f).SetEase(Ease::OutBack);
    }
    // The store is asked at the moment of the click, so a skin unlocked since Init is selected and
    // not bought again.
    if (engine::SkinStore::IsUnlocked(Data))
        engine::SkinStore::Select(Data);
    else
        engine::SkinStore::Buy(Data, true);
}

}  // namespace SkinStore

}  // namespace Volmara
