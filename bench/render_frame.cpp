// A level frame's drawing cost: the densest shipped level's world, loaded as the game loads it, drawn at 540 x 960
// (the windowed game's size) into an offscreen target with SDL's offscreen driver (Mesa's software renderer where
// there is no GPU), against the 60 frames-a-second budget of 16.7 ms. Each row prints the level, its props, the
// meshes and draw calls of a frame and the time against the budget, with the CPU time of all threads against its
// own budget of 16 ms (one free core then draws 60 frames a second) and the software renderer's threads, once for
// each row's last run, after the table; a run of settings the game never draws with prints its figures for
// comparison, against no budget.
// The machine's load changes the times; the work does not: under callgrind
// (`valgrind --tool=callgrind bench_render_frame --benchmark_filter=Draw.*/0`) each run's frames are counted apart
// (a dump per run, named after it, warm-up frames left out) and give the instructions of a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl.h"
#include "engine/render/render_window.h"
#include "engine/scene/render_settings.h"
#include "engine/template/control_input.h"
#include "engine/ui/screen.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/level/gameplay_scene.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kBudgetMs = 1000.0 / 60.0;
// The CPU of all threads a frame may take: one free core then draws 60 frames a second.
constexpr double kCpuBudgetMs = 16.0;

// Drives the hole round in a wide circle, so the frame shows the level in play.
class CircleSteering : public IControlBehaviour {
  public:
    Vector3 MovementInput() const override {
        float a = Time::time * 0.8f;
        return {std::cos(a), 0, std::sin(a)};
    }
    bool IsMovementInputNonZero() const override { return true; }
};

struct LevelFrame {
    std::unique_ptr<RenderWindow> window;
    std::unique_ptr<FrameRenderer> renderer;
    CircleSteering steering;
    int level = 0;
    int props = 0;
    bool ready = false;

    // The index of the level with the most props.
    static int Densest(const game::LevelDatabase& db) {
        int best = 0;
        size_t most = 0;
        for (size_t i = 0; i < db.levels.size(); ++i)
            if (db.levels[i].props.size() > most) {
                most = db.levels[i].props.size();
                best = static_cast<int>(i);
            }
        return best;
    }

    bool Open(std::string& error) {
        Engine::Reset();
        Log::SetEnabled(false);
        WindowSettings settings;
        settings.offscreen = true;
        settings.width = kWidth;
        settings.height = kHeight;
        window = RenderWindow::Open(settings, error);
        if (!window) return false;
        renderer = std::make_unique<FrameRenderer>();
        if (!renderer->Init(error)) return false;
        Screen::SetResolution(kWidth, kHeight);
        auto db = Resources::Load<game::LevelDatabase>("GameAssets/LevelDatabase");
        if (!db || db->levels.empty()) {
            error = "no level database";
            return false;
        }
        level = Densest(*db);
        props = static_cast<int>(db->levels[static_cast<size_t>(level)].props.size());
        ControlInput::Register(&steering);
        game::GameplayScene* scene = game::BuildGameplayScene(level);
        for (int i = 0; i < 400 && !scene->started() && !scene->failed(); ++i) Engine::Tick(1.0f / 60);
        if (!scene->started()) {
            error = "the level did not load";
            return false;
        }
        // Five seconds: the goals panel of the level start has gone and the gameplay camera follows the hole. The
        // last second is drawn as the game draws every frame: what stands still has then settled into its kept
        // shadow map, as in any frame of play past the level's first half second (undrawn, every caster would
        // count as moving through the first runs' frames).
        for (int i = 0; i < 300; ++i) {
            Engine::Tick(1.0f / 60);
            if (i < 240) continue;
            renderer->DrawFrame(kWidth, kHeight);
            gl::Finish();
        }
        ready = true;
        return true;
    }
};

LevelFrame& Frame() {
    static LevelFrame frame;
    static bool tried = false;
    static std::string error;
    if (!tried) {
        tried = true;
        if (!frame.Open(error)) std::fprintf(stderr, "render_frame: %s\n", error.c_str());
    }
    return frame;
}

// CPU time of the whole process (every thread of the software renderer included), in seconds: the frame's work,
// which the machine's load does not change, as against the wall time, which it does.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of the calling thread: the game's own thread, which also feeds the software renderer (vertices,
// triangle setup, binning) and so bounds the frame rate of the windowed game.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall and CPU time of a run.
struct Timing {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = ProcessSeconds();
    double main = ThreadSeconds();
};

// The lines of the rows' last runs, in the order the rows first ran. Google Benchmark runs each row a few times
// with more frames until the run is long enough; only the last run is the measurement (the shorter ones, of one
// frame and of ten, only size it), so each row's line is kept until the next run of it and printed at the end.
std::vector<std::pair<std::string, std::string>>& Lines() {
    static std::vector<std::pair<std::string, std::string>> lines;
    return lines;
}

void Keep(const std::string& what, std::string line) {
    for (auto& [row, kept] : Lines())
        if (row == what) {
            kept = std::move(line);
            return;
        }
    Lines().emplace_back(what, std::move(line));
}

template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[640];
    std::snprintf(text, sizeof(text), format, args...);
    return text;
}

