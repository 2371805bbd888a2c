// The leaderboards' speed goals: rank and around-players of one player on a 10,000-entry board, on the server's
// core (SQLite in memory); the same rank (overall and within the player's country) on a store that holds five such
// boards (the rank counts only its own board's entries); and joining 1,000 top rows with the rows around the player
// (`MergeRanks`). Each figure is printed against its budget after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench_report.h"
#include "game/social/profile/leaderboard_rows.h"
#include "services/backend/admin_tool.h"
#include "services/backend/backend_core.h"

namespace {

using namespace services::backend;

constexpr int kEntries = 10000;
constexpr int64_t kNow = 1'800'000'000'000'000'000LL;

struct Board {
    std::unique_ptr<BackendCore> core;
    std::string token;
};

Board& Seeded() {
    static Board b = [] {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        Board board{std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth, [] { return kNow; }), ""};
        std::vector<DocumentWrite> writes = {{WriteKind::Set, "Leaderboard", "levels", {{"type", "level"}}}};
        for (int i = 0; i < kEntries; ++i)
            writes.push_back({WriteKind::Set,
                              "UserLeaderboard",
                              "levels_bot" + std::to_string(i),
                              {{"leaderboardId", "levels"},
                               {"uid", "bot" + std::to_string(i)},
                               {"value", (i * 7919) % 4000},
                               {"filterValue", "US"}}});
        ApplyWrites(board.core->store(), writes, false, kNow);
        board.token = board.core->Handle("auth.anonymous", Json::object(), "")["idToken"];
        return board;
    }();
    return b;
}

// Five boards of 10,000 entries, five countries each.
Board& Crowded() {
    static Board b = [] {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        Board board{std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth, [] { return kNow; }), ""};
        static const char* countries[] = {"US", "DE", "FR", "VN", "BR"};
        std::vector<DocumentWrite> writes;
        for (int k = 0; k < 5; ++k) {
            const std::string id = "weekly" + std::to_string(k);
            writes.push_back({WriteKind::Set, "Leaderboard", id, {{"type", "level"}}});
            for (int i = 0; i < kEntries; ++i)
                writes.push_back({WriteKind::Set,
                                  "UserLeaderboard",
                                  id + "_bot" + std::to_string(i),
                                  {{"leaderboardId", id},
                                   {"uid", "bot" + std::to_string(i)},
                                   {"value", (i * 7919 + k) % 4000},
                                   {"filterValue", countries[i % 5]}}});
        }
        ApplyWrites(board.core->store(), writes, false, kNow);
        board.token = board.core->Handle("auth.anonymous", Json::object(), "")["idToken"];
        return board;
    }();
    return b;
}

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

void BM_ServerRank10000(benchmark::State& state) {
    Board& b = Seeded();
    for (auto _ : state) {
        Json r = b.core->Handle(
            "fn.call", {{"name", "getRank"}, {"data", {{"leaderboardId", "levels"}, {"uid", "bot5000"}}}}, b.token);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ServerRank10000)->Unit(benchmark::kMillisecond);

void BM_ServerAround10000(benchmark::State& state) {
    Board& b = Seeded();
    for (auto _ : state) {
        Json r = b.core->Handle(
            "fn.call",
            {{"name", "getAroundPlayers"}, {"data", {{"leaderboardId", "levels"}, {"uid", "bot5000"}, {"count", 10}}}},
            b.token);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ServerAround10000)->Unit(benchmark::kMillisecond);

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

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [](bench::TimesReporter& r) {
        if (r.Has("BM_ServerRank10000"))
            std::printf("rank on a 10,000-entry board: %.2f ms (budget <= 5 ms)\n", r.cpu["BM_ServerRank10000"]);
        if (r.Has("BM_ServerAround10000"))
            std::printf("around-players on a 10,000-entry board: %.2f ms (budget <= 5 ms)\n",
                        r.cpu["BM_ServerAround10000"]);
        if (r.Has("BM_ServerRankOfFiveBoards"))
            std::printf("rank on one of five 10,000-entry boards: %.2f ms (budget <= 5 ms)\n",
                        r.cpu["BM_ServerRankOfFiveBoards"]);
        if (r.Has("BM_ServerCountryRankOfFiveBoards"))
            std::printf("rank within the country on one of five boards: %.2f ms (budget <= 5 ms)\n",
                        r.cpu["BM_ServerCountryRankOfFiveBoards"]);
        if (r.Has("BM_MergeRanks1000"))
            std::printf("MergeRanks of 1,000 rows: %.3f ms (budget <= 0.5 ms)\n", r.cpu["BM_MergeRanks1000"]);
    });
}
