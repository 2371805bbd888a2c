// The home auto-show queue: the rows appended on each full entry, the play-button delay and the speed-up.
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/core/config/constant.h"
#include "game/core/config/dev_setting.h"
#include "game/core/services/connectivity_manager.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/game_data.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/rewards/chest_button.h"
#include "game/home/rewards/state_open_chest.h"
#include "game/home/screen/home_deeplink_port.h"
#include "game/home/screen/home_offer_port.h"
#include "game/home/screen/live_events_home_port.h"
#include "game/home/screen/mission_pass_home_port.h"
#include "game/home/screen/social_home_port.h"
#include "game/home/screen/spawn_home_dropping_obj.h"
#include "game/home/screen/tournament_home_port.h"
#include "game/home/screen/weekly_home_port.h"
#include "game/home/screen/win_streak_home_port.h"
#include "game/home/state_home.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/level/game_ref_manager.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/rewards/animation_queue_controller.h"
#include "game/ui/rewards/home_effects.h"
#include "game/ui/rewards/small_reward_effects.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/view_manager.h"
#include "services/ads/ads_manager.h"

namespace game {
using WeeklyChallenge::RealTimeManager;
namespace {

// Gives only the day of the month, 1 to 31. Stored days are compared for equality, never for
// order, and a stored 0 matches no real day, which makes 0 usable as "not shown yet".
int Today() { return RealTimeManager::GetRealCurrentTime().Day(); }

// Counterpart of the press handlers' manual tracking: IAPSource is shared, so each automatic offer
// sets it to "auto" just before its popup opens.
void TrackAutoShow(const std::string& bundle, const std::string& product = "", const std::string& placement = "") {
    TrackingManager::IAPSource = "auto";
    GameEventLog::TrackIAPShow(bundle, product, placement);
}

}  // namespace

// True means that something is still animating. The rows use it inside their busy tests, so a true
// result holds the queue back instead of letting it pass.
bool StateHome::CheckConditionToPassQueue() const {
    return LiveEventsHomePort::Get().IsClaimAllAnimating() || ResourcesAnimationController::IsPlaying();
}

// busy answers whether the row still holds the queue, and start launches it. Since busy reads a
// flag, callers raise that flag before appending the row and lower it when the step ends; a flag
// that is never lowered keeps the queue waiting.
void StateHome::AppendRow(std::function<bool()> busy, std::function<void()> start) {
    if (animationQueueController) animationQueueController->AddAnimation(std::move(busy), std::move(start), 0);
}

// The flag is captured by reference and the Ref guards only this object's lifetime. Pass fields of
// this StateHome, not locals: a local would be gone when the delayed call runs.
void StateHome::ClearAfter(bool& flag, float seconds) {
    engine::Ref<StateHome> self(this);
    engine::Tweens::DelayedCall(seconds, [self, &flag] {
        if (self) flag = false;
    });
}

// Opens a popup for a row whose busy test reads flag, and lowers the flag through the callback
// given to LoadPopup. As in ClearAfter, the flag must be a field of this object, because the
// callback checks only that the view still exists.
void StateHome::OpenClearing(PopupID id, bool& flag) {
    engine::Ref<StateHome> self(this);
    auto* popups = PopupManager::I();
    const bool opened = popups && popups->LoadPopup(id, [self, &flag] {
        if (self) flag = false;
    });
    if (!opened) {
        // Nothing shows: the step must not hold the queue.
        engine::Log::Warning("StateHome: popup " + ToString(id) + " did not open, step skipped");
        flag = false;
    }
}

// Adds up a time for each animation expected on this entry. A win with both chests ready and
// nothing else pending gives kPlayDelayWin plus twice kPlayDelayPerChest. It must run before the
// rows are built: building row 8, for instance, clears the cloud quest count read here.
float StateHome::ComputePlayButtonDelay(bool W) const {
    float e = W ? HomeTuning::kPlayDelayWin : HomeTuning::kPlayDelayNoWin;
    if (GameData::GetLevelChestAvailability()) e += HomeTuning::kPlayDelayPerChest;
    if (GameData::GetStarChestAvailability()) e += HomeTuning::kPlayDelayPerChest;
    if (isNeedDoButtonAnimAfterWin) e += HomeTuning::kPlayDelayTournament;
    if (GameData::GetCloudQuestProgressTemp() > 0) e += HomeTuning::kPlayDelayWinStreak;
    const int D = GameData::GetCurrentDisplayLevel();
    // The weekly part starts at level 13, the same limit row 2 uses for its animation. A level
    // with a multiplier tag takes the tag variant of the delay instead of the plain one, not both.
    if (WeeklyChallenge::WeeklyHomePort::Get().CheckIfAnimationPending() && D >= 13)
        e += GameData::GetMultiplierTagEffectAtLevel(D) > 0 ? HomeTuning::kPlayDelayWeeklyTag
                                                            : HomeTuning::kPlayDelayWeekly;
    return e;
}

// Builds the whole queue for one entry to home and then starts it. Most conditions are judged now,
// while the start functions run later, so values that must not change in between are captured by
// copy. W adds the rows meant for a win.
void StateHome::AutoShowHighPriority(bool PlayFlyingUiTaskbar, bool W) {
    if (!animationQueueController) {
        engine::Log::Error("StateHome: no animation queue, auto-show skipped");
        return;
    }
    // Rows left from an earlier entry are dropped first; otherwise their popups would mix with the
    // ones chosen now.
    animationQueueController->Clear();
    engine::Ref<StateHome> self(this);
    if (PlayFlyingUiTaskbar) {
        // Raised before the row is appended so that its busy test is already true when the queue
        // looks at it. It is lowered when the fly animation reports its end, or at once if there
        // is no controller.
        flyingTaskbar_ = true;
        AppendRow([self] { return self && self->flyingTaskbar_; },
                  [self] {
                      if (!self) return;
                      self->HandleButtonContainerSizeAndPosByScreenSize();
                      if (self->uiFlyingAnimController)
                          self->uiFlyingAnimController->DoTaskbarFlyAnim([self] {
                              if (!self) return;
                              self->flyingTaskbar_ = false;
                              // The layout is computed again after the flag drops, since the
                              // container was last sized while the taskbar was still flying.
                              self->HandleButtonContainerSizeAndPosByScreenSize();
                          });
                      else
                          self->flyingTaskbar_ = false;
                      self->HandleButtonContainerSizeAndPosByScreenSize();
                  });
    }
    const int L = GameData::GetCurrentLevel();
    // L counts from 0 and D from 1, so L 11 is D 12. The level limits of the popup rows below are
    // compared with D.
    const int D = L + 1;
    // For the very first level none of the steps below apply, and the Play button is not disabled
    // either.
    if (L == 0) return;

    // Play-button delay: every input read before a step is appended.
    const float delay = ComputePlayButtonDelay(W);
    lastPlayButtonDelay = delay;
    engine::Log::Info("---setDelayEnablePlayButton: " + std::to_string(delay));
    engine::GameTrace::Emit("home_queue", {{"delay", delay}, {"win", W}});
    SetPlayButtonInteractable(false);
    // A delay left from an earlier entry would enable Play too soon for this one, so it is killed
    // before the new one starts.
    playDelay_.Kill(false);
    playDelay_ = engine::Tweens::DelayedCall(
        delay,
        [self] {
            if (!self) return;
            self->SetPlayButtonInteractable(true);
            engine::GameTrace::Emit("home_play_enabled", {});
        },
        true);

    auto& winStreak = PersonalWinStreak::WinStreakHomePort::Get();
    if (winStreak.HasHomeButton()) winStreak.PlayButtonIdle();

    // Progress rows 1-8.
    float timeDelayAnim = 0;
    // The flag is raised outside this function. When dropping starts, this row does not lower it,
    // so the row holds until the drop's own end does; only a failed start is cleared here.
    if (isNeedDoSpawnHomeObj)  // row 1: CheckAddQueue_Trolley
        AppendRow([self] { return self && self->isNeedDoSpawnHomeObj; },
                  [self] {
                      if (!self) return;
                      if (!self->spawnHomeDroppingObj || !self->spawnHomeDroppingObj->StartDropping()) {
                          // Nothing drops: clear the flag so neither the queue nor the bottom bar waits for it.
                          engine::Log::Error("StateHome: the dropping props did not start");
                          self->isNeedDoSpawnHomeObj = false;
                      }
                  });
    CheckAddQueue_WeeklyCollectObject(D);  // row 2
    if (W) {
        // Row 3: CheckAddQueue_LevelChestPlusAnim.
        StarAnimate = true;
        auto playing = std::make_shared<bool>(true);
        // This step has no field of its own, so its state sits in a shared bool. The busy test and
        // the delayed call each keep it alive, whichever is released last.
        AppendRow([playing] { return *playing; },
                  [self, playing] {
                      engine::Tweens::DelayedCall(0.2f, [playing] { *playing = false; });
                      if (self) self->StartPlusAnimations();
                  });
        // Row 4: CheckAddQueue_StarChestPlusAnim.
        auto starPlaying = std::make_shared<bool>(true);
        AppendRow([starPlaying] { return *starPlaying; },
                  [self, starPlaying] {
                      // The row holds for 0.2 seconds whether or not a star chest exists. The
                      // chest animation may last longer; the wait step below catches that through
                      // isPlusAnim.
                      engine::Tweens::DelayedCall(0.2f, [starPlaying] { *starPlaying = false; });
                      if (self && self->starChest) self->starChest->Animate();
                  });
    }
    // Rows 5, 7 and 8 each return 0.2 when they append something and 0 otherwise. The sum sets the
    // length of the wait step below.
    timeDelayAnim += CheckAddQueue_MissionPassPlusAnim();  // row 5
    if (W) {
        // Row 6: CheckAddQueue_PiggyBankPlusAnim.
        auto playing = std::make_shared<bool>(true);
        AppendRow([playing] { return *playing; },
                  [playing] {
                      engine::Tweens::DelayedCall(0.2f, [playing] { *playing = false; });
                      auto* ref = GameRefManager::I();
                      // The coins fly only above CurrentLevel 6. Below that, or without a
                      // GameRefManager, the row just passes its 0.2 seconds.
                      if (ref && ref->CurrentLevel > 6) HomeOfferPort::Get().PlayCoinsIntoPiggy();
                  });
    }
    timeDelayAnim += CheckAddQueue_TournamentIncrease();    // row 7
    timeDelayAnim += CheckAddQueue_CloudQuestPlusEffect();  // row 8

    // Wait step.
    if (timeDelayAnim > 0 || W) {
        // The half second is added to the sum of the progress rows. All three present give 0.6 +
        // 0.5 = 1.1 seconds; a win with none of them still waits 0.5 seconds. With no win and no
        // progress there is no wait step at all.
        timeDelayAnim += 0.5f;
        isShowing_waitPlusAnim = true;
        AppendRow(
            [self] {
                if (!self) return false;
                // The timed flag is only the minimum wait. The row also holds while either chest
                // still runs its plus animation, so that the chest openings in the next two rows
                // do not start over it.
                return self->isShowing_waitPlusAnim || (self->levelChest && self->levelChest->isPlusAnim) ||
                       (self->starChest && self->starChest->isPlusAnim);
            },
            [self, timeDelayAnim] {
                if (self) self->ClearAfter(self->isShowing_waitPlusAnim, timeDelayAnim);
            });
    }

    // The level chest row must come before the star chest row, because it sets the delay the star
    // chest waits.
    CheckAddQueue_LevelChest();  // row 9
    CheckAddQueue_StarChest();   // row 10

    // The shorter mode replaces rows 11 to 25 with at most two, each behind its own switch. The
    // win rows and the final step further down still follow in both modes.
    if (DevSetting::isUse_Shorter_AutoShow) {
        if (DevSetting::isUse_CloudQuest_AutoShow) CheckAddQueue_CloudQuest(D);
        if (DevSetting::isUse_Tournament_AutoShow) CheckAddQueue_StarContest(D);
    } else {
        CheckAddQueue_PiggyBank(D, W);  // row 11
        // Row 12: CheckAddQueue_UnlockBooster.
        if (StateUnlockBooster::CheckUnlockBooster(D)) {
            // Raised now, not when the popup opens, so the row counts as busy from the start.
            // OpenClearing lowers it, also when the popup fails to open.
            isShowing_UnlockBooster = true;
            AppendRow([self] { return self && (self->CheckConditionToPassQueue() || self->isShowing_UnlockBooster); },
                      [self] {
                          if (self) self->OpenClearing(PopupID::UnlockBooster, self->isShowing_UnlockBooster);
                      });
        }
        // Has to run before the weekly pack test below: on a new season it resets the pack's
        // stored day to 0, which lets the pack show again even if it was already shown today.
        CheckAddQueue_CollectObjectEvent(D);  // row 13
        // Row 14: CheckAddQueue_WeeklyChallengePack.
        auto& weekly = WeeklyChallenge::WeeklyHomePort::Get();
        if (D >= 25 && weekly.IsInWeeklyChallenge() && GameData::GetDayShowWeeklyChallengePack() != Today()) {
            // This flag lives in the weekly port and is not lowered by this row, so the port has
            // to lower it for the queue to move on.
            weekly.offerOpening = true;
            AppendRow(
                [self] {
                    return self &&
                           (self->CheckConditionToPassQueue() || WeeklyChallenge::WeeklyHomePort::Get().offerOpening);
                },
                [] {
                    TrackAutoShow("buzzing", "Weekly");
                    // The day is stored inside the callback, not when the row is appended. If the
                    // callback never runs, the pack remains due for a later entry on the same day.
                    WeeklyChallenge::WeeklyHomePort::Get().OnOpenPopupWeeklyOffer([] {
                        AudioSystem::PlaySFX("Achievement 2", 1);
                        WeeklyChallenge::WeeklyHomePort::Get().OnClickOnButtonWeeklyOffer();
                        GameData::SetDayShowWeeklyChallengePack(Today());
                    });
                });
        }
        CheckAddQueue_MissionPass(D);  // row 15
        // Row 16: CheckAddQueue_StarterPack.
        auto& offers = HomeOfferPort::Get();
        auto* ref = GameRefManager::I();
        // Shows at most once per life of this object through _showStarterPackCount, not on the
        // first entry, and not while GameRefManager reports a completed level. A missing
        // GameRefManager does not block it.
        if (offers.CanShowSpecialBeginner() && _showStarterPackCount == 0 && !(ref && ref->isComplete) &&
            EnterHomeCount > 0 && offers.StarterIsInTime()) {
            isShowing_StarterPack = true;
            AppendRow([self] { return self && (self->CheckConditionToPassQueue() || self->isShowing_StarterPack); },
                      [self] {
                          if (!self) return;
                          TrackAutoShow("starter_pack", "Starter");
                          self->OpenClearing(PopupID::Starter, self->isShowing_StarterPack);
                          GameData::SetShownStarter();
                          // Counted even if the popup did not open, so a failed attempt is not
                          // repeated by this object.
                          self->_showStarterPackCount += 1;
                      });
        }
        // Row 17: CheckAddQueue_TeamOffer.
        if (D >= offers.LevelShowTeamOffer() && !GameData::IsFirstShowTeamOffer()) AppendTeamOfferStep(true);
        // Row 18: CheckAddQueue_PopupUnlockTeamChat.
        auto& social = SocialHomePort::Get();
        // Meant for players at the guild level who have no guild. It is offered a single time, and
        // not while the game play state is Play.
        if (D >= social.LevelToShowGuild() && !social.HasGuild() && !GameData::IsHaveShowJoinTeamPopup() &&
            GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Play) {
            isShowing_TeamChat = true;
            AppendRow(
                [self] {
                    auto* views = ViewManager::I();
                    // Here the flag is joined with "and", unlike most popup rows. Lowering the
                    // flag ends the row even while claims animate, and leaving the home view
                    // releases the queue unless such an animation is running.
                    return self && self->isShowing_TeamChat &&
                           ((views && views->IsHome()) || self->CheckConditionToPassQueue());
                },
                [self] {
                    if (!self) return;
                    // Marked as shown before opening, so a popup that fails to load is not tried
                    // again on the next entry.
                    GameData::SetHaveShowJoinTeamPopup(true);
                    self->OpenClearing(PopupID::PopupUnlockTeamChat, self->isShowing_TeamChat);
                });
        }
        // Row 19: CheckAddQueue_PopupUnlockLeaderboard.
        if (D >= social.LevelToShowLeaderboard() && !GameData::IsHaveOpenPopupLeaderboard() && social.HasInternet()) {
            // Same busy rule as the team chat row: held while the flag is up and either home is
            // visible or a claim animation runs.
            isShowing_Leaderboard = true;
            AppendRow(
                [self] {
                    auto* views = ViewManager::I();
                    return self && self->isShowing_Leaderboard &&
                           ((views && views->IsHome()) || self->CheckConditionToPassQueue());
                },
                [self] {
                    if (!self) return;
                    GameData::SetHaveOpenPopupLeaderboard(true);
                    auto& s = SocialHomePort::Get();
                    // Flags the leaderboard tutorial for a player who has reached the level but
                    // has no profile yet. The level is read again here from the social port
                    // because time has passed since the row was built.
                    if (s.UserLevel() >= s.LevelToShowLeaderboard() && s.NeedToSetProfile())
                        GameData::SetLeaderboard_Needded_Tutorial(true);
                    self->OpenClearing(PopupID::PopupUnlockLeaderboard, self->isShowing_Leaderboard);
                });
        }
        // Row 20: CheckAddQueue_PopupSeasonalLeaderboardNewSeason (always present; appends its popup if loaded).
        if (D >= social.LevelToShowLeaderboard() && GameData::IsHaveOpenPopupLeaderboard() &&
            !social.NeedToSetProfile() && GameData::IsSeasonalNewSeason() && social.HasInternet())
            social.LoadSeasonalHistory();
        // Never holds the queue. The history load was requested while building, so the rows ahead
        // of this one give it time to arrive. If it has not arrived by now, the popup is skipped
        // and the season flag stays set for a later entry.
        AppendRow([] { return false; },
                  [self] {
                      if (!self || !SocialHomePort::Get().IsSeasonalHistoryLoaded() || !GameData::IsSeasonalNewSeason())
                          return;
                      self->isShowing_SeasonalLeaderboardNewSeason = true;
                      self->AppendRow(
                          [self] {
                              auto* views = ViewManager::I();
                              return self && self->isShowing_SeasonalLeaderboardNewSeason &&
                                     ((views && views->IsHome()) || self->CheckConditionToPassQueue());
                          },
                          [self] {
                              if (!self) return;
                              // Cleared just before opening, so the new season is announced once
                              // even if the popup does not load.
                              GameData::SetSeasonalNewSeason(false);
                              self->OpenClearing(PopupID::PopupSeasonalLeaderboardNewSeason,
                                                 self->isShowing_SeasonalLeaderboardNewSeason);
                          });
                  });
        // Row 21: CheckAddQueue_ProfileTutorial.
        if (D >= 18 && isHome && !GameData::IsFinishProfileTutorial()) {
            // Raised before appending, and lowered by the tutorial's callback or at once when the
            // tutorial reports that it did not start.
            IsShowingProfileTutAnim = true;
            AppendRow([self] { return self && (self->IsShowingProfileTutAnim || self->CheckConditionToPassQueue()); },
                      [self] {
                          if (!self) return;
                          auto& s = SocialHomePort::Get();
                          if (s.NeedToSetProfile()) s.SetOpenProfileOnExit(true);
                          if (!s.ShowProfileTutorial([self] {
                                  if (self) self->IsShowingProfileTutAnim = false;
                              }))
                              self->IsShowingProfileTutAnim = false;
                      });
        }
        // Row 22: CheckAddQueue_Ferrow.
        if (auto& plugins = OfferPluginHomePort::Get(); plugins.FerrowAbleToShowAutoPopup()) {
            // The busy state is kept in the plugin port rather than in this object. It is raised
            // here, and this row does not lower it.
            plugins.SetFerrowShowing(true);
            AppendRow(
                [self] {
                    return self && (self->CheckConditionToPassQueue() || OfferPluginHomePort::Get().FerrowShowing());
                },
                [] {
                    TrackAutoShow("ferrow", "", "home_screen");
                    OfferPluginHomePort::Get().FerrowCheckAutoShow();
                });
        }
        CheckAddQueue_StarContest(D);  // row 23
        CheckAddQueue_CloudQuest(D);   // row 24
        // Row 25: CheckAddQueue_DoublePack.
        const int today = RealTimeManager::IsAllowCheatTime() ? engine::Clock::Now().Day() : Today();
        const int t = GameData::GetTodayAutoShowPopupDoublePack();
        const int p = GameData::GetPrevAdViewCountWhenShowDouplePackPopup();
        const int v = GameData::GetTotalAdViewCount();
        // t is the day of the last automatic show, p the ad views stored then and v the views now.
        // With p 12 and v 15 the pack shows only on a new day with ads enabled. From v 22 on, ten
        // views later, it shows regardless of day and ad setting.
        if ((t != today && p != v && services::AdsManager::IsBannerAndInterstitialEnabled()) || v >= p + 10) {
            // Stored when the row is appended, not when the popup appears. If the overlay test
            // below skips the popup, the next ten views are still counted from now.
            GameData::SetPrevAdViewCountWhenShowDouplePackPopup();
            IsShowing_DoublePack = true;
            AppendRow([self] { return self && (self->CheckConditionToPassQueue() || self->IsShowing_DoublePack); },
                      [self] {
                          if (!self) return;
                          if (PersonalWinStreak::WinStreakHomePort::Get().IsShowingOverlay()) {
                              self->IsShowing_DoublePack = false;  // nothing shows: do not hold the queue
                              return;
                          }
                          TrackAutoShow("doublepack", "", "home_screen");
                          self->OpenClearing(PopupID::DoublePack, self->IsShowing_DoublePack);
                      });
        }
    }

    if (W) {
        // Row 26: CheckAddQueue_CollectObject_normal.
        if (D >= 25 && !GameData::IsFirstShowTeamOffer() && !isShowing_TeamOffer) AppendTeamOfferStep(false);
        // Rows 27 and 28.
        if (!CheckAddQueue_PiggyBank_normal(D, W)) {
            // Runs only when the piggy bank row was not appended, so these two offers do not both
            // come from this block. The isShowing_TeamOffer test keeps out a second team offer
            // when row 17 or 26 has already queued one.
            if (D >= HomeOfferPort::Get().LevelShowTeamOffer() && GameData::GetTodayOpenPopupTeamOffer() != Today() &&
                !isShowing_TeamOffer)
                AppendTeamOfferStep(false);
        }
    }

    // Row 29: the final step.
    AppendRow([] { return false; },
              [self] {
                  // As the last row, this looks at the notification data and the button layout
                  // after the earlier steps have had their effect on both.
                  auto& weekly = WeeklyChallenge::WeeklyHomePort::Get();
                  if (weekly.AutoShowPopupNotification()) weekly.HasEnoughNotiData(true);
                  if (self) self->HandleButtonContainerSizeAndPosByScreenSize();
              });
    // Started only after the rows are in place, so the queue cannot run dry while it is still
    // being built.
    animationQueueController->StartAnimation();
}

// Shared by rows 17, 26 and 28. The flag goes up at once, so a later row in the same build sees
// that an offer is already queued. markFirst is true only for row 17 and makes the first show
// permanent when the step starts.
void StateHome::AppendTeamOfferStep(bool markFirst) {
    engine::Ref<StateHome> self(this);
    isShowing_TeamOffer = true;
    AppendRow([self] { return self && (self->CheckConditionToPassQueue() || self->isShowing_TeamOffer); },
              [self, markFirst] {
                  if (!self) return;
                  if (markFirst) GameData::SetFirstShowTeamOffer();
                  TrackAutoShow("teamoffer");
                  self->OpenClearing(PopupID::TeamOffer, self->isShowing_TeamOffer);
              });
}

// ---- progress rows ----

void StateHome::CheckAddQueue_WeeklyCollectObject(int D) {
    auto& weekly = WeeklyChallenge::WeeklyHomePort::Get();
    const std::string n = "general_weekly_challenge";
    auto& links = HomeDeeplinkPort::Get();
    const bool linkActive = links.IsActiveFeature(n);
    engine::Ref<StateHome> self(this);
    // Three cases. Below 12 a link shows the level notice at once, outside the queue. From 13 a
    // pending animation takes precedence and leaves the link active. Otherwise a link opens the
    // season popup if a challenge is active. At level 12 with a link, the third case applies.
    if (linkActive && D < 12) {
        if (auto* popups = PopupManager::I()) popups->LoadPopup(PopupID::PopupNotifyNotEnoughLevelWeeklyChallenge);
        links.Deactivate(n);
    } else if (weekly.CheckIfAnimationPending() && D >= 13) {
        AppendRow(
            [self] {
                // No flag of its own: the row relies on the weekly port to report that it is
                // animating.
                return self &&
                       (WeeklyChallenge::WeeklyHomePort::Get().IsAnimating() || self->CheckConditionToPassQueue());
            },
            [] { WeeklyChallenge::WeeklyHomePort::Get().CheckAutoShowOrStartAnimation(); });
    } else if (linkActive) {
        if (weekly.IsWeeklyChallengeActive(false)) {
            weekly.newSeasonOpening = true;
            AppendRow([] { return WeeklyChallenge::WeeklyHomePort::Get().newSeasonOpening; },
                      [] {
                          auto* popups = PopupManager::I();
                          if (!popups || !popups->LoadPopup(PopupID::PopupCollectObjectNewSeason))
                              WeeklyChallenge::WeeklyHomePort::Get().newSeasonOpening = false;
                      });
        }
        // The link is used up even if no challenge was active, so it does not fire again on the
        // next entry.
        links.Deactivate(n);
    }
}

// Returns the seconds this row adds to the wait step, 0 when no row was appended. Progress,
// multiplier and tag are read now and handed to the animation by copy.
float StateHome::CheckAddQueue_MissionPassPlusAnim() {
    auto& pass = MissionPass::MissionPassHomePort::Get();
    const int D = GameData::GetCurrentDisplayLevel();
    const int count = GameData::GetMissionPassProgressTemp();
    const int multiplier = GameData::GetMultiplierTagEffectAtLevel(D);
    const int tag = GameData::GetMultiplierTagEffectAtLevel_TagDifficulty(D);
    engine::Log::Info("MissionPassPlusAnim count " + std::to_string(count) + " multiplier " +
                      std::to_string(multiplier) + " tag " + std::to_string(tag));
    if (!pass.HasButton() || count <= 0) return 0;
    // The event has run out and is not in its delay time, so progress collected for it is dropped
    // instead of being played or carried over.
    if (pass.HasConfig() && pass.GetTimeLeft() <= 0 && pass.IsInEvent() && !pass.IsInDelayTime()) {
        GameData::ClearMissionPassProgressTemp();
        return 0;
    }
    isShowing_MissionPassPlusAnim = true;
    engine::Ref<StateHome> self(this);
    AppendRow([self] { return self && self->isShowing_MissionPassPlusAnim; },
              [self, count, multiplier, tag] {
                  // The stored progress is cleared by the animation's callback, not when the row
                  // is built. If the row never starts, the progress remains for the next entry.
                  MissionPass::MissionPassHomePort::Get().PlayAnimationIncrease(
                      count, multiplier, tag, [] { GameData::ClearMissionPassProgressTemp(); });
                  // The row lets the queue go after 0.2 seconds and does not wait for the
                  // animation's callback.
                  if (self) self->ClearAfter(self->isShowing_MissionPassPlusAnim, 0.2f);
              });
    return 0.2f;
}

float StateHome::CheckAddQueue_TournamentIncrease() {
    if (!isNeedDoButtonAnimAfterWin) return 0;
    isPlayingIncreaseTournament = true;
    engine::Ref<StateHome> self(this);
    AppendRow([self] { return self && self->isPlayingIncreaseTournament; },
              [self] {
                  if (!self) return;
                  const int D = GameData::GetCurrentDisplayLevel();
                  // The increase is played by whoever subscribes to this event. The row gets no
                  // answer from them, so it ends on a fixed 0.2 seconds.
                  OnPlayAnimIncreaseTour().Raise(GameData::GetMultiplierTagEffectAtLevel(D),
                                                 GameData::GetMultiplierTagEffectAtLevel_TagDifficulty(D));
                  // Lowered when the step starts, not at build time, so a win whose row never ran
                  // is still pending on the next entry.
                  self->isNeedDoButtonAnimAfterWin = false;
                  self->ClearAfter(self->isPlayingIncreaseTournament, 0.2f);
              });
    return 0.2f;
}

float StateHome::CheckAddQueue_CloudQuestPlusEffect() {
    auto& ws = PersonalWinStreak::WinStreakHomePort::Get();
    const int L = GameData::GetCurrentLevel();
    if (L < Constant::Level::LEVEL_CLOUD_QUEST_START || !ws.IsEnableInHomeUI() || !ws.IsEventOpening() ||
        ws.IsTickConclude()) {
        // Progress earned while the quest is locked, hidden, closed or concluded is discarded, so
        // it cannot be added when the quest opens later.
        GameData::ClearCloudQuestProgressTemp();
        return 0;
    }
    float result = 0;
    // The count is copied before it is cleared, because the effect row needs it later. Progress
    // itself is booked right here, so it counts even if the effect never plays, and clearing stops
    // the next entry from adding it twice.
    const int count = GameData::GetCloudQuestProgressTemp();
    ws.IncreaseProgress(count);
    GameData::ClearCloudQuestProgressTemp();
    if (count >= 1 && ws.HasPlusEffect()) {
        isShowing_CloudQuestPlusEffect = true;
        engine::Ref<StateHome> self(this);
        AppendRow([self] { return self && self->isShowing_CloudQuestPlusEffect; },
                  [self, count] {
                      if (self) self->ClearAfter(self->isShowing_CloudQuestPlusEffect, 0.2f);
                      PersonalWinStreak::WinStreakHomePort::Get().PlayPlusEffect(count, nullptr);
                  });
        result = 0.2f;
    }
    const int b = GameData::GetCloudQuestSubtractLiveTemp();
    if (b > 0) {
        // DecreaseLive takes one life per call, so a stored 2 means two calls. The store is then
        // cleared so that the same losses are not taken again.
        for (int i = 0; i < b; ++i) ws.DecreaseLive();
        GameData::ClearCloudQuestSubtractLiveTemp();
    }
    return result;
}

// ---- chest openings (rows 9 and 10) ----

void StateHome::CheckAddQueue_LevelChest() {
    engine::Ref<StateHome> self(this);
    // Two flags with separate jobs: isShowing holds the queue and is raised every time, while
    // isPlaying blocks the Play press and is raised only when a chest is really available.
    isShowing_LevelChestOpenReward = true;
    if (GameData::GetLevelChestAvailability()) isPlaying_LevelChestOpenReward = true;
    delayStarChest = 0;
    AppendRow([self] { return self && self->isShowing_LevelChestOpenReward; },
              [self] {
                  if (!self) return;
                  if (GameData::GetLevelChestAvailability()) {
                      // Makes the star chest wait until the level chest has had its time. It is
                      // set back to 0 below if the level chest does not open after all.
                      delayStarChest = HomeTuning::kStarChestAfterLevelChest;
                      StateOpenChest::IsStarChest = false;
                      // On success the callback lowers both flags once the reward is done, and the
                      // return skips the immediate clearing below. On failure the code falls
                      // through, so neither the queue nor Play stays blocked.
                      if (StateOpenChest::OnOpenReward(false, [self] {
                              if (!self) return;
                              self->isShowing_LevelChestOpenReward = false;
                              self->isPlaying_LevelChestOpenReward = false;
                              StateOpenChest::ForceKillSoundShine();
                          }))
                          return;
                  }
                  delayStarChest = 0;
                  self->isShowing_LevelChestOpenReward = false;
                  self->isPlaying_LevelChestOpenReward = false;
              });
}

void StateHome::CheckAddQueue_StarChest() {
    engine::Ref<StateHome> self(this);
    isShowing_StarChestOpenReward = true;
    if (GameData::GetStarChestAvailability()) isPlaying_StarChestOpenReward = true;
    AppendRow([self] { return self && self->isShowing_StarChestOpenReward; },
              [self] {
                  if (!self) return;
                  // One way out for three cases: no chest, a failed opening and a finished reward.
                  // Each must lower both flags, or the queue or the Play button would stay
                  // blocked.
                  auto clear = [self] {
                      if (!self) return;
                      self->isShowing_StarChestOpenReward = false;
                      self->isPlaying_StarChestOpenReward = false;
                  };
                  if (!GameData::GetStarChestAvailability()) {
                      clear();
                      return;
                  }
                  StateOpenChest::IsStarChest = true;
                  // delayStarChest is read when this row starts, after the level chest row has set
                  // it. Reading it while building would always give 0.
                  engine::Tweens::DelayedCall(delayStarChest, [clear] {
                      // Set again because this is a static shared with the level chest and the
                      // claim functions, which may have changed it during the delay.
                      StateOpenChest::IsStarChest = true;
                      if (!StateOpenChest::OnOpenReward(false, [clear] {
                              clear();
                              StateOpenChest::ForceKillSoundShine();
                          }))
                          clear();
                  });
              });
}

// ---- popup rows ----

void StateHome::CheckAddQueue_PiggyBank(int D, bool W) {
    if (D < HomeTuning::kPiggyLevel) return;
    auto& offers = HomeOfferPort::Get();
    std::function<void()> prepare;
    // Read while building and captured by copy, so the step uses the entry count as it was when it
    // was chosen.
    const bool first = EnterHomeCount == 0;
    // Reasons are tried in order and at most one row is appended: the first introduction, then a
    // bank that reaches its maximum, then one that reaches its minimum. Each is remembered when
    // shown and does not come back.
    if (!GameData::IsFirstShowPiggyBank()) {
        prepare = [] {
            HomeOfferPort::Get().SetPiggyShowWithoutAnim(false);
            GameData::SetFirstShowPiggyBank();
        };
    } else if (offers.PiggyCanBuyIfWinMax(W) && !GameData::GetEver_AutoShow_PiggyBank_CanBuyMax()) {
        prepare = [first] {
            HomeOfferPort::Get().SetPiggyShowWithoutAnim(first);
            // Reaching the maximum also marks the minimum as shown; otherwise the weaker message
            // would follow on a later entry.
            GameData::SetEver_AutoShow_PiggyBank_CanBuyMax(1);
            GameData::SetEver_AutoShow_PiggyBank_CanBuyMin(1);
        };
    } else if (offers.PiggyCanBuyIfWinMin(W) && !GameData::GetEver_AutoShow_PiggyBank_CanBuyMin()) {
        prepare = [first] {
            HomeOfferPort::Get().SetPiggyShowWithoutAnim(first);
            GameData::SetEver_AutoShow_PiggyBank_CanBuyMin(1);
        };
    } else {
        return;
    }
    isShowing_PiggyBank = true;
    engine::Ref<StateHome> self(this);
    AppendRow([self] { return self && (self->CheckConditionToPassQueue() || self->isShowing_PiggyBank); },
              [self, prepare] {
                  if (!self) return;
                  TrackAutoShow("piggy_bank", "Piggy Bank");
                  HomeOfferPort::Get().IncreasePiggyAutoShowCount();
                  // Runs before the popup opens, because it tells the port whether the bank should
                  // appear without its animation.
                  prepare();
                  self->OpenClearing(PopupID::PiggyBank, self->isShowing_PiggyBank);
              });
}

// Win-only reminder, at most once a day by the stored day. It returns true when a row was
// appended; the caller queues a team offer only on false. The isShowing_PiggyBank test prevents a
// second row when row 11 has already added one.
bool StateHome::CheckAddQueue_PiggyBank_normal(int D, bool W) {
    if (!(W && D >= HomeTuning::kPiggyLevel && HomeOfferPort::Get().PiggyCanBuyIfWinMin(W) &&
          GameData::GetTodayOpenPopupPiggyBank() != engine::Clock::Now().Day() && !isShowing_PiggyBank))
        return false;
    isShowing_PiggyBank = true;
    engine::Ref<StateHome> self(this);
    AppendRow([self] { return self && (self->CheckConditionToPassQueue() || self->isShowing_PiggyBank); },
              [self] {
                  if (!self) return;
                  TrackAutoShow("piggy_bank", "Piggy Bank");
                  HomeOfferPort::Get().SetPiggyShowWithoutAnim(false);
                  self->OpenClearing(PopupID::PiggyBank, self->isShowing_PiggyBank);
              });
    return true;
}

void StateHome::CheckAddQueue_CollectObjectEvent(int D) {
    auto& weekly = WeeklyChallenge::WeeklyHomePort::Get();
    if (D < 12 || !weekly.IsInWeeklyChallenge()) return;
    engine::Ref<StateHome> self(this);
    const engine::DateTime N = weekly.GetNextSeasonStartDate();
    engine::DateTime S;
    // A start date counts as stored only if it can be read and is not MinValue, so an unset date
    // is treated like a season that has not been announced.
    const bool stored = GameData::GetNextWeeklySeasonStartDate(S) && S != engine::DateTime::MinValue();
    const bool tutorialDue = GameData::IsFirstTimeEnterShoppingJourney() == 1;
    auto appendTutorial = [this, self, N] {
        auto& w = WeeklyChallenge::WeeklyHomePort::Get();
        // Both flags belong to the weekly port. Only a popup that fails to load lowers
        // shoppingJourneyOpening here; otherwise the port's side has to do it.
        w.shoppingJourneyOpening = true;
        w.shoppingJourneyPlayOnHide = true;
        AppendRow(
            [self] {
                return self && (self->CheckConditionToPassQueue() ||
                                WeeklyChallenge::WeeklyHomePort::Get().shoppingJourneyOpening);
            },
            [N] {
                // Stored when the row starts, not while building. If the queue is cleared before
                // that, the season still counts as new on the next entry.
                GameData::SetNextWeeklySeasonStartDate(N);
                auto* popups = PopupManager::I();
                auto& wk = WeeklyChallenge::WeeklyHomePort::Get();
                if (!popups || !popups->LoadPopup(PopupID::PopupCollectObjectNewSeason))
                    wk.shoppingJourneyOpening = false;
                wk.AutoShowWeeklyOffer_NewSeason();
            });
    };
    // A missing or passed date means a new season. Then the tutorial version is chosen if it is
    // due, otherwise the plain popup. With a date still ahead, only a due tutorial adds a row.
    if (!stored || RealTimeManager::GetRealCurrentTime() > S) {
        GameData::SetDayShowWeeklyChallengePack(0);
        if (tutorialDue) {
            appendTutorial();
        } else {
            weekly.newSeasonOpening = true;
            AppendRow(
                [self] {
                    return self && (self->CheckConditionToPassQueue() ||
                                    WeeklyChallenge::WeeklyHomePort::Get().newSeasonOpening);
                },
                [N] {
                    GameData::SetNextWeeklySeasonStartDate(N);
                    auto* popups = PopupManager::I();
                    if (!popups || !popups->LoadPopup(PopupID::PopupCollectObjectNewSeason))
                        WeeklyChallenge::WeeklyHomePort::Get().newSeasonOpening = false;
                });
        }
    } else if (tutorialDue) {
        appendTutorial();
    }
}

void StateHome::CheckAddQueue_MissionPass(int D) {
    auto& pass = MissionPass::MissionPassHomePort::Get();
    if (!pass.HasConfig()) return;
    const std::string m = "mission_pass";
    auto& links = HomeDeeplinkPort::Get();
    const bool linkActive = links.IsActiveFeature(m);
    engine::Ref<StateHome> self(this);
    // Raises the port's isOpening and appends a row that holds until it drops. The four callers
    // below differ only in what they do when the row starts.
    auto append = [this, self](std::function<void()> action) {
        MissionPass::MissionPassHomePort::Get().isOpening = true;
        AppendRow(
            [self] {
                return self && (self->CheckConditionToPassQueue() || MissionPass::MissionPassHomePort::Get().isOpening);
            },
            std::move(action));
    };
    auto showFirstOnce = [] {
        if (!GameData::IsFirstShowMissionPass()) GameData::SetFirstShowMissionPass();
        MissionPass::MissionPassHomePort::Get().Show();
    };
    if (D >= pass.LevelRequired() && pass.HasButton()) {
        engine::DateTime stored;
        const bool has = GameData::GetNextMissionPassSeasonStartDate(stored) && stored != engine::DateTime::MinValue();
        // ShowMissionPass 1 marks a season whose popup is still owed. The next start date is
        // stored together with it, so the mark is set once per season and not on each entry.
        if (!has || RealTimeManager::GetRealCurrentTime() > stored) {
            GameData::SetShowMissionPass(1);
            GameData::SetNextMissionPassSeasonStartDate(engine::DateTime(pass.NextSeasonStartTicks()));
        }
        // An active link comes first and is used up before the row is appended. It shows the pass
        // even if it was already shown today.
        if (linkActive) {
            links.Deactivate(m);
            append([showFirstOnce] {
                GameData::SetTodayOpenPopupMissionPass(Today());
                showFirstOnce();
            });
        } else if (GameData::IsFirstShowMissionPass()) {
            if (GameData::GetShowMissionPass() == 1) {
                GameData::SetTodayOpenPopupMissionPass(Today());
                // Leaves ShowMissionPass at 1, so the season's popup is still owed if it is not
                // shown by that other route.
                if (pass.AnyClaimableReward()) return;  // shown after the claim-all screen (the pass's own hook)
                append([showFirstOnce] {
                    showFirstOnce();
                    GameData::SetShowMissionPass(0);
                });
            } else if (GameData::GetTodayOpenPopupMissionPass() != Today() && pass.AnyClaimableGift()) {
                append([] {
                    GameData::SetTodayOpenPopupMissionPass(Today());
                    MissionPass::MissionPassHomePort::Get().Show();
                });
            }
        } else {
            // First time ever: the port is told to open with its tutorial. showFirstOnce then
            // records the first show, so later entries take the branch above.
            pass.openTutorial = true;
            append([showFirstOnce] {
                GameData::SetTodayOpenPopupMissionPass(Today());
                showFirstOnce();
            });
        }
    } else if (pass.HasButton() && pass.IsInitialised() && linkActive) {
        links.Deactivate(m);
        append([] { MissionPass::MissionPassHomePort::Get().Show(); });
    }
}

void StateHome::CheckAddQueue_StarContest(int D) {
    auto& tour = Tournament::TournamentHomePort::Get();
    if (!tour.IsAvailable() || D < tour.LevelUnlock()) return;
    // Either reason is enough: the port wants its automatic popup, or the last win calls for
    // joining. Joining is tried while building, and a failed join is logged but still leads to the
    // popup.
    if (!tour.AbleToShowAutoPopup() && !isNeedJoinTournamentAfterWin) return;
    if (isNeedJoinTournamentAfterWin && !tour.AutoJoinTournament())
        engine::Log::Error("StateHome: tournament auto-join failed");
    isShowing_Tournament = true;
    engine::Ref<StateHome> self(this);
    AppendRow([self] { return self && (self->CheckConditionToPassQueue() || self->isShowing_Tournament); },
              [self] {
                  if (!self) return;
                  auto shown = std::make_shared<bool>(false);
                  // Guards the queue: if the shown callback has not run within 0.1 seconds, the
                  // flag is lowered. Once it has run, the flag is left alone here and must be
                  // lowered elsewhere when the popup is done.
                  engine::Tweens::DelayedCall(0.1f, [self, shown] {
                      if (self && !*shown) self->isShowing_Tournament = false;
                  });
                  TrackAutoShow("tournament", "", "home_screen");
                  if (!Tournament::TournamentHomePort::Get().OnAutoShowTournament([shown] { *shown = true; })) {
                      self->isShowing_Tournament = false;
                      engine::Log::Error("StateHome: tournament popup did not show");
                  }
                  self->isNeedJoinTournamentAfterWin = false;
              });
}

void StateHome::CheckAddQueue_CloudQuest(int D) {
    auto& ws = PersonalWinStreak::WinStreakHomePort::Get();
    if (D < Constant::Level::LEVEL_CLOUD_QUEST_START || !ws.IsEnableInHomeUI()) return;
    engine::Ref<StateHome> self(this);
    // The very first show takes precedence over the season logic and ends the check, so at most
    // one quest row comes from this call.
    if (!GameData::IsFirstShowCloudQuest()) {
        isShowing_CloudQuestFirstShow = true;
        AppendRow([self] { return self && (self->CheckConditionToPassQueue() || self->isShowing_CloudQuestFirstShow); },
                  [self] {
                      auto& w = PersonalWinStreak::WinStreakHomePort::Get();
                      const bool shown = w.ShowPopup(true, [self] {
                          if (self) self->isShowing_CloudQuestFirstShow = false;
                          GameData::SetFirstShowCloudQuest();
                          auto& wk = PersonalWinStreak::WinStreakHomePort::Get();
                          // Marks the current season as opened too; otherwise
                          // CheckAddQueue_CloudQuestNewSeason would present the same season again
                          // on a later entry.
                          engine::Prefs::SetInt("WinstreakEventEverOpen_" + std::to_string(wk.GetCurrentSeason()), 1);
                          engine::Prefs::Save();
                      });
                      // Without internet the popup shows its notice and never closes through us: do not hold the
                      // queue.
                      if (!shown && self) self->isShowing_CloudQuestFirstShow = false;
                  });
        return;
    }
    if (!ws.IsTickConclude() && ws.IsInSeason()) {
        CheckAddQueue_CloudQuestNewSeason();
        return;
    }
    // Reached when the season is concluded or the quest is out of season, so the closing popup is
    // shown. Whether a reward was unclaimed is read before the conclusion is set, and it later
    // decides how long the row holds.
    isShowing_CloudQuestEndSeason = true;
    const bool unclaimed = ws.IsUserHasUnClaimedReward();
    ws.SetTickConclude(true);
    AppendRow([self] { return self && (self->CheckConditionToPassQueue() || self->isShowing_CloudQuestEndSeason); },
              [self, unclaimed] {
                  auto& w = PersonalWinStreak::WinStreakHomePort::Get();
                  const bool shown = w.ShowPopup(false, [self, unclaimed] {
                      engine::Tweens::DelayedCall(0.2f, [self, unclaimed] {
                          if (!self) return;
                          auto& wk = PersonalWinStreak::WinStreakHomePort::Get();
                          wk.RefreshInHomeButton();
                          if (wk.IsInSeason()) {
                              wk.HandleNewSeason();
                              // The new season's row is appended while this row's flag is still
                              // up, so the queue is still waiting here when it arrives. Only then
                              // is the flag released, after 3 seconds if a reward was unclaimed
                              // and after 0.1 seconds otherwise.
                              self->CheckAddQueue_CloudQuestNewSeason();
                              self->ClearAfter(self->isShowing_CloudQuestEndSeason, unclaimed ? 3.0f : 0.1f);
                          } else {
                              self->isShowing_CloudQuestEndSeason = false;
                          }
                      });
                  });
                  if (!shown && self) self->isShowing_CloudQuestEndSeason = false;
              });
}

void StateHome::CheckAddQueue_CloudQuestNewSeason() {
    auto& ws = PersonalWinStreak::WinStreakHomePort::Get();
    const int s = ws.GetCurrentSeason();
    // One stored mark per season: season 4 uses "WinstreakEventEverOpen_4". A value other than 0
    // means that its opening popup has been seen.
    if (engine::Prefs::GetInt("WinstreakEventEverOpen_" + std::to_string(s), 0) != 0) return;
    isShowing_CloudQuestFirstShow = true;
    // Progress still waiting belongs to the time before this season, so it is dropped and not
    // credited to the new one.
    GameData::ClearCloudQuestProgressTemp();
    engine::Ref<StateHome> self(this);
    AppendRow([self] { return self && (self->CheckConditionToPassQueue() || self->isShowing_CloudQuestFirstShow); },
              [self, s] {
                  auto& w = PersonalWinStreak::WinStreakHomePort::Get();
                  w.UpdateButton(GameData::GetCurrentLevel());
                  // The mark is written in the callback under the season number captured while
                  // building, so it names the season that was announced even if the current one
                  // changes meanwhile.
                  const bool shown = w.ShowPopup(true, [self, s] {
                      if (self) self->isShowing_CloudQuestFirstShow = false;
                      engine::Prefs::SetInt("WinstreakEventEverOpen_" + std::to_string(s), 1);
                      engine::Prefs::Save();
                      PersonalWinStreak::WinStreakHomePort::Get().SaveProgress();
                  });
                  if (!shown && self) self->isShowing_CloudQuestFirstShow = false;
              });
}

// ---- hooks of the chests and the star animator ----

void StateHome::StartPlusAnimations() {
    // The shield goes up for the 0.2 seconds of the plus animations. OnDoneProgressBarAnimation
    // takes it down with the same object, so the two calls must stay paired.
    if (auto* shield = ScreenShield::I()) shield->EnableShield(gameObject());
    if (levelChest) levelChest->Animate();
    if (levelDifficultyRewardCtrl) levelDifficultyRewardCtrl->UpdateButtonsAndTags(true);
    engine::Ref<StateHome> self(this);
    engine::Tweens::DelayedCall(0.2f, [self] {
        if (self) self->OnDoneProgressBarAnimation(false);
    });
}

void StateHome::OnDoneProgressBarAnimation(bool /*isForce*/) {
    NeedAnimate = false;
    if (auto* shield = ScreenShield::I()) shield->DisableShield(gameObject());
}

void StateHome::OnDoneStarAnimation() {
    if (starChest) starChest->Animate();
}

void StateHome::OnDoneStarChestAnimation() {
    if (levelDifficultyRewardCtrl) levelDifficultyRewardCtrl->UpdateButtonsAndTags(false);
}

void StateHome::OnSetStarForHome(int amount) {
    if (starAnimator) starAnimator->SetStarAmount(amount);
}

void StateHome::CheckClaimLevelChest() {
    if (!GameData::GetLevelChestAvailability()) return;
    // OnOpenReward is not told which chest is meant; the static IsStarChest carries that, so it
    // has to be set before the call. The same holds for the star chest below.
    StateOpenChest::IsStarChest = false;
    StateOpenChest::OnOpenReward(true, nullptr);
}

void StateHome::CheckClaimStarChest() {
    if (!GameData::GetStarChestAvailability()) return;
    StateOpenChest::IsStarChest = true;
    StateOpenChest::OnOpenReward(true, nullptr);
}

void StateHome::OnLevelChestClicked() {
    // Passes no follow-up action: a press on the level chest only hurries pending animations along
    // and opens nothing itself.
    if (!isWaitAnim) WaitThen(nullptr);
}

// ---- speed-up ----

void StateHome::WaitThen(std::function<void()> afterAnim) {
    speedUp_ = StartRoutine(C_OnCheckSpeedUpAnimations(std::move(afterAnim)));
}

// Speeds the game up until pending home animations are done, then runs afterAnim. The action runs
// on each way out, including a spent budget. The parameter is taken by value so that it lives in
// the coroutine across frames, and self is tested again after each wait.
engine::Routine StateHome::C_OnCheckSpeedUpAnimations(std::function<void()> afterAnim) {
    engine::Ref<StateHome> self(this);
    auto* ref = GameRefManager::I();
    // Marks a reward animation as worth hurrying: star progress at 20, or the level at ten times
    // the next chest number. With 3 as the next number, the mark is set from level 30.
    if (ref && (GameData::GetStarChestProgress() == 20 ||
                GameData::GetCurrentDisplayLevel() >= 10 * GameData::GetLevelChestRewardNext()))
        ref->isRewardAnim = true;
    // GameRefManager is fetched again on each pass because it may disappear during the frame wait;
    // the old pointer must not be reused.
    while (self && (ref = GameRefManager::I()) && ref->isRewardAnim && self->animationQueueController &&
           self->animationQueueController->IsAnimating()) {
        // flagEnterHome allows one speed-up per entry. The first press uses it up and starts the
        // clock; a later press on the same entry finds both flags down, leaves the loop at once
        // and acts immediately.
        if (!self->isWaitAnim && self->flagEnterHome) {
            self->isWaitAnim = true;
            self->flagEnterHome = false;
            self->isWaitAnim_TimeOut = engine::Time::realtimeSinceStartup;
            engine::Log::Info("StateHome: speed-up budget started at " + std::to_string(self->isWaitAnim_TimeOut));
        }
        if (!self->isWaitAnim) break;  // the budget of this entry is spent
        // Measured in real time, because the scaled clock runs faster during the speed-up and
        // would use up the budget early.
        if (engine::Time::realtimeSinceStartup - self->isWaitAnim_TimeOut > HomeTuning::kSpeedUpBudget) {
            engine::Log::Error("StateHome: pending home animations ran past the 3 s speed-up budget");
            break;
        }
        ref->speed = 1;
        engine::Time::timeScale = HomeTuning::kSpeedUp;
        engine::Tweens::timeScale = HomeTuning::kSpeedUp;
        engine::Tweens::unscaledTimeScale = HomeTuning::kSpeedUp;
        co_await engine::Wait::NextFrame();
    }
    if (auto* r = GameRefManager::I()) r->speed = 1;
    // Time scales are global, so they go back to 1 even when this view is gone; otherwise the
    // whole game would stay fast.
    engine::Time::timeScale = 1;
    engine::Tweens::timeScale = 1;
    engine::Tweens::unscaledTimeScale = 1;
    // Lowered before the action runs, so presses are accepted again from the moment the popup
    // opens.
    if (self) self->isWaitAnim = false;
    if (afterAnim) afterAnim();
}

}  // namespace game
