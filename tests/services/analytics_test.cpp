#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "services/analytics/local_analytics.h"
#include "services/backend/backend_app.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace services {
namespace {

// Shares a temporary data folder and a reader for the recorder's file among the tests.
class AnalyticsTest : public engine::TestEngine {
  protected:
    // Flushes first, since lines may still be waiting in memory. Parsing runs without exceptions:
    // a broken line fails the test with its text and still takes its place in the result, so the
    // line count stays true.
    std::vector<engine::OrderedJson> FileLines() {
        AnalyticsRecorder::Flush();
        std::vector<engine::OrderedJson> out;
        std::ifstream in(AnalyticsRecorder::FilePath());
        std::string line;
        while (std::getline(in, line)) {
            auto j = engine::OrderedJson::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << line;
            out.push_back(j);
        }
        return out;
    }
    testing_support::TempDataFolder data;
};

TEST_F(AnalyticsTest, EventsKeepParameterOrderAndTypesInMemoryAndFile) {
    auto& a = ServicePort<IAnalytics>::Get();
    // The values are picked to catch a lost type: 1 << 40 does not fit in 32 bits, and the string
    // "True" must not turn into the bool that follows it.
    a.LogEvent("level_start", {{"level", int32_t{5}},
                               {"coins", int64_t{1} << 40},
                               {"time", 1.5},
                               {"success", std::string("True")},
                               {"first", true}});
    a.SetUserProperty("coin", "120");
    a.SetUserId("device-1");
    auto events = AnalyticsRecorder::Find("analytics", "event", "level_start");
    ASSERT_EQ(events.size(), 1u);
    const auto& p = events[0].params;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].name, "level");
    EXPECT_EQ(std::get<int32_t>(p[0].value), 5);
    EXPECT_EQ(std::get<int64_t>(p[1].value), int64_t{1} << 40);
    EXPECT_EQ(std::get<std::string>(p[3].value), "True");
    EXPECT_TRUE(std::get<bool>(p[4].value));

    auto lines = FileLines();
    // One line for each call: the event, the user property and the user id, in that order.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "level_start");
    // The order of the call is kept; sorted by name, "coins" would come first.
    EXPECT_EQ(lines[0]["params"].begin().key(), "level");
    EXPECT_EQ(lines[0]["params"]["time"], 1.5);
    EXPECT_EQ(lines[1]["kind"], "user_property");
    EXPECT_EQ(lines[2]["name"], "device-1");
}

TEST_F(AnalyticsTest, BrokenLastLineIsCutBeforeNextWrite) {
    {
        // The block closes the stream, so the text is in the file before the recorder opens it.
        // The second record stops in the middle of a key and has no line break.
        std::ofstream out(AnalyticsRecorder::FilePath());
        out << R"({"service":"analytics","name":"ok"})"
            << "\n"
            << R"({"service":"analytics","na)";
    }
    // Written straight behind the fragment, this event would join it in one unreadable line; the
    // fragment has to go first.
    ServicePort<IAnalytics>::Get().LogEvent("after_crash");
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "ok");
    EXPECT_EQ(lines[1]["name"], "after_crash");
}

