#pragma once
// The flight of a goal prop's icon tile to its goal card, and two helpers that map a UI element to the world.
//
// Contract (the flight):
// - Nothing happens, and the callback is never called, without a tile or a target.
// - The tile's scale drops to 0 at once. After 0.2 s of real time it moves along a Catmull-Rom path from where it
//   is, through (end.x, (start.y + end.y) / 2, 0), to the target in 0.6 s (InOutSine); at the same time it scales
//   to 0.85 in 0.4 s (OutSine), then, 0.05 s of real time later, to 0.7 in 0.15 s (InOutSine), after which it goes
//   back to its pool and the callback runs; its icon fades in over 0.15 s.
#include <functional>

#include "engine/math/vector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/ground/item_sample_move_tile.h"

namespace game {

class EffectEatObjectAnimator {
  public:
    // Flies `tile` to `targetUI` and calls `callback` once it has landed and gone back to its pool.
    static void AnimateTileToUI(ItemSampleMoveTile* tile, engine::RectTransform* targetUI,
                                std::function<void()> callback);
    // Where the ray from the main camera through the UI element's screen point meets the plane y = -planeY; the
    // element's own position when the ray is parallel to it or meets it behind the camera.
    static engine::Vector3 GetWorldPositionFromUI(engine::RectTransform* uiTarget, engine::Canvas* canvas,
                                                  float planeY);
    // That point moved 0.5 units toward the object "Main Camera", in that object's local space.
    static engine::Vector3 GetWorldLocalPositionFromUI(engine::RectTransform* uiTarget, engine::Canvas* canvas,
                                                       float planeY);
};

}  // namespace game
