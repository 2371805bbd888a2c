/*
 * Draws a chest through two optional graphics, a skeleton animation and a plain sprite. _open
 * remembers which picture is due, so a skin change keeps an opened chest open. Each clip is played
 * only if the skeleton has it.
 */
#include "game/features/winstreak/popup/personal_win_streak_chest.h"

#include "engine/core/game_object.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"

namespace PersonalWinStreak {

// Any name other than "gold" or "silver" falls back to wood. "gold" with open true gives
// "WinStreak_ChestGoldOpen"; closed sprites have no suffix.
std::string PersonalWinStreakChest::SpriteName(const std::string& skinName, bool open) {
    const std::string base = skinName == "gold" ? "Gold" : skinName == "silver" ? "Silver" : "Wood";
    return "WinStreak_Chest" + base + (open ? "Open" : "");
}

void PersonalWinStreakChest::AssignSkin(const std::string& skinName) {
    skin = skinName;
    if (chestGraphic) chestGraphic->SetSkin(skinName);
    if (!image) return;
    image->sprite = PersonalWinStreakDataManager::Sprite(SpriteName(skinName, _open), {150, 130});
    image->color = {1, 1, 1, 1};
}

void PersonalWinStreakChest::SetState(bool isOpen) {
    _open = isOpen;
    if (image) image->sprite = PersonalWinStreakDataManager::Sprite(SpriteName(skin, isOpen), {150, 130});
    if (!chestGraphic) return;
    // The track is cleared even when the wanted clip is missing, so an earlier claimable loop does
    // not run on in the resting state.
    chestGraphic->ClearTrack(0);
    const std::string anim = isOpen ? "openLoop" : "idle";
    if (chestGraphic->HasAnimation(anim)) chestGraphic->SetAnimation(0, anim, true);
}

void PersonalWinStreakChest::PlayUnlockAnimation() {
    if (!chestGraphic || !chestGraphic->HasAnimation("unlock")) return;
    chestGraphic->SetAnimation(0, "unlock", false);
    // Queued behind the unlock on the same track, so the loop starts when that clip ends.
    if (chestGraphic->HasAnimation("claimable")) chestGraphic->AddAnimation(0, "claimable", true);
}

void PersonalWinStreakChest::PlayClaimableLoop() {
    if (chestGraphic && chestGraphic->HasAnimation("claimable")) chestGraphic->SetAnimation(0, "claimable", true);
}

void PersonalWinStreakChest::PlayOpenAnimation() {
    // Recorded here as well as in SetState, so that a later AssignSkin picks the open sprite. The
    // clip plays once; the open loop comes only from SetState.
    _open = true;
    if (image) image->sprite = PersonalWinStreakDataManager::Sprite(SpriteName(skin, true), {150, 130});
    if (chestGraphic && chestGraphic->HasAnimation("open")) chestGraphic->SetAnimation(0, "open", false);
}

}  // namespace PersonalWinStreak
