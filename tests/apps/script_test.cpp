/*
 * Drives ParseScript and ScriptRunner against fake hosts that log the requests they get as
 * strings, so a test can compare the exact order of host calls and frames. RunScript parses a
 * text, then calls BeforeFrame until the status is no longer Running, and adds a "frame" entry to
 * the same log after each step that goes on. ScreenHost, TimeHost and SignalHost derive from
 * FakeHost and override only the calls their own tests need. The last test swaps the fakes for
 * GameScriptHost and real files in a temporary folder.
 */
#include "apps/sandlow/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sandlow {
namespace {

// Records what the runner asks; popups open when a button named in `opens` is tapped.
class FakeHost : public ScriptHost {
  public:
    std::vector<std::string> calls;
    std::string popup;
    std::string view = "Home";

    bool Tap(const std::string& path, std::string& error) override {
        calls.push_back("tap " + path);
        // The tap is logged before it is refused, so a failed tap still shows in `calls`; a
        // refused Key returns before it is logged.
        if (path == "Missing") {
            error = "no active object 'Missing'";
            return false;
        }
        if (path == "Canvas/Settings") popup = "PopupSettings";
        return true;
    }
    void Pointer(PointerPhase phase, engine::Vector2 p) override {
        // Indexed by the numeric value of PointerPhase, so the enum has to stay in the order down,
        // move, up. A further phase would read past the end of the array.
        const char* names[] = {"down", "move", "up"};
        calls.push_back(std::string(names[static_cast<int>(phase)]) + " " + Format(p));
    }
    void Joystick(engine::Vector2 d, bool held) override {
        calls.push_back(std::string(held ? "stick " : "release ") + Format(d));
    }
    bool Key(const std::string& name, bool down, std::string& error) override {
        if (name == "Nope") {
            error = "unknown key 'Nope'";
            return false;
        }
        calls.push_back(std::string(down ? "keydown " : "keyup ") + name);
        return true;
    }
    bool Screenshot(const std::string& file, std::string& error) override {
        calls.push_back("shot " + file);
        // The text is set even when the call succeeds, so the runner has to go by the returned
        // bool: the tests that shoot a.png expect Done although `error` is filled.
        error = "nothing is drawn";
        return file != "fail.png";
    }
    std::string CurrentPopup() override { return popup; }
    std::string CurrentView() override { return view; }
    void Autoplay(bool on) override { calls.push_back(on ? "bot on" : "bot off"); }
    // The level runs from frame `levelFrom` (-1: never) until frame `levelUntil`.
    int levelFrom = -1, levelUntil = 1 << 30, frame = 0;
    // With levelFrom 2 and levelUntil 6 this is false for frames 2 to 5 and true outside them.
    // `frame` moves only in RunScript, so a test that drives ScriptRunner by itself sees it stay
    // at 0.
    bool LevelEnded() override { return levelFrom < 0 || frame < levelFrom || frame >= levelUntil; }
    // std::to_string prints six decimals for a double, so a script's 2 is logged as "background
    // 2.000000".
    void Background(double seconds) override { calls.push_back("background " + std::to_string(seconds)); }

