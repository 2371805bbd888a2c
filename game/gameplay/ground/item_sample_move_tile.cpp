#include "game/gameplay/ground/item_sample_move_tile.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void ItemSampleMoveTile::SetIcon(engine::SpritePtr sprite) {
    engine::Image* icon = imgIcon.get();
    if (!icon) return;
    // A goal without an icon asset flies nothing: an image without a sprite would draw as a plain white square.
    icon->SetEnabled(sprite != nullptr);
    icon->sprite = std::move(sprite);
}

void ItemSampleMoveTile::PlayEffect(float speed) {
    engine::Image* icon = imgIcon.get();
    if (!icon) return;
    icon->SetAlpha(0);
    engine::DOFade(icon, 1, speed);
}

}  // namespace game
