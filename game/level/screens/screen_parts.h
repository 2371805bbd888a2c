#pragma once
// Small helpers the level screens share: binding a button found by path, texts and objects that may be missing
// from a layout, the popups' opacity, and the ads facade's two calls with the completion the screens rely on.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class UIParticleSystem;
}  // namespace engine

namespace game {

class GamePopup;

namespace level_screens {

// The button at `path` below the screen with `onClick` bound; null (logged by FindPart) when missing.
engine::Button* BindButton(engine::Component* screen, const std::string& path, std::function<void()> onClick);
// Both no-ops on a missing part.
void SetInteractable(engine::Button* button, bool interactable);
void SetText(engine::Text* text, const std::string& value);
void SetShown(engine::GameObject* go, bool shown);
// A popup button's first accepted press: false when the button is already disabled, else disables it (the popup
// enables it again on its next entry) and answers true. A missing button always accepts.
bool AcceptPress(engine::Button* button);

// The popup's opacity at once / faded over its `durationOut` (no canvas group: nothing).
void SetOpacity(GamePopup* popup, float alpha);
void FadeOut(GamePopup* popup);

// The template's ads facade: an interstitial whose completion always runs (at once when none can show).
void ShowInterstitial(const std::string& placement, std::function<void()> onClosed);
// A rewarded video: `onRewarded` when it paid out; otherwise the floating message "Ads not available. Please try
// again later" and `onNoReward` (the screen gives its button back).
void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded,
                       std::function<void()> onNoReward = {});
inline constexpr const char* kAdsNotAvailable = "Ads not available. Please try again later";

// A tutorial hand's tap, looped back and forth for ever: it jumps to local (0, `fromY`), moves to (0, `toY`) in 0.4 s
// while shrinking to 0.95, and a turn to upright inserted at 0.28 s bursts `tapFx` at its end (cleared first).
engine::Sequence PlayTutorHand(engine::RectTransform* hand, engine::UIParticleSystem* tapFx, float fromY, float toY);

// "Level 0N" for display levels 1 to 9, "Level N" from 10.
std::string PaddedLevelText(int displayLevel);

// The hard-level multiplier of the level to play, worked out and shown on `popup`'s "Panel/MultiplyLabel" (the
// pre-level popup when `preLevel`, else the fail popup); the win pays what it sets. Hidden when none applies.
void ShowMultiplyLabel(GamePopup* popup, bool preLevel);

}  // namespace level_screens
}  // namespace game