    // Two decimals hide float rounding, so positions that the runner adds up in steps can be
    // compared as text: 0.2 + 0.4 reads 0.60.
    static std::string Format(engine::Vector2 p) {
        char buf[64];
        std::snprintf(buf, sizeof(buf), "%.2f,%.2f", p.x, p.y);
        return buf;
    }
};

// Runs a script to its end; records which frame each host call happened before.
struct RunResult {
    ScriptStatus status;
    std::string error;
    // Counts the BeforeFrame calls that returned Running; the last call, which returns Done or
    // Failed, adds nothing.
    int frames;
};

// A parse error is reported with EXPECT, which does not leave the helper, so the runner is still
// built and run. maxFrames keeps a script that never finishes from hanging the test; such a run
// comes back with `frames` equal to maxFrames.
RunResult RunScript(const std::string& text, FakeHost& host, float dt = 0.25f, int maxFrames = 1000) {
    ParsedScript parsed = ParseScript(text);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    ScriptRunner runner(parsed.commands, host);
    int frames = 0;
    while (frames < maxFrames) {
        ScriptStatus s = runner.BeforeFrame(dt);
        if (s != ScriptStatus::Running) break;
        // The marker goes in after BeforeFrame, so what a command asks of the host stands ahead of
        // the frame it acts on. Two host calls with no marker between them were made in the same
        // BeforeFrame call.
        host.calls.push_back("frame");
        ++frames;
        ++host.frame;
    }
    return {runner.status(), runner.error(), frames};
}

TEST(ScriptParseTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    ParsedScript p = ParseScript(
        "# demo\n\nwait 0.5\nframes 3\ntap Canvas/Play Button\ndrag 0.5 0.2 0 0.3 1\njoystick 1 0 2\nkey Space\n"
        "screenshot out/a.png\nexpect-popup PopupWin\nexpect-view none\n  quit  \r\n");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.commands.size(), 10u);
    EXPECT_EQ(p.commands[0].kind, CommandKind::Wait);
    EXPECT_EQ(p.commands[0].line, 3);
    EXPECT_DOUBLE_EQ(p.commands[0].seconds, 0.5);
    EXPECT_EQ(p.commands[1].frames, 3);
    // The argument is the whole rest of the line, so a path may contain spaces.
    EXPECT_EQ(p.commands[2].text, "Canvas/Play Button");
    EXPECT_EQ(p.commands[3].kind, CommandKind::Drag);
    // `numbers` holds X, Y, DX and DY in script order, so index 3 is DY. The fifth value, the
    // duration, goes to `seconds`.
    EXPECT_FLOAT_EQ(p.commands[3].numbers[3], 0.3f);
    EXPECT_DOUBLE_EQ(p.commands[3].seconds, 1.0);
    EXPECT_EQ(p.commands[4].kind, CommandKind::Joystick);
    EXPECT_EQ(p.commands[5].text, "Space");
    EXPECT_EQ(p.commands[6].text, "out/a.png");
    EXPECT_EQ(p.commands[7].kind, CommandKind::ExpectPopup);
    EXPECT_EQ(p.commands[8].kind, CommandKind::ExpectView);
    // This line has blanks on both sides and ends in a carriage return, so the parser must trim
    // all of them; otherwise the word would not match, or quit would seem to have an argument.
    EXPECT_EQ(p.commands[9].kind, CommandKind::Quit);
    EXPECT_EQ(p.commands[9].line, 12);
}

