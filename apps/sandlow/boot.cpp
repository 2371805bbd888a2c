#include "apps/sandlow/boot.h"

#include <filesystem>

#include "apps/sandlow/demo_scene.h"
#include "apps/sandlow/key_steering.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/data_folder.h"
#include "game/analytics/analytics_startup.h"
#include "game/core/config/cheat_keys.h"
#include "game/features/missionpass/mission_pass_purchase.h"
#include "game/home/state_home.h"
#include "game/level/game_ref_manager.h"
#include "game/level/hole_equipment.h"
#include "game/level/screens/level_screens.h"
#include "game/offers/sync_to_main.h"
#include "game/shop/shop_screens.h"
#include "game/startup/port_wiring.h"
#include "game/startup/scene_loading.h"
#include "game/startup/scene_services.h"
#include "game/startup/startup_scenes.h"
#include "services/core/service_settings.h"

namespace sandlow {

bool Boot(const AppOptions& options, std::string& error) {
    (void)error;
    // The engine log goes to stderr and to the data folder's log file.
    std::error_code ec;
    std::filesystem::create_directories(engine::DataFolder::Root(), ec);
    if (!ec) engine::Log::SetFile(engine::DataFolder::Root() + "/sandlow.log");
    // The stand-in services' network state (e.g. offline) holds from the first frame.
    services::ServiceSettings::ApplyNetwork();
    // The ports lower folders ask through, before anything asks.
    game::WireGamePorts();
    game::AnalyticsStartup::Install();
    // The store starts with the game; purchases paid but not granted by an earlier run are granted then.
    MissionPass::MissionPassPurchase::RegisterGrant();
    FerrowPlugin::FerrowSyncToMain::RegisterPaidGrants();
    ZantorPlugin::ZantorSyncToMain::RegisterPaidGrants();
    GlimmetPlugin::GlimmetSyncToMain::RegisterPaidGrants();
    ZantorPlugin::ZantorSyncToMain::DeveloperStart() = options.devOffers;
    game::ShopStartup::Install();
    game::LevelScreens::Register();
    RegisterDemoScene();
    game::StateHome::developerKeys = options.devPowerUps;
    // The level's developer keys (C+D wins, C+O leaves one second) count from the real start path too.
    game::GameRefManager::developerCheats = options.devPowerUps;
    game::CheatKeys::SetDeveloperRun(options.developerRun);
    if (options.level) {
        // The main scene's services (clips, bundles, clock, probe, remote configuration, lives), until it exists.
        game::SceneServices::Place();
        // The level's world with the hole's power-ups, its visual and the in-level page.
        game::HoleEquipment::RegisterEquippedGameplayScene(*options.level - 1, options.devPowerUps);
        game::GameRefManager::developerCheats = options.devPowerUps;
        game::LevelScreens::Install();
        KeySteering::Install();
        engine::SceneManager::LoadScene("Gameplay");
        return true;
    }
    if (!options.sample.empty()) {
        // The clock, remote values and bundles the social client reads; the scene itself is the sample's
        // (registered by the program once the name was checked).
        game::SceneServices::Place();
        game::RegisterStartupScreens();  // the layout readers (input fields, sliders) the samples' windows use
        engine::SceneManager::LoadScene("Sample");
        return true;
    }
    if (options.demo) {
        engine::SceneManager::LoadScene("Demo");
        return true;
    }
    // As on a phone: splash, buffer, main (with the loading popup), the gameplay scene under it.
    game::RegisterStartupScenes();
    KeySteering::Install();
    engine::SceneManager::LoadScene(game::StartupScenes::kSplash);
    return true;
}

}  // namespace sandlow
