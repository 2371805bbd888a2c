/*
 * Wires push messaging to the game's own events once the analytics back end is up, then asks for
 * the notification permission where the system level calls for it. `Start` waits on
 * `FirebaseInstance`, `Init` forwards tokens and messages, and `ApiLevel` decides whether the
 * permission step runs.
 */
#include "game/analytics/firebase_messaging.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/core/services/firebase_instance.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"
#include "services/notifications/notifications.h"

namespace game {
namespace {
constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";
constexpr int kPermissionApiLevel = 33;
engine::StaticReset reset{[] {
    FirebaseMessaging::FirebaseMessagingToken.clear();
    FirebaseMessaging::EventOnTokenReceived().Clear();
    FirebaseMessaging::EventOnMessageReceived().Clear();
}};
}  // namespace

engine::Event<std::string>& FirebaseMessaging::EventOnTokenReceived() {
    static engine::Event<std::string> e;
    return e;
}
engine::Event<services::PushMessage>& FirebaseMessaging::EventOnMessageReceived() {
    static engine::Event<services::PushMessage> e;
    return e;
}

void FirebaseMessaging::Start() {
    FirebaseInstance::CheckAndTryInit([] { Init(); });
}

std::optional<int> FirebaseMessaging::ApiLevel(const std::string& os) {
    auto dash = os.find('-');
    if (dash == std::string::npos || dash + 1 >= os.size()) return std::nullopt;
    // A text such as "Android OS 14 / API-34 (X)" gives "34 " and so 34, as `stoi` stops at the
    // space. Characters that do not begin with a number make it throw, which ends as no level.
    std::string digits = os.substr(dash + 1, 3);
    try {
        size_t used = 0;
        int level = std::stoi(digits, &used);
        if (used == 0) return std::nullopt;
        return level;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void FirebaseMessaging::Init() {
    auto& push = services::ServicePort<services::IPushMessaging>::Get();
    // The handlers go in before `Initialize`, so a token delivered during that call is not missed.
    // Each run of `Init` subscribes again, so a second run would raise each token event twice.
    push.tokenReceived.Subscribe([](std::string token) {
        // Stored before the event is raised, so a listener that reads the static sees the new
        // token.
        FirebaseMessagingToken = token;
        engine::Log::Info("FirebaseMessaging: push token received");  // the token itself stays out of the log
        EventOnTokenReceived().Raise(token);
    });
    push.messageReceived.Subscribe([](services::PushMessage message) {
        engine::Log::Info("FirebaseMessaging: message from " + message.from);
        EventOnMessageReceived().Raise(message);
    });
    push.Initialize();
    auto level = ApiLevel(services::ServicePort<services::IDeviceInfo>::Get().Info().operatingSystem);
    // Without a readable level, as when the description has no hyphen, no permission is requested.
    if (!level) return;
    engine::Log::Info("Android SDK:" + std::to_string(*level));
    if (*level < kPermissionApiLevel) return;
    auto& notifications = services::ServicePort<services::ILocalNotifications>::Get();
    if (!notifications.HasUserAuthorizedPermission(kPostNotifications))
        notifications.RequestUserPermission(kPostNotifications, [](bool) {});
}

}  // namespace game
