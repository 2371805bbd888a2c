#include "game/startup/live_events_startup.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tools/game_trace.h"
#include "game/features/tournament/glue/tournament_glue.h"
#include "game/features/tournament/tournament_banner.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/features/tournament/tournament_screens.h"
#include "game/features/winstreak/ge_personal_win_streak_game_event.h"
#include "game/features/winstreak/win_streak_game_hooks.h"
#include "game/home/screen/live_events_home_port.h"
#include "game/home/screen/tournament_home_port.h"
#include "game/home/screen/win_streak_home_port.h"
#include "game/home/state_home.h"
#include "game/level/screens/tournament_level_port.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/liveevents/game_event_floating_reward.h"
#include "game/liveevents/game_event_grid_layout.h"
#include "game/liveevents/game_event_loading_panel.h"
#include "game/liveevents/game_event_manager.h"
#include "game/liveevents/game_event_popup.h"
#include "game/liveevents/game_event_tooltip.h"
#include "game/liveevents/reward_item.h"
#include "game/liveevents/sample/sample_game_event.h"
#include "game/liveevents/time_server_manager.h"
#include "game/offers/sync_to_main.h"
#include "game/startup/live_events_adapters.h"
#include "game/startup/mission_pass_startup.h"
#include "game/startup/startup_scenes.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/state_manager.h"
#include "services/core/service_port.h"
#include "services/remote_config/remote_config.h"

