/*
 * Turns a script into checked commands and plays them against a ScriptHost, frame by frame.
 * ParseScript refuses the whole text on the first bad line, so a script with a syntax error never
 * starts. BeforeFrame is the driver: Start begins a command and says whether it needs a frame, and
 * a command that lasts longer stays in `active_` for Continue to advance. Commands that need no
 * frame run one after another within the same call. Once `status_` leaves Running, through Fail,
 * Quit or the end of the list, BeforeFrame does nothing more.
 */
#include "apps/sandlow/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "apps/sandlow/options.h"

namespace sandlow {
namespace {

// Slack for summed frame times: fifty steps of 0.02f add up to slightly less than 1, and without
// it `wait 1` would take a fifty-first frame.
constexpr double kTimeEpsilon = 1e-4;
// Autoplay fails when no level runs within this much game time.
constexpr double kAutoplayNoLevelSeconds = 10;
// Game time a wait-popup, wait-view or wait-text waits at most unless the line says otherwise.
constexpr double kDefaultWaitSeconds = 30;
constexpr double kDefaultSignalSeconds = 60;  // real seconds: the other process runs at its own pace

// SANDLOW_E2E_SLOWDOWN (a whole number, 1 to 10) stretches the longest a wait-popup, wait-view, wait-text or
// wait-signal waits: a sanitizer build runs several times slower, and the other processes with it.
double WaitStretch() {
    // The variable is read once, at the first call. Unset, malformed or out-of-range values all
    // give 1.
    static const double stretch = [] {
        const char* v = std::getenv("SANDLOW_E2E_SLOWDOWN");
        int n = 1;
        if (v && *v) {
            auto [p, ec] = std::from_chars(v, v + std::strlen(v), n);
            if (ec != std::errc() || *p != '\0' || n < 1 || n > 10) n = 1;
        }
        return static_cast<double>(n);
    }();
    return stretch;
}

// The '\r' is stripped too, so a script with Windows line ends parses the same.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Quotes mean nothing here: "a b" in quotes becomes two words. Commands whose argument may hold
// spaces therefore read the rest of the line instead.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Takes the whole text or fails. The isfinite test refuses "inf" and "nan", which from_chars would
// accept.
bool ToFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Same rules as ToFloat. The sign is left to the callers, since some commands allow 0 and others
// do not.
bool ToDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ToInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Splits "TEXT [SECONDS]" (TEXT may be quoted); false when the text is empty or the number is malformed.
bool SplitTextAndSeconds(const std::string& rest, bool allowSeconds, std::string& text, double& seconds) {
    // Preset even for commands that never wait, so `seconds` is defined whenever the text is
    // accepted.
    seconds = kDefaultWaitSeconds;
    if (!rest.empty() && rest[0] == '"') {
        // Quotes keep a final number in the text: "Level 5" in quotes is all text, and a number
        // after the closing quote is the time. There is no escape, so the text itself cannot
        // contain a quote.
        size_t close = rest.find('"', 1);
        if (close == std::string::npos) return false;
        text = rest.substr(1, close - 1);
        std::string tail = Trim(rest.substr(close + 1));
        if (!tail.empty() && (!allowSeconds || !ToDouble(tail, seconds) || seconds < 0)) return false;
        return !text.empty();
    }
    text = rest;
    if (allowSeconds) {
        // Unquoted, a last word that is a number counts as the time: `Play now 5` is "Play now"
        // for 5 seconds, while `Play now` keeps both words. A single `5` has no space before it
        // and stays text.
        size_t space = rest.find_last_of(" \t");
        double s = 0;
        if (space != std::string::npos && ToDouble(rest.substr(space + 1), s)) {
            // A negative last word is an error, not part of the text.
            if (s < 0) return false;
            seconds = s;
            text = Trim(rest.substr(0, space));
        }
    }
    return !text.empty();
}

// "+7d", "-2h", "+1d12h30m": a signed span of day, hour, minute and second parts, each part at most once.
bool ParseSpan(const std::string& text, double& seconds) {
    // The shortest span has three characters: a sign, one digit and a unit, as in "+7d".
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return false;
    double total = 0;
    std::string seen;
    size_t i = 1;
    while (i < text.size()) {
        size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        // Refuses a unit without digits ("+d"), digits without a unit ("+12") and numbers of more
        // than nine digits.
        if (i == start || i == text.size() || i - start > 9) return false;
        const char unit = text[i++];
        const double scale = unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : unit == 's' ? 1 : 0;
        if (scale == 0 || seen.find(unit) != std::string::npos) return false;
        seen += unit;
        // "+1d12h30m" adds 86400, 43200 and 1800 to give 131400 seconds.
        total += std::stod(text.substr(start, i - 1 - start)) * scale;
    }
    // The sign covers the whole span: "-1h30m" is -5400, not -3600 + 1800. `seconds` is written
    // only on success, which lets the caller try another format after a failure.
    seconds = text[0] == '-' ? -total : total;
    return true;
}

// "2030-01-07 10:00": a real calendar date and time of day.
bool IsClockDate(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char tail = 0;
    // The last %c catches anything left after the minutes: "2030-1-07 10:005" has 16 characters
    // but reads six items instead of five, and is refused.
    if (text.size() != 16 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5)
        return false;
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1970 || y > 9998 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The table gives February 29 days, so the 29th needs the extra test: 2000-02-29 passes and
    // 2100-02-29 does not.
    return d <= kDays[mo - 1] && !(mo == 2 && d == 29 && !leap);
}

// A signal names a file in the shared folder: nothing that could leave it or hide.
bool IsSignalName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_') return false;
    return true;
}

std::string LinePrefix(int line) { return "line " + std::to_string(line) + ": "; }

// The id an expect compares with: "none" stands for no popup or view.
std::string ExpectedId(const std::string& text) { return text == "none" ? std::string() : text; }
// The reverse of ExpectedId, so messages use the word a script would write.
std::string Shown(const std::string& id) { return id.empty() ? "none" : id; }

}  // namespace

