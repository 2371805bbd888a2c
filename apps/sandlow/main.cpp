// The game program: windowed where a display exists, headless otherwise (or when asked).
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/sandlow/boot.h"
#include "apps/sandlow/options.h"
#include "apps/sandlow/session.h"
#include "engine/core/engine.h"
#include "game/core/config/cheat_keys.h"
#include "game/tools/samples/sample_registry.h"
#ifdef SANDLOW_HAS_RENDER
#include "apps/sandlow/windowed/render_frontend.h"
#endif

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

void OnStopSignal(int) { sandlow::RequestStop(); }

}  // namespace

int main(int argc, char** argv) {
    using namespace sandlow;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.ok) {
        std::cerr << "sandlow: " << parsed.error << "\n"
                  << "Try 'sandlow --help'.\n";
        return kExitUsage;
    }
    AppOptions options = parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return kExitOk;
    }
    if (!options.sample.empty()) {
        // The samples are developer tools: a player's build never opens them.
        if (!options.developerRun && !game::CheatKeys::IsDeveloperBuild()) {
            std::cerr << "sandlow: --sample is a developer tool: run it with --dev (or a developer build)\n";
            return kExitUsage;
        }
        std::string error;
        if (!game::samples::RegisterSampleScene(options.sample, error)) {
            std::cerr << "sandlow: " << error << "\n";
            return kExitUsage;
        }
    }
    // Ctrl+C and a polite kill end the session through the quit hooks instead of cutting it off.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::unique_ptr<Frontend> frontend;
#ifdef SANDLOW_HAS_RENDER
    std::string error;
    const int windowW = options.window ? options.window->first : 0,
              windowH = options.window ? options.window->second : 0;
    if (!options.headless && !HasDisplay()) {
        std::cerr << "sandlow: no display found, running headless\n";
        options.headless = true;
    }
    if (!options.headless) {
        frontend = OpenRenderFrontend(false, error, options.showFps, windowW, windowH);
        if (!frontend) {
            std::cerr << "sandlow: " << error << "; running headless\n";
            options.headless = true;
        }
    }
    if (options.headless && NeedsPictures(options)) {
        frontend = OpenRenderFrontend(true, error, options.showFps, windowW, windowH);
        if (!frontend) {
            std::cerr << "sandlow: cannot draw offscreen: " << error << "\n";
            return kExitFailed;
        }
    }
#else
    options.headless = true;
    options.noPictures = true;
    (void)HasDisplay;
#endif
    int code = RunSession(options, frontend.get(), &Boot, std::cout, std::cerr);
    // Objects are destroyed while the engine's tables still exist (static destruction order is not theirs to rely on).
    engine::Engine::Reset();
    frontend.reset();
    return code;
}
