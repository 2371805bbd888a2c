/*
 * Drives the device's reminders from two application events: waking registers the channels and
 * clears old schedules, and going to the background sends or refreshes the reminders. The first
 * pause builds the records and keeps them beside the ids the service returned; later pauses pass
 * those stored pairs back. Two flags carry this state between pauses. Channels have to be
 * registered before the first send, and ids filled before an update. The permission request is a
 * separate path that ends by starting push messaging.
 */
#include "game/startup/notification_controller.h"

#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "engine/time/culture.h"
#include "game/analytics/firebase_messaging.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "services/core/service_port.h"

namespace game {
namespace {

services::ILocalNotifications& Service() { return services::ServicePort<services::ILocalNotifications>::Get(); }

struct Reminder {
    double hours;
    const char* title;
    const char* text;
};

// The welcome-back reminders, in schedule order.
constexpr Reminder kWelcomeBack[4] = {
    {48, "Your GIFTS are ready to collect!", "What will you spend them on? Come back to Varnolt!"},
    {168, "You\u2019re lucky. A daily gift awaits!",
     "Seven days have passed since your last visit! We've got something awesome waiting for you!"},
    {336, "Varnolt is calling your name!", "You have pending an incredible gift package. Enter now and claim them!"},
    {720, "Do you have 5 minutes?", "Log in to the game to get your daily prize. What will it be this time?"},
};

services::LocalNotification Make(const char* title, const char* text, const engine::DateTime& fireTime) {
    services::LocalNotification n;
    n.title = title;
    n.text = text;
    n.smallIcon = "";
    n.largeIcon = NotificationController::kLargeIcon;
    n.fireTime = fireTime;
    return n;
}

}  // namespace

void NotificationController::Awake() {
    services::ILocalNotifications& service = Service();
    service.RegisterNotificationChannel(
        {kWelcomeBackChannel, "WelcomeBackChannel", "For welcome back notifications", 4});
    service.RegisterNotificationChannel({kFullHeartChannel, "fullHeartChannel", "For full heart notifications", 4});
    CancelAllNotifications();
}

// Clears the service's side only: the flags, ids and records here stay as they are, so a later
// pause in the same run still takes the `Resubmit` path.
void NotificationController::CancelAllNotifications() { Service().CancelAllNotifications(); }

void NotificationController::OnApplicationPause(bool pause) {
    if (!pause) return;
    if (!_isHaveSetNotification)
        ScheduleFirst();
    else
        Resubmit();
}

void NotificationController::ScheduleFirst() {
    GameData::SetLastTimeOpenGame(WriteLastTimeOpenGame(WeeklyChallenge::RealTimeManager::GetRealCurrentTime()));
    const engine::DateTime now = engine::Clock::Now();
    // Slot `i` ties a text, its record and its id together, and `Resubmit` relies on that pairing.
    // The four times count from one `now`, so slot 0 fires 48 hours, or two days, after this
    // pause.
    for (size_t i = 0; i < 4; ++i) {
        iNotifications[i] = Make(kWelcomeBack[i].title, kWelcomeBack[i].text, now.AddHours(kWelcomeBack[i].hours));
        identifierList[i] = Service().SendNotification(iNotifications[i], kWelcomeBackChannel);
    }
    // Decided at the first pause only. When the test fails the flag stays false, which keeps
    // `Resubmit` from using a `heartIdentifier` that is still -1.
    if (Heart::GetHeart() == 0 && !Heart::isUnlimitHeartTime()) {
        heartNotification = Make("Woohoo! Your hearts are full!", "Return to enjoy more of Varnolt!",
                                 now.AddMinutes(kFullHeartMinutes));
        heartIdentifier = Service().SendNotification(heartNotification, kFullHeartChannel);
        _isHaveSetNotificationHeart = true;
    }
    _isHaveSetNotification = true;
}

void NotificationController::Resubmit() {
    for (size_t i = 0; i < 4; ++i)
        Service().UpdateScheduledNotification(identifierList[i], iNotifications[i], kWelcomeBackChannel);
    if (_isHaveSetNotificationHeart)
        Service().UpdateScheduledNotification(heartIdentifier, heartNotification, kFullHeartChannel);
}

void NotificationController::RequestAuthorization() {
    if (_isHaveRunRequest) return;
    // Set before the routine starts, so a second call returns at once even while the player is
    // still answering.
    _isHaveRunRequest = true;
    StartRoutine(C_RequestAuthorization());
}

engine::Routine NotificationController::C_RequestAuthorization() {
    services::ILocalNotifications& service = Service();
    if (service.ApiLevel() >= 33 && !service.HasUserAuthorizedPermission(kPostNotifications)) {
        bool answered = false;
        // The callback ignores the granted value and only ends the wait, so messaging starts after
        // a refusal too.
        service.RequestUserPermission(kPostNotifications, [&answered](bool) { answered = true; });
        co_await engine::Wait::Until([&answered] { return answered; });
    }
    FirebaseMessaging::Init();
}

std::string NotificationController::WriteLastTimeOpenGame(const engine::DateTime& time) {
    return time.ToString("o", engine::Culture::Invariant());
}

}  // namespace game
