#pragma once
// Resource flows: every gain (source) and spend (sink) of coins, lives, boosters and timed items, with the running
// total of that flow on this install ("acc_*") and the balance after it.
//
// Contract:
// - Each flow first adds the amount to its accumulator, reads the accumulator and the balance (both clamped at 0),
//   raises `OnTrackSource`/`OnTrackSink`, then sends "resource_source"/"resource_sink" followed by
//   "resource_change" straight to the analytics service, once the readiness hook lets it (so flows reported before
//   the back end is ready wait for it). They carry "ip" (with privacy consent) and no "appsflyer_id".
// - Until the tracking manager has set the two hooks, flows raise their notifications and send nothing.
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "game/analytics/resource_enums.h"
#include "game/analytics/tracking_params.h"

struct AnimateResource;

namespace EventTracking {

class ResourceChangeTracking {
  public:
    static constexpr const char* FlowSource = "source";
    static constexpr const char* FlowSink = "sink";
    static constexpr const char* EventName = "resource_change";

    static void TrackSourceDefault(ItemTypeSource kind, ItemIDSource id, int amount, ItemType currency, int level,
                                   bool isTime);
    static void TrackSourceIAP(const std::string& productID, int amount, ItemType currency, int level, bool isTime);
    static void TrackSourceTime(ItemType type, ItemIDSource id, int amount, int level);
    static void TrackSinkDefault(ItemTypeSink kind, ItemIDSink id, int amount, ItemType currency, int level);
    static void TrackSinkTime(ItemType type, ItemIDSink id, int amount, int level);
    static void TrackSinkByCoin(ItemType item, ItemIDSink id, int amount, int level);
    static void TrackSinkUse(ItemIDSink id, ItemType currency, int amount, int level, bool isTime);
    static void TrackSinkByHeart(ItemTypeSink kind, ItemIDSink id, int amount, int level, bool isTime);
    static void TrackSinkCustom(const std::string& itemType, const std::string& itemID, int amount,
                                const std::string& currency, int level);

    // Walks of a reward record: one source per field above 0, in a fixed order, at the displayed level.
    static void TrackSourceEvent(const AnimateResource& record, ItemIDSource id);
    static void TrackSourceClaim(const AnimateResource& record, ItemIDSource id);
    static void TrackSourceBuy(const AnimateResource& record, ItemIDSource id);
    static void TrackSourceAds(const AnimateResource& record, ItemIDSource id);
    static void TrackSourceDefaultByTypeSource(const AnimateResource& record, ItemIDSource id, ItemTypeSource kind);
    // The purchase walk (no shield step).
    static void TrackSourceIAP(const AnimateResource& record, const std::string& productID);

    static void SetIpAddress(std::function<std::string()> hook);
    static void SetFirebaseChecking(std::function<void(std::function<void()>)> hook);
    static int GetAccumulateAmount(ItemType currency, bool isTime);
    static int GetBalanceAmount(ItemType currency, bool isTime);
    static std::string ToDebugString(const game::TrackingParams& parameters);

    // (currency, amount, item type, item id); a coin sink reports the item type "coin_purchase".
    static engine::Event<std::string, int, std::string, std::string>& OnTrackSource();
    static engine::Event<std::string, int, std::string, std::string>& OnTrackSink();

    // Builds and sends the two events of one flow.
    static void TrackEvent(const std::string& flowType, const std::string& itemType, const std::string& itemID,
                           int amount, const std::string& currency, int level, int accAmount, int balanceAmount);

  private:
    static void Track(const std::string& eventName, game::TrackingParams parameters);
};

}  // namespace EventTracking
