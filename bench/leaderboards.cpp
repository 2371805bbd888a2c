// The leaderboards' speed goals: rank and around-players of one player on a 10,000-entry and a 1,000,000-entry
// board, on the server's core (SQLite in memory, ranks read at start); the same rank (overall and within the
// player's country) on a store that holds five such boards (the rank counts only its own board's entries); joining
// 1,000 top rows with the rows around the player (`MergeRanks`); and the board's recycled list of 1,000 rows (the
// view's own row component: rank, name, golden name, team, country, score) scrolled every frame; the leaderboard
// view's first open (the tab entered, an answer of 1,000 top rows and 10 around the player drawn, the first frame
// laid out with its draw list). Each figure is printed against its budget after the table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/social/profile/leaderboard_rows.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/state_leaderboard.h"
#include "game/startup/startup_scenes.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/infinite_scroll_rect.h"
#include "services/backend/admin_tool.h"
#include "services/backend/backend_core.h"

namespace {

using namespace services::backend;

// Times the server side of the leaderboards and their client side, then prints what it measured.
// The server benchmarks take a prepared in-memory board from a function-local static and send it
// requests through `BackendCore::Handle`, with the token the board got when it was built. The
// client benchmarks build a scene, feed it generated rows and step frames by hand. Figures that
// are not times, such as row and view counts, reach `main` through the `g_` globals, which a
// benchmark writes after its loop and the report reads once the runs are over.
constexpr int kEntries = 10000;
constexpr int kMillion = 1000000;
// Both the seeding writes and the clock handed to each core use this one value, so time stands
// still during a run and the token's age cannot change between calls.
constexpr int64_t kNow = 1'800'000'000'000'000'000LL;

// Owns the core and keeps the token its requests need. The core is held by pointer, so a `Board`
// can be moved into the map or out of the builder lambda while the core itself stays where it is.
struct Board {
    std::unique_ptr<BackendCore> core;
    std::string token;
};

// One board of `entries` entries (values 0..3999, so most share theirs with others), its ranks read in advance
// as the server does at start.
Board& Seeded(int entries) {
    // Google Benchmark may call a benchmark function several times while it settles on an
    // iteration count, so each size is built once and kept. Inserting into a `std::map` does not
    // move its other elements, so a reference handed out for the 10,000-entry board stays valid
    // when the 1,000,000-entry one is added.
    static std::map<int, Board> boards;
    auto found = boards.find(entries);
    if (found != boards.end()) return found->second;
    AuthSettings auth;
    auth.secretKey = std::string(32, 'k');
    Board board{std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth, [] { return kNow; }), ""};
    // The board's own document goes in before the entries that name it through `leaderboardId`.
    ApplyWrites(board.core->store(), {{WriteKind::Set, "Leaderboard", "levels", {{"type", "level"}}}}, false, kNow);
    std::vector<DocumentWrite> writes;
    // 7919 shares no factor with 4000, so 4,000 consecutive entries take each value exactly once.
    // A million entries hold each value 250 times, and 10,000 entries hold each two or three
    // times. The player asked about, bot5000, gets 5000 * 7919 % 4000 = 3000. The `LL` is needed
    // because the product passes 7.9 billion on the large board, beyond a 32-bit int.
    for (int i = 0; i < entries; ++i) {
        writes.push_back({WriteKind::Set,
                          "UserLeaderboard",
                          "levels_bot" + std::to_string(i),
                          {{"leaderboardId", "levels"},
                           {"uid", "bot" + std::to_string(i)},
                           {"value", (i * 7919LL) % 4000},
                           {"filterValue", "US"}}});
        // Writes go out in batches of 100,000, which bounds the memory they take: ten batches for
        // the million, while 10,000 entries leave in a single batch through the second condition.
        // Without the clear, each batch would apply the earlier ones again.
        if (writes.size() == 100000 || i + 1 == entries) {
            ApplyWrites(board.core->store(), writes, false, kNow);
            writes.clear();
        }
    }
    // The entries went straight to the store rather than through `Handle`, so the ranks are read
    // only after the last batch is in.
    board.core->LoadRanks();
    // Signing in anonymously takes no token, hence the empty string; the `idToken` it answers with
    // goes along with the later calls.
    board.token = board.core->Handle("auth.anonymous", Json::object(), "")["idToken"];
    return boards.emplace(entries, std::move(board)).first->second;
}