TEST(ScriptParseTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each row pins the whole message. The first and fifth rows put the bad command after a blank
    // line or a comment, to show that the number is the line in the text and not the index of the
    // command.
    const Case cases[] = {
        {"frames 1\n\njump 3\n", "line 3: unknown command 'jump'"},
        {"wait\n", "line 1: wait needs SECONDS (a number, 0 or more)"},
        {"wait -1\n", "line 1: wait needs SECONDS (a number, 0 or more)"},
        {"frames 1.5\n", "line 1: frames needs N (a whole number, 0 or more)"},
        {"# c\ntap\n", "line 2: tap needs an argument"},
        {"drag 0 0 1 1\n", "line 1: drag needs X Y DX DY SECONDS"},
        {"joystick 1 x 1\n", "line 1: joystick needs DX DY SECONDS [hold]"},
        {"joystick 1 0 1 keep\n", "line 1: joystick needs DX DY SECONDS [hold]"},
        {"quit now\n", "line 1: quit takes no argument"},
        {"autoplay 0\n", "line 1: autoplay takes an optional SECONDS (a number above 0)"},
        {"autoplay 5 6\n", "line 1: autoplay takes an optional SECONDS (a number above 0)"},
        {"background\n", "line 1: background needs SECONDS (a number, 0 or more)"},
    };
    for (const Case& c : cases) {
        ParsedScript p = ParseScript(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_EQ(p.error, c.error);
        EXPECT_TRUE(p.commands.empty());
    }
}

TEST(ScriptRunnerTest, TapThenExpectThePopupItOpens) {
    FakeHost host;
    RunResult r =
        RunScript("expect-popup none\ntap Canvas/Settings\nexpect-popup PopupSettings\nexpect-view Home\n", host);
    EXPECT_EQ(r.status, ScriptStatus::Done) << r.error;
    // The tap takes one frame and the three checks take none, hence the single "frame". The popup
    // is looked at after that frame. In the first check `none` stands for an empty popup name.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tap Canvas/Settings", "frame"}));
}

TEST(ScriptRunnerTest, FailuresStopTheRunWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"frames 2\nexpect-popup PopupWin\nframes 5\n", "line 2: expected popup PopupWin, found none"},
        {"expect-view Shop\n", "line 1: expected view Shop, found Home"},
        {"tap Missing\n", "line 1: no active object 'Missing'"},
        {"key Nope\n", "line 1: unknown key 'Nope'"},
        {"screenshot fail.png\n", "line 1: nothing is drawn"},
    };
    // A new host for each row keeps the log and the popup of one script from reaching the next.
    for (const Case& c : cases) {
        FakeHost host;
        RunResult r = RunScript(c.text, host);
        EXPECT_EQ(r.status, ScriptStatus::Failed) << c.text;
        EXPECT_EQ(r.error, c.error);
    }
    FakeHost host;
    // The two frames run, the check fails in the third BeforeFrame call, and `frames 5` is never
    // reached; a runner that went on after a failure would give more than 2.
    EXPECT_EQ(RunScript("frames 2\nexpect-popup PopupWin\nframes 5\n", host).frames, 2);
}

TEST(ScriptRunnerTest, TimingOfEachCommand) {
    FakeHost host;
    RunResult r = RunScript("wait 0.5\nframes 2\nwait 0\nkey Space\nscreenshot a.png\nquit\nframes 100\n", host);
    EXPECT_EQ(r.status, ScriptStatus::Done);
    EXPECT_EQ(r.frames, 5);  // 0.5 s at 0.25 s = 2, frames 2, key 1; quit ends before the rest
    // `wait 0` takes no frame. The key goes down before one frame and up after it, and the
    // screenshot follows the release in the same BeforeFrame call, so no "frame" stands between
    // them. Nor does one follow the screenshot, because quit ends the run there.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"frame", "frame", "frame", "frame", "keydown Space", "frame",
                                                    "keyup Space", "shot a.png"}));
}

TEST(ScriptRunnerTest, WaitCountsSmallDeltasWithoutLosingAFrame) {
    FakeHost host;
    RunResult r = RunScript("wait 1\n", host, 1.0f / 60.0f);
    // 1/60 has no exact float, so a running total need not land on 1 at the sixtieth step. The
    // test allows neither a stop after 59 frames nor an extra one.
    EXPECT_EQ(r.frames, 60);
}

TEST(ScriptRunnerTest, DragPressesMovesAndReleases) {
    FakeHost host;
    RunScript("drag 0.2 0.4 0.4 0 0.5\n", host);
    // The third and fourth numbers are an offset, not an end point: 0.2 + 0.4 = 0.6. 0.5 s at 0.25
    // s a frame makes two moves, each 0.2 further, and the press and the release take a frame of
    // their own, so the drag lasts four frames.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down 0.20,0.40", "frame", "move 0.40,0.40", "frame",
                                                    "move 0.60,0.40", "frame", "up 0.60,0.40", "frame"}));
}

TEST(ScriptRunnerTest, JoystickHoldsThenLetsGo) {
    FakeHost host;
    RunResult r = RunScript("joystick 0 1 0.5\nexpect-view Home\n", host);
    EXPECT_EQ(r.status, ScriptStatus::Done);
    // The direction is sent again before every frame of the 0.5 s, here twice. The release comes
    // in the BeforeFrame call that also runs the next command, so it costs no frame.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"stick 0.00,1.00", "frame", "stick 0.00,1.00", "frame", "release 0.00,0.00"}));
}

