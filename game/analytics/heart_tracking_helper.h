#pragma once
// Shortcuts of the resource tracking for lives and boosters.
#include <optional>

#include "game/analytics/resource_enums.h"

namespace EventTracking {

class BoosterTimeBasedTrackingHelper {
  public:
    // Not timed: a sink of sinkKind. Timed with a source id: a timed source then a timed sink of the same amount.
    // Timed without a source id: nothing.
    static void TrackUse(ItemType type, ItemTypeSink sinkKind, ItemIDSink sinkID, std::optional<ItemIDSource> sourceID,
                         int amount, int level, bool isTime);
    // A bought source, then its price as a coin sink.
    static void TrackBuy(ItemType type, ItemIDSink sinkID, ItemIDSource sourceID, int amountIncrease, int level,
                         int price);
};

class BoosterTrackingHelper {
  public:
    static void TrackUse(ItemType type, ItemIDSink sinkID, std::optional<ItemIDSource> sourceID, int amount, int level,
                         bool isTime);
    // Kind Ads: an ads source; kind Buy: a bought source then a coin sink; boosters other than magnet, compass,
    // freeze, lightning, growth and extra time, or other kinds: nothing.
    static void TrackBuy(ItemIDSource sourceID, ItemIDSink sinkID, ItemTypeSource kind, ItemType type,
                         int amountIncrease, int price, int level);
};

}  // namespace EventTracking

namespace game {

class HeartTrackingHelper {
  public:
    // Lives regained by the timer (a claim source, id heart_refresh).
    static void TrackHeartRefresh(int amount, int level);
    static void TrackRestart(int amount, int level, bool isTime);
    static void TrackQuit(int amount, int level, bool isTime);
    static void TrackTerminate(int amount, int level, bool isTime);
    static void TrackUse(int amount, EventTracking::ItemIDSink sinkID,
                         std::optional<EventTracking::ItemIDSource> sourceID, int level, bool isTime);
    static void TrackBuy(int amountIncrease, EventTracking::ItemIDSink sinkID, EventTracking::ItemIDSource sourceID,
                         int level, int price);
    static void TrackClaimFromAd(int amountIncrease, EventTracking::ItemIDSink sinkID,
                                 EventTracking::ItemIDSource sourceID, int level, int price);
};

}  // namespace game
