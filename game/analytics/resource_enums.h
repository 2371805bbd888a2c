#pragma once
// The resource-flow enumerations every reward, shop, level and live-event screen passes to the resource tracking.
// Their numbers and text forms are part of the analytics interface; a value outside a table has the empty text.
#include <string>

namespace EventTracking {

// The resource.
enum class ItemType {
    Magnet = 1,
    Compass = 2,
    Freeze = 3,
    Lightning = 4,
    Growth = 5,
    Extra = 6,
    Heart = 7,
    Coin = 8,
    Continue = 9,
    Shield = 10,
    None = 11,
};
// The kind of gain.
enum class ItemTypeSource { Event = 1, Claim = 2, Buy = 3, Purchase = 4, Ads = 5 };
// The kind of spend.
enum class ItemTypeSink { Continue = 1, Use = 2, Lose = 3 };
// Where a gain came from.
enum class ItemIDSource {
    Error = 0,
    MissionPass = 1,
    WeeklyJourney = 2,
    StarContest = 3,
    ThunderRace = 4,
    ChestStar = 5,
    ChestLevel = 6,
    ShopFreeCoin = 7,
    ShopRvCoin = 8,
    HeartReward = 9,
    HeartBank = 10,
    HeartRefresh = 11,
    Gameplay = 12,
    PrePlay = 13,
    TryAgain = 14,
    Restart = 15,
    Home = 16,
    WelcomeBack = 17,
    LevelQuit = 18,
    GameQuit = 19,
    TimeUp = 20,
    Obstacle = 21,
    LevelRestart = 22,
    TeamDonate = 23,
    Endless = 24,
    Tutorial = 25,
    TeamGiftMissionPass = 26,
    TeamGiftTeamOffer = 27,
    BonusLevel = 28,
    CloudQuest = 29,
};
// Where a spend happened.
enum class ItemIDSink {
    Error = 0,
    TimeUp = 1,
    Obstacle = 2,
    LevelQuit = 3,
    GameQuit = 4,
    Gameplay = 5,
    PrePlay = 6,
    TryAgain = 7,
    Restart = 8,
    Home = 9,
    LevelRestart = 10,
};

std::string ConvertToCorrespondingString(ItemType v);
std::string ConvertToCorrespondingString(ItemTypeSource v);
std::string ConvertToCorrespondingString(ItemTypeSink v);
std::string ConvertToCorrespondingString(ItemIDSource v);
std::string ConvertToCorrespondingString(ItemIDSink v);
// `text` with "_time" appended when isTime (the timed form of a resource).
std::string ConvertToCorrectType(const std::string& text, bool isTime);

// Running totals of flows in the key/value store ("acc_*"), never reset. Types without a key share the empty key.
struct ItemTypeAccumulateExtensions {
    static std::string GetPlayerPrefsKey(ItemType type);
    static int GetCurrentAccumulateAmount(ItemType type);
    static void SetCurrentAccumulateAmount(ItemType type, int amount);
    static void IncreaseAccumulateAmount(ItemType type, int amount);
    static int GetCurrentAccumulateTimeAmount(ItemType type);
    static void SetCurrentAccumulateTimeAmount(ItemType type, int amount);
    static void IncreaseAccumulateTimeAmount(ItemType type, int amount);
};
struct ItemTypeAccumulateSinkExtensions {
    static std::string GetPlayerPrefsKeySink(ItemType type);
    static int GetCurrentAccumulateSinkAmount(ItemType type);
    static void SetCurrentAccumulateSinkAmount(ItemType type, int amount);
    static void IncreaseAccumulateSinkAmount(ItemType type, int amount);
    static int GetCurrentAccumulateSinkTimeAmount(ItemType type);
    static void SetCurrentAccumulateSinkTimeAmount(ItemType type, int amount);
    static void IncreaseAccumulateSinkTimeAmount(ItemType type, int amount);
};
// Balances and the count-or-timed pickers.
struct ItemTypeExtensions {
    static int GetCurrentAmount(ItemType type);
    static int GetCurrentTimeAmount(ItemType type);
    static int GetBalanceAmount(ItemType type, bool isTime);
    static int GetAccumulateAmount(ItemType type, bool isTime);
    static void IncreaseAccumulateAmount(ItemType type, int amount, bool isTime);
    static int GetAccumulateSinkAmount(ItemType type, bool isTime);
    static void IncreaseAccumulateSinkAmount(ItemType type, int amount, bool isTime);
};

}  // namespace EventTracking
