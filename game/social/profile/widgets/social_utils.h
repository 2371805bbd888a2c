#pragma once
// Small services the social screens share: cool-downs in the preference store on the server-anchored clock
// (`DurationTimer`), age texts of chat rows (`GetTimer`), typed reads of back-end maps and placeholder filling
// (`SocialAdvanceUtils`), a dictionary of fixed capacity that forgets its oldest keys (`LimitationDictionary`),
// enumerations with display texts (`EnumString`), the server time-zone regions and the layer's fixed keys.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/value.h"
#include "engine/time/date_time.h"

namespace Plexa {

class DurationTimer {
  public:
    // The server-anchored now.
    static engine::DateTime Now();
    // Stores now + hours as the decimal 64-bit date value.
    static void SetNextTimeDuration(const std::string& key, int hours);
    // Stores the minimum date as a date text: the cool-down is over.
    static void ResetTimer(const std::string& key);
    // The stored end; now for a missing, empty or unreadable entry.
    static engine::DateTime GetNextTimeDuration(const std::string& key);
    static bool DoneTimer(const std::string& key);
    // Shortens the cool-down to now + hours when more than `hours` whole hours are left.
    static void CheckTimer(const std::string& key, int hours);
};

class GetTimer {
  public:
    // "2w 1d ago", "7d 3h ago", "3h 5m ago", "4m ago", "a few seconds ago" (against the device clock).
    static std::string ConvertTimerFromNow(engine::DateTime ago);
    static bool CheckTimerGreaterAHour(engine::DateTime ago);
};

class SocialAdvanceUtils {
  public:
    // The value under key when present and of that exact kind (an int32 is not an int64), else T's empty value.
    template <typename T>
    static T TryGetValue(const engine::Value::Map& map, const std::string& key) {
        auto it = map.find(key);
        T out{};
        if (it != map.end()) it->second.TryGet(out);
        return out;
    }
    // "" for a missing key, none for a null value, else the value's text.
    static std::optional<std::string> TryGetStringValue(const engine::Value::Map& map, const std::string& key);
    // Keys replaced by their texts; a later key of the same text wins.
    static engine::Value::Map TryParseDictionary(const engine::Value::ObjectMap& map);
    // Every "{key}" of `content` replaced by the value's text, for keys whose bare text `content` holds.
    static std::string ReplaceMoreInfo(const engine::Value::Map* moreInfo, std::string content);
    // The text of a value as a placeholder takes it (numbers in decimal digits).
    static std::string ValueText(const engine::Value& v);
};

template <typename TKey, typename TValue>
class LimitationDictionary {
  public:
    explicit LimitationDictionary(int capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    // An existing key keeps its place in the eviction order; a new one at capacity evicts the oldest.
    void Add(const TKey& key, TValue value) {
        auto it = map_.find(key);
        if (it != map_.end()) {
            it->second = std::move(value);
            return;
        }
        if (static_cast<int>(map_.size()) >= capacity_) {
            map_.erase(keys_.front());
            keys_.pop_front();
        }
        map_.emplace(key, std::move(value));
        keys_.push_back(key);
    }
    void Set(const TKey& key, TValue value) { Add(key, std::move(value)); }
    const TValue& Get(const TKey& key) const { return map_.at(key); }
    bool ContainsKey(const TKey& key) const { return map_.count(key) > 0; }
    void Clear() {
        map_.clear();
        keys_.clear();
    }
    size_t Count() const { return map_.size(); }

  private:
    std::map<TKey, TValue> map_;
    std::deque<TKey> keys_;
    int capacity_;
};

// Display texts of an enumeration's members: specialise `EnumStrings<T>::table` as {value, text} pairs in the
// order of their values.
template <typename T>
struct EnumStrings;

template <typename T>
class EnumString {
  public:
    std::optional<std::string> StringValue;
    EnumString() = default;
    explicit EnumString(T defaultValue) { SetEnumValue(defaultValue); }

