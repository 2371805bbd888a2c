#include "game/gameplay/ground/item_sample_move_tile.h"

#include "engine/ui/ui_tweens.h"

namespace game {

void ItemSampleMoveTile::SetIcon(engine::SpritePtr sprite) {
    if (!imgIcon) return;
    // A goal without an icon asset flies nothing: an image without a sprite would draw as a plain white square.
    imgIcon->SetEnabled(sprite != nullptr);
    imgIcon->sprite = std::move(sprite);
}

void ItemSampleMoveTile::PlayEffect(float speed) {
    if (!imgIcon) return;
    imgIcon->SetAlpha(0);
    engine::DOFade(imgIcon.get(), 1, speed);
}

}  // namespace game
