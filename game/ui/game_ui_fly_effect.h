#pragma once
// The in-level view's fly effect: an icon flies from a point of the 3D level to a widget of the interface (a weekly
// object to the weekly box, a mini clock to the clock box). The icon jumps out sideways, spins, follows a curve to the
// widget and shrinks away; then it goes back to the pool and the caller's completion runs, once.
//
// Contract:
// - Icons are made on demand from the template `effectPrefab` (a default one is registered when none is) and never
//   destroyed: each is either in flight or idle in `effectPool`, oldest idle first.
// - No `canvas` set and none in the scene: "Canvas not found in the scene." is logged when the component wakes;
//   flights then fly under no canvas.
// - An icon whose object dies mid-flight (the view closed) ends its flight without the completion.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/sprite.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// One flying icon (component of the icon template).
class GameUIFlyPrefabOne : public engine::Component {
  public:
    engine::Ref<engine::Image> imageRef;
    void SetImageSprite(engine::SpritePtr sprite);
};

class GameUIFlyEffect : public engine::Component {
  public:
    // Template path of the default icon.
    static constexpr const char* kDefaultPrefab = "UI/GameUIFlyPrefabOne";

    engine::Ref<engine::Canvas> canvas;         // hosts the flying icons
    engine::Ref<engine::Camera> _renderCamera;  // projects level positions; the game camera on first use
    std::string effectPrefab = kDefaultPrefab;
    std::deque<engine::Ref<GameUIFlyPrefabOne>> effectPool;

    void Awake() override;
    // Flies one icon from `worldStartPosition` to `uiDestinationRectTransform`, rolling when `needRotation`.
    void PlayEffect(engine::Vector3 worldStartPosition, engine::SpritePtr sprite,
                    engine::RectTransform* uiDestinationRectTransform, bool needRotation,
                    std::function<void()> callback);
    // The oldest idle icon, or a new one; shown.
    GameUIFlyPrefabOne* GetEffectInstance();
    // Hides the icon and puts it at the end of the pool.
    void ReturnEffectInstance(GameUIFlyPrefabOne* icon);
};

}  // namespace game
