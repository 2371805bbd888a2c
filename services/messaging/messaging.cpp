/*
 * Simulates push messaging with timers: Initialize schedules a token and the messages listed in
 * the settings. Both the token and the messages, including those given straight to Deliver, reach
 * listeners through the main-thread queue. The callbacks capture this and are wrapped in Guard
 * with lifetime_.
 */
#include "services/messaging/messaging.h"

#include "engine/core/dispatcher.h"
#include "services/core/delayed_calls.h"
#include "services/core/service_settings.h"
#include "services/core/stored_id.h"

namespace services {

const engine::RecordFields<PushMessage>& PushMessage::Fields() {
    static const engine::RecordFields<PushMessage> f{engine::Field("from", &PushMessage::from),
                                                     engine::Field("data", &PushMessage::data),
                                                     engine::Field("delaySeconds", &PushMessage::delaySeconds)};
    return f;
}

const engine::RecordFields<PushSettings>& PushSettings::Fields() {
    static const engine::RecordFields<PushSettings> f{
        engine::Field("tokenDelaySeconds", &PushSettings::tokenDelaySeconds),
        engine::Field("messages", &PushSettings::messages)};
    return f;
}

std::shared_ptr<ICrashReports> ICrashReports::CreateLocal() { return std::make_shared<LocalCrashReports>(); }
std::shared_ptr<IPushMessaging> IPushMessaging::CreateLocal() { return std::make_shared<LocalPushMessaging>(); }

LocalPushMessaging::LocalPushMessaging() : LocalPushMessaging(ServiceSettings::Read<PushSettings>("push")) {}

void LocalPushMessaging::Initialize() {
    // Without this check a second call would make another token and schedule every message again.
    if (initialized_) return;
    initialized_ = true;
    DelayedCalls::After(
        settings_.tokenDelaySeconds, Guard(lifetime_, [this] {
            // The token is stored before its event is queued, so token() already returns it when
            // listeners run.
            token_ = StoredId::NewUuid() + StoredId::NewUuid();
            engine::MainThreadQueue::I().Enqueue(Guard(lifetime_, [this] { tokenReceived.Raise(token_); }));
        }));
    // Each message is captured by copy because the callback runs after the loop has ended. The
    // delays all count from Initialize, not from one message to the next.
    for (const auto& m : settings_.messages)
        DelayedCalls::After(m.delaySeconds, Guard(lifetime_, [this, m] { Deliver(m); }));
}

void LocalPushMessaging::Deliver(const PushMessage& message) {
    engine::MainThreadQueue::I().Enqueue(Guard(lifetime_, [this, message] { messageReceived.Raise(message); }));
}

}  // namespace services
