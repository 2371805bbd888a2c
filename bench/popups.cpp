// Popup opening, headless. Budgets: the first open of a popup (its layout file read, the template built, the popup
// registered, shown, laid out and its first draw list collected with the texts' glyphs placed) at most 16 ms; a reopen
// of the same popup (close, open, layout, draw list) at most 2 ms. The popup is the settings popup of assets/Layouts
// (panel, title, two toggles with icons, two buttons with press feel), the largest shipped layout.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_stages.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ui/screens/screens.h"

using namespace engine;
using game::PopupID;

namespace {

constexpr double kFirstOpenBudgetMs = 16;
constexpr double kReopenBudgetMs = 2;
constexpr const char* kTemplate = "Bench/PopupSettings";

// A screen stage: the shield and a popup manager whose on-demand templates hold the settings popup.
game::PopupManager* Stage() {
    Engine::Reset();
    Log::SetStderr(false);
    game::RegisterScreenFramework();
    // The behaviour of this layout lives in the social module, above the framework; a plain popup reads the same
    // fields here.
    for (const char* type : {"DemoPopup", "StateSetting"})
        game::LayoutBuilder::RegisterComponent(
            type, [](GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
                game::ReadGamePopupFields(go->AddComponent<game::GamePopup>(), f, ctx);
            });
    game::LayoutBuilder::RegisterTemplate(kTemplate, "Layouts/PopupSettings");
    game::LayoutBuilder::Build("Layouts/ScreenShield");
    return bench::PopupsWith(PopupID::Settings, kTemplate);
}

void Open(game::PopupManager* popups) {
    popups->LoadPopup(PopupID::Settings);
    ui::UpdateCanvases();
    // What the renderer reads of each item: the texts' glyph layout included.
    for (const UIDrawItem& item : ui::CollectDrawList())
        if (auto* text = dynamic_cast<Text*>(item.graphic)) benchmark::DoNotOptimize(text->layout().glyphs.size());
}

void BM_PopupFirstOpen(benchmark::State& state) {
    bench::PopupFirstOpenLoop(state, Stage(), PopupID::Settings, kTemplate, "PopupSettings(Clone)", Open,
                              bench::BudgetLabel(kFirstOpenBudgetMs, "ms"));
}
BENCHMARK(BM_PopupFirstOpen)->Unit(benchmark::kMillisecond);

void BM_PopupReopen(benchmark::State& state) {
    bench::PopupReopenLoop(state, Stage(), PopupID::Settings, Open, bench::BudgetLabel(kReopenBudgetMs, "ms"));
}
BENCHMARK(BM_PopupReopen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
