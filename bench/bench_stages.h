#pragma once
// Set-ups the benchmarks share: the home view entered once, a popup manager with one on-demand popup, that popup
// opened first and opened again, and the budget label of a run.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/home_screens.h"
#include "game/home/state_home.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/ui_style.h"
#include "game/ui/widgets/widget_layouts.h"

namespace bench {

// A fresh engine with the home view of Layouts/MainViews entered at level 4; `registerMore` adds a feature's screens
// before the views are built. Null (the benchmark skipped with the reason) when the layout holds no home view.
inline game::StateHome* StageHome(benchmark::State& state, const std::function<void()>& registerMore = {}) {
    engine::Engine::Reset();
    engine::Log::SetStderr(false);
    game::RegisterScreenFramework();
    game::RegisterWidgetLayouts();
    game::RegisterHomeScreens();
    if (registerMore) registerMore();
    game::GamePlayStateManager::ChangeGamePlayStateWithoutNotify(game::GamePlayState::Null);
    engine::Prefs::SetInt("level", 4);
    game::LayoutBuilder::Build("Layouts/ScreenShield");
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<game::PopupManager>()->openLoadingOnStart = false;
    managers->AddComponent<game::StateManager>();
    engine::GameObject* views = game::LayoutBuilder::Build("Layouts/MainViews");
    auto* home = game::LayoutContext::FindIn<game::StateHome>(views, "Views/HomeView");
    if (!home) {
        state.SkipWithError("no home view");
        return nullptr;
    }
    home->Init();
    home->SetVisible(true);
    home->OnEnter(true, false);
    return home;
}

// "budget 16.0 ms": the label a run shows beside its figure.
inline std::string BudgetLabel(double value, const char* unit) {
    std::string s = std::to_string(value);
    return std::string("budget ") + s.substr(0, s.find('.') + 2) + " " + unit;
}

// A popup manager (on the "Managers" object) whose on-demand templates hold `id` as `templateName`, ticked once.
inline game::PopupManager* PopupsWith(game::PopupID id, const std::string& templateName) {
    auto* popups = engine::GameObject::Create("Managers")->AddComponent<game::PopupManager>();
    popups->openLoadingOnStart = false;
    popups->_dynamicPopupConfigs = std::make_shared<game::DynamicPopupConfigs>();
    popups->_dynamicPopupConfigs->DynamicPopups.push_back({id, templateName});
    engine::Engine::Tick(1.0f / 60.0f);
    return popups;
}

// Times the first open of `id` with `open`: each iteration a fresh manager, the last copy `clone` gone and no parsed
// layout. Labels the run with `label` and resets the engine.
inline void PopupFirstOpenLoop(benchmark::State& state, game::PopupManager* popups, game::PopupID id,
                               const std::string& templateName, const std::string& clone,
                               const std::function<void(game::PopupManager*)>& open, const std::string& label) {
    for (auto _ : state) {
        state.PauseTiming();
        if (popups) engine::DestroyImmediate(popups->gameObject());
        if (engine::GameObject* old = engine::GameObject::Find(clone)) engine::DestroyImmediate(old);
        game::LayoutBuilder::ClearCache();
        // The style sheet is shared by every screen and read by the home before any popup opens: not part of a
        // popup's first open.
        game::UiStyle::Style("");
        popups = PopupsWith(id, templateName);
        state.ResumeTiming();
        open(popups);
    }
    if (!popups->IsPopupActive(id)) state.SkipWithError("the popup did not open");
    state.SetLabel(label);
    engine::Engine::Reset();
}

// Times closing `id` and opening it again with `open`; labels the run with `label` and resets the engine.
inline void PopupReopenLoop(benchmark::State& state, game::PopupManager* popups, game::PopupID id,
                            const std::function<void(game::PopupManager*)>& open, const std::string& label) {
    open(popups);
    for (auto _ : state) {
        popups->ClosePopup(id);
        open(popups);
    }
    if (!popups->IsPopupActive(id)) state.SkipWithError("the popup did not open");
    state.SetLabel(label);
    engine::Engine::Reset();
}

}  // namespace bench
