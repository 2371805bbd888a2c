// The personal win streak's speed budgets, headless:
// - the season reset's 9,999 key deletions through the preference store at most 1.3 x the same deletions in one raw
//   SQLite transaction (both on a file);
// - the popup with six check points: first open (map, bar, avatar built and laid out) at most 16 ms, reopen at most
//   2 ms;
// - a frame of the avatar's flight (avatar, bar fill and their tweens) at most 0.2 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/bench_report.h"
#include "bench/scratch.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_system.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint_marker.h"
#include "game/features/winstreak/popup/personal_win_streak_chest.h"
#include "game/features/winstreak/popup/personal_win_streak_overlay.h"
#include "game/features/winstreak/popup/personal_win_streak_player_avatar.h"
#include "game/features/winstreak/popup/personal_win_streak_popup.h"
#include "game/features/winstreak/popup/personal_win_streak_popup_controller.h"
#include "game/features/winstreak/popup/personal_win_streak_progress_bar.h"
#include "game/features/winstreak/popup/personal_win_streak_scroll_view_animation.h"
#include "game/features/winstreak/popup/personal_win_streak_tutorial.h"
#include "game/features/winstreak/popup/win_streak_replay.h"
#include "game/liveevents/game_event_popup.h"
#include "game/startup/live_events_startup.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kKeys = PersonalWinStreakDataManager::kEverOpenSeasons;

// Run this before anything else in a benchmark. It selects in-memory preferences, so a benchmark
// that measures the file-backed store has to call Prefs::Open afterwards.
void Stage() {
    Engine::Reset();
    Log::SetStderr(false);
    DataFolder::SetRoot(bench::ScratchFolder());
    Prefs::UseMemory();
}

// Key(12) gives "WinstreakEventEverOpen_12". The store and the raw table both take their keys from
// here, so the two sides handle the same text and the same number of rows.
std::string Key(int s) { return "WinstreakEventEverOpen_" + std::to_string(s); }

void BM_ResetAllPrefsThroughTheStore(benchmark::State& state) {
    Stage();
    Prefs::Open(bench::ScratchFolder() + "/store.sqlite");
    auto* data = GameObject::Create("data")->AddComponent<PersonalWinStreakDataManager>();
    for (auto _ : state) {
        state.PauseTiming();
        for (int s = 0; s < kKeys; ++s) Prefs::SetInt(Key(s), 1);
        // Saved while the clock is stopped, so that writing the keys is not charged to the reset
        // that follows.
        Prefs::Save();
        state.ResumeTiming();
        data->ResetAllPrefs();
    }
    Prefs::Close();
    Engine::Reset();
}
BENCHMARK(BM_ResetAllPrefsThroughTheStore)->Unit(benchmark::kMillisecond);

// Issues the deletions directly, one key at a time, without the data manager. Comparing it with
// the benchmark above separates the cost of the store from what ResetAllPrefs does around it.
void BM_DeletesThroughTheStore(benchmark::State& state) {
    Stage();
    Prefs::Open(bench::ScratchFolder() + "/store2.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        for (int s = 0; s < kKeys; ++s) Prefs::SetInt(Key(s), 1);
        Prefs::Save();
        state.ResumeTiming();
        for (int s = 0; s < kKeys; ++s) Prefs::DeleteKey(Key(s));
        // Inside the timed part on purpose: the deletions count only once they have been saved, as
        // the raw run counts its COMMIT.
        Prefs::Save();
    }
    Prefs::Close();
    Engine::Reset();
}
BENCHMARK(BM_DeletesThroughTheStore)->Unit(benchmark::kMillisecond);

