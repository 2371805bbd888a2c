/*
 * Makes the level screens known to the layout system and, for a scene without a screen framework,
 * builds the objects they run in. Register ties type names to component classes and popup
 * templates to layouts, and does so once per process. Install calls it first, because the layouts
 * it builds next may name those types, and then adds only the pieces it cannot find. What it adds
 * is kept across scene loads.
 */
#include "game/level/screens/level_screens.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/level/boosters/in_game_booster_button.h"
#include "game/level/boosters/pre_booster_button.h"
#include "game/level/screens/bonus_level_popups.h"
#include "game/level/screens/continue_offer.h"
#include "game/level/screens/state_compliment.h"
#include "game/level/screens/state_fail.h"
#include "game/level/screens/state_out_of_box.h"
#include "game/level/screens/state_pause.h"
#include "game/level/screens/state_prebooster.h"
#include "game/level/screens/state_time_up.h"
#include "game/level/shopping_basket_complete_level.h"
#include "game/level/state_game.h"
#include "game/ui/screens/screens.h"

namespace game {
namespace {

// One string serves as component name and as both paths: "StateFail" registers the component
// "StateFail" and maps the template "Popups/StateFail" to "Layouts/StateFail". The name must
// therefore match the layout's file name as well as the type used inside it.
template <typename T>
void Screen(const char* type) {
    RegisterLayoutComponent<T>(type);
    LayoutBuilder::RegisterTemplate(std::string("Popups/") + type, std::string("Layouts/") + type);
}

}  // namespace

void LevelScreens::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterScreenFramework();
    // Registered by hand because the tag needs its "text" field wired: the context hands the found
    // Text to the callback, which stores it on the new component.
    LayoutBuilder::RegisterComponent(
        "WarningLostMultipleLabel", [](engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
            auto* tag = go->AddComponent<WarningLostMultipleLabel>();
            ctx.Part<engine::Text>(fields, "text", tag, [tag](engine::Text* t) { tag->textMeshProUGUI = t; });
        });
    Screen<StatePrebooster>("StatePrebooster");
    Screen<StateCompliment>("StateCompliment");
    Screen<StateTimeUp>("StateTimeUp");
    Screen<StateFail>("StateFail");
    Screen<StateOutOfBox>("StateOutOfBox");
    Screen<StatePause>("StatePause");
    Screen<StateQuit>("StateQuit");
    Screen<StateRestart>("StateRestart");
    Screen<PopupBonusLevelWelcome>("PopupBonusLevelWelcome");
    Screen<PopupBonusLevelQuit>("PopupBonusLevelQuit");
    Screen<PopupBonusLevelComplete>("PopupBonusLevelComplete");
    // From here on only component types are registered, with no "Popups/" template, so these parts
    // are not built as popups by name.
    RegisterLayoutComponent<ShoppingBasketCompleteLevel>("ShoppingBasketCompleteLevel");
    RegisterLayoutComponent<StateGame>("StateGame");
    RegisterLayoutComponent<LightningButton>("LightningButton");
    RegisterLayoutComponent<TimeButton>("TimeButton");
    // These five pass their own layout reader, instantiated per button type, in place of the
    // generic registration.
    LayoutBuilder::RegisterComponent("GrowthButton", &BaseInGameBoosterButton::ReadLayoutOf<GrowthButton>);
    LayoutBuilder::RegisterComponent("MagnetButton", &BaseInGameBoosterButton::ReadLayoutOf<MagnetButton>);
    LayoutBuilder::RegisterComponent("CompassButton", &BaseInGameBoosterButton::ReadLayoutOf<CompassButton>);
    LayoutBuilder::RegisterComponent("FreezeButton", &BaseInGameBoosterButton::ReadLayoutOf<FreezeButton>);
    LayoutBuilder::RegisterComponent("ShieldButton", &BaseInGameBoosterButton::ReadLayoutOf<ShieldButton>);
}

// Each piece has its own existence check, so a repeated call does not add a second one. A layout
// that fails to build gives null and is skipped.
void LevelScreens::Install() {
    Register();
    // Placed before the level's scene loads, so they are kept across the load.
    if (!engine::FindObjectOfType<ScreenShield>())
        if (engine::GameObject* shield = LayoutBuilder::Build("Layouts/ScreenShield"))
            engine::DontDestroyOnLoad(shield);
    if (!engine::FindObjectOfType<PopupManager>()) {
        engine::GameObject* go = engine::GameObject::Create("LevelScreens");
        engine::DontDestroyOnLoad(go);
        auto* popups = go->AddComponent<PopupManager>();
        popups->openLoadingOnStart = false;
        // The state manager is looked for only when the popup manager was missing, and it then
        // shares that new object.
        if (!engine::FindObjectOfType<StateManager>()) go->AddComponent<StateManager>();
    }
    // The in-level view, which the level's own scene defers to.
    if (!StateGame::instance())
        if (engine::GameObject* view = LayoutBuilder::Build("Layouts/GameView")) engine::DontDestroyOnLoad(view);
}

}  // namespace game
