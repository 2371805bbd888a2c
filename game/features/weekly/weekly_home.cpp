/*
 * Drives the weekly challenge on the home screen: the double-collect ribbon, the button with its
 * available and unavailable faces, and the reward animation. The button swaps faces through Flip,
 * which squashes one to zero height and then grows the other; _isButtonAvailable tells whether a
 * flip is due, and _firstUpdateUI marks the first display. HomeRewardAnimator plays one step per
 * PlayAnimation call and reports its end on a shared channel, leaving the choice of the next step
 * to others. InitData and SetupAnimationData must come before the steps that show their values.
 */
#include "game/features/weekly/weekly_home.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_system.h"
#include "game/data/minute_booster_data.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_reward.h"
#include "game/ui/screens/layout_builder.h"

namespace WeeklyChallenge {
namespace {

// Accepts null and skips SetActive when the state already matches, so callers can repeat it
// freely.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again: "{lvl}" to "12" turns "Level {lvl}" into "Level 12". The pattern must not be
// empty, since an empty one matches at every position and the loop would not end.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// ---- double collection ribbon ----

namespace {
// The ribbon's shown state lives on the text's parent, which is looked up afresh on each call;
// null means there is no timer to show.
engine::GameObject* TimerContainer(const engine::Ref<engine::Text>& timeLeft) {
    engine::Transform* parent = timeLeft ? timeLeft->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}
}  // namespace

void DoubleCollect::Awake() {
    timeLeft = game::LayoutContext::FindIn<engine::Text>(gameObject(), "Timer/Text");
    backRibbon = game::LayoutContext::FindIn<engine::GameObject>(gameObject(), "Back");
    SetShown(backRibbon.get(), false);
    SetShown(TimerContainer(timeLeft), false);
}

void DoubleCollect::OnEnable() {
    WeeklyChallengeActionImplement::NotifyGetReward().Subscribe(this, &DoubleCollect::ShowTimer);
    WeeklyChallengeActionImplement::NotifyGetWeeklyOfferReward().Subscribe(this, &DoubleCollect::ShowTimer);
}

// Has to name the same two channels as OnEnable, or a disabled ribbon would go on reacting to
// rewards.
void DoubleCollect::OnDisable() {
    WeeklyChallengeActionImplement::NotifyGetReward().Unsubscribe(this, &DoubleCollect::ShowTimer);
    WeeklyChallengeActionImplement::NotifyGetWeeklyOfferReward().Unsubscribe(this, &DoubleCollect::ShowTimer);
}

void DoubleCollect::ShowTimer() {
    engine::GameObject* container = TimerContainer(timeLeft);
    // An active container means the ribbon is already up, so the booster is not even asked.
    if (!container || container->activeSelf()) return;
    if (!MinuteBoosterData::IsBoosterMinute(BoosterName::RewardTypeDoubleCollect)) return;
    SetShown(backRibbon.get(), true);
    SetShown(container, true);
}

void DoubleCollect::HideTimer() {
    engine::GameObject* container = TimerContainer(timeLeft);
    // Lets Update call this again and again while no booster runs.
    if (!container || !container->activeSelf()) return;
    SetShown(backRibbon.get(), false);
    SetShown(container, false);
}

// Only hides: showing waits for a reward, the button or the progress bar.
void DoubleCollect::Update() {
    if (!MinuteBoosterData::IsBoosterMinute(BoosterName::RewardTypeDoubleCollect)) {
        HideTimer();
        return;
    }
    if (timeLeft)
        timeLeft->SetText(MinuteBoosterData::GetBoosterMinuteTime(BoosterName::RewardTypeDoubleCollect, true));
}

// ---- home button ----

void WeeklyButton::Awake() {
    using game::LayoutContext;
    // Parts are found by their path in the layout. Later methods test them before use, so a layout
    // may leave some out.
    engine::GameObject* go = gameObject();
    button = go->GetComponent<engine::Button>();
    timeGroup = LayoutContext::FindIn<engine::GameObject>(go, "Available/Time");
    textTimeLeft = LayoutContext::FindIn<engine::Text>(go, "Available/Time/Text");
    offlineUI = LayoutContext::FindIn<engine::GameObject>(go, "Available/Offline");
    objectUIAvailable = LayoutContext::FindIn<engine::GameObject>(go, "Available");
    objectUIUnavailable = LayoutContext::FindIn<engine::GameObject>(go, "Unavailable");
    levelUnlockText = LayoutContext::FindIn<engine::Text>(go, "Unavailable/Text");
    blackBlurPnl = LayoutContext::FindIn<engine::Image>(go, "Blur");
    // The ribbon's behaviour is added in code when the layout has the object; otherwise
    // doubleCollect stays empty and its calls are skipped.
    if (engine::GameObject* ribbon = LayoutContext::FindIn<engine::GameObject>(go, "Available/DoubleCollect"))
        doubleCollect = ribbon->AddComponent<DoubleCollect>();
    backGroundBoxUI = go->GetComponent<engine::Image>();
    if (engine::GameObject* bar = LayoutContext::FindIn<engine::GameObject>(go, "Available/Progress")) {
        // The bar's component gets its parts from here, and the reward icon handler is bound once
        // it has been added.
        homeWeeklyProgress = bar->AddComponent<WeeklyProgress>();
        homeWeeklyProgress->foreProgressBarImg = LayoutContext::FindIn<engine::Image>(bar, "Fill");
        homeWeeklyProgress->numericalProgress = LayoutContext::FindIn<engine::Text>(bar, "Count");
        homeWeeklyProgress->objectIcon = LayoutContext::FindIn<engine::Image>(bar, "Object");
        if (engine::GameObject* reward = LayoutContext::FindIn<engine::GameObject>(bar, "Reward")) {
            homeWeeklyProgress->monoRewardIconHandler = reward->AddComponent<MonoRewardIconHandler>();
            homeWeeklyProgress->monoRewardIconHandler->Bind();
        }
    }
    // Neither face is visible until the first call that shows a state picks one.
    SetShown(objectUIAvailable.get(), false);
    SetShown(objectUIUnavailable.get(), false);
    if (button) {
        engine::Ref<WeeklyButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClicked();
        });
    }
}

