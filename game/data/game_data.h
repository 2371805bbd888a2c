/*
 * Gives other code one place to read and change progress, boosters, streaks, chests, event state,
 * purchases and settings. Most calls are one-line wrappers that end in Int, SetInt, Str or
 * SetString, with Flag and SetBool on top for yes/no values. A getter and its setter are tied only
 * by the key text repeated in both, so a key has to be changed in each place at once. Some calls
 * build on others: the level feeds the chest target, and the total ad count feeds a later
 * snapshot. Operations with floors, caps, parsing or the data port are defined outside the class.
 */
#pragma once
// The player's local save: a static facade over the preference store. Every read goes to the store and every
// write goes to it at once; the key names, defaults and text forms below are the save format (the cloud save and
// the account-deletion path go through the same operations).
//
// Encodings: flags are ints where 1 means set (readers test == 1 unless noted); day markers hold the day of the month
// with -1 for never; "tick text" is the decimal tick count of a date; "packed date text" is the decimal text of the
// date's 64-bit packed form (kind in bits 62-63; local dates read back as local time).
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/time/date_time.h"
#include "nlohmann/json.hpp"

// Forward declarations are enough, since the reward overloads only name these types as parameters,
// vector elements and return types. Code that calls those overloads needs the full definitions.
struct AnimateResource;
struct PlxGiftInfo;
struct WeeklyReward;
namespace DynamicReward {
struct RewardData;
}

namespace game {

// Has no data members, so there is nothing to construct or to flush. The defaults sit in the
// getters: changing one alters what a save without that key reads and leaves stored values alone.
class GameData {
  public:
    // Raised by IncreaseCoin after every coin change (not by SetCoin).
    static engine::Event<>& OnGemChanged();
    // Raised at the end of IncreaseResources.
    static engine::Event<>& OnIngameResourceChange();
    // Raised by shop and reward screens after they change booster counts.
    static engine::Event<>& ForceUpdateBooster();
    // Raised by the popup manager when a popup opens or closes.
    static engine::Event<>& OnPopupChanged();
    // Stars earned beyond the 20-star cap, waiting for the next chest (kept under "StarAmountSpare" so they survive
    // a restart; several overflows add up).
    static int StarAmountSpare();

    // ---- currency and boosters ----
    static int GetCoin() { return Int("coin", 0); }
    static void SetCoin(int v) { SetInt("coin", v); }
    // A negative amount spends coins: 50 stored and -20 gives 30. The sum is stored as it comes,
    // so the caller must check that the balance covers the cost.
    static void IncreaseCoin(int amount);
    // A save without this key counts as holding 3, so a first ModifyCompass(-1) stores 2. Freeze,
    // magnet, shield and growth follow the same pattern.
    static int GetCompass() { return Int("compass", 3); }
    static void SetCompass(int v) { SetInt("compass", v); }
    static void ModifyCompass(int amount);
    static int GetFreeze() { return Int("freeze", 3); }
    static void SetFreeze(int v) { SetInt("freeze", v); }
    static void ModifyFreeze(int amount);
    static int GetMagnet() { return Int("magnet", 3); }
    static void SetMagnet(int v) { SetInt("magnet", v); }
    static void ModifyMagnet(int amount);
    static int GetShield() { return Int("shield", 3); }
    static void SetShield(int v) { SetInt("shield", v); }
    static void ModifyShield(int amount);
    static int GetGrowth() { return Int("growth", 3); }
    static void SetGrowth(int v) { SetInt("growth", v); }
    static void ModifyGrowth(int amount);
    // This read can also write: a negative stored count is replaced by 0 before it is returned.
    // GetExtraTime does the same.
    static int GetLightning();
    // Writes the count alone. Unlike IncreaseLightning, it leaves the remembered selection as it
    // was even when the new count is 0.
    static void SetLightning(int v) { SetInt("lightning", v); }
    static void IncreaseLightning(int amount);
    static int GetExtraTime();
    static void SetExtraTime(int v) { SetInt("xtime", v); }
    static void IncreaseExtraTime(int amount);
    // Belongs to the lightning count: IncreaseLightning puts it back to 0 when the stock runs out.
    // The extra-time selection below is tied to its own count in the same way.
    static int GetLightningMinutePrevSelected() { return Int("lightningMinutePrevSelect", 0); }
    static void SetLightningMinutePrevSelected(int v) { SetInt("lightningMinutePrevSelect", v); }
    static int GetExtraTimeMinutePrevSelected() { return Int("extraTimeMinutePrevSelect", 0); }
    static void SetExtraTimeMinutePrevSelected(int v) { SetInt("extraTimeMinutePrevSelect", v); }
    // The booster name itself is the store key, with no prefix. It must therefore differ from
    // every other key in this class: the name "magnet" would read and overwrite the magnet count.
    static bool IsUnlockBooster(const std::string& booster) { return Flag(booster); }
    static void SetUnlockBooster(const std::string& booster) { SetInt(booster, 1); }

