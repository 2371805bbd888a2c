#pragma once
// Push messaging start-up: subscribes to the push service, asks for the notification permission on API level 33
// and above, and keeps the push token for the attribution service. The token is a secret: never logged.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "services/messaging/messaging.h"

namespace game {

class FirebaseMessaging : public engine::Component {
  public:
    void Start() override;
    // Subscribes the token and message handlers and asks for the notification permission when the system needs it.
    static void Init();
    // The API level in an operating-system description (three characters after its first hyphen), or none.
    static std::optional<int> ApiLevel(const std::string& operatingSystem);

    static inline std::string FirebaseMessagingToken;
    static engine::Event<std::string>& EventOnTokenReceived();
    static engine::Event<services::PushMessage>& EventOnMessageReceived();
};

}  // namespace game
