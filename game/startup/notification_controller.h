#pragma once
// `NotificationController`: the device's local notifications. Every run starts by cancelling what the previous run
// scheduled; the first trip to the background schedules four welcome-back reminders (+48 h, +168 h, +336 h,
// +720 h) and, when the player has no life and no unlimited lives, a hearts-full reminder (+150 min); later trips
// in the same run hand the same records (their first fire times) to the service again under their ids.
//
// Contract:
// - Channels "welcomeBack_channel" and "fullHeart_channel" (importance 4) are registered when the manager wakes.
// - Fire times are the device's local time at the first schedule plus the offset; every reminder has the app's
//   default small icon and the large icon "icon_0".
// - Mended: "LastTimeOpenGame" is written in the invariant round-trip form ("o"), which reads back under any
//   culture (the welcome-back gift still reads the texts older runs wrote in the device culture).
#include <array>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/time/date_time.h"
#include "game/core/singletons/mono_singleton.h"
#include "services/notifications/notifications.h"

namespace game {

class NotificationController : public MonoSingleton<NotificationController> {
  public:
    static constexpr const char* kWelcomeBackChannel = "welcomeBack_channel";
    static constexpr const char* kFullHeartChannel = "fullHeart_channel";
    static constexpr const char* kLargeIcon = "icon_0";
    static constexpr int kFullHeartMinutes = 150;
    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

    bool _isHaveRunRequest = false;
    bool _isHaveSetNotificationHeart = false;
    bool _isHaveSetNotification = false;
    std::array<int, 4> identifierList{};
    std::array<services::LocalNotification, 4> iNotifications{};
    int heartIdentifier = -1;
    services::LocalNotification heartNotification;

    // Once per run: asks for the notification permission, then starts push messaging (no caller in the game).
    void RequestAuthorization();
    void CancelAllNotifications();

    // The text the game stores for `time`.
    static std::string WriteLastTimeOpenGame(const engine::DateTime& time);

    void Awake() override;
    void OnApplicationPause(bool pause) override;

  private:
    void ScheduleFirst();
    void Resubmit();
    engine::Routine C_RequestAuthorization();
};

}  // namespace game