// Each line is trimmed, split into a command name and its arguments, checked in full and added to
// the list. Blank lines and comments are skipped but still counted, which keeps the reported line
// numbers equal to those in the file.
ParsedScript ParseScript(const std::string& text) {
    ParsedScript r;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        std::string line = Trim(raw);
        // '#' starts a comment only at the beginning of a line; after a command it belongs to the
        // argument.
        if (line.empty() || line[0] == '#') continue;
        ScriptCommand c;
        c.line = lineNo;
        c.source = line;
        size_t space = line.find_first_of(" \t");
        std::string name = line.substr(0, space);
        // `rest` keeps the spacing inside the argument and `args` holds it split into words; each
        // command uses the one that suits its syntax.
        std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space));
        std::vector<std::string> args = Words(rest);
        // Clears the commands read so far, so a failed result never holds part of a script.
        auto fail = [&](const std::string& message) {
            r.ok = false;
            r.commands.clear();
            r.error = LinePrefix(lineNo) + message;
            return r;
        };
        if (name == "wait") {
            c.kind = CommandKind::Wait;
            if (args.size() != 1 || !ToDouble(args[0], c.seconds) || c.seconds < 0)
                return fail("wait needs SECONDS (a number, 0 or more)");
        } else if (name == "frames") {
            c.kind = CommandKind::Frames;
            if (args.size() != 1 || !ToInt(args[0], c.frames) || c.frames < 0)
                return fail("frames needs N (a whole number, 0 or more)");
        } else if (name == "tap" || name == "key" || name == "screenshot" || name == "expect-popup" ||
                   name == "expect-view") {
            // These take the rest of the line as it stands, so object names and file names with
            // spaces need no quotes, and quotes would count as part of the name.
            c.kind = name == "tap"            ? CommandKind::Tap
                     : name == "key"          ? CommandKind::Key
                     : name == "screenshot"   ? CommandKind::Screenshot
                     : name == "expect-popup" ? CommandKind::ExpectPopup
                                              : CommandKind::ExpectView;
            if (rest.empty()) return fail(name + " needs an argument");
            c.text = rest;
        } else if (name == "drag" || name == "joystick") {
            bool drag = name == "drag";
            c.kind = drag ? CommandKind::Drag : CommandKind::Joystick;
            size_t count = drag ? 4 : 2;
            // `hold` is recognised only as the fourth word of a joystick line: `joystick 0 1 2
            // hold` has count 2 and four words. On a drag line it is one word too many and fails
            // the count below.
            c.hold = !drag && args.size() == count + 2 && args.back() == "hold";
            // The time stands after the coordinates: `drag 0.5 0.3 0 0.2 1` stores 0.5, 0.3, 0 and
            // 0.2 in `numbers` and 1 in `seconds`.
            bool good =
                args.size() == count + 1 + (c.hold ? 1 : 0) && ToDouble(args[count], c.seconds) && c.seconds >= 0;
            for (size_t i = 0; good && i < count; ++i) good = ToFloat(args[i], c.numbers[i]);
            if (!good) return fail(drag ? "drag needs X Y DX DY SECONDS" : "joystick needs DX DY SECONDS [hold]");
        } else if (name == "autoplay") {
            c.kind = CommandKind::Autoplay;
            // Zero is refused because Continue treats it as having no time limit.
            if (args.size() > 1 || (args.size() == 1 && (!ToDouble(args[0], c.seconds) || c.seconds <= 0)))
                return fail("autoplay takes an optional SECONDS (a number above 0)");
        } else if (name == "wait-popup" || name == "wait-view") {
            c.kind = name == "wait-popup" ? CommandKind::WaitPopup : CommandKind::WaitView;
            c.seconds = kDefaultWaitSeconds;
            if (args.empty() || args.size() > 2 ||
                (args.size() == 2 && (!ToDouble(args[1], c.seconds) || c.seconds < 0)))
                return fail(name + " needs ID and an optional SECONDS");
            c.text = args[0];
        } else if (name == "tap-text" || name == "expect-text" || name == "wait-text") {
            c.kind = name == "tap-text"      ? CommandKind::TapText
                     : name == "expect-text" ? CommandKind::ExpectText
                                             : CommandKind::WaitText;
            if (!SplitTextAndSeconds(rest, c.kind == CommandKind::WaitText, c.text, c.seconds))
                return fail(c.kind == CommandKind::WaitText ? name + " needs TEXT and an optional SECONDS"
                                                            : name + " needs TEXT");
        } else if (name == "type") {
            c.kind = CommandKind::Type;
            if (args.size() < 2) return fail("type needs PATH and TEXT");
            c.text = args[0];
            double unused = 0;
            // The text begins right after the path, and quotes around it are removed. Passing
            // false keeps a final number in it: `type Field Room 5` types "Room 5".
            if (!SplitTextAndSeconds(Trim(rest.substr(rest.find(args[0]) + args[0].size())), false, c.value, unused))
                return fail("type needs PATH and TEXT");
        } else if (name == "background") {
            c.kind = CommandKind::Background;
            if (args.size() != 1 || !ToDouble(args[0], c.seconds) || c.seconds < 0)
                return fail("background needs SECONDS (a number, 0 or more)");
        } else if (name == "deeplink") {
            c.kind = CommandKind::DeepLink;
            if (args.size() != 1) return fail("deeplink needs URL");
            c.text = args[0];
        } else if (name == "signal" || name == "wait-signal") {
            const bool wait = name == "wait-signal";
            c.kind = wait ? CommandKind::WaitSignal : CommandKind::Signal;
            c.seconds = kDefaultSignalSeconds;
            // Unlike the other waits, wait-signal refuses a time of 0.
            if (args.empty() || args.size() > (wait ? 2u : 1u) ||
                (args.size() == 2 && (!ToDouble(args[1], c.seconds) || c.seconds <= 0)))
                return fail(wait ? "wait-signal needs NAME and an optional SECONDS" : "signal needs NAME");
            if (!IsSignalName(args[0])) return fail(name + ": NAME is letters, digits, '-' and '_' (at most 64)");
            c.text = args[0];
        } else if (name == "print-texts") {
            c.kind = CommandKind::PrintTexts;
            if (!rest.empty()) return fail("print-texts takes no argument");
        } else if (name == "clock") {
            c.kind = CommandKind::Clock;
            // The body is empty because ParseSpan has already stored the result. A span travels in
            // `seconds` and a date in `text`, and Start hands both to MoveClock.
            if (args.size() == 1 && ParseSpan(args[0], c.seconds)) {
            } else if (IsClockDate(rest)) {
                c.text = rest;
            } else {
                return fail("clock needs +SPAN or -SPAN (d h m s parts, e.g. +7d, -1h30m) or yyyy-MM-dd HH:mm");
            }
        } else if (name == "level") {
            c.kind = CommandKind::Level;
            // The level number is carried in `frames`, where Start picks it up for JumpToLevel.
            if (args.size() != 1 || !ToInt(args[0], c.frames) || c.frames < 1 || c.frames > kMaxLevel)
                return fail("level needs N (a whole number from 1 to " + std::to_string(kMaxLevel) + ")");
        } else if (name == "suspend") {
            c.kind = CommandKind::Suspend;
            if (!rest.empty()) return fail("suspend takes no argument");
        } else if (name == "quit") {
            c.kind = CommandKind::Quit;
            if (!rest.empty()) return fail("quit takes no argument");
        } else {
            return fail("unknown command '" + name + "'");
        }
        // Only the limits of waits that can time out are stretched: 30 seconds become 90 at a
        // stretch of 3. `wait`, `drag` and `autoplay` keep their written times, since those say
        // how long to act.
        if (c.kind == CommandKind::WaitPopup || c.kind == CommandKind::WaitView || c.kind == CommandKind::WaitText ||
            c.kind == CommandKind::WaitSignal)
            c.seconds *= WaitStretch();
        r.commands.push_back(std::move(c));
    }
    r.ok = true;
    return r;
}

