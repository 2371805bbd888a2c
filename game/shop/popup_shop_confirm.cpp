#include "game/shop/popup_shop_confirm.h"

#include "engine/core/static_reset.h"

engine::Event<>& PopupShopConfirm::OnCompleteClickInGameView() {
    static engine::Event<> e;
    return e;
}

namespace {
engine::StaticReset reset{[] { PopupShopConfirm::OnCompleteClickInGameView().Clear(); }};
}  // namespace
