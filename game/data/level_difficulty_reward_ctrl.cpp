/*
 * Loads the two hard-level tables and works out which multiplier the current level pays. The Init
 * calls fill static tables through Fill, and IsHaveHardRewardFor later picks a reward row by the
 * stored level and leaves its choice in WinHardLevelReward and firstTryisZero.
 * ComputeMultiplyLabel builds on that choice to derive the tag code and the label layout. Because
 * these results are shared statics, a reader sees the outcome of the latest call, so the
 * computation has to run before they are read.
 */
#include "game/data/level_difficulty_reward_ctrl.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/text/number.h"
#include "game/data/data_ports.h"
#include "game/data/game_data.h"

namespace game {

std::vector<std::shared_ptr<HardLevelLabelData>> LevelDifficultyRewardCtrl::hardLevelLabelDataList;
std::vector<std::shared_ptr<HardLevelRewardData>> LevelDifficultyRewardCtrl::hardLevelRewardDataList;

namespace {
engine::StaticReset reset{[] {
    LevelDifficultyRewardCtrl::hardLevelLabelDataList.clear();
    LevelDifficultyRewardCtrl::hardLevelRewardDataList.clear();
    LevelDifficultyRewardCtrl::WinHardLevelReward = 1;
    LevelDifficultyRewardCtrl::WinHardLevelReward_TagDifficulty = 0;
    LevelDifficultyRewardCtrl::firstTryisZero = false;
}};

// A missing or non-numeric value reads as 0.
int IntOf(const engine::OrderedJson& j) { return j.is_number() ? j.get<int>() : 0; }

// Reads 0 for a value that is not an array or is too short, so [3] gives 3 for index 0 and 0 for
// index 1.
int Element(const engine::OrderedJson& arr, size_t i) { return arr.is_array() && i < arr.size() ? IntOf(arr[i]) : 0; }

// Appends rows in document order, which matters because IsHaveHardRewardFor lets a later row
// override an earlier one. A root that is not an object leaves the table as it was.
template <typename Row>
void Fill(const engine::OrderedJson& root, std::vector<std::shared_ptr<Row>>& table) {
    if (!root.is_object()) return;
    for (auto it = root.begin(); it != root.end(); ++it) {
        auto row = std::make_shared<Row>();
        if (!row->HandleFromString(it.key()) || !row->InitDataFromJson(it.key(), it.value())) {
            table.clear();  // one bad row disables the table
            return;
        }
        engine::Log::Info(row->ToLogString());
        table.push_back(row);
    }
}
}  // namespace

// "from20" sets fromLevel to 20. On a bad key fromLevel keeps its value and the caller rejects the
// row.
bool HardLevelData::HandleFromString(const std::string& key) {
    if (key.size() < 4 || key.compare(0, 4, "from") != 0) return false;
    int32_t v = 0;
    if (!engine::TryParseInt(std::string_view(key).substr(4), v)) return false;
    fromLevel = v;
    return true;
}

std::string HardLevelLabelData::ToLogString() const {
    return "HardLevelLabelData:\nfromLevel: " + std::to_string(fromLevel) +
           "\nHardLevel: " + std::to_string(HardLevel) + "\nSuperHardLevel: " + std::to_string(SuperHardLevel);
}

bool HardLevelLabelData::InitDataFromJson(const std::string&, const engine::OrderedJson& value) {
    if (!value.is_object()) return false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        int v = IntOf(it.value());
        // IntOf turns text and null into 0, so this check rejects those as well as zero and
        // negative numbers.
        if (v <= 0) return false;
        if (it.key() == "ExtraHard")
            HardLevel = v;
        else if (it.key() == "SuperHard")
            SuperHardLevel = v;
        else
            return false;
    }
    return true;
}

std::string HardLevelRewardData::ToLogString() const {
    return "HardLevelRewardData:\nfromLevel: " + std::to_string(fromLevel) +
           "\nFirstHardMultiple: " + std::to_string(FirstHardMultiple) +
           "\nHardMultiple: " + std::to_string(HardMultiple) +
           "\nFistSuperHardMultiple: " + std::to_string(FistSuperHardMultiple) +
           "\nSuperHardMultiple: " + std::to_string(SuperHardMultiple);
}

