#include "game/tools/samples/template_pages.h"

#include <cctype>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/template/audio_controller.h"
#include "engine/template/currencies.h"
#include "engine/template/upgrades_controller.h"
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

namespace Volmara {

using engine::Ease;

namespace {

void ButtonSound() {
    if (auto* audio = engine::AudioController::instance()) audio->PlayButtonSound();
}

}  // namespace

// ---- scale animation ----

void UIScaleAnimation::Kill() {
    if (scaleTweenCase.IsActive()) scaleTweenCase.Kill();
}

void UIScaleAnimation::Show(float scaleMultiplier, float duration, float delay, bool immediately,
                            std::function<void()> onCompleted) {
    Kill();
    if (!rect) return;
    if (immediately) {
        rect->SetLocalScale({1, 1, 1});
        if (onCompleted) onCompleted();
        return;
    }
    rect->SetLocalScale({0, 0, 0});
    scaleTweenCase = engine::Sequence::Create()
                         .AppendInterval(delay)
                         .Append(engine::DOScale(rect.get(), scaleMultiplier, 0.64f * duration).SetEase(Ease::OutCubic))
                         .Append(engine::DOScale(rect.get(), 1.0f, 0.36f * duration).SetEase(Ease::InCubic))
                         .OnComplete([onCompleted] {
                             if (onCompleted) onCompleted();
                         });
}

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
    levelFailed.Hide(1.1f, 0.5f, 0, true);
    continueButton.Hide(1.1f, 0.5f, 0, true);
    HideNoThanksButton();
    if (backgroundFade) {
        backgroundFade->alpha = 0;
        engine::DOFade(backgroundFade.get(), 1, 0.3f);
    }
    engine::Ref<UIGameOver> self(this);
    engine::Sequence::Create().AppendInterval(0.24f).AppendCallback([self] {
        if (!self) return;
        self->levelFailed.Show(1.1f, 0.5f);
        self->ShowNoThanksButton(self->noThanksDelay);
        // The pulse takes over once the button has scaled in: both on one scale would leave it at the pulse's
        // start (zero).
        self->continueButton.Show(1.05f, 0.5f, 0, false, [self] {
            engine::RectTransform* rt = self ? self->continueButton.RectTransform() : nullptr;
            if (!rt) return;
            self->continuePingPongCase = engine::DOScale(rt, 1.05f, 0.9f)
                                             .SetEase(Ease::InQuad)
                                             .SetLoops(-1, engine::LoopType::Yoyo)
                                             .SetUpdate(true);
        });
        engine::Log::Info("UIGameOver: opened");
    });
}

void UIGameOver::PlayHideAnimation() {
    HiddenPageDelay = 0.3f;
    if (backgroundFade) engine::DOFade(backgroundFade.get(), 0, 0.3f);
    engine::Ref<UIGameOver> self(this);
    engine::Sequence::Create().AppendInterval(HiddenPageDelay).AppendCallback([self] {
        if (!self) return;
        if (self->continuePingPongCase.IsActive()) self->continuePingPongCase.Kill();
        self->gameObject()->SetActive(false);
        engine::Log::Info("UIGameOver: closed");
    });
}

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
    return !baseUpgrade || baseUpgrade->UpgradeLevel >= baseUpgrade->StageCount() - 1;
}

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
    if (titleText) titleFormatText = titleText->text();
    UpgradeUI();
    if (!AtLastStage() && NextStage())
        currencyToken_ = engine::Currencies::OnChanged().Subscribe(
            [ref = engine::Ref<UpgradeButtonBehaviour>(this)](int currency, int difference) {
                if (ref) ref->OnCurrencyAmountChanged(currency, difference);
            });
}

void UpgradeButtonBehaviour::OnDestroy() {
    if (currencyToken_) engine::Currencies::OnChanged().Unsubscribe(currencyToken_);
}

void UpgradeButtonBehaviour::UpgradeUI() {
    if (!baseUpgrade) return;
    if (titleText) {
        std::string title = baseUpgrade->Title();
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string text = titleFormatText;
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
    if (button) button->SetInteractable(true);
    if (activationStateObject) activationStateObject->SetActive(false);
    if (backgroundImage) backgroundImage->color = backgroundMaxColor;
    if (maxObject) maxObject->SetActive(true);
}

void UpgradeButtonBehaviour::PlayAnimation(float delay) {
    UpgradeUI();
    if (!rectTransform) return;
    rectTransform->SetAnchoredPosition(defaultAnchoredPosition - engine::Vector2{0, 1200});
    engine::DOAnchorPos(rectTransform.get(), defaultAnchoredPosition, 0.4f).SetDelay(delay).SetEase(Ease::OutCubic);
}

void UpgradeButtonBehaviour::OnCurrencyAmountChanged(int currency, int) {
    if (AtLastStage()) return;
    const engine::UpgradeStageBase* next = NextStage();
    const bool affordable = next && engine::Currencies::Amount(currency) >= multipliedPrice &&
                            currency == next->currencyType;
    if (button) button->SetInteractable(affordable);
    if (activationStateObject) activationStateObject->SetActive(affordable);
    const engine::UpgradeStageBase* current = baseUpgrade->StageAt(baseUpgrade->UpgradeLevel);
    if (iconImage && current) iconImage->gameObject()->name = current->previewSprite;
}

void UpgradeButtonBehaviour::OnButtonClicked() {
    if (AtLastStage()) return;
    const engine::UpgradeStageBase* next = NextStage();
    if (next && engine::Currencies::Spend(next->currencyType, multipliedPrice)) {
        baseUpgrade->UpgradeStage();
        if (button) {
            engine::Transform* t = button->transform();
            t->SetLocalScale({0.8f, 0.8f, 0.8f});
            engine::DOScale(t, 1.0f, 0.3f).SetEase(Ease::OutBack);
        }
        UpgradeUI();
    }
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

}  // namespace Volmara
