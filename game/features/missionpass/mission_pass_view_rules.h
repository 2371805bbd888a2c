#pragma once
// The pure rules of the pass's views, checked without a scene: a reward cell's state and chest, the shop's totals
// and rows, the bonus bank's texts, and the texts and icons the cells write.
#include "game/features/missionpass/mission_pass_component_fwd.h"

namespace MissionPass {

// What a reward cell shows.
enum class RewardState { Locked = 0, Unlocked = 1, ReadyToClaim = 2, AlreadyClaim = 3, None = 4 };

struct MissionPassCellRules {
    // Free cells are never locked; premium cells are locked until the pass is active.
    static RewardState State(bool vip, bool passActive, bool reached, bool claimed);
    // Premium chest sprite of a row: chest k = (index / 5) mod 6, 0 read as 6 (rows 0-4 chest 6, 5-9 chest 1, ...,
    // repeating every 30 rows); free cells one chest.
    static std::string ChestSprite(int checkPointIndex, bool vip);
    // The icon of a reward name, "" when the game has none (the cell then shows its text alone).
    static std::string IconOf(const std::string& rewardName);
};

struct ShopRewardList {
    // The season's premium rewards summed by abbreviation: the shop's list first, then the catalogue's kinds, then
    // unknown ones in the order met; only totals above 0.
    static std::vector<RewardData> Totals(const std::vector<MissionPassCheckPoint>& checkPoints,
                                          const std::vector<std::string>& itemIndexesInShop,
                                          const std::optional<std::map<std::string, std::string>>& catalogue);
    // Items per row, at most `maximumItemPerRow` each, the longer rows last: 5 -> 2 + 3, 10 -> 3 + 3 + 4.
    static std::vector<int> RowSizes(int count, int maximumItemPerRow);
};

struct BonusBankTexts {
    static std::string Mission(const MissionPassConfigData& data);
    static std::string Benefit(const MissionPassConfigData& data, int checkPointCount);
    static std::string ActiveToGet(const MissionPassConfigData& data);
};

// `text` with every `what` replaced by `with`.
std::string ReplaceText(std::string text, const std::string& what, const std::string& with);
// Shows the image at `path` under `root` with `sprite` at the image's size; hides it for "".
void SetRewardIcon(engine::GameObject* root, const std::string& path, const std::string& sprite);
// A reward's amount in a cell: a duration for timed rewards ("1h30m"), else "x" and the quantity.
std::string RewardAmountText(const RewardData& reward);

}  // namespace MissionPass