// The mean time of a run against the budget, with the work of all threads. A run of settings the game never draws
// with (`budgeted` false) shows its figures for comparison only, against no budget.
std::string Report(const LevelFrame& f, const char* what, const Timing& since, int64_t frames, bool budgeted = true) {
    if (frames <= 0) return {};
    double ms = std::chrono::duration<double>(std::chrono::steady_clock::now() - since.wall).count() * 1000.0 /
                static_cast<double>(frames);
    double cpuMs = (ProcessSeconds() - since.cpu) * 1000.0 / static_cast<double>(frames);
    double mainMs = (ThreadSeconds() - since.main) * 1000.0 / static_cast<double>(frames);
    const char* threads = std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "?";
    std::string line =
        budgeted ? Format(
                       "level %d (%d props), %s: %.2f ms a frame of the %.1f ms budget (%s), %.1f ms CPU of all "
                       "threads (%s the %.0f ms CPU budget, %s drawing threads beside the game's)",
                       f.level + 1, f.props, what, ms, kBudgetMs, ms <= kBudgetMs ? "within" : "OVER", cpuMs,
                       cpuMs <= kCpuBudgetMs ? "within" : "OVER", kCpuBudgetMs, threads)
                 : Format(
                       "level %d (%d props), %s, for comparison (no setting of the game draws so): %.2f ms a "
                       "frame, %.1f ms CPU of all threads (%s drawing threads beside the game's)",
                       f.level + 1, f.props, what, ms, cpuMs, threads);
    return line + Format(", %.1f ms of the game's thread, %d meshes, %lld triangles in %d draw calls, over %lld frames",
                         mainMs, f.renderer->meshesDrawn(), static_cast<long long>(f.renderer->meshTriangles()),
                         f.renderer->meshDrawCalls(), static_cast<long long>(frames));
}

// Drawing alone: the scene through the gameplay camera, then the HUD, finished on the GPU. The argument picks the
// settings: 0 the game's (shadows and edge smoothing), 1 without edge smoothing, 2 without shadows either, 3 with
// 4x multisampling instead of edge smoothing (for comparison).
void BM_DrawLevelFrame(benchmark::State& state) {
    LevelFrame& f = Frame();
    if (!f.ready) {
        state.SkipWithError("no offscreen OpenGL or level");
        return;
    }
    const int setting = static_cast<int>(state.range(0));
    RenderSettings::Reset();
    RenderSettings::edgeSmoothing = setting == 0;
    RenderSettings::shadows = setting != 2;
    RenderSettings::antiAliasing = setting == 3 ? 4 : 0;
    static const char* const kNames[] = {"drawing", "drawing without smoothing", "drawing without shadows",
                                         "drawing with 4x multisampling"};
    // Two frames first: the software renderer compiles its shaders for the new settings, and the camera's two
    // shadow maps are made.
    for (int i = 0; i < 2; ++i) {
        f.renderer->DrawFrame(kWidth, kHeight);
        gl::Finish();
    }
    CALLGRIND_ZERO_STATS;
    Timing start;
    for (auto _ : state) {
        f.renderer->DrawFrame(kWidth, kHeight);
        gl::Finish();
    }
    CALLGRIND_DUMP_STATS_AT(kNames[setting]);
    RenderSettings::Reset();
    // Multisampling is the platform's setting, which the game leaves off for its edge smoothing: the run shows
    // what it would cost.
    const bool budgeted = setting != 3;
    Keep(kNames[setting], Report(f, kNames[setting], start, state.iterations(), budgeted));
    if (budgeted) state.counters["budget_ms"] = kBudgetMs;
    state.counters["meshes"] = f.renderer->meshesDrawn();
    state.counters["draw_calls"] = f.renderer->meshDrawCalls();
}
BENCHMARK(BM_DrawLevelFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame of play: the world's frame (input, physics, props, hole, UI) and its drawing.
void BM_PlayLevelFrame(benchmark::State& state) {
    LevelFrame& f = Frame();
    if (!f.ready) {
        state.SkipWithError("no offscreen OpenGL or level");
        return;
    }
    // A frame first, as above: what is made once (fonts, text layouts) is not a frame's work.
    Engine::Tick(1.0f / 60);
    f.renderer->DrawFrame(kWidth, kHeight);
    gl::Finish();
    CALLGRIND_ZERO_STATS;
    Timing start;
    int64_t treeChanges = 0, listChanges = 0;
    for (auto _ : state) {
        const uint64_t tree = Transform::structureVersion();
        const uint64_t listed = Component::listedVersion();
        Engine::Tick(1.0f / 60);
        treeChanges += Transform::structureVersion() != tree;
        listChanges += Component::listedVersion() != listed;
        f.renderer->DrawFrame(kWidth, kHeight);
        gl::Finish();
    }
    CALLGRIND_DUMP_STATS_AT("play and drawing");
    std::string line = Report(f, "play and drawing", start, state.iterations());
    if (!line.empty())
        line += Format("\n  the scene tree changed in %lld of %lld frames, what the passes draw in %lld",
                       static_cast<long long>(treeChanges), static_cast<long long>(state.iterations()),
                       static_cast<long long>(listChanges));
    Keep("play and drawing", std::move(line));
    state.counters["budget_ms"] = kBudgetMs;
}
BENCHMARK(BM_PlayLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [row, line] : Lines())
        if (!line.empty()) std::printf("%s\n", line.c_str());
    benchmark::Shutdown();
    return 0;
}
