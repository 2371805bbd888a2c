// The live-event framework's speed budgets, headless:
// - the per-event store: 1,000 setter calls on one store in a frame cost one file write, 0.2 s later (checked), and
//   a 500-key store is written in at most 1 ms;
// - season questions (in season, season number, season end) at most 1 µs each;
// - the claim-all screen: first open at most 16 ms, reopen at most 2 ms;
// - a flying burst of 10 lines at most 1 ms a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/scratch.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_system.h"
#include "game/data/default_event_config.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/liveevents/game_event_floating_reward.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/startup/live_events_startup.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"

using namespace engine;
using namespace game;

namespace {

// Measures the live events' saved values, season arithmetic and reward screens, each on a freshly
// reset engine. Every benchmark that needs the engine calls `Stage` first and resets the engine
// again when it completes; the screen benchmarks also register the screens before they build a
// layout. Time moves only through `Engine::Tick`, one `kFrame` per call, so delays such as the
// save's 0.2 s are counted in frames and not waited for. Budgets are shown as labels beside the
// results, while the burst benchmark also fails when the number or moment of its writes is wrong.
constexpr float kFrame = 1.0f / 60.0f;

// Must run before a store is fetched or a screen is built, as it resets the engine and points the
// data folder at a scratch folder. Preferences stay in memory, so a run does not touch the
// player's own.
void Stage() {
    Engine::Reset();
    Log::SetStderr(false);
    DataFolder::SetRoot(bench::ScratchFolder());
    Prefs::UseMemory();
}

// Each iteration sets ten keys a hundred times over, then ticks until the write counter moves. The
// cap of 100 frames ends the wait when no write comes, and the check then fails on the counter.
void BM_StoreBurstOfSetters(benchmark::State& state) {
    Stage();
    GameEventPlayerPrefs* prefs = GameEventPlayerPrefsManager::Get(std::string("bench"));
    for (auto _ : state) {
        const size_t before = GameEventPlayerPrefsManager::FileWrites();
        for (int i = 0; i < 1000; ++i) GameEventPlayerPrefsExtensions::SetInt(prefs, "k" + std::to_string(i % 10), i);
        int frames = 0;
        while (GameEventPlayerPrefsManager::FileWrites() == before && frames < 100) {
            Engine::Tick(kFrame);
            ++frames;
        }
        // 12 frames of 1/60 s make 0.2 s (13 when the float sum falls just short).
        if (GameEventPlayerPrefsManager::FileWrites() != before + 1 || frames < 12 || frames > 13)
            state.SkipWithError("the burst was not one write at the first frame 0.2 s later");
    }
    state.SetLabel("1000 setters -> 1 write at the frame 0.2 s later");
    Engine::Reset();
}
BENCHMARK(BM_StoreBurstOfSetters)->Unit(benchmark::kMillisecond);

void BM_StoreWrite500Keys(benchmark::State& state) {
    Stage();
    GameEventPlayerPrefs* prefs = GameEventPlayerPrefsManager::Get(std::string("bench500"));
    // Two keys a round, one string and one float, give the 500 keys. They are set before the loop,
    // so only the save is timed.
    for (int i = 0; i < 250; ++i) {
        GameEventPlayerPrefsExtensions::SetString(prefs, "key" + std::to_string(i), "value " + std::to_string(i));
        GameEventPlayerPrefsExtensions::SetFloat(prefs, "f" + std::to_string(i), static_cast<float>(i) * 0.37f);
    }
    for (auto _ : state) GameEventPlayerPrefsExtensions::ForceSaveToFileNow(prefs);
    state.SetLabel("budget 1.0 ms (CPU; the wall time adds the disk flush)");
    Engine::Reset();
}
BENCHMARK(BM_StoreWrite500Keys)->Unit(benchmark::kMillisecond);

void BM_SeasonQuestion(benchmark::State& state) {
    DefaultEventConfig config;
    config.startDate = "2024-01-01";
    config.endDate = "2030-12-31";
    config.loop = EventLoopConfig{"day", 5, 2};
    DateTime at(2026, 5, 17, 13, 0, 0);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // The moment moves on by 37 s each step, so one iteration covers 370,000 s, a little
            // over four days, instead of asking about the same instant again and again.
            at = at.AddSeconds(37);
            benchmark::DoNotOptimize(config.IsInSeason(at));
            benchmark::DoNotOptimize(config.GetSeason(at));
            // The season number is worked out a second time here as input for the end date. That
            // call counts as part of the third question, which is why 10,000 steps make 30,000
            // items.
            benchmark::DoNotOptimize(config.GetSeasonEndDate(config.GetSeason(at)));
        }
    }
    state.SetItemsProcessed(state.iterations() * 30000);
    state.SetLabel("budget 1 us a question (30,000 questions an iteration)");
}
BENCHMARK(BM_SeasonQuestion)->Unit(benchmark::kMillisecond);