// The broken tail is kept aside, never dropped; a file with no line break at all keeps all of itself aside.
TEST_F(AnalyticsTest, BrokenTailIsMovedAsideAndEveryWholeLineKept) {
    const std::string path = AnalyticsRecorder::FilePath();
    // `linesKept` counts the whole lines that must survive, and `aside` is the exact text that
    // must end up in the .corrupt file. The first case keeps 2 lines and gains one, 3 in all; the
    // second keeps none and ends with 1.
    struct Case {
        const char* name;
        std::string text;
        size_t linesKept;
        std::string aside;
    } cases[] = {
        {"a cut last line", "{\"name\":\"a\"}\n{\"name\":\"b\"}\n{\"na", 2, "{\"na"},
        {"no line break at all", std::string(5000, 'z'), 0, std::string(5000, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the recorder start over, so that it looks at the prepared file as it would in a
        // new run.
        engine::Engine::Reset();
        std::filesystem::remove(path + ".corrupt");
        ASSERT_TRUE(engine::Files::WriteAtomic(path, c.text));
        // Created after the set-up, so it counts this case's messages only. It hides the fixture's
        // own `log`.
        engine::LogCapture log;
        ServicePort<IAnalytics>::Get().LogEvent("after");
        auto lines = FileLines();
        ASSERT_EQ(lines.size(), c.linesKept + 1);
        EXPECT_EQ(lines.back()["name"], "after");
        EXPECT_EQ(engine::Files::ReadText(path + ".corrupt").value_or(""), c.aside);
        EXPECT_EQ(log.Count("AnalyticsRecorder: analytics.jsonl ended in a broken line"), 1);
    }
}

// A folder or a pipe in place of the file never holds the game: it is set aside and the record begins again.
TEST_F(AnalyticsTest, FolderOrPipeInPlaceOfTheFileIsSetAside) {
    const std::string path = AnalyticsRecorder::FilePath();
    for (bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a folder");
        engine::Engine::Reset();
        // The folder from the first round was moved here, so a plain remove would not do if it had
        // anything in it.
        std::filesystem::remove_all(path + ".corrupt");
        std::filesystem::remove_all(path);
        // Both calls answer 0 on success. A pipe is the nastier case: opening one to read blocks
        // until somebody opens it to write, so the recorder has to look at the kind of file before
        // opening it.
        ASSERT_EQ(pipe ? ::mkfifo(path.c_str(), 0644) : ::mkdir(path.c_str(), 0755), 0);
        engine::LogCapture log;
        ServicePort<IAnalytics>::Get().LogEvent("after");
        EXPECT_EQ(FileLines().size(), 1u);
        EXPECT_EQ(log.Count("AnalyticsRecorder: analytics.jsonl is not a regular file, moved to " + path + ".corrupt"),
                  1);
    }
}

TEST_F(AnalyticsTest, NotReadyDropsAndCollectionOffRecordsNothing) {
    // Starts out not ready, which is a different state from collection being off.
    LocalAnalytics a(AnalyticsSettings{false, true, "success", 0});
    a.LogEvent("lost");
    // An event sent too early goes to the dropped list and not to the recorder. Becoming ready
    // later does not bring it back, as the last check, which finds no event of any name, shows.
    EXPECT_EQ(a.Dropped().size(), 1u);
    EXPECT_TRUE(AnalyticsRecorder::Records().empty());
    a.SetReady(true);
    // Ready by now, so the switched-off collection alone keeps the next event out.
    a.SetAnalyticsCollectionEnabled(false);
    a.LogEvent("silent");
    EXPECT_TRUE(AnalyticsRecorder::Find("analytics", "event").empty());
}

TEST_F(AnalyticsTest, InstanceIdIsStableOrFailsAsConfigured) {
    auto id1 = ServicePort<IAnalytics>::Get().GetAnalyticsInstanceIdAsync();
    EXPECT_FALSE(id1.IsCompleted());
    AdvanceSeconds(0.2f);
    ASSERT_TRUE(id1.IsCompleted());
    // A second object gives the same id, so the id does not belong to the object that first asked
    // for it.
    LocalAnalytics again;
    auto id2 = again.GetAnalyticsInstanceIdAsync();
    AdvanceSeconds(0.2f);
    EXPECT_EQ(id1.Result(), id2.Result());
    EXPECT_EQ(id1.Result().size(), 36u);

    // In this mode the answer ends as a fault that carries OperationCanceled, and callers have to
    // be ready for that exception. Even with a delay of 0 it takes a step to arrive.
    LocalAnalytics cancel(AnalyticsSettings{true, true, "cancel", 0});
    auto c = cancel.GetAnalyticsInstanceIdAsync();
    Step();
    ASSERT_TRUE(c.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(c.Exception()), OperationCanceled);
}

TEST_F(AnalyticsTest, AttributionConversionAndSecretsStayOut) {
    ServiceSettings::Override("attribution", {{"conversion", "success"}, {"delaySeconds", 0.1}});
    auto& at = ServicePort<IAttribution>::Get();
    std::string conversion;
    // The first callback receives the conversion data as JSON text; the second is left null
    // because this set-up is meant to succeed.
    at.Init("SECRET-DEV-KEY", "com.sandlow.game", {[&](const std::string& j) { conversion = j; }, nullptr});
    at.Start();
    at.UpdateServerUninstallToken("PUSH-TOKEN-123");
    at.LogAdRevenue({"LocalAds", "LocalMediation", "USD", 0.02, {{"placement", "iv_complete_level"}}});
    // Start() does not answer inside the call: the data comes after the configured 0.1 s.
    EXPECT_TRUE(conversion.empty());
    AdvanceSeconds(0.2f);
    EXPECT_EQ(conversion, R"({"af_status":"Organic","is_first_launch":true})");
    // Without the flush the search below could run over a file that lacks the latest lines.
    AnalyticsRecorder::Flush();
    auto text = engine::Files::ReadText(AnalyticsRecorder::FilePath()).value_or("");
    // The key and the push token are handed to the service but must not be written to the file.
    // The key must not show up in the log either.
    EXPECT_EQ(text.find("SECRET-DEV-KEY"), std::string::npos);
    EXPECT_EQ(text.find("PUSH-TOKEN-123"), std::string::npos);
    EXPECT_FALSE(log->Contains("SECRET-DEV-KEY"));
    // The revenue is still a double in memory, not text, so it can be added up.
    auto rev = AnalyticsRecorder::Find("attribution", "ad_revenue");
    ASSERT_EQ(rev.size(), 1u);
    EXPECT_DOUBLE_EQ(std::get<double>(*rev[0].Find("revenue")), 0.02);

    auto& res = ServicePort<IResourceTracking>::Get();
    res.AddProgressionEvent(ProgressionStatus::Complete, "level_3", "", "", 120);
    // Resource events land in the same recorder under a service name of their own, with the status
    // as the record's name in small letters.
    auto prog = AnalyticsRecorder::Find("resources", "progression", "complete");
    ASSERT_EQ(prog.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(*prog[0].Find("score")), 120);
}

TEST_F(AnalyticsTest, BackendDependencyCheckAnswersAsConfigured) {
    auto& app = ServicePort<IBackendApp>::Get();
    auto ok = app.CheckAndFixDependenciesAsync();
    // Asking is not enough: the backend counts as initialised only once the check has ended well.
    EXPECT_FALSE(app.IsInitialized());
    AdvanceSeconds(0.2f);
    ASSERT_TRUE(ok.IsCompleted());
    EXPECT_EQ(ok.Result(), DependencyStatus::Available);
    EXPECT_TRUE(app.IsInitialized());
    // A delay of 0 still answers on the next step, whereas the -1 further down answers before the
    // call returns.
    LocalBackendApp failing(BackendSettings{"failure", 0});
    auto bad = failing.CheckAndFixDependenciesAsync();
    Step();
    EXPECT_NE(bad.Result(), DependencyStatus::Available);
    // A failed check leaves the backend uninitialised.
    EXPECT_FALSE(failing.IsInitialized());
    LocalBackendApp atOnce(BackendSettings{"available", -1});
    auto now = atOnce.CheckAndFixDependenciesAsync();
    ASSERT_TRUE(now.IsCompleted());
    EXPECT_EQ(now.Result(), DependencyStatus::Available);
}

}  // namespace
}  // namespace services

