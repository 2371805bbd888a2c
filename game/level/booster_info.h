#pragma once
// The booster catalogue: one `BoosterInfo` per booster, authored in "GameAssets/BoosterInfos" (the asset's own
// `name` is the key under which the player data records that its unlock popup was shown), and the extension
// operations on the booster kinds (tutorial keys, analytics names).
//
// Contract:
// - `BoosterCatalogue::Get` loads the asset once; a missing or malformed asset logs
//   "BoosterCatalogue: GameAssets/BoosterInfos is missing or malformed, using the built-in table" and answers the
//   built-in table (same values as the shipped asset), so a booster never unlocks at level 0 by accident.
// - `Find` answers null for a type without an entry.
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "game/data/booster_type.h"
#include "game/data/booster_type_extensions.h"

namespace game {

struct BoosterInfo {
    std::string name;  // the asset's own name (the unlock-popup key)
    std::string title;
    std::string description;  // "\n" (backslash, n) stands for a line break
    std::string icon;
    std::string lockStateIcon;
    std::string iconInShop;
    int unlockLvl = 1;  // display level from which the booster can be used
    std::string unlockDescription;
    BoosterType boosterType = BoosterType::None;

    static const engine::RecordFields<BoosterInfo>& Fields();
};

struct BoosterInfoList {
    std::vector<BoosterInfo> boosters;
    static const engine::RecordFields<BoosterInfoList>& Fields();
};

class BoosterCatalogue {
  public:
    static const std::vector<BoosterInfo>& Get();
    static const BoosterInfo* Find(BoosterType type);
    // The seven boosters as shipped.
    static std::vector<BoosterInfo> BuiltIn();
};

class BoosterInfoExtensions {
  public:
    // False for a missing entry; else the display level reached `unlockLvl`.
    static bool MeetLevelRequire(const BoosterInfo* info);
    // The text with each backslash-n pair turned into a line break.
    static std::string WithLineBreaks(const std::string& text);
    // The booster's picture in the interface atlas ("Booster_" and the name without its "Booster" prefix).
    static std::string IconSprite(const BoosterInfo& info);
};

}  // namespace game
