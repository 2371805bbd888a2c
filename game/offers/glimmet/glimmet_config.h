#pragma once
// The pick offer's data: the built-in schedule with its condition and price combos, the pack table, and the clock
// of the season window and the last purchase.
//
// Contract:
// - `GlimmetEventConfig::Parse` / `PackDesignListDto::Parse`: a text that is not JSON, a member of the wrong kind,
//   or a combo whose min price lies above its max logs "Glimmet: <what>: ..." and answers none (the offer then has
//   no configuration). An item with no grant in the game (undo, superFan) is left out of its pack, logged.
// - Combos are searched in list order; the price is clamped to 0 .. 2147483647 and both ends are inclusive.
// - Times are the device's local clock; the purchase is saved as "MM/dd/yyyy HH:mm:ss" (invariant). A stored text
//   that does not read counts as no purchase (logged). A purchase outside the current window is forgotten (the
//   minimum date "01/01/0001 00:00:00" is stored).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/date_time.h"
#include "engine/time/time_span.h"
#include "game/data/default_event_config.h"

namespace GlimmetPlugin {

struct ItemDto {
    bool isUseBuffTime = false;  // minutes of a timed booster, else a count
    int amount = 0;
    int minToBuff = 0;
    bool operator==(const ItemDto&) const = default;
};

// The six items in their fixed order (index 0-5); an absent item is one the pack does not hold.
struct PackDetailDto {
    static constexpr int kCount = 6;
    enum Index { Magnet = 0, Undo, Freeze, Lightning, ExtraTime, SuperFan };
    std::array<std::optional<ItemDto>, kCount> items;
    std::optional<ItemDto>& operator[](int i) { return items[static_cast<size_t>(i)]; }
    const std::optional<ItemDto>& operator[](int i) const { return items[static_cast<size_t>(i)]; }
    // "magnet", "undo", "freeze", "lightning", "extraTime", "superFan".
    static const char* Name(int i);
    int Count() const;
    bool operator==(const PackDetailDto&) const = default;
};

struct PackDto {
    int packId = 0;
    std::string customKey;
    int heartBuffTime = 0;  // minutes of unlimited lives
    int coinAdd = 0;
    PackDetailDto packDetail;
    bool isCustomizable = false;
    bool isBought = false;
    bool operator==(const PackDto&) const = default;
};

struct PackDesignListDto {
    std::vector<PackDto> glimmetPackList;
    static std::optional<PackDesignListDto> Parse(const std::string& text, const std::string& what);
    // The first pack of `packId` in the customizable or the fixed set.
    const PackDto* Find(int packId, bool isCustomizable) const;
};

struct ConditionDesignDto {
    int levelToShow = 0;
    int position = 0;  // 0 shop, 1 out-of-box screen, 2 time-up screen
    bool isCustomizable = false;
};

struct ComboDto {
    int comboId = 0;
    std::string comboName;
    float minPrice = 0;
    float maxPrice = 0;
    int firstPackId = 0;
    int secondPackId = 0;
    int thirdPackId = 0;
    int PackId(int slot) const { return slot == 0 ? firstPackId : slot == 1 ? secondPackId : thirdPackId; }
};

class GlimmetEventConfig : public game::DefaultEventConfig {
  public:
    ConditionDesignDto conditionList;
    std::vector<ComboDto> comboList;
    static std::optional<GlimmetEventConfig> Parse(const std::string& text, const std::string& what);
    // The first combo holding `lastPrice` (clamped to 0 .. int max), or none.
    const ComboDto* ComboFor(float lastPrice) const;
};

struct PackPriceDto {
    int packId = 0;
    std::string price;
};

struct ConstHandler {
    static constexpr int MaxSelectedItem = 2;
    static constexpr const char* DateTimeFormat = "MM/dd/yyyy HH:mm:ss";
    static constexpr const char* LastPurchaseTime = "Gm_lastPurchaseTime";
    static constexpr const char* ClearedTime = "01/01/0001 00:00:00";
};

// The season window and the last purchase. All static: one clock per run.
class DateTimeManager {
  public:
    // A missing start or end keeps the one set before; the offer may show inside the window when not bought in it.
    static void Init(std::optional<engine::DateTime> startDate, std::optional<engine::DateTime> endDate);
    static bool IsInDuration();
    static bool IsPurchasedInCurrentEvent();
    // Zero without an end; negative once the end has passed.
    static engine::TimeSpan GetEventRemainingTimeSpan();
    // "1d 2h 3m"; a window that ran out re-initialises the offer.
    static std::string GetEventRemainingTimeString();
    static std::string FormatRemaining(engine::TimeSpan span);
    static void CheckResetWhenEventEnd();
    static void ResetDateTimeParameter();
    // Stores `timeInString`, or now when empty, as the last purchase.
    static void SaveLastPurchaseTime(const std::string& timeInString = "");
    static engine::DateTime LoadLastPurchaseTime();
    static void DeleteSavedData();
    static engine::DateTime Now();
    static void Reset();
};

// Unlimited-lives minutes as shown on a slot: "45m", "1h 30m", "25h 0m".
std::string TimeHeartConverter(int minutes);

}  // namespace GlimmetPlugin