// `active_` later points into `commands_`, so the list must not change while a script runs.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host, Printer print)
    : commands_(std::move(commands)), host_(host), print_(std::move(print)) {}

void ScriptRunner::Print(const std::string& text) const {
    if (print_) print_(text);
}

// Changing `status_` is what ends the loop in BeforeFrame; clearing `active_` keeps the failed
// command from being continued.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    status_ = ScriptStatus::Failed;
    error_ = LinePrefix(c.line) + message;
    active_ = nullptr;
}

// Called once before each frame with that frame's time step. It first finishes what the last frame
// left open, then starts commands until one needs the coming frame, the list runs out or the
// script stops.
ScriptStatus ScriptRunner::BeforeFrame(float dt) {
    if (status_ != ScriptStatus::Running) return status_;
    // A key pressed by the previous call is let go before anything else runs, so it stays down for
    // one frame. The error is ignored because the same name was accepted for the press.
    if (heldKey_) {
        std::string error;
        host_.Key(*heldKey_, false, error);
        heldKey_.reset();
    }
    // When the command has just finished, the loop below starts the next one in this same frame;
    // when it failed, the loop does not run.
    if (active_ && Continue(dt)) return status_;
    while (status_ == ScriptStatus::Running) {
        if (next_ >= commands_.size()) {
            status_ = ScriptStatus::Done;
            break;
        }
        const ScriptCommand& c = commands_[next_++];
        Print(LinePrefix(c.line) + c.source);
        // True from Start asks for a frame. A command left in `active_` gets its first Continue at
        // once, so `wait 0` and `frames 0` use no frame, and `frames 2` uses exactly two.
        if (Start(c) && status_ == ScriptStatus::Running) {
            if (!active_ || Continue(dt)) break;
        }
    }
    return status_;
}

