#pragma once
// Start-up helpers used by UI widgets: the outermost canvas a rectangle belongs to.
#include "engine/core/component.h"
#include "engine/ui/canvas.h"

namespace game {

class GamePerformanceManager : public engine::Cloneable<GamePerformanceManager> {
  public:
    // The outermost canvas on the rectangle or above it; none (logged "SOS !!! ...") when there is none.
    static engine::Canvas* GetTopMostCanvas(const engine::RectTransform* rectangle);
    void Handle() {}
};

}  // namespace game