void WeeklyButton::OnEnable() { UpdateTimeLeft(); }

void WeeklyButton::Update() {
    if (!gameObject()->activeInHierarchy()) return;
    // Counts down to the next refresh and is then set to the full interval, so one long frame
    // causes one refresh, not several.
    _timer -= engine::Time::deltaTime;
    if (_timer > 0) return;
    _timer = UpdateInterval;
    UpdateTimeLeft();
}

void WeeklyButton::UpdateTimeLeft() {
    // The manager writes the remaining time into the text; without a manager the old text stays.
    if (WeeklyChallengeManager* m = WeeklyChallengeManager::instance()) m->UpdateTimeLeft(textTimeLeft.get());
}

void WeeklyButton::Hide() { SetShown(gameObject(), false); }
void WeeklyButton::Show() { SetShown(gameObject(), true); }

// Puts a face into its starting pose: height 1 for a first display, 0 when it is about to grow in
// a flip. Running tweens on the face and the overlay are killed first, as they would overwrite the
// values set here. Only the vertical scale changes.
void WeeklyButton::PrepareFace(engine::GameObject* face, float height, float overlayAlpha) {
    if (face) {
        SetShown(face, true);
        engine::Tweens::Kill(face->transform());
        engine::Vector3 scale = face->transform()->localScale();
        face->transform()->SetLocalScale({scale.x, height, scale.z});
    }
    if (blackBlurPnl) {
        engine::Tweens::Kill(blackBlurPnl.get());
        blackBlurPnl->SetAlpha(overlayAlpha);
    }
}