TEST(ScriptRunnerTest, JoystickHoldKeepsTheFingerDownForTheNextCommand) {
    FakeHost host;
    RunResult r = RunScript("joystick 1 0 0.25 hold\nscreenshot a.png\njoystick 0 1 0.25\n", host);
    EXPECT_EQ(r.status, ScriptStatus::Done);
    // With `hold` no release is logged after the first command, so the screenshot is taken with
    // the stick still at 1,0. The second joystick command takes over without a release in between
    // and, having no `hold`, lets go at its end.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"stick 1.00,0.00", "frame", "shot a.png", "stick 0.00,1.00",
                                                    "frame", "release 0.00,0.00"}));
}

}  // namespace
}  // namespace sandlow

namespace sandlow {
namespace {

// Autoplay waits for a level to run, then steers until it ends, bounded by SECONDS; no level at all fails.
TEST(ScriptRunnerTest, AutoplayRunsUntilTheLevelEnds) {
    struct Case {
        const char* script;
        int levelFrom, levelUntil;
        ScriptStatus status;
        int frames;
    };
    // In the first row frames 0 and 1 pass without a level and frames 2 to 5 play it, which makes
    // 6. In the third row 10 s / 0.25 s = 40 frames go by before the failure; in the fourth,
    // SECONDS cuts that wait to 5 s / 0.25 s = 20.
    const Case cases[] = {
        {"autoplay\n", 2, 6, ScriptStatus::Done, 6},        // waits for the level, ends with it
        {"autoplay 1\n", 0, 1000, ScriptStatus::Done, 4},   // 1 s of 0.25 s frames
        {"autoplay\n", -1, 0, ScriptStatus::Failed, 40},    // no level within 10 s
        {"autoplay 5\n", -1, 0, ScriptStatus::Failed, 20},  // on the home screen: its time up with no level
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.levelFrom = c.levelFrom;
        host.levelUntil = c.levelUntil;
        RunResult r = RunScript(c.script, host);
        EXPECT_EQ(r.status, c.status) << c.script;
        EXPECT_EQ(r.frames, c.frames) << c.script;
        // The bot is switched on before the first frame, even when the level starts later, as in
        // the first row.
        EXPECT_EQ(host.calls.front(), "bot on");
        // This runs for the failing rows too: a bot left on after a failure would go on steering.
        EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "bot off"), host.calls.end());
        if (c.status == ScriptStatus::Failed) {
            EXPECT_EQ(r.error, "line 1: autoplay: no level is running");
        }
    }
}

// A host whose popup opens a few frames after a tap and whose screen shows a few texts.
class ScreenHost : public FakeHost {
  public:
    // Counts calls of VisibleTexts and CurrentPopup, not frames, so a runner that asks twice in a
    // frame opens the popup sooner. Both -1 and 0 mean that no popup is due.
    int framesUntilPopup = -1;
    std::vector<std::string> texts{"Sandlow", "Play", "Level 5"};
    bool TapText(const std::string& text, std::string& error) override {
        calls.push_back("tap-text " + text);
        if (text != "Play") {
            error = "no visible button reads \"" + text + "\"";
            return false;
        }
        framesUntilPopup = 3;
        return true;
    }
    std::vector<std::string> VisibleTexts() override {
        // The test for > 0 comes first, so an idle counter is not decremented. After TapText sets
        // 3, the third query opens PreBooster, and later queries leave it open.
        if (framesUntilPopup > 0 && --framesUntilPopup == 0) popup = "PreBooster";
        return texts;
    }
    std::string CurrentPopup() override {
        // Called for its side effect and the texts are dropped: a script that only polls the
        // popup, as wait-popup does, would otherwise never move the countdown.
        VisibleTexts();
        return popup;
    }
    void Background(double seconds) override { calls.push_back("background " + std::to_string(seconds)); }
};

