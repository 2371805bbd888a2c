// The weekly challenge, headless. The weekly popup with a 30-check-point ladder: first open (popup layout and rows
// built, bound, laid out and drawn) at most 16 ms, reopen (rows reused) at most 2 ms. The home idle frame with the
// weekly button showing its countdown and progress count inside the 1 ms home budget. The season set-up from 20
// cached configurations (the fetch failed, the cache is read, a season is chosen, its ladder and saved progress put
// back) at most 1 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/services/real_time_manager.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_data.h"
#include "game/features/weekly/weekly_events.h"
#include "game/features/weekly/weekly_home.h"
#include "game/features/weekly/weekly_popups.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/home_screens.h"
#include "game/home/state_home.h"
#include "game/startup/startup_scenes.h"
#include "game/startup/weekly_startup.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"
#include "game/ui/widgets/widget_layouts.h"
#include "scratch.h"

using namespace WeeklyChallenge;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A ladder of `rows` check points cycling through the reward kinds of the shipped season.
nlohmann::json Ladder(int rows) {
    static const char* const kinds[] = {"lm", "c", "m", "etm", "f", "c", "dc", "l", "uh"};
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < rows; ++i)
        out.push_back({{"name", i + 1}, {"mission", 3 + 2 * i}, {"reward", 10 + i}, {"type", kinds[i % 9]}});
    return out;
}

// A 7-day loop config; `daysAgo` < 0 starts in the future.
WeeklyChallengeEventConfig Config(const std::string& key, int daysAgo, int rows) {
    const engine::DateTime start = engine::Clock::Now().AddDays(-daysAgo);
    WeeklyChallengeEventConfig c;
    c.FromJson({{"enable", true},
                {"startDate", start.ToString("yyyy-MM-dd HH:mm:ss")},
                {"loop", {{"type", "day"}, {"value", 7}, {"delay", 0}}},
                {"Objects", {1, 2, 3}},
                {"Checkpoints", Ladder(rows)}});
    c.SetKey(key);
    return c;
}

void TimeKnown() {
    RealTimeManager::_startSessionTime = engine::Clock::Now();
    RealTimeManager::_previousElapsedTimeValue = engine::Time::realtimeSinceStartup;
    RealTimeManager::_available = true;
}

// Fresh engine and data: the layouts registered, the reward table placed, no saved weekly progress.
void FreshWorld() {
    engine::Engine::Reset();
    engine::Log::SetStderr(false);
    engine::Prefs::DeleteAll();
    game::RegisterScreenFramework();
    game::RegisterWidgetLayouts();
    game::RegisterHomeScreens();
    game::WeeklyStartup::RegisterScreens();
    game::WeeklyStartup::PlaceRewardTable();
    game::GamePlayStateManager::ChangeGamePlayStateWithoutNotify(game::GamePlayState::Null);
    engine::Prefs::SetInt("level", 20);
    TimeKnown();
}

WeeklyChallengeConfigDataHandler* Handler() {
    if (auto* h = WeeklyChallengeConfigDataHandler::instance()) return h;
    return engine::GameObject::Create("WeeklyFetch")->AddComponent<WeeklyChallengeConfigDataHandler>();
}

WeeklyChallengeManager* NewManager() {
    engine::GameObject* go = engine::GameObject::Create("Weekly");
    auto* m = go->AddComponent<WeeklyChallengeManager>();
    m->checkPointManager = go->AddComponent<CheckPointManager>();
    m->isConnected = [] { return true; };
    return m;
}

// ---- season set-up ----

