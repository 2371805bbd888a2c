/*
 * Tests the command line of the game from parsing to the exit code of a run. ParseOptions returns
 * either filled options or one error line, and the tests compare these lines word for word, so a
 * changed message needs a change here too. The last test passes hand-built options to RunSession
 * with a small boot function, to see what happens when an output cannot be written.
 */
#include "apps/sandlow/options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "apps/sandlow/session.h"
#include "engine/tools/game_trace.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace sandlow {
namespace {

TEST(OptionsTest, ParsesEveryOption) {
    // Values are given here as separate arguments, and the inline form with an equals sign is
    // tested further down. The duration in seconds is absent because it cannot be combined with a
    // frame count.
    ParseResult r = ParseOptions({"--headless",
                                  "--data-dir",
                                  "/tmp/d",
                                  "--seed",
                                  "42",
                                  "--fps",
                                  "30",
                                  "--frames",
                                  "90",
                                  "--level",
                                  "3",
                                  "--script",
                                  "s.txt",
                                  "--screenshot",
                                  "out.png",
                                  "--deeplink",
                                  "sandlow://open?x=1",
                                  "--trace",
                                  "t.jsonl",
                                  "--sync-dir",
                                  "/tmp/s",
                                  "--realtime"});
    ASSERT_TRUE(r.ok) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.frames, 90);
    // An option that was not given stays an empty optional, so a run can tell it apart from a
    // given value.
    EXPECT_FALSE(o.seconds);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.deeplink, "sandlow://open?x=1");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.syncDir, "/tmp/s");
    EXPECT_TRUE(o.realtime);
    // The sample needs a parse of its own, since it is refused together with a level.
    EXPECT_EQ(ParseOptions({"--dev", "--sample=team"}).options.sample, "team");
}

TEST(OptionsTest, DefaultsAndInlineValues) {
    // An empty command line is valid and yields the defaults.
    ParseResult none = ParseOptions({});
    ASSERT_TRUE(none.ok);
    EXPECT_FALSE(none.options.headless);
    EXPECT_EQ(none.options.fps, 60);
    EXPECT_FALSE(none.options.frames);
    EXPECT_FALSE(none.options.devPowerUps) << "the developer switch is off by default";
    EXPECT_TRUE(ParseOptions({"--level", "3", "--dev-powerups"}).options.devPowerUps);
    EXPECT_FALSE(none.options.developerRun);
    EXPECT_TRUE(ParseOptions({"--dev"}).options.developerRun);
    // A switch refuses an inline value even when it looks like a yes, so a typing slip is reported
    // instead of being ignored.
    EXPECT_FALSE(ParseOptions({"--dev=1"}).ok);

    ParseResult r = ParseOptions({"--seconds=2.5", "--fps=120", "--help"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.fps, 120);
    EXPECT_TRUE(r.options.help);
    EXPECT_FALSE(none.options.window);
    ParseResult w = ParseOptions({"--window", "768x1024"});
    ASSERT_TRUE(w.ok) << w.error;
    // The pair holds width first, then height, in the order typed.
    EXPECT_EQ(w.options.window, std::make_pair(768, 1024));
}

TEST(OptionsTest, RejectsBadUsageWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Several rows sit on less obvious edges. "nan" can be read as a floating-point number but is
    // not positive. 2147483647 is the largest signed 32-bit integer, so it is refused for the
    // range and not for failing to fit. "50x1024" has the right form but a width below 100.
    // "--demo=" has an empty value after the equals sign, which still counts as a value. The rows
    // with two options are valid one by one and fail only in combination.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--script"}, "--script needs a value"},
        {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000, got '0'"},
        {{"--window", "768"}, "--window needs a size WIDTHxHEIGHT from 100 to 8192 pixels, got '768'"},
        {{"--window", "50x1024"}, "--window needs a size WIDTHxHEIGHT from 100 to 8192 pixels, got '50x1024'"},
        {{"--fps", "abc"}, "--fps needs a whole number from 1 to 1000, got 'abc'"},
        {{"--frames", "-3"}, "--frames needs a positive whole number, got '-3'"},
        {{"--seconds", "0"}, "--seconds needs a positive number, got '0'"},
        {{"--seconds", "nan"}, "--seconds needs a positive number, got 'nan'"},
        {{"--level", "1.5"}, "--level needs a whole number from 1 to 1000000, got '1.5'"},
        {{"--level", "2147483647"}, "--level needs a whole number from 1 to 1000000, got '2147483647'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, got '-1'"},
        {{"--frames", "10", "--seconds", "1"}, "use --frames or --seconds, not both"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--show-fps=x"}, "--show-fps takes no value"},
        {{"--dev-powerups=x"}, "--dev-powerups takes no value"},
        {{"--demo="}, "--demo takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--sample"}, "--sample needs a value"},
        {{"--sample", "chat", "--level", "2"}, "use --sample alone, without --demo or --level"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(c.args);
        // Only the first argument is printed on failure, so rows that share an option are told
        // apart by the error text compared next.
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(OptionsTest, UsageListsEveryOption) {
    std::string usage = UsageText();
    for (const char* name :
         {"--headless", "--data-dir", "--seed", "--fps", "--frames", "--seconds", "--level", "--script", "--screenshot",
          "--deeplink", "--trace", "--sync-dir", "--realtime", "--sample", "--help"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

// The files the options name, where they cannot take what is written: the run fails at once with a line naming
// the file, never waits on a pipe nobody reads, and never reports a lost file as written.
class OutputOptionsTest : public engine::TestEngine {};

TEST_F(OutputOptionsTest, UnwritableTraceAndScreenshotFailWithALineAndNeverWait) {
    testing_support::TempFolder dir;
    // Opening a pipe for writing normally blocks until someone reads it. Nobody reads this one, so
    // a plain open would hang the test. A non-blocking open fails at once instead, with the system
    // text "No such device or address" that the first case expects.
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Each case sets one output and leaves the other empty, so the failure can come from that
    // output alone. The missing-folder row stops its expected line after "trace ", which leaves
    // the path and the system's reason unchecked.
    struct Case {
        const char* name;
        std::string trace, screenshot;
        int exit;
        std::string line;
    } cases[] = {
        {"a trace into a pipe", fifo, "", kExitFailed,
         "sandlow: cannot write trace " + fifo + ": No such device or address"},
        {"a trace into a missing folder", dir / "none/t.jsonl", "", kExitFailed, "sandlow: cannot write trace "},
        // (The picture's own file is checked where it is written: the renderer's tests.)
        {"a screenshot with nothing drawn", "", fifo, kExitFailed,
         "sandlow: cannot write screenshot " + fifo + ": nothing is drawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppOptions options;
        options.headless = true;
        // A fixed number of frames lets the run end by itself.
        options.frames = 2;
        options.trace = c.trace;
        options.screenshot = c.screenshot;
        std::ostringstream out, err;
        // A boot that records one event, so a trace has a line to lose.
        auto boot = [](const AppOptions&, std::string&) {
            engine::GameTrace::Emit("booted", nlohmann::json::object());
            return true;
        };
        EXPECT_EQ(RunSession(options, nullptr, boot, out, err), c.exit) << err.str();
        // The two streams are joined, so the test requires the line to appear but not on which
        // stream.
        EXPECT_NE((out.str() + err.str()).find(c.line), std::string::npos) << out.str() << err.str();
    }
    struct stat st {};
    // The pipe is looked at after all cases, because writing a new file and renaming it over the
    // path would have put a regular file there.
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // nothing replaced the pipe
}

}  // namespace
}  // namespace sandlow
