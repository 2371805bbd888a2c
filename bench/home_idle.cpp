// The home screen idle, headless. Budget: one frame (UI update, tweens, layout, no drawing) at most 1 ms with every
// home widget present: the home view of assets/Layouts/MainViews with its chests, feature buttons and play button,
// entered once (its queue has finished), the chests' shine routines and the play button's shine running.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_stages.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/home_screens.h"
#include "game/home/state_home.h"
#include "game/ui/rewards/animation_queue_controller.h"
#include "game/ui/screens/screens.h"
#include "game/ui/widgets/widget_layouts.h"

using namespace engine;

namespace {

constexpr double kFrameBudgetMs = 1;
constexpr float kFrame = 1.0f / 60.0f;

void BM_HomeIdleFrame(benchmark::State& state) {
    game::StateHome* home = bench::StageHome(state);
    if (!home) return;
    for (int i = 0; i < 600; ++i) Engine::Tick(kFrame);  // the queue plays out
    for (auto _ : state) {
        Engine::Tick(kFrame);
        ui::UpdateCanvases();
    }
    if (home->animationQueueController && home->animationQueueController->IsAnimating())
        state.SkipWithError("the home queue never finished");
    state.SetLabel("budget " + std::to_string(kFrameBudgetMs).substr(0, 3) + " ms");
    Engine::Reset();
}
BENCHMARK(BM_HomeIdleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
