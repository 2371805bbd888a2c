// A whole frame of a shipped level: level 20 with its props and modes, the hole's equipment and the in-level page
// on screen, headless (no drawing), the hole steered in a wide circle so props wake, fall and are eaten; then the
// same for level 59, the heaviest level played in the window. The last lines print level 20's frame against its
// budget and level 59's frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/template/control_input.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/gameplay_scene.h"
#include "game/level/hole_equipment.h"

using namespace engine;

namespace {

constexpr int kLevel = 20;
constexpr int kHeavyLevel = 59;
constexpr float kFrame = 0.02f;
constexpr double kBudgetMs = 2.0;

class CircleSteering : public IControlBehaviour {
  public:
    float angle = 0;
    Vector3 MovementInput() const override { return {std::cos(angle), 0, std::sin(angle)}; }
    bool IsMovementInputNonZero() const override { return true; }
};

// Builds the level and runs it until it plays; false when it could not be loaded.
bool StartLevel(CircleSteering& steering, int level) {
    Engine::Reset();
    Log::SetEnabled(false);
    game::GameplayScene* scene = game::BuildGameplayScene(level - 1);
    game::HoleEquipment::EquipScene(scene);
    for (int i = 0; i < 300 && !scene->started() && !scene->failed(); ++i) Engine::Tick(kFrame);
    if (!scene->started()) return false;
    ControlInput::Register(&steering);
    return true;
}

bool Playing() {
    game::GameRefManager* flow = game::GameRefManager::I();
    return game::LevelController::IsGamePlayActive && !(flow && flow->isComplete);
}

void PlayFrames(benchmark::State& state, int level) {
    const std::string data = (std::filesystem::temp_directory_path() / "sandlow-bench-level").string();
    std::filesystem::remove_all(data);
    DataFolder::SetRoot(data);
    CircleSteering steering;
    if (!StartLevel(steering, level)) {
        state.SkipWithError(("level " + std::to_string(level) + " did not load").c_str());
        return;
    }
    int restarts = 0;
    for (auto _ : state) {
        steering.angle += 0.01f;
        Engine::Tick(kFrame);
        if (!Playing()) {
            // Won or out of time: play it again from the start.
            state.PauseTiming();
            ControlInput::Unregister(&steering);
            StartLevel(steering, level);
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.SetLabel("level " + std::to_string(level) + ", in-level page, " + std::to_string(restarts) + " restarts");
    ControlInput::Unregister(&steering);
    game::LevelController::IsGamePlayActive = false;
    Engine::Reset();
    Log::SetEnabled(true);
    std::filesystem::remove_all(data);
}

void BM_Level20Frame(benchmark::State& state) { PlayFrames(state, kLevel); }
BENCHMARK(BM_Level20Frame)->Unit(benchmark::kMicrosecond);

void BM_Level59Frame(benchmark::State& state) { PlayFrames(state, kHeavyLevel); }
BENCHMARK(BM_Level59Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [](bench::TimesReporter& reporter) {
        if (reporter.Has("BM_Level20Frame")) {
            const double ms = reporter.cpu["BM_Level20Frame"] / 1000.0;
            std::printf("level %d frame %.2f ms of a %.2f ms budget (%s)\n", kLevel, ms, kBudgetMs,
                        ms <= kBudgetMs ? "within" : "over");
        }
        if (reporter.Has("BM_Level59Frame"))
            std::printf("level %d frame %.2f ms of the game's thread, without drawing\n", kHeavyLevel,
                        reporter.cpu["BM_Level59Frame"] / 1000.0);
    });
}
