#pragma once
// Local analytics, attribution and resource-tracking stand-ins: every call goes to the `AnalyticsRecorder`.
//
// Contract:
// - Settings (services.json "analytics"): "ready" (default true; while false, events are dropped: kept in
//   `Dropped()` and not recorded, as a service that is not ready would lose them), "collection" (default true; while
//   collection is off nothing is recorded), "instanceId" = "success" | "failure" | "cancel", "delaySeconds"
//   (default 0.1) for the instance id.
// - The app-instance id is made once and kept in the data folder ("analytics_instance_id").
// - Attribution settings ("attribution"): "conversion" = "success" | "failure", "conversionData" (a JSON object,
//   default {"af_status":"Organic","is_first_launch":true}), "delaySeconds" (default 0.5). Conversion callbacks
//   run on the main thread after `Start`.
#include <optional>

#include "engine/io/json_record.h"
#include "services/analytics/analytics.h"
#include "services/core/lifetime.h"

namespace services {

struct AnalyticsSettings {
    bool ready = true;
    bool collection = true;
    std::string instanceId = "success";
    double delaySeconds = 0.1;
    static const engine::RecordFields<AnalyticsSettings>& Fields();
};

class LocalAnalytics : public IAnalytics {
  public:
    LocalAnalytics();
    explicit LocalAnalytics(AnalyticsSettings settings) : settings_(std::move(settings)) {}

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    engine::Task<std::string> GetAnalyticsInstanceIdAsync() override;

    // Switches readiness (events logged while not ready are dropped).
    void SetReady(bool ready) { settings_.ready = ready; }
    const std::vector<AnalyticsRecord>& Dropped() const { return dropped_; }
    AnalyticsSettings& settings() { return settings_; }

  private:
    void Record(AnalyticsRecord r);
    AnalyticsSettings settings_;
    std::vector<AnalyticsRecord> dropped_;
    Lifetime lifetime_;
};

struct AttributionSettings {
    std::string conversion = "success";
    engine::OrderedJson conversionData = {{"af_status", "Organic"}, {"is_first_launch", true}};
    double delaySeconds = 0.5;
    static const engine::RecordFields<AttributionSettings>& Fields();
};

class LocalAttribution : public IAttribution {
  public:
    LocalAttribution();
    explicit LocalAttribution(AttributionSettings settings) : settings_(std::move(settings)) {}

    void Init(const std::string& devKey, const std::string& appId, ConversionCallbacks callbacks) override;
    void SetResolveDeepLinkURLs(const std::vector<std::string>& domains) override;
    void Start() override;
    void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) override;
    void ReportPurchase(const PurchaseReport& purchase) override;
    std::string GetInstallId() override;
    void UpdateServerUninstallToken(const std::string& token) override;
    void LogAdRevenue(const AdRevenue& revenue) override;

    bool initialized() const { return initialized_; }
    bool started() const { return started_; }
    bool hasUninstallToken() const { return !uninstallToken_.empty(); }
    AttributionSettings& settings() { return settings_; }

  private:
    AttributionSettings settings_;
    ConversionCallbacks callbacks_;
    bool initialized_ = false;
    bool started_ = false;
    std::string uninstallToken_;  // kept in memory only
    Lifetime lifetime_;
};

class LocalResourceTracking : public IResourceTracking {
  public:
    void Initialize() override;
    void AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02 = "", const std::string& progression03 = "",
                             std::optional<int> score = std::nullopt) override;
    bool initialized() const { return initialized_; }

  private:
    bool initialized_ = false;
};

}  // namespace services
