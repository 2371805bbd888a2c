/*
 * Turns the remote price text into the static price fields, which hold either six accepted remote
 * prices or the full default set, never a mix. LoadPrice reads each member through Member, which
 * maps every unusable value to 0, and a single check afterwards decides whether the set stays.
 */
#include "game/data/booster_price_controller.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/json_record.h"

namespace game {
namespace {
engine::StaticReset reset{[] { BoosterPriceController::SetDefault(); }};

int Member(const engine::OrderedJson& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return 0;
    long long v = it->get<long long>();
    // The range is checked on the wide value, before the cast to int could change it.
    return v > 0 && v <= 1000000000 ? static_cast<int>(v) : 0;  // out of range counts as invalid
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
    // The fields are already overwritten here, so one bad member must undo them all: a Freeze sent
    // as the text "900" reads as 0 and brings back the defaults.
    for (int p : {LightningPrice, ExtraTimePrice, FreezePrice, GrowthPrice, MagnetPrice, CompassPrice})
        if (!CheckValid(p)) {
            engine::Log::Warning(
                "BoosterPriceController: BoosterPrice holds a missing or invalid price, using defaults");
            return SetDefault();
        }
}

}  // namespace game