    // ---- level, tries and streaks ----
    static int GetCurrentLevel() { return Int("level", 0); }
    // The stored level counts from 0 and the shown one from 1, so a new save with level 0 shows as
    // level 1. Calls that take levelDisplay expect the shown number.
    static int GetCurrentDisplayLevel() { return GetCurrentLevel() + 1; }
    // Moves the level only. First-try state, streaks and the chest target have their own calls.
    static void IncreaseLevel() { SetInt("level", GetCurrentLevel() + 1); }
    // Stores the given number as the zero-based level, so passing 9 makes the display level 10.
    static void ForceUpdateLevel(int level) { SetInt("level", level); }
    // Reads 1 until FirstTryFail stores 0, and 1 again after ResetFirstTry. It is returned as an
    // int, not a bool.
    static int GetFirstTryCurrentLevel() { return Int("FirstTry", 1); }
    static void FirstTryFail() { SetInt("FirstTry", 0); }
    static void ResetFirstTry() { SetInt("FirstTry", 1); }
    static int GetBonusLevelIndices() { return Int("bonusLevelIndices", 0); }
    static void IncreaseBonusLevelIndices() { SetInt("bonusLevelIndices", GetBonusLevelIndices() + 1); }
    static void ResetBonusLevelIndices() { SetInt("bonusLevelIndices", 0); }
    static int GetContinueCount() { return Int("ContinueCount", 0); }
    static void IncreaseContinueCount() { SetInt("ContinueCount", GetContinueCount() + 1); }
    static int GetCurrentWinStreak() { return Int("winStreak", 0); }
    // Leaves the losing streak alone; a win that should end it also needs ResetLoseStreak.
    static void IncreaseWinStreak() { SetInt("winStreak", GetCurrentWinStreak() + 1); }
    static void ResetWinStreak() { SetInt("winStreak", 0); }
    static int GetCurrentLoseStreak() { return Int("loseStreak", 0); }
    static void IncreaseLoseStreak();
    // Also empties the saved original level statistics, which ClearOriginalStats can do without
    // touching the streak.
    static void ResetLoseStreak();
    static void ClearOriginalStats() { SetString("OriginalLevelStat", ""); }
    static bool IsNeedResetWinStreakFixingNotReset() { return Int("DoneRstFixBugStrk", 0) == 0; }
    // Passing true stores 1, and the query above tests for 0, so true makes that query answer
    // false from then on.
    static void SetNeedResetWinStreakFixingNotReset(bool v) { SetBool("DoneRstFixBugStrk", v); }
    // Each display level gets its own key, such as "MultiplierTagEffectAtLevel_12", so entries for
    // different levels do not overwrite each other. The tag difficulty is kept under a separate
    // key for the same level.
    static void SaveMultiplierTagEffectAtLevel(int levelDisplay, int multiplier);
    // Returns 0 for a level that has nothing saved, which reads the same as a saved 0.
    static int GetMultiplierTagEffectAtLevel(int levelDisplay);
    static void SaveMultiplierTagEffectAtLevel_TagDifficulty(int levelDisplay, int tagDifficulty);
    static int GetMultiplierTagEffectAtLevel_TagDifficulty(int levelDisplay);
    // Stores an empty string instead of deleting the key, so an empty text has to be read as no
    // saved level.
    static void ClearSaveLevel() { SetString("gameLvl", ""); }
    static void ClearGameData() { SetString("gameData", ""); }
    static void SetHasLogicPseudoRandom() { SetInt("pseudoRandom", 1); }
    static int GetHasLogicPseudoRandom() { return Int("pseudoRandom", 0); }
    // Reading does not use the flag up. It stays set across runs until ClearQuitFromTaskManager is
    // called, and the lose-heart flag below behaves alike.
    static bool IsQuitFromTaskManager() { return Flag("quitFromTaskManager"); }
    static void SetQuitFromTaskManager() { SetInt("quitFromTaskManager", 1); }
    static void ClearQuitFromTaskManager() { SetInt("quitFromTaskManager", 0); }
    static bool IsPossibleLoseHeart() { return Flag("possibleLoseHeart"); }
    static void SetPossibleLoseHeart() { SetInt("possibleLoseHeart", 1); }
    static void ClearPossibleLoseHeart() { SetInt("possibleLoseHeart", 0); }
    // Both counters change together: a win streak of 4 and a lose streak of 1 become 0 and 2.
    static void UpdateLoseAndWinStreakWhenLoseGame() {
        IncreaseLoseStreak();
        ResetWinStreak();
    }
    static void ClearAllStreakData() {
        ResetWinStreak();
        ResetLoseStreak();
        ClearOriginalStats();
    }