// Nineteen seasons not started yet and the twentieth running: the chooser reads them all. `reread`: the cache text
// changes before each set-up (as at the first start of a run), so it is parsed again.
void SeasonSetUpFromCache20(benchmark::State& state, bool reread) {
    FreshWorld();
    std::vector<WeeklyChallengeEventConfig> configs;
    for (int i = 0; i < 19; ++i) configs.push_back(Config("Weekly" + std::to_string(i), -30 - 7 * i, 10));
    configs.push_back(Config("WeeklyRunning", 3, 10));
    Handler()->FetchFrom(configs);
    WeeklyChallengeManager* m = NewManager();
    m->HandleNewChallenge();   // a successful fetch writes the cache and the season's progress
    Handler()->FetchFrom({});  // the next start's fetch fails: the cache serves
    if (WeeklyChallengeConfigDataHandler::Result() != FetchConfigResult::Fail) {
        state.SkipWithError("the fetch did not fail");
        return;
    }
    const std::string key = WeeklyChallengePlayerPrefs::GetCacheConfigPref();
    const std::string text = engine::Prefs::GetString(key, "");
    bool spaced = false;
    for (auto _ : state) {
        if (reread) {
            state.PauseTiming();
            spaced = !spaced;  // the same configurations in another text
            engine::Prefs::SetString(key, spaced ? text + " " : text);
            state.ResumeTiming();
        }
        m->HandleNewChallenge();
        benchmark::DoNotOptimize(m->IsValid());
    }
    const WeeklyDataProcessor* chosen = m->CurrentProcessor();
    if (!m->IsValid() || !chosen || chosen->Config()->Key() != "WeeklyRunning")
        state.SkipWithError("the cached running season was not chosen");
    engine::Engine::Reset();
}
void BM_SeasonSetUpFromCache20(benchmark::State& state) { SeasonSetUpFromCache20(state, false); }
BENCHMARK(BM_SeasonSetUpFromCache20)->Unit(benchmark::kMillisecond);
void BM_SeasonSetUpFromCache20FirstRead(benchmark::State& state) { SeasonSetUpFromCache20(state, true); }
BENCHMARK(BM_SeasonSetUpFromCache20FirstRead)->Unit(benchmark::kMillisecond);

// ---- the weekly popup ----

struct PopupStage {
    WeeklyChallengeManager* manager = nullptr;
};

PopupStage Stage30() {
    FreshWorld();
    PopupStage stage;
    Handler()->FetchFrom({Config("Weekly30", 3, 30)});
    stage.manager = NewManager();
    stage.manager->HandleNewChallenge();
    stage.manager->IncreaseProgress(40, 0, 0);  // a few check points done, the current one part filled
    return stage;
}

// The popup's layout as start-up builds it, its ladder wired to the manager's check point list.
StateWeeklyChallenge* BuildPopup(WeeklyChallengeManager* m) {
    engine::GameObject* p = game::LayoutBuilder::Build("Layouts/StateWeeklyChallenge");
    if (!p) return nullptr;
    m->popupWeeklyChallenge = p->GetComponent<StateWeeklyChallenge>();
    m->checkPointManager->transformScrollContent =
        game::LayoutContext::FindIn<engine::Transform>(p, "Panel/Scroll/Viewport/Content");
    return m->popupWeeklyChallenge.get();
}

int ShownRows(const CheckPointManager& list) {
    int n = 0;
    for (const auto& row : list.spawnedCheckPoints) n += row && row->activeSelf() ? 1 : 0;
    return n;
}

// Opened as the home button opens it, laid out and its draw list collected with the texts placed.
bool Show(WeeklyChallengeManager* m) {
    if (!m->OnOpenPopupWeeklyChallenge(nullptr)) return false;
    engine::ui::UpdateCanvases();
    for (const engine::UIDrawItem& item : engine::ui::CollectDrawList())
        if (auto* t = dynamic_cast<engine::Text*>(item.graphic)) benchmark::DoNotOptimize(t->layout().glyphs.size());
    return true;
}

void BM_WeeklyPopupFirstOpen30(benchmark::State& state) {
    PopupStage stage = Stage30();
    WeeklyChallengeManager* m = stage.manager;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        game::LayoutBuilder::ClearCache();
        m->checkPointManager->spawnedCheckPoints.clear();
        state.ResumeTiming();
        StateWeeklyChallenge* popup = BuildPopup(m);
        ok = popup && Show(m) && ok;
        state.PauseTiming();
        ok = ShownRows(*m->checkPointManager) == 30 && ok;
        if (popup) engine::DestroyImmediate(popup->gameObject());
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("the popup did not open with 30 rows");
    engine::Engine::Reset();
}
BENCHMARK(BM_WeeklyPopupFirstOpen30)->Unit(benchmark::kMillisecond);

