#pragma once
// One run of the program: options applied, the game booted, frames stepped until the session ends.
//
// Contract:
// - Frames have a fixed delta of 1 / `--fps` when headless, scripted, or bounded by `--frames`, `--seconds` or
//   `--screenshot`; a free windowed run uses real time paced by `Application::targetFrameRate` (60 when unset).
// - Bounded and scripted runs go as fast as they can; an open-ended headless run keeps its fixed steps to the wall
//   clock (a server's game time runs at real speed).
// - The session ends at the script's end or `quit`, after `--frames` / `--seconds`, when the window closes or when
//   the game quits; a `--screenshot` run with no other bound stops after `kScreenshotFrames` frames.
// - The window closing, and `RequestStop` (the program's SIGINT / SIGTERM), quit through `Engine::Quit` (the
//   application quit hooks run, so what they save is kept).
// - Returns the exit code: 0 ran, 1 failed (unreadable file, failed script, screenshot not written).
#include <functional>
#include <iosfwd>
#include <string>

#include "apps/sandlow/frontend.h"
#include "apps/sandlow/options.h"

namespace sandlow {

// Frames a bare `--screenshot` run draws before writing the picture.
inline constexpr int kScreenshotFrames = 10;

// Sets up the game's scenes and objects once the options are applied (the program's boot).
using BootFunction = std::function<bool(const AppOptions&, std::string& error)>;

// Runs a session on `frontend` (null: nothing is drawn); progress goes to `out`, errors to `err`.
int RunSession(const AppOptions& options, Frontend* frontend, const BootFunction& boot, std::ostream& out,
               std::ostream& err);

// Asks the running session to end after the current frame, through the application quit hooks (safe to call from
// a signal handler).
void RequestStop();
// True once `RequestStop` was called and the session has not yet acted on it.
bool StopPending();

// True when the options ask for a picture (`--screenshot` or a script that takes one).
bool NeedsPictures(const AppOptions& options);

}  // namespace sandlow