bool ScriptRunner::Start(const ScriptCommand& c) {
    std::string error;
    switch (c.kind) {
        // Steering is switched on before the shared setup below. `levelSeen_` is cleared so that a
        // level seen by an earlier autoplay does not count for this one.
        case CommandKind::Autoplay:
            host_.Autoplay(true);
            levelSeen_ = false;
            [[fallthrough]];
        case CommandKind::Wait:
        case CommandKind::Frames:
        case CommandKind::Drag:
        case CommandKind::Joystick:
            active_ = &c;
            elapsed_ = 0;
            framesLeft_ = c.frames;
            dragStep_ = 0;
            return true;
        case CommandKind::Tap:
            if (!host_.Tap(c.text, error)) {
                Fail(c, error);
                return false;
            }
            return true;  // the frame that follows delivers the click's effects
        case CommandKind::Key:
            if (!host_.Key(c.text, true, error)) {
                Fail(c, error);
                return false;
            }
            // Kept so that the next BeforeFrame can release the key.
            heldKey_ = c.text;
            return true;
        case CommandKind::Screenshot:
            // False fits both outcomes: after a success the next command starts in the same frame,
            // and after a failure `status_` stops the loop.
            if (!host_.Screenshot(c.text, error)) Fail(c, error);
            return false;
        case CommandKind::ExpectPopup:
        case CommandKind::ExpectView: {
            bool popup = c.kind == CommandKind::ExpectPopup;
            std::string actual = popup ? host_.CurrentPopup() : host_.CurrentView();
            if (actual != ExpectedId(c.text))
                Fail(c,
                     std::string(popup ? "expected popup " : "expected view ") + c.text + ", found " + Shown(actual));
            return false;
        }
        case CommandKind::WaitPopup:
        case CommandKind::WaitView:
        case CommandKind::WaitText: {
            std::string found;
            // A condition that already holds costs no frame. Otherwise BeforeFrame calls Continue
            // straight away, so a limit of 0 fails without waiting a frame.
            if (WaitMet(c, found)) return false;
            active_ = &c;
            elapsed_ = 0;
            return true;
        }
        case CommandKind::Type:
            if (!host_.Type(c.text, c.value, error)) {
                Fail(c, error);
                return false;
            }
            return true;
        case CommandKind::TapText:
            if (!host_.TapText(c.text, error)) {
                Fail(c, error);
                return false;
            }
            return true;
        case CommandKind::ExpectText: {
            std::string found;
            if (!WaitMet(c, found)) Fail(c, "no visible text contains \"" + c.text + "\"; shown: " + found);
            return false;
        }
        case CommandKind::Background:
            host_.Background(c.seconds);
            return true;  // the frame that follows is the first one back
        case CommandKind::Suspend:
            host_.Suspend();
            return true;
        case CommandKind::DeepLink:
            host_.DeepLink(c.text);
            return true;
        case CommandKind::PrintTexts: {
            std::string shown;
            for (const std::string& t : host_.VisibleTexts()) shown += (shown.empty() ? "\"" : ", \"") + t + "\"";
            Print("texts: " + shown);
            return false;
        }
        case CommandKind::Signal:
            if (!host_.Signal(c.text, error)) Fail(c, error);
            return false;
        case CommandKind::WaitSignal:
            if (host_.Signalled(c.text)) return false;
            active_ = &c;
            // This wait is measured from a real start time and leaves `elapsed_` alone.
            realStart_ = std::chrono::steady_clock::now();
            return true;
        case CommandKind::Clock:
            if (!host_.MoveClock(c.seconds, c.text, error)) {
                Fail(c, error);
                return false;
            }
            return true;  // the frame that follows sees the new time
        case CommandKind::Level:
            if (!host_.JumpToLevel(c.frames, error)) {
                Fail(c, error);
                return false;
            }
            return true;
        // Ends the script as Done, not Failed; the commands after it are never started.
        case CommandKind::Quit:
            status_ = ScriptStatus::Done;
            return false;
    }
    return false;
}

