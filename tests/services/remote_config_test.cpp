/*
 * Checks how remote configuration values are chosen, and how the settings file that steers the
 * local services is read. Values come from defaults until a fetch succeeds, then from
 * remote_config.json in the data folder or, without that file, from the shipped values. Settings
 * come from services.json, where an unusable file or section is logged and replaced by defaults.
 * Tests write these files first and then build a `LocalRemoteConfig` or ask the port for one, so
 * the order of writing, building and fetching matters throughout. The last test covers the text
 * conversions alone and needs no engine.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/reachability.h"
#include "http_test_server.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "services/deeplinks/deep_links.h"
#include "services/remote_config/local_remote_config.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace services {
namespace {

using engine::OrderedJson;

class RemoteConfigTest : public engine::TestEngine {
  protected:
    // Runs frames until the fetch completes, at most `seconds` * 50 of them, so 250 by default. A
    // fetch that never ends fails the test and also returns false; the result is read only once
    // the task is complete.
    bool Fetch(IRemoteConfig& rc, float seconds = 5) {
        auto t = rc.FetchAndActivateAsync();
        for (int i = 0; i < seconds * 50 && !t.IsCompleted(); ++i) Step();
        EXPECT_TRUE(t.IsCompleted());
        return t.IsCompleted() && t.Result();
    }
    testing_support::TempDataFolder data;
};

TEST_F(RemoteConfigTest, DefaultsUntilFetchThenFileValues) {
    engine::DataFolder::WriteText("remote_config.json",
                                  R"({"MusicOn": false, "LevelShowCRUFO": 35, "TeamOffer": {"enable": true}})");
    auto& rc = ServicePort<IRemoteConfig>::Get();
    // The returned task is not awaited: the defaults must be readable straight after this call.
    rc.SetDefaultsAsync(OrderedJson{{"MusicOn", true}, {"LevelShowCRUFO", 20}, {"GameEvent", ""}});
    // The file already says false, but nothing is taken from it before a fetch.
    EXPECT_TRUE(rc.GetValue("MusicOn").BooleanValue());
    EXPECT_EQ(rc.GetValue("MusicOn").source, ValueSource::DefaultValue);
    EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::NoFetchYet);

    EXPECT_TRUE(Fetch(rc));
    EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Success);
    EXPECT_FALSE(rc.GetValue("MusicOn").BooleanValue());
    EXPECT_EQ(rc.GetValue("LevelShowCRUFO").LongValue(), 35);
    // A nested object comes back as compact JSON text, so the space after the colon in the file is
    // gone.
    EXPECT_EQ(rc.GetString("TeamOffer"), R"({"enable":true})");
    EXPECT_EQ(rc.GetValue("GameEvent").source, ValueSource::DefaultValue);  // not in the file: default
    EXPECT_EQ(rc.GetValue("nope").source, ValueSource::StaticValue);
    // The keys are the union of defaults and fetched values, in sorted order: GameEvent exists
    // only as a default and TeamOffer only in the file.
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"GameEvent", "LevelShowCRUFO", "MusicOn", "TeamOffer"}));
}

TEST_F(RemoteConfigTest, WithoutAValuesFileTheShippedValuesAreFetched) {
    auto& rc = ServicePort<IRemoteConfig>::Get();
    rc.SetDefaultsAsync(OrderedJson{{"GameEvent", ""}});
    EXPECT_TRUE(Fetch(rc));
    // The shipped values count as remote, so they replace the empty default.
    EXPECT_EQ(rc.GetValue("GameEvent").source, ValueSource::RemoteValue);
    EXPECT_NE(rc.GetString("GameEvent").find("personalwinstreak"), std::string::npos);
}

TEST_F(RemoteConfigTest, ConfiguredFailureTimeoutAndBadFileKeepDefaults) {
    // Four ways to fail: a configured failure, a configured timeout, a success that would take 10
    // s against a 3 s limit, and a file that does not parse.
    struct Case {
        const char* mode;
        double delay;
        const char* file;
    } cases[] = {{"failure", 0.1, R"({"A": 2})"},
                 {"timeout", 0.1, R"({"A": 2})"},
                 {"success", 10, R"({"A": 2})"},
                 {"success", 0.1, "{broken"}};
    for (const auto& c : cases) {
        engine::DataFolder::WriteText("remote_config.json", c.file);
        LocalRemoteConfig rc(RemoteConfigSettings{c.mode, c.delay});
        rc.SetDefaultsAsync(OrderedJson{{"A", 1}});
        // Both numbers are milliseconds: a 3 s fetch time-out, and no minimum interval between
        // fetches.
        rc.SetConfigSettingsAsync({3000, 0});
        auto t = rc.FetchAndActivateAsync();
        // 2.9 s is just short of the time-out, and the 0.2 s added below makes 3.1 s, just past
        // it. The failure and broken-file cases may finish early, so they are left out of the
        // first check.
        AdvanceSeconds(2.9f);
        if (std::string(c.mode) != "failure" && std::string(c.file) != "{broken") {
            EXPECT_FALSE(t.IsCompleted()) << c.mode;  // waits for the 3 s fetch time-out
        }
        AdvanceSeconds(0.2f);
        ASSERT_TRUE(t.IsCompleted()) << c.mode;
        EXPECT_FALSE(t.Result()) << c.mode;
        EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Failure) << c.mode;
        // The value is still the default 1, not the 2 in the file.
        EXPECT_EQ(rc.GetValue("A").LongValue(), 1) << c.mode;
    }
}

TEST_F(RemoteConfigTest, SettingsFileSteersAndMinimumIntervalThrottles) {
    engine::DataFolder::WriteText("services.json", R"({"remoteConfig": {"fetch": "success", "delaySeconds": 0.5}})");
    engine::DataFolder::WriteText("remote_config.json", R"({"A": "x"})");
    auto& rc = static_cast<LocalRemoteConfig&>(ServicePort<IRemoteConfig>::Get());
    EXPECT_DOUBLE_EQ(rc.settings().delaySeconds, 0.5);
    // The second number is the minimum interval, 60 s here. A fetch within it still reports
    // success but reads nothing new, so "x" stays and the count remains 1. Setting it to 0 below
    // lets the very next fetch see "y".
    rc.SetConfigSettingsAsync({3000, 60000});
    EXPECT_TRUE(Fetch(rc));
    engine::DataFolder::WriteText("remote_config.json", R"({"A": "y"})");
    EXPECT_TRUE(Fetch(rc));  // within a minute: served from the last fetch
    EXPECT_EQ(rc.GetString("A"), "x");
    EXPECT_EQ(rc.FetchCount(), 1);
    rc.SetConfigSettingsAsync({3000, 0});
    EXPECT_TRUE(Fetch(rc));
    EXPECT_EQ(rc.GetString("A"), "y");
}

TEST_F(RemoteConfigTest, MalformedServicesFileFallsBackToDefaults) {
    engine::DataFolder::WriteText("services.json", "{not json");
    LocalRemoteConfig rc;
    EXPECT_EQ(rc.settings().fetch, "success");
    EXPECT_TRUE(log->Contains("ServiceSettings: cannot read services.json, using defaults"));
    // The file is valid JSON this time, but one field has the wrong type, so its section falls
    // back to the defaults, 0.1 s for the delay.
    engine::DataFolder::WriteText("services.json", R"({"remoteConfig": {"delaySeconds": "soon"}})");
    LocalRemoteConfig rc2;
    EXPECT_DOUBLE_EQ(rc2.settings().delaySeconds, 0.1);
    EXPECT_TRUE(log->Contains("ServiceSettings: bad section remoteConfig in services.json, using defaults"));
}

// Every way a settings file can be unusable is told, and the defaults hold.
TEST_F(RemoteConfigTest, UnusableServicesFileIsLoggedAndDefaultsHold) {
    const std::string path = data / "services.json";
    // `nested(2)` gives {"a":{"a":1}}. At 100,000 levels the text is still well formed, so depth
    // is the only thing that can make it unusable.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "{\"a\":";
        return s + "1" + std::string(depth, '}');
    };
    // Each case is read twice (the remote configuration's settings, then the network section).
    struct Case {
        const char* name;
        // Returns void because ASSERT macros need that. A failed ASSERT inside leaves only this
        // function, not the test.
        std::function<void()> make;
        const char* line;
        // A file that cannot be read at all is reported by both readers, hence 2. A bad network
        // section is reported only by the reader of that section, hence the 1 in the last two
        // cases.
        int times = 2;
    } cases[] = {
        {"a folder", [&] { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); },
         "ServiceSettings: cannot read services.json, using defaults"},
        // A pipe would block the open for ever; only regular files are opened.
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "ServiceSettings: cannot read services.json, using defaults"},
        {"100,000 nested objects", [&] { engine::DataFolder::WriteText("services.json", nested(100000)); },
         "ServiceSettings: cannot read services.json, using defaults"},
        {"a section of the wrong kind", [] { engine::DataFolder::WriteText("services.json", R"({"network": "yes"})"); },
         "ServiceSettings: bad section network in services.json, using defaults", 1},
        {"a field of the wrong kind",
         [] { engine::DataFolder::WriteText("services.json", R"({"network": {"reachable": "no"}})"); },
         "ServiceSettings: bad section network in services.json, using defaults", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path may hold a folder, a pipe or a file from the previous case, and mkdir and
        // mkfifo fail if anything is there.
        std::filesystem::remove_all(path);
        log->Clear();
        c.make();
        LocalRemoteConfig rc;
        EXPECT_EQ(rc.settings().fetch, "success");
        ServiceSettings::ApplyNetwork();
        // A rejected network section must leave reachability without an override.
        EXPECT_FALSE(engine::Reachability::Override());
        EXPECT_EQ(log->Count(c.line), c.times);
    }
    std::filesystem::remove_all(path);
    engine::DataFolder::WriteText("services.json", R"({"deepLinks": {"launchUrl": 7}})");
    log->Clear();
    EXPECT_EQ(LocalDeepLinks().absoluteURL(), "");
    EXPECT_TRUE(log->Contains("ServiceSettings: bad section deepLinks in services.json, using defaults"));
    engine::DataFolder::WriteText("services.json", R"({"deepLinks": {"launchUrl": "sandlow://level/3"}})");
    EXPECT_EQ(LocalDeepLinks().absoluteURL(), "sandlow://level/3");
}

// The settings are read once per run (again only when the file changes); one past its limit is set aside, not
// read at every start.
TEST_F(RemoteConfigTest, ServicesFileIsReadOncePerVersionAndAnOversizedOneSetAside) {
    const std::string path = data / "services.json";
    ASSERT_TRUE(engine::DataFolder::WriteText("services.json", R"({"remoteConfig": {"delaySeconds": 0.5}})"));
    EXPECT_DOUBLE_EQ(LocalRemoteConfig().settings().delaySeconds, 0.5);
    // Made unreadable in place (same file, same size, same time): the version read before still answers.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        // "r+" writes in place without truncating, so '#' replaces the opening brace and the size
        // stays the same. Restoring both times to the nanosecond leaves nothing to show a change.
        // A second read would fail to parse and give 0.1 instead of 0.5.
        std::FILE* f = std::fopen(path.c_str(), "r+");
        ASSERT_TRUE(f);
        std::fputc('#', f);
        std::fclose(f);
        timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    EXPECT_DOUBLE_EQ(LocalRemoteConfig().settings().delaySeconds, 0.5);
    // This text is one character longer than the first, so the new version can be told by its size
    // as well as its time.
    ASSERT_TRUE(engine::DataFolder::WriteText("services.json", R"({"remoteConfig": {"delaySeconds": 0.25}})"));
    EXPECT_DOUBLE_EQ(LocalRemoteConfig().settings().delaySeconds, 0.25);  // replaced: read again

    // Valid JSON apart from its length of more than 1.1 million bytes, so size alone is the reason
    // for refusal. Had it been read, the delay would be 0.75.
    const std::string big = R"({"remoteConfig": {"delaySeconds": 0.75}, "pad": ")" + std::string(1100000, 'x') + "\"}";
    ASSERT_TRUE(engine::DataFolder::WriteText("services.json", big));
    log->Clear();
    EXPECT_DOUBLE_EQ(LocalRemoteConfig().settings().delaySeconds, 0.1);
    EXPECT_EQ(log->Count("ServiceSettings: services.json is unreadable (cannot read " + path), 1);
    // The copy set aside must be complete, not cut at the reading limit.
    EXPECT_EQ(engine::Files::ReadText(path + ".corrupt").value_or("").size(), big.size());
    EXPECT_FALSE(engine::Files::Exists(path));
}

// A fetch that read nothing fails: a folder or a too-deep file in place of the values.
TEST_F(RemoteConfigTest, UnreadableValuesFileFailsTheFetch) {
    const std::string path = data / "remote_config.json";
    for (bool folder : {true, false}) {
        // Clears the folder of the first pass, which would otherwise block writing a file of that
        // name in the second.
        std::filesystem::remove_all(path);
        if (folder)
            ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        else
            engine::DataFolder::WriteText("remote_config.json",
                                          "{\"A\":" + std::string(20000, '[') + std::string(20000, ']') + "}");
        log->Clear();
        // The settings ask for success, so the failure can only come from the unreadable file.
        LocalRemoteConfig rc(RemoteConfigSettings{"success", 0.1});
        rc.SetDefaultsAsync(OrderedJson{{"A", 1}});
        EXPECT_FALSE(Fetch(rc)) << folder;
        EXPECT_EQ(rc.GetValue("A").source, ValueSource::DefaultValue);
        EXPECT_TRUE(log->Contains("RemoteConfig: cannot read remote_config.json")) << folder;
    }
}

TEST(ConfigValueTest, TypedConversions) {
    // An empty optional means the text must be refused for that type. "2.5" is no integer and is
    // not rounded, "12x" is refused for its tail, "1" is valid as all three types, and an empty
    // text is false but no number.
    struct Case {
        const char* text;
        std::optional<bool> b;
        std::optional<int64_t> l;
        std::optional<double> d;
    } cases[] = {{"true", true, {}, {}}, {"1", true, 1, 1.0},
                 {"0", false, 0, 0.0},   {"", false, {}, {}},
                 {"-3", {}, -3, -3.0},   {"2.5", {}, {}, 2.5},
                 {"abc", {}, {}, {}},    {"9223372036854775807", {}, INT64_MAX, 9223372036854775807.0},
                 {"12x", {}, {}, {}},    {"OFF", false, {}, {}}};
    for (const auto& c : cases) {
        ConfigValue v{c.text, ValueSource::RemoteValue};
        EXPECT_EQ(v.TryBoolean(), c.b) << c.text;
        EXPECT_EQ(v.TryLong(), c.l) << c.text;
        EXPECT_EQ(v.TryDouble(), c.d) << c.text;
    }
}

}  // namespace
}  // namespace services
