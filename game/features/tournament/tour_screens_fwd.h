#pragma once
// What the tournament's screen components share in their headers: the component base, the engine's types they hold
// and the tournament classes they point at.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace game {
class HomeButtonPlusEffect;
class LayoutContext;
}  // namespace game

namespace Tournament {
struct RewardPack;
class TourElementAnimation;
class TourJoinScene;
class TourLeaderboard;
class TourOverlay;
class TourRewardItem;
class TourTutorial;
class TourWinStreakPanel;
}  // namespace Tournament
