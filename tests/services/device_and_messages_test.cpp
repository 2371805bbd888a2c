// Notifications, deep links, crash reports, push messaging and device information stand-ins.
#include <gtest/gtest.h>

#include "engine/io/data_folder.h"
#include "engine/time/clock.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "services/deeplinks/deep_links.h"
#include "services/device/device_info.h"
#include "services/messaging/messaging.h"
#include "services/notifications/local_notifications.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace services {
namespace {

class DeviceAndMessagesTest : public engine::TestEngine {
  protected:
    // The tests set a fixed clock, so the system clock comes back before the base class tears
    // down, even when an assertion has ended the test early.
    void TearDown() override {
        engine::Clock::UseSystem();
        engine::TestEngine::TearDown();
    }
    // A member, so each test gets its own instance and files written by one are not met by the
    // next.
    testing_support::TempDataFolder data;
};

TEST_F(DeviceAndMessagesTest, NotificationsPersistUpdateAndCancel) {
    engine::Clock::Set(engine::DateTime(2024, 2, 5, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    {
        // The scope ends this instance, so the one made after it can know the list only from what
        // was saved.
        LocalNotifications n;
        n.RegisterNotificationChannel(
            {"welcomeBack_channel", "WelcomeBackChannel", "For welcome back notifications", 4});
        LocalNotification gift{"Gifts", "Come back", "", "icon_0", engine::Clock::Now().AddHours(48)};
        int id = n.SendNotification(gift, "welcomeBack_channel");
        EXPECT_EQ(id, 1);
        // A refused notification uses up no id: the gift has 1, "Soon" takes 2 and the one sent
        // after the restart gets 3.
        EXPECT_EQ(n.SendNotification(gift, "fullHeart_channel"), -1);
        EXPECT_TRUE(log->Contains("LocalNotifications: unknown channel fullHeart_channel"));
        gift.title = "Gifts!";
        // The update replaces the entry under its id, so the list stays at two and the gift keeps
        // index 0.
        n.UpdateScheduledNotification(id, gift, "welcomeBack_channel");
        n.SendNotification({"Soon", "t", "", "icon_0", engine::Clock::Now().AddMinutes(1)}, "welcomeBack_channel");
    }
    LocalNotifications restarted;  // the list lives in the data folder
    ASSERT_EQ(restarted.Notifications().size(), 2u);
    EXPECT_EQ(restarted.Notifications()[0].notification.title, "Gifts!");
    EXPECT_EQ(restarted.Notifications()[0].notification.largeIcon, "icon_0");
    EXPECT_EQ(restarted.Channels().at(0).importance, 4);
    // 120 seconds pass the one-minute entry but not the 48-hour one, so cancelling the displayed
    // ones leaves one.
    engine::Clock::Advance(120.0);  // the one-minute notification has been shown
    restarted.CancelAllDisplayedNotifications();
    ASSERT_EQ(restarted.Notifications().size(), 1u);
    // Ids go on from the saved count even though entry 2 is gone, so an old id is not given to a
    // new notification.
    EXPECT_EQ(restarted.SendNotification({"x", "y", "", "", engine::Clock::Now()}, "welcomeBack_channel"), 3);
    restarted.CancelAllNotifications();
    // Read through a new instance, which shows that the cancel reached the saved list as well as
    // memory.
    EXPECT_TRUE(LocalNotifications().Notifications().empty());

    engine::DataFolder::WriteText("notifications.json", "{broken");
    EXPECT_TRUE(LocalNotifications().Notifications().empty());
    EXPECT_EQ(log->Count("LocalNotifications: notifications.json is unreadable (malformed), moved to "), 1);
    EXPECT_EQ(engine::DataFolder::ReadText("notifications.json.corrupt").value_or(""), "{broken");
}

TEST_F(DeviceAndMessagesTest, NotificationPermissionByApiLevel) {
    // Android asks for this permission at run time from API level 33 on, so at level 30 it counts
    // as granted even with the setting "denied".
    LocalNotifications old(NotificationSettings{30, "denied", false});
    EXPECT_TRUE(old.HasUserAuthorizedPermission("android.permission.POST_NOTIFICATIONS"));
    LocalNotifications asks(NotificationSettings{33, "ask", true});
    EXPECT_FALSE(asks.HasUserAuthorizedPermission("android.permission.POST_NOTIFICATIONS"));
    bool granted = false;
    // The answer comes through the callback by the next Step, and the permission check agrees with
    // it from then on.
    asks.RequestUserPermission("android.permission.POST_NOTIFICATIONS", [&](bool g) { granted = g; });
    Step();
    EXPECT_TRUE(granted);
    EXPECT_TRUE(asks.HasUserAuthorizedPermission("android.permission.POST_NOTIFICATIONS"));
}

TEST_F(DeviceAndMessagesTest, DeepLinksFromCommandLineSettingsAndRunTime) {
    EXPECT_EQ(FindDeepLinkArgument({"sandlow", "--deeplink", "sandlow://open?mission_pass"}).value_or(""),
              "sandlow://open?mission_pass");
    EXPECT_EQ(FindDeepLinkArgument({"sandlow", "--deeplink=x?y"}).value_or(""), "x?y");
    // The flag without a value gives no link instead of reading past the end of the arguments.
    EXPECT_FALSE(FindDeepLinkArgument({"sandlow", "--deeplink"}));

    // Set before the port is asked for the service, so the launch link is there from the start
    // without an event.
    ServiceSettings::Override("deepLinks", {{"launchUrl", "sandlow://open?general_weekly_challenge"}});
    auto& links = ServicePort<IDeepLinks>::Get();
    EXPECT_EQ(links.absoluteURL(), "sandlow://open?general_weekly_challenge");
    std::vector<std::string> got;
    links.deepLinkActivated.Subscribe([&](std::string url) { got.push_back(url); });
    links.Deliver("sandlow://open?mission_pass");
    // An empty link is dropped: it raises no event and does not overwrite absoluteURL, which still
    // holds the mission link below.
    links.Deliver("");
    // Deliver only queues the link for subscribers; they hear of it on the next Step.
    EXPECT_TRUE(got.empty());
    Step();
    EXPECT_EQ(got, (std::vector<std::string>{"sandlow://open?mission_pass"}));
    EXPECT_EQ(links.absoluteURL(), "sandlow://open?mission_pass");
}

TEST_F(DeviceAndMessagesTest, PushTokenAndMessagesArriveOnMainThread) {
    ServiceSettings::Override("push",
                              {{"tokenDelaySeconds", 0.1},
                               {"messages", {{{"from", "sender-1"}, {"data", {{"k", "v"}}}, {"delaySeconds", 0.5}}}}});
    auto& push = static_cast<LocalPushMessaging&>(ServicePort<IPushMessaging>::Get());
    std::string token;
    std::vector<PushMessage> messages;
    // Both handlers are in place before Initialize starts the delays, so neither event can be
    // missed.
    push.tokenReceived.Subscribe([&](std::string t) { token = t; });
    push.messageReceived.Subscribe([&](PushMessage m) { messages.push_back(m); });
    push.Initialize();
    // 0.7 seconds cover both delays, even if the message's 0.5 were counted after the token's 0.1.
    AdvanceSeconds(0.7f);
    EXPECT_EQ(token, push.token());
    EXPECT_EQ(token.size(), 72u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, "sender-1");
    EXPECT_EQ(messages[0].data.at("k"), "v");
    // The token identifies the device to the push service, so it must not reach the log.
    EXPECT_FALSE(log->Contains(token));

    auto& crash = static_cast<LocalCrashReports&>(ServicePort<ICrashReports>::Get());
    crash.Initialize();
    crash.RecordException("NullReference", "boom");
    EXPECT_EQ(crash.Reports().back().text, "NullReference: boom");
}

TEST_F(DeviceAndMessagesTest, DeviceIdIsKeptAndFieldsCanBeSet) {
    std::string id = ServicePort<IDeviceInfo>::Get().Info().uniqueDeviceId;
    // A UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36u);
    // A separate instance gives the same id, so it comes from storage and not from the object.
    EXPECT_EQ(LocalDeviceInfo().Info().uniqueDeviceId, id);
    engine::DataFolder::WriteText("device_id", "../../etc/passwd\n");  // not an id: replaced
    std::string fresh = LocalDeviceInfo().Info().uniqueDeviceId;
    EXPECT_NE(fresh, id);
    EXPECT_EQ(fresh.size(), 36u);

    ServiceSettings::Override("device", {{"operatingSystem", "Android OS 13 / API-33 (TP1A)"}, {"versionCode", 77}});
    // Made after the override so that it picks it up; fields not named there keep their defaults,
    // such as the iOS build number "0".
    LocalDeviceInfo set;
    EXPECT_EQ(set.Info().operatingSystem, "Android OS 13 / API-33 (TP1A)");
    EXPECT_EQ(set.Info().versionCode, 77);
    EXPECT_EQ(set.Info().iosBuildNumber, "0");
    EXPECT_FALSE(set.Info().deviceModel.empty());

    // The locale splits at the underscore into language and region, and what follows a dot or an @
    // is dropped: "pt_BR@x" becomes "pt-BR".
    EXPECT_EQ(LocalDeviceInfo::LanguageName("de_DE.UTF-8"), "German");
    EXPECT_EQ(LocalDeviceInfo::RegionCode("de_DE.UTF-8"), "DE");
    EXPECT_EQ(LocalDeviceInfo::CultureName("pt_BR@x"), "pt-BR");
    // The "C" locale names no language or region, so English and US stand in, with or without an
    // encoding suffix.
    EXPECT_EQ(LocalDeviceInfo::LanguageName("C"), "English");
    EXPECT_EQ(LocalDeviceInfo::RegionCode("C.UTF-8"), "US");
}

}  // namespace
}  // namespace services

#include "services/device/clipboard.h"

namespace services {
namespace {

TEST(ClipboardTest, KeepsTextAndKeyboardSessionsEndOnceEach) {
    LocalClipboard clip;
    clip.SetText("Player ID: Not set!");
    EXPECT_EQ(clip.GetText(), "Player ID: Not set!");

    LocalScreenKeyboard kb;
    auto first = kb.Open("", KeyboardType::Default, false, false, false);
    // In UTF-8 the ë takes two bytes. The text goes from "Tëam" to "Tëa", "Të" and then "T";
    // removing single bytes would leave half a character behind.
    kb.Type("Tëam");
    kb.Backspace();
    EXPECT_EQ(first->text, "Tëa");
    kb.Backspace();
    kb.Backspace();  // removes the whole two-byte character
    EXPECT_EQ(first->text, "T");
    // Only one session is open at a time: opening another cancels the unfinished one, whose text
    // and status its holder can still read.
    auto second = kb.Open("", KeyboardType::Default, false, false, false);
    EXPECT_EQ(first->status, KeyboardStatus::Canceled);
    // The line break ends the session at once, so "cd" is not added and no session is current
    // afterwards.
    kb.Type("ab\ncd");  // single line: Enter submits
    EXPECT_TRUE(second->done());
    EXPECT_EQ(second->text, "ab");
    EXPECT_FALSE(kb.Current());
}

}  // namespace
}  // namespace services
