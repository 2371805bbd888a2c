#pragma once
// Scripted sessions: one command a line, run frame by frame against the game.
//
//   wait SECONDS              let game time pass
//   frames N                  run N frames
//   tap PATH                  click a UI object by path ("Canvas/Play") or name, through the event system
//   drag X Y DX DY SECONDS    press at (X, Y), move by (DX, DY), release; screen space 0-1, origin bottom-left
//   joystick DX DY SECONDS [hold]
//                             hold the joystick in a direction, then let go; with `hold` the finger stays down
//                             (a screenshot shows the stick in use) until a later `joystick` without it ends
//   key NAME                  press and release a key ("Space", "C", "Escape")
//   screenshot FILE           write the last frame drawn as PNG
//   expect-popup ID           the popup on top is ID ("none": no popup)
//   expect-view ID            the current view is ID ("none": no view)
//   autoplay [SECONDS]        the level bot steers the hole toward the goal props until the level ends (or SECONDS
//                             of game time); fails when no level runs within 10 s
//   wait-popup ID [SECONDS]   run frames until popup ID is on top; fail after SECONDS of game time (default 30)
//   wait-view ID [SECONDS]    run frames until view ID shows; fail after SECONDS of game time (default 30)
//   tap-text TEXT             tap the visible, interactable button whose label (or a text inside it) is TEXT
//   type PATH TEXT            type TEXT into the input field at PATH (as a tester: focus, the text, then done)
//   expect-text TEXT          a visible text on screen contains TEXT
//   wait-text TEXT [SECONDS]  run frames until a visible text contains TEXT; fail after SECONDS (default 30)
//   print-texts               print the visible texts, top first ("texts: "A", "B""): a harness checks a number it
//                             learns from the trace against the screen
//   background SECONDS        the application goes to the background for SECONDS of real time, then comes back
//   deeplink URL              a deep link arrives while the game runs (as the platform hands one over)
//   clock +7d | clock -2h | clock 2030-01-07 10:00
//                             moves the device clock (and the embedded back end's with it) by a span of d, h, m, s
//                             parts ("+1d12h") or to a local date and time; it keeps running from there
//   signal NAME               tells other processes NAME (a file in the --sync-dir folder, made atomically)
//   wait-signal NAME [SECONDS]
//                             runs frames until NAME was signalled; fails after SECONDS of real time (default 60)
//   level N                   the player jumps to level N as the developer's level jump does (N from 1)
//   suspend                   the application goes to the background and stays there until the process is ended
//                             (as an app the player swipes away from the task switcher: end-to-end kill tests)
//   quit                      end the session (exit code 0)
//
// Contract:
// - Blank lines and lines starting with '#' are skipped. The whole script is checked before it runs: an unknown
//   command or a malformed argument fails with "line N: ...".
// - A failing tap, screenshot or expect stops the run with "line N: ..." (exit code 1).
// - Timing: `tap` and `key` take one frame (the press is processed before the next command); a drag takes a frame
//   for the press, frames for the move, and a frame for the release; `wait` runs frames until the sum of their
//   deltas reaches SECONDS; the others take no frame.
// - TEXT is the rest of the line; write it in double quotes when it ends with a number ("Level 5") so the number is
//   not read as SECONDS. `tap-text` with no or several matching buttons fails with the candidates.
// - The end of the script ends the session like `quit`.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace sandlow {

// The kinds of script commands.
enum class CommandKind {
    Wait,
    Frames,
    Tap,
    Drag,
    Joystick,
    Key,
    Screenshot,
    ExpectPopup,
    ExpectView,
    WaitPopup,
    WaitView,
    TapText,
    Type,
    ExpectText,
    WaitText,
    PrintTexts,
    Autoplay,
    Background,
    Suspend,
    DeepLink,
    Clock,
    Level,
    Signal,
    WaitSignal,
    Quit
};

// One parsed script line.
struct ScriptCommand {
    CommandKind kind = CommandKind::Quit;
    int line = 0;           // 1-based line in the file
    std::string source;     // the line as written (trimmed)
    std::string text;       // PATH, NAME, FILE or ID
    std::string value;      // type: the TEXT typed
    float numbers[4] = {};  // X Y DX DY, or DX DY
    double seconds = 0;     // wait, drag, joystick, background durations, the waits' and autoplay's limits (0: none);
                            // clock: the span when `text` names no date
    bool hold = false;      // joystick: the finger stays down after SECONDS
    int frames = 0;         // frames N; level N
};

// A parsed script, or the first error with its line.
struct ParsedScript {
    bool ok = false;
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..."
};

// Parses a whole script text.
ParsedScript ParseScript(const std::string& text);

