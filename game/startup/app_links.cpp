/*
 * Ties the address record to its asset keys and loads it on first use, with the struct's own
 * defaults as the fallback.
 */
#include "game/startup/app_links.h"

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace game {

const engine::RecordFields<AppLinks>& AppLinks::Fields() {
    // A member without an entry here is not read from the asset and keeps its default.
    static const engine::RecordFields<AppLinks> f{engine::Field("supportEmail", &AppLinks::supportEmail),
                                                  engine::Field("privacyEmail", &AppLinks::privacyEmail),
                                                  engine::Field("privacyPolicyUrl", &AppLinks::privacyPolicyUrl),
                                                  engine::Field("storeWebAddress", &AppLinks::storeWebAddress)};
    return f;
}

const AppLinks& AppLinks::Get() {
    // The static runs the loader once, so the warning appears at most once.
    static const AppLinks links = [] {
        if (auto loaded = engine::Resources::Load<AppLinks>("Settings/AppLinks")) return *loaded;
        engine::Log::Warning("AppLinks: Settings/AppLinks is missing, using the built-in addresses");
        return AppLinks{};
    }();
    return links;
}

}  // namespace game