namespace services {
namespace {

// Adds nothing of its own; it gives the batching tests a suite name while they share the folder
// and FileLines().
class AnalyticsBatchTest : public AnalyticsTest {};

// Lines wait in memory until the next frame (or a full batch, or a flush), and the file only ever holds whole lines
// that parse back to what was written, escapes included.
TEST_F(AnalyticsBatchTest, LinesReachTheFileAtTheNextFrameWhole) {
    auto& a = ServicePort<IAnalytics>::Get();
    // The text holds a quote, a line break, a backslash and a control character. An unescaped line
    // break would split the record over two lines of the file.
    a.LogEvent("quoted", {{"text", std::string("a \"b\"\n\\c\x01")}, {"d", 0.1}, {"n", int64_t{-7}}});
    EXPECT_FALSE(engine::Files::ReadText(AnalyticsRecorder::FilePath()).has_value()) << "batched, not written yet";
    Step();
    auto text = engine::Files::ReadText(AnalyticsRecorder::FilePath()).value_or("");
    ASSERT_FALSE(text.empty());
    // Ending in a line break means the last record is complete and the next one starts on a line
    // of its own.
    EXPECT_EQ(text.back(), '\n');
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["text"], "a \"b\"\n\\c\x01");
    EXPECT_EQ(lines[0]["params"]["d"], 0.1);
    EXPECT_EQ(lines[0]["params"]["n"], -7);

    // Enough events for several batches within one frame: the file grows without a frame passing.
    for (int i = 0; i < 3000; ++i) a.LogEvent("bulk", {{"i", int32_t{i}}, {"pad", std::string(40, 'x')}});
    // Read before any flush or step. The padding alone comes to 3000 * 40 = 120,000 bytes, well
    // over the 65,536 asked for, so full batches must have been written on the way even if the
    // last one is still waiting.
    auto size = engine::Files::ReadText(AnalyticsRecorder::FilePath()).value_or("").size();
    EXPECT_GT(size, 64u * 1024u);
    AnalyticsRecorder::Flush();
    // The 3000 bulk events and the quoted one before them: nothing is lost or doubled where one
    // batch ends and the next begins.
    EXPECT_EQ(FileLines().size(), 3001u);
}

}  // namespace
}  // namespace services
