// The chain offer's popup and rules, headless. Budgets: the popup with twelve slots, first open (layout files read,
// popup and slots built, laid out, first draw list) at most 16 ms, a reopen (hide, show, lay the chain out again,
// draw list) at most 2 ms; one slide step of the chain (the first position moved on and saved, the entering slot
// refilled) at most 0.2 ms; the format check of a configuration of 100 packs at most 1 ms.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/offers/ferrow/ferrow_manager.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"

using namespace engine;
using namespace FerrowPlugin;

namespace {

// Measures a popup holding a twelve-place chain of slots, from first open to single step, and the
// check of its configuration. Config builds the data, Stage resets the engine and places the
// manager, and Open fills the popup and draws it, so each benchmark is mostly a choice of which of
// these run inside the timed loop. Stage has to come before Open, and each benchmark ends with an
// engine reset so the next starts clean. The budgets are only printed as labels; no run fails for
// exceeding one.
constexpr double kFirstOpenBudgetMs = 16;
constexpr double kReopenBudgetMs = 2;
constexpr double kSlideBudgetMs = 0.2;
constexpr double kCheckBudgetMs = 1;
constexpr int kPlaces = 12;

// Cuts the text one digit after the point without rounding: 0.2 becomes "0.200000" and then "0.2",
// while 0.25 would also show as 0.2.
std::string Budget(double ms) {
    std::string s = std::to_string(ms);
    return "budget " + s.substr(0, s.find('.') + 2) + " ms";
}

// Each pack has one bought slot and two free ones, so 6 packs give 18 slots. The fixed order names
// packs 0 to 4, so `packs` must be at least 5 for those indices to exist.
FerrowEventConfig Config(int packs) {
    nlohmann::json list = nlohmann::json::array();
    // The nested braces matter: nlohmann makes an object of a list whose elements are all pairs
    // starting with a string, and an array of other lists.
    for (int i = 0; i < packs; ++i)
        list.push_back(
            {{"buySlot", {{"rewardList", {{{"name", "Coin"}, {"amount", 500}}, {{"name", "Magnet"}, {"amount", 2}}}}}},
             {"freeSlotList",
              {{{"rewardList", {{{"name", "Freeze"}, {"amount", 1}}}}},
               {{"rewardList",
                 {{{"name", "HeartTime"}, {"amount", 30}},
                  {{"name", "Coin"}, {"amount", 50}},
                  {{"name", "Growth"}, {"amount", 1}},
                  {{"name", "Compass"}, {"amount", 1}}}}}}}});
    nlohmann::json loop = nlohmann::json::array();
    for (int i = 1; i < packs; ++i) loop.push_back(i);
    nlohmann::json entry = {{"enable", true},
                            {"startDate", "2024-01-01"},
                            {"loop", {{"type", "day"}, {"value", 7}, {"delay", 0}}},
                            {"uiStyle", 0},
                            {"packOrder", {{"fixedPack", {0, 1, 2, 3, 4}}, {"packLoop", loop}}},
                            {"endlessList", list}};
    return *FerrowEventConfig::Parse(entry.dump(), "BenchFerrow");
}

FerrowManager* Stage() {
    Engine::Reset();
    Log::SetStderr(false);
    Prefs::UseMemory();
    game::RegisterScreenFramework();
    FerrowManager* m = PlaceFerrow(nullptr);
    // The index is of the last place, counted from 0, so twelve places need 11. It is set before
    // Open calls Init, and the first-open run checks the resulting slot count.
    m->sixPackSlider->highestPositionIndex = kPlaces - 1;
    m->PackPriceDisplay = {{1, "$1.99"}, {2, "$4.99"}, {3, "$2.99"}, {4, "$9.99"}, {5, "$19.99"}};
    return m;
}

void Open(FerrowManager* m, const FerrowEventConfig& config) {
    m->popupRoot->SetActive(true);
    m->sixPackSlider->gameObject()->SetActive(true);
    m->sixPackSlider->Init(config, 18);
    ui::UpdateCanvases();
    // Reading the glyph count makes each text's layout part of the measured work, and
    // DoNotOptimize stops the compiler from dropping the read.
    for (const UIDrawItem& item : ui::CollectDrawList())
        if (auto* text = dynamic_cast<Text*>(item.graphic)) benchmark::DoNotOptimize(text->layout().glyphs.size());
}

void BM_ChainPopupFirstOpen(benchmark::State& state) {
    const FerrowEventConfig config = Config(6);
    FerrowManager* m = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        game::LayoutBuilder::ClearCache();
        state.ResumeTiming();
        // Stage runs with the clock on, so registering the screens and placing the popup count
        // towards the first open; only the clean-up and cache clearing above are left out.
        m = Stage();
        Open(m, config);
    }
    // Tested before the final Reset, while the last iteration's manager is still in place; `m`
    // stays null if the loop never ran.
    if (!m || m->sixPackSlider->slotList.size() != kPlaces) state.SkipWithError("the chain has not twelve slots");
    state.SetLabel(Budget(kFirstOpenBudgetMs));
    Engine::Reset();
}
BENCHMARK(BM_ChainPopupFirstOpen)->Unit(benchmark::kMillisecond);

void BM_ChainPopupReopen(benchmark::State& state) {
    const FerrowEventConfig config = Config(6);
    FerrowManager* m = Stage();
    Open(m, config);
    for (auto _ : state) {
        m->popupRoot->SetActive(false);
        Open(m, config);
    }
    state.SetLabel(Budget(kReopenBudgetMs));
    Engine::Reset();
}
BENCHMARK(BM_ChainPopupReopen)->Unit(benchmark::kMillisecond);

void BM_ChainSlideStep(benchmark::State& state) {
    const FerrowEventConfig config = Config(6);
    FerrowManager* m = Stage();
    Open(m, config);
    PackSlider* slider = m->sixPackSlider.get();
    PackChain chain;
    // A separate chain with the same configuration and place count as the slider's, so steps can
    // be taken without moving the slider.
    chain.Init(config, 18, kPlaces);
    EndlessPackSlot* entering = slider->slotList.back().get();
    for (auto _ : state) {
        const PackChain::Place place = chain.Advance();
        // The same last slot is refilled every time, after Advance, because SetData also receives
        // the moved chain. The remainder wraps the background: a bgId of 13 gives 1.
        entering->SetData(chain, place, place.bgId % 6, true);
    }
    state.SetLabel(Budget(kSlideBudgetMs));
    Engine::Reset();
}
BENCHMARK(BM_ChainSlideStep)->Unit(benchmark::kMicrosecond);

void BM_ChainConfigCheck100Packs(benchmark::State& state) {
    FerrowManager* m = Stage();
    const FerrowEventConfig config = Config(100);
    for (auto _ : state) benchmark::DoNotOptimize(m->IsCorrectConfigFormat(&config));
    // A refused configuration could return early and look fast, so the result is checked once
    // outside the timing.
    if (!m->IsCorrectConfigFormat(&config)) state.SkipWithError("the configuration is refused");
    state.SetLabel(Budget(kCheckBudgetMs));
    Engine::Reset();
}
BENCHMARK(BM_ChainConfigCheck100Packs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
