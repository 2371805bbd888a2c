#pragma once
// Analytics: events with typed parameters, user properties, the user id and the app-instance id.
//
// Contract (every implementation): calls return at once and never fail the caller; `GetAnalyticsInstanceIdAsync`
// completes on the main thread with the id, or faults with `OperationCanceled` or another exception.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "services/analytics/analytics_recorder.h"

namespace services {

// Fault of an operation that the service cancelled.
class OperationCanceled : public std::runtime_error {
  public:
    OperationCanceled() : std::runtime_error("operation cancelled") {}
};

class IAnalytics {
  public:
    virtual ~IAnalytics() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual engine::Task<std::string> GetAnalyticsInstanceIdAsync() = 0;

    static std::shared_ptr<IAnalytics> CreateLocal();
};

// Callbacks of the attribution service's conversion data.
struct ConversionCallbacks {
    std::function<void(const std::string& json)> onConversionDataSuccess;
    std::function<void(const std::string& error)> onConversionDataFail;
};

// An ad impression's revenue for attribution.
struct AdRevenue {
    std::string networkName;
    std::string mediationNetwork;
    std::string currency = "USD";
    double revenue = 0;
    std::vector<std::pair<std::string, std::string>> extras;  // "country", "ad_unit", "ad_type", "placement"
};

// A completed purchase for attribution.
struct PurchaseReport {
    std::string title;
    std::string storeId;
    std::string isoCurrencyCode;
    std::string localizedPrice;
};

class IAttribution {
  public:
    virtual ~IAttribution() = default;
    // `devKey` is a secret: it is never logged or recorded.
    virtual void Init(const std::string& devKey, const std::string& appId, ConversionCallbacks callbacks) = 0;
    virtual void SetResolveDeepLinkURLs(const std::vector<std::string>& domains) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) = 0;
    virtual void ReportPurchase(const PurchaseReport& purchase) = 0;
    virtual std::string GetInstallId() = 0;
    // The push token as uninstall token; a secret, never logged or recorded.
    virtual void UpdateServerUninstallToken(const std::string& token) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;

    static std::shared_ptr<IAttribution> CreateLocal();
};

// Flow of a resource event.
enum class ResourceFlowType { Source = 1, Sink = 2 };
// Status of a progression event.
enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// The second analytics service: resource flows and progression.
class IResourceTracking {
  public:
    virtual ~IResourceTracking() = default;
    virtual void Initialize() = 0;
    virtual void AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02 = "", const std::string& progression03 = "",
                                     std::optional<int> score = std::nullopt) = 0;

    static std::shared_ptr<IResourceTracking> CreateLocal();
};

}  // namespace services
