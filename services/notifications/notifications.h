#pragma once
// Local notifications with channels, and the runtime notification permission.
//
// Contract (local stand-in):
// - Channels and scheduled notifications are kept in "notifications.json" in the data folder (written atomically
//   after every change), so the list survives restarts; a malformed file logs "LocalNotifications: cannot read
//   notifications.json" and starts empty.
// - `SendNotification` answers a new id (ids keep growing across runs); `UpdateScheduledNotification` replaces the
//   notification under an id (adding it when the id is unknown). A notification for a channel that is not
//   registered is refused with id -1 and the log line "LocalNotifications: unknown channel " + id.
// - A notification whose fire time has passed counts as displayed. `CancelAllDisplayedNotifications` removes
//   those, `CancelAllScheduledNotifications` the others, `CancelAllNotifications` both.
// - Permission: settings (services.json "notifications"): "apiLevel" (33), "permission" ("granted" | "denied" |
//   "ask": the request answers "answer", default true). Below API level 33 the permission counts as granted.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/time/date_time.h"

namespace services {

// A notification channel; importance 4 is high.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 4;
    static const engine::RecordFields<NotificationChannel>& Fields();
};

// One notification.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;  // "" = the app's default
    std::string largeIcon;
    engine::DateTime fireTime;  // device local time
    static const engine::RecordFields<LocalNotification>& Fields();
};

// A notification in the list with its id and channel.
struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
    static const engine::RecordFields<ScheduledNotification>& Fields();
};

class ILocalNotifications {
  public:
    virtual ~ILocalNotifications() = default;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                             const std::string& channelId) = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    void CancelAllNotifications() {
        CancelAllDisplayedNotifications();
        CancelAllScheduledNotifications();
    }
    virtual std::vector<NotificationChannel> Channels() const = 0;
    // Every notification in the list, displayed ones included, by id.
    virtual std::vector<ScheduledNotification> Notifications() const = 0;

    virtual int ApiLevel() const = 0;
    virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
    virtual void RequestUserPermission(const std::string& permission, std::function<void(bool)> done) = 0;

    static std::shared_ptr<ILocalNotifications> CreateLocal();
};

}  // namespace services