// Tests the condition once and fills `found` with what is on screen for the error message. For
// texts `found` is complete only when the result is false, since the loop returns at the first
// match.
bool ScriptRunner::WaitMet(const ScriptCommand& c, std::string& found) {
    switch (c.kind) {
        case CommandKind::WaitPopup:
            found = Shown(host_.CurrentPopup());
            return host_.CurrentPopup() == ExpectedId(c.text);
        case CommandKind::WaitView:
            found = Shown(host_.CurrentView());
            return host_.CurrentView() == ExpectedId(c.text);
        // Serves both wait-text and expect-text. TEXT may be any part of a visible text, with case
        // counting: "Play" matches "Play now" but not "PLAY".
        default: {
            std::vector<std::string> texts = host_.VisibleTexts();
            found.clear();
            for (const std::string& t : texts) {
                if (t.find(c.text) != std::string::npos) return true;
                found += (found.empty() ? "\"" : ", \"") + t + "\"";
            }
            if (found.empty()) found = "nothing";
            return false;
        }
    }
}

// Advances the active command by one frame. True means that it uses the coming frame; a `break`
// means that it is finished and leads to the cleanup at the end, and a failure returns false
// through Fail.
bool ScriptRunner::Continue(float dt) {
    const ScriptCommand& c = *active_;
    switch (c.kind) {
        case CommandKind::Wait:
            // The time is tested before the step is added: `wait 0.05` with steps of 0.02 uses
            // three frames and finishes at the start of the fourth call.
            if (elapsed_ + kTimeEpsilon >= c.seconds) break;
            elapsed_ += dt;
            return true;
        case CommandKind::Frames:
            if (framesLeft_ <= 0) break;
            --framesLeft_;
            return true;
        case CommandKind::Drag: {
            engine::Vector2 from{c.numbers[0], c.numbers[1]};
            // DX and DY are an offset from the start: `drag 0.5 0.3 0 0.2 1` ends at (0.5, 0.5).
            engine::Vector2 to{c.numbers[0] + c.numbers[2], c.numbers[1] + c.numbers[3]};
            // Press, moves and release each get frames of their own. With 0.1 seconds and steps of
            // 0.05 the drag sends Down, a Move at half way, a Move at the end and Up, four frames
            // in all. With 0 seconds it sends just Down and Up. Step 2 lets the frame with the
            // release run before the next command starts.
            if (dragStep_ == 0) {
                host_.Pointer(PointerPhase::Down, from);
                dragStep_ = 1;
                return true;
            }
            if (dragStep_ == 1) {
                if (elapsed_ + kTimeEpsilon < c.seconds) {
                    elapsed_ += dt;
                    // The last step may overshoot (0.12 of 0.1 seconds), so the fraction is capped
                    // at 1 to keep the pointer from passing its target.
                    float t = c.seconds > 0 ? static_cast<float>(std::min(1.0, elapsed_ / c.seconds)) : 1.0f;
                    host_.Pointer(PointerPhase::Move, engine::Vector2::Lerp(from, to, t));
                    return true;
                }
                host_.Pointer(PointerPhase::Up, to);
                dragStep_ = 2;
                return true;
            }
            break;
        }
        case CommandKind::Joystick:
            if (elapsed_ + kTimeEpsilon < c.seconds) {
                elapsed_ += dt;
                // The direction is sent again each frame while the time runs.
                host_.Joystick(engine::Vector2{c.numbers[0], c.numbers[1]}, true);
                return true;
            }
            // With `hold` the stick stays pressed while later commands run; a later joystick line
            // without it, such as `joystick 0 0 0`, lets it go.
            if (!c.hold) host_.Joystick(engine::Vector2::zero(), false);
            break;
        case CommandKind::Autoplay: {
            bool ended = host_.LevelEnded();
            // LevelEnded has to return false at least once before a true counts as the end of a
            // level. Until then true is taken to mean that no level has begun.
            if (!ended) levelSeen_ = true;
            bool timeUp = c.seconds > 0 && elapsed_ + kTimeEpsilon >= c.seconds;
            // Time up with no level ever seen (autoplay on the home screen) is a failure too, not a quiet wait.
            if (!levelSeen_ && (timeUp || elapsed_ + kTimeEpsilon >= kAutoplayNoLevelSeconds)) {
                host_.Autoplay(false);
                Fail(c, "autoplay: no level is running");
                return false;
            }
            // Reaching the time limit counts as success here, because the case of no level seen
            // has already failed above.
            if ((levelSeen_ && ended) || timeUp) {
                host_.Autoplay(false);
                break;
            }
            elapsed_ += dt;
            return true;
        }
        case CommandKind::WaitPopup:
        case CommandKind::WaitView:
        case CommandKind::WaitText: {
            std::string found;
            // Looked at before the limit, so a condition that comes true in the last frame still
            // passes.
            if (WaitMet(c, found)) break;
            if (elapsed_ + kTimeEpsilon >= c.seconds) {
                std::string what = c.kind == CommandKind::WaitPopup  ? "popup " + c.text + " is not on top"
                                   : c.kind == CommandKind::WaitView ? "view " + c.text + " is not shown"
                                                                     : "no visible text contains \"" + c.text + "\"";
                // The time shown is the stretched limit with its fraction cut off.
                Fail(c, what + " after " + std::to_string(static_cast<int>(c.seconds)) + " s; found " + found);
                return false;
            }
            elapsed_ += dt;
            return true;
        }
        case CommandKind::WaitSignal: {
            if (host_.Signalled(c.text)) break;
            const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
            // Needs no slack, since the time is one difference between clock readings and not a
            // sum of steps.
            if (waited >= c.seconds) {
                Fail(c, "signal " + c.text + " not seen after " + std::to_string(static_cast<int>(c.seconds)) + " s");
                return false;
            }
            return true;
        }
        default:
            break;
    }
    // Must be cleared before returning, or the next BeforeFrame would continue a finished command.
    active_ = nullptr;
    return false;
}

}  // namespace sandlow
