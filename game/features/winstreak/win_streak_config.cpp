/*
 * Reads a season configuration from JSON, checks it and builds the run-time ladder from it; it
 * also loads the designer values. Reading and checking are separate steps: FromJson refuses wrong
 * kinds but lets null list entries through, and IsValid then refuses null check points and
 * rewards. BuildCheckPointList adjusts its own copies of the win counts, so RemoteWinCount and
 * CalculateCompletePercent go on working with the unadjusted ones. SafeTheme and
 * PersonalWinStreakConfigSO::Load fall back to built-in values instead of reporting failure to the
 * caller.
 */
#include "game/features/winstreak/win_streak_config.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"

namespace PersonalWinStreak {

namespace {

using json = nlohmann::json;

// An int32 member: absent or null keeps `out`; false for another kind or a value out of range.
bool ReadInt(const json& j, const char* name, int& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    // Neither "3" nor 3.0 passes: the value must be written as a whole number.
    if (!it->is_number_integer()) return false;
    const auto n = it->get<long long>();
    // Checked in 64 bits before narrowing, so 2147483648 is refused instead of wrapping. INT_MIN
    // itself passes, which lets a kAbsent adjustment written by ToJson read back as kAbsent.
    if (n < INT_MIN || n > INT_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

// Same contract as ReadInt: true with `out` untouched for an absent or null member, false for
// another kind.
bool ReadText(const json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// A list member whose entries read with `read`; a null entry stays a missing entry.
template <typename T, typename F>
bool ReadList(const json& j, const char* name, std::vector<std::optional<T>>& out, F read) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    // Entries are appended to whatever `out` holds already. A failure part way leaves the entries
    // read so far in place, so after a false result the object is only partly filled.
    for (const json& e : *it) {
        if (e.is_null()) {
            // Keeping the gap preserves positions: index i here is still entry i of the remote
            // list.
            out.emplace_back();
            continue;
        }
        if (!e.is_object()) return false;
        T value;
        if (!read(e, value)) return false;
        out.emplace_back(std::move(value));
    }
    return true;
}

bool ReadReward(const json& j, RewardRemoteConfig& r) {
    return ReadInt(j, "amount", r.amount) && ReadText(j, "type", r.type);
}

bool ReadCheckPoint(const json& j, CheckPointConfigs& c) {
    return ReadInt(j, "winStreakCount", c.winStreakCount) && ReadList(j, "rewards", c.rewards, ReadReward);
}

bool ReadAdjustment(const json& j, WinStreakAdjustment& a) {
    if (!ReadText(j, "difficulty_name", a.difficulty_name) ||
        !ReadInt(j, "required_winstreak_adjustment", a.required_winstreak_adjustment))
        return false;
    auto it = j.find("effective_range");
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    // Here a null entry refuses the configuration, unlike in ReadList. The length is not judged
    // while reading; CheckValid asks for exactly two numbers.
    for (const json& v : *it) {
        if (!v.is_number_integer()) return false;
        const auto n = v.get<long long>();
        if (n < INT_MIN || n > INT_MAX) return false;
        a.effective_range.push_back(static_cast<int>(n));
    }
    return true;
}

}  // namespace

// Only presence is tested; the amount and the type text are not looked at.
bool RewardRemoteConfig::CheckRewardValid(const std::optional<RewardRemoteConfig>& reward) {
    if (!reward) {
        engine::Log::Error("Personal winstreak config: reward invalid");
        return false;
    }
    return true;
}

bool CheckPointConfigs::CheckValidConfigs(const std::optional<CheckPointConfigs>& content) {
    // Must come first, because the checks below dereference the content.
    if (!content) {
        engine::Log::Error("Personal Winstreak config: No rewards found");
        return false;
    }
    if (content->winStreakCount <= 0) {
        engine::Log::Error("Personal Winstreak: invalid winstreak count");
        return false;
    }
    // An empty rewards list passes: a check point may give nothing, but it may not list a null
    // reward.
    for (const auto& r : content->rewards)
        if (!RewardRemoteConfig::CheckRewardValid(r)) return false;
    return true;
}

// INT_MIN as the default tells a missing adjustment from a written 0. A 0 is valid and
// BuildCheckPointList passes over it.
bool WinStreakAdjustment::CheckValid() const {
    return !difficulty_name.empty() && required_winstreak_adjustment != kAbsent && effective_range.size() == 2;
}

bool PersonalWinStreakEventConfig::FromJson(const json& j) {
    // The base class reads its own members first. The chain below stops at the first member that
    // fails, and the members after it keep their earlier values.
    if (!DefaultEventConfig::FromJson(j)) return false;
    return ReadInt(j, "levelToShow", levelToShow) && ReadInt(j, "lives", lives) &&
           ReadText(j, "resetType", resetType) && ReadText(j, "theme", theme) &&
           ReadList(j, "checkpoints", checkpoints, ReadCheckPoint) &&
           ReadList(j, "winstreak_adjustment", winstreak_adjustment, ReadAdjustment) &&
           ReadText(j, "ConfigKey", ConfigKey);
}

nlohmann::ordered_json PersonalWinStreakEventConfig::ToJson() const {
    nlohmann::ordered_json j;
    j["enable"] = enable;
    j["startDate"] = startDate;
    j["endDate"] = endDate;
    // A braced list of pairs that each start with a string becomes a JSON object. The key is left
    // out altogether when there is no loop.
    if (loop) j["loop"] = {{"type", loop->type}, {"value", loop->value}, {"delay", loop->delay}};
    j["levelToShow"] = levelToShow;
    j["lives"] = lives;
    j["resetType"] = resetType;
    j["theme"] = theme;
    j["checkpoints"] = nlohmann::ordered_json::array();
    for (const auto& c : checkpoints) {
        if (!c) {
            // Missing entries are written as null, so reading the result back gives the same gaps
            // at the same positions.
            j["checkpoints"].push_back(nullptr);
            continue;
        }
        nlohmann::ordered_json cj{{"winStreakCount", c->winStreakCount}, {"rewards", nlohmann::ordered_json::array()}};
        for (const auto& r : c->rewards)
            cj["rewards"].push_back(r ? nlohmann::ordered_json{{"amount", r->amount}, {"type", r->type}}
                                      : nlohmann::ordered_json(nullptr));
        j["checkpoints"].push_back(std::move(cj));
    }
    j["winstreak_adjustment"] = nlohmann::ordered_json::array();
    for (const auto& a : winstreak_adjustment)
        j["winstreak_adjustment"].push_back(
            a ? nlohmann::ordered_json{{"difficulty_name", a->difficulty_name},
                                       {"required_winstreak_adjustment", a->required_winstreak_adjustment},
                                       {"effective_range", a->effective_range}}
              : nlohmann::ordered_json(nullptr));
    j["ConfigKey"] = ConfigKey;
    return j;
}

bool PersonalWinStreakEventConfig::CheckCheckPointsValid() const {
    if (checkpoints.empty()) {
        // A ladder without check points has nothing to climb (and nothing to index).
        engine::Log::Error("Personal Winstreak config: No rewards found");
        return false;
    }
    for (const auto& c : checkpoints)
        if (!CheckPointConfigs::CheckValidConfigs(c)) return false;
    return true;
}

// An empty list is valid. One bad entry fails the whole list, and BuildCheckPointList then applies
// no adjustment at all.
bool PersonalWinStreakEventConfig::CheckAdjustmentValid() const {
    for (const auto& a : winstreak_adjustment)
        if (!a || !a->CheckValid()) return false;
    return true;
}

// The adjustment list is not among the checks made here: a bad one costs the season its
// adjustment, not its validity.
bool PersonalWinStreakEventConfig::IsValid() const {
    if (!DefaultEventConfig::IsValid()) return false;
    if (!CheckCheckPointsValid()) return false;
    if (levelToShow < 1) {
        engine::Log::Error("Personal Winstreak config: levelToShow below 1");
        return false;
    }
    if (lives != 1 && lives != 3) {
        engine::Log::Error("Personal Winstreak config: lives must be 1 or 3, not " + std::to_string(lives));
        return false;
    }
    // The match is exact and case-sensitive, so "Event" is refused.
    if (resetType != "checkpoint" && resetType != "event") {
        engine::Log::Error("Personal Winstreak config: unknown reset type '" + resetType + "'");
        return false;
    }
    return true;
}

// Answers 0 both for an index past the end and for a null entry, so callers can sum or print
// counts without testing entries themselves.
int PersonalWinStreakEventConfig::RemoteWinCount(size_t i) const {
    return i < checkpoints.size() && checkpoints[i] ? checkpoints[i]->winStreakCount : 0;
}

// Both flags come from case-sensitive searches in the type text and are independent: a type
// holding "Time" and "Double" sets both.
Reward::Reward(const RewardRemoteConfig& remote)
    : Amount(remote.amount),
      Type(remote.type),
      IsMinutes(remote.type.find("Time") != std::string::npos),
      IsDouble(remote.type.find("Double") != std::string::npos) {}

// Null rewards are skipped, since a Reward can only be built from a present entry.
CheckPointData::CheckPointData(const CheckPointConfigs& remote) : WinStreakCount(remote.winStreakCount) {
    for (const auto& r : remote.rewards)
        if (r) RewardsList.emplace_back(*r);
}

void CheckPointData::ModifyWinStreakCount(float percentage) {
    const volatile float factor = percentage;  // single precision, as stored
    // The volatile floats force the product to be rounded to single precision before it is rounded
    // to a whole number. With 5 wins and 0.1f the float product is exactly 0.5, which goes to the
    // even 0 and leaves 5. In higher precision it would be slightly above 0.5 and give 6.
    const volatile float change = static_cast<float>(WinStreakCount) * factor;
    const float rounded = std::nearbyint(static_cast<float>(change));  // halves to even (default rounding mode)
    // A cut works the same way: 10 wins at -0.25 change by -2.5, which rounds to -2 and leaves 8.
    WinStreakCount += static_cast<int>(rounded);
}

std::vector<CheckPointData> BuildCheckPointList(const PersonalWinStreakEventConfig& config, float lastPercent) {
    std::vector<CheckPointData> list;
    // Null check points are dropped, so list positions equal remote positions only for a
    // configuration without gaps, which IsValid demands.
    for (const auto& c : config.checkpoints)
        if (c) list.emplace_back(*c);
    // The adjustment check must pass before the loop, which dereferences each entry and reads two
    // range values without testing. A negative percent returns the ladder as configured.
    if (!config.CheckAdjustmentValid() || lastPercent < 0) return list;
    for (const auto& a : config.winstreak_adjustment) {
        const float low = static_cast<float>(a->effective_range[0]);
        const float high = static_cast<float>(a->effective_range[1]);
        // Both ends of the range belong to it: with 0 to 50 followed by 50 to 100, a percent of 50
        // takes the first. An entry of 0 does not end the search, so a later entry covering the
        // same percent can still apply.
        if (lastPercent < low || lastPercent > high || a->required_winstreak_adjustment == 0) continue;
        const float factor = static_cast<float>(a->required_winstreak_adjustment) * 0.01f;
        for (auto& c : list) c.ModifyWinStreakCount(factor);
        // At most one adjustment is applied; without the break, overlapping ranges would change
        // the counts repeatedly.
        break;
    }
    return list;
}

// Counts of 3, 5 and 7 with index 1 and step 2 give 3 + 2 = 5 of 15 wins, about 33.3. The sums are
// 64-bit, so large win counts do not overflow an int.
float CalculateCompletePercent(const PersonalWinStreakEventConfig& config, int checkPointIndex, int step) {
    long long achieved = step, total = 0;
    for (size_t i = 0; i < config.checkpoints.size(); ++i) {
        const int w = config.RemoteWinCount(i);
        total += w;
        if (static_cast<int>(i) < checkPointIndex) achieved += w;
    }
    // Prevents a division by zero when there are no check points or the counts add up to nothing.
    if (total <= 0) return 0;
    return static_cast<float>(achieved * 100) / static_cast<float>(total);
}

std::string SafeTheme(const std::string& remoteTheme) {
    // A plain name only: it becomes part of a prefab path.
    const bool plain =
        !remoteTheme.empty() && remoteTheme.size() <= 32 &&
        std::all_of(remoteTheme.begin(), remoteTheme.end(), [](char c) {
            // Explicit ranges keep the test independent of the locale and leave out slashes and
            // dots, so the name stays a single path segment.
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        });
    if (!plain) return "Default";
    // A well-formed name is still replaced when this prefab is absent, so a theme needs at least
    // its button variant to be chosen.
    if (!engine::Prefabs::Has("GameEvent/" + remoteTheme + "/PersonalWinStreakButton_Variant")) return "Default";
    return remoteTheme;
}

const std::string& PersonalWinStreakConfigSO::Clamped(const std::vector<std::string>& list, int index) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kEmpty;
    if (list.empty()) return kEmpty;
    // Negative indexes become 0 before the cast; cast directly, -1 would turn into a huge number
    // and pick the last entry. The empty list has to be handled earlier, as size() - 1 would wrap
    // around.
    return list[std::clamp<size_t>(index < 0 ? 0 : static_cast<size_t>(index), 0, list.size() - 1)];
}

std::string PersonalWinStreakConfigSO::GetChestSkin(int checkPointIndex, int checkPointCount) const {
    const int skins = static_cast<int>(chestSkins.size());
    if (skins == 0) return "";
    if (checkPointIndex == checkPointCount - 1) return chestSkins.back();
    if (checkPointCount < skins) return Clamped(chestSkins, checkPointIndex);
    // With 3 skins and 10 check points, index 3 gives 0.9 and skin 0, index 4 gives 1.2 and skin
    // 1, index 7 gives 2.1 and skin 2. A count of 0 cannot reach this division, because it is
    // below the skin count and returns above.
    const float spread =
        static_cast<float>(checkPointIndex) / static_cast<float>(checkPointCount) * static_cast<float>(skins);
    return Clamped(chestSkins, static_cast<int>(std::floor(spread)));
}

std::vector<std::string> PersonalWinStreakConfigSO::Read(const json& j) {
    std::vector<std::string> wrong;
    // A missing field is passed over silently, while null counts as a wrong kind here, unlike in
    // the remote configuration's readers.
    auto text = [&](const char* name, std::string& out) {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            wrong.emplace_back(name);
    };
    auto list = [&](const char* name, std::vector<std::string>& out) {
        auto it = j.find(name);
        if (it == j.end()) return;
        // A list is taken whole or not at all: one entry that is not a string keeps the built-in
        // list. An empty array passes and replaces it, after which Clamped answers "".
        if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_string(); })) {
            wrong.emplace_back(name);
            return;
        }
        out = it->get<std::vector<std::string>>();
    };
    text("concludeText", concludeText);
    text("completeText", completeText);
    list("buttonIconSkinName", buttonIconSkinName);
    text("buttonIconNoHeartSkinName", buttonIconNoHeartSkinName);
    if (auto it = j.find("isShowBeforeUnlocked"); it != j.end()) {
        if (it->is_boolean())
            isShowBeforeUnlocked = it->get<bool>();
        else
            wrong.emplace_back("isShowBeforeUnlocked");
    }
    text("prefixLockText", prefixLockText);
    text("spriteTimeBackgroundNotReachCheckpoint", spriteTimeBackgroundNotReachCheckpoint);
    text("spriteTimeBackgroundReachCheckpoint", spriteTimeBackgroundReachCheckpoint);
    text("textOnButtonReachCheckpoint", textOnButtonReachCheckpoint);
    text("normalDescriptionText", normalDescriptionText);
    text("reachTopDescriptionText", reachTopDescriptionText);
    text("tooltipBackgroundSprite", tooltipBackgroundSprite);
    text("tooltipArrowSprite", tooltipArrowSprite);
    text("checkPointReach", checkPointReach);
    text("checkPointUnReach", checkPointUnReach);
    list("chestSkins", chestSkins);
    list("playersIconAvatar", playersIconAvatar);
    list("playAvatarSkinNames", playAvatarSkinNames);
    text("playerAvatarNoHeartSkinName", playerAvatarNoHeartSkinName);
    if (auto it = j.find("distanceMovePerSecond"); it != j.end()) {
        // Whole numbers are accepted too, so 300 reads as 300.0.
        if (it->is_number())
            distanceMovePerSecond = it->get<float>();
        else
            wrong.emplace_back("distanceMovePerSecond");
    }
    text("eventNameShowEvent", eventNameShowEvent);
    text("eventNamePassCheckpoint", eventNamePassCheckpoint);
    text("openSoundName", openSoundName);
    text("introTutorialSoundName", introTutorialSoundName);
    text("fullTutorialSoundName", fullTutorialSoundName);
    text("buttonReachCheckPointSound", buttonReachCheckPointSound);
    text("playerAvatarFlyUpSound", playerAvatarFlyUpSound);
    text("playerAvatarReachCheckPointSound", playerAvatarReachCheckPointSound);
    text("openChestSound", openChestSound);
    text("loseHeartSound", loseHeartSound);
    text("addHeartSound", addHeartSound);
    text("playerAvatarPunctureSound", playerAvatarPunctureSound);
    text("playerAvatarFallingSound", playerAvatarFallingSound);
    text("playerLoseSoundEffect", playerLoseSoundEffect);
    text("playerAvatarLandingSound", playerAvatarLandingSound);
    return wrong;
}

// Each early return hands back the built-in values, so callers get a complete object whatever
// happens to the file.
PersonalWinStreakConfigSO PersonalWinStreakConfigSO::Load() {
    PersonalWinStreakConfigSO so;
    auto file = engine::Resources::ResolveFile("Configs/PersonalWinStreak/PersonalWinStreakConfigSO", {".json"});
    if (!file) return so;
    auto text = engine::Files::ReadText(*file, nullptr, 1 << 16);
    if (!text) return so;
    const json j = json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Warning("PersonalWinStreakConfigSO: not a JSON object; built-in values serve");
        return so;
    }
    // Read has already applied the good fields by the time this loop runs; one wrong field does
    // not undo the others.
    for (const auto& name : so.Read(j))
        engine::Log::Warning("PersonalWinStreakConfigSO: " + name + " is of the wrong kind; its built-in value serves");
    return so;
}

}  // namespace PersonalWinStreak
