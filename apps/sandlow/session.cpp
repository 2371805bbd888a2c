/*
 * Runs one session of the game from checked options to exit code. RunSession validates the script,
 * data folder and trace file, sets the seed and launch link, boots the game, then loops: the
 * script acts, the engine ticks, the trace is polled, the frontend presents. The loop ends on a
 * frame or time limit, the script's end or failure, or a quit, and the closing steps write the
 * screenshot, shut the engine down and report. RequestStop reaches the loop through a process-wide
 * atomic flag that is looked at once per frame.
 */
#include "apps/sandlow/session.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "apps/sandlow/game_script_host.h"
#include "apps/sandlow/script.h"
#include "apps/sandlow/trace_writer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "services/core/service_port.h"
#include "services/deeplinks/deep_links.h"

namespace sandlow {
namespace {

// The whole file; none with the reason when it is not a readable regular file (a folder, a pipe, no permission).
std::optional<std::string> ReadFile(const std::string& path, std::string* reason = nullptr) {
    engine::FileError error;
    auto text = engine::Files::ReadText(path, &error);
    if (!text && reason) *reason = error.message;
    return text;
}

// Fixed notation with two decimals, so 1.5 gives "1.50".
std::string FormatSeconds(double s) {
    std::ostringstream o;
    o.precision(2);
    o << std::fixed << s;
    return o.str();
}

std::atomic<bool> stopRequested{false};
// A handler can interrupt the very thread that is using the flag; with a lock inside the atomic,
// the handler could wait forever for the code it interrupted.
static_assert(std::atomic<bool>::is_always_lock_free, "RequestStop must be safe in a signal handler");

}  // namespace

void RequestStop() { stopRequested.store(true); }
// Reads the flag without clearing it. RunSession clears it when it acts on the request, after
// which this returns false again.
bool StopPending() { return stopRequested.load(); }

// Answers before the session starts, so it reads and parses the script on its own. An unreadable
// file counts as no here; RunSession reads it again and reports the reason.
bool NeedsPictures(const AppOptions& options) {
    if (!options.screenshot.empty()) return true;
    if (options.script.empty()) return false;
    auto text = ReadFile(options.script);
    if (!text) return false;
    ParsedScript parsed = ParseScript(*text);
    for (const ScriptCommand& c : parsed.commands)
        if (c.kind == CommandKind::Screenshot) return true;
    return false;
}

// `frontend` may be null and `boot` may be empty; `options.fps` must be above 0, as the frame step
// is 1 / fps.
int RunSession(const AppOptions& options, Frontend* frontend, const BootFunction& boot, std::ostream& out,
               std::ostream& err) {
    // Everything that can fail on input is checked before the game starts.
    std::optional<ParsedScript> script;
    if (!options.script.empty()) {
        std::string reason;
        auto text = ReadFile(options.script, &reason);
        if (!text) {
            err << "sandlow: cannot read script " << options.script << " (" << reason << ")\n";
            return kExitFailed;
        }
        script = ParseScript(*text);
        if (!script->ok) {
            err << "sandlow: " << options.script << ": " << script->error << "\n";
            return kExitFailed;
        }
    }
    if (!options.dataDir.empty()) {
        std::error_code ec;
        // A folder that already exists is no error here; the is_directory test then makes sure the
        // path is not something else.
        std::filesystem::create_directories(options.dataDir, ec);
        if (ec || !std::filesystem::is_directory(options.dataDir, ec)) {
            err << "sandlow: cannot use data folder " << options.dataDir << "\n";
            return kExitFailed;
        }
        // Must come before the cleanup below and before boot, so that both work in the chosen
        // folder.
        engine::DataFolder::SetRoot(options.dataDir);
    }
    // A run killed in the middle of a save leaves its temporary file; the saved file itself is whole.
    engine::DataFolder::RemoveStaleTemporaryFiles();
    TraceWriter trace;
    trace.SetWallClock(options.realtime);
    if (!options.trace.empty() && !trace.Open(options.trace)) {
        err << "sandlow: cannot write trace " << options.trace << ": " << trace.OpenError() << "\n";
        return kExitFailed;
    }
    // A scripted headless run prints what happens (the demo), a trace file or not.
    if (script && !(frontend && frontend->windowed()))
        trace.SetPrinter([&out](const std::string& line) { out << "event: " << line << "\n"; });
    // Seeded ahead of boot, so random draws made while booting repeat from run to run too.
    if (options.seed) engine::Random::InitState(*options.seed);
    if (!options.deeplink.empty()) services::ServicePort<services::IDeepLinks>::Get().SetLaunchUrl(options.deeplink);

    std::string bootError;
    if (boot && !boot(options, bootError)) {
        err << "sandlow: " << bootError << "\n";
        return kExitFailed;
    }

    GameScriptHost host(frontend, options.noPictures);
    host.SetSyncDir(options.syncDir);
    std::optional<ScriptRunner> runner;
    // The runner keeps a reference to `host`, which is declared first and so outlives it. Moving
    // the commands out leaves `script` itself set, so the later tests of `script` still tell a
    // scripted run.
    if (script)
        runner.emplace(std::move(script->commands), host,
                       // Flushed: a harness reads these lines whole from a file the log also writes to.
                       [&out](const std::string& line) { out << "script: " << line << "\n"
                                                             << std::flush; });

    const bool unbounded = !script && !options.frames && !options.seconds && options.screenshot.empty();
    // Measured frame times are used only in an open-ended windowed run; every other run advances
    // by the fixed step, whatever the machine's speed.
    const bool realTime = frontend && frontend->windowed() && unbounded;
    const float fixedDt = 1.0f / static_cast<float>(options.fps);
    std::optional<int> frameLimit = options.frames;
    // A screenshot with no other bound still needs an end, so this default limit applies.
    if (!frameLimit && !options.seconds && !script && !options.screenshot.empty()) frameLimit = kScreenshotFrames;

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    int frames = 0;
    double elapsed = 0;
    int exitCode = kExitOk;
    while (true) {
        // Either limit ends the run even when script commands remain, and the exit code stays
        // kExitOk.
        if (frameLimit && frames >= *frameLimit) break;
        // The margin absorbs float rounding: at 50 fps the step is slightly under 0.02, so 50
        // steps sum to about 0.99999998 and a 1 s run would otherwise take a 51st frame.
        if (options.seconds && elapsed + 1e-6 >= *options.seconds) break;
        float dt = fixedDt;
        if (realTime) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // The first measurement covers only the moment since `start` was taken, not a frame.
            if (frames == 0 || dt <= 0) dt = fixedDt;
        }
        if (runner) {
            ScriptStatus status = runner->BeforeFrame(dt);
            if (status == ScriptStatus::Failed) {
                err << "sandlow: " << options.script << ": " << runner->error() << "\n";
                exitCode = kExitFailed;
                break;
            }
            if (status == ScriptStatus::Done) break;
        }
        if (frontend && !frontend->PumpEvents()) engine::Engine::Quit();
        // The exchange consumes the request, so it cannot also end a later session in the same
        // process.
        if (stopRequested.exchange(false)) engine::Engine::Quit();
        if (engine::Application::quitRequested) break;
        engine::Engine::Tick(dt);
        trace.Poll();
        if (frontend) frontend->Present();
        ++frames;
        elapsed += dt;
        // Catches a quit asked for during the tick; that frame is already counted, and the pacing
        // sleep is skipped.
        if (engine::Application::quitRequested) break;
        if (realTime) {
            // Without a target the platform default applies: 60 frames a second (vsync may hold it lower).
            int target = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
            // Counted from the frame's start, so work time is part of the interval: at 60 a second
            // the next frame is due about 16.7 ms after this one began. A late frame does not
            // sleep.
            auto next = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(next);
        } else if (unbounded || options.realtime) {
            // An open-ended headless run keeps to the wall clock, so game time does not race ahead of real time; so
            // does a --realtime run, so that another process's waits see this one act at a player's pace.
            auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(elapsed));
            // The due time comes from the total, not the last frame, so errors do not add up:
            // after 120 frames at 60 fps it is 2 s past `start`, and a slow frame is made up by
            // shorter sleeps.
            std::this_thread::sleep_until(due);
        }
    }
    // Taken before the engine quits, and skipped when the script failed.
    if (exitCode == kExitOk && !options.screenshot.empty()) {
        std::string error;
        if (!frontend || !frontend->Screenshot(options.screenshot, error)) {
            err << "sandlow: cannot write screenshot " << options.screenshot << ": "
                << (frontend ? error : std::string("nothing is drawn")) << "\n";
            exitCode = kExitFailed;
        } else {
            out << "screenshot: " << options.screenshot << "\n";
        }
    }
    if (!engine::Application::isQuitting) engine::Engine::Quit();
    // Lost trace lines fail a run that otherwise succeeded.
    if (!options.trace.empty() && !trace.Close()) {
        err << "sandlow: cannot write trace " << options.trace << ": lines were lost\n";
        exitCode = kExitFailed;
    }
    if (frontend && !frontend->FrameRateSummary().empty()) out << "sandlow: " << frontend->FrameRateSummary() << "\n";
    if (script || !frontend || !frontend->windowed())
        out << "sandlow: ran " << frames << " frames (" << FormatSeconds(elapsed) << " s), " << trace.count()
            << " events\n";
    return exitCode;
}

}  // namespace sandlow
