#pragma once
// The offer popups' opening animations (unscaled time, so they run over a paused level): the deal's body grows in
// and its title bobs; the pick's ribbon and chest bounce, its light turns and the three chests fade in one after
// another. `ResetEffect` (at each close) stops every tween and puts the parts back to their start.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
}

namespace OfferPlugins {

class DealPopupEffect : public engine::Cloneable<DealPopupEffect> {
  public:
    engine::Ref<engine::Transform> body, title;
    void InitEffect();
    void ResetEffect();

  private:
    engine::Sequence _seq;
    engine::Tween _titleLoop;
};

class PickPopupEffect : public engine::Cloneable<PickPopupEffect> {
  public:
    engine::Ref<engine::Transform> lightRect, ribbonRect, chestRect;
    std::vector<engine::Ref<engine::CanvasGroup>> packEffects;
    void PlayRibbonEffect();
    void ResetEffect();

  private:
    void PlayChestEffect();
    void FadeInPacks();
    engine::Sequence _ribbonSeq, _chestSeq, _packFadeSeq;
    engine::Tween _ribbonLoop, _chestLoop, _lightRotationTween, _lightScale;
};

}  // namespace OfferPlugins
