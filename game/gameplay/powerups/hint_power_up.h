#pragma once
// Hint (the compass booster): arrows at the screen's edge point at the nearest off-screen goal props, and symbols
// float above the visible ones.
//
// Contract (each running frame):
// - Eaten and destroyed props leave the list; with none left nothing more happens (the symbols keep their places,
//   the arrows stay hidden).
// - The list is sorted nearest first (squared distance to the hole) at most every `sortInterval` seconds; between
//   sorts the last order holds.
// - In list order, props inside the main camera's viewport (x, y in [0, 1], in front) are visible, the others
//   off-screen. The first `maxArrows` off-screen props get arrows, the first `maxOnScreenSymbols` visible ones get
//   symbols 2 units above them; the rest of the arrows and symbols are hidden. Arrow and symbol objects are made on
//   demand under the booster-indication rectangle and reused.
// - An arrow sits at the prop's screen point in the rectangle's space, clamped 100 units inside its edges, its
//   pivot turned by atan2(prop.z - hole.z, prop.x - hole.x) - 90 degrees.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/fx/ui_arrow_indicator.h"
#include "game/gameplay/powerups/power_up_base.h"

namespace game {

class PropBehavior;

class HintPowerUp : public PowerUpBase {
  public:
    engine::Ref<UIArrowIndicator> arrowPrefab;  // arrow template
    engine::Ref<engine::GameObject> onScreenSymbolPrefab;
    engine::Ref<engine::RectTransform> canvasRect;  // the booster-indication rectangle
    std::vector<engine::Ref<UIArrowIndicator>> arrowIndicators;
    std::vector<engine::Ref<engine::GameObject>> onScreenIndicators;
    std::vector<engine::Ref<PropBehavior>> allGoalProps;
    bool hintsActive = false;
    int maxArrows = 10;
    int maxOnScreenSymbols = 5;
    float rotationSpeed = 10;  // kept for the scene set-up; unused
    float nextSortTime = 0;
    float sortInterval = 0.2f;

    // Clamps a local point of a w x h rectangle to 100 units inside its edges.
    static engine::Vector2 ClampToEdges(engine::Vector2 local, float w, float h);
    // The arrow pivot's turn toward a prop, in degrees.
    static float ArrowAngle(engine::Vector3 hole, engine::Vector3 prop);

    // One frame's indicator update (after the arrows were hidden).
    void UpdateHintIndicators();

  protected:
    void OnActivate() override;
    void PowerUpEffect() override;
    void OnDeactivate() override;

  private:
    UIArrowIndicator* ArrowAt(size_t i);
    engine::GameObject* SymbolAt(size_t i);
    void PlaceArrow(UIArrowIndicator* arrow, const PropBehavior* prop, engine::Vector3 hole);
    engine::Camera* ViewCamera() const;
};

}  // namespace game