namespace game {

namespace {

// What the home screen tells the live events and reads of them.
class HomeLiveEvents : public LiveEventsHomePort {
  public:
    void OnEnterHome(int count) override {
        GameEventManager* m = GameEventManager::I();
        if (!m) return;
        m->OnEnterHome(count);
        // The events with rewards to show on their home buttons take their turn, one after another.
        m->CheckRewardsOnButtonAtHome([] { engine::GameTrace::Emit("live_event_home_rewards_done", {}); });
    }
    bool IsClaimAllAnimating() override { return GameEventClaimAllReward::IsAnimating(); }
};

template <typename T>
T* PlaceOnce(const char* name) {
    if (T* existing = engine::FindObjectOfType<T>()) return existing;
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<T>();
}

// The tournament: its data manager, its event and its slot among the home screen's left-hand buttons.
void PlaceTournament(GameEventManager* manager, StateHome* home) {
    engine::GameObject* go = engine::GameObject::Create("TournamentGameEvent", manager->transform());
    auto* data = go->AddComponent<Tournament::TournamentDataManager>();
    auto* tournament = go->AddComponent<Tournament::TournamentGameEvent>();
    data->gameEvent = tournament;
    manager->AddEvent(tournament);
    engine::Transform* column = home && home->leftBtnsParentRect ? home->leftBtnsParentRect.get() : nullptr;
    if (engine::GameObject* slot = LayoutBuilder::Build("Layouts/TournamentHomeSlot", column))
        tournament->InHomeButton = slot;
    else
        engine::Log::Error("LiveEventsStartup: the tournament's home slot builds nothing");
    // The join banner shows over the home view (the developer panel asks for it).
    if (home)
        home->gameObject()->AddComponent<Tournament::TournamentBannerManager>()->spawnPosition = home->transform();
    Tournament::TournamentHomePort::Install(Tournament::MakeHomePort());
    TournamentLevelPort::Fill(Tournament::MakeLevelPort());
    Tournament::InstallTournamentHooks();
}

}  // namespace

void LiveEventsStartup::RegisterScreens() {
    if (LayoutBuilder::HasComponent("GameEventClaimAllReward")) return;
    RegisterLayoutComponent<StateGameEventSystem>("StateGameEventSystem");
    LayoutBuilder::RegisterComponent("GameEventPopupManager",
                                     [](engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
                                         go->AddComponent<GameEventPopupManager>();
                                     });
    RegisterLayoutComponent<GameEventClaimAllReward>("GameEventClaimAllReward");
    RegisterLayoutComponent<GameEventFloatingReward>("GameEventFloatingReward");
    RegisterLayoutComponent<GameEventFloatingRewardItem>("GameEventFloatingRewardItem");
    RegisterLayoutComponent<RewardItem>("RewardItem");
    RegisterLayoutComponent<GameEventToolTip>("GameEventToolTip");
    RegisterLayoutComponent<GameEventGridLayoutGroup>("GameEventGridLayoutGroup");
    RegisterLayoutComponent<GameEventLoadingPanel>("GameEventLoadingPanel");
    RegisterLayoutComponent<SampleEventPopup>("SampleEventPopup");
    RegisterLayoutComponent<SampleEventHomeNode>("SampleEventHomeNode");
    PersonalWinStreak::WinStreakStartup::RegisterScreens();
    const std::string folder = GameEventElement::kDefaultPrefabFolder;
    for (const char* name : {"GE_Popup", "GE_RewardItem", "GE_FloatingRewardItem", "GE_ToolTip"})
        LayoutBuilder::RegisterTemplate(folder + "/" + name + "_Variant", std::string("Layouts/") + name);
    Tournament::RegisterTournamentScreens();
}

void LiveEventsStartup::Place(const MainShell& shell) {
    RegisterScreens();
    // Clock and store serve the whole run.
    PlaceOnce<TimeServer::TimeServerManager>("TimeServerManager");
    PlaceOnce<GameEventPlayerPrefsManager>("GameEventPlayerPrefsManager");

    // The host first, so the events find it from their first question.
    engine::GameObject::Create("CustomGameEventDelegate")->AddComponent<CustomGameEventDelegate>();

    // The popup on the game's stack that carries the live-event popups.
    if (engine::GameObject* system = LayoutBuilder::Build("Layouts/StateGameEventSystem")) {
        auto* popup = system->GetComponent<StateGameEventSystem>();
        if (popup && shell.popups) shell.popups->AddPopup(PopupID::GameEventSystem, popup);
        if (GameEventPopupManager* popups = GameEventPopupManager::I()) {
            popups->ShowGameEventPopup.Subscribe([] {
                if (StateGameEventSystem* s = StateGameEventSystem::instance())
                    if (!s->IsVisible()) s->ShowState();
            });
            popups->HideGameEventPopup.Subscribe([] {
                if (StateGameEventSystem* s = StateGameEventSystem::instance())
                    if (s->IsVisible()) s->HideState();
            });
        }
    }
    LayoutBuilder::Build("Layouts/GameEventClaimAllReward");
    if (!LayoutBuilder::Build("Layouts/GE_LoadingPanel"))
        engine::Log::Error("LiveEventsStartup: the wait panel builds nothing");
    LayoutBuilder::Build("Layouts/GameEventFloatingReward");

    // The manager with its adapters and registry; bound when it wakes.
    engine::GameObject* managerObject = engine::GameObject::Create("GameEventManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameEventManager>();
    manager->IAPAdapter = managerObject->AddComponent<GEIAP_TamselLibsAdapter>();
    manager->VibrateAdapter = managerObject->AddComponent<GEVibrate_TamselLibsAdapter>();
    manager->AudioAdapter = managerObject->AddComponent<GEAudio_TamselLibsAdapter>();
    manager->SocialAdapter = managerObject->AddComponent<GESocial_PlexaAdapter>();
    // The race's names and countries come from the signed-in player's document and the boards around them.
    GESocial_PlexaAdapter::ConnectSocialLayer();
    managerObject->AddComponent<GameEventToolTipLoader>();
    engine::GameObject* sampleObject = engine::GameObject::Create("SampleGameEvent", managerObject->transform());
    auto* sample = sampleObject->AddComponent<SampleGameEvent>();
    manager->AddEvent(sample);

    // The sample's node among the home screen's right-hand buttons.
    StateHome* home = shell.registry ? shell.registry->StateHome.get() : nullptr;
    engine::Transform* buttons = home && home->rightBtnsParentRect ? home->rightBtnsParentRect.get() : nullptr;
    if (engine::GameObject* node = LayoutBuilder::Build("Layouts/GE_SampleHomeButton", buttons)) {
        node->SetActive(false);
        sample->InHomeButton = node;
    } else {
        engine::Log::Error("LiveEventsStartup: the sample event's home node builds nothing");
    }
    // The mission pass and its button.
    MissionPassStartup::Place(shell, managerObject, manager);
    // The personal win streak: its data manager, its event and its home button's holder.
    PersonalWinStreak::WinStreakStartup::Place(
        manager, managerObject, home && home->leftBtnsParentRect ? home->leftBtnsParentRect.get() : buttons);
    PersonalWinStreak::WinStreakHomePort::Install(PersonalWinStreak::WinStreakStartup::MakeHomePort());
    PlaceTournament(manager, home);
    // The win streak makes the tournament's board again when its stored data is missing.
    WinStreakTournamentPort::Get() = {.CheckIfExistLeaderboardData =
                                          [] {
                                              auto* t = Tournament::TournamentDataManager::I();
                                              return !t || t->CheckIfExistLeaderboardData();
                                          },
                                      .ResetWhenLeaderboardDataInvalid =
                                          [] {
                                              if (auto* t = Tournament::TournamentDataManager::I())
                                                  t->ResetWhenLeaderboardDataInvalid();
                                          }};
    managerObject->SetActive(true);

    // The chain offer reads its season from the live-event list; its button sits with the home's left buttons.
    FerrowPlugin::FerrowSyncToMain::Place(home && home->leftBtnsParentRect ? home->leftBtnsParentRect.get() : nullptr);
    // The deal's screens; nothing starts the deal unless the developer switch is on.
    ZantorPlugin::ZantorSyncToMain::Place(home && home->rightBtnsParentRect ? home->rightBtnsParentRect.get()
                                                                            : nullptr);
    // The pick offer's screens, started by the same developer switch.
    GlimmetPlugin::GlimmetSyncToMain::Place(home && home->rightBtnsParentRect ? home->rightBtnsParentRect.get()
                                                                              : nullptr);

    LiveEventsHomePort::Install(std::make_unique<HomeLiveEvents>());
}

}  // namespace game

namespace game {

void LiveEventsStartup::UseDemoEvent() {
    auto& remote = services::ServicePort<services::IRemoteConfig>::Get();
    remote.SetDefaultsAsync(engine::OrderedJson{
        {"GameEvent", R"({"events":[{"key":"SampleEvent","type":"sampleevent"}]})"},
        {"SampleEvent",
         R"({"enable":true,"startDate":"2024-01-01","loop":{"type":"day","value":7,"delay":0},"title":"Sample Event",)"
         R"("rewards":[{"name":"Coin","quantity":100},{"name":"Freeze","quantity":2},{"name":"Coin","quantity":50},)"
         R"({"name":"HeartTime","quantity":90}]})"}});
    GameEventManager::FetchConfig();
    if (GameEventManager* m = GameEventManager::I()) m->OnEnterHome(1);
}

}  // namespace game