// The names repeat after ten and the amounts count up from 10: `Lines(3)` gives Coin 10, Heart 11
// and Growth 12.
std::vector<RewardData> Lines(int n) {
    const char* names[] = {"Coin",   "Heart",     "Growth", "Freeze",    "Compass",
                           "Magnet", "Lightning", "ExtraT", "HeartTime", "LightningTime"};
    std::vector<RewardData> lines;
    for (int i = 0; i < n; ++i) lines.push_back({names[i % 10], 10 + i});
    return lines;
}

// Returns null both when the layout gives no object and when its root lacks the component; the
// callers turn either into a skipped benchmark.
GameEventClaimAllReward* BuildClaimAll() {
    GameObject* go = LayoutBuilder::Build("Layouts/GameEventClaimAllReward");
    return go ? go->GetComponent<GameEventClaimAllReward>() : nullptr;
}

// Used for the first open and the reopen alike, so the two figures cover the same steps. Ten
// frames make about 0.167 s, just past the rows' delay. `screen` must not be null.
void OpenAndLayOut(GameEventClaimAllReward* screen) {
    screen->Show(nullptr, Lines(3), "Sample", nullptr);
    // The rows arrive 0.15 s after the show; lay them out as the first frame after that does.
    for (int i = 0; i < 10; ++i) Engine::Tick(kFrame);
    ui::UpdateCanvases();
    benchmark::DoNotOptimize(ui::CollectDrawList().size());
}

void BM_ClaimAllFirstOpen(benchmark::State& state) {
    Stage();
    RegisterScreenFramework();
    LiveEventsStartup::RegisterScreens();
    for (auto _ : state) {
        state.PauseTiming();
        // Undoes the previous iteration outside the timed part: the old screen is destroyed at
        // once and the layout cache emptied, so the build below starts from nothing. The first
        // iteration finds no screen to destroy.
        if (GameEventClaimAllReward* old = GameEventClaimAllReward::Instance(false))
            DestroyImmediate(old->gameObject());
        LayoutBuilder::ClearCache();
        Engine::Tick(kFrame);
        state.ResumeTiming();
        GameEventClaimAllReward* screen = BuildClaimAll();
        if (!screen) {
            state.SkipWithError("the claim-all layout builds nothing");
            break;
        }
        OpenAndLayOut(screen);
    }
    state.SetLabel("budget 16.0 ms (build, open, rows laid out; 10 frames of it)");
    Engine::Reset();
}
BENCHMARK(BM_ClaimAllFirstOpen)->Unit(benchmark::kMillisecond);

void BM_ClaimAllReopen(benchmark::State& state) {
    Stage();
    RegisterScreenFramework();
    LiveEventsStartup::RegisterScreens();
    GameEventClaimAllReward* screen = BuildClaimAll();
    if (!screen) {
        state.SkipWithError("the claim-all layout builds nothing");
        return;
    }
    // One open before the loop pays for creating the rows, so the loop times reopening only.
    OpenAndLayOut(screen);
    for (auto _ : state) OpenAndLayOut(screen);
    state.SetLabel("budget 2.0 ms (open, rows from the pool, laid out; 10 frames of it)");
    Engine::Reset();
}
BENCHMARK(BM_ClaimAllReopen)->Unit(benchmark::kMillisecond);

void BM_FlyingBurstFrame(benchmark::State& state) {
    Stage();
    RegisterScreenFramework();
    LiveEventsStartup::RegisterScreens();
    GameObject* go = LayoutBuilder::Build("Layouts/GameEventFloatingReward");
    auto* screen = go ? go->GetComponent<GameEventFloatingReward>() : nullptr;
    if (!screen) {
        state.SkipWithError("the flying-reward layout builds nothing");
        return;
    }
    // Counts across iterations, so bursts start at frames 0, 120, 240 and so on. The reported time
    // is an average over the frames that start a burst and those that only move it.
    int frame = 0;
    for (auto _ : state) {
        // A new burst of 10 lines every 2 s of frames; each iteration is one frame of it.
        if (frame++ % 120 == 0) screen->PlayAnimation(nullptr, Lines(10), {540, 960, 0}, true, 1, false, false);
        Engine::Tick(kFrame);
    }
    state.SetLabel("budget 1.0 ms a frame");
    Engine::Reset();
}
// Reported in microseconds, so the 1.0 ms budget of the label reads as 1000 in the table.
BENCHMARK(BM_FlyingBurstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
