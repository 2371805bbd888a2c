#pragma once
// The local notifications stand-in (see notifications.h for the contract).
#include "services/notifications/notifications.h"

namespace services {

struct NotificationSettings {
    int apiLevel = 33;
    std::string permission = "ask";
    bool answer = true;
    static const engine::RecordFields<NotificationSettings>& Fields();
};

class LocalNotifications : public ILocalNotifications {
  public:
    LocalNotifications();
    explicit LocalNotifications(NotificationSettings settings);

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                     const std::string& channelId) override;
    void CancelAllDisplayedNotifications() override;
    void CancelAllScheduledNotifications() override;
    std::vector<NotificationChannel> Channels() const override { return state_.channels; }
    std::vector<ScheduledNotification> Notifications() const override { return state_.notifications; }
    int ApiLevel() const override { return settings_.apiLevel; }
    bool HasUserAuthorizedPermission(const std::string& permission) const override;
    void RequestUserPermission(const std::string& permission, std::function<void(bool)> done) override;

    // True when the notification's fire time has passed.
    static bool IsDisplayed(const ScheduledNotification& n);
    int PermissionRequests() const { return requests_; }

    // The file's content.
    struct State {
        int nextId = 1;
        std::vector<NotificationChannel> channels;
        std::vector<ScheduledNotification> notifications;
        static const engine::RecordFields<State>& Fields();
    };

  private:
    bool HasChannel(const std::string& id) const;
    void Save() const;

    NotificationSettings settings_;
    State state_;
    bool granted_ = false;
    int requests_ = 0;
};

}  // namespace services
