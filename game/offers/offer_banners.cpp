/*
 * Keeps a list of the banner places on screen and builds, fills, shows or hides the banner in
 * each. A place enters the list through the port's Attach, and RefreshBanners later goes over the
 * places of one offer. Both end in the same refresh, which reads the offer's manager anew, so it
 * can be repeated at any time.
 */
#include "game/offers/offer_banners.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/static_reset.h"
#include "engine/ui/selectable.h"
#include "game/offers/offer_fx.h"
#include "game/offers/offer_plugins.h"
#include "game/offers/zantor/zantor_views.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/offer_banner_place.h"

namespace OfferPlugins {

namespace {

// The Refs do not keep a place alive: entries whose place is gone turn null and are erased before
// the list is used.
std::vector<engine::Ref<game::OfferBannerPlace>>& Places() {
    static std::vector<engine::Ref<game::OfferBannerPlace>> places;
    static engine::StaticReset reset{[] { places.clear(); }};
    return places;
}

void Refresh(game::OfferBannerPlace& p) {
    // Stays -1, which hides the banner, when the offer has no manager, is not running or has an
    // unknown name.
    int code = -1;
    const ZantorPlugin::DealDetailDto* deal = nullptr;
    std::string price;
    if (p.offer == "Zantor") {
        if (ZantorManager* m = engine::FindObjectOfType<ZantorManager>(); m && m->HasZantor()) {
            code = m->GetUIPositionCode();
            deal = m->GetMatchDealDetail() ? &*m->GetMatchDealDetail() : nullptr;
            price = m->GetDealPriceToShow();
        }
    } else if (p.offer == "Glimmet") {
        if (GlimmetManager* m = engine::FindObjectOfType<GlimmetManager>(); m && m->HasGlimmet())
            code = m->GetUIPositionCode();
    }
    const bool visible = BannerVisible(code, p.place);
    engine::Transform* t = p.transform()->Find("Banner");
    engine::GameObject* banner = t ? t->gameObject() : nullptr;
    // Built the first time it has to be seen; a place whose offer never shows gets no banner. The
    // click listener is added in this branch so that later refreshes do not add another.
    if (!banner && visible) {
        // Made once per place, then only refilled.
        engine::Ref<engine::GameObject> built =
            game::LayoutBuilder::Build("Layouts/" + p.offer + "Banner", p.transform());
        banner = built.get();
        if (banner && p.offer == "Glimmet")
            if (engine::Transform* b = banner->transform()->Find("openButton"))
                if (auto* button = b->gameObject()->GetComponent<engine::Button>())
                    button->onClick.AddListener([] {
                        if (GlimmetManager* m = engine::FindObjectOfType<GlimmetManager>()) m->OnGlimmetBtnClick();
                    });
    }
    if (!banner) return;
    if (deal)
        if (auto* view = banner->GetComponent<ZantorPlugin::ZantorBanner>()) view->SetData(*deal, price);
    if (banner->activeSelf() != visible) banner->SetActive(visible);
    // The banner's light turns while its offer is on.
    if (auto* light = banner->GetComponent<BannerLightRotator>()) {
        // The callback keeps its own copy of the name, since it can be called long after this
        // refresh has returned.
        const std::string offer = p.offer;
        light->isAvailable = [offer] {
            if (offer == "Zantor") {
                ZantorManager* m = engine::FindObjectOfType<ZantorManager>();
                return m && m->HasZantor();
            }
            GlimmetManager* m = engine::FindObjectOfType<GlimmetManager>();
            return m && m->HasGlimmet();
        };
        if (visible) light->Init();
    }
}

class BannerPort : public game::OfferBannerPort {
  public:
    void Attach(game::OfferBannerPlace& p) override {
        auto& places = Places();
        std::erase_if(places, [](const engine::Ref<game::OfferBannerPlace>& r) { return !r; });
        // Attaching the same place twice keeps one entry but still refreshes it.
        if (std::none_of(places.begin(), places.end(), [&p](const auto& r) { return r.get() == &p; }))
            places.emplace_back(&p);
        Refresh(p);
    }
};

}  // namespace

bool BannerVisible(int code, int place) {
    if (code < 0) return false;
    // In the shop any running offer shows. Elsewhere an offer with the out-of-box position shows,
    // and one with another position does not.
    return place == game::OfferBannerPlace::Shop || code == game::OfferBannerPlace::OutOfBox;
}

std::unique_ptr<game::OfferBannerPort> MakeBannerPort() { return std::make_unique<BannerPort>(); }

void RefreshBanners(const std::string& offer) {
    auto& places = Places();
    std::erase_if(places, [](const engine::Ref<game::OfferBannerPlace>& r) { return !r; });
    // Goes over a copy, because a refresh can build a layout, and a place attached meanwhile would
    // change the list under the loop.
    for (const auto& r : std::vector<engine::Ref<game::OfferBannerPlace>>(places))
        if (r && r->offer == offer) Refresh(*r);
}

}  // namespace OfferPlugins
