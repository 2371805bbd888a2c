#include "game/gameplay/ground/item_sample_move_tile.h"

#include "engine/ui/ui_tweens.h"

namespace game {

void ItemSampleMoveTile::SetIcon(engine::SpritePtr sprite) {
    if (imgIcon) imgIcon->sprite = std::move(sprite);
}

void ItemSampleMoveTile::PlayEffect(float speed) {
    if (!imgIcon) return;
    imgIcon->SetAlpha(0);
    engine::DOFade(imgIcon.get(), 1, speed);
}

}  // namespace game
