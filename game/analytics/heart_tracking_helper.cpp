/*
 * Translates heart and booster actions into resource flows: gains go out as sources, spends as
 * sinks. The code holds no state; totals, balances and sending live in ResourceChangeTracking.
 * Heart and booster uses funnel into BoosterTimeBasedTrackingHelper::TrackUse, which chooses
 * between a plain sink and a timed pair. Buys report the gained items first and the coins paid
 * second. Flows that pass through an AnimateResource record take their level from GameData, while
 * the direct calls use the level handed in.
 */
#include "game/analytics/heart_tracking_helper.h"

#include "game/analytics/resource_change_tracking.h"
#include "game/core/config/animate_resource.h"

namespace EventTracking {

using R = ResourceChangeTracking;

void BoosterTimeBasedTrackingHelper::TrackUse(ItemType type, ItemTypeSink sinkKind, ItemIDSink sinkID,
                                              std::optional<ItemIDSource> sourceID, int amount, int level,
                                              bool isTime) {
    if (!isTime) {
        R::TrackSinkDefault(sinkKind, sinkID, amount, type, level);
        return;
    }
    if (!sourceID) return;
    // The pair cancels out, since an unlimited period grants the item and spends it at once. With
    // a balance of 5 and an amount of 1, the source reports 6 and the sink reports 5 again, so the
    // source has to come first.
    R::TrackSourceTime(type, *sourceID, amount, level);
    R::TrackSinkTime(type, sinkID, amount, level);
}

void BoosterTimeBasedTrackingHelper::TrackBuy(ItemType type, ItemIDSink sinkID, ItemIDSource sourceID,
                                              int amountIncrease, int level, int price) {
    R::TrackSourceDefault(ItemTypeSource::Buy, sourceID, amountIncrease, type, level, false);
    // The price is added to the coin sink total; type only labels what the coins were spent on.
    R::TrackSinkByCoin(type, sinkID, price, level);
}

void BoosterTrackingHelper::TrackUse(ItemType type, ItemIDSink sinkID, std::optional<ItemIDSource> sourceID, int amount,
                                     int level, bool isTime) {
    // Boosters are always spent as Use, whereas the heart methods below report Lose.
    BoosterTimeBasedTrackingHelper::TrackUse(type, ItemTypeSink::Use, sinkID, sourceID, amount, level, isTime);
}

void BoosterTrackingHelper::TrackBuy(ItemIDSource sourceID, ItemIDSink sinkID, ItemTypeSource kind, ItemType type,
                                     int amountIncrease, int price, int level) {
    // The record is only a carrier: the walk behind TrackSourceAds and TrackSourceBuy sends an
    // event for a field above zero. An amountIncrease of 0 therefore gives no source event, though
    // a Buy still reports its coin sink.
    AnimateResource record;
    switch (type) {
        case ItemType::Magnet:
            record.Magnet = amountIncrease;
            break;
        case ItemType::Compass:
            record.Compass = amountIncrease;
            break;
        case ItemType::Freeze:
            record.Freeze = amountIncrease;
            break;
        case ItemType::Lightning:
            record.Lightning = amountIncrease;
            break;
        case ItemType::Growth:
            record.Growth = amountIncrease;
            break;
        case ItemType::Extra:
            record.ExtraTime = amountIncrease;
            break;
        default:
            // Leaving here skips the coin sink as well, so a type without a case, such as Heart,
            // leaves the coin totals untouched.
            return;
    }
    if (kind == ItemTypeSource::Ads) {
        // Nothing was paid, so no sink follows. The walk looks up the level itself; the level
        // parameter only reaches the coin sink of a Buy.
        R::TrackSourceAds(record, sourceID);
    } else if (kind == ItemTypeSource::Buy) {
        R::TrackSourceBuy(record, sourceID);
        R::TrackSinkByCoin(type, sinkID, price, level);
    }
}

}  // namespace EventTracking

namespace game {

using namespace EventTracking;

void HeartTrackingHelper::TrackHeartRefresh(int amount, int level) {
    ResourceChangeTracking::TrackSourceDefault(ItemTypeSource::Claim, ItemIDSource::HeartRefresh, amount,
                                               ItemType::Heart, level, false);
}

// Restart, quit and terminate name the same cause as sink and as source. The source id is used
// only when isTime is true, and passing it guarantees that the timed pair is sent.
void HeartTrackingHelper::TrackRestart(int amount, int level, bool isTime) {
    BoosterTimeBasedTrackingHelper::TrackUse(ItemType::Heart, ItemTypeSink::Lose, ItemIDSink::LevelRestart,
                                             ItemIDSource::LevelRestart, amount, level, isTime);
}

void HeartTrackingHelper::TrackQuit(int amount, int level, bool isTime) {
    BoosterTimeBasedTrackingHelper::TrackUse(ItemType::Heart, ItemTypeSink::Lose, ItemIDSink::LevelQuit,
                                             ItemIDSource::LevelQuit, amount, level, isTime);
}

void HeartTrackingHelper::TrackTerminate(int amount, int level, bool isTime) {
    BoosterTimeBasedTrackingHelper::TrackUse(ItemType::Heart, ItemTypeSink::Lose, ItemIDSink::GameQuit,
                                             ItemIDSource::GameQuit, amount, level, isTime);
}

// For callers with their own cause. An empty sourceID is fine for an untimed loss but silences a
// timed one.
void HeartTrackingHelper::TrackUse(int amount, ItemIDSink sinkID, std::optional<ItemIDSource> sourceID, int level,
                                   bool isTime) {
    BoosterTimeBasedTrackingHelper::TrackUse(ItemType::Heart, ItemTypeSink::Lose, sinkID, sourceID, amount, level,
                                             isTime);
}

void HeartTrackingHelper::TrackBuy(int amountIncrease, ItemIDSink sinkID, ItemIDSource sourceID, int level, int price) {
    AnimateResource record;
    record.Heart = amountIncrease;
    ResourceChangeTracking::TrackSourceBuy(record, sourceID);
    ResourceChangeTracking::TrackSinkByCoin(ItemType::Heart, sinkID, price, level);
}

// The unnamed parameters keep the signature in line with TrackBuy. An ad costs no coins, so there
// is no sink to label or price, and the level comes from the record walk.
void HeartTrackingHelper::TrackClaimFromAd(int amountIncrease, ItemIDSink, ItemIDSource sourceID, int, int) {
    AnimateResource record;
    record.Heart = amountIncrease;
    ResourceChangeTracking::TrackSourceAds(record, sourceID);
}

}  // namespace game
