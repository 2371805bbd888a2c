#include "game/gameplay/level/level_database.h"

#include "engine/core/log.h"
#include "game/data/game_data.h"
#include "game/data/remote_json_configs.h"
#include "game/gameplay/level/game_defines_data.h"

namespace game {

const engine::RecordFields<LevelDatabase>& LevelDatabase::Fields() {
    static const engine::RecordFields<LevelDatabase> f{engine::Field("levels", &LevelDatabase::levels),
                                                       engine::Field("bonusLevels", &LevelDatabase::bonusLevels),
                                                       engine::Field("themes", &LevelDatabase::themes)};
    return f;
}

Level* LevelDatabase::GetLevel(int levelId) {
    if (BonusLevelConfig::Enabled() && GameData::GetBonusLevelIndices() >= BonusLevelConfig::MasterPerBonus() &&
        !bonusLevels.empty()) {
        int n = static_cast<int>(bonusLevels.size());
        return &bonusLevels[static_cast<size_t>(((levelId % n) + n) % n)];
    }
    if (levels.empty()) return nullptr;
    if (levelId < 0) levelId = 0;
    int n = static_cast<int>(levels.size());
    if (levelId >= n) {
        if (n > kWrapStart)
            levelId = kWrapStart + (levelId - kWrapStart) % (n - kWrapStart);
        else
            levelId %= n;
    }
    return &levels[static_cast<size_t>(levelId)];
}

const Prop* LevelDatabase::GetProp(const std::string& uniqueID) {
    GameDefinesData* defs = GameDefinesData::Ins();
    return defs ? defs->GetProp(uniqueID) : nullptr;
}

int LevelDatabase::GetFirstLevelBomb() const {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].bombNumber > 0 || levels[i].GetNumCustomBomb() >= 1) return static_cast<int>(i) + 1;
    return -1;
}

LevelDifficulty LevelDatabase::GetLevelDifficulty(int currentLevel) {
    Level* level = GetLevel(currentLevel);
    return level ? level->levelDifficulty : LevelDifficulty::Normal;
}

bool LevelDatabase::IsValid(std::string* why) const {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (levels.empty()) return fail("no levels");
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!(levels[i].timer > 0)) return fail("level " + std::to_string(i) + " has no clock");
        if (levels[i].props.empty() && levels[i].specialProps.empty())
            return fail("level " + std::to_string(i) + " has no props");
    }
    return true;
}

}  // namespace game
