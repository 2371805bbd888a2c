/*
 * Holds the table that maps currency, booster and prop values to sprite names for the icon lookup.
 */
#include "game/gameplay/fx/sprite_manager.h"

#include "game/core/config/currency_type.h"
#include "game/data/booster_type.h"
#include "game/gameplay/props/prop_type.h"

namespace game {

const std::map<EnumKey, std::string>& SpriteManager::PropPath() {
    // Built once, on the first call, and shared by reference afterwards; a kind left out here gets
    // the error sprite.
    static const std::map<EnumKey, std::string> table = {
        {EnumKey::Of(PropType::Coin), "QOz_Icon_Coin"},           {EnumKey::Of(CurrencyType::Heart), "QOz_Icon_Heart"},
        {EnumKey::Of(CurrencyType::UHeart), "QOz_Heart"},         {EnumKey::Of(BoosterType::Energy), "QOz_Icon_Fan"},
        {EnumKey::Of(BoosterType::Magnet), "QOz_Booster_Magnet"}, {EnumKey::Of(BoosterType::Compass), "Sortix_Shuffle"},
        {EnumKey::Of(BoosterType::ExtraTime), "ExtraTime"},
    };
    return table;
}

}  // namespace game
