#pragma once
// The icon tile that flies a goal prop's icon to its goal card.
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace game {

class ItemSampleMoveTile : public engine::Cloneable<ItemSampleMoveTile> {
  public:
    engine::Ref<engine::Image> imgIcon;  // the icon shown on the tile (a copy of the tile shows its own)

    // Shows `sprite` on the tile (an icon asset's first sprite); without one the tile's image is switched off.
    void SetIcon(engine::SpritePtr sprite);
    // Makes the icon transparent, then fades it in over `speed` seconds.
    void PlayEffect(float speed);
};

}  // namespace game