    // ---- chests ----
    static int GetLevelChestRewardNext() { return Int("LevelChestReward", 1); }
    // Integer division gives the number of the chest due next, in steps of ten display levels.
    // Stored level 8 gives 9 / 10 + 1 = 1, and stored level 9 gives 10 / 10 + 1 = 2. The result
    // depends on the level at the time of the call, so advance the level first if the new one
    // should count.
    static void NextChestLevelProgress() { SetInt("LevelChestReward", (GetCurrentLevel() + 1) / 10 + 1); }
    static void OnClaimLevelChest() { NextChestLevelProgress(); }
    // Returns to the default target of 1 whatever the current level is, where
    // NextChestLevelProgress works the target out from the level.
    static void ResetLevelChestProgress() { SetInt("LevelChestReward", 1); }
    static bool GetLevelChestAvailability() { return Flag("ChestAvailable"); }
    // Kept apart from the target number: setting this flag does not move LevelChestReward, nor the
    // other way round.
    static void SetLevelChestAvailable(bool v) { SetBool("ChestAvailable", v); }
    static int GetStarChestProgress() { return Int("StarChestProgress", 0); }
    // Stores the value without the 20-star cap; the cap and the spare count are applied in
    // IncreaseStarChestProgress.
    static void SetStarChestProgress(int v) { SetInt("StarChestProgress", v); }
    static void IncreaseStarChestProgress(int amount);
    // Starts the next chest from the spare stars instead of from 0, then empties the spare count.
    // A second call in a row would therefore set progress to 0.
    static void ResetStarChestProgress();
    static bool GetStarChestAvailability() { return Flag("StarAvailable"); }
    static void SetStarChestAvailable(bool v) { SetBool("StarAvailable", v); }
    static int GetStarMultipleCount() { return Int("StarMultipleCount", 3); }
    // Adds to the default of 3 when nothing is stored, so a first call with 2 stores 5.
    static void IncreaseStarMultipleCount(int amount) { SetInt("StarMultipleCount", GetStarMultipleCount() + amount); }
    static void ResetStarMultipleCount() { SetInt("StarMultipleCount", 3); }

    // ---- crown rush ----
    static int GetShoppingBasketProgress() { return Int("crownLevel", 0); }
    // The level before the last increase or clear. SetCrownRushProgress does not update it.
    static int GetShoppingBasketPrevProgress() { return Int("prevCrownLevel", 0); }
    // Adds one step and stops at 3, noting the level it started from as the previous one.
    static void IncreaseShoppingBasketProgress();
    // Limits the argument to 0..3, so 5 is stored as 3 and -1 as 0.
    static void SetCrownRushProgress(int crownLevel);
    // Keeps the level reached as the previous progress, so it can still be read after the current
    // one is back at 0.
    static void ClearCrownRushProgress();
    static void SetTrackCrownRushComplete() { SetInt("Tut_CrownRush", 1); }
    static bool DidTrackCrownRushComplete() { return Flag("Tut_CrownRush"); }