TEST(ScriptScreenCommandsTest, ParseTextsAndLimits) {
    ParsedScript p = ParseScript(
        "wait-popup Lives\nwait-view Home 5\ntap-text Play now\nexpect-text Level\nwait-text \"Level 5\" 2\n"
        "wait-text Coins 3\nbackground 1.5\n");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.commands[0].kind, CommandKind::WaitPopup);
    // Without a number the wait gets a limit of 30 s; the line after it ends in 5, which is taken
    // as the limit and not as part of the view's name.
    EXPECT_EQ(p.commands[0].seconds, 30);
    EXPECT_EQ(p.commands[1].seconds, 5);
    EXPECT_EQ(p.commands[2].text, "Play now");
    // The quotes are stripped, and they keep the 5 from being read as a limit: `"Level 5" 2` gives
    // the text Level 5 and 2 s. Without quotes the last number is the limit, so `Coins 3` gives
    // Coins and 3 s.
    EXPECT_EQ(p.commands[4].text, "Level 5");
    EXPECT_EQ(p.commands[4].seconds, 2);
    EXPECT_EQ(p.commands[5].text, "Coins");
    EXPECT_EQ(p.commands[5].seconds, 3);
    EXPECT_EQ(p.commands[6].kind, CommandKind::Background);
    // Covers a missing name, a limit that is not a number, a quote that is never closed and a
    // limit below zero.
    for (const char* bad : {"wait-popup\n", "wait-view Home soon\n", "tap-text\n", "wait-text \"open\n", "background\n",
                            "wait-popup A -1\n"})
        EXPECT_FALSE(ParseScript(bad).ok) << bad;
}

TEST(ScriptScreenCommandsTest, WaitsRunFramesUntilTheScreenShowsOrFailAfterTheLimit) {
    ScreenHost host;
    // tap-text starts the host's countdown, and wait-popup has to keep polling until it runs out,
    // well within its 2 s. expect-text accepts a part of a text: Level is found in "Level 5".
    RunResult r = RunScript("tap-text Play\nwait-popup PreBooster 2\nexpect-text Level\nwait-text Sandlow\n", host);
    EXPECT_EQ(r.status, ScriptStatus::Done) << r.error;
    EXPECT_EQ(host.popup, "PreBooster");

    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"wait-popup Lives 1\n", "line 1: popup Lives is not on top after 1 s; found none"},
                   Case{"wait-view Shop 1\n", "line 1: view Shop is not shown after 1 s; found Home"},
                   Case{"expect-text Coins\n",
                        "line 1: no visible text contains \"Coins\"; shown: \"Sandlow\", \"Play\", \"Level 5\""},
                   Case{"tap-text Quit\n", "line 1: no visible button reads \"Quit\""}}) {
        ScreenHost h;
        RunResult f = RunScript(c.text, h);
        EXPECT_EQ(f.status, ScriptStatus::Failed) << c.text;
        EXPECT_EQ(f.error, c.error);
        // rfind with position 0 can match only at the start, so this picks the rows that begin
        // with "wait-". The expect-text and tap-text rows have no limit to run out.
        if (std::string(c.text).rfind("wait-", 0) == 0) {
            EXPECT_EQ(f.frames, 4);  // 1 s of 0.25 s frames
        }
    }
}

TEST(ScriptScreenCommandsTest, BackgroundTakesOneFrame) {
    ScreenHost host;
    RunResult r = RunScript("background 2\n", host);
    EXPECT_EQ(r.status, ScriptStatus::Done);
    // The host gets the 2 s in one call and a single frame follows; a plain wait of 2 s would take
    // eight frames at 0.25 s.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"background 2.000000", "frame"}));
}

}  // namespace
}  // namespace sandlow

