#pragma once
// Set-ups the benchmarks share: the home view entered once, and a popup closed and opened again.
#include <benchmark/benchmark.h>

#include <functional>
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
