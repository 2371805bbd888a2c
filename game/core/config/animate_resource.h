#pragma once
// A reward record: fourteen counts, copied on assignment (0 means none). The four time fields are minutes.
#include <cstdint>
#include <initializer_list>

struct AnimateResource {
    int32_t Heart = 0;                 // lives
    int32_t Coin = 0;                  // coins (negative: a spend)
    int32_t Growth = 0;                // growth boosters
    int32_t Freeze = 0;                // freeze boosters
    int32_t Compass = 0;               // compass boosters
    int32_t Magnet = 0;                // magnet boosters
    int32_t Lightning = 0;             // lightning pre-level boosters
    int32_t ExtraTime = 0;             // extra-time pre-level boosters
    int32_t LightningMinute = 0;       // minutes of unlimited lightning
    int32_t ExtraTimeMinute = 0;       // minutes of unlimited extra time
    int32_t HeartMinute = 0;           // minutes of unlimited lives
    int32_t DoubleCollect = 0;         // minutes of the weekly double-collect item
    int32_t HeartMinuteTeamOffer = 0;  // unlimited-lives minutes a team offer also sends the team; never shown
    int32_t Shield = 0;                // shield boosters

    // True when nothing is to be shown (every field but HeartMinuteTeamOffer is 0).
    bool IsDefault() const {
        return Heart == 0 && Coin == 0 && Growth == 0 && Freeze == 0 && Compass == 0 && Magnet == 0 && Lightning == 0 &&
               ExtraTime == 0 && LightningMinute == 0 && ExtraTimeMinute == 0 && HeartMinute == 0 &&
               DoubleCollect == 0 && Shield == 0;
    }

    // Number of the twelve shown kinds with a value above 0 (coins and team-offer minutes never count).
    int GetCountType() const {
        int n = 0;
        for (int32_t v : {HeartMinute, LightningMinute, ExtraTimeMinute, Growth, Freeze, Compass, Shield, Magnet,
                          Lightning, ExtraTime, Heart, DoubleCollect})
            if (v > 0) ++n;
        return n;
    }

    // Pieces shown: the item counts, plus one per timed item above 0 (coins never count).
    int GetTotalCount() const {
        int n = Growth + Freeze + Compass + Magnet + Shield + Lightning + ExtraTime + Heart;
        for (int32_t v : {HeartMinute, LightningMinute, ExtraTimeMinute, DoubleCollect})
            if (v > 0) ++n;
        return n;
    }

    // A copy without the team-offer minutes.
    AnimateResource DeepCopy() const {
        AnimateResource copy = *this;
        copy.HeartMinuteTeamOffer = 0;
        return copy;
    }

    bool operator==(const AnimateResource&) const = default;
};
