#pragma once
// Loads the definitions asset when the scene starts, so the first level load finds it ready; and the editing asset
// of the prop list.
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/level/level.h"

namespace game {

class BootLoader : public engine::Component {
  public:
    void Awake() override;
};

// A data asset holding a prop list for editing.
class PropsDataEditor {
  public:
    std::vector<Prop> props;
    void SetProps(std::vector<Prop> list) { props = std::move(list); }
};

}  // namespace game