    // ---- once-a-day markers ----
    static void SetTodayOpenPopupTeamOffer(int day) { SetInt("TodayOpenPopupTeamOffer", day); }
    // The -1 for a missing key matches no day of the month, so a comparison with today fails until
    // the first write. The caller does the comparison; nothing here resets the marker.
    static int GetTodayOpenPopupTeamOffer() { return Int("TodayOpenPopupTeamOffer", -1); }
    static void SetTodayOpenPopupCollectObject(int day) { SetInt("TodayOpenPopupCollectObject", day); }
    static int GetTodayOpenPopupCollectObject() { return Int("TodayOpenPopupCollectObject", -1); }
    static void SetTodayOpenPopupMissionPass(int day) { SetInt("TodayOpenPopupMissionPass", day); }
    static int GetTodayOpenPopupMissionPass() { return Int("TodayOpenPopupMissionPass", -1); }
    static void SetTodayOpenPopupPiggyBank(int day) { SetInt("TodayOpenPopupPiggyBank", day); }
    static int GetTodayOpenPopupPiggyBank() { return Int("TodayOpenPopupPiggyBank", -1); }
    static void SetTodayAutoShowPopupDoublePack(int day) { SetInt("DoubPackAutoshow", day); }
    static int GetTodayAutoShowPopupDoublePack() { return Int("DoubPackAutoshow", -1); }
    static void SetDayShowWeeklyChallengePack(int v) { SetInt("DayShowWeeklyChallengePack", v); }
    static int GetDayShowWeeklyChallengePack() { return Int("DayShowWeeklyChallengePack", -1); }
    static void SetShowFbInviteInDay(int currentDay) { SetInt("ShowFbInviteInDay", currentDay); }
    // A missing marker reads 0 here and not -1 as for the markers above. No day of the month is 0,
    // so it still matches none.
    static int GetShowFbInviteInDay() { return Int("ShowFbInviteInDay", 0); }

    // ---- first-show flags and animation locks ----
    static void SetFirstShowCloudQuest() { SetInt("FirstShowCloudQuest", 1); }
    static void ClearFirstShowCloudQuest() { SetInt("FirstShowCloudQuest", 0); }
    // True once SetFirstShowCloudQuest has run, so it tells that the first showing is already
    // done. The team offer, mission pass and piggy bank flags read the same way.
    static bool IsFirstShowCloudQuest() { return Flag("FirstShowCloudQuest"); }
    static void SetFirstShowTeamOffer() { SetInt("FirstShowTeamOffer", 1); }
    static bool IsFirstShowTeamOffer() { return Flag("FirstShowTeamOffer"); }
    static void SetFirstShowMissionPass() { SetInt("FirstShowMissionPass", 1); }
    static bool IsFirstShowMissionPass() { return Flag("FirstShowMissionPass"); }
    static void SetShowMissionPass(int v) { SetInt("ShowMissionPass", v); }
    static int GetShowMissionPass() { return Int("ShowMissionPass", 0); }
    static void SetFirstShowPiggyBank() { SetInt("FirstShowPiggyBank", 1); }
    static bool IsFirstShowPiggyBank() { return Flag("FirstShowPiggyBank"); }
    // Takes an int, but the getter tests for exactly 1, so any other value reads as false.
    static void SetEver_AutoShow_PiggyBank_CanBuyMin(int v) { SetInt("EverAutoShowPiggyBank_CanBuyMin", v); }
    static bool GetEver_AutoShow_PiggyBank_CanBuyMin() { return Flag("EverAutoShowPiggyBank_CanBuyMin"); }
    static void SetEver_AutoShow_PiggyBank_CanBuyMax(int v) { SetInt("EverAutoShowPiggyBank_CanBuyMax", v); }
    static bool GetEver_AutoShow_PiggyBank_CanBuyMax() { return Flag("EverAutoShowPiggyBank_CanBuyMax"); }
    // Stays set in the store, also over a restart, until ClearPlayAnimationLock writes 0.
    static void SetPlayAnimationLock_Piggy() { SetInt("PlayAnimationLock_Piggy", 1); }
    static bool IsPlayAnimationLock_Piggy() { return Flag("PlayAnimationLock_Piggy"); }
    static void SetPlayAnimationLock_WeeklyOffer() { SetInt("PlayAnimationLock_WeeklyOffer", 1); }
    static bool IsPlayAnimationLock_WeeklyOffer() { return Flag("PlayAnimationLock_WeeklyOffer"); }
    static void SetPlayAnimationLock_STARTER_PACK() { SetInt("PlayAnimationLock_STARTER_PACK", 1); }
    static bool IsPlayAnimationLock_STARTER_PACK() { return Flag("PlayAnimationLock_STARTER_PACK"); }
    static void SetPlayAnimationLock_Tournament() { SetInt("PlayAnimationLock_Tournament", 1); }
    static bool IsPlayAnimationLock_Tournament() { return Flag("PlayAnimationLock_Tournament"); }
    static void SetPlayAnimationLock_MallPass() { SetInt("PlayAnimationLock_MallPass", 1); }
    static bool IsPlayAnimationLock_MallPass() { return Flag("PlayAnimationLock_MallPass"); }
    // Clears the Piggy, WeeklyOffer, STARTER_PACK and Tournament locks (the mall-pass lock stays).
    static void ClearPlayAnimationLock();
    // The version number is part of the key, so it must stay as written for existing saves to keep
    // their answer.
    static void SetRecheckedGoldenNamePreviousVersion(bool v) { SetBool("Mp_GoldenPrevVer1.1.0", v); }
    static bool IsRecheckedGoldenNamePreviousVersion() { return Flag("Mp_GoldenPrevVer1.1.0"); }
    static void SetHaveShowJoinTeamPopup(bool v) { SetBool("ShowPopupJoinTeam", v); }
    static bool IsHaveShowJoinTeamPopup() { return Flag("ShowPopupJoinTeam"); }
    // Lasts over a restart, so a claim that was interrupted can still be found; it ends only with
    // ClearWeeklyOfferPendingClaim.
    static void SetWeeklyOfferPendingClaim() { SetInt("WeeklyOfferClaimPending", 1); }
    static bool GetWeeklyOfferPendingClaim() { return Flag("WeeklyOfferClaimPending"); }
    static void ClearWeeklyOfferPendingClaim() { SetInt("WeeklyOfferClaimPending", 0); }