// Waits for the start delay, shrinks the outgoing face to zero height, then runs grow, which hides
// that face, calls onHidden and scales up the incoming one.
void WeeklyButton::Flip(engine::GameObject* from, engine::GameObject* to, bool flash, std::function<void()> onHidden) {
    engine::Ref<WeeklyButton> self(this);
    // The faces may be destroyed during the delay, so the callbacks hold Refs and test them.
    engine::Ref<engine::GameObject> hide(from), show(to);
    auto grow = [self, hide, show, flash, onHidden] {
        if (!self) return;
        if (hide) hide->SetActive(false);
        // Runs while neither face has any visible height, which lets the caller switch other parts
        // without a visible jump.
        if (onHidden) onHidden();
        if (show) engine::DOScaleY(show->transform(), 1, self->flipAnimDuration);
        if (flash && self->blackBlurPnl) {
            const float d = self->flipAnimDuration;
            engine::Image* overlay = self->blackBlurPnl.get();
            // The overlay fades to 0.1, up to 0.5 and then out, in 0.8, 0.6 and 1 times the flip
            // duration, 2.4 in total: a flip of 0.5 seconds gives a flash of 1.2.
            engine::Sequence::Create()
                .Append(engine::DOFade(overlay, 0.1f, 0.8f * d))
                .Append(engine::DOFade(overlay, 0.5f, 0.6f * d))
                .Append(engine::DOFade(overlay, 0, d))
                .SetTarget(overlay);
        }
    };
    // With nothing to shrink, the incoming face still waits for the same start delay.
    if (!hide) {
        engine::Tweens::DelayedCall(delayToStartAnimDuration, grow);
        return;
    }
    engine::Tweens::Kill(hide->transform());
    engine::DOScaleY(hide->transform(), 0, flipAnimDuration).SetDelay(delayToStartAnimDuration).OnComplete(grow);
}

void WeeklyButton::ShowAvailableUI() {
    bool flash = true;
    if (_firstUpdateUI) {
        // Recording the button as unavailable gets the first display past the early return below.
        // The face already stands at full height, and the flash is left out.
        _firstUpdateUI = false;
        _isButtonAvailable = false;
        flash = false;
        PrepareFace(objectUIAvailable.get(), 1, 0);
    } else if (!_isButtonAvailable) {
        // A real change from unavailable starts the face flat under an overlay of 0.8, which the
        // flash then fades out.
        PrepareFace(objectUIAvailable.get(), 0, 0.8f);
    }
    SetShown(offlineUI.get(), false);
    if (backGroundBoxUI) backGroundBoxUI->SetEnabled(true);
    if (button) button->SetInteractable(true);
    SetShown(timeGroup.get(), true);
    if (homeWeeklyProgress) homeWeeklyProgress->BlurredOutProgressUI(false);
    // Shows the ribbon only if the booster is running; ShowTimer checks that itself.
    if (doubleCollect) doubleCollect->ShowTimer();
    // The parts above are refreshed on each call, but the flip runs only on a change of state.
    if (_isButtonAvailable) return;
    // Set before the animation starts, so another call during the delay does not begin a second
    // flip.
    _isButtonAvailable = true;
    Flip(objectUIUnavailable.get(), objectUIAvailable.get(), flash, nullptr);
}

