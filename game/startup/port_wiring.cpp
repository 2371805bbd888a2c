#include "game/startup/port_wiring.h"

#include <memory>

#include "game/home/screen/home_offer_port.h"
#include "game/home/screen/shop_offer_port.h"
#include "game/level/screens/level_offer_port.h"
#include "game/offers/offer_banners.h"
#include "game/offers/sync_to_main.h"
#include "game/social/profile/profile_home_port.h"
#include "game/startup/live_events_startup.h"
#include "game/startup/mission_pass_startup.h"
#include "game/tools/samples/pass_demo.h"
#include "game/ui/widgets/offer_banner_place.h"

namespace game {

void WireGamePorts() {
    // The home screen's offers: the shop's piggy bank and offers, and the offer plug-ins.
    HomeOfferPort::Install(std::make_unique<ShopOfferPort>());
    OfferPluginHomePort::Install(OfferPlugins::MakeHomePort());
    LevelOfferPort::Install(OfferPlugins::MakeLevelPort());
    OfferBannerPort::Install(OfferPlugins::MakeBannerPort());
    WireAnalyticsPorts();
    WireDataPorts();
    WireLevelPorts();
    WireScreenPorts();
    WireShopPorts();
    // The home screen's leaderboard and profile questions.
    SocialHomePort::Install(std::make_unique<Plexa::ProfileHomePort>());
    Plexa::ProfileScreens::Install();
    // The pass demo sample builds the pass's and the live events' layouts.
    samples::PassDemoPort::Get().registerScreens = [] {
        LiveEventsStartup::RegisterScreens();
        MissionPassStartup::RegisterScreens();
    };
}

}  // namespace game
