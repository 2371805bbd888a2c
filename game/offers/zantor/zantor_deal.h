#pragma once
// The time-limited deal's data and clock: the deal condition (one remote value) and the built-in pack table, the
// saved times, and whether a deal window is open.
//
// Contract:
// - Times are the device's local clock, saved as "MM/dd/yyyy HH:mm:ss" (invariant). A stored text that does not
//   read counts as none (logged), which re-initialises that part of the window (a new start now).
// - Windows: the first check starts a grace of `timeRepeatInHour` hours; the first check after it opens a window of
//   `durationInHour` hours; the next window is due `timeRepeatInHour` hours after the window's start, or after the
//   last purchase when there was one, and opens at the first check after that. A purchase ends the window at once.
// - `DealConditionDto::Parse` / `DealDetailListDto::Parse`: a text that is not JSON or a member of the wrong kind
//   logs "Zantor: <what>: ..." and answers none; a remote condition with a price range whose min lies above its
//   max is refused the same way (a repeat shorter than the duration is the manager's: it takes the built-in one).
#include <optional>
#include <string>
#include <vector>

#include "engine/time/date_time.h"
#include "engine/time/time_span.h"

namespace ZantorPlugin {

struct DealRangePriceDto {
    int dealId = 0;
    float discountTag = 0;
    float minPrice = 0;
    float maxPrice = 0;
    bool operator==(const DealRangePriceDto&) const = default;
};

struct DealConditionDto {
    bool enable = false;
    int levelToShow = 0;
    int durationInHour = 0;
    int timeRepeatInHour = 0;
    int position = 0;
    std::vector<DealRangePriceDto> dealShow;
    bool operator==(const DealConditionDto&) const = default;
    // `what` names the source in the log lines. `strict` also refuses a range with min above max (the remote value;
    // the built-in condition is the fallback as it stands).
    static std::optional<DealConditionDto> Parse(const std::string& text, const std::string& what, bool strict);
};

struct ItemDto {
    std::string itemName;  // "magnet", "undo", "freeze", "lightning", "extraTime"
    bool isUseBuffTime = false;
    int amount = 0;
    int minToBuff = 0;
    bool operator==(const ItemDto&) const = default;
};

struct DealDetailDto {
    int dealId = 0;
    int coinClaim = 0;
    int heartBuffTimeInMin = 0;
    std::vector<ItemDto> itemList;
    bool operator==(const DealDetailDto&) const = default;
};

struct DealDetailListDto {
    std::vector<DealDetailDto> dealList;
    static std::optional<DealDetailListDto> Parse(const std::string& text, const std::string& what);
    const DealDetailDto* Find(int dealId) const;
};

struct DealPriceDto {
    int dealId = 0;
    std::string price;
};

struct ConstHandler {
    static constexpr const char* DateFormat = "MM/dd/yyyy HH:mm:ss";
    static constexpr const char* FirstOpenGameTime = "Zn_firstOpenGameTime";
    static constexpr const char* IsFirstOpenGameDone = "Zn_isFirstOpenGameDone";
    static constexpr const char* LastStartEventTime = "Zn_lastStartEventTime";
    static constexpr const char* LastPurchaseTime = "Zn_lastPurchaseTime";
    static constexpr const char* ClearedTime = "01/01/0001 00:00:00";
};

// The deal clock. All static: one clock per run.
class DateTimeManager {
  public:
    static void Init(int duration, int repeatTime);
    static bool IsInFirstOpenDuration();
    static bool IsInDuration();
    static bool IsPurchasedInCurrentEvent();
    // Stores `timeInString`, or now when empty, as the last purchase; the next `Init` reads it.
    static void SaveLastPurchaseTime(const std::string& timeInString = "");
    // Zero before the first window; negative once the window's end has passed.
    static engine::TimeSpan GetEventRemainingTimeSpan();
    // "26:03:04" (hours include the days).
    static std::string FormatRemaining(engine::TimeSpan span);
    // "45m", "1h", "1h 30m", "25h".
    static std::string ConvertMinToHourMin(int minutes);
    static void DeleteSavedData();
    // The clock's "now" (the device's local time; tests replace it).
    static engine::DateTime Now();
    static std::string Format(engine::DateTime t);
    static std::optional<engine::DateTime> Read(const std::string& key);
    static void Reset();
};

}  // namespace ZantorPlugin
