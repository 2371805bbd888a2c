#pragma once
// Reward kinds of the mission pass ("<abbreviation>,<quantity>" in a ladder), the catalogue that names them, and
// the duration text of its timed rewards.
//
// Contract:
// - `RewardTypeManager(json)` reads {"RewardTypes": [{"RewardName", "AbbreviationName", "Sign"?}]}; an error (a
//   text that does not parse, an abbreviation that repeats) is logged, what was added before it stays and nothing
//   after it is added, so a repeat in the names pass leaves the signs empty.
// - Look-ups of an unknown abbreviation answer none or "".
#include <map>
#include <optional>
#include <string>

namespace MissionPass {

struct RewardType {
    RewardType() = default;
    RewardType(std::string name, std::string abbreviation)
        : RewardName(std::move(name)), AbbreviationName(std::move(abbreviation)) {}
    std::string RewardName;
    std::string AbbreviationName;
    std::string ToString() const { return "RewardName: " + RewardName + ", AbbreviationName: " + AbbreviationName; }
};

struct RewardData {
    RewardData() = default;
    RewardData(MissionPass::RewardType type, int quantity) : RewardType(std::move(type)), Quantity(quantity) {}
    RewardData(std::optional<MissionPass::RewardType> type, int quantity)
        : RewardType(type.value_or(MissionPass::RewardType{})), HasType(type.has_value()), Quantity(quantity) {}
    MissionPass::RewardType RewardType;
    // False for an abbreviation the catalogue did not know.
    bool HasType = true;
    int Quantity = 0;
    // Again a reward text: "C,100".
    std::string ToString() const { return RewardType.AbbreviationName + "," + std::to_string(Quantity); }
};

struct RewardSign {
    std::string AbbreviationName;
    std::string Sign;
    std::string ToString() const { return "AbbreviationName: " + AbbreviationName + ", Sign: " + Sign; }
};

class RewardTypeManager {
  public:
    // The built-in catalogue text (21 entries).
    static const char* BuiltInList();

    explicit RewardTypeManager(const std::string& json);
    std::string GetRewardTypeString(const std::string& abbreviationName) const;
    std::optional<MissionPass::RewardType> GetRewardType(const std::string& abbreviationName) const;
    const std::map<std::string, std::string>& GetRewardTypes() const { return RewardTypes; }
    std::string GetSign(const std::string& abbreviationName) const;

    std::map<std::string, std::string> RewardTypes;
    std::map<std::string, std::string> RewardSigns;
};

}  // namespace MissionPass

namespace game {

class MissionPassRewardView {
  public:
    // Whole days, hours and minutes of `minutes`, each written only when not zero: 90 -> "1h30m", 1500 -> "1d1h".
    static std::string GetFormatTimeReward(int minutes);
};

}  // namespace game