namespace sandlow {
namespace {

// A host that records the clock moves and level jumps it is asked for.
class TimeHost : public FakeHost {
  public:
    bool MoveClock(double seconds, const std::string& at, std::string& error) override {
        (void)error;
        // A span arrives as seconds with `at` empty, a date as the text in `at`. The cast drops
        // the decimals of std::to_string, so a week reads 604800.
        calls.push_back(at.empty() ? "clock " + std::to_string(static_cast<long long>(seconds)) : "clock at " + at);
        return true;
    }
    bool JumpToLevel(int level, std::string& error) override {
        // This host's own limit, far below what the parser accepts, so that a level can pass the
        // parser and still be refused while the script runs.
        if (level > 100) {
            error = "no such level";
            return false;
        }
        calls.push_back("level " + std::to_string(level));
        return true;
    }
};

TEST(ScriptClockAndLevelTest, SpansDatesAndLevelsParseAndReachTheHost) {
    struct Case {
        const char* line;
        const char* call;  // null: the line is refused
    };
    // The units of a span add up: 1d12h30m5s is 86400 + 43200 + 1800 + 5 = 131405 s. Dates are
    // checked against the calendar while parsing, so 29 February passes in 2028 and fails in 2027,
    // and 23:59 passes while 24:00 does not.
    const Case cases[] = {
        {"clock +7d", "clock 604800"},
        {"clock -2h", "clock -7200"},
        {"clock +1d12h30m5s", "clock 131405"},
        {"clock 2030-01-07 10:00", "clock at 2030-01-07 10:00"},
        {"clock 2028-02-29 23:59", "clock at 2028-02-29 23:59"},
        {"level 12", "level 12"},
        {"clock", nullptr},
        {"clock 7d", nullptr},     // a span needs its sign
        {"clock +7w", nullptr},    // unknown unit
        {"clock +1d1d", nullptr},  // a unit twice
        {"clock +d", nullptr},     // a unit without its number
        {"clock 2030-02-30 10:00", nullptr},
        {"clock 2027-02-29 10:00", nullptr},  // not a leap year
        {"clock 2030-01-07 24:00", nullptr},
        {"clock 2030-01-07", nullptr},
        {"level 0", nullptr},
        {"level 1000001", nullptr},
        {"level 2147483647", nullptr},  // past it the level counters overflow
        {"level 2147483648", nullptr},
        {"level two", nullptr},
        {"level 3 4", nullptr},
    };
    for (const Case& c : cases) {
        ParsedScript p = ParseScript(std::string(c.line) + "\n");
        if (!c.call) {
            EXPECT_FALSE(p.ok) << c.line;
            continue;
        }
        ASSERT_TRUE(p.ok) << c.line << ": " << p.error;
        TimeHost host;
        RunResult r = RunScript(std::string(c.line) + "\n", host);
        EXPECT_EQ(r.status, ScriptStatus::Done) << c.line;
        // An ASSERT, because front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(host.calls.empty()) << c.line;
        EXPECT_EQ(host.calls.front(), c.call);
    }
    TimeHost host;
    // 500 is valid to the parser, so the refusal comes from the host, and the runner puts the line
    // number in front of the host's text. quit is not reached; it would have made the run Done.
    RunResult r = RunScript("level 500\nquit\n", host);
    EXPECT_EQ(r.status, ScriptStatus::Failed);
    EXPECT_EQ(r.error, "line 1: no such level");
}

}  // namespace
}  // namespace sandlow

namespace sandlow {
namespace {

TEST(ScriptScreenCommandsTest, PrintTextsListsTheVisibleTextsTopFirst) {
    ScreenHost host;
    std::vector<std::string> printed;
    ParsedScript p = ParseScript("print-texts\n");
    ASSERT_TRUE(p.ok) << p.error;
    ScriptRunner runner(p.commands, host, [&](const std::string& line) { printed.push_back(line); });
    // The body is empty because the work happens in BeforeFrame. Nothing here bounds the loop, so
    // it counts on the runner leaving Running.
    while (runner.BeforeFrame(0.25f) == ScriptStatus::Running) {
    }
    // The line is looked for anywhere in the output, so other lines that the runner prints do not
    // matter.
    EXPECT_NE(std::find(printed.begin(), printed.end(), "texts: \"Sandlow\", \"Play\", \"Level 5\""), printed.end());
    EXPECT_FALSE(ParseScript("print-texts now\n").ok);
}

}  // namespace
}  // namespace sandlow