// The same table in raw SQLite: the keys written in one transaction, then deleted in another.
class RawPrefs {
  public:
    explicit RawPrefs(const std::string& file) {
        sqlite3_open(file.c_str(), &db_);
        // With a write-ahead log and synchronous=FULL, SQLite syncs the log at each commit, so the
        // raw figure includes the price of a durable transaction.
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        // The table has to exist before the statements below are prepared, since SQLite resolves
        // table names at prepare time. IF NOT EXISTS lets a file left by an earlier run be opened
        // again.
        sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        // Kind and value are constants, leaving the key as parameter 1 in both statements; that is
        // what lets Each drive either of them. OR REPLACE makes a repeated WriteAll succeed on
        // keys that are already there.
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs VALUES(?, 0, 1)", -1, &insert_, nullptr);
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &remove_, nullptr);
    }
    ~RawPrefs() {
        // Statements go first: sqlite3_close refuses with SQLITE_BUSY and keeps the connection
        // open while a prepared statement is left.
        sqlite3_finalize(insert_);
        sqlite3_finalize(remove_);
        sqlite3_close(db_);
    }
    void WriteAll() { Each(insert_); }
    void DeleteAll() { Each(remove_); }

  private:
    void Each(sqlite3_stmt* st) {
        // One explicit transaction around the whole loop. Without it each step would commit by
        // itself, with a log sync per key.
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (int s = 0; s < kKeys; ++s) {
            const std::string k = Key(s);
            // SQLITE_TRANSIENT makes SQLite take its own copy. The binding outlives k, which is
            // destroyed at the end of each pass, because a reset does not clear bindings.
            sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            // A statement that has been stepped must be reset before a new key can be bound to it;
            // otherwise the next bind fails with SQLITE_MISUSE.
            sqlite3_reset(st);
        }
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

void BM_ResetAllPrefsRawSqlite(benchmark::State& state) {
    RawPrefs raw(bench::ScratchFolder() + "/raw.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        raw.WriteAll();
        state.ResumeTiming();
        raw.DeleteAll();
    }
}
BENCHMARK(BM_ResetAllPrefsRawSqlite)->Unit(benchmark::kMillisecond);

// The budget's ratio: the store's reset and the raw deletions taken in turns, each timed on its own (CPU time of
// this thread), so that the speed of a shared machine, which can move by half between two runs seconds apart,
// weighs on both alike.
double resetsInTurns[2] = {0, 0};
// Counts only the processor time of the calling thread. Time spent waiting for the disk, or work
// done on other threads, does not appear in it.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
// The clock is not paused here, so the benchmark's own time also covers writing the keys on both
// sides. The useful figures are the two sums in resetsInTurns, slot 0 for the store and slot 1 for
// raw SQLite, which main divides.
void BM_ResetsInTurns(benchmark::State& state) {
    Stage();
    Prefs::Open(bench::ScratchFolder() + "/store3.sqlite");
    auto* data = GameObject::Create("data")->AddComponent<PersonalWinStreakDataManager>();
    RawPrefs raw(bench::ScratchFolder() + "/raw2.sqlite");
    for (auto _ : state) {
        // Each right after its own keys were written, as in the runs above.
        for (int s = 0; s < kKeys; ++s) Prefs::SetInt(Key(s), 1);
        Prefs::Save();
        double start = ThreadSeconds();
        data->ResetAllPrefs();
        resetsInTurns[0] += ThreadSeconds() - start;
        raw.WriteAll();
        start = ThreadSeconds();
        raw.DeleteAll();
        resetsInTurns[1] += ThreadSeconds() - start;
    }
    Prefs::Close();
    Engine::Reset();
}
// Twenty resets each whatever the run time asked: a run of 0.2 s would take two, and the checkpoints of the two
// logs fall into some of them.
BENCHMARK(BM_ResetsInTurns)->Unit(benchmark::kMillisecond)->Iterations(20);

// A season of six check points, as shipped.
PersonalWinStreak::PersonalWinStreakEventConfig SixCheckPoints() {
    PersonalWinStreak::PersonalWinStreakEventConfig c;
    c.FromJson(
        nlohmann::json::parse(R"({"enable":true,"startDate":"2024-01-01","loop":{"type":"day","value":7,"delay":0},
        "levelToShow":5,"lives":3,"resetType":"checkpoint","theme":"Default","checkpoints":[
        {"winStreakCount":3,"rewards":[{"amount":100,"type":"Coin"}]},{"winStreakCount":3,"rewards":[{"amount":1,"type":"Freeze"}]},
        {"winStreakCount":4,"rewards":[{"amount":1,"type":"Magnet"}]},{"winStreakCount":4,"rewards":[{"amount":30,"type":"HeartTime"}]},
        {"winStreakCount":5,"rewards":[{"amount":1,"type":"Lightning"}]},{"winStreakCount":6,"rewards":[{"amount":500,"type":"Coin"}]}]})"));
    c.SetKey("personalwinstreak");
    c.ConfigKey = "personalwinstreak";
    return c;
}

// Plain pointers to components made in Build. Nothing deletes them through this struct, and a
// Scene must not be used after the Engine::Reset that ends its benchmark.
struct Scene {
    PersonalWinStreakDataManager* data = nullptr;
    GEPersonalWinStreakGameEvent* event = nullptr;
};

// The order matters: screens and the popup manager come before LoadPopup, and the configuration is
// set before the local data is initialised from it.
Scene Build() {
    RegisterScreenFramework();
    LiveEventsStartup::RegisterScreens();
    GameObject::Create("GameEventPopupManager")->AddComponent<GameEventPopupManager>();
    Scene s;
    s.data = GameObject::Create("data")->AddComponent<PersonalWinStreakDataManager>();
    s.event = GameObject::Create("event")->AddComponent<GEPersonalWinStreakGameEvent>();
    s.data->gameEvent = s.event;
    s.data->SetRemoteConfigData(SixCheckPoints());
    s.data->InitLocalData();
    // Assigned after InitLocalData so that this fixed progress replaces whatever that call set up,
    // giving each run the same starting state.
    s.data->UserProgress = PersonalWinStreak::UserProgressData(1, 2, 3, {0}, 1);
    s.event->LoadPopup();
    return s;
}

// The timed body of both popup benchmarks. It covers the show call, three whole frames, one more
// layout pass and the draw list, so the budgets apply to that sum and not to a single frame.
void OpenAndLayOut(const Scene& s) {
    s.event->CurrentPopupController->ShowPopup();
    // The framework shows it once it reports itself initialised: the next frames.
    for (int i = 0; i < 3; ++i) Engine::Tick(kFrame);
    ui::UpdateCanvases();
    benchmark::DoNotOptimize(ui::CollectDrawList().size());
}

void Close(const Scene& s) {
    if (auto* popup = s.event->CurrentPopupController->Popup()) popup->OnDismiss();
    // Half a second of game time for the dismissal to play out before the popup is shown again.
    // Callers keep this outside the timed part.
    for (int i = 0; i < 30; ++i) Engine::Tick(kFrame);
}

void BM_PopupFirstOpen(benchmark::State& state) {
    Stage();
    Scene s = Build();
    for (auto _ : state) {
        state.PauseTiming();
        // Build has already loaded the popup, so even the first pass must destroy it and empty the
        // layout cache to be a true first open. The tick below runs the frame after the
        // destruction off the clock.
        s.event->CurrentPopupController->DestroyPopup();
        LayoutBuilder::ClearCache();
        Engine::Tick(kFrame);
        state.ResumeTiming();
        OpenAndLayOut(s);
    }
    state.SetLabel("budget 16.0 ms (six check points: map, bar, avatar built and laid out; 3 frames of it)");
    Engine::Reset();
}
BENCHMARK(BM_PopupFirstOpen)->Unit(benchmark::kMillisecond);

void BM_PopupReopen(benchmark::State& state) {
    Stage();
    Scene s = Build();
    // An untimed first open, so that the loop measures only reopening and its first Close has a
    // popup to dismiss.
    OpenAndLayOut(s);
    for (auto _ : state) {
        state.PauseTiming();
        Close(s);
        state.ResumeTiming();
        OpenAndLayOut(s);
    }
    state.SetLabel("budget 2.0 ms (the cached popup shown again and laid out; 3 frames of it)");
    Engine::Reset();
}
BENCHMARK(BM_PopupReopen)->Unit(benchmark::kMillisecond);

void BM_AvatarFlightFrame(benchmark::State& state) {
    Stage();
    Scene s = Build();
    OpenAndLayOut(s);
    auto* popup = s.event->CurrentPopupController->Popup();
    if (!popup || !popup->playerAvatar) {
        state.SkipWithError("the popup has no avatar");
        return;
    }
    // One second of game time for the opening to settle before the flight frames are measured.
    for (int i = 0; i < 60; ++i) Engine::Tick(kFrame);
    float to = 1400;
    for (auto _ : state) {
        state.PauseTiming();
        // A new flight starts only once the last one has ended, and with the clock stopped, so the
        // timed part is a single frame with the tweens already running.
        if (!Tweens::IsTweening(popup->playerAvatar->avatarRect.get())) {
            popup->playerAvatar->UpdateAvatarPosition(to, true, nullptr);
            // Targets alternate: the first flight goes to 1400 and sets the next to 60, and that
            // one sets it back to 1400. Each flight thus has a long way to go instead of ending
            // where it began.
            to = to > 100 ? 60 : 1400;
        }
        state.ResumeTiming();
        Engine::Tick(kFrame);
    }
    state.SetLabel("budget 0.2 ms (one frame of the flight)");
    Engine::Reset();
}
BENCHMARK(BM_AvatarFlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [](bench::TimesReporter& r) {
        // The raw sum stays zero when the benchmark was filtered out or did not run, and the check
        // keeps it from being a divisor.
        if (r.Has("BM_ResetsInTurns") && resetsInTurns[1] > 0) {
            // For example, 0.24 s for the store against 0.20 s raw gives 1.20 and prints ok, while
            // 0.28 s gives 1.40 and prints OVER. The verdict is only printed.
            const double ratio = resetsInTurns[0] / resetsInTurns[1];
            std::printf(
                "season reset of %d keys through the store / raw SQLite: %.2f x CPU, the two in turns (budget <= 1.3 "
                "x) %s\n",
                kKeys, ratio, ratio <= 1.3 ? "ok" : "OVER");
        }
        std::fflush(stdout);
    });
}
