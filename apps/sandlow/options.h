#pragma once
// Command-line options of the game program.
//
// Contract:
// - Every option takes its value as the next argument ("--fps 30"); "--fps=30" is accepted too.
// - Exit codes: 0 ran, 1 failed (unreadable file, failed script, no drawing possible), 2 bad usage.
// - `--frames` and `--seconds` exclude each other; numbers must be whole and in range, `--seconds` positive.
// - `--headless` is also chosen when no display is available (decided by the program, not here).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sandlow {

// Exit codes of the program.
enum ExitCode : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// The highest level `--level` and the script's `level` jump to.
inline constexpr int kMaxLevel = 1000000;

// Parsed command line.
struct AppOptions {
    bool headless = false;
    // Set by a program built without the renderer: a script's `screenshot` is skipped with a line, not failed, so
    // its runs (the sanitizer pass) check everything but the pictures.
    bool noPictures = false;
    bool help = false;
    std::string dataDir;
    std::optional<uint32_t> seed;
    int fps = 60;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<int> level;
    // Developer switch: keys 1-9 trigger the power-ups in a level.
    bool devPowerUps = false;
    bool devOffers = false;     // --dev-offers: the pick offer runs from its built-in configuration
    bool developerRun = false;  // --dev: the stored developer switches count
    // The window's size in pixels (default 540 x 960); its shape makes it a phone or a tablet.
    std::optional<std::pair<int, int>> window;
    // Shows the frames per second in the window's corner.
    bool showFps = false;
    // Developer shortcut: the screens demo scene instead of the start-up.
    bool demo = false;
    // Developer tool: the named sample scene instead of the start-up (developer runs only).
    std::string sample;
    std::string script;
    std::string screenshot;
    std::string deeplink;
    std::string trace;
    // A folder two processes share for the script's `signal` / `wait-signal` rendezvous.
    std::string syncDir;
    // Headless frames paced to the wall clock at `fps`, so one process's waits leave another time to act.
    bool realtime = false;
};

// Result of parsing: the options, or the usage error to print.
struct ParseResult {
    bool ok = false;
    AppOptions options;
    std::string error;
};

// Parses the arguments after the program name.
ParseResult ParseOptions(const std::vector<std::string>& args);
// The text `--help` prints.
std::string UsageText();

}  // namespace sandlow
