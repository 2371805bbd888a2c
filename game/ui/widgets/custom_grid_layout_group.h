#pragma once
// A grid layout whose last line along the start axis is aligned on its own: with a centred alignment, a short last
// row sits centred under the full rows instead of starting at the left edge. Every other setting and pass is the
// standard grid's; with upper-left alignment the result equals the standard grid.
#include "engine/ui/layout.h"

namespace game {

class CustomGridLayoutGroup : public engine::Cloneable<CustomGridLayoutGroup, engine::GridLayoutGroup> {
  public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  private:
    void PlaceCells();
};

}  // namespace game
