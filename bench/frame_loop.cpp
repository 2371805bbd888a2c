// Frame-loop costs: idle components must cost nothing per frame; waiting routines and instantiate/destroy pairs.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/routine.h"

using namespace engine;

namespace {

// Measures what a frame costs when components have nothing to do, when routines only wait, and
// when objects are created and destroyed in bulk. Each benchmark fills a freshly reset engine,
// drives it with fixed 0.02 s ticks and resets it at the end. Idle stands for a component without
// an Update, and Ticking for one whose Update does almost nothing.
struct Idle : Component {};
struct Ticking : Component {
    int n = 0;
    void Update() override { ++n; }
};

void BM_FrameWithIdleAndUpdating(benchmark::State& state) {
    Engine::Reset();
    const int total = static_cast<int>(state.range(0));
    const int updating = static_cast<int>(state.range(1));
    for (int i = 0; i < total; ++i) {
        auto* go = GameObject::Create("c");
        if (i < updating)
            go->AddComponent<Ticking>();
        else
            go->AddComponent<Idle>();
    }
    // One untimed frame first, so work done once for new components stays out of the figure.
    Engine::Tick(0.02f);
    for (auto _ : state) Engine::Tick(0.02f);
    state.SetLabel(std::to_string(total) + " components, " + std::to_string(updating) + " with Update");
    Engine::Reset();
}
// The cost must follow the updating count, not the total.
BENCHMARK(BM_FrameWithIdleAndUpdating)->Args({10000, 1000})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

Routine Waiter() {
    // At 0.02 s a tick, 1000 s is 50,000 frames, so nearly every frame finds no routine due. The
    // endless loop makes one that does wake wait again, keeping the count constant.
    for (;;) co_await Wait::Seconds(1000);
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Engine::Reset();
    auto* host = GameObject::Create("host")->AddComponent<Idle>();
    for (int i = 0; i < state.range(0); ++i) host->StartRoutine(Waiter());
    for (auto _ : state) Engine::Tick(0.02f);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateDestroyPairs(benchmark::State& state) {
    Engine::Reset();
    Prefabs::Register("Bench/Prop", [] {
        auto* go = GameObject::Create("Prop");
        go->AddComponent<Idle>();
        GameObject::Create("Model", go->transform());
        return go;
    });
    const Prefab* p = Prefabs::Get("Bench/Prop");
    for (auto _ : state) {
        // Each instance is a parent and a child, so 1000 pairs handle 2000 objects. The Tick below
        // is timed too, to include any work Destroy leaves to the frame.
        for (int i = 0; i < 1000; ++i) Destroy(Instantiate(*p));
        Engine::Tick(0.02f);
    }
    state.SetLabel("1000 pairs + one frame");
    Engine::Reset();
}
BENCHMARK(BM_InstantiateDestroyPairs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
