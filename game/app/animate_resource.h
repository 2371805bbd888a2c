#pragma once
// A reward record: fourteen counts, copied on assignment. The four time fields are minutes.

struct AnimateResource {
    int Heart = 0;
    int Coin = 0;
    int Growth = 0;
    int Freeze = 0;
    int Compass = 0;
    int Magnet = 0;
    int Lightning = 0;
    int ExtraTime = 0;
    int LightningMinute = 0;
    int ExtraTimeMinute = 0;
    int HeartMinute = 0;
    int DoubleCollect = 0;
    int HeartMinuteTeamOffer = 0;
    int Shield = 0;
    bool operator==(const AnimateResource&) const = default;
};