void WeeklyButton::ShowUnavailableUI(BtnText textType) {
    if (_firstUpdateUI) {
        _firstUpdateUI = false;
        // The mirror of the available case: claiming to be available lets the first display reach
        // the Flip below.
        _isButtonAvailable = true;
        PrepareFace(objectUIUnavailable.get(), 1, 0);
    } else if (_isButtonAvailable) {
        PrepareFace(objectUIUnavailable.get(), 0, 0);
    }
    std::string text;
    switch (textType) {
        case BtnText::StartLevel:
            text = Replace(needUnlockAtLevelText, "{lvl}", std::to_string(WeeklyChallengeManager::kUnlockDisplayLevel));
            break;
        case BtnText::EndTime:
            text = endOfTimeJourneyText;
            break;
        case BtnText::CompletedJourney: {
            WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
            // Without a manager the placeholder is replaced by an empty string.
            text = Replace(completedJourneyText, "{time}", m ? m->UpdateTimeToNextSeason() : "");
            break;
        }
        case BtnText::NoInternet:
            text = noInternetText;
            break;
        default:
            // An unknown type is logged and leaves the text empty, yet the button still turns
            // unavailable.
            engine::Log::Error("Something Wrong!! " + std::to_string(static_cast<int>(textType)));
    }
    SetShown(offlineUI.get(), false);
    if (button) button->SetInteractable(false);
    if (levelUnlockText) {
        levelUnlockText->SetText(text);
        levelUnlockText->SetFontSize(40);
    }
    // The label is already updated by now, so repeated calls keep the time to the next season
    // current without another flip.
    if (!_isButtonAvailable) return;
    _isButtonAvailable = false;
    engine::Ref<WeeklyButton> self(this);
    // The box and the time group belong to the available look, so they go only once that face has
    // shrunk away.
    Flip(objectUIAvailable.get(), objectUIUnavailable.get(), false, [self] {
        if (!self) return;
        if (self->backGroundBoxUI) self->backGroundBoxUI->SetEnabled(false);
        SetShown(self->timeGroup.get(), false);
    });
}

// Switches to the available face with the offline mark at once, without a flip. The state flags
// are left alone, so the next call for either face still decides from the last recorded state.
void WeeklyButton::ShowOfflineUI() {
    if (backGroundBoxUI) backGroundBoxUI->SetEnabled(true);
    SetShown(objectUIAvailable.get(), true);
    SetShown(objectUIUnavailable.get(), false);
    SetShown(offlineUI.get(), true);
    if (button) button->SetInteractable(false);
    SetShown(timeGroup.get(), false);
    if (homeWeeklyProgress) homeWeeklyProgress->BlurredOutProgressUI(true);
    // The ribbon's own Update does not bring it back; ShowAvailableUI does, through ShowTimer.
    if (doubleCollect) doubleCollect->HideTimer();
}

void WeeklyButton::OnClicked() {
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    if (!m) return;
    m->OnOpenPopupWeeklyChallenge([] { WeeklyChallengeActionImplement::OnClickOnButtonWeeklyChallenge().Raise(); });
}

// ---- home reward animation ----

engine::Event<int>& HomeRewardAnimator::OnDoneAnimationChannel() {
    // Built on first use and shared by all animators, so listeners can subscribe before an
    // animator exists.
    static engine::Event<int> e;
    return e;
}

engine::Event<const WeeklyReward&>& HomeRewardAnimator::OnClaimedRewardChannel() {
    static engine::Event<const WeeklyReward&> e;
    return e;
}

void HomeRewardAnimator::Awake() {
    using game::LayoutContext;
    engine::GameObject* go = gameObject();
    panel = LayoutContext::FindIn<engine::GameObject>(go, "Panel");
    countText = LayoutContext::FindIn<engine::Text>(go, "Panel/Count");
    objectIconImg = LayoutContext::FindIn<engine::Image>(go, "Panel/Object");
    rewardImg = LayoutContext::FindIn<engine::Image>(go, "Panel/Reward");
    rewardText = LayoutContext::FindIn<engine::Text>(go, "Panel/Reward/Text");
    SetShown(panel.get(), false);
}

// A multiplier counts from 2 up: count 5 with multiply 3 gives 15, and doubleNum is ignored. With
// 0 or 1 the multiplier is stored as 0 and doubleNum is taken as passed in. A count below 1 leaves
// the label blank.
void HomeRewardAnimator::InitData(int count, int multiply, int doubleNum, int tagDifficulty) {
    _count = count;
    _multiplyAdditionValue = multiply >= 2 ? multiply : 0;
    _doubleNum = _multiplyAdditionValue ? count * _multiplyAdditionValue : doubleNum;
    _tagDifficulty = tagDifficulty;
    if (countText) countText->SetText(count >= 1 ? std::to_string(count) : "");
}

