#pragma once
// The reward grid of the live-event screens: the toolkit's grid, except that the cells of an incomplete last line
// are aligned as a group of their own (centred when the child alignment is centred) instead of starting under the
// first column.
#include <nlohmann/json.hpp>

#include "engine/ui/layout.h"

namespace game {

class LayoutContext;

class GameEventGridLayoutGroup : public engine::GridLayoutGroup {
  public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

  private:
    void AlignLastLine();
};

}  // namespace game
