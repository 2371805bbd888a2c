#pragma once
// Identifiers of the popups; the numbers are fixed (stored, compared and sent in analytics). Scripts and traces name
// a popup by its identifier's name ("Loading", "Compliment", "TimeUp").
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class PopupID {
    PreBooster = 0,
    Pause = 1,
    Settings = 2,
    PiggyBank = 3,
    PiggyBankAnim = 4,
    Fail = 5,
    Rating = 6,
    Compliment = 7,
    OpenChest = 8,
    TimeUp = 9,
    Lives = 10,
    Quit = 11,
    BuyBooster = 12,
    Starter = 13,
    Special = 14,
    OutOfBox = 15,
    CrownRushDetails = 16,
    Restart = 17,
    Loading = 18,
    Shop = 19,
    ForceUpdate = 20,
    ShopConfirm = 21,
    MissionPass = 22,
    Glimmet = 23,
    MissionPassClaimAllRewardPopup = 24,
    PanelNotEnoughLevel = 25,
    WelcomeBackGift = 26,
    AttAsking = 27,
    AllowTracking = 28,
    ChestDetails = 29,
    PopupShoppingJourneyTutorial = 30,
    UnlockBooster = 31,
    GameEventSystem = 32,
    MissionPassActivated = 33,
    MissionPassCompleted = 34,
    TutorialFullScreen = 35,
    PopupUnlockLeaderboard = 36,
    PopupSeasonalLeaderboardNewSeason = 37,
    PopupUnlockTeamChat = 38,
    PopupCollectObjectNewSeason = 39,
    TeamOffer = 40,
    Mail = 41,
    PopupNotifyNotEnoughLevelWeeklyChallenge = 42,
    BonusLevelWelcome = 43,
    BonusLevelComplete = 44,
    BonusLevelQuit = 45,
    DoublePack = 46,
    FbGroupInvite = 47,
    UnlockCollection = 48,
    SuggestNoAdsInGame = 49,
};

// Number of popup identifiers (0 .. kPopupIDCount - 1).
inline constexpr int kPopupIDCount = 50;

// The identifier's name ("TimeUp"); a value outside the table reads as its number.
std::string ToString(PopupID id);
// The identifier of a name or number ("TimeUp", "9"); none for anything outside the table.
std::optional<PopupID> ParsePopupID(std::string_view text);
// Whether the value is one of the table's.
inline bool IsValid(PopupID id) { return static_cast<int>(id) >= 0 && static_cast<int>(id) < kPopupIDCount; }

}  // namespace game