// Five boards of 10,000 entries, five countries each, their ranks read in advance.
Board& Crowded() {
    // The lambda runs once, on the first call, and both five-board benchmarks then share its
    // result. They call this before their loops, so the building is not timed.
    static Board b = [] {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        Board board{std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth, [] { return kNow; }), ""};
        static const char* countries[] = {"US", "DE", "FR", "VN", "BR"};
        std::vector<DocumentWrite> writes;
        for (int k = 0; k < 5; ++k) {
            const std::string id = "weekly" + std::to_string(k);
            writes.push_back({WriteKind::Set, "Leaderboard", id, {{"type", "level"}}});
            // The same 10,000 uids appear on all five boards; the board id in front of the
            // document id keeps them apart, as in `weekly2_bot5000`. Adding `k` shifts the values
            // by one from board to board. Each country gets every fifth player, so 2,000 entries a
            // board.
            for (int i = 0; i < kEntries; ++i)
                writes.push_back({WriteKind::Set,
                                  "UserLeaderboard",
                                  id + "_bot" + std::to_string(i),
                                  {{"leaderboardId", id},
                                   {"uid", "bot" + std::to_string(i)},
                                   {"value", (i * 7919 + k) % 4000},
                                   {"filterValue", countries[i % 5]}}});
        }
        // All five boards and their 50,000 entries go in with one call here, unlike the batches of
        // `Seeded`.
        ApplyWrites(board.core->store(), writes, false, kNow);
        board.core->LoadRanks();
        board.token = board.core->Handle("auth.anonymous", Json::object(), "")["idToken"];
        return board;
    }();
    return b;
}

// Shared body of the overall and the country rank, so that the two differ only in the `filtered`
// flag. The player bot5000 has index 5000 % 5 = 0 and therefore belongs to "US"; on `weekly2` the
// value is (5000 * 7919 + 2) % 4000 = 3002.
void RankOfFiveBoards(benchmark::State& state, bool filtered) {
    Board& b = Crowded();
    for (auto _ : state) {
        Json r = b.core->Handle(
            "fn.call",
            {{"name", "getRank"}, {"data", {{"leaderboardId", "weekly2"}, {"uid", "bot5000"}, {"filtered", filtered}}}},
            b.token);
        benchmark::DoNotOptimize(r);
    }
}
void BM_ServerRankOfFiveBoards(benchmark::State& state) { RankOfFiveBoards(state, false); }
BENCHMARK(BM_ServerRankOfFiveBoards)->Unit(benchmark::kMillisecond);
void BM_ServerCountryRankOfFiveBoards(benchmark::State& state) { RankOfFiveBoards(state, true); }
BENCHMARK(BM_ServerCountryRankOfFiveBoards)->Unit(benchmark::kMillisecond);

