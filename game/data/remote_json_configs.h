#pragma once
// Remote JSON configurations that tune gameplay: continue offers ("ContinueConfig"), bonus levels ("BonusLevel"),
// difficulty scaling ("DifficultLevel") and cup appearance ("CupAppearRatio"). Records are read by public field
// name; a field missing from the text keeps its initial value.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json_record.h"

namespace game {

struct VideoContinueOption {
    bool AllowVideo = false;
    int TimeGained = 0;
    int TimeStamp = 0;
    bool IsValid() const { return TimeGained >= 0; }
    static const engine::RecordFields<VideoContinueOption>& Fields();
};

struct CoinContinueOption {
    int CoinCost = 0;
    int TimeGained = 0;
    int TimeStamp = 0;
    bool IsValid() const { return CoinCost >= 0 && TimeGained >= 0; }
    static const engine::RecordFields<CoinContinueOption>& Fields();
};

struct ContinueOption {
    std::optional<VideoContinueOption> VideoContinue;
    std::optional<CoinContinueOption> CoinContinue;
    // One valid part suffices.
    bool IsValid() const {
        return (VideoContinue && VideoContinue->IsValid()) || (CoinContinue && CoinContinue->IsValid());
    }
    static const engine::RecordFields<ContinueOption>& Fields();
};

struct TimeUpCondition {
    std::optional<std::vector<ContinueOption>> Values;
    bool IsValid() const;
    static const engine::RecordFields<TimeUpCondition>& Fields();
};

struct BombExplodedCondition {
    std::optional<std::vector<ContinueOption>> Values;
    bool IsValid() const;
    static const engine::RecordFields<BombExplodedCondition>& Fields();
};

struct ContinueConfigConstant {
    static const std::string DefaultValue;
    // The fetched "ContinueConfig" text (empty before a successful fetch).
    static inline std::string FirebaseValue;
};

// The continue offers after the clock ran out or a bomb exploded; the n-th option is the n-th continue's offer.
struct ContinueCondition {
    std::optional<TimeUpCondition> TimeUp;
    std::optional<BombExplodedCondition> BombExploded;
    bool IsValid() const { return TimeUp && TimeUp->IsValid() && BombExploded && BombExploded->IsValid(); }
    static const engine::RecordFields<ContinueCondition>& Fields();

    // The loaded offers; null when none are valid (then no continue is offered).
    static std::shared_ptr<ContinueCondition> instance;
    // Loads the fetched text, or the built-in default when nothing was fetched. An invalid fetched text leaves no
    // offers (it does not fall back to the default).
    static void LoadConfig();
    static std::optional<ContinueCondition> LoadFromJson(const std::string& json);
    // The offer for a continue attempt (the last one past the end); none when there is nothing to offer.
    static std::optional<ContinueOption> GetOption(int continueAttempt, bool isTimeUp);
};

struct BonusLevelConfigConstant {
    static const std::string DefaultValue;
    static inline std::string FirebaseValue;
};

// Bonus levels: on or off, their coin multiplier and how many super-hard wins lead to one.
struct BonusLevelConfig {
    bool isEnable = false;
    float multiplier = 1.0f;
    int masterPerBonus = 1;
    bool IsValid() const;
    static const engine::RecordFields<BonusLevelConfig>& Fields();

    static std::shared_ptr<BonusLevelConfig> Instance;
    // Loads the fetched text or the default; an invalid text falls back to the default with an error log.
    static void LoadConfig();
    static bool Enabled() { return Instance && Instance->isEnable; }
    static float Multiplier() { return Instance ? Instance->multiplier : 1.0f; }
    static int MasterPerBonus() { return Instance ? Instance->masterPerBonus : 1; }
};

// Time and bomb scaling of hard and super-hard levels (percentages) from a level index on.
struct DifficultConfig {
    int DifficultLevelStart = 100;
    int TimePerLevelHard = 100;
    int BombPerLevelHard = 100;
    int TimePerLevelSuperHard = 100;
    int BombPerLevelSuperHard = 100;
    bool IsValid() const {
        return DifficultLevelStart >= 1 && TimePerLevelHard >= 1 && BombPerLevelHard >= 1 &&
               TimePerLevelSuperHard >= 1 && BombPerLevelSuperHard >= 1;
    }
    std::string ToString() const;
    static const engine::RecordFields<DifficultConfig>& Fields();
};

// How often a cup prop is placed, per difficulty, from a display level on.
struct CupAppearRatioConfig {
    bool IsEnable = false;
    int LevelStart = 0;
    float NormalLevelRatio = 0;
    float HardLevelRatio = 0;
    float SuperLevelRatio = 0;
    bool IsValid() const {
        return IsEnable && NormalLevelRatio > 0 && HardLevelRatio > 0 && SuperLevelRatio > 0 && LevelStart > 0;
    }
    // "IsEnable: {0}, LevelStart: {1}, NormalLevelRatio: {2}, HardLevelRatio: {3}, SuperLevelRatio: {4}".
    std::string ToString() const;
    static const engine::RecordFields<CupAppearRatioConfig>& Fields();
};

}  // namespace game
