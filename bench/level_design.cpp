// The level-design program over the whole shipped level database: load and save through the program against the
// JSON library's own parse and write of the same file (budget 1.5 x), and one drag frame of a placement (budget
// 2 ms: the move with its redraw data, the level read as the game reads it).
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench_report.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"
#include "game/tools/leveldesign/level_design_document.h"
#include "scratch.h"

namespace {

std::string g_text;
std::string g_path;

void BM_JsonParseAndWrite(benchmark::State& state) {
    for (auto _ : state) {
        auto node = engine::Json::Parse(g_text);
        std::string out = engine::Json::Dump(*node);
        std::ofstream(g_path + ".json", std::ios::binary | std::ios::trunc) << out;
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_DesignLoadAndSave(benchmark::State& state) {
    std::ofstream(g_path, std::ios::binary | std::ios::trunc) << g_text;
    for (auto _ : state) {
        game::leveldesign::LevelDesignDocument doc;
        std::string error;
        if (!doc.Load(g_path, &error) || !doc.Open(3, &error) || !doc.SetTimer(61, &error) || !doc.Save(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}

void BM_DesignDragFrame(benchmark::State& state) {
    game::leveldesign::LevelDesignDocument doc;
    std::string error;
    // The level with the most placements.
    int biggest = 1;
    size_t most = 0;
    doc.LoadText(g_text, &error);
    for (int n = 1; n <= doc.LevelCount(); ++n) {
        doc.Open(n, nullptr);
        const size_t count = doc.Current()["props"].size();
        if (count > most) most = count, biggest = n;
    }
    doc.Open(biggest, nullptr);
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        doc.Move(game::leveldesign::PlacementList::Props, 0, {x, 0.02f, 1}, nullptr, false);
        auto level = doc.CurrentLevel(nullptr);
        benchmark::DoNotOptimize(level);
    }
}

BENCHMARK(BM_JsonParseAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignLoadAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::ifstream in(engine::Resources::Root() + "/GameAssets/LevelDatabase.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    g_text = s.str();
    g_path = bench::ScratchFolder() + "/level-design.json";
    const int code = bench::RunAndReport(argc, argv, [](const bench::TimesReporter& r) {
        if (r.Has("BM_JsonParseAndWrite") && r.Has("BM_DesignLoadAndSave"))
            std::printf(
                "level database, load and save through the program %.2f x the JSON library's parse and write "
                "(budget 1.5 x)\n",
                r.cpu.at("BM_DesignLoadAndSave") / r.cpu.at("BM_JsonParseAndWrite"));
        if (r.Has("BM_DesignDragFrame"))
            std::printf("level design: a drag frame %.3f ms (budget 2 ms)\n", r.cpu.at("BM_DesignDragFrame"));
    });
    return code;
}
