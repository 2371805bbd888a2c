// The team chest's report function on SQLite (a file store): one report on a 30-member season document, and 30
// members reporting at once, 10 reports each. The last lines print each figure against its budget (2 ms a report;
// all 300 within 2 s, every accepted point counted once).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "bench_report.h"
#include "scratch.h"
#include "services/backend/backend_core.h"
#include "services/backend/backend_rules.h"
#include "services/backend/team_chest_rules.h"

namespace {

using namespace services::backend;

// Measures the report function through BackendCore::Handle, first one call at a time and then from
// 30 threads at once. Fixture builds one team on a file store with a running season, registered
// members and a token for each, and both benchmarks share it, so the team's score keeps growing
// from one to the other. Report sends points for one member, and Total reads the season document
// back to check that nothing was lost. The core takes its time from g_now, which stands still once
// the fixture is built.
constexpr int kMembers = 30;
// Nanoseconds in a second; g_now and the season's dates are counted in nanoseconds.
constexpr int64_t kSec = 1'000'000'000LL;
// The clock function given to the core reads this. The fixture's set-up is the one place that
// changes it, so the reporting threads can read it without a lock.
int64_t g_now = 1'800'000'000LL * kSec;

struct Team {
    std::unique_ptr<BackendCore> core;
    std::vector<std::string> tokens;
};

// The lambda runs once, at the first call. Code inside it must use t.core and not Report or Total:
// both call Fixture, and entering a static's initialization again from within is undefined
// behaviour.
Team& Fixture() {
    static Team team = [] {
        Team t;
        const std::filesystem::path path = std::filesystem::path(bench::ScratchFolder()) / "team_chest.db";
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        // The tokens are issued before the clock jumps five days ahead, so they have to outlive
        // that jump; 100 days leaves plenty.
        auth.idTokenSeconds = 100LL * 86400;
        t.core = std::make_unique<BackendCore>(OpenSqliteStore(path.string()), auth, [] { return g_now; });
        Json members = Json::array();
        for (int i = 0; i < kMembers; ++i) {
            std::string token = t.core->Handle("auth.anonymous", Json::object(), "")["idToken"];
            std::string uid = t.core->Handle("auth.user", Json::object(), token)["user"]["uid"];
            t.tokens.push_back(token);
            members.push_back({{"uid", uid}, {"role", i ? "member" : "admin"}, {"joinedAt", TimestampWire(g_now)}});
            t.core->store().Commit(
                {}, {{WriteKind::Set, "User", uid, {{"displayName", "p" + std::to_string(i)}, {"guild", "team"}}}},
                g_now);
        }
        // The season starts two days before g_now and ends 50 days after it. Once the clock has
        // moved five days, 45 are left, so reports fall inside the season.
        Json events = {{"events", Json::array({{{"seasonId", "s1"},
                                                {"type", "teamchest"},
                                                {"seasonOrder", 1},
                                                {"startDate", TimestampWire(g_now - 2 * 86400 * kSec)},
                                                {"endDate", TimestampWire(g_now + 50 * 86400 * kSec)}}})}};
        Json gifts = Json::array({{{"nameGift", "coin"}, {"countGift", 10}}});
        Json settings = {{"checkpoints", Json::array({{{"value", 1000}, {"gifts", gifts}},
                                                      {{"value", 2'000'000'000}, {"gifts", gifts}}})}};
        t.core->store().Commit({},
                               {{WriteKind::Set, "UserGuild", "team", {{"name", "Bench"}, {"members", members}}},
                                {WriteKind::Set, "GameEvent", "Events", events},
                                {WriteKind::Set, "Setting", "teamchest", settings}},
                               g_now);
        // Registration needs the team and season documents, so it follows their commit. It also
        // comes before the clock moves, so the members have been registered for days when they
        // report.
        for (const auto& token : t.tokens)
            t.core->Handle("fn.call", {{"name", "teamChestRegister"}, {"data", Json::object()}}, token);
        // Points are earned by levels the server counted as won: every member has won far more than the runs report.
        for (const auto& token : t.tokens) {
            std::string uid = t.core->Handle("auth.user", Json::object(), token)["user"]["uid"];
            t.core->store().Commit({}, {{WriteKind::Set, kProgressRecords, uid, {{"level", 1}, {"won", 1'000'000}}}},
                                   g_now);
        }
        // Days later every member may report far more than the runs ask.
        g_now += 5 * 86400 * kSec;
        return t;
    }();
    return team;
}

// An answer without "ok" counts as a refusal. Called from many threads, which share the core but
// build their own request.
bool Report(const std::string& token, int points) {
    Json a = Fixture().core->Handle("fn.call", {{"name", "teamChestReport"}, {"data", {{"points", points}}}}, token);
    return a.value("ok", false);
}

// The team's score as stored, or -1 if the season has no document for the team yet.
int64_t Total() {
    auto doc = Fixture().core->store().Get(teamchest::kCollection, teamchest::SeasonDocId("s1", "team"));
    return doc ? doc->data["info"]["totalScore"].get<int64_t>() : -1;
}

void BM_TeamChestReport(benchmark::State& state) {
    Team& t = Fixture();
    size_t i = 0;
    // Takes the members in turn, 0 to 29 and then 0 again, so the reports are spread evenly over
    // the team.
    for (auto _ : state)
        if (!Report(t.tokens[i++ % t.tokens.size()], 1)) state.SkipWithError("a report was refused");
}
BENCHMARK(BM_TeamChestReport)->Unit(benchmark::kMillisecond)->UseRealTime();

bool g_countedOnce = false;

void BM_TeamChestReportsAtOnce(benchmark::State& state) {
    Team& t = Fixture();
    for (auto _ : state) {
        int64_t before = Total();
        std::vector<std::thread> players;
        // One slot for each thread, sized before the threads start, and summed after they are
        // joined. Keep int here: vector<bool> packs its flags into shared words, which threads
        // cannot write independently.
        std::vector<int> accepted(t.tokens.size(), 0);
        for (size_t p = 0; p < t.tokens.size(); ++p)
            players.emplace_back([&, p] {
                for (int r = 0; r < 10; ++r) accepted[p] += Report(t.tokens[p], 1) ? 1 : 0;
            });
        for (auto& th : players) th.join();
        int sum = 0;
        for (int a : accepted) sum += a;
        // Both halves are needed. The sum shows that all 30 x 10 reports were accepted, and the
        // stored total shows that no point was lost or counted twice when they met.
        g_countedOnce = sum == 300 && Total() == before + 300;
    }
}
// The work is done in other threads, so wall time is what counts; the main thread's CPU time would
// miss it.
BENCHMARK(BM_TeamChestReportsAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RealTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Without count, operator[] would insert 0 for a benchmark that was not run, and the line
    // would print 0.000 ms and "ok".
    if (reporter.real.count("BM_TeamChestReport"))
        std::printf("report on a %d-member season document: %.3f ms (budget 2 ms) %s\n", kMembers,
                    reporter.real["BM_TeamChestReport"], reporter.real["BM_TeamChestReport"] <= 2 ? "ok" : "OVER");
    if (reporter.real.count("BM_TeamChestReportsAtOnce"))
        std::printf("%d members x 10 reports at once: %.1f ms (budget 2000 ms) %s; every point counted once: %s\n",
                    kMembers, reporter.real["BM_TeamChestReportsAtOnce"],
                    reporter.real["BM_TeamChestReportsAtOnce"] <= 2000 ? "ok" : "OVER", g_countedOnce ? "yes" : "NO");
    benchmark::Shutdown();
    return 0;
}
