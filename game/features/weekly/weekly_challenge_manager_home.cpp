/*
 * Turns the weekly challenge's state into what the home screen shows: theme looks, button states,
 * the reward run, popups and countdown texts. Theme values are looked up through ThemeOrNone, so
 * an invalid manager or an index outside weeklyDataHolder yields fallbacks rather than a bad read.
 * A reward run is a chain of callbacks: StartAnimation picks the entry step, and the two Routing
 * methods choose what follows as the home reward animator and the weekly button's bar finish their
 * steps. _animating marks the run and holds back ordinary button refreshes, while the
 * prevent-touch event is raised separately, so touches can return for a claim in mid-run. Progress
 * is read afresh from the first unclaimed check point at each stage, so a claim must be marked
 * before the next stage is prepared.
 */
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/io/json_record.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/net/reachability.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/text.h"
#include "game/core/services/connectivity_manager.h"
#include "game/core/services/real_time_manager.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/core/util/util_helper.h"
#include "game/data/game_data.h"
#include "game/data/minute_booster_data.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_collect_ui.h"
#include "game/features/weekly/weekly_events.h"
#include "game/features/weekly/weekly_home.h"
#include "game/features/weekly/weekly_popups.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/gameplay/props/triggerable_prop.h"
#include "game/home/state_home.h"
#include "game/social/profile/zv_social_account_data.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/view_manager.h"

// The home-screen side of the manager: the weekly button and offer button states, the home reward animation, the
// auto-shown popups, the popups' opening, the countdown texts and the theme getters.

