#pragma once
// Timed rewards: boosters and bonuses active until an expiry instant (local device time). Each registered name has
// one expiry, stored under the name itself as the decimal text of the date's packed 64-bit form.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/date_time.h"

class MinuteBoosterData {
  public:
    // Sets the registered names (the expiry table is kept).
    static void Init(const std::vector<std::string>& names);
    // Replaces the expiry table from the store (nothing when no names are registered).
    static void LoadExpireDate();
    static bool IsBoosterMinute(const std::string& name);
    // Remaining time as the game's countdown text, "00:00" when expired or unknown.
    static std::string GetBoosterMinuteTime(const std::string& name, bool useShort);
    static int GetBoosterMinuteRemainingTime(const std::string& name);
    static int64_t GetBoosterMinuteRemainingSecond(const std::string& name);
    // Extends a registered kind from the later of its expiry and now; unknown names are ignored.
    static void IncreaseBoosterMinute(const std::string& name, int minutes);
    static int64_t GetBoosterMinuteBinaryFormat(const std::string& name);
    static void SetBoosterMinuteBinaryFormat(const std::string& name, int64_t binary);
    static std::vector<std::string> GetMinuteBoosterNames();
    // Every registered kind expires now.
    static void ResetAll();

  private:
    // Expiry of a registered name, loading the table first; none when unknown.
    static engine::DateTime* Find(const std::string& name);
};
