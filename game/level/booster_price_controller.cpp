/*
 * Holds the coin price of each booster in static fields and fills them from a JSON text or from
 * built-in numbers. LoadPrice accepts the text as a whole or not at all: one bad entry sends all
 * seven prices back to SetDefault.
 */
#include "game/level/booster_price_controller.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/json_record.h"

namespace game {
namespace {
engine::StaticReset reset{[] {
    BoosterPriceController::LightningPrice = BoosterPriceController::ExtraTimePrice = 0;
    BoosterPriceController::FreezePrice = BoosterPriceController::GrowthPrice = 0;
    BoosterPriceController::MagnetPrice = BoosterPriceController::CompassPrice = 0;
    BoosterPriceController::ShieldPrice = 0;
}};

// A missing key, a string such as "1900" or a fraction such as 1900.5 gives 0, which CheckValid
// then rejects.
int Member(const engine::OrderedJson& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}
}  // namespace

void BoosterPriceController::SetDefault() {
    LightningPrice = 1900;
    ExtraTimePrice = 1900;
    FreezePrice = 900;
    GrowthPrice = 1500;
    MagnetPrice = 3750;
    CompassPrice = 1900;
    ShieldPrice = 1000;
}

void BoosterPriceController::LoadPrice(const std::string& text) {
    if (text.empty()) return SetDefault();
    auto j = engine::Json::Parse(text);
    if (!j || !j->is_object()) {
        engine::Log::Error("BoosterPriceController: BoosterPrice is not a JSON object");
        return SetDefault();
    }
    LightningPrice = Member(*j, "Lightning");
    ExtraTimePrice = Member(*j, "ExtraTime");
    FreezePrice = Member(*j, "Freeze");
    GrowthPrice = Member(*j, "Growth");
    MagnetPrice = Member(*j, "Magnet");
    CompassPrice = Member(*j, "Compass");
    ShieldPrice = 1000;  // no remote member
    // The fields are already overwritten here, so a failure must restore them all: with Lightning
    // 2000 but no Magnet, MagnetPrice is 0 and LightningPrice ends at 1900, not 2000.
    for (int p : {LightningPrice, ExtraTimePrice, FreezePrice, GrowthPrice, MagnetPrice, CompassPrice})
        if (!CheckValid(p)) return SetDefault();
}

}  // namespace game
