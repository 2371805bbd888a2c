// The tournament's speed budgets, headless:
// - one refresh of a 50-opponent field (file read, growth, sort, atomic file write and store flush) at most 2 ms
//   apart from the disk sync;
// - the leaderboard with 50 rows: first open at most 16 ms, reopen at most 2 ms.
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
#include "engine/ui/ui_system.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/features/tournament/tournament_popup_controller.h"
#include "game/features/tournament/tournament_screens.h"
#include "game/startup/live_events_startup.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"

using namespace engine;
using namespace Tournament;

namespace {

// Measures the tournament's field refresh and its leaderboard, without a window. Each benchmark
// makes a Race, which resets the engine, fixes the clock and saves a field of 50 opponents and the
// player; its destructor undoes the clock and resets the engine again. The controller refreshes
// the data, BuildBoard puts a popup on top of it, and OpenBoard shows the board and lays it out.
// The budgets stand in the labels for the reader, as no code here compares them with the times.
constexpr float kFrame = 1.0f / 60.0f;

// MaxUsersAllow is 51 to hold the 50 opponents and the player. The start date lies one day before
// the fixed clock in Race.
const char* kSeason = R"({"enable":true,"startDate":"2030-01-06","loop":{"type":"day","value":3,"delay":0},
  "LevelUnlock":3,"MaxUsersAllow":51,"MaximumPoint":300,"Theme":"Default","WinStreak":[1,2,3],
  "RewardsContent":{"rewardPacks":[{"placement":1,"rewardsListInEachPack":[{"amount":500,"type":"Coin"}]},
  {"placement":2,"rewardsListInEachPack":[{"amount":300,"type":"Coin"},{"amount":1,"type":"Freeze"}]}]}})";

// A joined race of 50 opponents and the player, with its file.
struct Race {
    // Plain pointers to components on engine objects, valid until the engine is reset.
    TournamentDataManager* m = nullptr;
    TournamentGameEvent* event = nullptr;
    TournamentPopupController* controller = nullptr;

    Race() {
        Engine::Reset();
        Log::SetStderr(false);
        DataFolder::SetRoot(bench::ScratchFolder());
        Prefs::UseMemory();
        const DateTime now(2030, 1, 7, 10, 0, 0);
        // The lambda holds its own copy of now, since the source is used long after the
        // constructor has returned. The time never moves, so refreshes do not depend on when the
        // benchmark runs.
        TournamentDataManager::SetClockSource([now] { return now; });
        GameObject* go = GameObject::Create("Tournament");
        m = go->AddComponent<TournamentDataManager>();
        event = go->AddComponent<TournamentGameEvent>();
        m->gameEvent = event;
        TournamentEventConfig config;
        config.FromJson(nlohmann::json::parse(kSeason));
        m->SetRemoteConfigData(config);
        m->SetRewardTable();
        m->SetJoinTimeMarkPref(now.AddHours(-20));
        ParticipantList field;
        // Opponents hold 0, 3, 6 and so on up to 147, and the player 40. Opponents 14 to 49 hold
        // 42 or more, so the player ranks 37th of 51 at the start, although the list has the
        // player last.
        for (int i = 0; i < 50; ++i) field.push_back({"Opponent " + std::to_string(i), "DE", i * 3, false});
        field.push_back({"You", "OTH", 40, true});
        m->SaveLeaderboard(field);
        controller = GameObject::Create("Controller")->AddComponent<TournamentPopupController>();
        event->CurrentPopupController = controller;
        controller->SetGameEvent(event);
    }
    // The clock source is static and would otherwise stay in place for whatever runs after this
    // race.
    ~Race() {
        TournamentDataManager::SetClockSource(nullptr);
        Engine::Reset();
    }
};

void BM_RefreshField50(benchmark::State& state) {
    Race race;
    for (auto _ : state) {
        // Every refresh grows: the reference time stays a day back.
        race.m->SetLastTimeOpenLeaderboard(DateTime(2030, 1, 6, 10, 0, 0));
        // Cleared along with the time above before each refresh, so no round starts from marks
        // that the previous one left.
        race.m->SetHaveUpdateScoreInLastHour(false);
        race.controller->UpdateLeaderboardData();
    }
    // Checked after the loop: 50 opponents and the player must still be there, and a missing list
    // fails too.
    if (!race.m->PopupData().ParticipantDataList || race.m->PopupData().ParticipantDataList->size() != 51)
        state.SkipWithError("the refresh lost the field");
    state.SetLabel("budget 2.0 ms apart from the disk sync (wall time adds the file's and the store's fsync)");
}
BENCHMARK(BM_RefreshField50)->Unit(benchmark::kMillisecond);

// Returns null if the layout, its popup component or the leaderboard is missing. The data is
// refreshed before the board is handed out, and this refresh counts in the first-open time. The
// board belongs to the popup, so the pointer must not be used once that is destroyed.
TourLeaderboard* BuildBoard(Race& race) {
    GameObject* go = game::LayoutBuilder::Build("Layouts/TournamentPopup");
    auto* popup = go ? go->GetComponent<TournamentPopup>() : nullptr;
    if (!popup || !popup->leaderboard) return nullptr;
    race.controller->UpdateLeaderboardData();
    return popup->leaderboard.get();
}

// Ticks a frame and then updates the canvases, so the layout work falls within the measured time.
void OpenBoard(TourLeaderboard* board) {
    board->ShowLeaderboardInActiveState();
    Engine::Tick(kFrame);
    ui::UpdateCanvases();
}

void BM_Board50FirstOpen(benchmark::State& state) {
    Race race;
    game::RegisterScreenFramework();
    game::LiveEventsStartup::RegisterScreens();
    race.m->SetHasAutoShowTutorial(true);
    for (auto _ : state) {
        state.PauseTiming();
        // The previous round's popup goes away while the timer is paused, with a frame after it,
        // so each round builds its own. The first round finds none.
        if (auto* old = FindObjectOfType<TournamentPopup>()) Destroy(old->gameObject());
        Engine::Tick(kFrame);
        state.ResumeTiming();
        TourLeaderboard* board = BuildBoard(race);
        if (!board) {
            state.SkipWithError("the popup layout builds no leaderboard");
            return;
        }
        OpenBoard(board);
        if (board->RowCount() != 51) state.SkipWithError("the board does not hold 51 rows");
    }
    state.SetLabel("budget 16 ms (layout, 51 rows, laid out)");
}
BENCHMARK(BM_Board50FirstOpen)->Unit(benchmark::kMillisecond);

void BM_Board50Reopen(benchmark::State& state) {
    Race race;
    game::RegisterScreenFramework();
    game::LiveEventsStartup::RegisterScreens();
    race.m->SetHasAutoShowTutorial(true);
    TourLeaderboard* board = BuildBoard(race);
    if (!board) {
        state.SkipWithError("the popup layout builds no leaderboard");
        return;
    }
    // The first opening happens before the loop, so the timed ones find the rows already made.
    OpenBoard(board);
    for (auto _ : state) OpenBoard(board);
    state.SetLabel("budget 2.0 ms (rows reused, texts rewritten, laid out)");
}
BENCHMARK(BM_Board50Reopen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