    T EnumValue() const { return GetEnumValue(StringValue.value_or("")); }
    void SetEnumValue(T value) { StringValue = GetStringValue(value); }
    // The first member whose text equals strValue; the zero value for none.
    static T GetEnumValue(const std::string& strValue) {
        for (const auto& [value, text] : EnumStrings<T>::table)
            if (text == strValue) return value;
        return T{};
    }
    // The member's text; none for a value that carries none.
    static std::optional<std::string> GetStringValue(T value) {
        for (const auto& [v, text] : EnumStrings<T>::table)
            if (v == value) return std::string(text);
        return std::nullopt;
    }
};

enum class RegionTimezone {
    Pacific_Midway = -11,
    Pacific_Honolulu = -10,
    America_Anchorage = -9,
    America_Los_Angeles = -8,
    America_Boise = -7,
    America_Bahia_Banderas = -6,
    America_New_York = -5,
    America_Montserrat = -4,
    America_Sao_Paulo = -3,
    Atlantic_South_Georgia = -2,
    Atlantic_Azores = -1,
    Europe_London = 0,
    Europe_Amsterdam = 1,
    Europe_Helsinki = 2,
    Asia_Qatar = 3,
    Asia_Dubai = 4,
    Asia_Oral = 5,
    Asia_Dhaka = 6,
    Asia_Bangkok = 7,
    Asia_Hong_Kong = 8,
    Asia_Tokyo = 9,
    Australia_Sydney = 10,
    Antarctica_Casey = 11,
    Antarctica_McMurdo = 12,
    Pacific_Apia = 13,
    Pacific_Kiritimati = 14,
};
// The IANA id ("America/Los_Angeles"); none for another value.
std::optional<std::string> ToDisplayString(RegionTimezone zone);
// The Windows id where one exists; none otherwise.
std::optional<std::string> SystemTimezoneId(RegionTimezone zone);

namespace Constant {
namespace Time {
inline constexpr double SECOND_PER_HOUR = 3600.0;
inline constexpr double SECOND_PER_DAY = 86400.0;
}  // namespace Time
namespace Message {
inline constexpr const char* SUCCESS = "Success!";
inline constexpr const char* FAIL = "Fail!";
}  // namespace Message
namespace FirestoreKey {
inline constexpr const char* FB_USER_ID = "facebookUserId";
inline constexpr const char* AVATAR = "avatar";
inline constexpr const char* FRAME = "frame";
inline constexpr const char* UNLOCKED_AVATARS = "unlockedAvatars";
inline constexpr const char* UNLOCKED_FRAMES = "unlockedFrames";
inline constexpr const char* DISPLAY_NAME = "displayName";
inline constexpr const char* MAX_DONATE = "maxDonate";
}  // namespace FirestoreKey
namespace TrackingKey {
inline constexpr const char* SOCIAL_LOGIN = "social_login";
inline constexpr const char* SOCIAL_LINK_PROVIDER = "social_link_provider";
inline constexpr const char* SOCIAL_SWITCH_ACCOUNT = "social_switch_account";
inline constexpr const char* SOCIAL_DELETE_ACCOUNT = "social_delete_account";
inline constexpr const char* SOCIAL_PROFILE_SETUP = "social_profile_setup";
inline constexpr const char* SOCIAL_PROFILE_SYNC_DATA = "social_sync_data";
inline constexpr const char* SOCIAL_PROFILE_VIEW = "social_profile_view";
inline constexpr const char* SOCIAL_PROFILE_UPDATE_STATS = "social_profile_update_stats";
inline constexpr const char* SOCIAL_PROFILE_UNLOCK = "social_profile_unlock";
inline constexpr const char* SOCIAL_LEADERBOARD_VIEW = "social_leaderboard_view";
inline constexpr const char* SOCIAL_GUILD_CREATE = "social_guild_create";
inline constexpr const char* SOCIAL_GUILD_EDIT = "social_guild_edit";
inline constexpr const char* SOCIAL_GUILD_SEARCH = "social_guild_search";
inline constexpr const char* SOCIAL_GUILD_VIEW = "social_guild_view";
inline constexpr const char* SOCIAL_GUILD_JOIN = "social_guild_join";
inline constexpr const char* SOCIAL_GUILD_LEAVE = "social_guild_leave";
inline constexpr const char* SOCIAL_GUILD_KICK = "social_guild_kick";
inline constexpr const char* SOCIAL_GUILD_ASK_HELP = "social_guild_ask_help";
inline constexpr const char* SOCIAL_GUILD_HELP = "social_guild_help";
inline constexpr const char* SOCIAL_TEAM_OFFER_ACTIVE = "social_team_offer_active";
inline constexpr const char* SOCIAL_TEAM_OFFER_VIEW = "social_team_offer_view";
inline constexpr const char* SOCIAL_TEAM_OFFER_CLAIM = "social_team_offer_claim";
inline constexpr const char* SOCIAL_MAIL_VIEW = "social_mail_view";
inline constexpr const char* SOCIAL_MAIL_READ = "social_mail_read";
inline constexpr const char* SOCIAL_MAIL_CLAIM = "social_mail_claim";
inline constexpr const char* SOCIAL_MAIL_DELETE = "social_mail_delete";
}  // namespace TrackingKey
}  // namespace Constant

}  // namespace Plexa
