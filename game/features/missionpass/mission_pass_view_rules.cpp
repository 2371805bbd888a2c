/*
 * Works out what the pass's reward views show: cell states, chest and reward pictures, summed
 * premium rewards, row layouts and bonus bank texts. Most of it computes results from its
 * arguments; SetRewardIcon changes a scene object, and IconOf consults the shared sprite table,
 * which may load on first use. Text functions build on ReplaceText, which fills the X1, X2 and X3
 * marks in configured strings.
 */
#include "game/features/missionpass/mission_pass_view_rules.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/missionpass/mall_pass_glue.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_ledger.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_purchase.h"
#include "game/features/missionpass/mission_pass_sprite_manager.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/features/missionpass/mission_pass_user_progress.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

std::string ReplaceText(std::string text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains `what` is not
    // replaced again. `what` must not be empty: an empty string is found at every position and the
    // loop would not end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

void SetRewardIcon(engine::GameObject* root, const std::string& path, const std::string& sprite) {
    auto* icon = game::LayoutContext::FindIn<engine::Image>(root, path);
    if (!icon) return;
    icon->gameObject()->SetActive(!sprite.empty());
    // An icon that already shows this picture is left alone, which avoids creating a new sprite on
    // every refresh.
    if (sprite.empty() || (icon->sprite && icon->sprite->name == sprite)) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(icon->transform());
    // The sprite is created at the size of the icon's rect; 96 by 96 is used when the transform is
    // not a RectTransform.
    const engine::Vector2 size = rt ? rt->sizeDelta() : engine::Vector2{96, 96};
    icon->sprite = engine::Sprite::Create(sprite, size.x, size.y);
}

std::string RewardAmountText(const RewardData& r) {
    const std::string& abbreviation = r.RewardType.AbbreviationName;
    // Any abbreviation containing "Time", in that exact case, is shown as a duration; otherwise a
    // quantity of 5 reads "x5".
    if (abbreviation.find("Time") != std::string::npos)
        return game::MissionPassRewardView::GetFormatTimeReward(r.Quantity);
    return "x" + std::to_string(r.Quantity);
}
// ---- rules ----

RewardState MissionPassCellRules::State(bool vip, bool passActive, bool reached, bool claimed) {
    // The order matters: a premium cell without the pass is Locked even if reached or claimed, and
    // `claimed` counts only once the cell is reached. Unlocked thus means the lane is open but the
    // check point is still ahead.
    if (vip && !passActive) return RewardState::Locked;
    if (!reached) return RewardState::Unlocked;
    return claimed ? RewardState::AlreadyClaim : RewardState::ReadyToClaim;
}

std::string MissionPassCellRules::ChestSprite(int checkPointIndex, bool vip) {
    if (!vip) return "SRTX_MPass_ChestFree";
    // The picture changes every five check points and repeats after thirty: indexes 0 to 4 give
    // chest 6, 5 to 9 give chest 1, 25 to 29 give chest 5, and 30 starts again at 6. Negative
    // indexes count as 0.
    const int k = (std::max(0, checkPointIndex) / 5) % 6;
    return "SRTX_MPass_Chest" + std::to_string(k == 0 ? 6 : k);
}

std::string MissionPassCellRules::IconOf(const std::string& rewardName) {
    if (const MissionPassSpriteManager* sprites = MissionPassSpriteManager::Get())
        if (auto picture = sprites->GetSpriteByName(rewardName)) return *picture;
    // Without the sprite table: the shared icons.
    static const std::map<std::string, std::string> icons = {
        {"Coin", "Icon_Coin"},
        {"Freeze", "Booster_Freeze"},
        {"Magnet", "Booster_Magnet"},
        {"Growth", "Booster_Growth"},
        {"Compass", "Booster_Compass"},
        {"Lightning", "Booster_Lightning"},
        {"Heart", "Icon_Heart"},
        {"HeartTime", "Icon_Infinity"},
        {"ExtraTTime", "Booster_ExtraTime"},
        {"SRTX_MPass_Coin", "Icon_Coin"},
        {"SRTX_MPass_BoosterFreeze", "Booster_Freeze"},
        {"SRTX_MPass_BoosterExtraTime", "Booster_ExtraTime"},
        {"SRTX_MPass_BoosterMagnet", "Booster_Magnet"},
        {"SRTX_MPass_BoosterHint", "Booster_Compass"},
    };
    if (auto it = icons.find(rewardName); it != icons.end()) return it->second;
    // Exact names are tried first, so these substring tests only catch names the map does not
    // list. The empty result for an unknown name is what makes SetRewardIcon hide the icon.
    if (rewardName.find("Chest") != std::string::npos) return "Icon_Chest";
    if (rewardName.find("MPVip") != std::string::npos) return "Icon_Star";
    return "";
}

std::vector<RewardData> ShopRewardList::Totals(const std::vector<MissionPassCheckPoint>& checkPoints,
                                               const std::vector<std::string>& itemIndexesInShop,
                                               const std::optional<std::map<std::string, std::string>>& catalogue) {
    std::vector<RewardData> totals;
    // Maps an abbreviation to its index in `totals`. Indexes are used because a reference would
    // not survive the vector growing.
    std::map<std::string, size_t> at;
    auto add = [&](const std::string& abbreviation) {
        if (at.count(abbreviation)) return;
        at[abbreviation] = totals.size();
        RewardData total(MissionPassRewardTypeManager::GetRewardType(abbreviation), 0);
        // Set again after the type lookup so the entry carries the very key it is filed under.
        total.RewardType.AbbreviationName = abbreviation;
        totals.push_back(total);
    };
    // Seeding with zero quantities fixes the display order: the shop's list first, then the
    // catalogue by sorted abbreviation, then other kinds as the check points first mention them.
    // Duplicates keep their first place.
    for (const auto& a : itemIndexesInShop) add(a);
    if (catalogue)
        for (const auto& [abbreviation, name] : *catalogue) add(abbreviation);
    for (const auto& cp : checkPoints) {
        const MissionPassReward* cell = cp.GetRewardVip();
        if (!cell) continue;
        for (const auto& r : cell->GetRewards()) {
            const std::string& a = r.RewardType.AbbreviationName;
            if (!at.count(a)) {
                at[a] = totals.size();
                RewardData total = r;
                total.Quantity = 0;
                totals.push_back(total);
            }
            RewardData& total = totals[at[a]];
            // A seeded entry without a known type takes it from the first reward that has one; the
            // abbreviation is the same, so the key still fits.
            if (!total.HasType && r.HasType) total.RewardType = r.RewardType;
            total.Quantity += r.Quantity;
        }
    }
    // Drops the seeded kinds that no premium cell gives. This shifts positions, so the indexes in
    // `at` no longer hold afterwards.
    std::erase_if(totals, [](const RewardData& r) { return r.Quantity <= 0; });
    return totals;
}

std::vector<int> ShopRewardList::RowSizes(int count, int maximumItemPerRow) {
    if (count <= 0) return {};
    const int perRow = std::max(1, maximumItemPerRow);
    // Rounds up to the fewest rows that fit, then spreads the items evenly, with the remainder
    // going to the last rows. Seven items at three per row give 2, 2, 3, and eight give 2, 3, 3;
    // no row exceeds the maximum.
    const int rows = (count + perRow - 1) / perRow;
    std::vector<int> sizes(static_cast<size_t>(rows), count / rows);
    for (int i = 0; i < count % rows; ++i) sizes[static_cast<size_t>(rows - 1 - i)] += 1;
    return sizes;
}

std::string BonusBankTexts::Mission(const MissionPassConfigData& data) {
    // No bonus-bank rewards configured: no text rather than a read past the list.
    if (data.BonusBankRewards.empty()) return "";
    return ReplaceText(
        ReplaceText(data.TextBonusBankMission, "X2", std::to_string(data.BonusBankRewards.front().Quantity)), "X3",
        std::to_string(data.BonusBankValueNeededPerClaim));
}

std::string BonusBankTexts::Benefit(const MissionPassConfigData& data, int checkPointCount) {
    // Without check points the fixed text is returned, which also keeps the count below from going
    // negative.
    if (checkPointCount <= 0) return "_TextBenefit";
    // X1 is one less than the number of check points, so 31 of them show 30.
    std::string text = ReplaceText(data.GetTextBonusBankBenefit(), "X1", std::to_string(checkPointCount - 1));
    // Unlike Mission, an empty reward list still gives a text here, with X2 shown as 0.
    const int quantity = data.BonusBankRewards.empty() ? 0 : data.BonusBankRewards.front().Quantity;
    return ReplaceText(ReplaceText(text, "X2", std::to_string(quantity)), "X3",
                       std::to_string(data.BonusBankValueNeededPerClaim));
}

std::string BonusBankTexts::ActiveToGet(const MissionPassConfigData& data) {
    return data.GetTextActiveToUnlockBonusBank();
}

}  // namespace MissionPass
