#pragma once
// The deal's and the pick's banners at the game's banner places. A banner is built once per place, refilled at
// every refresh, and shown while its offer is available: in the shop always, in the out-of-box and time-up screens
// only when the offer's position is the out-of-box one (with the time-up position those screens open the popup).
#include <memory>
#include <string>

#include "game/ui/widgets/offer_banner_place.h"

namespace OfferPlugins {

// The banner places' answers (start-up installs them).
std::unique_ptr<game::OfferBannerPort> MakeBannerPort();
// Refills and shows or hides every banner of `offer` ("Zantor", "Glimmet").
void RefreshBanners(const std::string& offer);
// Whether a banner of an offer with position `code` shows at `place` (-1: no offer).
bool BannerVisible(int code, int place);

}  // namespace OfferPlugins
