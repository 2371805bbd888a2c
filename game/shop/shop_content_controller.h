#pragma once
// The shop's contents controller; what the shared widgets hear of it: the shop opening and closing.
#include "engine/core/event.h"

namespace game {

class ShopContentController {
  public:
    // Raised at the start of the shop's set-up when the shop opens.
    static engine::Event<>& OnOpenShopAction() {
        static engine::Event<> e;
        return e;
    }
    // Raised when the shop is hidden.
    static engine::Event<>& OnCloseShopAction() {
        static engine::Event<> e;
        return e;
    }
};

}  // namespace game
