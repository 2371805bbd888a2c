/*
 * Turns remote JSON text into the records that tune gameplay. Each record's field table pairs a
 * JSON name with a member, and the parser fills the record through it. The continue offers and the
 * bonus levels each pick the fetched text or the built-in default, parse it, validate it and
 * publish the result in a static shared pointer that their static getters read. A fetched text
 * must be stored before LoadConfig runs, as later changes wait for the next load. The difficulty
 * and cup records only get their field tables and a text form here.
 */
#include "game/data/remote_json_configs.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/math/mathf.h"
#include "engine/text/number.h"

namespace game {

using engine::Field;
using engine::RecordFields;

// The table is a function-local static, built on first use, so it does not depend on the order in
// which globals are initialized. The quoted names are the remote format: a member may be renamed
// freely, its string may not.
const RecordFields<VideoContinueOption>& VideoContinueOption::Fields() {
    static const RecordFields<VideoContinueOption> f{Field("AllowVideo", &VideoContinueOption::AllowVideo),
                                                     Field("TimeGained", &VideoContinueOption::TimeGained),
                                                     Field("TimeStamp", &VideoContinueOption::TimeStamp)};
    return f;
}

// TimeStamp takes no part in IsValid; a text without it leaves 0, as the TimeUp offer of the
// built-in default does.
const RecordFields<CoinContinueOption>& CoinContinueOption::Fields() {
    static const RecordFields<CoinContinueOption> f{Field("CoinCost", &CoinContinueOption::CoinCost),
                                                    Field("TimeGained", &CoinContinueOption::TimeGained),
                                                    Field("TimeStamp", &CoinContinueOption::TimeStamp)};
    return f;
}

// Both parts are optionals, so an offer may carry only one of them and readers must test a part
// before using it.
const RecordFields<ContinueOption>& ContinueOption::Fields() {
    static const RecordFields<ContinueOption> f{Field("VideoContinue", &ContinueOption::VideoContinue),
                                                Field("CoinContinue", &ContinueOption::CoinContinue)};
    return f;
}

namespace {
// One bad option rejects the whole list. The attempt number indexes the list, so skipping an entry
// would shift every later offer to an earlier attempt.
bool OptionsValid(const std::optional<std::vector<ContinueOption>>& values) {
    if (!values || values->empty()) return false;
    for (auto& o : *values)
        if (!o.IsValid()) return false;
    return true;
}
}  // namespace

bool TimeUpCondition::IsValid() const { return OptionsValid(Values); }
bool BombExplodedCondition::IsValid() const { return OptionsValid(Values); }

const RecordFields<TimeUpCondition>& TimeUpCondition::Fields() {
    static const RecordFields<TimeUpCondition> f{Field("Values", &TimeUpCondition::Values)};
    return f;
}

const RecordFields<BombExplodedCondition>& BombExplodedCondition::Fields() {
    static const RecordFields<BombExplodedCondition> f{Field("Values", &BombExplodedCondition::Values)};
    return f;
}

const RecordFields<ContinueCondition>& ContinueCondition::Fields() {
    static const RecordFields<ContinueCondition> f{Field("TimeUp", &ContinueCondition::TimeUp),
                                                   Field("BombExploded", &ContinueCondition::BombExploded)};
    return f;
}

// The adjacent literals join into one JSON text. Each list holds a single option, so every attempt
// gets the same offer: 900 coins for 60 after a time-up, or for 30 after a bomb. Keep it valid,
// because LoadConfig has nothing further to fall back on.
const std::string ContinueConfigConstant::DefaultValue =
    R"({"TimeUp":{"Values":[{"VideoContinue":{"AllowVideo":false,"TimeGained":30},)"
    R"("CoinContinue":{"CoinCost":900,"TimeGained":60}}]},)"
    R"("BombExploded":{"Values":[{"VideoContinue":{"AllowVideo":false,"TimeGained":15,"TimeStamp":15},)"
    R"("CoinContinue":{"CoinCost":900,"TimeGained":30,"TimeStamp":30}}]}})";

// Must pass IsValid as written, since the fallback in LoadConfig parses it without validating it
// again.
const std::string BonusLevelConfigConstant::DefaultValue = R"({"isEnable":true,"multiplier":1.0,"masterPerBonus":2})";

std::shared_ptr<ContinueCondition> ContinueCondition::instance;
std::shared_ptr<BonusLevelConfig> BonusLevelConfig::Instance;

namespace {
// The fetched texts are cleared along with the loaded records; otherwise the next LoadConfig would
// bring the old remote values back.
engine::StaticReset reset{[] {
    ContinueCondition::instance.reset();
    BonusLevelConfig::Instance.reset();
    ContinueConfigConstant::FirebaseValue.clear();
    BonusLevelConfigConstant::FirebaseValue.clear();
}};
}  // namespace

// Only parses. A record that reads well but breaks the rules is still returned, so LoadConfig
// validates it separately.
std::optional<ContinueCondition> ContinueCondition::LoadFromJson(const std::string& json) {
    return engine::Json::FromJson<ContinueCondition>(json);
}

void ContinueCondition::LoadConfig() {
    const std::string& fetched = ContinueConfigConstant::FirebaseValue;
    const std::string& text = fetched.empty() ? ContinueConfigConstant::DefaultValue : fetched;
    // Dropped before parsing, so both failure returns below leave no offers instead of the ones
    // from an earlier load.
    instance.reset();
    auto parsed = LoadFromJson(text);
    if (!parsed) {
        engine::Log::Error("Failed to load continue condition JSON data.");
        return;
    }
    if (!parsed->IsValid()) {
        engine::Log::Error("Invalid continue condition JSON data.");
        return;
    }
    instance = std::make_shared<ContinueCondition>(std::move(*parsed));
}

// Returns a copy, which stays usable after a reload replaces the instance. A valid option can
// still have one part missing or invalid, so the caller checks the part it wants.
std::optional<ContinueOption> ContinueCondition::GetOption(int continueAttempt, bool isTimeUp) {
    // The sign is tested before the cast below, where -1 would become a huge index and be clamped
    // to the last offer. IsValid also guarantees that both conditions are present for the
    // dereference that follows.
    if (continueAttempt < 0 || !instance || !instance->IsValid()) return std::nullopt;
    const auto& values = isTimeUp ? instance->TimeUp->Values : instance->BombExploded->Values;
    if (!values || values->empty()) return std::nullopt;
    // With three options, attempts 0, 1 and 2 get their own and attempt 5 gets index 2. The list
    // must not be empty here, or size() - 1 would wrap around.
    size_t i = std::min(static_cast<size_t>(continueAttempt), values->size() - 1);
    return (*values)[i];
}

// The key is "isEnable" here but "IsEnable" in the cup record.
const RecordFields<BonusLevelConfig>& BonusLevelConfig::Fields() {
    static const RecordFields<BonusLevelConfig> f{Field("isEnable", &BonusLevelConfig::isEnable),
                                                  Field("multiplier", &BonusLevelConfig::multiplier),
                                                  Field("masterPerBonus", &BonusLevelConfig::masterPerBonus)};
    return f;
}

bool BonusLevelConfig::IsValid() const {
    if (multiplier < 1.0f || masterPerBonus <= 0) return false;
    // At most one decimal: the multiplier is (approximately) its nearest multiple of 0.1, halves to even.
    float tenth = static_cast<float>(std::nearbyint(multiplier * 10.0f)) / 10.0f;
    // For example 1.5 gives 15, then 1.5, and passes; 1.25 gives 12.5, rounds to 12, then 1.2, and
    // is refused. The tolerant comparison absorbs float rounding.
    return engine::Mathf::Approximately(multiplier, tenth);
}

// Both paths assign Instance, so after the first call it is not null, unlike the continue offers.
void BonusLevelConfig::LoadConfig() {
    const std::string& fetched = BonusLevelConfigConstant::FirebaseValue;
    const std::string& text = fetched.empty() ? BonusLevelConfigConstant::DefaultValue : fetched;
    std::string failure;
    auto parsed = engine::Json::FromJson<BonusLevelConfig>(text);
    if (!parsed)
        failure = "the text is not a bonus level object";
    else if (!parsed->IsValid())
        failure = "BonusLevelConfig JSON failed validation";
    // An empty failure text doubles as the success flag.
    if (failure.empty()) {
        Instance = std::make_shared<BonusLevelConfig>(*parsed);
        return;
    }
    engine::Log::Error("[BonusLevelConfig] " + failure + "\nRaw JSON: " + text);
    // If even the default could not be parsed, the record's initial values apply: bonus levels
    // off, multiplier 1, one win per bonus.
    Instance = std::make_shared<BonusLevelConfig>(
        engine::Json::FromJson<BonusLevelConfig>(BonusLevelConfigConstant::DefaultValue).value_or(BonusLevelConfig{}));
}

std::string DifficultConfig::ToString() const {
    return "DifficultLevelStart: " + std::to_string(DifficultLevelStart) +
           ", TimePerLevelHard: " + std::to_string(TimePerLevelHard) +
           ", BombPerLevelHard: " + std::to_string(BombPerLevelHard) +
           ", TimePerLevelSuperHard: " + std::to_string(TimePerLevelSuperHard) +
           ", BombPerLevelSuperHard: " + std::to_string(BombPerLevelSuperHard);
}

// Every member starts at 100, so an empty object yields a record that passes IsValid.
const RecordFields<DifficultConfig>& DifficultConfig::Fields() {
    static const RecordFields<DifficultConfig> f{
        Field("DifficultLevelStart", &DifficultConfig::DifficultLevelStart),
        Field("TimePerLevelHard", &DifficultConfig::TimePerLevelHard),
        Field("BombPerLevelHard", &DifficultConfig::BombPerLevelHard),
        Field("TimePerLevelSuperHard", &DifficultConfig::TimePerLevelSuperHard),
        Field("BombPerLevelSuperHard", &DifficultConfig::BombPerLevelSuperHard)};
    return f;
}

std::string CupAppearRatioConfig::ToString() const {
    // The explicit std::string is needed: adding two character pointers would not compile.
    return std::string("IsEnable: ") + (IsEnable ? "True" : "False") + ", LevelStart: " + std::to_string(LevelStart) +
           ", NormalLevelRatio: " + engine::FormatFloat(NormalLevelRatio) +
           ", HardLevelRatio: " + engine::FormatFloat(HardLevelRatio) +
           ", SuperLevelRatio: " + engine::FormatFloat(SuperLevelRatio);
}

// An empty object yields a record that fails IsValid, because the flag starts false and the ratios
// start at 0.
const RecordFields<CupAppearRatioConfig>& CupAppearRatioConfig::Fields() {
    static const RecordFields<CupAppearRatioConfig> f{
        Field("IsEnable", &CupAppearRatioConfig::IsEnable), Field("LevelStart", &CupAppearRatioConfig::LevelStart),
        Field("NormalLevelRatio", &CupAppearRatioConfig::NormalLevelRatio),
        Field("HardLevelRatio", &CupAppearRatioConfig::HardLevelRatio),
        Field("SuperLevelRatio", &CupAppearRatioConfig::SuperLevelRatio)};
    return f;
}

}  // namespace game
