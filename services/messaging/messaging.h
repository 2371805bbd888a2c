#pragma once
// Crash reports and push messaging.
//
// Contract (local stand-ins):
// - Crash reports are kept in memory (`Reports()`); nothing leaves the machine.
// - Push: `Initialize` makes a registration token (random, new each run, kept in memory only: it is a secret,
//   never logged or written) and raises `tokenReceived` on the main thread after "tokenDelaySeconds" (services.json
//   "push", default 0.5). `Deliver` hands a message over; "messages" in the settings (a list of {"from",
//   "data": {...}, "delaySeconds"}) are delivered by themselves after `Initialize`. Every notification is raised
//   on the main thread through the main-thread queue.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/io/json_record.h"
#include "services/core/lifetime.h"

namespace services {

// One recorded crash-report call.
struct CrashReport {
    std::string kind;  // "log", "exception", "key", "user"
    std::string text;
};

class ICrashReports {
  public:
    virtual ~ICrashReports() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void RecordException(const std::string& type, const std::string& message) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    static std::shared_ptr<ICrashReports> CreateLocal();
};

class LocalCrashReports : public ICrashReports {
  public:
    void Initialize() override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }
    void Log(const std::string& message) override { reports_.push_back({"log", message}); }
    void RecordException(const std::string& type, const std::string& message) override {
        reports_.push_back({"exception", type + ": " + message});
    }
    void SetCustomKey(const std::string& key, const std::string& value) override {
        reports_.push_back({"key", key + "=" + value});
    }
    void SetUserId(const std::string& id) override { reports_.push_back({"user", id}); }
    const std::vector<CrashReport>& Reports() const { return reports_; }

  private:
    bool initialized_ = false;
    std::vector<CrashReport> reports_;
};

// A received push message.
struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
    double delaySeconds = 0;  // settings only: when it arrives after Initialize
    static const engine::RecordFields<PushMessage>& Fields();
};

class IPushMessaging {
  public:
    virtual ~IPushMessaging() = default;
    virtual void Initialize() = 0;
    virtual void Deliver(const PushMessage& message) = 0;
    engine::Event<std::string> tokenReceived;
    engine::Event<PushMessage> messageReceived;
    static std::shared_ptr<IPushMessaging> CreateLocal();
};

struct PushSettings {
    double tokenDelaySeconds = 0.5;
    std::vector<PushMessage> messages;
    static const engine::RecordFields<PushSettings>& Fields();
};

class LocalPushMessaging : public IPushMessaging {
  public:
    LocalPushMessaging();
    explicit LocalPushMessaging(PushSettings settings) : settings_(std::move(settings)) {}
    void Initialize() override;
    void Deliver(const PushMessage& message) override;
    bool initialized() const { return initialized_; }
    // The token handed out (tests compare it with what the game stored).
    const std::string& token() const { return token_; }

  private:
    PushSettings settings_;
    bool initialized_ = false;
    std::string token_;
    Lifetime lifetime_;
};

}  // namespace services
