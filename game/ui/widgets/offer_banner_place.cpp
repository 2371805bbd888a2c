/*
 * Banner places report to one shared port when enabled; the base port draws nothing and logs a
 * single warning naming the first offer that asked.
 */
#include "game/ui/widgets/offer_banner_place.h"

#include "engine/core/log.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

void OfferBannerPlace::OnEnable() { OfferBannerPort::Get().Attach(*this); }

void OfferBannerPlace::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<OfferBannerPlace>();
    ctx.Read(fields, "offer", p->offer);
    ctx.Read(fields, "place", p->place);
}

void OfferBannerPort::Attach(OfferBannerPlace& p) {
    static bool logged = false;
    static engine::StaticReset forget{[] { logged = false; }};
    if (logged) return;
    logged = true;
    engine::Log::Warning("OfferBannerPort: no offers installed; the banner place of " + p.offer + " stays empty");
}

OfferBannerPort& OfferBannerPort::Get() {
    (void)&reset_;
    // Creates the base port on first use when none was installed, so `OnEnable` can dereference
    // the result without a check.
    if (!installed_) installed_ = std::make_unique<OfferBannerPort>();
    return *installed_;
}

}  // namespace game
