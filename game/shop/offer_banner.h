#pragma once
// What the offer banners inside the level popups share: placing a banner's layout into a popup once, and the
// slide-out that follows a grant (a short step right, a pause, then out to the left, then the banner hides).
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Component;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GamePopup;

namespace offer_banner {

// Timings of the slide-out, in seconds of unscaled time, and its first step as a share of the screen width.
inline constexpr float kStepRightShare = 0.2f;
inline constexpr float kStepRightSeconds = 0.1f;
inline constexpr float kPauseSeconds = 0.05f;
inline constexpr float kOutSeconds = 0.2f;

// The banner object named `name` below `popup`, built from `layoutPath` under the popup's root on first use; null
// (logged) when the layout builds nothing.
engine::GameObject* PlaceIn(GamePopup* popup, const std::string& name, const std::string& layoutPath);
// The width of the screen in the banner's canvas units (its parent's width; the reference width without one).
float ScreenWidth(engine::RectTransform* banner);
// Appends the slide-out of `banner` to `sequence`, ending with `onDone`.
void AppendSlideOut(engine::Sequence& sequence, engine::RectTransform* banner, std::function<void()> onDone);
// A banner's buy button: asks the store for `productKey` and writes the outcome into `status`. A granted pack runs
// `onGranted`, then the shop's confirmation opens and its button runs `onConfirmed`. Nothing runs once `banner` is
// gone.
void Buy(const std::string& productKey, engine::Ref<engine::Component> banner, engine::Ref<engine::Text> status,
         std::function<void()> onGranted, std::function<void()> onConfirmed);

}  // namespace offer_banner
}  // namespace game