// Pointer phases a drag produces.
enum class PointerPhase { Down, Move, Up };

// What the runner needs from the running game: input injection, screenshots and the screens' state.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // Clicks the UI object at `path`; false with `error` set when it cannot be found or clicked.
    virtual bool Tap(const std::string& path, std::string& error) = 0;
    // Moves the primary pointer (screen space 0-1, origin bottom-left).
    virtual void Pointer(PointerPhase phase, engine::Vector2 position) = 0;
    // Sets the joystick direction; `held` false lets it go.
    virtual void Joystick(engine::Vector2 direction, bool held) = 0;
    // Presses or releases a key by name; false with `error` set for an unknown name.
    virtual bool Key(const std::string& name, bool down, std::string& error) = 0;
    // Writes the last frame drawn as PNG; false with `error` set when it cannot.
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // Id of the popup on top, "" when none.
    virtual std::string CurrentPopup() = 0;
    // Id of the current view, "" when none.
    virtual std::string CurrentView() = 0;
    // The level bot takes (true) or gives back (false) the steering.
    virtual void Autoplay(bool on) { (void)on; }
    // True when no level runs, or the level in play is won or lost.
    virtual bool LevelEnded() { return true; }
    // Taps the visible, interactable button labelled `text`; false with `error` set (and the candidates) otherwise.
    virtual bool TapText(const std::string& text, std::string& error) {
        error = "tap-text is not available here (" + text + ")";
        return false;
    }
    // Types `text` into the input field at `path`; false with `error` set when there is none or it takes no input.
    virtual bool Type(const std::string& path, const std::string& text, std::string& error) {
        (void)text;
        error = "type is not available here (" + path + ")";
        return false;
    }
    // The texts visible on screen, top first.
    virtual std::vector<std::string> VisibleTexts() { return {}; }
    // The application goes to the background for `seconds` of real time and comes back.
    virtual void Background(double seconds) { (void)seconds; }
    // The application goes to the background and stays there until the process is asked to stop.
    virtual void Suspend() {}
    // A deep link arrives.
    virtual void DeepLink(const std::string& url) { (void)url; }
    // Moves the device clock by `seconds`, or to the local date and time `at` ("yyyy-MM-dd HH:mm") when it is set;
    // false with `error` set when it cannot.
    virtual bool MoveClock(double seconds, const std::string& at, std::string& error) {
        (void)seconds;
        error = "clock is not available here (" + at + ")";
        return false;
    }
    // Signals `name` to the other processes; false with `error` set when it cannot.
    virtual bool Signal(const std::string& name, std::string& error) {
        error = "signal is not available here (" + name + ")";
        return false;
    }
    // True once `name` was signalled (by any process sharing the folder).
    virtual bool Signalled(const std::string& name) {
        (void)name;
        return false;
    }
    // Moves the player to `level`; false with `error` set when no game runs to take it.
    virtual bool JumpToLevel(int level, std::string& error) {
        error = "level is not available here (" + std::to_string(level) + ")";
        return false;
    }
};

// Where a session stands.
enum class ScriptStatus { Running, Done, Failed };

// Runs a parsed script: call `BeforeFrame` before each frame; it runs the commands due and says whether to go on.
class ScriptRunner {
  public:
    // Receives one line per command as it starts ("line N: ...").
    using Printer = std::function<void(const std::string&)>;
    // Runs `commands` against `host`, printing each command as it starts when `print` is set.
    ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host, Printer print = nullptr);

    // Runs what is due before a frame of `dt` seconds; Running means: tick the frame, then call again.
    ScriptStatus BeforeFrame(float dt);
    ScriptStatus status() const { return status_; }
    // "line N: ..." when the run failed.
    const std::string& error() const { return error_; }

  private:
    // Starts the next command; true when it takes this frame.
    bool Start(const ScriptCommand& c);
    // Advances the running timed command; true when it takes this frame.
    bool Continue(float dt);
    void Fail(const ScriptCommand& c, const std::string& message);
    // Whether the condition a wait-popup / wait-view / wait-text waits for holds now.
    bool WaitMet(const ScriptCommand& c, std::string& found);
    void Print(const std::string& text) const;

    std::vector<ScriptCommand> commands_;
    ScriptHost& host_;
    Printer print_;
    size_t next_ = 0;
    const ScriptCommand* active_ = nullptr;
    double elapsed_ = 0;
    int framesLeft_ = 0;
    int dragStep_ = 0;
    bool levelSeen_ = false;                           // autoplay: a running level was seen
    std::chrono::steady_clock::time_point realStart_;  // wait-signal counts real seconds
    std::optional<std::string> heldKey_;
    ScriptStatus status_ = ScriptStatus::Running;
    std::string error_;
};

}  // namespace sandlow
