// The account block and the cloud save, headless. Budgets: building the cloud record and applying a pulled one at
// most 1 ms each; the settings popup with its account block (provider buttons, delete button, player id) first open
// at most 16 ms and reopen at most 2 ms; a frame-decoration pool spawn and despawn at most 2 us.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_stages.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_system.h"
#include "game/data/minute_booster_data.h"
#include "game/social/profile/account/social_login.h"
#include "game/social/profile/account/state_setting_social.h"
#include "game/social/profile/widgets/social_pools.h"
#include "game/social/profile/zv_social_account_data.h"
#include "game/ui/screens/screens.h"

using namespace engine;
using game::PopupID;

namespace {

using bench::BudgetLabel;

// Common starting state: every benchmark here calls it, directly or through `Stage`, so none
// depends on what ran before it.
void Data() {
    Engine::Reset();
    Log::SetStderr(false);
    Prefs::UseMemory();
    MinuteBoosterData::Init({"extraTimeMinute", "lightningMinute", "doubleCollectMinute"});
}

void BM_BuildCloudRecord(benchmark::State& state) {
    Data();
    for (auto _ : state) benchmark::DoNotOptimize(game::ZvSocialAccountData::BuildRecord());
    // The label only shows the budget beside the result; going over it does not fail the run.
    state.SetLabel(BudgetLabel(1, "ms"));
}
BENCHMARK(BM_BuildCloudRecord)->Unit(benchmark::kMicrosecond);

void BM_ApplyCloudRecord(benchmark::State& state) {
    Data();
    // Built once outside the loop, so only the pull is timed. Every iteration applies this same
    // record, with its level set to 12.
    engine::Value::Map record = game::ZvSocialAccountData::BuildRecord();
    record["level"] = 12;
    for (auto _ : state) game::ZvSocialAccountData::PullPlayerDataFromServer(record);
    state.SetLabel(BudgetLabel(1, "ms"));
}
BENCHMARK(BM_ApplyCloudRecord)->Unit(benchmark::kMicrosecond);

// `Data` has to come first because it resets the engine; the registrations and the shield layout
// are then made on the fresh one. The template name registered here is the one the popup manager
// and the first-open loop are given.
game::PopupManager* Stage() {
    Data();
    game::RegisterScreenFramework();
    Plexa::RegisterLoginButtons();
    game::RegisterLayoutComponent<Plexa::StateSettingSocial>("StateSetting");
    game::LayoutBuilder::RegisterTemplate("Bench/PopupSettings", "Layouts/PopupSettings");
    game::LayoutBuilder::Build("Layouts/ScreenShield");
    return bench::PopupsWith(PopupID::Settings, "Bench/PopupSettings");
}

// The step both popup benchmarks time. Loading alone would leave out layout and drawing, so the
// canvases are updated and the draw list collected as a frame would do.
void Open(game::PopupManager* popups) {
    popups->LoadPopup(PopupID::Settings);
    ui::UpdateCanvases();
    benchmark::DoNotOptimize(ui::CollectDrawList().size());
}

void BM_SettingsFirstOpen(benchmark::State& state) {
    // `Stage()` is evaluated before the helper is entered, so its setup stays out of the timed
    // loop.
    bench::PopupFirstOpenLoop(state, Stage(), PopupID::Settings, "Bench/PopupSettings", "PopupSettings(Clone)", Open,
                              BudgetLabel(16, "ms"));
}
BENCHMARK(BM_SettingsFirstOpen)->Unit(benchmark::kMillisecond);

void BM_SettingsReopen(benchmark::State& state) {
    // Uses the same `Open` as the first-open benchmark, so the two results differ by the state of
    // the popup and not by the work asked for.
    bench::PopupReopenLoop(state, Stage(), PopupID::Settings, Open, BudgetLabel(2, "ms"));
}
BENCHMARK(BM_SettingsReopen)->Unit(benchmark::kMillisecond);

void BM_PlxPoolSpawnDespawn(benchmark::State& state) {
    Data();
    GameObject* frame = GameObject::Create("FrameGold");
    GameObject* parent = GameObject::Create("Row");
    Plexa::PlxPoolManager* pool = Plexa::PlxPoolManager::instance();
    // One round trip before timing takes any first-use cost, so the loop measures a pool that has
    // already served this frame.
    pool->DeSpawn(pool->Spawn(frame, parent->transform()));
    for (auto _ : state) pool->DeSpawn(pool->Spawn(frame, parent->transform()));
    state.SetLabel(BudgetLabel(2, "us"));
    Engine::Reset();
}
BENCHMARK(BM_PlxPoolSpawnDespawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