// Asks for the same player at both sizes. That player's value is 3000 on either board, so roughly
// a quarter of the entries rank higher and the answer does not sit at an easy end of the order.
// The request object is built inside the loop and is part of the time.
void ServerRank(benchmark::State& state, int entries) {
    Board& b = Seeded(entries);
    for (auto _ : state) {
        Json r = b.core->Handle(
            "fn.call", {{"name", "getRank"}, {"data", {{"leaderboardId", "levels"}, {"uid", "bot5000"}}}}, b.token);
        benchmark::DoNotOptimize(r);
    }
}
// Same board and player as `ServerRank`, which makes the two figures comparable: the difference is
// the cost of collecting the neighbours.
void ServerAround(benchmark::State& state, int entries) {
    Board& b = Seeded(entries);
    for (auto _ : state) {
        Json r = b.core->Handle(
            "fn.call",
            {{"name", "getAroundPlayers"}, {"data", {{"leaderboardId", "levels"}, {"uid", "bot5000"}, {"count", 10}}}},
            b.token);
        benchmark::DoNotOptimize(r);
    }
}
void BM_ServerRank10000(benchmark::State& state) { ServerRank(state, kEntries); }
BENCHMARK(BM_ServerRank10000)->Unit(benchmark::kMillisecond);
void BM_ServerAround10000(benchmark::State& state) { ServerAround(state, kEntries); }
BENCHMARK(BM_ServerAround10000)->Unit(benchmark::kMillisecond);
void BM_ServerRank1000000(benchmark::State& state) { ServerRank(state, kMillion); }
BENCHMARK(BM_ServerRank1000000)->Unit(benchmark::kMillisecond);
void BM_ServerAround1000000(benchmark::State& state) { ServerAround(state, kMillion); }
BENCHMARK(BM_ServerAround1000000)->Unit(benchmark::kMillisecond);

// The two lists overlap on purpose. Ranks 995 to 999 carry the uids t995 to t999 in both, while
// 1000 to 1004 are new players a1000 to a1004, so the merge meets five duplicates and five
// additions: 1,005 different players in all.
void BM_MergeRanks1000(benchmark::State& state) {
    Plexa::LeaderboardRows top, around;
    for (int i = 0; i < 1000; ++i)
        top.push_back({{"uid", "t" + std::to_string(i)}, {"value", 5000 - i}, {"currentRank", i}});
    for (int i = 995; i < 1005; ++i)
        around.push_back({{"uid", i < 1000 ? "t" + std::to_string(i) : "a" + std::to_string(i)},
                          {"value", 5000 - i},
                          {"currentRank", i}});
    for (auto _ : state) {
        auto merged = Plexa::DemoExtension::MergeRanks(top, around);
        benchmark::DoNotOptimize(merged);
    }
}
BENCHMARK(BM_MergeRanks1000)->Unit(benchmark::kMillisecond);

// Creates an object whose transform is a `RectTransform` of the given size under `parent`. Only
// the size is set, so anchors and pivot keep their defaults.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    auto* rt = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

// Filled at the end of the scrolling benchmark and printed by `main`, since the reporter's `cpu`
// table holds times only. When the benchmark function is called more than once, the last call's
// counts remain.
double g_viewsMade = 0, g_viewsAlive = 0, g_viewsFit = 0;

