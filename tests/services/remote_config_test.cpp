#include <gtest/gtest.h>

#include "engine/io/data_folder.h"
#include "http_test_server.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "services/remote_config/local_remote_config.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace services {
namespace {

using engine::OrderedJson;

class RemoteConfigTest : public engine::TestEngine {
protected:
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
    rc.SetDefaultsAsync(OrderedJson{{"MusicOn", true}, {"LevelShowCRUFO", 20}, {"GameEvent", ""}});
    EXPECT_TRUE(rc.GetValue("MusicOn").BooleanValue());
    EXPECT_EQ(rc.GetValue("MusicOn").source, ValueSource::DefaultValue);
    EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::NoFetchYet);

    EXPECT_TRUE(Fetch(rc));
    EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Success);
    EXPECT_FALSE(rc.GetValue("MusicOn").BooleanValue());
    EXPECT_EQ(rc.GetValue("LevelShowCRUFO").LongValue(), 35);
    EXPECT_EQ(rc.GetString("TeamOffer"), R"({"enable":true})");
    EXPECT_EQ(rc.GetValue("GameEvent").source, ValueSource::DefaultValue);  // not in the file: default
    EXPECT_EQ(rc.GetValue("nope").source, ValueSource::StaticValue);
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"GameEvent", "LevelShowCRUFO", "MusicOn", "TeamOffer"}));
}

TEST_F(RemoteConfigTest, ConfiguredFailureTimeoutAndBadFileKeepDefaults) {
    struct Case {
        const char* mode;
        double delay;
        const char* file;
    } cases[] = {{"failure", 0.1, R"({"A": 2})"}, {"timeout", 0.1, R"({"A": 2})"}, {"success", 10, R"({"A": 2})"},
                 {"success", 0.1, "{broken"}};
    for (const auto& c : cases) {
        engine::DataFolder::WriteText("remote_config.json", c.file);
        LocalRemoteConfig rc(RemoteConfigSettings{c.mode, c.delay});
        rc.SetDefaultsAsync(OrderedJson{{"A", 1}});
        rc.SetConfigSettingsAsync({3000, 0});
        auto t = rc.FetchAndActivateAsync();
        AdvanceSeconds(2.9f);
        if (std::string(c.mode) != "failure" && std::string(c.file) != "{broken") {
            EXPECT_FALSE(t.IsCompleted()) << c.mode;  // waits for the 3 s fetch time-out
        }
        AdvanceSeconds(0.2f);
        ASSERT_TRUE(t.IsCompleted()) << c.mode;
        EXPECT_FALSE(t.Result()) << c.mode;
        EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Failure) << c.mode;
        EXPECT_EQ(rc.GetValue("A").LongValue(), 1) << c.mode;
    }
}

TEST_F(RemoteConfigTest, SettingsFileSteersAndMinimumIntervalThrottles) {
    engine::DataFolder::WriteText("services.json", R"({"remoteConfig": {"fetch": "success", "delaySeconds": 0.5}})");
    engine::DataFolder::WriteText("remote_config.json", R"({"A": "x"})");
    auto& rc = static_cast<LocalRemoteConfig&>(ServicePort<IRemoteConfig>::Get());
    EXPECT_DOUBLE_EQ(rc.settings().delaySeconds, 0.5);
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
    engine::DataFolder::WriteText("services.json", R"({"remoteConfig": {"delaySeconds": "soon"}})");
    LocalRemoteConfig rc2;
    EXPECT_DOUBLE_EQ(rc2.settings().delaySeconds, 0.1);
    EXPECT_TRUE(log->Contains("ServiceSettings: bad section remoteConfig, using defaults"));
}

TEST(ConfigValueTest, TypedConversions) {
    struct Case {
        const char* text;
        std::optional<bool> b;
        std::optional<int64_t> l;
        std::optional<double> d;
    } cases[] = {{"true", true, {}, {}},   {"1", true, 1, 1.0},        {"0", false, 0, 0.0},
                 {"", false, {}, {}},      {"-3", {}, -3, -3.0},       {"2.5", {}, {}, 2.5},
                 {"abc", {}, {}, {}},      {"9223372036854775807", {}, INT64_MAX, 9223372036854775807.0},
                 {"12x", {}, {}, {}},      {"OFF", false, {}, {}}};
    for (const auto& c : cases) {
        ConfigValue v{c.text, ValueSource::RemoteValue};
        EXPECT_EQ(v.TryBoolean(), c.b) << c.text;
        EXPECT_EQ(v.TryLong(), c.l) << c.text;
        EXPECT_EQ(v.TryDouble(), c.d) << c.text;
    }
}

}  // namespace
}  // namespace services
