/*
 * Runs whole sessions through RunSession, mostly without a window, and checks the exit code, the
 * frame count, the printed text and the files left behind. SessionTest::Run clears the output
 * streams and passes the options and an optional boot function; tests that need a window call
 * RunSession themselves with FakeFrontend. Two tests use TraceWriter alone and feed it through
 * GameTrace and ScreenProbe. The engine's clock, its frame hooks and the data folder are global
 * state, so TearDown and some of the tests put them back.
 */
#include "apps/sandlow/session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/sandlow/boot.h"
#include "apps/sandlow/trace_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/io/data_folder.h"
#include "engine/net/reachability.h"
#include "engine/tools/game_trace.h"
#include "engine/tools/screen_probe.h"
#include "services/core/service_port.h"
#include "services/deeplinks/deep_links.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace sandlow {
namespace {

using engine::TestEngine;

// A file that can't be opened gives an empty string, so a missing trace shows up in JsonLines as
// zero lines and not as an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<nlohmann::json> JsonLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(Slurp(path));
    // parse throws on malformed text, so a half-written or blank line fails the test instead of
    // being skipped.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class SessionTest : public TestEngine {
  protected:
    void TearDown() override {
        // A run with dataDir leaves the global root pointing into this test's folder, and without
        // this line the next test would start with it.
        engine::DataFolder::SetRoot("");
        TestEngine::TearDown();
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a session reads it.
    void WriteScript(const std::string& text) { std::ofstream(dir / "s.txt") << text; }
    // The streams are emptied first, so after several runs in one test `out` and `err` hold only
    // the text of the last one. The nullptr given to RunSession means that there is no frontend.
    int Run(AppOptions options, const BootFunction& boot = nullptr) {
        out.str("");
        err.str("");
        return RunSession(options, nullptr, boot, out, err);
    }
    testing_support::TempFolder dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SessionTest, HeadlessRunStopsAfterFramesOrSeconds) {
    AppOptions o;
    o.headless = true;
    o.frames = 7;
    EXPECT_EQ(Run(o), kExitOk);
    EXPECT_EQ(engine::Time::frameCount, 7);
    EXPECT_TRUE(engine::Application::isQuitting);

    // frameCount and isQuitting are global, so without the reset the second run would start from
    // the first one's 7 frames and its quit flag.
    engine::Engine::Reset();
    AppOptions s;
    s.fps = 20;
    s.seconds = 1.0;
    EXPECT_EQ(Run(s), kExitOk);
    // 1.0 s at 20 frames per second is 20 frames, and each one moves the clock by 0.05 s.
    EXPECT_EQ(engine::Time::frameCount, 20);
    EXPECT_NEAR(engine::Time::unscaledTime, 1.0f, 1e-4f);
}

TEST_F(SessionTest, BootAppliesTheServicesNetworkSetting) {
    std::ofstream(dir / "services.json") << R"({"network": {"reachable": false}})";
    AppOptions o;
    o.headless = true;
    o.frames = 1;
    o.dataDir = dir.path();
    // Uses the real Boot, so the setting has to travel from the file in dataDir to Reachability.
    EXPECT_EQ(Run(o, &Boot), kExitOk) << err.str();
    EXPECT_FALSE(engine::Reachability::IsReachable());
}

TEST_F(SessionTest, ScriptedRunPrintsWhatHappenedAndWritesTheTrace) {
    WriteScript("frames 3\nwait 0.1\nquit\n");
    AppOptions o;
    o.script = dir / "s.txt";
    o.trace = dir / "trace.jsonl";
    o.deeplink = "sandlow://shop";
    auto boot = [](const AppOptions&, std::string&) {
        engine::SceneManager::Register(0, "Home", [] { engine::GameObject::Create("Root"); });
        engine::SceneManager::LoadScene(0);
        return true;
    };
    ASSERT_EQ(Run(o, boot), kExitOk) << err.str();
    EXPECT_NE(out.str().find("script: line 1: frames 3"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("script: line 3: quit"), std::string::npos);
    EXPECT_NE(out.str().find("sandlow: ran 9 frames"), std::string::npos) << out.str();  // 3 + 6 at 1/60
    auto lines = JsonLines(dir / "trace.jsonl");
    // The one line is the scene load; the script's own commands and the frames leave nothing in
    // the trace.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "scene_loaded");
    EXPECT_EQ(lines[0]["scene"], "Home");
    EXPECT_EQ(services::ServicePort<services::IDeepLinks>::Get().absoluteURL(), "sandlow://shop");
}

TEST_F(SessionTest, FailuresExitWithOneAndSayWhy) {
    AppOptions missing;
    missing.script = dir / "nope.txt";
    EXPECT_EQ(Run(missing), kExitFailed);
    EXPECT_NE(err.str().find("cannot read script"), std::string::npos);
    // A folder opens as a stream and reads as an empty script: it must fail the same way, with its reason.
    AppOptions folder;
    folder.headless = true;
    folder.script = dir.path();
    EXPECT_EQ(Run(folder), kExitFailed);
    EXPECT_NE(err.str().find("cannot read script " + dir.path() + " ("), std::string::npos) << err.str();
    // The script is read before the first frame, so a failure here leaves the counter at 0.
    EXPECT_EQ(engine::Time::frameCount, 0);

    WriteScript("frames 2\nfly away\n");
    AppOptions bad;
    bad.script = dir / "s.txt";
    EXPECT_EQ(Run(bad), kExitFailed);
    EXPECT_NE(err.str().find("line 2: unknown command 'fly'"), std::string::npos) << err.str();
    EXPECT_EQ(engine::Time::frameCount, 0);  // checked before any frame runs

    WriteScript("frames 2\nexpect-popup PopupWin\n");
    // `bad` holds only the path, so the same options now run the text just written over the old
    // script.
    EXPECT_EQ(Run(bad), kExitFailed);
    EXPECT_NE(err.str().find("line 2: expected popup PopupWin, found none"), std::string::npos) << err.str();

    AppOptions shot;
    shot.screenshot = dir / "a.png";
    EXPECT_EQ(Run(shot), kExitFailed);  // nothing draws without a frontend
    EXPECT_NE(err.str().find("cannot write screenshot"), std::string::npos);

    AppOptions trace;
    trace.frames = 1;
    // Missing parent folders are not created for a trace, unlike those of dataDir, so the open
    // fails.
    trace.trace = dir / "no/such/folder/t.jsonl";
    EXPECT_EQ(Run(trace), kExitFailed);
    // A full disk takes the open and loses every line: a failure, not a run that went well.
    trace.trace = "/dev/full";
    // The boot function emits one event so that there is a line to lose: /dev/full accepts the
    // open and refuses writes for lack of space.
    EXPECT_EQ(Run(trace,
                  [](const AppOptions&, std::string&) {
                      engine::GameTrace::Emit("booted", nlohmann::json::object());
                      return true;
                  }),
              kExitFailed);
    EXPECT_NE(err.str().find("cannot write trace /dev/full: lines were lost"), std::string::npos) << err.str();

    AppOptions boot;
    boot.frames = 1;
    EXPECT_EQ(Run(boot,
                  [](const AppOptions&, std::string& e) {
                      e = "no scenes";
                      return false;
                  }),
              kExitFailed);
    EXPECT_NE(err.str().find("sandlow: no scenes"), std::string::npos);
}

TEST_F(SessionTest, GameQuitEndsTheRun) {
    AppOptions o;
    o.frames = 100;
    int hook = 0;
    auto boot = [&hook](const AppOptions&, std::string&) {
        // The hook asks to quit at the end of frame 4, and the run stops there although the
        // options allow 100. Its id is stored outside the lambda because it is needed after the
        // run to remove the hook.
        hook = engine::Engine::AddHook(engine::FramePhase::EndOfFrame, [] {
            if (engine::Time::frameCount == 4) engine::Application::Quit();
        });
        return true;
    };
    EXPECT_EQ(Run(o, boot), kExitOk);
    engine::Engine::RemoveHook(hook);  // frame hooks outlive the engine reset
    EXPECT_EQ(engine::Time::frameCount, 4);
}

// A window that closes after `openFrames` frames and counts what the session asks of it.
class FakeFrontend : public Frontend {
  public:
    int openFrames = 3;
    int pumps = 0;
    int presents = 0;
    std::vector<std::string> shots;
    // The increment comes first, so with openFrames 3 the first three calls return true and the
    // fourth reports the window closed: three frames run.
    bool PumpEvents() override { return ++pumps <= openFrames; }
    void Present() override { ++presents; }
    bool Screenshot(const std::string& file, std::string&) override {
        shots.push_back(file);
        return true;
    }
    bool windowed() const override { return false; }
    engine::Vector2 screenSize() const override { return {540, 960}; }
};

struct QuitProbe : engine::Component {
    // Static, so it outlives the component and can be read after the run. It also carries over
    // between tests, which is why each test that uses it sets it to 0 first.
    static inline int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};

TEST_F(SessionTest, ClosingTheWindowQuitsThroughTheApplicationHooks) {
    FakeFrontend window;
    AppOptions o;
    o.screenshot = dir / "last.png";
    o.frames = 50;
    QuitProbe::quits = 0;
    // The probe is created before the session starts, so the count of 1 also needs RunSession to
    // keep objects that already exist.
    engine::GameObject::Create("Probe")->AddComponent<QuitProbe>();
    out.str("");
    EXPECT_EQ(RunSession(o, &window, nullptr, out, err), kExitOk);
    EXPECT_EQ(QuitProbe::quits, 1);
    EXPECT_EQ(engine::Time::frameCount, 3);
    EXPECT_EQ(window.presents, 3);
    EXPECT_EQ(window.shots, std::vector<std::string>{dir / "last.png"});  // the last frame is still written
}

TEST_F(SessionTest, StopRequestQuitsThroughTheApplicationHooks) {
    AppOptions o;
    QuitProbe::quits = 0;
    engine::GameObject::Create("Probe")->AddComponent<QuitProbe>();
    int hook = engine::Engine::AddHook(engine::FramePhase::EndOfFrame, [] {
        if (engine::Time::frameCount == 5) RequestStop();
    });
    o.frames = 100;  // bounded, so the run does not keep to the wall clock
    EXPECT_EQ(Run(o), kExitOk);
    engine::Engine::RemoveHook(hook);
    EXPECT_EQ(engine::Time::frameCount, 5);
    EXPECT_EQ(QuitProbe::quits, 1);
}

TEST_F(SessionTest, BareScreenshotRunDrawsAFewFrames) {
    FakeFrontend window;
    // Far more frames than the run takes, so the window is not what ends it. With neither frames
    // nor seconds given, the screenshot option alone limits the run to kScreenshotFrames.
    window.openFrames = 1000;
    AppOptions o;
    o.screenshot = dir / "a.png";
    EXPECT_EQ(RunSession(o, &window, nullptr, out, err), kExitOk);
    EXPECT_EQ(engine::Time::frameCount, kScreenshotFrames);
    EXPECT_EQ(window.shots.size(), 1u);
}

// A trace into a pipe: without a reader it fails at once; with one, the reader gets every line and sees the end only
// at Close (a writer that closed and opened again would end a reader such as the e2e scripts' for good).
TEST_F(SessionTest, TraceIntoAPipeKeepsItsReaderToTheEnd) {
    const std::string fifo = dir / "trace.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    {
        TraceWriter lonely;
        // A blocking open of a pipe for writing waits until somebody reads, so Open must not block
        // or the test would hang here.
        EXPECT_FALSE(lonely.Open(fifo));
    }
    // O_NONBLOCK lets this open return before there is a writer, and makes a read on an empty pipe
    // return -1 while a writer is still there, where a blocking read would wait.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    auto readAll = [&] {
        std::string got;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(reader, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
        return std::make_pair(got, n == 0);  // n == 0: every writer is gone
    };
    TraceWriter trace;
    ASSERT_TRUE(trace.Open(fifo));
    EXPECT_FALSE(readAll().second);
    engine::GameTrace::Emit("prop_eaten", {{"prop", "Cone"}});
    engine::GameTrace::Emit("prop_eaten", {{"prop", "Duck"}});
    auto [lines, ended] = readAll();
    EXPECT_FALSE(ended);
    // Read before Close, so each event has to reach the pipe when it is emitted and not sit in a
    // buffer. The match spans the end of one object, the newline and the start of the next.
    EXPECT_NE(lines.find("\"prop\":\"Cone\"}\n{"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"prop\":\"Duck\"}\n"), std::string::npos) << lines;
    EXPECT_TRUE(trace.Close());
    EXPECT_TRUE(readAll().second);
    ::close(reader);
}

TEST_F(SessionTest, DataDirIsUsedAndCreated) {
    AppOptions o;
    o.frames = 1;
    o.dataDir = dir / "data/nested";
    EXPECT_EQ(Run(o), kExitOk);
    EXPECT_EQ(engine::DataFolder::Root(), dir / "data/nested");
}

TEST_F(SessionTest, TraceReportsGameEventsAndScreenChanges) {
    TraceWriter trace;
    ASSERT_TRUE(trace.Open(dir / "t.jsonl"));
    std::string popup;
    // The reader returns the local variable, so assigning to `popup` is all it takes to change
    // what the next Poll sees.
    engine::ScreenProbe::SetPopupReader([&] { return popup; });
    engine::ScreenProbe::SetViewReader([] { return std::string("Home"); });
    trace.Poll();
    popup = "PopupWin";
    trace.Poll();
    // Nothing has changed since the Poll before, so it adds no line; a second popup_opened would
    // make five lines instead of four.
    trace.Poll();
    // The data carries a field named "event" as well; the name given to Emit must win, and the
    // third line is checked for "prop_eaten".
    engine::GameTrace::Emit("prop_eaten", {{"prop", "Cone"}, {"event", "ignored"}});
    popup = "";
    trace.Poll();
    auto lines = JsonLines(dir / "t.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "view_changed");
    EXPECT_EQ(lines[0]["view"], "Home");
    EXPECT_EQ(lines[1]["event"], "popup_opened");
    EXPECT_EQ(lines[1]["popup"], "PopupWin");
    EXPECT_EQ(lines[2]["event"], "prop_eaten");
    EXPECT_EQ(lines[2]["prop"], "Cone");
    EXPECT_TRUE(lines[2].contains("frame"));
    EXPECT_EQ(lines[3]["event"], "popup_closed");
    // Checked on the raw text because parsing loses the order. nlohmann::json sorts its keys,
    // which would put "event" ahead of "frame", so the writer has to place "frame" first itself.
    EXPECT_EQ(Slurp(dir / "t.jsonl").substr(0, 9), "{\"frame\":");
}

}  // namespace
}  // namespace sandlow
