/*
 * Converts popup and view identifiers to text and back. Each enum has a name table whose index is
 * the identifier's number, and both parse functions share one template that tries the names first
 * and a decimal number second. The two directions are not fully symmetric: a number outside the
 * table can be written as text, but parsing that text answers none.
 */
#include <array>
#include <charconv>

#include "game/core/config/popup_id.h"
#include "game/core/config/view_id.h"

namespace game {
namespace {

// Position is the identifier: "TimeUp" stands at index 9 because `PopupID::TimeUp` is 9. Too many
// names fail to compile, but too few leave null pointers at the end, which `Parse` would then
// compare with the text, so the list must grow together with `kPopupIDCount`.
constexpr std::array<const char*, kPopupIDCount> kPopupNames = {"PreBooster",
                                                                "Pause",
                                                                "Settings",
                                                                "PiggyBank",
                                                                "PiggyBankAnim",
                                                                "Fail",
                                                                "Rating",
                                                                "Compliment",
                                                                "OpenChest",
                                                                "TimeUp",
                                                                "Lives",
                                                                "Quit",
                                                                "BuyBooster",
                                                                "Starter",
                                                                "Special",
                                                                "OutOfBox",
                                                                "CrownRushDetails",
                                                                "Restart",
                                                                "Loading",
                                                                "Shop",
                                                                "ForceUpdate",
                                                                "ShopConfirm",
                                                                "MissionPass",
                                                                "Glimmet",
                                                                "MissionPassClaimAllRewardPopup",
                                                                "PanelNotEnoughLevel",
                                                                "WelcomeBackGift",
                                                                "AttAsking",
                                                                "AllowTracking",
                                                                "ChestDetails",
                                                                "PopupShoppingJourneyTutorial",
                                                                "UnlockBooster",
                                                                "GameEventSystem",
                                                                "MissionPassActivated",
                                                                "MissionPassCompleted",
                                                                "TutorialFullScreen",
                                                                "PopupUnlockLeaderboard",
                                                                "PopupSeasonalLeaderboardNewSeason",
                                                                "PopupUnlockTeamChat",
                                                                "PopupCollectObjectNewSeason",
                                                                "TeamOffer",
                                                                "Mail",
                                                                "PopupNotifyNotEnoughLevelWeeklyChallenge",
                                                                "BonusLevelWelcome",
                                                                "BonusLevelComplete",
                                                                "BonusLevelQuit",
                                                                "DoublePack",
                                                                "FbGroupInvite",
                                                                "UnlockCollection",
                                                                "SuggestNoAdsInGame"};

// Same index rule as the popup names, with separate numbers: "Shop" is 1 here and 19 as a popup,
// "Mail" is 5 here and 41 there. The caller must therefore pick the right parse function for the
// text.
constexpr std::array<const char*, kViewIDCount> kViewNames = {"Home", "Shop", "LeaderBoard", "Game", "Guild", "Mail"};

// Answers the index in `names`, or none. The size comes from the table, so the accepted number
// range follows its length.
template <size_t N>
std::optional<int> Parse(std::string_view text, const std::array<const char*, N>& names) {
    // The match is exact and case-sensitive: "TimeUp" gives 9, while "timeup" falls through to the
    // number parse and ends as none.
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<int>(i);
    int value = -1;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed and the value must lie in the table. For popups "9" gives 9,
    // "9x" fails because parsing stops before the end, "50" is one past the last index, and "-1"
    // parses but is negative. Empty text, a leading blank or plus sign, and a number too large for
    // int give none as well.
    if (ec == std::errc() && p == text.data() + text.size() && value >= 0 && value < static_cast<int>(N)) return value;
    return std::nullopt;
}

}  // namespace

std::string ToString(PopupID id) {
    // The range check must come before the indexing, since a negative value cast to `size_t` would
    // become a huge index. Value 50 is written as "50".
    return IsValid(id) ? kPopupNames[static_cast<size_t>(id)] : std::to_string(static_cast<int>(id));
}

std::optional<PopupID> ParsePopupID(std::string_view text) {
    auto v = Parse(text, kPopupNames);
    // The cast is sound because `Parse` only answers indexes inside the popup table.
    return v ? std::optional<PopupID>(static_cast<PopupID>(*v)) : std::nullopt;
}

std::string ToString(ViewID id) {
    return IsValid(id) ? kViewNames[static_cast<size_t>(id)] : std::to_string(static_cast<int>(id));
}

std::optional<ViewID> ParseViewID(std::string_view text) {
    auto v = Parse(text, kViewNames);
    return v ? std::optional<ViewID>(static_cast<ViewID>(*v)) : std::nullopt;
}

}  // namespace game