void BM_WeeklyPopupReopen30(benchmark::State& state) {
    PopupStage stage = Stage30();
    WeeklyChallengeManager* m = stage.manager;
    StateWeeklyChallenge* popup = BuildPopup(m);
    bool ok = popup && Show(m);
    for (auto _ : state) {
        state.PauseTiming();
        popup->Canvas()->SetEnabled(false);  // closed between two opens
        state.ResumeTiming();
        ok = Show(m) && ok;
    }
    if (!ok || ShownRows(*m->checkPointManager) != 30) state.SkipWithError("the popup did not reopen with 30 rows");
    engine::Engine::Reset();
}
BENCHMARK(BM_WeeklyPopupReopen30)->Unit(benchmark::kMillisecond);

// ---- the home idle frame ----

// The home view of the main views with the weekly challenge placed as start-up places it and a season running:
// the button's countdown ticks every half second, its bar shows the count.
void BM_HomeIdleFrameWithWeekly(benchmark::State& state) {
    using namespace engine;
    FreshWorld();
    game::LayoutBuilder::Build("Layouts/ScreenShield");
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<game::PopupManager>()->openLoadingOnStart = false;
    game::MainShell shell;
    shell.managers = managers;
    shell.registry = managers->AddComponent<game::StateManager>();
    shell.views = game::LayoutBuilder::Build("Layouts/MainViews");
    auto* home = game::LayoutContext::FindIn<game::StateHome>(shell.views, "Views/HomeView");
    if (!home) {
        state.SkipWithError("no home view");
        return;
    }
    Handler()->FetchFrom({Config("WeeklyHome", 3, 10)});
    game::WeeklyStartup::Place(shell);
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    m->isConnected = [] { return true; };
    m->HandleNewChallenge();
    home->Init();
    home->SetVisible(true);
    home->OnEnter(true, false);
    for (int i = 0; i < 600; ++i) Engine::Tick(kFrame);  // the home queue plays out
    // Popups the queue opened are closed: the frame is the home screen's.
    if (m->popupWeeklyChallenge && m->popupWeeklyChallenge->Canvas())
        m->popupWeeklyChallenge->Canvas()->SetEnabled(false);
    if (m->popupWeeklyNotification && m->popupWeeklyNotification->Canvas())
        m->popupWeeklyNotification->Canvas()->SetEnabled(false);
    if (m->popupWeeklyOffer && m->popupWeeklyOffer->Canvas()) m->popupWeeklyOffer->Canvas()->SetEnabled(false);
    WeeklyButton* button = m->weeklyButton.get();
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsAvailable() || !button->textTimeLeft ||
        button->textTimeLeft->text().empty()) {
        state.SkipWithError("the weekly button does not show its countdown");
        return;
    }
    for (auto _ : state) {
        Engine::Tick(kFrame);
        ui::UpdateCanvases();
    }
    state.SetLabel(button->textTimeLeft->text());
    Engine::Reset();
}
BENCHMARK(BM_HomeIdleFrameWithWeekly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::DataFolder::SetRoot(bench::ScratchFolder());
    return bench::RunAndReport(argc, argv, [](const bench::TimesReporter& r) {
        const std::pair<const char*, const char*> lines[] = {
            {"BM_WeeklyPopupFirstOpen30", "weekly popup, 30 check points: first open %.3f ms (budget 16 ms)\n"},
            {"BM_WeeklyPopupReopen30", "weekly popup, 30 check points: reopen %.3f ms (budget 2 ms)\n"},
            {"BM_HomeIdleFrameWithWeekly",
             "home idle frame with the weekly button, countdown and count %.3f ms (budget 1 ms)\n"},
            {"BM_SeasonSetUpFromCache20", "weekly season set-up from 20 cached configurations %.3f ms (budget 1 ms)\n"},
            {"BM_SeasonSetUpFromCache20FirstRead",
             "weekly season set-up from 20 cached configurations, text read anew %.3f ms (budget 1 ms)\n"},
        };
        for (const auto& [name, line] : lines)
            if (r.Has(name)) std::printf(line, r.cpu.at(name));
    });
}
