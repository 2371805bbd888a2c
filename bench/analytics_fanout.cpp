// Logging catalogue events through the fan-out to the analytics file stand-in: the main-thread cost per event,
// printed against its budget of 2 µs. The file write is batched; the last batch is flushed inside the timing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_report.h"
#include "bench/scratch.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/core/services/firebase_instance.h"
#include "services/analytics/analytics_recorder.h"

namespace {

constexpr int kEvents = 100000;
constexpr double kBudgetMicroseconds = 2.0;

// A running game's analytics layer: the manager in the scene, the hosted back end ready.
void Prepare() {
    engine::Engine::Reset();
    engine::DataFolder::SetRoot(bench::ScratchFolder());
    engine::Prefs::UseMemory();
    engine::GameObject::Create("TrackingManager")->AddComponent<game::TrackingManager>();
    game::FirebaseInstance::Init();
    for (int i = 0; i < 50; ++i) engine::Engine::Tick(0.02f);
}

void BM_CatalogueEventsThroughFanOut(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            if (i % 2 == 0)
                game::GameEventLog::TrackEventLevelStart(90.0f, 3, game::LevelStartPlacement::Home,
                                                         game::LevelDifficulty::Normal);
            else
                game::TrackingManager::TrackEvent("BUTTON_TAP", "name", "play");
        }
        services::AnalyticsRecorder::Flush();
        state.PauseTiming();
        services::AnalyticsRecorder::Clear();
        std::filesystem::remove(services::AnalyticsRecorder::FilePath());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    engine::Engine::Reset();
}
BENCHMARK(BM_CatalogueEventsThroughFanOut)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderr(false);
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.Has("BM_CatalogueEventsThroughFanOut")) {
        double perEvent = reporter.cpu["BM_CatalogueEventsThroughFanOut"] * 1000.0 / kEvents;
        std::printf("catalogue event through the fan-out: %.2f us per event (budget %.1f us) %s\n", perEvent,
                    kBudgetMicroseconds, perEvent <= kBudgetMicroseconds ? "OK" : "OVER BUDGET");
    }
    benchmark::Shutdown();
    return 0;
}
