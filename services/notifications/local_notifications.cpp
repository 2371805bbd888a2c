/*
 * Keeps channels and scheduled notifications in one State record that mirrors notifications.json.
 * The constructor loads it, and each method that changes it writes the whole record back through
 * Save. Sending and updating need a channel registered beforehand. Whether a notification is
 * pending or displayed is not stored but worked out from its fire time and the clock, and the two
 * cancel methods split the list by that test. Permission is simulated from the settings and kept
 * apart from the saved state.
 */
#include "services/notifications/local_notifications.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/time/clock.h"
#include "services/core/delayed_calls.h"
#include "services/core/service_settings.h"

namespace services {

const engine::RecordFields<NotificationChannel>& NotificationChannel::Fields() {
    static const engine::RecordFields<NotificationChannel> f{
        engine::Field("id", &NotificationChannel::id), engine::Field("name", &NotificationChannel::name),
        engine::Field("description", &NotificationChannel::description),
        engine::Field("importance", &NotificationChannel::importance)};
    return f;
}

const engine::RecordFields<LocalNotification>& LocalNotification::Fields() {
    static const engine::RecordFields<LocalNotification> f{engine::Field("title", &LocalNotification::title),
                                                           engine::Field("text", &LocalNotification::text),
                                                           engine::Field("smallIcon", &LocalNotification::smallIcon),
                                                           engine::Field("largeIcon", &LocalNotification::largeIcon),
                                                           engine::Field("fireTime", &LocalNotification::fireTime)};
    return f;
}

const engine::RecordFields<ScheduledNotification>& ScheduledNotification::Fields() {
    static const engine::RecordFields<ScheduledNotification> f{
        engine::Field("id", &ScheduledNotification::id), engine::Field("channelId", &ScheduledNotification::channelId),
        engine::Field("notification", &ScheduledNotification::notification)};
    return f;
}

// These are the fields that last across runs. The permission answer and the request count are not
// among them.
const engine::RecordFields<LocalNotifications::State>& LocalNotifications::State::Fields() {
    static const engine::RecordFields<State> f{engine::Field("nextId", &State::nextId),
                                               engine::Field("channels", &State::channels),
                                               engine::Field("notifications", &State::notifications)};
    return f;
}

const engine::RecordFields<NotificationSettings>& NotificationSettings::Fields() {
    static const engine::RecordFields<NotificationSettings> f{
        engine::Field("apiLevel", &NotificationSettings::apiLevel),
        engine::Field("permission", &NotificationSettings::permission),
        engine::Field("answer", &NotificationSettings::answer)};
    return f;
}

std::shared_ptr<ILocalNotifications> ILocalNotifications::CreateLocal() {
    return std::make_shared<LocalNotifications>();
}

LocalNotifications::LocalNotifications()
    : LocalNotifications(ServiceSettings::Read<NotificationSettings>("notifications")) {}

// Permission starts as granted only for the exact setting "granted"; any other text starts without
// it.
LocalNotifications::LocalNotifications(NotificationSettings settings) : settings_(std::move(settings)) {
    granted_ = settings_.permission == "granted";
    constexpr const char* kKept = "starting with no scheduled notifications";
    engine::KeptFile file =
        engine::DataFolder::ReadKept("notifications.json", 1024 * 1024, "LocalNotifications", kKept);
    // When nothing could be read, state_ keeps its defaults and the service starts empty.
    if (file.Read()) {
        // The text is parsed into a separate value, so a malformed file cannot leave state_ half
        // filled. That file is set aside because the next Save writes to the same name.
        auto state = engine::Json::FromJson<State>(file.text);
        if (state)
            state_ = std::move(*state);
        else
            engine::DataFolder::SetAside("notifications.json", "LocalNotifications", "malformed", kKept);
    }
}

void LocalNotifications::Save() const {
    engine::DataFolder::WriteText("notifications.json", engine::Json::ToJson(state_, true));
}

bool LocalNotifications::HasChannel(const std::string& id) const {
    return std::any_of(state_.channels.begin(), state_.channels.end(), [&](auto& c) { return c.id == id; });
}

// Registering an id again replaces the channel in its place, so ids stay unique and the order does
// not change. Notifications refer to a channel by id and are not touched.
void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    auto it = std::find_if(state_.channels.begin(), state_.channels.end(), [&](auto& c) { return c.id == channel.id; });
    if (it != state_.channels.end())
        *it = channel;
    else
        state_.channels.push_back(channel);
    Save();
}

// Returns the new notification's id, or -1 for an unknown channel, in which case nothing is stored
// and no id is used up.
int LocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    if (!HasChannel(channelId)) {
        engine::Log::Warning("LocalNotifications: unknown channel " + channelId);
        return -1;
    }
    // nextId is saved together with the list, so the numbering goes on from there in the next run.
    int id = state_.nextId++;
    state_.notifications.push_back({id, channelId, notification});
    Save();
    return id;
}

// Replaces the notification with this id, or adds it under that id when none is there, for example
// after it was cancelled. An unknown channel leaves the old entry as it was.
void LocalNotifications::UpdateScheduledNotification(int id, const LocalNotification& notification,
                                                     const std::string& channelId) {
    if (!HasChannel(channelId)) {
        engine::Log::Warning("LocalNotifications: unknown channel " + channelId);
        return;
    }
    auto& list = state_.notifications;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& n) { return n.id == id; });
    if (it != list.end())
        *it = {id, channelId, notification};
    else
        list.push_back({id, channelId, notification});
    // Keeps later ids clear of one chosen by the caller. With nextId 3, updating id 7 moves it to
    // 8; with nextId 5, updating id 2 leaves it at 5.
    state_.nextId = std::max(state_.nextId, id + 1);
    Save();
}

// Both times are compared in UTC, so a local fire time is converted first. A notification due
// exactly now counts as displayed.
bool LocalNotifications::IsDisplayed(const ScheduledNotification& n) {
    return n.notification.fireTime.ToUniversalTime().Ticks() <= engine::Clock::UtcNow().Ticks();
}

// Removes those whose fire time has come; the ones still ahead keep their order.
void LocalNotifications::CancelAllDisplayedNotifications() {
    auto& list = state_.notifications;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& n) { return IsDisplayed(n); }), list.end());
    Save();
}

// The exact opposite test to the method above, so calling both at the same moment empties the
// list. Channels and nextId stay.
void LocalNotifications::CancelAllScheduledNotifications() {
    auto& list = state_.notifications;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& n) { return !IsDisplayed(n); }), list.end());
    Save();
}

// Below API level 33 the answer is yes whatever granted_ holds; from 33 on, granted_ decides. The
// permission's name plays no part.
bool LocalNotifications::HasUserAuthorizedPermission(const std::string&) const {
    return settings_.apiLevel < 33 || granted_;
}

void LocalNotifications::RequestUserPermission(const std::string& permission, std::function<void(bool)> done) {
    ++requests_;
    bool result = HasUserAuthorizedPermission(permission);
    // The configured answer is used only if permission is still missing and the setting is "ask".
    // It is kept in granted_, so a yes holds for later checks on this object, while a no lets the
    // next request ask again. With other settings a missing permission stays refused.
    if (!result && settings_.permission == "ask") granted_ = result = settings_.answer;
    // The answer goes through DelayedCalls even when it is already known, so the caller gets it
    // the same way in every case. The callback may be empty.
    DelayedCalls::After(0, [done, result] {
        if (done) done(result);
    });
}

}  // namespace services
