/*
 * Links a price label to the store manager, which writes the text and hands back the number.
 */
#include "game/shop/iap_price_text.h"

#include "engine/core/game_object.h"
#include "game/shop/iap_manager.h"

void IAPPriceText::Awake() {
    if (!TextPrice) TextPrice = gameObject()->GetComponent<engine::Text>();
}

namespace TamselLibs {

void IAPUtilities::UpdateLocalizePrice(IAPPriceText* iapPriceText, const std::string& additionText) {
    if (!iapPriceText) return;
    // The callback tests this `Ref` instead of using the raw pointer, so a destroyed component is
    // not written.
    engine::Ref<IAPPriceText> self(iapPriceText);
    IAPManager::SetPrice(iapPriceText->TextPrice.get(), iapPriceText->Id, additionText, [self](double price) {
        if (self) self->Price = price;
    });
}

}  // namespace TamselLibs
