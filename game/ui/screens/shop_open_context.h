#pragma once
// Why the shop popup was opened, written by the screens that open it (the continue offers, the lives and booster
// popups) and read by the shop (`ShopContentController` names the same values) to name a purchase's source. Kept
// below the screens that write it, so the level screens need not know the shop.
#include <optional>
#include <string>

#include "game/core/config/popup_id.h"

namespace game {

struct ShopOpenContext {
    // The shop opened because the player lacks coins; cleared when the shop builds its order.
    static inline bool IsOutOfCoin = false;
    // Why coins are wanted ("reward_coin_play" from the level's popups); emptied when the shop is hidden.
    static inline std::string RewardCoinMotive;
    // The popup that opened the shop.
    static inline std::optional<PopupID> OpenFromPopup;

    // The shop opened from `from` for lack of coins.
    static void OutOfCoinFrom(PopupID from, bool forPlay) {
        IsOutOfCoin = true;
        if (forPlay) RewardCoinMotive = "reward_coin_play";
        OpenFromPopup = from;
    }
};

}  // namespace game
