#pragma once
// Live-event identities: the short text id that names an event's kind in the remote list, its store file and its
// entry in the exchanged data of all events, paired with a display name. Ids compare exactly (case-sensitive).
// Also the attached texts of the message names that can be sent to an event by name.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct GameEventInfo {
    std::string Id;
    std::string Name;
    // False when `other` is absent; else whether both ids are equal.
    bool IsSameId(const GameEventInfo* other) const { return other && other->Id == Id; }
};

// The framework's fixed identities; each is one shared object for the run.
struct GameEventConstant {
    static const GameEventInfo MISSION_PASS;
    static const GameEventInfo WEEKLY_CHALLENGE;
    static const GameEventInfo TOURNAMENT;
    static const GameEventInfo MAGIC_CAULDRON;
    static const GameEventInfo BUTTERFLY_CHALLENGE;
    static const GameEventInfo PERSONAL_WINSTREAK_CHALLENGE;
    // The five listed identities (the magic cauldron is not among them).
    static const std::vector<const GameEventInfo*>& GameEvents();
};

// Message names sent by name to an event (`GameEventManager::SendMessage`).
struct GameEventFunction {
    enum class WeeklyChallenge { OnMatch = 0, GetLevelData = 1 };
    enum class ButterflyChallenge { OnMatch = 0, GetLevelData = 1 };
};

// The attached text of each member of an enumeration, by its number; a member without one holds none.
template <typename T>
struct EnumStrings;

template <>
struct EnumStrings<GameEventFunction::WeeklyChallenge> {
    static constexpr std::array<std::pair<int, const char*>, 2> members{{{0, "OnMatch"}, {1, "GetLevelData"}}};
};
template <>
struct EnumStrings<GameEventFunction::ButterflyChallenge> {
    static constexpr std::array<std::pair<int, const char*>, 2> members{{{0, "OnMatch"}, {1, "GetLevelData"}}};
};

namespace EnumStringExtension {
// The attached text of the member `value` names; none when it names no member or the member has no text.
template <typename T>
std::optional<std::string> GetStringValue(T value) {
    for (const auto& [number, text] : EnumStrings<T>::members)
        if (number == static_cast<int>(value)) return text ? std::optional<std::string>(text) : std::nullopt;
    return std::nullopt;
}
}  // namespace EnumStringExtension

// An enumeration value stored as its attached text.
template <typename T>
struct EnumString {
    std::optional<std::string> StringValue;
    T EnumValue() const { return GetEnumValue(StringValue); }
    void SetEnumValue(T value) { StringValue = EnumStringExtension::GetStringValue(value); }
    // The first member in ascending number whose text equals `text` (two absent texts count as equal); else the
    // member numbered 0.
    static T GetEnumValue(const std::optional<std::string>& text) {
        auto members = EnumStrings<T>::members;
        std::sort(members.begin(), members.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (const auto& [number, attached] : members) {
            const bool same = attached ? (text && *text == attached) : !text;
            if (same) return static_cast<T>(number);
        }
        return static_cast<T>(0);
    }
};

}  // namespace game