    // ---- season dates, live-feature temporaries and ranks ----
    static void SetNextWeeklySeasonStartDate(const engine::DateTime& d) { SetTicks("NextSeasonStartDateTicks", d); }
    // Fails (false) when the stored text is not a decimal integer.
    static bool GetNextWeeklySeasonStartDate(engine::DateTime& out) {
        // Also false when the number lies outside the range of a date. A missing key counts as 0
        // ticks and succeeds with the minimum date.
        return GetTicks("NextSeasonStartDateTicks", out);
    }
    // For callers that need a value and no result flag: unreadable text is logged and gives the
    // minimum date. That is also what a missing key gives, so use the bool form to tell them
    // apart.
    static engine::DateTime GetNextWeeklySeasonStartDate();
    static void SetNextMissionPassSeasonStartDate(const engine::DateTime& d) {
        // Only the tick count is saved. The date's kind is lost, so writer and reader must agree
        // on the time zone.
        SetTicks("NextMissionPassSeasonStartDateTicks", d);
    }
    static bool GetNextMissionPassSeasonStartDate(engine::DateTime& out) {
        return GetTicks("NextMissionPassSeasonStartDateTicks", out);
    }
    static engine::DateTime GetNextMissionPassSeasonStartDate();
    static void IncreaseCloudQuestProgressTemp(int amount);
    // Returns 0 while the port reports no running win streak, even if progress is stored; the
    // stored number shows again once the streak runs.
    static int GetCloudQuestProgressTemp();
    // Not tied to the win-streak check, so it clears the progress at any time.
    static void ClearCloudQuestProgressTemp() { SetInt(CloudQuestProgressKey(), 0); }
    // Counts upward by one per call: two calls from 0 leave 2, the amount still to be subtracted.
    static void CloudQuestSubtractLiveTemp() {
        SetInt("CloudQuestSubtractLiveTemp", GetCloudQuestSubtractLiveTemp() + 1);
    }
    static int GetCloudQuestSubtractLiveTemp() { return Int("CloudQuestSubtractLiveTemp", 0); }
    static void ClearCloudQuestSubtractLiveTemp() { SetInt("CloudQuestSubtractLiveTemp", 0); }
    // Adds `v` to whatever has not been cleared yet, so 3 and then 4 leave 7 for the next reader.
    // The reader must call the clear afterwards or the sum is counted again.
    static void IncreaseMissionPassProgressTemp(int v) {
        SetInt("MissionPassProgressTemp", GetMissionPassProgressTemp() + v);
    }
    static int GetMissionPassProgressTemp() { return Int("MissionPassProgressTemp", 0); }
    static void ClearMissionPassProgressTemp() { SetInt("MissionPassProgressTemp", 0); }
    static void SetTournamentUserRank(int rank) { SetInt("StarTourRank", rank); }
    // Returns 0 when no rank has been stored.
    static int GetTournamentUserRank() { return Int("StarTourRank", 0); }
    static void SetIsIncreaseScoreInFinish(int v) { SetInt("TournamentIncreaseScoreInFinish", v); }
    static int IsIncreaseScoreInFinish() { return Int("TournamentIncreaseScoreInFinish", 0); }

