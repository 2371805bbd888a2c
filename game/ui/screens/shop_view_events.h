#pragma once
// The shop view's open and close, for the widgets that react to it; the shop (`ShopContentController`, which derives
// from this) raises them.
#include "engine/core/event.h"

namespace game {

struct ShopViewEvents {
    // Raised at the start of the shop's set-up when the shop opens.
    static engine::Event<>& OnOpenShopAction();
    // Raised when the shop is hidden.
    static engine::Event<>& OnCloseShopAction();
};

}  // namespace game