// Builds the list by hand instead of from a layout: canvas, masked view, content, and one row as
// the template. It then scrolls through 1,000 data rows and counts the views the list made for
// them.
void BM_LeaderboardList1000Scrolling(benchmark::State& state) {
    using namespace Plexa::InfinityScrollview;
    engine::Engine::Reset();
    auto* canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::RectTransform>();
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::CanvasScaler>();
    canvasGo->AddComponent<engine::GraphicRaycaster>();
    // The view's list: 1000 x 790 with rows of 120 and a gap of 10.
    engine::RectTransform* view = Rect("List", canvasGo->transform(), {1000, 790});
    view->gameObject()->AddComponent<engine::Image>();
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* list = view->gameObject()->AddComponent<InfiniteScrollRect>();
    list->horizontal = false;
    list->movementType = engine::ScrollRect::MovementType::Unrestricted;
    list->inertia = false;
    list->itemSpacing = 10;
    list->content = Rect("Content", view, {0, 0});
    engine::RectTransform* row = Rect("Row", canvasGo->transform(), {960, 120});
    row->gameObject()->AddComponent<engine::Image>();
    auto* item = row->gameObject()->AddComponent<Plexa::ItemPlayerLeaderboard>();
    auto label = [row](const char* name) {
        return Rect(name, row, {300, 60})->gameObject()->AddComponent<engine::Text>();
    };
    // With no layout to bind them, the row's labels are assigned here, before `Init` receives the
    // row as its template.
    item->RankTxt = label("Rank");
    item->NameTxt = label("Name");
    item->TeamTxt = label("TeamName");
    item->CountryTxt = label("Country");
    item->ScoreTxt = label("Score");
    // The template stays under the canvas and is switched off, so it is not shown beside the rows
    // of the list.
    row->gameObject()->SetActive(false);
    list->Init({row});
    engine::Engine::Tick(1.0f / 60.0f);
    // Holds the row data for the whole run, next to what the list is given.
    std::vector<std::shared_ptr<Plexa::LeaderboardRow>> rows;
    for (int i = 0; i < 1000; ++i) {
        engine::Value::Map more = {{"displayName", "Player " + std::to_string(i)}, {"guildName", "Team"}};
        // Every tenth player holds the pass frame: the golden look switches as rows are reused.
        if (i % 10 == 0) more["unlockedFrames"] = engine::Value::Map{{"FrameMP", int64_t{4102444800}}};
        rows.push_back(std::make_shared<Plexa::LeaderboardRow>(Plexa::LeaderboardRow{{"uid", "u" + std::to_string(i)},
                                                                                     {"value", 5000 - i},
                                                                                     {"rank", i},
                                                                                     {"filterValue", "US"},
                                                                                     {"moreInfo", more}}));
        list->AddItemData(rows.back(), 0, 0);
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        // The sine sweeps the position between 0 and 1, starting near the middle, with a full
        // cycle about every 314 frames. Around the middle one step is 0.01 of the range; with
        // 1,000 rows at a pitch of 130 that is about ten rows a frame, more than fit in the view,
        // so this is the heaviest case for reusing rows.
        list->SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(t));
        engine::Engine::Tick(1.0f / 60.0f);
    }
    int alive = 0;
    // Counted before the reset below destroys the scene. Empty slots and inactive views in the
    // pool count as made, but not as alive.
    for (auto& v : list->Pool())
        if (v && v->gameObject()->activeSelf()) ++alive;
    g_viewsMade = static_cast<double>(list->Pool().size());
    g_viewsAlive = alive;
    // A row takes 120 plus a gap of 10, so 790 / 130 = 6.08, rounded up to 7 rows. The report
    // allows two more, which makes 9 alive.
    g_viewsFit = std::ceil(790.0 / 130.0);
    state.counters["views_made"] = g_viewsMade;
    state.counters["views_alive"] = g_viewsAlive;
    engine::Engine::Reset();
}
BENCHMARK(BM_LeaderboardList1000Scrolling)->Unit(benchmark::kMillisecond);

// The answer the view draws on its first open.
void BoardAnswer(Plexa::LeaderboardRows& top, Plexa::LeaderboardRows& around) {
    // Values fall as ranks rise, from 5000 at rank 0 to 4001 at rank 999, so the rows arrive
    // already in order.
    for (int i = 0; i < 1000; ++i)
        top.push_back({{"uid", "uid-of-a-player-" + std::to_string(i)},
                       {"value", 5000 - i},
                       {"currentRank", i},
                       {"filterValue", "US"},
                       {"moreInfo", engine::Value::Map{{"displayName", "Player " + std::to_string(i)}}}});
    // These ranks lie beyond the top 1,000 and share no uid with it, so the view gets two separate
    // stretches of rows. Their values, 1800 down to 1791, continue below the last top row.
    for (int i = 1200; i < 1210; ++i)
        around.push_back({{"uid", "uid-of-a-player-" + std::to_string(i)},
                          {"value", 3000 - i},
                          {"currentRank", i},
                          {"filterValue", "DE"},
                          {"moreInfo", engine::Value::Map{{"displayName", "Player " + std::to_string(i)}}}});
}

size_t g_firstOpenRows = 0;

