#pragma once
// The looping decorations of the offer popups, banners and home buttons. Each starts when its object becomes active
// and stops (parts back to rest) when it becomes inactive, except `BannerLightRotator`, which its banner starts
// (`Init`) and which turns only while `isAvailable` answers true. Tweens run on unscaled time, so they also run over
// a paused level.
//
// - `BannerLightRotator`: after 0.5 s the light grows to `scale` in 0.2 s, then turns +360 degrees every
//   `rotateSpeedDelay` s.
// - `RotateClockWiseAnimation`: one turn of -360 degrees in 0.5 s, then 2 s of rest, again and again.
// - `ShakeObject`: a punch rotation of 15 degrees over 2 s (vibrato 5), again and again.
// - `SparkleShineEffect`: each sparkle waits 1 to 3 s, flashes (to a random 0 to 1.5 in 0.4 s, back to 0 in 0.3 s
//   while turning once in 1 s) and waits again.
// - `ZoomScaleObject`: to 1.1 in 0.8 s and back; `ZoomScaleYEffect`: height 0.9 to 1.05 in `initDuration` and back.
// - `ItemInChestEffect`: see below.
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/ui/effects/decorative_effects.h"

namespace engine {
class RectTransform;
}
namespace game {
class LayoutContext;
}

namespace OfferPlugins {

class BannerLightRotator : public engine::Cloneable<BannerLightRotator> {
  public:
    engine::Ref<engine::Transform> lightEffect;
    float scale = 1, rotateSpeedDelay = 8;
    std::function<bool()> isAvailable;
    void Init();
    void ResetEffect();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void DoRotate();
    engine::Tween _scale, _turn;
};

class RotateClockWiseAnimation : public engine::Cloneable<RotateClockWiseAnimation> {
  public:
    engine::Ref<engine::Transform> rect;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Sequence _seq;
};

class ShakeObject : public engine::Cloneable<ShakeObject> {
  public:
    engine::Ref<engine::Transform> rect;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Tween _shake;
};

class SparkleShineEffect : public engine::Cloneable<SparkleShineEffect> {
  public:
    std::vector<engine::Ref<engine::Transform>> sparkles;
    void OnEnable() override;
    void OnDisable() override;
    bool IsStarted() const { return _isStarted; }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void Flash(size_t i, int generation);
    bool _isStarted = false;
    int _generation = 0;
};

class ZoomScaleObject : public engine::Cloneable<ZoomScaleObject> {
  public:
    engine::Ref<engine::Transform> rect;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class ZoomScaleYEffect : public engine::Cloneable<ZoomScaleYEffect> {
  public:
    engine::Ref<engine::Transform> rect;
    float initDuration = 1;
    void OnEnable() override;
    void OnDisable() override { ResetEffect(); }
    void ResetEffect();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// A chosen item in the pick's chest: it pops in (0.15 s), its picture sways (10 degrees over 3 s, again and again)
// and its light turns -360 degrees every 8 s.
class ItemInChestEffect : public engine::Cloneable<ItemInChestEffect> {
  public:
    engine::Ref<engine::Transform> itemRect, lightRect, itemImgRect;
    float _rotationTimePerRound = 8;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Tween _rotationTween, _shakeTween;
};

// Registers the decorations as layout components (the deal's and the pick's names for the shared ones too).
void RegisterOfferFxLayouts();

}  // namespace OfferPlugins
