// Deep links (feature names, pending features, bad links) and the local notifications' schedule.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/time/clock.h"
#include "engine/time/culture.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/home/screen/home_deeplink_port.h"
#include "game/startup/deeplink_manager.h"
#include "game/startup/notification_controller.h"
#include "services/core/service_port.h"
#include "services/deeplinks/deep_links.h"
#include "services/notifications/local_notifications.h"
#include "temp_folder.h"
#include "test_engine.h"
#include "tests/support/weekly_season.h"

namespace game::test {
namespace {

using engine::GameObject;

// Sends links to the deep link manager and pauses the notification controller, then checks which
// features were called or marked and which reminders were scheduled. Links reach the manager
// directly or through the bound link service, and a handler registers the features that it may
// call. For notifications, a fixed clock and an in-memory service let fire times be compared
// exactly. The service has to be bound before a controller is created, and trips to the background
// are played by calling the pause method.
class DeeplinkTest : public engine::TestEngine {
  protected:
    // A handler whose features record their calls.
    struct Recording : DeeplinkGameHandler {
        // Points to the fixture's list, which the handler does not own.
        std::vector<std::string>* calls;
        explicit Recording(std::vector<std::string>* c) : calls(c) {}
        // Both features append their own name, so the list shows which one was called and in what
        // order.
        void RegisterFeatures() override {
            for (const char* name : {"mission_pass", "general_weekly_challenge"})
                RegisterFeature(name, [this](const std::string& n) { calls->push_back(n); });
        }
    };
    std::vector<std::string> calls;
};

// No question mark at all gives no feature, while one with nothing after it gives an empty name.
// In "open?general_weekly_challenge?token=abc" the name ends at the second mark, so the token is
// no part of it.
TEST_F(DeeplinkTest, TheFeatureIsTheTextBetweenTheFirstAndTheSecondQuestionMark) {
    struct Case {
        const char* url;
        std::optional<std::string> feature;
    } cases[] = {
        {"sandlow://open?mission_pass", "mission_pass"},
        {"sandlow://open?general_weekly_challenge?token=abc", "general_weekly_challenge"},
        {"sandlow://open", std::nullopt},
        {"sandlow://open?", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DeeplinkManager::FeatureName(c.url), c.feature) << c.url;
}

TEST_F(DeeplinkTest, LinksMarkTheirFeatureAndCallItBadLinksAreIgnoredAndNoLinkIsLogged) {
    DeeplinkManager::Init(std::make_shared<Recording>(&calls));
    // Its list is null, so if this handler replaced the first, the next link would write through a
    // null pointer.
    DeeplinkManager::Init(std::make_shared<Recording>(nullptr));  // a second handler is not taken
    DeeplinkManager* receiver = DeeplinkManager::instance();
    ASSERT_NE(receiver, nullptr);
    receiver->OnDeepLinkActivated("sandlow://open?mission_pass?secret_token_123");
    EXPECT_EQ(calls, std::vector<std::string>{"mission_pass"});
    EXPECT_TRUE(DeeplinkManager::IsActiveFeature("mission_pass"));
    // The log names the feature alone, without the rest of the link.
    EXPECT_EQ(log->Count("[DeeplinkManager] Invoke action with feature name: mission_pass"), 1);

    // One link for each reason to refuse: empty, too long, broken bytes, unknown feature, no
    // feature. The long one ends in a registered feature, so it has to be its length of 5013
    // characters that stops it.
    const std::string bad[] = {"", std::string(5000, 'a') + "?mission_pass", "sandlow://open?\xff\xfe",
                               "sandlow://open?no_such_feature", "sandlow://open"};
    for (const std::string& url : bad) receiver->OnDeepLinkActivated(url);
    // The single call is the good link's from above.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(log->Count("not UTF-8"), 1);
    EXPECT_EQ(log->Count("Ignored the unregistered feature no_such_feature"), 1);
    EXPECT_EQ(log->Count("secret_token_123"), 0);  // links can carry tokens: never logged whole
    EXPECT_EQ(log->Count("sandlow://"), 0);
}

TEST_F(DeeplinkTest, TheLaunchLinkIsHandledAtStartAndALinkArrivingLaterToo) {
    // The launch link is in place before the manager is created, as when a link starts the game.
    services::ServicePort<services::IDeepLinks>::Get().SetLaunchUrl("sandlow://x?general_weekly_challenge");
    DeeplinkManager::Init(std::make_shared<Recording>(&calls));
    // Handling waits for the receiver's start, so some frames have to pass before the call is
    // checked.
    Step(2);
    EXPECT_EQ(calls, std::vector<std::string>{"general_weekly_challenge"});
    services::ServicePort<services::IDeepLinks>::Get().Deliver("sandlow://x?mission_pass");
    Step(2);
    // The launch link was called once and not again when the second link came.
    EXPECT_EQ(calls, (std::vector<std::string>{"general_weekly_challenge", "mission_pass"}));
    // The latest link replaces the launch link here.
    EXPECT_EQ(DeeplinkManager::instance()->deeplinkURL, "sandlow://x?mission_pass");
}

// Uses the game's own handler. The mark exists so that the home screen can act later, so it has to
// survive while the feature is missing and must go once the feature has had its chance.
TEST_F(DeeplinkTest, ALinkStaysPendingOnlyUntilItsFeatureExists) {
    DeeplinkManager::Init(std::make_shared<CustomDeeplinkHandler>());
    // Before the weekly challenge exists (a launch link): the mark stays for the home queue.
    DeeplinkManager::instance()->OnDeepLinkActivated("sandlow://x?general_weekly_challenge");
    EXPECT_TRUE(DeeplinkManager::IsActiveFeature("general_weekly_challenge"));
    // The home queue reads and clears it through its port.
    EXPECT_TRUE(HomeDeeplinkPort::Get().IsActiveFeature("general_weekly_challenge"));
    // Clearing goes through the port and is seen in the manager, so both work on the same marks.
    HomeDeeplinkPort::Get().Deactivate("general_weekly_challenge");
    EXPECT_FALSE(DeeplinkManager::IsActiveFeature("general_weekly_challenge"));

    // With the challenge running but no home view shown (a level is played): nothing shows and the mark is cleared.
    ASSERT_TRUE(testsupport::StartWeeklySeason()->IsInWeeklyChallenge());
    // The same link as before, now with a running challenge: its action runs at once and leaves
    // nothing pending.
    DeeplinkManager::instance()->OnDeepLinkActivated("sandlow://x?general_weekly_challenge");
    EXPECT_FALSE(DeeplinkManager::IsActiveFeature("general_weekly_challenge"));
}

// ---- notifications ----

class NotificationTest : public engine::TestEngine {
  protected:
    // The clock stands still at 10:00 local time, so expected times can be computed from it. The
    // service is bound here, before any test makes a controller.
    void SetUp() override {
        TestEngine::SetUp();
        data_ = std::make_unique<testing_support::TempDataFolder>();
        engine::Clock::Set(engine::DateTime(2026, 12, 27, 10, 0, 0, 0, engine::DateTimeKind::Local));
        service_ = std::make_shared<services::LocalNotifications>();
        services::ServicePort<services::ILocalNotifications>::Bind(service_);
    }
    // The data folder goes last, so it still exists while the engine shuts down.
    void TearDown() override {
        engine::Clock::UseSystem();
        TestEngine::TearDown();
        data_.reset();
    }
    // Creating the component is what cancels old reminders, so a test sets up leftovers and lives
    // before calling this.
    NotificationController* Make() {
        return GameObject::Create("Notifications")->AddComponent<NotificationController>();
    }
    // Returns copies, so a list taken earlier does not follow later changes in the service.
    std::vector<services::ScheduledNotification> On(const std::string& channel) const {
        std::vector<services::ScheduledNotification> out;
        for (auto& n : service_->Notifications())
            if (n.channelId == channel) out.push_back(n);
        return out;
    }
    // Shared with the port. The fixture keeps its own hold on it, so the service can be read and
    // bound again after the engine is reset.
    std::shared_ptr<services::LocalNotifications> service_;
    std::unique_ptr<testing_support::TempDataFolder> data_;
};

TEST_F(NotificationTest, TheFirstTripToTheBackgroundSchedulesFourRemindersAndLaterTripsKeepTheirTimes) {
    // Plays the state left by an earlier run: a channel and a reminder that has not fired yet.
    service_->RegisterNotificationChannel({"welcomeBack_channel", "x", "x", 4});
    service_->SendNotification({"old", "left by the last run", "", "", engine::Clock::Now().AddHours(1)},
                               "welcomeBack_channel");
    Heart::SetLive(3);
    NotificationController* n = Make();
    EXPECT_TRUE(service_->Notifications().empty());  // the last run's reminders are cancelled
    // Two channels in total, counting the one registered above.
    EXPECT_EQ(service_->Channels().size(), 2u);

    n->OnApplicationPause(true);
    auto welcome = On("welcomeBack_channel");
    ASSERT_EQ(welcome.size(), 4u);
    // Two, seven, fourteen and thirty days after the first trip.
    const double hours[] = {48, 168, 336, 720};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(welcome[i].notification.fireTime, engine::Clock::Now().AddHours(hours[i]));
        EXPECT_EQ(welcome[i].notification.largeIcon, "icon_0");
    }
    EXPECT_EQ(welcome[0].notification.title, "Your GIFTS are ready to collect!");
    EXPECT_TRUE(On("fullHeart_channel").empty());  // three lives left

    // Ten minutes pass, so a reminder computed again would be off by 600 seconds.
    engine::Clock::Advance(600);
    Heart::SetLive(0);
    n->OnApplicationPause(false);
    n->OnApplicationPause(true);
    welcome = On("welcomeBack_channel");
    ASSERT_EQ(welcome.size(), 4u);
    // The first trip was at 10:00 and the clock now says 10:10. The reminder still fires 48 hours
    // after 10:00, and there are four of them, not eight.
    EXPECT_EQ(welcome[0].notification.fireTime, engine::Clock::Now().AddSeconds(-600).AddHours(48));
    EXPECT_TRUE(On("fullHeart_channel").empty());  // decided at the first trip only
}

TEST_F(NotificationTest, NoLifeLeftSchedulesTheHeartsFullReminderUnlessLivesAreUnlimited) {
    // Two passes with no lives left, which differ in the unlimited time alone.
    for (bool unlimited : {false, true}) {
        // Starts each pass as a new run, because the schedule is decided at the first trip. The
        // clock and the service are then set again for the new engine.
        engine::Engine::Reset();
        engine::Clock::Set(engine::DateTime(2026, 12, 27, 10, 0, 0, 0, engine::DateTimeKind::Local));
        services::ServicePort<services::ILocalNotifications>::Bind(service_);
        Heart::SetLive(0);
        if (unlimited) Heart::IncreaseUnlimitHeartTime(engine::TimeSpan::FromMinutes(30));
        Make()->OnApplicationPause(true);
        auto hearts = On("fullHeart_channel");
        EXPECT_EQ(hearts.size(), unlimited ? 0u : 1u) << unlimited;
        if (!unlimited) {
            // 150 minutes after the trip, so at 12:30 for a trip at 10:00.
            EXPECT_EQ(hearts[0].notification.fireTime, engine::Clock::Now().AddMinutes(150));
        }
        // Unlimited time left over would suppress the reminder in whatever runs next.
        Heart::ClearUnlimitHeartTime();
    }
}

TEST_F(NotificationTest, LastTimeOpenGameIsWrittenInARoundTripFormThatAnyCultureReadsBack) {
    Make()->OnApplicationPause(true);
    const std::string text = GameData::GetLastTimeOpenGame();
    // The year comes first and a "T" follows the date, so day and month cannot be swapped when it
    // is read.
    EXPECT_EQ(text.substr(0, 11), "2026-12-27T");
    engine::DateTime back;
    ASSERT_TRUE(engine::DateTime::TryParseExact(text, "o", back, engine::DateTimeStyles::RoundtripKind));
    // Compared in universal time, so the two values match as moments even if their kinds differ.
    EXPECT_EQ(back.ToUniversalTime(), engine::Clock::Now().ToUniversalTime());
    // The second reading gets no format and uses the invariant culture, so the text must be clear
    // without knowing how it was written.
    ASSERT_TRUE(engine::DateTime::TryParse(text, back, engine::DateTimeStyles::None, engine::Culture::Invariant()));
    EXPECT_EQ(back.ToUniversalTime(), engine::Clock::Now().ToUniversalTime());
}

}  // namespace
}  // namespace game::test
