// sandlow-leveldesign: opens a level of the level database the game loads, edits its placements, goals, timer,
// theme, bombs and difficulty, saves it back into that file (only that level replaced), and keeps designs in the
// back end's design store (push, browse, view, delete). Commands come from a script (one a line, `--script`).
//
// Usage: sandlow-leveldesign --headless --script FILE [--level N] [--db FILE] [--data-dir DIR]
//        sandlow-leveldesign --import-layout EXPORT NAME
//   --db       the level database (default: GameAssets/LevelDatabase.json of the assets folder the game uses)
//   --data-dir the folder of the embedded back end and of the pictures (LevelScreenShot/)
//   --import-layout writes a design tool's exported screen as Layouts/NAME.json of the assets folder
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "apps/sandlow-leveldesign/design_session.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"
#include "game/tools/leveldesign/layout_import.h"
#include "services/backend/backend_client.h"
#ifdef SANDLOW_HAS_RENDER
#include "engine/render/image_file.h"
#endif

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: sandlow-leveldesign --headless --script FILE [--level N] [--db FILE] [--data-dir DIR]\n");
    return 2;
}

#ifdef SANDLOW_HAS_RENDER
// A top view of the level: the ground's extent fitted into the picture, ordinary placements blue, special ones
// orange, goals gold.
bool DrawTopView(const game::Level& level, const std::string& path, std::string& error) {
    using game::leveldesign::LevelScreenShot;
    engine::Bitmap image;
    image.width = LevelScreenShot::Width;
    image.height = LevelScreenShot::Height;
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 0x3a, image.rgba[i + 1] = 0x7d, image.rgba[i + 2] = 0x44, image.rgba[i + 3] = 255;
    }
    float extent = 1;
    for (const auto& p : level.props) extent = std::max({extent, std::fabs(p.position.x), std::fabs(p.position.z)});
    for (const auto& p : level.specialProps)
        extent = std::max({extent, std::fabs(p.position.x), std::fabs(p.position.z)});
    const float scale = (image.width / 2 - 12) / extent;
    auto dot = [&](engine::Vector3 at, uint8_t r, uint8_t g, uint8_t b) {
        const int cx = static_cast<int>(image.width / 2 + at.x * scale);
        const int cy = static_cast<int>(image.height / 2 - at.z * scale);
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                uint8_t* px = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
                px[0] = r, px[1] = g, px[2] = b;
            }
    };
    for (const auto& p : level.props) {
        const bool goal = std::find(level.goalsUniqueIDs.begin(), level.goalsUniqueIDs.end(), p.propUniqueID) !=
                          level.goalsUniqueIDs.end();
        goal ? dot(p.position, 0xff, 0xd6, 0x1f) : dot(p.position, 0x4f, 0x8f, 0xe8);
    }
    for (const auto& p : level.specialProps) dot(p.position, 0xf2, 0x8c, 0x28);
    return engine::WritePng(path, image, error);
}
#endif

}  // namespace

int ImportLayout(const std::string& exportPath, const std::string& name) {
    using game::leveldesign::LayoutImport;
    if (!LayoutImport::IsLayoutName(name)) {
        std::printf("leveldesign: \"%s\": a layout name is letters, digits, _ and - (at most 64)\n", name.c_str());
        return 1;
    }
    std::ifstream in(exportPath, std::ios::binary);
    if (!in) {
        std::printf("leveldesign: cannot read %s\n", exportPath.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto layout = LayoutImport::ToLayout(text.str(), name, &error);
    if (!layout) {
        std::printf("leveldesign: %s: %s; nothing written\n", exportPath.c_str(), error.c_str());
        return 1;
    }
    const std::string out = engine::Resources::Root() + "/Layouts/" + name + ".json";
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << engine::Json::Dump(*layout, true) << "\n";
    if (!file.good()) {
        std::printf("leveldesign: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("leveldesign: layout %s written (%zu nodes)\n", out.c_str(), (*layout)["root"]["children"].size());
    return 0;
}

int main(int argc, char** argv) {
    std::string script, db, dataDir;
    if (argc == 4 && std::string(argv[1]) == "--import-layout") {
        engine::Log::SetStderr(false);
        return ImportLayout(argv[2], argv[3]);
    }
    int level = 0;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--headless")
            headless = true;
        else if (a == "--script")
            script = value();
        else if (a == "--db")
            db = value();
        else if (a == "--data-dir")
            dataDir = value();
        else if (a == "--level")
            level = std::atoi(value().c_str());
        else if (!a.empty() && a[0] != '-')
            level = std::atoi(a.c_str());
        else
            return Usage();
    }
    if (!headless || script.empty()) {
        std::fprintf(stderr, "sandlow-leveldesign: editing runs from a script here: --headless --script FILE\n");
        return Usage();
    }
    engine::Log::SetStderr(false);
    if (!dataDir.empty()) engine::DataFolder::SetRoot(dataDir);
    const std::string assets = engine::Resources::Root();
    leveldesign_app::DesignSession::Settings settings;
    settings.databasePath = db.empty() ? assets + "/GameAssets/LevelDatabase.json" : db;
    settings.definitionsPath = assets + "/GameAssets/GameDefinesData.json";
    settings.pictureRoot = engine::DataFolder::Root();
#ifdef SANDLOW_HAS_RENDER
    settings.drawPicture = DrawTopView;
#endif
    settings.openStore = [] { return services::backend::BackendClient::CreateFromSettings(); };
    leveldesign_app::DesignSession session(settings);
    std::string error;
    if (!session.Start(&error)) {
        std::printf("leveldesign: %s\n", error.c_str());
        return 1;
    }
    std::ifstream in(script);
    if (!in) {
        std::printf("leveldesign: cannot read %s\n", script.c_str());
        return 1;
    }
    int failures = 0;
    if (level > 0) {
        auto r = session.Run("open " + std::to_string(level));
        std::printf("leveldesign: %s\n", r.line.c_str());
        failures += r.ok ? 0 : 1;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        auto r = session.Run(line);
        if (r.line.empty()) continue;
        std::printf("leveldesign: line %d: %s\n", n, r.line.c_str());
        std::fflush(stdout);
        failures += r.ok ? 0 : 1;
        if (r.quit) break;
    }
    // A refused command keeps the editor going; the run reports it in its exit code.
    return failures ? 1 : 0;
}