bool HardLevelRewardData::InitDataFromJson(const std::string&, const engine::OrderedJson& value) {
    if (!value.is_object()) return false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        int first = Element(it.value(), 0), repeat = Element(it.value(), 1);
        // Zero is accepted here, unlike in the label rows, because it means that this try has no
        // multiplier of its own.
        if (first < 0 || repeat < 0) return false;
        if (it.key() == "ExtraHard") {
            FirstHardMultiple = first;
            HardMultiple = repeat;
        } else if (it.key() == "SuperHard") {
            FistSuperHardMultiple = first;
            SuperHardMultiple = repeat;
        } else {
            return false;
        }
    }
    return true;
}

void LevelDifficultyRewardCtrl::InitHardRewardDataList(const engine::OrderedJson& root) {
    Fill(root, hardLevelRewardDataList);
}

void LevelDifficultyRewardCtrl::InitLevelLabelDataList(const engine::OrderedJson& root) {
    Fill(root, hardLevelLabelDataList);
}

// The comparison is strict: with rows from10 and from50, stored level 50 still uses from10 and
// level 51 is the first to use from50.
bool LevelDifficultyRewardCtrl::IsHaveHardRewardFor(bool super) {
    int level = GameData::GetCurrentLevel();
    std::shared_ptr<HardLevelRewardData> row;
    for (auto& r : hardLevelRewardDataList)
        if (r->fromLevel < level) row = r;  // the last matching row wins
    if (!row) return false;
    bool firstTry = GameData::GetFirstTryCurrentLevel() == 1;
    int first = super ? row->FistSuperHardMultiple : row->FirstHardMultiple;
    int repeat = super ? row->SuperHardMultiple : row->HardMultiple;
    // A first-try value of zero falls back to the repeat value: [0,2] on a first try pays 2 and
    // sets firstTryisZero, while [0,0] ends at 0 and returns false.
    WinHardLevelReward = firstTry ? first : repeat;
    firstTryisZero = firstTry && first == 0;
    if (firstTryisZero) WinHardLevelReward = repeat;
    return WinHardLevelReward != 0;
}

namespace {
LevelDifficulty DifficultyAt(int level) {
    // Covers the level before the first one: at stored level 0, GetLevelDifficulty_Last asks for
    // -1 and gets Normal without reaching the port.
    if (level < 1) return LevelDifficulty::Normal;
    return LevelDifficultyPort::Get().DifficultyAt(level);
}
}  // namespace

LevelDifficulty LevelDifficultyRewardCtrl::GetLevelDifficulty() { return DifficultyAt(GameData::GetCurrentLevel()); }

LevelDifficulty LevelDifficultyRewardCtrl::GetLevelDifficulty_Last() {
    return DifficultyAt(GameData::GetCurrentLevel() - 1);
}

bool LevelDifficultyRewardCtrl::ComputeMultiplyLabel(bool& firstTryLayout) {
    LevelDifficulty d = GetLevelDifficulty();
    // The order of the tests matters: IsHaveHardReward writes the multiplier and firstTryisZero,
    // and it runs only for hard and super levels.
    if (d == LevelDifficulty::Normal || d == LevelDifficulty::Bonus || !IsHaveHardReward(d)) {
        WinHardLevelReward = 0;
        WinHardLevelReward_TagDifficulty = 0;
        firstTryLayout = true;
        return false;
    }
    // Must follow IsHaveHardReward, which refreshes firstTryisZero. A first try that pays the
    // repeat multiplier also takes the repeat layout.
    bool firstTry = GameData::GetFirstTryCurrentLevel() == 1 && !firstTryisZero;
    firstTryLayout = firstTry;
    if (d == LevelDifficulty::Hard)
        WinHardLevelReward_TagDifficulty = firstTry ? 1 : 3;
    else
        WinHardLevelReward_TagDifficulty = firstTry ? 2 : 1;
    return true;
}

}  // namespace game
