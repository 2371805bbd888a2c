// The mission pass's rules, headless: checking a 100-check-point ladder, building its model and running the progress
// rules on it (a fresh season's progress, pending wins moved through the ladder, the records written, the claim
// questions) at most 2 ms together (BM_LadderAndRules100); BM_LadderRead100 is the reading part alone.
// The pass popup with a 50-check-point ladder: first open (main panel and rows built, bound, laid out and drawn) at
// most 16 ms, reopen (rows reused) at most 2 ms, one frame of ladder scrolling at most 0.5 ms, one progress
// animation step at most 0.2 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bench_report.h"
#include "bench_stages.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_event_popup.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_popup_delegates.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/home_screens.h"
#include "game/home/state_home.h"
#include "game/startup/mission_pass_startup.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"
#include "game/ui/widgets/widget_layouts.h"
#include "scratch.h"
#include "tests/support/game/mission_pass_doubles.h"

using namespace MissionPass;

namespace {

// The built-in catalogue, as the adapter installs it, and the event port as far as the popup asks it.
using Catalogue = testing_support::PassRewardCatalogue;
using TemplateFolder = testing_support::PassTemplateFolder;

// Makes mission pass ladders as JSON text and times two things with them: the rules without any
// scene, on 100 check points, and the popup on a hand-made canvas, on 50. The rule benchmarks go
// from text to config check to model to user progress, which the static
// MissionPassGameEventDataManager holds. The popup benchmarks call Stage50() for a fresh scene and
// fresh progress, then NewPopup() and Show(), and time one kind of frame or opening each. Because
// that state is static and shared, each benchmark that uses it resets it first. main installs the
// reward catalogue before anything runs and prints times beside their budgets.
std::string Ladder(int count) {
    nlohmann::json cps = nlohmann::json::array();
    // The numbers vary with the index so that the check points differ: index 8 gets mission "L,2",
    // free rewards "C,58" and "F,1", and vip reward "C,108".
    for (int i = 0; i < count; ++i)
        cps.push_back({{"checkpoint",
                        {{"missions", {"L," + std::to_string(i % 7 + 1)}},
                         {"free", {"C," + std::to_string(50 + i), "F,1"}},
                         {"vip", {"C," + std::to_string(100 + i)}}}}});
    return nlohmann::json{{"enable", true},
                          {"startDate", "2024-01-01"},
                          {"loop", {{"type", "month"}, {"value", 1}, {"delay", 0}}},
                          {"levelRequired", 5},
                          {"checkpoints", cps}}
        .dump();
}

// Built on first use and kept, so later passes read the same text without making it again.
const std::string& Text() {
    static const std::string text = Ladder(100);
    return text;
}

void BM_LadderRead100(benchmark::State& state) {
    // A static setting, and nothing here sets it back, so it also holds for benchmarks run later
    // in the process.
    MissionPassConfig::RewardListType = MissionPassEnums::RewardListType::Both;
    const MissionPassConfigData data;
    for (auto _ : state) {
        const bool ok = MissionPassConfig::VerifyConfig(Text());
        // The text is parsed again in each pass, and the model is local, so parsing, building and
        // destroying are all in the time.
        MissionPassCheckPointManager model(nlohmann::json::parse(Text()), data);
        // Keeps the compiler from dropping work whose results nobody else reads.
        benchmark::DoNotOptimize(ok && model.IsInitialized);
    }
}
BENCHMARK(BM_LadderRead100)->Unit(benchmark::kMillisecond);

void BM_LadderAndRules100(benchmark::State& state) {
    const MissionPassConfigData data;
    // The config is the same for each pass, so it is read once outside the timed loop.
    MissionPassEventConfig config;
    config.FromJson(nlohmann::json::parse(Text()));
    config.configData = Text();
    config.remoteConfigKey = "MissionPass";
    for (auto _ : state) {
        // Clears what the pass before left, so the 200 wins below are always counted onto a fresh
        // season. The config is set again after it, before the model and the progress are used.
        MissionPassGameEventDataManager::Reset();
        MissionPassGameEventDataManager::SetEventConfig(config);
        const bool ok = MissionPassConfig::VerifyConfig(Text());
        MissionPassGameEventDataManager::SetCheckPointManager(
            std::make_unique<MissionPassCheckPointManager>(nlohmann::json::parse(Text()), data));
        // Fetched again in each pass, since the model of the pass before has been replaced.
        MissionPassCheckPointManager* model = MissionPassGameEventDataManager::CheckPointManager();
        model->InitDataCheckPoint(Text());
        MissionPassUserProgress* p = MissionPassGameEventDataManager::UserProgress();
        // The wins are only counted as pending here. CheckAndSaveCheckPointsList() below comes
        // after them so that it has something to work on.
        p->CountTempData(MissionType::Level, 200, "");
        // A local copy is passed on, so the call cannot change the stored check point through this
        // argument. Its return value is not needed, only its cost.
        int current = p->currentCheckPoint;
        model->GetTargetIndex(current);
        model->CheckAndSaveCheckPointsList();
        // The && stops at the first false, so HasRewardToClaim() is asked only when the config is
        // good and a claimable reward was found.
        benchmark::DoNotOptimize(ok && MissionPassCheckPointManager::AnyClaimableReward(p, data) &&
                                 model->HasRewardToClaim());
    }
}
BENCHMARK(BM_LadderAndRules100)->Unit(benchmark::kMillisecond);

// The home idle frame (budget 1 ms) with the pass's button skin animating: light turning, red dot wobbling,
// badge bobbing.
void BM_HomeIdleFrameWithPass(benchmark::State& state) {
    using namespace engine;
    Engine::Reset();
    // The pass's screens are registered through the callback, so that StageHome can do it as part
    // of its own setup. A null home ends the benchmark before anything is built on it.
    game::StateHome* home = bench::StageHome(state, [] { game::MissionPassStartup::RegisterScreens(); });
    if (!home) return;
    GameObject* button = game::LayoutBuilder::Build("Layouts/MP_HomeButton", home->leftBtnsParentRect.get());
    // When the button could not be built the skin gets a null parent instead of a crash, and the
    // test below catches both failures together.
    GameObject* skin =
        game::LayoutBuilder::Build("Layouts/MP_ButtonReplaceable", button ? button->transform() : nullptr);
    if (!button || !skin) {
        state.SkipWithError("no pass button");
        return;
    }
    button->SetActive(true);
    auto* parts = skin->GetComponent<MissionPassButtonReplaceable>();
    StartLightTurn(parts->lightEffect.get());
    // The dot is made active before its wobble starts, so the animation runs on something that is
    // shown.
    parts->rtRedDotButtonMissionPass->gameObject()->SetActive(true);
    PlayRedDotWobble(parts->rtRedDotButtonMissionPass.get());
    // 600 frames are ten seconds of game time, none of it timed.
    for (int i = 0; i < 600; ++i) Engine::Tick(1.0f / 60.0f);  // the home queue plays out
    for (auto _ : state) {
        // The tick moves the animations and the canvas update takes in what they changed, so both
        // belong to the cost of an idle frame.
        Engine::Tick(1.0f / 60.0f);
        ui::UpdateCanvases();
    }
    Engine::Reset();
}
BENCHMARK(BM_HomeIdleFrameWithPass)->Unit(benchmark::kMillisecond);

// The event manager is given the address of `port`, so the stage has to outlive the popups that
// ask it. Stage50() keeps it in a static for that reason.
struct PassStage {
    TemplateFolder port;
    engine::GameObject* canvas = nullptr;
};

// The stage object lasts for the whole run, but its scene does not: each call resets the engine,
// registers the screens again and makes a new canvas. Popups and canvas pointers from an earlier
// call must not be used after it.
PassStage& Stage50() {
    using namespace engine;
    static PassStage stage;
    Engine::Reset();
    Log::SetStderr(false);
    game::RegisterScreenFramework();
    game::RegisterWidgetLayouts();
    game::MissionPassStartup::RegisterScreens();
    MissionPassGameEventManager::Init(&stage.port);
    static const std::string text = Ladder(50);
    MissionPassEventConfig config;
    config.FromJson(nlohmann::json::parse(text));
    config.configData = text;
    config.remoteConfigKey = "MissionPass";
    // Progress is static and outlives the engine's scene, so it is cleared before the new config
    // and model go in. Otherwise the wins of an earlier benchmark would still be there.
    MissionPassGameEventDataManager::Reset();
    MissionPassGameEventDataManager::SetEventConfig(config);
    MissionPassGameEventDataManager::SetCheckPointManager(
        std::make_unique<MissionPassCheckPointManager>(nlohmann::json::parse(text), stage.port.data));
    MissionPassGameEventDataManager::CheckPointManager()->InitDataCheckPoint(text);
    // The model has to be in place first. The 40 wins stay pending, as this function does not move
    // them through the ladder.
    MissionPassGameEventDataManager::UserProgress()->CountTempData(MissionType::Level, 40, "");
    stage.canvas = GameObject::Create("Canvas");
    stage.canvas->AddComponent<RectTransform>()->SetSizeDelta({1080, 1920});
    stage.canvas->AddComponent<Canvas>();
    // The reference resolution equals the canvas size set above. Change the two together, or the
    // layout is no longer measured at its design size.
    stage.canvas->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    stage.canvas->AddComponent<GraphicRaycaster>();
    return stage;
}

// Returns a popup that is not yet initialised; Show() does that. It hangs under the stage's
// canvas, so it goes with the next engine reset unless it is destroyed earlier.
MissionPassEventPopup* NewPopup(PassStage& stage) {
    engine::GameObject* go = engine::GameObject::Create("MissionPassPopup", stage.canvas->transform());
    go->AddComponent<engine::RectTransform>();
    auto* popup = go->AddComponent<MissionPassEventPopup>();
    go->AddComponent<MissionPassDelegates>();
    return popup;
}

// Rows built (or refreshed), laid out and their draw list collected with the texts placed.
void Show(MissionPassEventPopup* popup) {
    // Runs at each showing. On a new popup it builds the rows, on one shown before it has them
    // already, which is the difference between first open and reopen.
    popup->Init();
    popup->UpdateUIBonusBank(false);
    // Shown as entry leaves it, so every row is drawn.
    if (MissionPassPopup* main = popup->Main(); main && main->canvasGroup) main->canvasGroup->alpha = 1;
    // Has to come before the draw list is collected, so that the list is made from finished
    // layouts. Asking each drawn text for its glyphs then puts text placement into the time too,
    // while graphics that are not texts are skipped by the cast.
    engine::ui::UpdateCanvases();
    for (const engine::UIDrawItem& item : engine::ui::CollectDrawList())
        if (auto* t = dynamic_cast<engine::Text*>(item.graphic)) benchmark::DoNotOptimize(t->layout().glyphs.size());
}

void BM_PassPopupFirstOpen50(benchmark::State& state) {
    PassStage& stage = Stage50();
    for (auto _ : state) {
        state.PauseTiming();
        // Layouts cached by the pass before would make this a cheaper open, so the cache is
        // emptied off the clock.
        game::LayoutBuilder::ClearCache();
        MissionPassEventPopup* popup = NewPopup(stage);
        state.ResumeTiming();
        Show(popup);
        state.PauseTiming();
        if (popup->RowCount() != 50) state.SkipWithError("the ladder has no 50 rows");
        // Destroyed within the pass, so there is never more than one popup under the canvas.
        engine::DestroyImmediate(popup->gameObject());
        // The clock must be running again when the pass ends, because the next pass begins with
        // PauseTiming(), which expects a running timer.
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PassPopupFirstOpen50)->Unit(benchmark::kMillisecond);

void BM_PassPopupReopen50(benchmark::State& state) {
    PassStage& stage = Stage50();
    MissionPassEventPopup* popup = NewPopup(stage);
    // This first showing, outside the loop, pays for building the rows. The loop then shows the
    // same popup again.
    Show(popup);
    for (auto _ : state) Show(popup);
    // Also catches rows added instead of reused, since the count would then have grown past 50.
    if (popup->RowCount() != 50) state.SkipWithError("the ladder has no 50 rows");
    engine::Engine::Reset();
}
BENCHMARK(BM_PassPopupReopen50)->Unit(benchmark::kMillisecond);

void BM_PassScrollFrame50(benchmark::State& state) {
    PassStage& stage = Stage50();
    MissionPassEventPopup* popup = NewPopup(stage);
    Show(popup);
    MissionPassPopup* main = popup->Main();
    if (!main || !main->scroll) {
        state.SkipWithError("no scroll view");
        return;
    }
    float at = 0;
    for (auto _ : state) {
        // Moves a hundredth of the way per frame and starts again from 0 once it has reached 1,
        // after about 100 frames. The jump back is timed like the other frames.
        at = at >= 1 ? 0 : at + 0.01f;
        main->scroll->SetVerticalNormalizedPosition(at);
        engine::Engine::Tick(1.0f / 60.0f);
        engine::ui::UpdateCanvases();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PassScrollFrame50)->Unit(benchmark::kMillisecond);

// One check point's step: the bar and its texts written, the row's fill started, one frame.
void BM_PassProgressStep(benchmark::State& state) {
    PassStage& stage = Stage50();
    MissionPassEventPopup* popup = NewPopup(stage);
    Show(popup);
    MissionPassPopup* main = popup->Main();
    // Each lookup passes a null on, so one test below covers a missing popup, row list, row or
    // component.
    auto* row = main && main->rows ? main->rows->transform()->Find("Row7") : nullptr;
    auto* mono = row ? row->gameObject()->GetComponent<MissionPassCheckPointMono>() : nullptr;
    // A non-null `mono` implies a non-null `main`, so the second half may use it.
    if (!mono || !main->missionPassProgressView) {
        state.SkipWithError("no row");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // The position walks through the 50 check points and the count through 0 to 6 of 7: pass
        // 52 writes check point 2 with 3 of 7. The changing values keep the texts from being the
        // same in two passes running.
        main->missionPassProgressView->SetProgress(i % 50, i % 7, 7);
        // Sets the row back to unfinished before its fill is started, so the same row can play
        // again in each pass.
        mono->SetComplete(false);
        mono->PlayAnimationFill(0);
        engine::Engine::Tick(1.0f / 60.0f);
        engine::ui::UpdateCanvases();
        ++i;
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PassProgressStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::DataFolder::SetRoot(bench::ScratchFolder());
    // Static because Init() is given its address and the benchmarks use it long after this line.
    static Catalogue catalogue;
    MissionPassRewardTypeManager::Init(&catalogue);
    return bench::RunAndReport(argc, argv, [](const bench::TimesReporter& r) {
        if (r.Has("BM_LadderAndRules100"))
            std::printf("mission pass, 100 check points: ladder read, model and progress rules %.3f ms (budget 2 ms)\n",
                        r.cpu.at("BM_LadderAndRules100"));
        // Each text is used as a printf format with a single double, so a line added here needs
        // exactly one floating-point conversion.
        const std::pair<const char*, const char*> popup[] = {
            {"BM_PassPopupFirstOpen50", "pass popup, 50 check points: first open %.3f ms (budget 16 ms)\n"},
            {"BM_PassPopupReopen50", "pass popup, 50 check points: reopen %.3f ms (budget 2 ms)\n"},
            {"BM_PassScrollFrame50", "pass popup, 50 check points: a scrolling frame %.3f ms (budget 0.5 ms)\n"},
            {"BM_PassProgressStep", "pass popup: one progress animation step %.3f ms (budget 0.2 ms)\n"},
        };
        for (const auto& [name, line] : popup)
            if (r.Has(name)) std::printf(line, r.cpu.at(name));
        if (r.Has("BM_HomeIdleFrameWithPass"))
            std::printf("home idle frame with the pass button animating %.3f ms (budget 1 ms)\n",
                        r.cpu.at("BM_HomeIdleFrameWithPass"));
    });
}
