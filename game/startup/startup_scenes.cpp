/*
 * Builds the splash, buffer, main and gameplay scenes in code, out of layout files and service
 * objects. RegisterStartupScenes ties each scene's index to its build function, which runs when
 * that scene is loaded. Layouts name their components by string, so the component readers have to
 * be registered before a layout that uses them is built; the splash and the main shell both see to
 * that first. The main scene then builds its shell of views, bars and managers, and passes it to
 * the later steps, which add popups, services, live events and the social layer. Much of the order
 * in the main scene matters, because later steps look up objects that earlier ones made.
 */
#include "game/startup/startup_scenes.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/att_controller.h"
#include "game/analytics/event_tracking_helper.h"
#include "game/analytics/firebase_messaging.h"
#include "game/core/config/dev_setting.h"
#include "game/data/game_data.h"
#include "game/features/winstreak/win_streak_game_hooks.h"
#include "game/home/coin_display_controller.h"
#include "game/home/home_screens.h"
#include "game/home/state_home.h"
#include "game/level/game_ref_manager.h"
#include "game/level/gameplay_scene.h"
#include "game/level/hole_equipment.h"
#include "game/level/screens/level_rating_port.h"
#include "game/social/mail/social_mail_layer.h"
#include "game/social/profile/profile_home_port.h"
#include "game/social/teams/team_screens.h"
#include "game/startup/fps_and_resolution_controller.h"
#include "game/startup/live_events_startup.h"
#include "game/startup/loading_info_controller.h"
#include "game/startup/main_scene_wiring.h"
#include "game/startup/no_internet_controller.h"
#include "game/startup/notification_controller.h"
#include "game/startup/port_wiring.h"
#include "game/startup/rating.h"
#include "game/startup/scene_loading.h"
#include "game/startup/scene_services.h"
#include "game/startup/social_startup.h"
#include "game/startup/state_force_update.h"
#include "game/startup/state_loading.h"
#include "game/startup/tracking_prompts.h"
#include "game/startup/ump_manager.h"
#include "game/startup/view_tracer.h"
#include "game/startup/weekly_startup.h"
#include "game/tools/cheat_panel.h"
#include "game/tools/cheat_to_level.h"
#include "game/tools/player_prefs_editor.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_audit.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/state_setting.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/widget_layouts.h"

