#pragma once
// What the weekly challenge's home components share in their headers: the component base, the engine's types
// they hold and the weekly classes they point at.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite.h"
#include "game/features/weekly/weekly_reward.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
class RectTransform;
class Transform;
class UIParticleSystem;
}  // namespace engine

namespace WeeklyChallenge {

class WeeklyProgress;
class MonoRewardIconHandler;
class DoubleCollect;
class FlashingLight;
class WeeklyButton;
class WeeklyOfferButton;
class WeeklyPlayButton;
class HomeRewardAnimator;

}  // namespace WeeklyChallenge