namespace WeeklyChallenge {

using Hooks = WeeklyChallengeActionImplement;

// ---- theme ----

const ThemeData* WeeklyChallengeManager::ThemeOrNone(bool& outside) const {
    // A null result has two causes, and outside tells them apart: it stays false when the manager
    // is not valid and turns true when the index has no entry. With 3 entries, index 2 gives a
    // theme, while 3 or -1 gives null with outside set.
    outside = false;
    if (!_isValid) return nullptr;
    if (_objectIndex < 0 || static_cast<size_t>(_objectIndex) >= weeklyDataHolder.size()) {
        outside = true;
        return nullptr;
    }
    // Points at the holder's own element, not a copy, so use it at once rather than keep it across
    // a change to weeklyDataHolder.
    return &weeklyDataHolder[static_cast<size_t>(_objectIndex)];
}

// For callers that treat both null causes alike; ThemeColor needs the difference and calls
// ThemeOrNone itself.
const ThemeData* WeeklyChallengeManager::Theme() const {
    bool outside = false;
    return ThemeOrNone(outside);
}

// The member pointer selects which colour string to read, so one routine serves the colour getters
// below. An empty optional means that no theme colour applies, which differs from white.
std::optional<engine::Color> WeeklyChallengeManager::ThemeColor(std::string ThemeData::*field) const {
    bool outside = false;
    const ThemeData* t = ThemeOrNone(outside);
    // White stands in only while the manager is not valid. A valid manager whose index is out of
    // range reports no colour.
    if (!t) return outside ? std::nullopt : std::optional<engine::Color>(engine::Color::white());
    if ((t->*field).empty()) return std::nullopt;
    engine::Color c;
    // A string that fails to parse is logged and then treated like an empty one, so a bad colour
    // in the theme data does not stop the caller.
    if (!engine::Color::TryParseHtml(t->*field, c)) {
        engine::Log::Error("WeeklyChallengeManager: theme colour '" + t->*field + "' does not read; none used");
        return std::nullopt;
    }
    return c;
}

// Gives null without a theme or with an empty name; SpriteManager is asked only for a name that is
// present. Callers use that null to decide whether a look is complete enough to show.
engine::SpritePtr WeeklyChallengeManager::ThemeSprite(std::string ThemeData::*field) const {
    const ThemeData* t = Theme();
    return t && !(t->*field).empty() ? game::SpriteManager::GetUICommon(t->*field) : nullptr;
}

// A missing theme and an empty field both come back as an empty string, so a caller cannot tell
// them apart.
std::string WeeklyChallengeManager::ThemeText(std::string ThemeData::*field) const {
    const ThemeData* t = Theme();
    return t ? t->*field : std::string();
}

std::optional<engine::Color> WeeklyChallengeManager::GetWeeklyChallengeThemeColor() const {
    return ThemeColor(&ThemeData::WeeklyChallengeThemeColor);
}
std::optional<engine::Color> WeeklyChallengeManager::GetPopupWeeklyChallengeTextureColor() const {
    return ThemeColor(&ThemeData::WeeklyChallengeTextureColor);
}
std::optional<engine::Color> WeeklyChallengeManager::GetPopupWeeklyChallengeSubBackgroundColor() const {
    return ThemeColor(&ThemeData::WeeklyChallengeSubBackgroundColor);
}
std::optional<engine::Color> WeeklyChallengeManager::GetWeeklyButtonLevelUnlockTextColor() const {
    return ThemeColor(&ThemeData::WeeklyButtonTextColor);
}
std::optional<engine::Color> WeeklyChallengeManager::GetPopupWeeklyChallengeCloseButtonColor() const {
    return ThemeColor(&ThemeData::CloseButtonColor);
}
std::optional<engine::Color> WeeklyChallengeManager::GetPopupWeeklyOfferCloseButtonColor() const {
    return ThemeColor(&ThemeData::WeeklyOfferCloseButtonColor);
}

engine::SpritePtr WeeklyChallengeManager::GetObjectIcon() const { return ThemeSprite(&ThemeData::ObjectIcon); }
engine::SpritePtr WeeklyChallengeManager::GetOfferButtonIcon() const {
    return ThemeSprite(&ThemeData::OfferButtonSprite);
}
engine::SpritePtr WeeklyChallengeManager::GetOfferButtonTimeBackground() const {
    return ThemeSprite(&ThemeData::OfferButtonTimeBackground);
}
engine::SpritePtr WeeklyChallengeManager::GetOfferButtonBackground() const {
    return ThemeSprite(&ThemeData::OfferButtonBackground);
}
engine::SpritePtr WeeklyChallengeManager::GetWeeklyButtonNotUnlockedYetBorder() const {
    return ThemeSprite(&ThemeData::NotUnlockYetBorder);
}
// The title background is kept in the theme field called ClockBackground. Without it
// OnOpenPopupWeeklyChallenge refuses to open.
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengeTitleBackground() const {
    return ThemeSprite(&ThemeData::ClockBackground);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengeNormalButton() const {
    return ThemeSprite(&ThemeData::NormalButton);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengeCurrentButton() const {
    return ThemeSprite(&ThemeData::CurrentButton);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengeBackground() const {
    return ThemeSprite(&ThemeData::Background);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengePanelBehindProgressBar() const {
    return ThemeSprite(&ThemeData::PanelBehindProgressBar);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengeProgressBarForeground() const {
    return ThemeSprite(&ThemeData::ProgressBarForeground);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengeProgressBarBackground() const {
    return ThemeSprite(&ThemeData::ProgressBarBackground);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengeTimeBox() const {
    return ThemeSprite(&ThemeData::TimeBox);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengePole() const { return ThemeSprite(&ThemeData::Pole); }
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengeNormalNumberBox() const {
    return ThemeSprite(&ThemeData::NormalNumberBox);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyChallengeCurrentNumberBox() const {
    return ThemeSprite(&ThemeData::CurrentNumberBox);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyOfferButtonImage() const {
    return ThemeSprite(&ThemeData::WeeklyOfferOfferButtonImage);
}
engine::SpritePtr WeeklyChallengeManager::GetPopupWeeklyNotificationBackgroundTexture() const {
    return ThemeSprite(&ThemeData::WeeklyNotificationTexture);
}
engine::SpritePtr WeeklyChallengeManager::GetWillLoseObjectIcon() const {
    return ThemeSprite(&ThemeData::WillLoseObjectIcon);
}
engine::SpritePtr WeeklyChallengeManager::GetGameplayObjectIcon() const {
    return ThemeSprite(&ThemeData::GameplayObjectIcon);
}
// Without a theme the position is a value-initialised vector, so a caller that must know whether a
// theme exists has to test something else, such as the matching icon.
engine::Vector2 WeeklyChallengeManager::GetWillLoseObjectIconPosition() const {
    const ThemeData* t = Theme();
    return t ? t->WillLoseObjectIconPosition : engine::Vector2{};
}
engine::Vector2 WeeklyChallengeManager::GetGameplayObjectIconPosition() const {
    const ThemeData* t = Theme();
    return t ? t->GameplayObjectIconPosition : engine::Vector2{};
}

std::string WeeklyChallengeManager::GetPopupWeeklyChallengeDecoration() const {
    return ThemeText(&ThemeData::Decoration);
}
std::string WeeklyChallengeManager::GetPopupWeeklyOfferUI() const { return ThemeText(&ThemeData::WeeklyOfferUI); }
std::string WeeklyChallengeManager::GetPopupWeeklyOfferBackground() const {
    return ThemeText(&ThemeData::WeeklyOfferBackgroundUI);
}
std::string WeeklyChallengeManager::GetOfferButtonEffect() const {
    return ThemeText(&ThemeData::WeeklyOfferButtonEffect);
}
std::string WeeklyChallengeManager::GetPopupWeeklyNotificationDecoration() const {
    return ThemeText(&ThemeData::WeeklyNotificationDecoration);
}
std::string WeeklyChallengeManager::GetPopupWeeklyNotificationEffect() const {
    return ThemeText(&ThemeData::WeeklyNotificationEffect);
}
std::string WeeklyChallengeManager::GetPopupWeeklyChallengeStartSound() const {
    return ThemeText(&ThemeData::StartSound);
}
std::string WeeklyChallengeManager::GetPopupWeeklyOfferSound() const {
    return ThemeText(&ThemeData::WeeklyOfferStartSound);
}
// Reads the font material field named for the weekly button, so changing that theme value also
// changes what this getter returns.
std::string WeeklyChallengeManager::GetPopupWeeklyNotificationFontMaterial() const {
    return ThemeText(&ThemeData::WeeklyButtonTextFontMaterial);
}
std::string WeeklyChallengeManager::GetWeeklyChallengeTitle() const {
    return ThemeText(&ThemeData::WeeklyChallengeTitle);
}
std::string WeeklyChallengeManager::GetPopupWeeklyNotificationTitle() const {
    return ThemeText(&ThemeData::WeeklyNotificationTitle);
}
std::string WeeklyChallengeManager::GetPopupWeeklyNotificationDescription() const {
    std::string text = ThemeText(&ThemeData::WeeklyNotificationDescription);
    // Theme text holds line breaks as two characters, a backslash and an n; each pair becomes one
    // real newline. The search resumes at at + 1, just past the inserted newline: in a
    // four-character text with the pair at 1, the result has three characters and the search goes
    // on from 2.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}
bool WeeklyChallengeManager::IsSpecialDecorate() const {
    const ThemeData* t = Theme();
    return t && t->IsEventDecorate;
}

// ---- home presentation ----

void WeeklyChallengeManager::ShowOfflineUIHome() {
    // Does nothing while connected, so a call made on the wrong assumption cannot put the offline
    // look over the available one.
    if (IsConnected() || !weeklyButton) return;
    weeklyButton->Show();
    weeklyButton->ShowOfflineUI();
}

void WeeklyChallengeManager::UpdateHomeUI(bool isTriggerDuringAnim) {
    // A refresh in mid-run would change the button under the moving bar, so it is dropped unless
    // the caller asks for it. OnClaimReward passes true because _animating can still be set when
    // it refreshes.
    if (_animating && !isTriggerDuringAnim) return;
    UpdateWeeklyButton();
    TryActivateOfferButton();
}

// Leaves the offer button hidden, locked or open. The hidden and locked results are applied only
// while the home state is current; the open result is applied in either case.
void WeeklyChallengeManager::TryActivateOfferButton() {
    WeeklyOfferButton* b = weeklyOfferButton.get();
    if (!b) return;
    game::StateHome* home = game::StateHome::instance();
    const bool homeCurrent = home && home->isHome;
    // Tested before the level, so an event waiting to be closed removes the offer even for a
    // player who had it unlocked.
    if (!_isValid || _endChallengeEventPending || _endIntervalPending) {
        if (!homeCurrent) return;
        b->SetInteractable(false);
        b->Hide();
        b->SetLockLabel(kOfferDisplayLevel);
        return;
    }
    // Level() is one below the level shown to the player. For whole numbers the test means Level()
    // + 1 >= kOfferDisplayLevel: if that constant were 10, Level() 9 would pass (10 > 9) and 8
    // would not (9 > 9).
    if (Level() + 1 > kOfferDisplayLevel - 1 && DuringChallenge()) {
        const ThemeData* t = Theme();
        auto sprite = [](const std::string& name) {
            return name.empty() ? nullptr : game::SpriteManager::GetUICommon(name);
        };
        engine::SpritePtr icon = t ? sprite(t->OfferButtonSprite) : nullptr;
        engine::SpritePtr back = t ? sprite(t->OfferButtonBackground) : nullptr;
        engine::SpritePtr timeBack = t ? sprite(t->OfferButtonTimeBackground) : nullptr;
        // The open look needs all three sprites. If one is missing the button is shown locked
        // instead, and only when home is current, so a half-themed offer cannot be pressed.
        if (icon && back && timeBack) {
            b->InitData(icon, back, timeBack, OfferButtonEffectTemplate(b));
            b->SetLocked(false);
            // Requests the unlock animation at exactly the offer's display level and only while
            // GameData does not report it as played. A player already past that level gets the
            // open button without it.
            if (!game::GameData::IsPlayAnimationLock_WeeklyOffer() &&
                game::GameData::GetCurrentDisplayLevel() == kOfferDisplayLevel)
                game::StateHome::PlayAnimUnlock_WeeklyOffer = true;
            b->SetInteractable(true);
            b->Show();
            b->SwitchTextMode(true);
            b->UpdateTimeLeft();
        } else if (homeCurrent) {
            b->SetLocked(true);
            b->SetInteractable(false);
            b->Show();
        }
        return;
    }
    if (!homeCurrent) return;
    // Reached when the level is too low or no challenge is running: the button stays visible but
    // locked, with its unlock level as the label.
    b->SetLocked(true);
    b->SetInteractable(false);
    b->Show();
    b->SetLockLabel(kOfferDisplayLevel);
}

// Builds the theme's effect once per layout name and reuses it. Names that fail go into
// _offerButtonEffectsMissing, so later refreshes fall back to the button's own effect without
// building or logging again.
engine::GameObject* WeeklyChallengeManager::OfferButtonEffectTemplate(WeeklyOfferButton* button) {
    const std::string layout = GetOfferButtonEffect();
    if (layout.empty() || _offerButtonEffectsMissing.count(layout)) return button->effectTemplate.get();
    // operator[] inserts an empty entry when the name is new, and made refers to that map slot.
    // The failure path therefore erases the slot, and must not touch made afterwards.
    engine::Ref<engine::GameObject>& made = _offerButtonEffects[layout];
    if (!made) {
        made = game::LayoutBuilder::Build(layout, transform());
        if (!made) {
            engine::Log::Warning("WeeklyChallengeManager: the offer button effect '" + layout +
                                 "' builds nothing; the button's own effect stands in");
            _offerButtonEffects.erase(layout);
            _offerButtonEffectsMissing.insert(layout);
            return button->effectTemplate.get();
        }
        // Kept inactive because it serves as a template held under the manager, not as a visible
        // object of its own.
        made->SetActive(false);
    }
    return made.get();
}

// The order of the tests is the order of precedence: no running challenge hides the button, then
// the level lock, then completion, and only then the connection. Moving the connection test up
// would show the offline look on a finished journey.
void WeeklyChallengeManager::UpdateWeeklyButton() {
    if (!weeklyButton) return;
    const bool connected = IsConnected();
    const bool unlocked = Level() + 1 >= kUnlockDisplayLevel;
    const bool running = DuringChallenge();
    // Completion alone is not enough: while a check point is still unclaimed the button stays
    // available so that the reward can be reached. Without a checkPointManager this is false.
    const bool done = IsComplete() && checkPointManager && checkPointManager->GetFirstNotClaimedCheckPoint() == nullptr;
    if (!_isValid || !running) {
        weeklyButton->Hide();
        return;
    }
    // A locked button is still shown, and the connection only changes its text.
    if (!unlocked) {
        weeklyButton->Show();
        weeklyButton->ShowUnavailableUI(connected ? WeeklyButton::BtnText::StartLevel
                                                  : WeeklyButton::BtnText::NoInternet);
        return;
    }
    if (done) {
        weeklyButton->Show();
        weeklyButton->ShowUnavailableUI(WeeklyButton::BtnText::CompletedJourney);
        return;
    }
    if (connected) {
        weeklyButton->Show();
        weeklyButton->ShowAvailableUI();
    } else {
        ShowOfflineUIHome();
    }
}

// The two triggers depend on the visit count. From the second home entry on, newly collected
// objects start the run; on the first entry only a check point that is already claimable does. So
// a first visit with more objects but nothing to claim gives false.
bool WeeklyChallengeManager::CheckIfAnimationPending() const {
    if (!_isValid || !checkPointManager) return false;
    if (homeRewardAnimator && homeRewardAnimator->ObjectCollectIncreased() && _enterHomeCount > 1) return true;
    CheckPoint* first = checkPointManager->GetFirstNotClaimedCheckPoint();
    return first && first->ReadyToBeClaimed && _enterHomeCount == 1;
}

bool WeeklyChallengeManager::CheckAutoShowOrStartAnimation() {
    // A due reward run goes ahead of the notification popup, which is considered only when no run
    // is pending, so the two do not start together.
    if (CheckIfAnimationPending()) {
        StartAnimation();
        return true;
    }
    return AutoShowPopupNotification();
}

void WeeklyChallengeManager::SetupWeeklyProgressAnimationData() {
    if (!_isValid || !checkPointManager) return;
    CheckPoint* first = checkPointManager->GetFirstNotClaimedCheckPoint();
    // With every check point claimed there is nothing to animate towards, and the bars keep the
    // data they had.
    if (!first) return;
    engine::Log::Info("current animation checkpoint " + std::to_string(first->Index) + ": " +
                      std::to_string(first->CurrentValue()) + "/" + std::to_string(first->TargetValue()));
    for (auto& bar : weeklyProgresses)
        if (bar) bar->SetupAnimationData(first->Progress);
}

void WeeklyChallengeManager::SetupHomeRewardAnimatorData() {
    if (!_isValid || !checkPointManager || !homeRewardAnimator) return;
    CheckPoint* first = checkPointManager->GetFirstNotClaimedCheckPoint();
    // The animator is given the reward being worked on and the one after it. Either may be null,
    // and both are when no unclaimed check point is left. They are addresses inside the check
    // points, not copies.
    CheckPoint* next = first ? checkPointManager->GetCheckPointByIndex(first->Index + 1) : nullptr;
    homeRewardAnimator->SetupAnimationData(GetObjectIcon(), first ? &first->Reward : nullptr,
                                           next ? &next->Reward : nullptr);
}

void WeeklyChallengeManager::SetEmptyWeeklyProgress() {
    CheckPoint* first = checkPointManager ? checkPointManager->GetFirstNotClaimedCheckPoint() : nullptr;
    if (!first) return;
    // Puts the bars at the start of the current check point, such as 0 of 50 for a target of 50,
    // whatever has really been collected. The StepShowNewReward case relies on this to fill from
    // zero.
    for (auto& bar : weeklyProgresses)
        if (bar) bar->InitData(CheckPointProgress(0, first->TargetValue()), first->Reward, GetObjectIcon());
}

void WeeklyChallengeManager::StartAnimation() {
    // Both data sets are loaded before a step is started, since the steps play from them.
    SetupWeeklyProgressAnimationData();
    SetupHomeRewardAnimatorData();
    WeeklyProgress* bar = weeklyButton ? weeklyButton->HomeWeeklyProgress() : nullptr;
    CheckPoint* first = checkPointManager ? checkPointManager->GetFirstNotClaimedCheckPoint() : nullptr;
    if (homeRewardAnimator && homeRewardAnimator->ObjectCollectIncreased() && _enterHomeCount > 1) {
        // Set before the animator starts, because RoutingWeeklyProgressAnim ignores callbacks
        // while _animating is false; a step that finished at once would otherwise be lost.
        _animating = true;
        Hooks::OnTogglePreventTouch().Raise(true);
        homeRewardAnimator->PlayAnimation(HomeRewardAnimator::StepShowObjectCollected);
    } else if (first && first->ReadyToBeClaimed && _enterHomeCount == 1 && bar) {
        _animating = true;
        Hooks::OnTogglePreventTouch().Raise(true);
        // Calls OnDoneAnimation, not PlayAnimation: with the check point already claimable on the
        // first visit, the run is entered at the end of the fill step instead of playing it. This
        // path needs a bar, unlike the one above.
        bar->OnDoneAnimation(WeeklyProgress::StepAnimProgressBar);
    }
}

// Called when the bar's fill has ended. A true isTransition means the check point is full and
// leads to the claim step; false ends the run.
void WeeklyChallengeManager::RoutingWeeklyProgressAnim(bool isTransition) {
    if (!_animating) return;
    if (isTransition) {
        CheckPoint* first = checkPointManager ? checkPointManager->GetFirstNotClaimedCheckPoint() : nullptr;
        // Index counts from 0, so with 5 check points the flag is set at Index 4, the last one.
        if (first && first->Index + 1 == checkPointManager->GetTotalCheckPointCount()) congratulate = true;
        if (homeRewardAnimator) homeRewardAnimator->PlayAnimation(HomeRewardAnimator::StepShowClaim);
        return;
    }
    Hooks::OnTogglePreventTouch().Raise(false);
    _animating = false;
    // By now touches are back and _animating is clear, so whatever follows starts from an idle
    // home screen. The bars and check points are rebuilt only if the event did not just end, since
    // they would otherwise be redrawn for a closed event.
    if (!CheckAndHandleEndEvent()) {
        InitWeeklyProgress();
        GenerateCheckPointUI();
    }
}

// step is the one that has just finished, and each case starts what comes next. Steps not listed
// need no follow-up.
void WeeklyChallengeManager::RoutingHomeRewardAnimatorAnim(int step) {
    WeeklyProgress* bar = weeklyButton ? weeklyButton->HomeWeeklyProgress() : nullptr;
    switch (step) {
        case HomeRewardAnimator::StepShowObjectCollected:
            if (bar) {
                bar->PlayAnimation(WeeklyProgress::StepAnimProgressBar);
            } else {
                // No bar to fill: go on as its fill would end, so the run never stalls with touches blocked.
                CheckPoint* first = checkPointManager ? checkPointManager->GetFirstNotClaimedCheckPoint() : nullptr;
                RoutingWeeklyProgressAnim(first && first->IsFull());
            }
            break;
        case HomeRewardAnimator::StepShowClaim:
            // Touches are released so that the player can claim, but _animating stays set: the run
            // is waiting, not over. OnDoneClaimReward either blocks touches again or ends the run.
            Hooks::OnTogglePreventTouch().Raise(false);
            break;
        case HomeRewardAnimator::StepShowNewReward:
            // Order matters here: the bars are first emptied, then given the check point's real
            // progress as the animation data. With 12 of 20 collected, they start at 0 of 20 and
            // move to 12. The reverse order would leave the empty value as the last one set.
            SetEmptyWeeklyProgress();
            SetupWeeklyProgressAnimationData();
            SetupHomeRewardAnimatorData();
            if (bar) {
                bar->PlayAnimation(WeeklyProgress::StepAnimProgressBar);
            } else {
                CheckPoint* first = checkPointManager ? checkPointManager->GetFirstNotClaimedCheckPoint() : nullptr;
                RoutingWeeklyProgressAnim(first && first->IsFull());
            }
            break;
        default:
            break;
    }
}

// Pays the first unclaimed check point and saves before going on. With nothing left to claim it
// returns early, so a repeated call after the last claim neither pays nor saves.
void WeeklyChallengeManager::OnClaimReward(const WeeklyReward& reward) {
    CheckPoint* first = checkPointManager ? checkPointManager->GetFirstNotClaimedCheckPoint() : nullptr;
    if (!first) return;
    // Marked as claimed first, because the later steps ask for the first unclaimed check point
    // again and must get the following one. The local pointer still names the one being paid, so
    // Index 2 is recorded as weekly_checkpoint_3.
    first->OnClaimedReward();
    if (BoosterDataHandler* table = BoosterDataHandler::instance())
        table->ClaimReward(reward, "weekly_checkpoint_" + std::to_string(first->Index + 1));
    Hooks::NotifyGetReward().Raise();
    WeeklyProgressRecord* r = WeeklyProgressManager::Instance();
    // UpdateData brings the claim into the progress record and SaveData then stores it, so the two
    // cannot be swapped. Both come before OnDoneClaimReward, which may close the event.
    WeeklyProgressManager::UpdateData(checkPointManager.get(), r ? r->_currentSeason : 0);
    WeeklyProgressManager::SaveData();
    OnDoneClaimReward();
    UpdateHomeUI(true);
}

void WeeklyChallengeManager::OnDoneClaimReward() {
    CheckPoint* first = checkPointManager ? checkPointManager->GetFirstNotClaimedCheckPoint() : nullptr;
    // Another check point to claim: bring its reward in and fill the bar again from 0.
    if (first) {
        // Touches were released for the claim and are blocked again while the next reward comes
        // in. _animating is left as it is, because the run goes on.
        Hooks::OnTogglePreventTouch().Raise(true);
        if (homeRewardAnimator) homeRewardAnimator->PlayAnimation(HomeRewardAnimator::StepShowNewReward);
        return;
    }
    if (homeRewardAnimator) homeRewardAnimator->OnClaimAtEventEnd();
    // The last claim: the bars were left at the check point just paid (the popup's at its empty start).
    ShowCompletedWeeklyProgress();
    // Must be cleared before UpdateHomeUI(false), which returns at once while a run is marked.
    _animating = false;
    if (!CheckAndHandleEndEvent()) UpdateHomeUI(false);
}

// Needs a running, unfinished challenge and the unlock level, then tries three occasions in order:
// a deep link, the first showing, and the timed repeat.
bool WeeklyChallengeManager::AutoShowPopupNotification() {
    if (!_isValid || IsComplete() || !DuringChallenge() || !Hooks::GetCurrentLevel()) return false;
    if (Level() + 1 < kUnlockDisplayLevel) return false;
    const std::string startKey = WeeklyChallengePlayerPrefs::GetAutoShowNotificationStartLevelPref();
    if (_deepLinkShowNotification) {
        // The deep link also writes the start key, so the first-showing branch below does not
        // bring the same popup up again on a later call.
        engine::Prefs::SetInt(startKey, 1);
        OnOpenPopupWeeklyNotification(nullptr);
        _deepLinkShowNotification = false;
        return true;
    }
    // The presence of the key, not its value, marks the first showing as spent.
    if (!engine::Prefs::HasKey(startKey)) {
        engine::Prefs::SetInt(startKey, 1);
        OnOpenPopupWeeklyNotification(nullptr);
        return true;
    }
    // The helper is asked before the visit count is tested, so it is called on later home entries
    // too, although only the first entry can open the popup here. Swapping the operands would skip
    // those calls.
    if (Utilities::TimeFromEventHelper::MeetConditionToExecuteNextEvent(
            WeeklyChallengePlayerPrefs::GetAutoShowNotificationPref(), nullptr) &&
        _enterHomeCount == 1) {
        OnOpenPopupWeeklyNotification(nullptr);
        return true;
    }
    return false;
}

// More than a test: when the data is complete it also fills the popup, so a caller can open it
// straight after a true result. Title, decoration, texture and the popup itself are required;
// description and effect may be empty.
bool WeeklyChallengeManager::HasEnoughNotiData(bool) {
    const std::string titleText = GetPopupWeeklyNotificationTitle();
    const std::string decoration = GetPopupWeeklyNotificationDecoration();
    engine::SpritePtr texture = GetPopupWeeklyNotificationBackgroundTexture();
    if (titleText.empty() || decoration.empty() || !texture || !popupWeeklyNotification) return false;
    popupWeeklyNotification->InitUI(GetPopupWeeklyNotificationDescription(), titleText, std::move(texture), decoration,
                                    GetPopupWeeklyNotificationEffect());
    return true;
}

bool WeeklyChallengeManager::AutoShowWeeklyOffer_NewSeason() {
    if (!_isValid || IsComplete() || !DuringChallenge()) return false;
    const std::string key = WeeklyChallengePlayerPrefs::GetAutoShowWeeklyOfferPref();
    // Shows the offer once per key. AutoShowWeeklyOffer_MeetCondition hands the same key to its
    // timing helper, so changing how it is written here affects both.
    if (engine::Prefs::HasKey(key)) return false;
    engine::Prefs::SetInt(key, 1);
    Hooks::OnAutoShowPopupWeeklyOffer().Raise();
    return true;
}

bool WeeklyChallengeManager::AutoShowWeeklyOffer_MeetCondition() {
    // A standard exception from the checks or from the event's handlers is logged and counts as
    // not shown, so the caller can carry on with its other home steps.
    try {
        if (!_isValid || IsComplete() || !DuringChallenge()) return false;
        if (!Utilities::TimeFromEventHelper::MeetConditionToExecuteNextEvent(
                WeeklyChallengePlayerPrefs::GetAutoShowWeeklyOfferPref(), nullptr))
            return false;
        // Refuses only when both parts hold. On visit 3 with nothing shown yet the offer still
        // appears; on visit 3 with a count of 1 it does not; on visit 1 the count is not decisive.
        if (_enterHomeCount != 1 && _weeklyOfferShownCount != 0) return false;
        Hooks::OnAutoShowPopupWeeklyOffer().Raise();
        // Counted after the event, so if a handler throws, the offer is not recorded as shown.
        _weeklyOfferShownCount = 1;
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error in AutoShowWeeklyOffer_MeetCondition: ") + e.what());
        return false;
    }
}

// Returns false without running openPopup when the challenge is not running, a level is in view,
// or the title, its background or the popup is missing. The other parts of the look may be empty
// and are passed on as they are.
bool WeeklyChallengeManager::OnOpenPopupWeeklyChallenge(std::function<void()> openPopup) {
    if (!DuringChallenge()) return false;
    if (game::ViewManager* views = game::ViewManager::I(); views && views->IsInGameView()) return false;
    const std::string titleText = GetWeeklyChallengeTitle();
    engine::SpritePtr titleBackground = GetPopupWeeklyChallengeTitleBackground();
    if (titleText.empty() || !titleBackground || !popupWeeklyChallenge) return false;
    StateWeeklyChallenge::Look look;
    look.title = titleText;
    look.background = GetPopupWeeklyChallengeBackground();
    look.closeColor = GetPopupWeeklyChallengeCloseButtonColor();
    look.titleBackground = std::move(titleBackground);
    look.subBackgroundColor = GetPopupWeeklyChallengeSubBackgroundColor();
    look.textureColor = GetPopupWeeklyChallengeTextureColor();
    look.decoration = GetPopupWeeklyChallengeDecoration();
    look.panelBehindProgressBar = GetPopupWeeklyChallengePanelBehindProgressBar();
    look.progressBarForeground = GetPopupWeeklyChallengeProgressBarForeground();
    look.progressBarBackground = GetPopupWeeklyChallengeProgressBarBackground();
    look.timeBox = GetPopupWeeklyChallengeTimeBox();
    look.specialDecorate = IsSpecialDecorate();
    popupWeeklyChallenge->InitUI(look);
    // The check points are generated, made visible and centred on the current one before Open, so
    // the list is in place when the popup appears.
    GenerateCheckPointUI();
    if (checkPointManager) {
        checkPointManager->SetVisible(true);
        checkPointManager->CenterScrollViewToCurrentCheckPoint();
    }
    popupWeeklyChallenge->Open();
    if (openPopup) openPopup();
    return true;
}

bool WeeklyChallengeManager::OnOpenPopupWeeklyNotification(std::function<void()> openPopup) {
    if (!DuringChallenge()) return false;
    // As the weekly popup: never over a running level.
    if (game::ViewManager* views = game::ViewManager::I(); views && views->IsInGameView()) return false;
    // Also guarantees that popupWeeklyNotification is not null, which the next line depends on.
    if (!HasEnoughNotiData(false)) return false;
    popupWeeklyNotification->Open();
    if (openPopup) openPopup();
    return true;
}

// Unlike the other two popups, this one does not check for a level in view or for missing theme
// data: a running challenge and an existing popup are enough.
bool WeeklyChallengeManager::OnOpenPopupWeeklyOffer(std::function<void()> openPopup) {
    if (!DuringChallenge() || !popupWeeklyOffer) return false;
    popupWeeklyOffer->InitUI(GetPopupWeeklyOfferCloseButtonColor(), GetPopupWeeklyOfferUI(),
                             GetPopupWeeklyOfferBackground(), GetPopupWeeklyOfferButtonImage());
    popupWeeklyOffer->Open();
    if (openPopup) openPopup();
    return true;
}

void WeeklyChallengeManager::UpdateTimeLeft(engine::Text* field) const {
    // While the app is paused the field keeps its last text instead of being rewritten.
    if (!field || _appPause || !CurrentProcessor()) return;
    const bool pending = _endChallengeEventPending || _endIntervalPending;
    std::optional<engine::TimeSpan> left = CurrentProcessor()->GetTimeTillEndSeason();
    // A pending end wins over the clock: even with time left on the season the text reads
    // Finished, in step with the offer button, which is hidden by the same flags.
    if (pending || !DuringChallenge() || !left || left->TotalSeconds() <= 0) {
        field->SetText("Finished");
        return;
    }
    field->SetText(game::UtilHelper::ConvertTimer(static_cast<int64_t>(left->TotalSeconds()), false));
}

// While paused, or with no processor or next start date, the last text built is returned, so the
// label does not go blank.
std::string WeeklyChallengeManager::UpdateTimeToNextSeason() {
    if (_appPause || !CurrentProcessor()) return _prevTimeText;
    std::optional<engine::DateTime> next = CurrentProcessor()->GetNextSeasonStartDate();
    if (!next) return _prevTimeText;
    const engine::TimeSpan left = *next - WeeklyNow();
    // A start date already passed would give negative seconds; clamped to 0 it reads 00h00m.
    const int64_t seconds = std::max<int64_t>(0, static_cast<int64_t>(left.TotalSeconds()));
    const int64_t days = seconds / 86400;
    // Whole days, rounded down: 200000 seconds gives 2 Days, while 172799, one second short of two
    // days, takes the other branch and reads 23h59m.
    if (days >= 2) {
        _prevTimeText = std::to_string(days) + " Days";
    } else {
        // Below two days the day is dropped: 1 d 5 h 7 m reads 05h07m.
        char text[32];
        std::snprintf(text, sizeof text, "%02lldh%02lldm", static_cast<long long>((seconds % 86400) / 3600),
                      static_cast<long long>((seconds % 3600) / 60));
        _prevTimeText = text;
    }
    return _prevTimeText;
}

void WeeklyChallengeManager::CheatIncreaseObject() {
    if (!_isValid || Level() + 1 < kUnlockDisplayLevel || _animating) return;
    // Counts as another home entry, because StartAnimation plays the collected-object path only
    // when the count is above 1: a count of 1 becomes 2 and qualifies. The guard on _animating
    // keeps a second press from changing progress in mid-run.
    _enterHomeCount += 1;
    IncreaseProgress(100, 2, 1);
    SetupWeeklyProgressAnimationData();
    SetupHomeRewardAnimatorData();
    StartAnimation();
}

}  // namespace WeeklyChallenge
