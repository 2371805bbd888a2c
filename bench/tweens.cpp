// Tween costs per frame: 5,000 running tweens (plain values, transform moves, and sequences), capacity as the game
// sets it. Each iteration is one frame of the engine loop, so the reported time is the per-frame cost.
#include "engine/tween/tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"

using namespace engine;

namespace {

void BM_FrameWithRunningFloatTweens(benchmark::State& state) {
    Engine::Reset();
    Tweens::SetCapacity(5000, 5000);
    const int n = static_cast<int>(state.range(0));
    // Sized once and not resized, because each tween keeps a raw pointer into this buffer; a
    // reallocation, or a frame run after the vector is gone, would leave them writing to freed
    // memory.
    std::vector<float> values(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        float* v = &values[i];
        // Durations cycle from 1 to 7 seconds (i = 0 gives 1, i = 6 gives 7, i = 7 gives 1 again),
        // which keeps the turning points of the loops from all falling in the same frame.
        Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + i % 7)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) Engine::Tick(0.02f);
    benchmark::DoNotOptimize(values.data());
    state.SetLabel(std::to_string(n) + " float tweens");
    Engine::Reset();
}
BENCHMARK(BM_FrameWithRunningFloatTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRunningTransformMoves(benchmark::State& state) {
    Engine::Reset();
    Tweens::SetCapacity(5000, 5000);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform* t = GameObject::Create("prop")->transform();
        // Odd indices move and even ones scale, so the 5,000 tweens split into 2,500 of each kind.
        if (i % 2)
            DOMove(t, {1, 2, 3}, 2).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        else
            DOScale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
    }
    for (auto _ : state) Engine::Tick(0.02f);
    state.SetLabel(std::to_string(n) + " move/scale tweens on transforms");
    Engine::Reset();
}
BENCHMARK(BM_FrameWithRunningTransformMoves)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRunningSequences(benchmark::State& state) {
    Engine::Reset();
    Tweens::SetCapacity(5000, 5000);
    const int n = static_cast<int>(state.range(0));
    int calls = 0;
    for (int i = 0; i < n; ++i) {
        Transform* t = GameObject::Create("icon")->transform();
        // One loop lasts 0.8 s: scale and move together up to 0.3, a pause up to 0.5, then the
        // scale back. The callback at 0.3477 falls inside the pause and between two frame times,
        // 0.34 and 0.36, so it coincides with neither a tween boundary nor a tick.
        Sequence::Create()
            .Append(DOScale(t, 1.1f, 0.3f))
            .Join(DOLocalMoveY(t, 15, 0.3f).SetRelative())
            .AppendInterval(0.2f)
            .Append(DOScale(t, 1.0f, 0.3f))
            .InsertCallback(0.3477f, [&calls] { ++calls; })
            .SetLoops(-1);
    }
    for (auto _ : state) Engine::Tick(0.02f);
    benchmark::DoNotOptimize(calls);
    state.SetLabel(std::to_string(n) + " looping sequences of 3 tweens and a callback");
    Engine::Reset();
}
BENCHMARK(BM_FrameWithRunningSequences)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Creating and finishing short tweens: the pool's reuse of slots.
void BM_CreateAndCompleteShortTweens(benchmark::State& state) {
    Engine::Reset();
    Tweens::SetCapacity(5000, 5000);
    float v = 0;
    for (auto _ : state) {
        // Creation is timed along with completion. A batch of 1,000 stays well below the capacity
        // of 5,000, and the tick that follows finishes it before the next batch is made.
        for (int i = 0; i < 1000; ++i) Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.0f);
        Engine::Tick(0.02f);
    }
    state.SetLabel("1000 zero-length tweens created and completed per frame");
    Engine::Reset();
}
BENCHMARK(BM_CreateAndCompleteShortTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
