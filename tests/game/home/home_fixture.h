#pragma once
// The home screen as the game builds it: the shield, the popup manager and the registry, the main views from
// assets/Layouts/MainViews.json with the home view, and stand-in popups for the screens other subsystems own
// (pre-level, bonus-level welcome, shop) so a test sees which one a press opened.
#include <string>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/home_screens.h"
#include "game/home/state_home.h"
#include "game/startup/port_wiring.h"
#include "game/ui/rewards/animation_queue_controller.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/widgets/widget_layouts.h"
#include "test_engine.h"

namespace game::test {

class HomeFixture : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        RegisterScreenFramework();
        RegisterWidgetLayouts();
        WireGamePorts();  // as start-up wires the game
        RegisterHomeScreens();
        // No level is loaded on the home screen (the level controller stores this when it wakes).
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Null);
        LayoutBuilder::Build("Layouts/ScreenShield");
        managers = engine::GameObject::Create("Managers");
        popups = managers->AddComponent<PopupManager>();
        managers->AddComponent<StateManager>();
        for (PopupID id : {PopupID::PreBooster, PopupID::BonusLevelWelcome, PopupID::Shop})
            popups->AddPopup(id, MakeStandIn(ToString(id)));
    }

    // Builds the main views (the chests read the saved level and stars when they wake) and runs a frame.
    void BuildHome() {
        views = LayoutBuilder::Build("Layouts/MainViews");
        home = LayoutContext::FindIn<StateHome>(views, "Views/HomeView");
        ASSERT_NE(home, nullptr);
        home->Init();
        home->SetId(ViewID::Home);
        Step(1);
    }

    bool Logged(const std::string& fragment) const { return log->Count(fragment) > 0; }
    static void SetDisplayLevel(int d) { engine::Prefs::SetInt("level", d - 1); }

    PopupID Front() const {
        auto* p = popups->CurrentFrontPopup();
        return p ? p->id : static_cast<PopupID>(-1);
    }
    engine::Button* Find(const std::string& path) const {
        return LayoutContext::FindIn<engine::Button>(views, "Views/HomeView/Panel/" + path);
    }
    std::string TextAt(const std::string& path) const {
        auto* t = LayoutContext::FindIn<engine::Text>(views, "Views/HomeView/Panel/" + path);
        return t ? t->text() : "<none>";
    }

    GamePopup* MakeStandIn(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>()->sortingOrder = 50;
        go->AddComponent<engine::GraphicRaycaster>();
        return go->AddComponent<GamePopup>();
    }

    engine::GameObject* managers = nullptr;
    engine::GameObject* views = nullptr;
    PopupManager* popups = nullptr;
    StateHome* home = nullptr;
};

}  // namespace game::test