    // ---- ads, packs and counters ----
    static void OnRemoveAds() { SetInt("RemoveAds", 1); }
    // Writes 0 and keeps the key, which IsRemoveAds reads the same as a missing one.
    static void DeleteRemoveAds() { SetInt("RemoveAds", 0); }
    static bool IsRemoveAds() { return Flag("RemoveAds"); }
    // Tests for 0, so it is true on a new save and turns false after SetHasShownInterBefore.
    static bool HasNotShownInterBefore() { return Int("shownInterBefore", 0) == 0; }
    static void SetHasShownInterBefore() { SetInt("shownInterBefore", 1); }
    static void SetShowNoAdsInGameSuggest() { SetInt("ShowSuggestNoAdsInGame", 1); }
    static bool IsShowNoAdsInGameSuggest() { return Flag("ShowSuggestNoAdsInGame"); }
    static void SetTotalAdViewCount(int count) { SetInt("totalAdView", count); }
    static int GetTotalAdViewCount() { return Int("totalAdView", 0); }
    // Takes a snapshot of the total ad count, so the difference shows how many ads came since the
    // popup. With 12 saved here and a total of 15, that is 3.
    static void SetPrevAdViewCountWhenShowDouplePackPopup() { SetInt("autoShDPOnAdView", GetTotalAdViewCount()); }
    static int GetPrevAdViewCountWhenShowDouplePackPopup() { return Int("autoShDPOnAdView", 0); }
    static int GetViewCount() { return Int("ViewCount", 0); }
    static void IncreaseViewCount() { SetInt("ViewCount", GetViewCount() + 1); }
    static void OnClickOnConfirmPanelNo() { SetInt("countNo", Int("countNo", 0) + 1); }
    // True for the first two refusals counted, 0 and 1. The second "no" brings the count to 2 and
    // blocks the panel until ResetCountNo.
    static bool CanShowConfirmPanel() { return Int("countNo", 0) < 2; }
    static void ResetCountNo() { SetInt("countNo", 0); }
    static void SetBoughtAnyBundle() { SetInt("boughtAnyBundle", 1); }
    static bool BoughtAnyBundle() { return Flag("boughtAnyBundle"); }
    // Uses the key "beginner". ResetStarterPackBuyStatus deletes that key, which reads the same as
    // passing false here.
    static void SetBoughtStarterPack(bool v) { SetBool("beginner", v); }
    static bool BoughtStarterPack() { return Flag("beginner"); }
    static void ResetStarterPackBuyStatus();
    // Accepts any non-zero value, while Flag accepts only 1.
    static bool IsShownStarter() { return Int("shownStarter", 0) != 0; }
    static void SetShownStarter() { SetInt("shownStarter", 1); }

