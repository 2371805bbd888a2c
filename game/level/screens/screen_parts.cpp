/*
 * Gives the level screens null-tolerant helpers for buttons, texts, opacity, ads and the
 * multiplier label. A part missing from a layout mostly turns a call into a no-op, so screens can
 * pass on what they found without checking it. The helpers keep no state of their own; what lasts
 * lives in the buttons, the tweens and the reward controller.
 */
#include "game/level/screens/screen_parts.h"

#include "engine/core/game_object.h"
#include "engine/template/floating_message.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"
#include "services/ads/ads_manager.h"

namespace game::level_screens {

// The effect is switched on and cleared even when the hand is missing; the caller then gets an
// empty sequence. Otherwise the move takes 0 to 0.4 s and the turn 0.28 to 0.68 s, so the burst
// comes after the hand has arrived.
engine::Sequence PlayTutorHand(engine::RectTransform* hand, engine::UIParticleSystem* tapFx, float fromY, float toY) {
    if (tapFx) {
        tapFx->gameObject()->SetActive(true);
        tapFx->Stop(true);
    }
    if (!hand) return engine::Sequence();
    // The callback holds a Ref instead of the raw pointer and tests it before playing, since the
    // loop can run on after the effect is gone.
    engine::Ref<engine::UIParticleSystem> fx(tapFx);
    hand->SetLocalPosition({0, fromY, 0});
    // With -1 loops the sequence does not end by itself; whoever starts it has to stop it.
    return engine::Sequence::Create()
        .Append(engine::DOLocalMove(hand, {0, toY, 0}, 0.4f))
        .Insert(0.28f, engine::DOLocalRotate(hand, {0, 0, 0}, 0.4f).SetEase(engine::Ease::Linear).OnComplete([fx] {
            if (fx) fx->Play();
        }))
        .Join(engine::DOScale(hand, 0.95f, 0.4f).SetEase(engine::Ease::Linear))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(hand);
}

// Each call adds another listener, so binding the same button twice would run both handlers on one
// press.
engine::Button* BindButton(engine::Component* screen, const std::string& path, std::function<void()> onClick) {
    auto* button = FindPart<engine::Button>(screen, path);
    if (button) button->onClick.AddListener(std::move(onClick));
    return button;
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// The button is disabled before the caller acts, so a second press during that work is refused.
// With no button there is nothing to remember the press, and repeated calls are all accepted.
bool AcceptPress(engine::Button* button) {
    if (!button) return true;
    if (!button->interactable()) return false;
    button->SetInteractable(false);
    return true;
}

void SetOpacity(GamePopup* popup, float alpha) {
    if (popup && popup->canvasGroup) {
        // A fade still running on the group would overwrite the new value on its next update, so
        // it is killed first.
        engine::Tweens::Kill(popup->canvasGroup.get());
        popup->canvasGroup->alpha = alpha;
    }
}

void FadeOut(GamePopup* popup) {
    if (popup && popup->canvasGroup) engine::DOFade(popup->canvasGroup.get(), 0, popup->DurationOut()).SetUpdate(true);
}

// The ad's result is ignored: the screen goes on whether or not an ad was shown.
void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) {
    services::AdsManager::ShowInterstitial(placement, [onClosed = std::move(onClosed)](bool) {
        if (onClosed) onClosed();
    });
}

void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded,
                       std::function<void()> onNoReward) {
    // Both handlers are moved into the completion, which may run after this function has returned.
    // Exactly one branch is taken per completion, and an empty handler is skipped.
    services::AdsManager::ShowRewardedVideo(
        placement, [onRewarded = std::move(onRewarded), onNoReward = std::move(onNoReward)](bool rewarded) {
            if (!rewarded) {
                engine::FloatingMessage::Show(kAdsNotAvailable, 1);
                if (onNoReward) onNoReward();
                return;
            }
            if (onRewarded) onRewarded();
        });
}

void ShowMultiplyLabel(GamePopup* popup, bool preLevel) {
    if (!popup) return;
    auto* label = LayoutContext::FindIn<engine::Image>(popup->gameObject(), "Panel/MultiplyLabel");
    auto* text = LayoutContext::FindIn<engine::Text>(popup->gameObject(), "Panel/MultiplyLabel/Text");
    auto* firstTry = LayoutContext::FindIn<engine::GameObject>(popup->gameObject(), "Panel/MultiplyLabel/FirstTry");
    // The home view's controller owns the label's look; without one the popup shows the number by itself.
    if (auto* ctrl = engine::FindObjectOfType<LevelDifficultyRewardCtrl>()) {
        // Only empty fields are filled, so parts the controller already holds are kept. The
        // pre-level and fail popups use separate sets of fields, and `preLevel` has to pick the
        // same set for the update below.
        if (preLevel) {
            if (!ctrl->preBoosterMultiplyLabel) ctrl->preBoosterMultiplyLabel = label;
            if (!ctrl->preBoosterMultiplyText) ctrl->preBoosterMultiplyText = text;
            if (!ctrl->preFirstTryObject) ctrl->preFirstTryObject = firstTry;
        } else {
            if (!ctrl->failMultiplyLabel) ctrl->failMultiplyLabel = label;
            if (!ctrl->failMultiplyText) ctrl->failMultiplyText = text;
            if (!ctrl->failFirstTryObject) ctrl->failFirstTryObject = firstTry;
        }
        ctrl->UpdateMultiplyLabel(preLevel);
        return;
    }
    bool firstTryLayout = true;
    // This has to run before the multiplier is read below, as it works the value out; it also sets
    // `firstTryLayout`. When nothing applies, the text keeps its old value under the hidden label.
    const bool shown = LevelDifficultyRewardCtrl::ComputeMultiplyLabel(firstTryLayout);
    if (label) label->gameObject()->SetActive(shown);
    if (text && shown) text->SetText("x" + std::to_string(LevelDifficultyRewardCtrl::WinHardLevelReward));
    if (firstTry) firstTry->SetActive(shown && firstTryLayout);
}

// Pads by comparison, not by width: 9 gives "Level 09", 10 gives "Level 10" and 0 gives "Level
// 00".
std::string PaddedLevelText(int displayLevel) {
    return (displayLevel <= 9 ? "Level 0" : "Level ") + std::to_string(displayLevel);
}

}  // namespace game::level_screens