#include <chrono>
#include <filesystem>
#include <thread>

#include "apps/sandlow/game_script_host.h"
#include "temp_folder.h"

namespace sandlow {
namespace {

// A host where another process signals "joined" a few frames after the script starts waiting.
class SignalHost : public FakeHost {
  public:
    int framesUntilJoined = 3;
    std::vector<std::string> signalled;
    bool Signal(const std::string& name, std::string&) override {
        signalled.push_back(name);
        return true;
    }
    // The name is compared first, so only questions about "joined" move the counter. From 3 the
    // third question gets true, and so do later ones; other names get false for good.
    bool Signalled(const std::string& name) override { return name == "joined" && --framesUntilJoined <= 0; }
};

TEST(ScriptSignalTest, SignalsAndWaitsBetweenProcesses) {
    // GameScriptHost uses the name as a file name in the shared folder, so `../up` would point
    // outside it; a leading dot is refused too. A limit of 0 is not allowed here, unlike in `wait
    // 0`.
    for (const char* bad : {"signal\n", "signal a b\n", "signal ../up\n", "signal .hidden\n", "wait-signal\n",
                            "wait-signal team 0\n", "wait-signal team soon\n"})
        EXPECT_FALSE(ParseScript(bad).ok) << bad;
    ParsedScript p = ParseScript("wait-signal joined 5\nwait-signal team-1_x 2\n");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.commands[0].seconds, 5);
    EXPECT_EQ(p.commands[1].text, "team-1_x");
    // The limit defaults to 60 s here, against 30 s for wait-popup.
    EXPECT_EQ(ParseScript("wait-signal joined\n").commands[0].seconds, 60);

    SignalHost host;
    RunResult r = RunScript("signal team\nwait-signal joined\nquit\n", host);
    EXPECT_EQ(r.status, ScriptStatus::Done) << r.error;
    EXPECT_EQ(host.signalled, std::vector<std::string>{"team"});

    // The wait counts real seconds, whatever the frames' game time.
    SignalHost never;
    ScriptRunner runner(ParseScript("wait-signal gave 0.05\n").commands, never);
    int frames = 0;
    // If game time counted, one frame of 1000 s would use up the 0.05 s limit at once. The sleeps
    // let real time pass, at most about ten frames of 5 ms each, and the cap of 1000 frames ends
    // the loop if the limit never strikes.
    while (runner.BeforeFrame(1000.0f) == ScriptStatus::Running && frames < 1000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++frames;
    }
    EXPECT_EQ(runner.status(), ScriptStatus::Failed);
    EXPECT_EQ(runner.error(), "line 1: signal gave not seen after 0 s");
    EXPECT_GT(frames, 1);
}

// The game's host makes the signal file atomically in the shared folder, and sees another process's.
TEST(ScriptSignalTest, TheGameHostSignalsThroughTheSyncFolder) {
    testing_support::TempFolder dir;
    GameScriptHost host(nullptr);
    std::string error;
    // Without a folder Signal has nowhere to put the file, so it fails and says which option is
    // needed.
    EXPECT_FALSE(host.Signal("team", error));
    EXPECT_EQ(error, "signal needs --sync-dir");
    host.SetSyncDir(dir.path());
    EXPECT_FALSE(host.Signalled("team"));
    ASSERT_TRUE(host.Signal("team", error)) << error;
    EXPECT_TRUE(host.Signalled("team"));
    // A second host on the same folder plays the other process. It sees the signal without having
    // sent it, so the state must be in the folder and not in the first host's memory.
    GameScriptHost other(nullptr);
    other.SetSyncDir(dir.path());
    EXPECT_TRUE(other.Signalled("team"));
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename(), "team");  // no temporary left behind
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace sandlow
