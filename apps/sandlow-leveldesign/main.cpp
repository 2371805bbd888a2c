// sandlow-leveldesign: opens a level of the level database the game loads, edits its placements, goals, timer,
// theme, bombs and difficulty, saves it back into that file (only that level replaced), and keeps designs in the
// back end's design store (push, browse, view, delete). Commands come from a script (one a line, `--script`).
//
// Usage: sandlow-leveldesign [N] [--script FILE] [--db FILE] [--data-dir DIR] [--trace FILE]   (the window)
//        sandlow-leveldesign --headless --script FILE [--level N] [--db FILE] [--data-dir DIR] [--trace FILE]
//        sandlow-leveldesign --import-layout EXPORT NAME
//   --db       the level database (default: GameAssets/LevelDatabase.json of the assets folder the game uses)
//   --data-dir the folder of the embedded back end, of the pictures (LevelScreenShot/) and of the progress a played
//              level writes (default: the game's data folder with "-leveldesign" appended, never the player's own)
//   --import-layout writes a design tool's exported screen as Layouts/NAME.json of the assets folder; a layout of
//              that name is replaced only when the designer answers "y" to the question on the terminal
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "apps/sandlow-leveldesign/design_session.h"
#include "apps/sandlow-leveldesign/editor_view.h"
#include "apps/sandlow/frontend.h"
#include "apps/sandlow/trace_writer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"
#include "engine/ui/screen.h"
#include "game/level/screens/level_screens.h"
#include "game/startup/port_wiring.h"
#include "game/tools/leveldesign/layout_import.h"
#include "services/backend/backend_client.h"
#ifdef SANDLOW_HAS_RENDER
#include "apps/sandlow/windowed/render_frontend.h"
#include "engine/render/image_file.h"
#endif

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: sandlow-leveldesign [N] [--script FILE] [--db FILE] [--data-dir DIR] [--trace FILE]\n"
                 "       sandlow-leveldesign --headless --script FILE [--level N] [--db FILE] [--data-dir DIR]\n");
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
    // A screen of the same name is someone's work: the designer says so before it is replaced.
    if (std::filesystem::exists(out)) {
        std::printf("leveldesign: layout %s exists; overwrite it? [y/N] ", out.c_str());
        std::fflush(stdout);
        std::string answer;
        if (!std::getline(std::cin, answer) || (answer != "y" && answer != "Y" && answer != "yes")) {
            std::printf("\nleveldesign: layout %s kept; nothing written\n", out.c_str());
            return 1;
        }
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << engine::Json::Dump(*layout, true) << "\n";
    if (!file.good()) {
        std::printf("leveldesign: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("leveldesign: layout %s written (%zu nodes)\n", out.c_str(), (*layout)["root"]["children"].size());
    return 0;
}

namespace {

// Script lines that need the window's scene (the mouse, the palette, the fields, play).
bool NeedsView(const std::string& scriptText) {
    std::istringstream in(scriptText);
    std::string line;
    while (std::getline(in, line)) {
        auto words = leveldesign_app::SplitWords(line);
        if (words.empty()) continue;
        for (const char* c : {"pick", "press", "field", "click-world", "drag-world", "frames", "wait", "wait-level-end",
                              "window-shot", "selected", "wheel"})
            if (words[0] == c) return true;
    }
    return false;
}

#ifdef SANDLOW_HAS_RENDER
bool NeedsPicture(const std::string& scriptText) { return scriptText.find("window-shot") != std::string::npos; }
#endif

}  // namespace

int main(int argc, char** argv) {
    std::string script, db, dataDir, tracePath;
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
        else if (a == "--trace")
            tracePath = value();
        else if (a == "--level")
            level = std::atoi(value().c_str());
        else if (!a.empty() && a[0] != '-')
            level = std::atoi(a.c_str());
        else
            return Usage();
    }
    if (headless && script.empty()) return Usage();
    std::string scriptText;
    if (!script.empty()) {
        std::ifstream in(script);
        if (!in) {
            std::printf("leveldesign: cannot read %s\n", script.c_str());
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        scriptText = text.str();
    }
    engine::Log::SetStderr(false);
    // Playing a level writes the game's progress: by default into a folder of the tool's own, never the player's.
    engine::DataFolder::SetRoot(dataDir.empty() ? engine::DataFolder::DefaultRoot() + "-leveldesign" : dataDir);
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
    int failures = 0;
    if (level > 0) {
        auto r = session.Run("open " + std::to_string(level));
        std::printf("leveldesign: %s\n", r.line.c_str());
        failures += r.ok ? 0 : 1;
    }

    // The window (or, headless, the scene the mouse lines act on).
    const bool windowed = !headless;
    const bool view = windowed || NeedsView(scriptText);
    std::unique_ptr<sandlow::Frontend> frontend;
    std::unique_ptr<leveldesign_app::EditorView> editor;
    sandlow::TraceWriter trace;
    bool closed = false;
    if (view) {
        std::error_code ec;
        std::filesystem::create_directories(engine::DataFolder::Root(), ec);
        if (!ec) engine::Log::SetFile(engine::DataFolder::Root() + "/leveldesign.log");
#ifdef SANDLOW_HAS_RENDER
        if (windowed || NeedsPicture(scriptText)) {
            frontend = sandlow::OpenRenderFrontend(!windowed, error);
            if (!frontend) {
                std::printf("leveldesign: cannot open the window: %s\n", error.c_str());
                return 1;
            }
        }
#else
        if (windowed) {
            std::printf("leveldesign: this build has no window; run with --headless --script FILE\n");
            return Usage();
        }
#endif
        if (!frontend) engine::Screen::SetResolution(540, 960, false);
        if (!tracePath.empty() && !trace.Open(tracePath)) {
            std::printf("leveldesign: cannot write trace %s\n", tracePath.c_str());
            return 1;
        }
        game::WireGamePorts();
        game::LevelScreens::Register();
        leveldesign_app::EditorView::Hooks hooks;
        hooks.frame = [&] {
            if (frontend && !frontend->PumpEvents()) closed = true;
            engine::Engine::Tick(1.0f / 60.0f);
            trace.Poll();
            if (frontend) frontend->Present();
        };
        if (frontend)
            hooks.screenshot = [&](const std::string& file, std::string& why) {
                return frontend->Screenshot(file, why);
            };
        editor = std::make_unique<leveldesign_app::EditorView>(session, settings.definitionsPath, hooks);
        if (!editor->Open(&error)) {
            std::printf("leveldesign: %s\n", error.c_str());
            return 1;
        }
    }

    std::istringstream lines(scriptText);
    std::string line;
    for (int n = 1; !closed && std::getline(lines, line); ++n) {
        std::optional<leveldesign_app::CommandResult> r;
        if (editor) r = editor->Run(line);
        if (!r) {
            r = session.Run(line);
            if (editor) editor->Refresh();
        }
        if (r->line.empty()) continue;
        std::printf("leveldesign: line %d: %s\n", n, r->line.c_str());
        std::fflush(stdout);
        failures += r->ok ? 0 : 1;
        if (r->quit) {
            closed = true;
            break;
        }
    }
    // Then the designer's own mouse, until the window closes.
    if (frontend && frontend->windowed()) {
        using Clock = std::chrono::steady_clock;
        while (!closed && !engine::Application::quitRequested) {
            const auto next = Clock::now() + std::chrono::microseconds(16667);
            if (!frontend->PumpEvents()) break;
            engine::Engine::Tick(1.0f / 60.0f);
            trace.Poll();
            frontend->Present();
            std::this_thread::sleep_until(next);
        }
    }
    if (editor) {
        if (!engine::Application::isQuitting) engine::Engine::Quit();
        trace.Close();
        editor.reset();
        engine::Engine::Reset();
        frontend.reset();
    }
    // A refused command keeps the editor going; the run reports it in its exit code.
    return failures ? 1 : 0;
}