// Rewards are copied, so the pointers need not outlive the call, and null keeps the earlier
// reward. The icon is replaced in any case.
void HomeRewardAnimator::SetupAnimationData(engine::SpritePtr objectIcon, const WeeklyReward* current,
                                            const WeeklyReward* next) {
    if (objectIconImg) objectIconImg->sprite = std::move(objectIcon);
    if (current) _currentReward = *current;
    if (next) _nextReward = *next;
}

void HomeRewardAnimator::PlayAnimation(int step) {
    _currentStep = step;
    _isAnimating = true;
    engine::Ref<HomeRewardAnimator> self(this);
    // Cancels the delayed end of an earlier step, which would otherwise hide the panel or claim in
    // the middle of this one.
    _sequence.Kill();
    switch (step) {
        case StepShowObjectCollected: {
            SetShown(panel.get(), true);
            SetShown(rewardImg ? rewardImg->gameObject() : nullptr, false);
            // Replaces the plain count that InitData wrote with the multiplied total.
            if (_multiplyAdditionValue && countText) countText->SetText(std::to_string(_doubleNum));
            // A multiplied count has its own base length, and flyingtime scales either one.
            const float length = (_multiplyAdditionValue ? kStep1WithTag : kStep1) * flyingtime;
            engine::GameTrace::Emit(
                "weekly_home_animation",
                {{"step", 1}, {"count", _count}, {"multiplier", _multiplyAdditionValue}, {"seconds", length}});
            _sequence = engine::Tweens::DelayedCall(length, [self] {
                if (!self) return;
                if (self->countText) self->countText->SetText("");
                self->_count = 0;
                // The panel is hidden before the report, because a listener may start the next
                // step from inside it and show the panel again.
                SetShown(self->panel.get(), false);
                self->OnDoneAnimation(StepShowObjectCollected);
            });
            break;
        }
        case StepShowClaim:
            SetShown(panel.get(), true);
            if (rewardImg) {
                rewardImg->sprite = _currentReward.GetIcon(IconType::Normal);
                SetShown(rewardImg->gameObject(), true);
            }
            if (rewardText) rewardText->SetText(_currentReward.GetQuantityStringFormat());
            game::AudioSystem::PlaySFX("Success Ding", 1);
            // After the wait the step is reported first and claimed second, so listeners for the
            // finished step hear of it before the reward is announced.
            _sequence = engine::Tweens::DelayedCall(kStep2, [self] {
                if (!self) return;
                self->OnDoneAnimation(StepShowClaim);
                self->ClaimNow();
            });
            break;
        case StepShowNewReward:
            SetShown(panel.get(), false);
            // This step has no wait, so its report goes out before PlayAnimation returns.
            OnDoneAnimation(StepShowNewReward);
            break;
        default:
            // An unknown step plays nothing and sends no report; it only takes back the animating
            // flag set above.
            _isAnimating = false;
    }
}

void HomeRewardAnimator::ClaimNow() {
    WeeklyChallengeActionImplement::PlayMusicOnClaimReward().Raise();
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    // Cleared before the claim is announced, so listeners already find it off.
    if (m) m->congratulate = false;
    SetShown(panel.get(), false);
    OnClaimedRewardChannel().Raise(_currentReward);
}

void HomeRewardAnimator::OnDoneAnimation(int step) {
    // Only the three real steps are reported; 0 or 4 leaves the time scale and the flag untouched.
    if (step < 1 || step > 3) return;
    // A game speed changed during the step goes back to normal when it ends.
    engine::Time::timeScale = 1;
    // Cleared before raising, so a listener that starts the next step does not have its new
    // animating flag wiped.
    _isAnimating = false;
    OnDoneAnimationChannel().Raise(step);
}

// Only plays the closing music and hides the panel: no reward is announced and no step is
// reported.
void HomeRewardAnimator::OnClaimAtEventEnd() {
    WeeklyChallengeActionImplement::PlayMusicOnEndEvent().Raise();
    SetShown(panel.get(), false);
}

}  // namespace WeeklyChallenge