namespace game {

using engine::GameObject;
using nlohmann::json;

namespace {

// Appends the texts of the optional "tips" field to the given list. A missing field leaves the
// list as it was, and a field that is not an array is reported through the layout context. Entries
// that are not strings are skipped without a report: ["a", 3, "b"] adds "a" and "b".
void ReadTips(const json& fields, LayoutContext& ctx, std::vector<std::string>& out) {
    auto it = fields.find("tips");
    if (it == fields.end()) return;
    if (!it->is_array()) {
        ctx.FieldError("tips", "a list of texts");
        return;
    }
    for (const json& tip : *it)
        if (tip.is_string()) out.push_back(tip.get<std::string>());
}

// Teaches the layout builder the components of the start-up screens. A reader adds its component
// to the object, copies the plain fields and then links the other parts through setters. The
// quoted names are what the layout files use, so renaming one here means changing the layouts too.
void RegisterReaders() {
    LayoutBuilder::RegisterComponent("LoadingInfoController", [](GameObject* go, const json& f, LayoutContext& ctx) {
        auto* c = go->AddComponent<LoadingInfoController>();
        ctx.Read(f, "updateOnAwake", c->updateOnAwake);
        ReadTips(f, ctx, c->tipsList);
        ctx.Part<engine::RectTransform>(f, "slider", c, [c](engine::RectTransform* r) { c->slider = r; });
        ctx.Part<engine::Text>(f, "percentText", c, [c](engine::Text* t) { c->percentText = t; });
        // The layout key and the member differ here: "tip" is the text object that shows a tip,
        // while "tips", read above, is the list of texts to show.
        ctx.Part<engine::Text>(f, "tip", c, [c](engine::Text* t) { c->launchingTipTMP = t; });
    });
    LayoutBuilder::RegisterComponent("SplashLoading", [](GameObject* go, const json& f, LayoutContext& ctx) {
        auto* c = go->AddComponent<SplashLoading>();
        ctx.Read(f, "MaxPercent", c->MaxPercent);
        ctx.Read(f, "MaxTime", c->MaxTime);
        ctx.Part<LoadingInfoController>(f, "bar", c, [c](LoadingInfoController* b) { c->loadingInfoController = b; });
    });
    LayoutBuilder::RegisterComponent("StateLoading", [](GameObject* go, const json& f, LayoutContext& ctx) {
        auto* c = go->AddComponent<StateLoading>();
        ReadGamePopupFields(c, f, ctx);
        ctx.Read(f, "minWaiting", c->minWaiting);
        ctx.Part<LoadingInfoController>(f, "bar", c, [c](LoadingInfoController* b) { c->loadingInfoController = b; });
        ctx.Part<GameObject>(f, "loadingFigure", c, [c](GameObject* g) { c->loadingFigure = g; });
        ctx.Part<ATTController>(f, "attController", c, [c](ATTController* a) { c->attController = a; });
    });
    LayoutBuilder::RegisterComponent("ATTController", [](GameObject* go, const json& f, LayoutContext& ctx) {
        auto* c = go->AddComponent<ATTController>();
        ctx.Read(f, "bounceInDuration", c->bounceInDuration);
        ctx.Part<engine::RectTransform>(f, "moveablePanel", c, [c](engine::RectTransform* r) { c->moveablePanel = r; });
        // The part is hidden as soon as it is linked, so the panel starts without it whatever
        // state the layout gave it.
        ctx.Part<GameObject>(f, "AskingShowNativePart", c, [c](GameObject* g) {
            c->AskingShowNativePart = g;
            g->SetActive(false);
        });
        ctx.Part<engine::Button>(f, "nextButton", c, [c](engine::Button* b) {
            c->nextButton = b;
            engine::Ref<ATTController> panel(c);
            // The click handler keeps a checked reference to the panel, because the button could
            // still be clicked after the panel has been destroyed.
            b->onClick.AddListener([panel] {
                if (panel) panel->OnAllowClicked();
            });
        });
    });
    RegisterLayoutComponent<StateForceUpdate>("StateForceUpdate");
    RegisterLayoutComponent<StateRating>("StateRating");
    RegisterLayoutComponent<PolicyController>("PolicyController");
    RegisterLayoutComponent<PopupAttAsking>("PopupAttAsking");
    RegisterLayoutComponent<PopupAllowTracking>("PopupAllowTracking");
    LayoutBuilder::RegisterComponent("InputField", [](GameObject* go, const json& f, LayoutContext& ctx) {
        auto* field = go->AddComponent<engine::InputField>();
        ctx.Read(f, "multiLine", field->multiLine);
        ctx.Read(f, "characterLimit", field->characterLimit);
        ctx.Part<engine::Text>(f, "textComponent", field, [field](engine::Text* t) { field->textComponent = t; });
        ctx.Part<engine::Text>(f, "placeholder", field, [field](engine::Text* t) { field->placeholder = t; });
    });
    LayoutBuilder::RegisterComponent("Slider", [](GameObject* go, const json& f, LayoutContext& ctx) {
        auto* slider = go->AddComponent<engine::Slider>();
        ctx.Read(f, "minValue", slider->minValue);
        ctx.Read(f, "maxValue", slider->maxValue);
        ctx.Read(f, "wholeNumbers", slider->wholeNumbers);
        ctx.Part<engine::RectTransform>(f, "fillRect", slider,
                                        [slider](engine::RectTransform* r) { slider->fillRect = r; });
        ctx.Part<engine::RectTransform>(f, "handleRect", slider,
                                        [slider](engine::RectTransform* r) { slider->handleRect = r; });
    });
    // The developer's panel of the settings popup (it removes itself outside a developer run).
    RegisterLayoutComponent<CheatPanel>("CheatPanel");
    RegisterLayoutComponent<CheatToLevel>("CheatToLevel");
    RegisterLayoutComponent<SuperCheatPanel>("SuperCheatPanel");
    // The first text is the name under which the object is requested, the second the layout it is
    // built from.
    LayoutBuilder::RegisterTemplate("Cheat/SuperCheatPanel", "Layouts/SuperCheatPanel");
    RegisterLayoutComponent<PlayerPrefsEditor>("PlayerPrefsEditor");
    // The popups built on their first request (assets/PopupConfig/DynamicPopupConfigs.json).
    LayoutBuilder::RegisterTemplate("Popups/PopupRating", "Layouts/PopupRating");
    LayoutBuilder::RegisterTemplate("Popups/PopupAttAsking", "Layouts/PopupAttAsking");
    LayoutBuilder::RegisterTemplate("Popups/PopupAllowTracking", "Layouts/PopupAllowTracking");
    // The settings popup: its close button closes it (the social layer fills the rest of it).
    LayoutBuilder::RegisterComponent("StateSetting", [](GameObject* go, const json& f, LayoutContext& ctx) {
        // PlaceSocialPopUps registers StateSettingSocial under this same component name, so a
        // change to this reader should be compared with that one.
        auto* popup = go->AddComponent<StateSetting>();
        ReadGamePopupFields(popup, f, ctx);
        ctx.Part<engine::Button>(f, "buttonClose", popup, [popup](engine::Button* b) {
            engine::Ref<StateSetting> self(popup);
            b->onClick.AddListener([self] {
                // The popup's id is read at the moment of the click and not when the layout is
                // read, so an id assigned after building is still the one used. Both the popup and
                // the popup manager are checked, since either may have gone by then.
                if (self && PopupManager::I()) PopupManager::I()->ClosePopup(self->id);
            });
        });
    });
    LayoutBuilder::RegisterTemplate("Popups/PopupSettings", "Layouts/PopupSettings");
    // A fallback: RegisterStartupScreens runs RegisterHomeScreens before these readers, and a
    // "StateHome" reader registered by then is kept. This simple one, which reads just the view
    // fields, fills in when there is none.
    if (!LayoutBuilder::HasComponent("StateHome"))
        LayoutBuilder::RegisterComponent("StateHome", [](GameObject* go, const json& f, LayoutContext& ctx) {
            ReadGameViewFields(go->AddComponent<StateHome>(), f, ctx);
        });
}

}  // namespace

namespace {
// The pause popup's Rate Us reaches the rating flow.
class RatingPort : public LevelRatingPort {
  public:
    void Rate() override { RatingCotroller::Rate(); }
};
}  // namespace

// Called by more than one scene builder in a run, so it has to stand repetition. The calls above
// the guard are repeated each time; only the readers of this unit are held back by it.
void RegisterStartupScreens() {
    LevelRatingPort::Install(std::make_unique<RatingPort>());
    static bool done = false;
    RegisterScreenFramework();
    RegisterWidgetLayouts();
    WireGamePorts();
    RegisterHomeScreens();
    Plexa::ProfileScreens::Register();
    Plexa::MailScreens::Register();
    Plexa::TeamScreens::Register();
    // The win streak's parts sit on the level screens too (the time-up screen's warning).
    PersonalWinStreak::WinStreakStartup::RegisterScreens();
    // The flag alone is not enough: if the builder's registry has been emptied since,
    // "StateLoading" is gone and the readers must be registered again. The first call finds the
    // flag false and registers; a second call with the registry intact returns here.
    if (done && LayoutBuilder::HasComponent("StateLoading")) return;
    done = true;
    RegisterReaders();
}

// Builds the views, the bars and the managers object, then connects them and returns them
// together. A layout that fails to build leaves its pointer null and its block below is skipped,
// so callers must check the parts they use, as BuildMainScene does with the top bar.
MainShell BuildMainShell() {
    RegisterStartupScreens();
    MainShell shell;
    LayoutBuilder::Build("Layouts/ScreenShield");
    shell.views = LayoutBuilder::Build("Layouts/MainViews");
    shell.top = LayoutBuilder::Build("Layouts/TopBar");
    shell.bottom = LayoutBuilder::Build("Layouts/BottomBar");
    // The popup, state and view managers share this one object. BuildMainScene later hands the
    // same object to PlaceSocialManagers, which adds the social managers to it.
    shell.managers = GameObject::Create("Managers");
    shell.popups = shell.managers->AddComponent<PopupManager>();
    shell.registry = shell.managers->AddComponent<StateManager>();
    shell.managers->AddComponent<ScreenAudit>();
    ViewManager* views = shell.viewManager = shell.managers->AddComponent<ViewManager>();
    if (shell.views) {
        views->viewCanvas = shell.views->GetComponent<engine::Canvas>();
        struct Tab {
            const char* view;
            const char* button;
            ViewID id;
        };
        // Each row pairs a view's path in the views layout with its button's path in the bottom
        // bar. The names need not match: the mail view is opened by "Bar/Collection".
        for (Tab t : {Tab{"Views/ShopView", "Bar/Shop", ViewID::Shop}, Tab{"Views/HomeView", "Bar/Home", ViewID::Home},
                      Tab{"Views/LeaderboardView", "Bar/Leaderboard", ViewID::LeaderBoard},
                      Tab{"Views/TeamView", "Bar/Team", ViewID::Guild},
                      Tab{"Views/MailView", "Bar/Collection", ViewID::Mail}}) {
            auto* view = LayoutContext::FindIn<GameView<ViewID>>(shell.views, t.view);
            // A tab whose view is missing is left out entirely, so its button stays unconnected.
            if (!view) continue;
            // The view is registered before its button is looked up. A view without a button is
            // therefore still known to the view manager by its id; it merely has no tab to open
            // it.
            views->views.push_back({t.id, view});
            if (t.id == ViewID::Mail) views->mailBoxView = view;
            if (t.id == ViewID::Home) {
                views->homeView = view;
                // The view manager accepts any view as home, but the registry needs the StateHome
                // type, so it is set only when the cast succeeds.
                if (auto* home = dynamic_cast<StateHome*>(view)) shell.registry->StateHome = home;
            }
            auto* button = LayoutContext::FindIn<ViewButton>(shell.bottom, t.button);
            if (!button) continue;
            button->viewManager = views;
            button->content = view;
            views->viewButtons.emplace_back(button);
            // The home tab's button becomes the default one. If it was not found, no default is
            // set here.
            if (t.id == ViewID::Home) views->defaultButton = button;
        }
    }
    if (shell.bottom) {
        views->bot = shell.bottom->GetComponent<engine::Canvas>();
        views->bottomSelection = LayoutContext::FindIn<engine::RectTransform>(shell.bottom, "Bar");
        // The highlight is looked up inside the Home button, so the layout has to keep it there.
        views->highLightPnlRect = LayoutContext::FindIn<engine::RectTransform>(shell.bottom, "Bar/Home/Highlight");
    }
    if (shell.top) {
        views->top = shell.top->GetComponent<engine::Canvas>();
        WireCoinCounter(views, shell.top);
        WireSettingsButton(shell);
        views->coinAddIcon = LayoutContext::FindIn<GameObject>(shell.top, "Bar/Coin/Plus");
        views->buttonSettings = LayoutContext::FindIn<GameObject>(shell.top, "Bar/Settings");
    }
    // The helpers from here on receive the shell as a whole and run last, when its views, buttons
    // and bar references have been filled in.
    WireBars(shell);
    PlaceRewardFlyIn(shell);
    PlaceToolTip();
    PlaceFloatingRewards();
    return shell;
}

// Registration comes first, because the splash layout names components such as "SplashLoading"
// that the builder knows only through their readers.
void BuildSplashScene() {
    RegisterStartupScreens();
    LayoutBuilder::Build("Layouts/Splash");
}

// Does not register any readers itself. It relies on BuildSplashScene, or another caller of
// RegisterStartupScreens, having done so earlier in the run.
void BuildBufferScene() {
    // The buffer scene wears the splash's look, its bar where the splash left it, so no frame of the start is
    // blank; the splash's own progress routine stays behind with the splash scene.
    if (GameObject* look = LayoutBuilder::Build("Layouts/Splash"))
        if (auto* fake = look->GetComponent<SplashLoading>()) engine::DestroyImmediate(fake);
    // The loader sits on an object of its own, so it is created even when the splash layout builds
    // nothing.
    GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
}

void BuildMainScene() {
    // The developer switches wake first: the sound loader, the loading popup and home read them.
    DevSetting::Place();
    MainShell shell = BuildMainShell();
    ViewManager* views = shell.viewManager;
    // Gives the view manager the same scene index under which RegisterStartupScenes registers the
    // gameplay world; the two must stay the same constant.
    views->gameSceneBuildIndex = StartupScenes::kGameplay;
    if (GameObject* game = LayoutBuilder::Build("Layouts/GameView")) {
        // The game view comes from its own layout and has no tab in the bottom bar, so the tab
        // loop of BuildMainShell does not cover it and it is registered here.
        if (auto* view = game->GetComponent<GameView<ViewID>>()) {
            views->gameView = view;
            views->views.push_back({ViewID::Game, view});
        }
    }
    if (GameObject* loading = LayoutBuilder::Build("Layouts/PopupLoading"))
        shell.popups->AddPopup(PopupID::Loading, loading->GetComponent<GamePopup>());

    // The level controller wakes here: frame rate, multi-touch off, the audio service.
    GameObject::Create("GameRefManager")->AddComponent<GameRefManager>();
    // Clips (both lists), bundles, network clock, connectivity probe, remote configuration, lives.
    // The weekly reward table registers the timed-booster names before any service grants one.
    WeeklyStartup::PlaceRewardTable();
    SceneServices::Place();
    // Live events: manager, network clock, delegate, adapters, their screens.
    LiveEventsStartup::Place(shell);
    // Weekly challenge: hooks, fetch, dated events, manager, home button, its popups.
    WeeklyStartup::Place(shell);
    // Comes after SceneServices::Place, which has made the Heart object by this point if none
    // existed. Without a top bar there is nowhere to show the lives, and the step is skipped.
    if (shell.top) WireLivesCounter(views, shell.top);
    PlaceHomeCamera(views);
    GameObject::Create("UmpManager")->AddComponent<UmpManager>();
    GameObject::Create("NotificationController")->AddComponent<NotificationController>();

    // The force-update prompt asks the store once, when it is created with the scene.
    if (GameObject* update = LayoutBuilder::Build("Layouts/PopupForceUpdate"))
        shell.popups->AddPopup(PopupID::ForceUpdate, update->GetComponent<GamePopup>());
    // The policy view is reached through the registry and is not added to the popup manager, so it
    // has no popup id.
    if (GameObject* policy = LayoutBuilder::Build("Layouts/PolicyView"))
        shell.registry->policyController = policy->GetComponent<PolicyController>();
    GameObject* shellServices = GameObject::Create("AppShell");
    auto* tracer = shellServices->AddComponent<ZVViewTracer>();
    // Resource flows ask the view trail where they happen.
    auto* locations = shellServices->AddComponent<EventTracking::EventTrackingHelper>();
    // The two functions below are stored in another component and may be called after the tracer
    // has been destroyed. They then answer with an empty name and an empty list.
    engine::Ref<ZVViewTracer> trail(tracer);
    locations->viewTrail.view = [trail] { return trail ? trail->GetView() : std::string(); };
    locations->viewTrail.popups = [trail] { return trail ? trail->GetTraces() : std::vector<std::string>(); };
    shellServices->AddComponent<FpsAndResolutionController>();
    auto* banner = shellServices->AddComponent<NoInternetController>();
    // The controller lives on the shell object and not in the banner's layout, so it exists even
    // if the banner fails to build; its Top then stays unset.
    if (GameObject* top = LayoutBuilder::Build("Layouts/NoInternetBanner"))
        banner->Top = LayoutContext::FindIn<engine::CanvasGroup>(top, "Top");

    // The back-end start-up: its modules switch on one after another (crash reports, then push messaging).
    GameObject* backend = GameObject::Create("FirebaseInitManager");
    GameObject* crash = GameObject::Create("CrashlyticsInit", backend->transform());
    // The object is switched off before its component is added, so the module does not start up as
    // it is attached. The push object below is treated the same way, and each waits until it is
    // switched on.
    crash->SetActive(false);
    crash->AddComponent<CrashlyticsInit>();
    GameObject* push = GameObject::Create("FirebaseMessaging", backend->transform());
    push->SetActive(false);
    push->AddComponent<FirebaseMessaging>();
    // Added last, when both child objects already exist and are inactive, so the manager finds its
    // modules in place when it wakes.
    backend->AddComponent<FirebaseInitManager>();
    // Must follow the shell and its views: the social pop-ups look up the view manager, the home
    // view's left column, the team view's header and the home avatar to attach their buttons.
    // Whatever is missing at that moment is left out or passed on as null, and this call does not
    // come back to it.
    PlaceSocialManagers(shell.managers);
}

void BuildGameplayWorld() {
    // The world of the saved level; the level flow starts it (the loading popup, the pre-level popup).
    GameplayScene* scene = BuildGameplayScene(GameData::GetCurrentLevel(), false, {}, false);
    HoleEquipment::EquipScene(scene, GameRefManager::developerCheats);
    // The transition screen covers the switch from home into a level, so it lives outside the world that the home
    // side hides (the view manager gathers this scene's roots under its "GameSceneRoot").
    if (scene) {
        // The transition is searched for by name under the scene's own object. If there is none
        // the world is still complete, and nothing is carried over to the next scene load.
        if (engine::Transform* transition = scene->transform()->Find("TransitionLoading")) {
            transition->SetParent(nullptr, false);
            engine::DontDestroyOnLoad(transition->gameObject());
        }
    }
}

// Only records which function builds which scene; nothing is created until a scene is loaded. It
// therefore has to run before the first load by one of these indices.
void RegisterStartupScenes() {
    engine::SceneManager::Register(StartupScenes::kSplash, "Splash", &BuildSplashScene);
    engine::SceneManager::Register(StartupScenes::kBuffer, "Buffer", &BuildBufferScene);
    engine::SceneManager::Register(StartupScenes::kMain, "Main", &BuildMainScene);
    engine::SceneManager::Register(StartupScenes::kGameplay, "Gameplay", &BuildGameplayWorld);
}

}  // namespace game
