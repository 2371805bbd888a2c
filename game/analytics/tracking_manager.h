#pragma once
// The analytics fan-out: one scene-wide manager holding the analytics back ends and sending every named event to
// them; it also takes the attribution service's conversion data and the purchase revenue path.
//
// Use: `TrackingManager::TrackEvent("name", {{"key", value}, ...})` from anywhere on the main thread; it returns at
// once and never fails the caller. Without a manager in the scene nothing is sent.
//
// Contract:
// - `TrackEvent` sends first to every limited back end when the name is on `LimitedEventList`, then sets
//   "appsflyer_id" (with privacy consent, when known) and sends to every full back end in order, passing the same
//   dictionary on. A back end that throws is logged ("TrackingManager: back end failed on <event>") and skipped;
//   the others still get the event and the caller continues.
// - Conversion data is accepted once per run; "tvk_first_open" is sent once per install; exactly one of
//   `OnFirstTimeGetConversionDataSuccess` and `OnGetConversionSuccess` is raised for accepted data.
// - The revenue path sends only while `ShouldTrackIAP` is raised, and lowers it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/analytics/analytic.h"
#include "game/core/singletons/mono_singleton.h"
#include "nlohmann/json.hpp"

namespace game {

class AppsFlyerAnalytics;

// A completed purchase as the store service reports it to the revenue path.
struct PurchasedProduct {
    std::string localizedTitle;
    std::string storeId;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

class TrackingManager : public MonoSingleton<TrackingManager> {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // ---- sending ----
    static void TrackEvent(const std::string& eventName, TrackingParams& parameters);
    static void TrackEvent(const std::string& eventName, TrackingParams&& parameters = {});
    static void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value);
    static void TrackLimitedEvent(const std::string& eventName, TrackingParams& parameters);
    static void TrackLimitedEvent(const std::string& eventName);
    // Every back end, then every limited back end (an event on the limited list reaches them twice).
    static void TrackEventFirebaseAndAppsflyer(const std::string& eventName, TrackingParams parameters = {});
    static void SetLimitedEventList(std::map<std::string, bool> events);
    static const std::map<std::string, bool>& LimitedEventList();

    // ---- attribution ----
    // Starts the attribution back end under a child object "AppsflyerAnalytic".
    void InitAppsFlyerAnalytic(const std::string& appsflyerKey, const std::string& iosAppId);
    static void SetConversionDataGetSuccess(const std::optional<std::string>& source,
                                            const std::optional<std::map<std::string, nlohmann::json>>& data);
    static void SetConversionDataGetFail(const std::optional<std::string>& source);
    // The attribution revenue path of a completed purchase.
    static void TrackIAPAppsflyer(const PurchasedProduct& purchase);
    // "af_revenue": the price to 5 decimals (ties to even), as a float, in the form "0.#####".
    static std::string FormatRevenue(double price);

    // ---- small events ----
    static void TrackBuySpecialOffer(bool isFullScreen, int offerType);
    static void TrackClickButton(const std::string& buttonName);
    static void TrackPlaySpecialLevel(int index);
    static void TrackSkipSpecialLevel(int index);

    // ---- back ends ----
    // The manager adds the analytics back end here when created (`InitTracking`).
    virtual void InitTracking();
    // Adds a back end owned by the manager.
    void AddAnalytic(std::unique_ptr<IAnalytic> analytic);
    void AddLimitedAnalytic(std::unique_ptr<IAnalytic> analytic);
    const std::vector<IAnalytic*>& Analytics() const { return analytics_; }
    const std::vector<IAnalytic*>& LimitedAnalytics() const { return limited_; }
    void RemoveAnalytic(IAnalytic* analytic);
    const std::optional<std::string>& AppsflyerID() const { return appsflyerId_; }
    void SetAppsflyerID(std::optional<std::string> id) { appsflyerId_ = std::move(id); }

    // ---- purchase context (the catalogue's store events read it) ----
    static inline std::string IAPSource;
    static inline std::string IAPPlacement;
    static inline std::string IAPBundleName;
    static inline std::string IAPStoreId;
    static inline std::string IAPProductName;
    static inline bool ShouldTrackIAP = false;

    // ---- conversion data ----
    static bool ConversionDataSuccess();
    static bool ConversionDataFail();
    // The accepted conversion data, or null before it arrives.
    static const TrackingParams* ConversionDataDictionary();
    static engine::Event<>& OnFirstTimeGetConversionDataSuccess();
    static engine::Event<>& OnGetConversionFail();
    static engine::Event<>& OnGetConversionSuccess();

  private:
    void SendTo(const std::vector<IAnalytic*>& backEnds, const std::string& eventName, TrackingParams& parameters);
    std::vector<std::unique_ptr<IAnalytic>> owned_;
    std::vector<IAnalytic*> analytics_;
    std::vector<IAnalytic*> limited_;
    std::optional<std::string> appsflyerId_;
};

}  // namespace game
