// The deal's and the pick's popups and countdowns, headless. Budgets: each popup's first open (layout files read,
// popup built and filled, laid out, first draw list) at most 16 ms, a reopen (hide, show, refill, draw list) at
// most 2 ms; one frame of every countdown (the two home buttons, the two popups' and the two banners' timers, each
// writing its text that frame, the worst case) at most 0.1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/offers/glimmet/glimmet_manager.h"
#include "game/offers/glimmet/glimmet_views.h"
#include "game/offers/offer_plugins.h"
#include "game/offers/sync_to_main.h"
#include "game/offers/zantor/zantor_views.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"

using namespace engine;

namespace {

constexpr double kFirstOpenBudgetMs = 16;
constexpr double kReopenBudgetMs = 2;
constexpr double kCountdownBudgetMs = 0.1;

std::string Budget(double ms) {
    std::string s = std::to_string(ms);
    return "budget " + s.substr(0, s.find('.') + 2) + " ms";
}

void Stage() {
    Engine::Reset();
    Log::SetStderr(false);
    Prefs::UseMemory();
    Clock::Set(DateTime(2030, 1, 7, 10, 0, 0));  // inside a season of the pick
    game::RegisterScreenFramework();
    ZantorPlugin::ZantorSyncToMain::DeveloperStart() = true;
    ZantorPlugin::ZantorSyncToMain::Place(nullptr);
    GlimmetPlugin::GlimmetSyncToMain::Place(nullptr);
}

void Draw() {
    ui::UpdateCanvases();
    for (const UIDrawItem& item : ui::CollectDrawList())
        if (auto* text = dynamic_cast<Text*>(item.graphic)) benchmark::DoNotOptimize(text->layout().glyphs.size());
}

GlimmetManager* Pick() {
    GlimmetManager* m = GlimmetManager::I();
    m->Init(6, 0, {{1, "$1.99"}, {2, "$3.99"}, {3, "$7.99"}});
    return m;
}

// The deal's popup filled with the first pack of its table.
GameObject* DealPopup() {
    const std::vector<ZantorPlugin::ZantorPopup*> views = FindObjectsOfType<ZantorPlugin::ZantorPopup>(true);
    if (views.empty()) return nullptr;
    GameObject* popup = views.front()->gameObject();
    popup->SetActive(true);
    popup->GetComponent<ZantorPlugin::ZantorPopup>()->SetData(ZantorManager::I()->PackTable().dealList.front(), 30,
                                                              "$2.99");
    return popup;
}

void BM_PickPopupFirstOpen(benchmark::State& state) {
    GlimmetManager* m = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        game::LayoutBuilder::ClearCache();
        state.ResumeTiming();
        Stage();
        m = Pick();
        m->OnGlimmetBtnClick();
        Draw();
    }
    if (!m || !m->IsPopupOpen()) state.SkipWithError("the pick's popup did not open");
    state.SetLabel(Budget(kFirstOpenBudgetMs));
    Engine::Reset();
}
BENCHMARK(BM_PickPopupFirstOpen)->Unit(benchmark::kMillisecond);

void BM_PickPopupReopen(benchmark::State& state) {
    Stage();
    GlimmetManager* m = Pick();
    m->OnGlimmetBtnClick();
    Draw();
    for (auto _ : state) {
        m->OnExitBtnClick();
        m->OnGlimmetBtnClick();
        Draw();
    }
    if (!m->IsPopupOpen()) state.SkipWithError("the pick's popup did not reopen");
    state.SetLabel(Budget(kReopenBudgetMs));
    Engine::Reset();
}
BENCHMARK(BM_PickPopupReopen)->Unit(benchmark::kMillisecond);

void BM_DealPopupFirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        game::LayoutBuilder::ClearCache();
        state.ResumeTiming();
        Stage();
        if (!DealPopup()) {
            state.SkipWithError("the deal's popup is missing");
            break;
        }
        Draw();
    }
    state.SetLabel(Budget(kFirstOpenBudgetMs));
    Engine::Reset();
}
BENCHMARK(BM_DealPopupFirstOpen)->Unit(benchmark::kMillisecond);

void BM_DealPopupReopen(benchmark::State& state) {
    Stage();
    GameObject* popup = DealPopup();
    if (!popup) state.SkipWithError("the deal's popup is missing");
    Draw();
    for (auto _ : state) {
        if (!popup) break;
        popup->SetActive(false);
        DealPopup();
        Draw();
    }
    state.SetLabel(Budget(kReopenBudgetMs));
    Engine::Reset();
}
BENCHMARK(BM_DealPopupReopen)->Unit(benchmark::kMillisecond);

void BM_CountdownsFrame(benchmark::State& state) {
    Stage();
    Pick();
    // The home buttons' and popups' timers, plus one banner of each offer.
    std::vector<ZantorPlugin::ZantorTimeCount*> deal = FindObjectsOfType<ZantorPlugin::ZantorTimeCount>(true);
    std::vector<GlimmetPlugin::GlimmetTimeCount*> pick = FindObjectsOfType<GlimmetPlugin::GlimmetTimeCount>(true);
    for (const char* name : {"Layouts/ZantorBanner", "Layouts/GlimmetBanner"}) game::LayoutBuilder::Build(name);
    deal = FindObjectsOfType<ZantorPlugin::ZantorTimeCount>(true);
    pick = FindObjectsOfType<GlimmetPlugin::GlimmetTimeCount>(true);
    Time::unscaledDeltaTime = 1.0f;  // every timer writes its text each frame: the worst case
    for (auto _ : state) {
        for (auto* c : deal) c->Update();
        for (auto* c : pick) c->Update();
    }
    Time::unscaledDeltaTime = 0;
    if (deal.size() + pick.size() < 4) state.SkipWithError("the countdowns are missing");
    state.SetLabel(Budget(kCountdownBudgetMs) + ", " + std::to_string(deal.size() + pick.size()) + " timers");
    Engine::Reset();
}
BENCHMARK(BM_CountdownsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
