/*
 * Keeps an arrow's icon in step with its prop, looking up a sprite only when the prop's id
 * changes.
 */
#include "game/gameplay/fx/ui_arrow_indicator.h"

#include "engine/core/game_object.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/gameplay/props/prop_behavior.h"

namespace game {

engine::RectTransform* UIArrowIndicator::ParentRT() const {
    return gameObject()->GetComponent<engine::RectTransform>();
}

void UIArrowIndicator::SetPropIcon(const PropBehavior* prop) {
    if (!prop) return;
    const std::string& id = prop->GetProp().uniqueID;
    // Repeated calls for the same id stop here, before the sprite lookup.
    if (id == lastPropIDx) return;
    lastPropIDx = id;
    if (icon) icon->sprite = SpriteManager::GetFindObjectIcon(id);
}

}  // namespace game
