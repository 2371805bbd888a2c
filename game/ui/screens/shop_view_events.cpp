/*
 * Holds one shared event for opening the shop and one for closing it.
 */
#include "game/ui/screens/shop_view_events.h"

namespace game {

engine::Event<>& ShopViewEvents::OnOpenShopAction() {
    static engine::Event<> e;
    return e;
}

engine::Event<>& ShopViewEvents::OnCloseShopAction() {
    static engine::Event<> e;
    return e;
}

}  // namespace game