    // ---- start-up, settings and tutorials ----
    static bool FirstOpen() { return Int("firstOpen", 1) == 1; }
    static void SetNotFirstOpen() { SetInt("firstOpen", 0); }
    // Has its own key beside FirstOpen, so ending one first-open state does not end the other.
    static bool IsTvkFirstOpen() { return Int("tvk_first_open", 1) == 1; }
    static void SetNotTvkFirstOpen() { SetInt("tvk_first_open", 0); }
    static bool IsFirstSplash() { return Int("firstSplash", 1) == 1; }
    static void FirstSplash() { SetInt("firstSplash", 0); }
    static bool IsOldUser() { return Flag("isOld"); }
    static void SetOldUser() { SetInt("isOld", 1); }
    static bool LostFirstHeart() { return Flag("lostFirstHeart"); }
    static void SetLostFirstHeart() { SetInt("lostFirstHeart", 1); }
    // Defaults to 1, so sound is on until the player turns it off. Music, vibration, auto-fill and
    // live mode share this; using Flag here would switch them off on a new save.
    static bool GetIsSound() { return Int("sound", 1) == 1; }
    static void SetIsSound(bool v) { SetBool("sound", v); }
    static bool GetIsMusic() { return Int("music", 1) == 1; }
    static void SetIsMusic(bool v) { SetBool("music", v); }
    static bool GetIsVibrate() { return Int("vibrate", 1) == 1; }
    static void SetIsViBrate(bool v) { SetBool("vibrate", v); }
    static bool IsAutoFill() { return Int("autoFill", 1) == 1; }
    static void SetAutoFill(bool v) { SetBool("autoFill", v); }
    static bool IsLiveMode() { return Int("liveMode", 1) == 1; }
    static void SetLiveMode(bool v) { SetBool("liveMode", v); }
    static bool IsFinishTutorial() { return Flag("finishTut"); }
    static void FinishTutorial() { SetInt("finishTut", 1); }
    static bool IsDoneFirstTutorOutOfBox() { return Flag("OOB_1stTutDon"); }
    static void SetDoneFirstTutorOutOfBox() { SetInt("OOB_1stTutDon", 1); }
    static bool IsDoneFirstTutorMeritBonus() { return Flag("OOB_1stTutMerit"); }
    static void SetDoneFirstTutorMeritBonus() { SetInt("OOB_1stTutMerit", 1); }
    // The opposite sense of a Flag read: true while nothing is stored, false once
    // ShowHintBoosterAnim has run.
    static bool ShouldShowHintBoosterAnim() { return Int("HintBoosterAnim", 0) == 0; }
    // Only records that the animation was shown; it plays nothing.
    static void ShowHintBoosterAnim() { SetInt("HintBoosterAnim", 1); }
    static bool ShouldShowFreezeBoosterAnim() { return Int("FreezeBoosterAnim", 0) == 0; }
    static void ShowFreezeBoosterAnim() { SetInt("FreezeBoosterAnim", 1); }
    static bool IsFinishProfileTutorial() { return Flag("finishProfileTut"); }
    static void SetFinishProfileTutorial(bool v) { SetBool("finishProfileTut", v); }
    static bool IsFinishFirstSelectAvaProfileTutorial() { return Flag("finishFirstSelectAva"); }
    static void SetFirstSelectAvaProfileTutorial(bool v) { SetBool("finishFirstSelectAva", v); }
    static bool IsHaveOpenLeaderboard() { return Flag("openLeaderboard"); }
    static void SetHaveOpenLeaderboard(bool v) { SetBool("openLeaderboard", v); }
    static bool IsHaveOpenPopupLeaderboard() { return Flag("openPopupLeaderboard"); }
    static void SetHaveOpenPopupLeaderboard(bool v) { SetBool("openPopupLeaderboard", v); }
    static bool IsLeaderboard_Needded_Tutorial() { return Flag("Leaderboard_Needded_Tutorial"); }
    static void SetLeaderboard_Needded_Tutorial(bool v) { SetBool("Leaderboard_Needded_Tutorial", v); }
    static bool IsSeasonalNewSeason() { return Flag("SeasonalNewSeason"); }
    static void SetSeasonalNewSeason(bool v) { SetBool("SeasonalNewSeason", v); }
    // Returns an int that is 1 until the setter below stores 0, so a new save counts as the first
    // time.
    static int IsFirstTimeEnterShoppingJourney() { return Int("IsFirstTimeEnterShoppingJourney", 1); }
    static void SetFirstTimeEnterShoppingJourney() { SetInt("IsFirstTimeEnterShoppingJourney", 0); }
    // A missing key reads 1, so a save written before this key existed counts as old until
    // SetNewWeeklyChallenge runs. IsOldMinuteFormat works alike.
    static int IsOldWeeklyChallenge() { return Int("oldWeeklyChallenge", 1); }
    static void SetNewWeeklyChallenge() { SetInt("oldWeeklyChallenge", 0); }
    static int IsOldMinuteFormat() { return Int("oldMinuteFormat", 1); }
    static void SetNewMinuteFormat() { SetInt("oldMinuteFormat", 0); }
    static void ShareFacebook() { SetInt("sharedFacebook", 1); }
    static bool IsSharedFacebook() { return Flag("sharedFacebook"); }
    static void ShareTwitter() { SetInt("sharedTwitter", 1); }
    static bool IsShareTwitter() { return Flag("sharedTwitter"); }
    static void SetHasClickJoinFacebookGroupInvite(bool v) { SetBool("clickJoinFbGrp", v); }
    static bool GetHasClickJoinFacebookGroupInvite() { return Flag("clickJoinFbGrp"); }
    static int GetLatestRemoteValueWelcomeBack() { return Int("WelcomeBackRemote", 0); }
    static void SetLatestRemoteValueWelcomeBack(int v) { SetInt("WelcomeBackRemote", v); }
    static void SetLastTimeOpenGame(const std::string& v) { SetString("LastTimeOpenGame", v); }
    // The text is handed back exactly as stored, with an empty string when there is none; the
    // format is up to the caller.
    static std::string GetLastTimeOpenGame() { return Str("LastTimeOpenGame", ""); }
    static void SetFirstDayGetTimeServer(const engine::DateTime& d) { SetPacked("FirstTimeGetDayServer", d); }
    // Uses the packed form, not ticks, so this text must not be read with GetTicks.
    static bool GetFirstDayGetTimeServer(engine::DateTime& out) { return GetPacked("FirstTimeGetDayServer", out); }
    static engine::DateTime GetFirstDayGetTimeServer();
    // Compares with the text "0", the default for a missing key, without parsing. Unreadable text
    // therefore counts as existing, although the bool read above fails on it.
    static bool FirstDayGetTimeServerExist() { return Str("FirstTimeGetDayServer", "0") != "0"; }
    // Profile statistics: a string-to-value dictionary stored as JSON text.
    static void SetProfileStats(const std::map<std::string, nlohmann::json>& stats);
    // False when the stored text is not a JSON object; true with an empty map when nothing is stored.
    static bool GetProfileStats(std::map<std::string, nlohmann::json>& out);
    static void SetConversionData(const std::string& data) { SetString("AF_ConversionData", data); }
    // An empty string stands for no data, so saving empty text cannot be told from never saving.
    static std::string GetConversionData() { return Str("AF_ConversionData", ""); }