// The answer is made once and passed straight to `DrawRows`, so no request or waiting enters the
// time. Each iteration rebuilds the views with the clock paused, which makes every open a first
// one.
void BM_LeaderboardViewFirstOpen(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Prefs::UseMemory();
    Plexa::LeaderboardRows top, around;
    BoardAnswer(top, around);
    Plexa::StateLeaderboard* view = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        // The views are built at start-up; the first open is the tab's first entry and its first answer.
        engine::Engine::Reset();
        Plexa::PlxSetting::I().LeaderboardSetting.LevelToShowLeaderboard = 0;
        game::RegisterStartupScreens();
        engine::GameObject* views = game::LayoutBuilder::Build("Layouts/MainViews");
        view = game::LayoutContext::FindIn<Plexa::StateLeaderboard>(views, "Views/LeaderboardView");
        // Leaves while the clock is still paused; the views cannot be measured without this
        // screen.
        if (!view) {
            state.SkipWithError("no leaderboard view");
            return;
        }
        state.ResumeTiming();
        // The timed part runs in the order of a real open: show, enter, draw the rows, one frame,
        // then layout. The draw list is collected last, from the finished layout, and its size is
        // consumed so that the work is kept.
        view->SetVisible(true);
        view->OnEnter(false, false);
        view->DrawRows(top, around, true);
        engine::Engine::Tick(1.0f / 60.0f);
        engine::ui::UpdateCanvases();
        benchmark::DoNotOptimize(engine::ui::CollectDrawList().size());
    }
    // Read before the reset, which destroys the view this pointer refers to. The pointer is still
    // null if the loop never ran.
    g_firstOpenRows = view ? view->ShownRows().size() : 0;
    state.counters["rows"] = static_cast<double>(g_firstOpenRows);
    engine::Engine::Reset();
}
BENCHMARK(BM_LeaderboardViewFirstOpen)->Unit(benchmark::kMillisecond);

}  // namespace

// The callback looks up each benchmark with `Has` first, so a run narrowed by a benchmark filter
// prints lines only for what it ran. The times need no conversion, because every benchmark above
// is registered in milliseconds.
int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [](bench::TimesReporter& r) {
        if (r.Has("BM_ServerRank10000"))
            std::printf("rank on a 10,000-entry board: %.3f ms (budget <= 0.2 ms)\n", r.cpu["BM_ServerRank10000"]);
        if (r.Has("BM_ServerAround10000"))
            std::printf("around-players on a 10,000-entry board: %.3f ms (budget <= 0.2 ms)\n",
                        r.cpu["BM_ServerAround10000"]);
        if (r.Has("BM_ServerRank1000000"))
            std::printf("rank on a 1,000,000-entry board: %.3f ms (budget <= 1 ms)\n", r.cpu["BM_ServerRank1000000"]);
        if (r.Has("BM_ServerAround1000000"))
            std::printf("around-players on a 1,000,000-entry board: %.3f ms (budget <= 1 ms)\n",
                        r.cpu["BM_ServerAround1000000"]);
        if (r.Has("BM_ServerRankOfFiveBoards"))
            std::printf("rank on one of five 10,000-entry boards: %.2f ms (budget <= 5 ms)\n",
                        r.cpu["BM_ServerRankOfFiveBoards"]);
        if (r.Has("BM_ServerCountryRankOfFiveBoards"))
            std::printf("rank within the country on one of five boards: %.2f ms (budget <= 5 ms)\n",
                        r.cpu["BM_ServerCountryRankOfFiveBoards"]);
        if (r.Has("BM_MergeRanks1000"))
            std::printf("MergeRanks of 1,000 rows: %.3f ms (budget <= 0.5 ms)\n", r.cpu["BM_MergeRanks1000"]);
        if (r.Has("BM_LeaderboardList1000Scrolling"))
            std::printf(
                "leaderboard list of 1,000 rows scrolling: %.3f ms a frame (budget <= 0.5 ms), %.0f row "
                "views made, %.0f alive (budget <= %.0f fitting + 2)\n",
                r.cpu["BM_LeaderboardList1000Scrolling"], g_viewsMade, g_viewsAlive, g_viewsFit);
        if (r.Has("BM_LeaderboardViewFirstOpen"))
            std::printf("leaderboard view's first open with %zu rows: %.2f ms (budget <= 16 ms)\n", g_firstOpenRows,
                        r.cpu["BM_LeaderboardViewFirstOpen"]);
    });
}
