/*
 * Shows a leaderboard chest's rewards in the shared tooltip, taken from the top-player row if it
 * has gifts and otherwise from the ordinary row.
 */
#include "game/social/profile/seasonal_chest_tool_tip.h"

#include "game/audio/audio_system.h"
#include "game/ui/widgets/tool_tip_control.h"

namespace game {

void ToolTipChestSeasonalLbHelper::OnClickChest() {
    const std::vector<PlxGiftInfo>* gifts = nullptr;
    engine::Transform* target = nullptr;
    if (seasonalTopPlayer && !seasonalTopPlayer->gifts.empty()) {
        gifts = &seasonalTopPlayer->gifts;
        target = seasonalTopPlayer->RectChest.get();
    } else if (seasonalItemPlayer && !seasonalItemPlayer->gifts.empty()) {
        gifts = &seasonalItemPlayer->gifts;
        target = seasonalItemPlayer->RectChest.get();
    }
    // A chest without gifts stays silent: no tooltip and no sound.
    if (!gifts) return;
    // A set anchor replaces the chest's own rectangle as the tooltip's target.
    if (anchor) target = anchor.get();
    if (auto* tip = ToolTipControl::instance()) tip->ShowMessageObject(target, *gifts, "", false, 0, true, -1);
    AudioSystem::PlaySFX("Sound 7", 1);
}

}  // namespace game