    // ---- rewards (game_data_rewards.cpp) ----
    static void IncreaseResources(const AnimateResource& resource);
    static AnimateResource IncreaseResources(const std::vector<PlxGiftInfo>& giftList);
    static AnimateResource IncreaseResources(const std::vector<DynamicReward::RewardData>& rewardData);
    static void IncreaseResources(const WeeklyReward& reward);

    // Deletes the saved data of the two offer plug-ins.
    static void DeleteEventData();

    // Store access shared by the lives facade.
    static int Int(const std::string& key, int def);
    static void SetInt(const std::string& key, int v);
    static std::string Str(const std::string& key, const std::string& def);
    static void SetString(const std::string& key, const std::string& v);
    // The default 0 makes a missing key read as not set, so settings that start switched on must
    // call Int with 1 instead.
    static bool Flag(const std::string& key) { return Int(key, 0) == 1; }
    // Writes 1 or 0, the two values that Flag and the `== 1` readers expect.
    static void SetBool(const std::string& key, bool v) { SetInt(key, v ? 1 : 0); }
    static void SetPacked(const std::string& key, const engine::DateTime& d);
    // On failure it returns false and leaves `out` unchanged.
    static bool GetPacked(const std::string& key, engine::DateTime& out);
    static void SetTicks(const std::string& key, const engine::DateTime& d);
    // Rejects negative numbers and those above DateTime::MaxTicks as well as text that is no
    // integer, because such a count is no date.
    static bool GetTicks(const std::string& key, engine::DateTime& out);

  private:
    // The increase, read and clear calls all take the key from here, so they cannot drift apart.
    static std::string CloudQuestProgressKey() { return "CloudQuestProgressTemp_0"; }
};

}  // namespace game
